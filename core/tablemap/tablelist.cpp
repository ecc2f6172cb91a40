/*
 * Collects what one side's engine family needs to list its tables, and later turns that request
 * into names. Both steps branch on GetConnectionClass, so a family's field must be filled in the
 * first step and read in the second: the folder for XML, the settings object for CouchDB, a
 * connection description for the database families. An engine without a family gives an empty
 * list, while a connection that is needed but absent raises Error.
 */
#include "tablemap/tablelist.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "documents/couchconnection.h"
#include "documents/xmlconnection.h"
#include "repository/repositoryrows.h"

#include <QCoreApplication>

namespace tolvaren {

namespace {

// Shown when the mapping step cannot list a side's tables.
struct TableList
{
    // Gives this plain struct a tr() with its own translation context, which the free functions
    // below use.
    Q_DECLARE_TR_FUNCTIONS(TableList)
};

} // namespace

MetadataSettings currentTableListSettings()
{
    const QSqlDatabase repository = repositoryConnection();
    return repository.isOpen() ? MetadataSettings::readFrom(repository) : MetadataSettings();
}

TableListRequest currentTableListRequest(int side, const std::optional<MetadataSettings> &settings)
{
    const CurrentConnections &current = currentConnections();
    TableListRequest request;
    request.side = side;
    request.engine = side == 0 ? current.SourceEngineName : current.TargetEngineName;
    request.version = side == 0 ? current.SourceEngineVersion : current.TargetEngineVersion;
    request.places = TableListPlaces::current();
    TDMTolvaren *dm = DMTolvaren();
    switch (GetConnectionClass(request.engine, request.version)) {
    case ConnectionClass::XmlConnection:
        // An empty folder does not replace the one that TableListPlaces::current() supplied.
        if (dm && dm->XMLConnectionOrigem() && !dm->XMLConnectionOrigem()->PathFiles.isEmpty())
            request.places.sourceFileFolder = dm->XMLConnectionOrigem()->PathFiles;
        break;
    case ConnectionClass::CouchConnection:
        if (dm) {
            const TCouchConnection *couch =
                side == 0 ? dm->CouchConnectionOrigem() : dm->CouchConnectionDestino();
            // The request holds its own clone, so it does not depend on the data module's object
            // once it reaches another thread.
            if (couch)
                request.couch = couch->Clone(false);
        }
        break;
    case ConnectionClass::None:
        break;
    default:
        request.connection =
            connectionDescription(sideConnectionName(side, request.engine, request.version));
        break;
    }
    // A caller loading both sides can read the settings once and pass them twice; without them
    // each request reads the repository again.
    request.settings = settings ? *settings : currentTableListSettings();
    return request;
}

QStringList readTableNames(const TableListRequest &request)
{
    const ConnectionClass family = GetConnectionClass(request.engine, request.version);
    switch (family) {
    case ConnectionClass::None:
        return {};
    case ConnectionClass::XmlConnection: {
        // XML has no database behind it, but the listing takes its handle by reference, so an
        // invalid, default-constructed one is passed.
        QSqlDatabase none;
        return GetTableNames(none, request.engine, request.side, request.version,
                             request.settings, request.places);
    }
    case ConnectionClass::CouchConnection: {
        if (!request.couch)
            throw Error(TableList::tr("Nenhuma conexão CouchDB foi informada."));
        // The request's object is const and may be shared by several copies of the request, so the
        // read works on a separate clone.
        const std::unique_ptr<TCouchConnection> couch = request.couch->Clone(true);
        return GetCouchTableNames(*couch);
    }
    default:
        break;
    }
    if (!request.connection)
        throw Error(TableList::tr("Nenhuma conexão foi informada para %1.").arg(request.engine));
    const std::unique_ptr<TConnection> connection =
        TConnection::open(*request.connection, QStringLiteral("TableList"), true);
    // Declared after the connection and therefore destroyed before it, so no handle is left when
    // the connection closes. The names are already in the returned list by then.
    QSqlDatabase db = connection->database();
    return GetTableNames(db, request.engine, request.side, request.version, request.settings,
                         request.places);
}

} // namespace tolvaren
