#pragma once

#include "db/connectiondescription.h"
#include "metadata/tablemetadata.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace tolvaren {

class TCouchConnection;

// What reading one side's table list needs, copied on the main thread so that any thread
// can read the list with connections of its own.
struct TableListRequest
{
    int side = 0; // 0 source, 1 target
    QString engine;
    QString version;
    // The side's connection (database and file families); nullopt when it is not open.
    std::optional<ConnectionDescription> connection;
    // The folder of an XML source, an Excel target's workbooks and an ODBC source's owner.
    TableListPlaces places;
    // The side's CouchDB connection settings; never connected itself, each read connects a
    // copy of its own.
    std::shared_ptr<const TCouchConnection> couch;
    MetadataSettings settings;
};

// The request for a side from the connected source or target, the data module's
// connection of the side's family and the settings table (`settings` when the caller has
// read them already for the other side). Main thread only.
TableListRequest currentTableListRequest(int side,
                                         const std::optional<MetadataSettings> &settings = {});
// The settings table's part of the requests; defaults when the repository is not open.
MetadataSettings currentTableListSettings();

// The side's table names as the catalogue listing writes them (see GetTableNames), read on
// the calling thread through a connection of its own that is closed and removed before it
// returns; XML lists its folder, CouchDB its documents. Failures raise Error with the
// driver's message.
QStringList readTableNames(const TableListRequest &request);

} // namespace tolvaren
