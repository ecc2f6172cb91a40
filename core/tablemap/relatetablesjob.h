#pragma once

#include "db/connectiondescription.h"
#include "metadata/tablemetadata.h"

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>

namespace tolvaren {

// What to do with the rows a project already has before relating.
enum class RelateMode {
    NoRows,     // the project has none: orders start at 1
    Redo,       // "1-Refazer": delete them first (with what hangs off them)
    NotRelated, // "2-Não Relac.": keep them; only tables without a row are related
};

struct RelateTablesRequest
{
    int projectId = 0;
    RelateMode mode = RelateMode::NoRows;
    bool onlyWithData = false; // relate only source tables that have rows
    // The two table lists as the catalogue listing writes them, without counts.
    QStringList sourceTables;
    QStringList targetTables;
    QString sourceEngine;
    QString sourceVersion;
    QString targetEngine;
    QString targetVersion;
    QString odbcSourceSchema;
    // Read from the settings table; its Names are the schema settings of the name rules.
    MetadataSettings metadata;
    ConnectionDescription repository;
    // The sides' connections; nullopt for document sides (XML, CouchDB), which count no rows
    // and whose fields come from their LOAD readers.
    std::optional<ConnectionDescription> source;
    std::optional<ConnectionDescription> target;
};

struct RelateTablesResult
{
    int rowsInserted = 0;
    int fieldTables = 0; // tables whose field mapping was built
    bool stopped = false;
    QStringList errors;
};

// The request for the connected source and target and the open project, with the data
// module's connections and the settings table; the caller adds the mode, the choice of
// tables with data and the two lists. Main thread only.
RelateTablesRequest currentRelateTablesRequest();

// Relates every target table to the source table of the same name: one table row per
// related table, each inserted and committed on its own, then the field mapping of every
// new row, each table committed on its own. It runs on the calling thread (a worker) with
// connections of its own, opened from the request's descriptions and closed before run()
// returns, and reports each step as a progress line through the writer, which is called on
// that thread. A failure of one table is written and the walk goes on; a failure that
// leaves nothing to walk (the repository cannot be opened, the existing rows cannot be
// deleted or read) ends the run. The last lines are always an empty line and
// "PROCESSO FINALIZADO...". stop() may be called from any thread: the run stops before
// the next table.
class TRelateTablesJob
{
public:
    using LineWriter = std::function<void(const QString &line)>;

    TRelateTablesJob(RelateTablesRequest request, LineWriter writeLine);

    RelateTablesResult run();
    void stop() { m_stop = true; }
    bool stopRequested() const { return m_stop; }

private:
    struct Run;
    void write(const QString &line) const;
    // A table name in a progress line, as the lists show it.
    QString shown(const QString &name) const;
    void prepareRows(Run &run);
    void relateTables(Run &run);
    void relateFields(Run &run);
    int countRows(Run &run, const QString &sourceTable);
    // Inserts a table row with the next order; returns its id.
    int insertRow(Run &run, const QString &target, const QString &source);
    // Gives the rows of this run orders in which every table comes after the tables it
    // references (the keys of the target, and of the source where the target has none yet).
    void orderByReferences(Run &run);

    RelateTablesRequest m_request;
    LineWriter m_writeLine;
    std::atomic<bool> m_stop = false;
};

} // namespace tolvaren

Q_DECLARE_METATYPE(tolvaren::RelateTablesResult)
