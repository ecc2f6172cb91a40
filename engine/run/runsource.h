#pragma once

#include "db/connectiondescription.h"
#include "db/rowreader.h"
#include "load/loadlanguage.h"
#include "memtable/memtable.h"

#include <QSqlDatabase>
#include <functional>
#include <memory>
#include <optional>

namespace tolvaren {

class TConnection;
class TDocumentSource;

// The source side of a run: a database connection of the run's own, or a document source (a
// folder of XML files or a CouchDB database) whose LOAD statements are read into a table.
// The conversion, bulk and export runs read their tables through it alike.
class TRunSource
{
public:
    // Opens what the description names; exact decimals of a database are read as their text,
    // never through a double. Raises tolvaren::Error when it cannot.
    TRunSource(const ConnectionDescription &description, const QString &connectionName,
               const TLoadContext &context);
    explicit TRunSource(std::unique_ptr<TDocumentSource> documents);
    ~TRunSource();

    // The source of a run: the description given, else the data module's source connection
    // for the engine (its XML folder or CouchDB source for those families); none when there
    // is neither. Raises tolvaren::Error when it cannot be opened.
    static std::unique_ptr<TRunSource> open(const std::optional<ConnectionDescription> &given,
                                            const QString &engine, const QString &version,
                                            const QString &connectionName,
                                            const TLoadContext &context);
    TRunSource(const TRunSource &) = delete;
    TRunSource &operator=(const TRunSource &) = delete;

    bool isDocuments() const { return m_documents != nullptr; }
    // The database connection; none for a document source.
    TConnection *connection() const { return m_connection.get(); }
    // The connection's database; an invalid one for a document source.
    QSqlDatabase database() const;
    bool noTransactions() const;

    // A forward-only reader of a statement. A document source loads the statement once; a
    // second reader of the same statement reads the rows already loaded. Raises Error when
    // the statement cannot be opened.
    std::unique_ptr<TRowReader> reader(const QString &sql);
    // The rows of a statement: COUNT(*) over it where the engine takes it as a derived table,
    // else by reading it; -1 when `stopped` answers true while reading. Raises Error when
    // the statement cannot be read.
    qint64 count(const QString &sql, const std::function<bool()> &stopped = {});
    // Closes and opens the database connection again (a document source has nothing to do).
    void reconnect();
    // Frees the rows of a loaded document statement.
    void release();

private:
    std::unique_ptr<TConnection> m_connection;
    std::unique_ptr<TDocumentSource> m_documents;
    TMemTable m_rows;
    QString m_loaded;
};

} // namespace tolvaren
