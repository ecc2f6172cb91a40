/*
 * Copies one side's engine, connection and settings into a request, then walks its tables on a
 * worker and reports a count or an error for each one it reaches. The request has to be built
 * first, on the main thread, because it reads the current connections that the program shares;
 * run() then works from the copy, and the shared control is how others pause or stop it. An Error
 * raised while connecting or counting goes to the callback instead of leaving run().
 */
#include "tablemap/rowcountjob.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "metadata/tablemetadata.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "tablemap/countthreadentry.h"

namespace tolvaren {

RowCountRequest currentRowCountRequest(int side, const QStringList &tables)
{
    const CurrentConnections &current = currentConnections();
    RowCountRequest request;
    request.side = side == 0 ? 0 : 1;
    request.engine = side == 0 ? current.SourceEngineName : current.TargetEngineName;
    request.version = side == 0 ? current.SourceEngineVersion : current.TargetEngineVersion;
    request.tables = tables;
    request.repository = connectionDescription(TDMTolvaren::SQLConectionBaseTolvar);
    const ConnectionClass family = GetConnectionClass(request.engine, request.version);
    // The three families excluded here keep an empty connection. For the two document families
    // run() does not need one; for None, run() turns its absence into the error each table is
    // reported with.
    if (family != ConnectionClass::XmlConnection && family != ConnectionClass::CouchConnection &&
        family != ConnectionClass::None)
        request.connection =
            connectionDescription(sideConnectionName(side, request.engine, request.version));
    // Checking the repository first keeps the setting from being read on a closed database;
    // brackets then stays false. The comparison is exact after trimming: " S " switches brackets
    // on, "s" does not.
    if (side == 0 && repositoryConnection().isOpen())
        request.brackets = GetConfigValue(QStringLiteral("DEFAULT_COLCHET_ODBC_ORG"),
                                          QStringLiteral("N"), repositoryConnection())
                               .trimmed() == QLatin1String("S");
    return request;
}

TRowCountJob::TRowCountJob(RowCountRequest request, Counted counted)
    : m_request(std::move(request)), m_counted(std::move(counted))
{
}

QString TRowCountJob::className(int side)
{
    return side == 0 ? QStringLiteral("TContTabOrigem") : QStringLiteral("TContTabDest");
}

QString TRowCountJob::description(int side)
{
    return side == 0 ? QStringLiteral("Thread Count Registro Origem")
                     : QStringLiteral("Thread Count Registro Destino");
}

void TRowCountJob::run()
{
    const int side = m_request.side;
    // Declared before the connection, so it is destroyed after it and the thread stays registered
    // until the connection object is gone.
    const TCountThreadEntry entry(className(side), description(side), m_request.repository,
                                  m_control);
    const ConnectionClass family = GetConnectionClass(m_request.engine, m_request.version);
    const bool document =
        family == ConnectionClass::XmlConnection || family == ConnectionClass::CouchConnection;
    std::unique_ptr<TConnection> connection;
    QString openError;
    // A failure to open is kept as text and repeated by the loop below: three tables give three
    // callbacks with -1 and the same message. An empty list opens nothing.
    if (!document && !m_request.tables.isEmpty()) {
        try {
            if (!m_request.connection)
                throw Error(QStringLiteral("Conexão com a base de dados não está aberta."));
            // Side and thread id go into the connection name, such as "Count1_7", so counts
            // running side by side do not ask for the same one.
            connection = TConnection::open(
                *m_request.connection, QStringLiteral("Count%1_%2").arg(side).arg(entry.threadId()),
                true);
        } catch (const Error &error) {
            openError = error.message();
        }
    }
    const bool brackets =
        side == 0 && m_request.brackets &&
        (family == ConnectionClass::ADOConnection || family == ConnectionClass::ZConnection);
    for (int index = 0; index < m_request.tables.size(); ++index) {
        // Tables left after a stop get no callback, so fewer callbacks than tables is a normal
        // outcome.
        if (m_control->checkpoint())
            break;
        const QString &table = m_request.tables.at(index);
        if (document) {
            m_counted(index, table, 0, QString());
            continue;
        }
        if (!connection) {
            m_counted(index, table, -1, openError);
            continue;
        }
        try {
            // The handle lives inside the try block because Qt expects no copy of it to remain
            // when its connection is removed.
            QSqlDatabase db = connection->database();
            const qint64 count = GetRecordCount(table, m_request.engine, db, QString(), brackets,
                                                false, m_request.version);
            m_counted(index, table, count, QString());
        } catch (const Error &error) {
            // One failed table does not end the run; the next is tried on the same connection.
            m_counted(index, table, -1, error.message());
        }
    }
}

} // namespace tolvaren
