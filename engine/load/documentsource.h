#pragma once

#include "catalog/enginecatalog.h"
#include "db/connectiondescription.h"
#include "db/rowreader.h"
#include "load/loadlanguage.h"

#include <functional>
#include <memory>

namespace tolvaren {

class TCouchConnection;
class TMemTable;

// A document source (a folder of XML files or a CouchDB database) as one thread reads it:
// made from the connection's description, it owns its own CouchDB connection.
class TDocumentSource
{
public:
    // Opens (connects) the source; raises tolvaren::Error when it cannot. `context` gives
    // the statements' variables.
    TDocumentSource(const ConnectionDescription &description, const TLoadContext &context);
    ~TDocumentSource();
    TDocumentSource(const TDocumentSource &) = delete;
    TDocumentSource &operator=(const TDocumentSource &) = delete;

    // The data module's source of the family: its XML folder, or a copy of its CouchDB
    // source connection. Raises tolvaren::Error when there is none.
    static std::unique_ptr<TDocumentSource> fromDataModule(ConnectionClass family,
                                                           const TLoadContext &context);

    static bool isDocumentSource(const ConnectionDescription &description);
    ConnectionClass family() const { return m_family; }

    // Fills `table` from a LOAD statement (at most `rowLimit` rows per document when above 0).
    void load(const QString &statement, TMemTable &table, int rowLimit = 0);
    // load() as the document loader OpenSourceQuery takes; the source must outlive it.
    std::function<void(const QString &, TMemTable &)> loader()
    {
        return [this](const QString &statement, TMemTable &table) { load(statement, table); };
    }

private:
    TDocumentSource() = default;

    ConnectionClass m_family = ConnectionClass::None;
    TLoadContext m_context;
    std::unique_ptr<TCouchConnection> m_couch;
};

// Fills a table from a LOAD statement on the data module's source (XML folder or CouchDB
// connection of the side: 0 source, 1 target) with the current project's variables.
void loadDocumentQuery(const QString &statement, ConnectionClass family, int side,
                       TMemTable &table, int rowLimit = 0);

// A forward-only reader over the visible rows of a table, in its current order; the table
// must outlive the reader.
std::unique_ptr<TRowReader> memTableRowReader(const TMemTable &table);

// Gives the database core the LOAD readers: the field lists of XML and CouchDB source
// statements and their counts. Both programs call it at start.
void installDocumentReaders();

} // namespace tolvaren
