#pragma once

// The conversion run's working state, split by the run's stages over conversionrun*.cpp:
// the run (runconversion.cpp), a table (conversiontable.cpp), its records
// (conversionrecords.cpp) and their batches (conversionbatch.cpp). Not for use outside
// engine/run.

#include "dml/rowstatement.h"
#include "run/clearorder.h"
#include "run/pgbinaryrow.h"
#include "run/recordvalues.h"
#include "run/rowwriter.h"
#include "run/runconversion.h"
#include "run/runframe.h"
#include "run/runstatement.h"
#include "run/runusercode.h"
#include "run/tabletriggers.h"
#include "sql/loadondemand.h"

#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <deque>
#include <exception>
#include <memory>
#include <vector>

namespace tolvaren {

class TTableFromTo;

namespace conversion {

using TableLine = TRunTableLine;

// Ends a table (and, unless told otherwise, the run) without further lines of its own.
struct TableStop
{
    bool endRun = true;
};
// A stop request seen while the source was counted.
struct StopRequested
{
};
// The source query could not be opened; its lines are written.
struct SourceFailed
{
};

// The table's source query, paged when it asks to load on demand.
struct SourcePages
{
    QString pageQuery;
    LoadOnDemandPlan plan;
};

// What the record loop decides once per table.
struct RecordLoopSetup
{
    bool targetRecordScripts = false;
    bool sourceRecordScripts = false;
    bool codeQueries = false; // user code queries the run's connections between rows
    bool preview = false;
    bool show = false; // every statement into the memo
    bool targetScriptsRun = false;
    bool sourceScriptsRun = false;
    int commitEvery = 1;
    int batch = 1;
    TTriggerContext recordContext;
    // Defaults with variables resolve the same for every record of the table.
    QVector<QString> defaults;
    QVector<TFieldDefault> resolved;
    QVector<char> mappingReference;
    QVector<char> userCode;
    // Fields whose source column nothing else reads in a record: a text they take from the
    // source as it stands moves into the record's list, a spare one taking its place.
    QVector<char> passOn;
    // Records go to the writer encoded, straight from the source's values, where all of
    // them allow it (see directRow).
    bool direct = false;
};

// Records of a plain table encoded ahead while the target takes a flush (see encodeAhead).
struct DirectAhead
{
    TFieldMap *map = nullptr;
    RecordLoopSetup *setup = nullptr;
    TRowReader *reader = nullptr;
    std::deque<QVariantList> rows; // encoded, in the source's order
    bool held = false;             // the reader stands on a record for the whole pipeline
    bool end = false;              // the reader has no more records
    std::exception_ptr failure;    // what moving the reader raised
    qint64 tried = 0;              // records tried, and those that could not be encoded
    qint64 missed = 0;
};

// The values of one record and what becomes of it.
struct RecordOutcome
{
    QVariantList values;
    bool execute = true;
    bool skip = false;
    bool stopped = false;
    QString rowFailure;
};

class TConversionRun : public TRunFrame
{
public:
    explicit TConversionRun(const TRunConversionParams &p);
    ~TConversionRun() override;

    void execute();

private:
    // --- lines ------------------------------------------------------------------------------
    void tableLog(const QString &line) { m_tableLog.append(line); }
    // Memo, schedule log and table log.
    void progress(const QString &line)
    {
        memo(line);
        schedule(line);
        tableLog(line);
    }
    void memoAndTable(const QString &line)
    {
        memo(line);
        tableLog(line);
    }

    // --- run level (runconversion.cpp) ------------------------------------------------------
    void startLines();
    void runTables();
    void openConnections();
    bool createScriptFile();
    void readSettings();
    void readIgnoreList();
    void runEnd();
    TTriggerContext triggerContext(bool recordScripts);

    // --- table level (conversiontable.cpp) --------------------------------------------------
    bool processTable(const TableLine &table);
    void resetTable(const TableLine &table);
    void startTable(const TableLine &table);
    bool loadStatement(const TableLine &table, QString &sourceSql);
    void prepareTableCode(const TableLine &table, const TFieldMap &map);
    void runBeforeScripts(const TableLine &table);
    SourcePages prepareSourceQuery(QString sourceSql);
    void countSource(const TableLine &table, const SourcePages &source);
    void announceTable(const TableLine &table);
    void startRows(const TableLine &table, const TFieldMap &map);
    void copyRows(const TableLine &table, TFieldMap &map, const SourcePages &source);
    bool finishTable(const TableLine &table, const TFieldMap &map, bool scripts);
    void writeTotals(const TableLine &table, const TFieldMap &map);
    void runAfterScripts(const TableLine &table);
    void closingLines(const TableLine &table);
    void tableEndSteps(const TableLine &table);
    void stopTable(const TableLine &table);
    void runTriggers(const TableLine &table, int kind);
    void reconnect(bool source, bool target);
    qint64 countRows(const QString &sql);
    void sourceQueryFailed(const QString &message);
    bool emptyTarget(const TableLine &table, const TFieldMap &map);
    QString clearStatement(const QString &tableSql, const QString &condition) const;

    // --- records (conversionrecords.cpp) ----------------------------------------------------
    void recordLoop(const TableLine &table, TFieldMap &map, const SourcePages &source);
    RecordLoopSetup prepareRecordLoop(const TFieldMap &map);
    std::unique_ptr<TRowReader> openPage(int page, const QString &sql, TFieldMap &map,
                                         RecordLoopSetup &setup);
    void decidePassOn(const TFieldMap &map, RecordLoopSetup &setup);
    void decideDirect(const TFieldMap &map, RecordLoopSetup &setup);
    bool directRow(TFieldMap &map, const RecordLoopSetup &setup, TRowReader &reader,
                   QVariantList &values);
    QVariantList pendingValues(size_t index) const;
    bool directRecord(DirectAhead &ahead, QVariantList &values);
    bool encodeAhead(int limit);
    void readRows(const TableLine &table, TFieldMap &map, RecordLoopSetup &setup,
                  TRowReader &reader);
    void disableKeys(const TableLine &table, const TFieldMap &map);
    void recordValues(TFieldMap &map, RecordLoopSetup &setup, RecordOutcome &row);
    void resolveDefault(const TFieldEntry &entry, RecordLoopSetup &setup, int i);
    QVariant fieldFailure(const TFieldEntry &entry, const RecordLoopSetup &setup, int i,
                          bool computed, const QString &message, RecordOutcome &row);
    bool writeRecord(const RecordLoopSetup &setup, RecordOutcome &row);
    bool afterRecord(const TableLine &table, const RecordLoopSetup &setup);
    QVariantList spareRow();

    // --- batches (conversionbatch.cpp) ------------------------------------------------------
    void flushRows();
    void buildExpressions(const TFieldMap &map);
    void describeTargetColumns();
    void statementFailure(const QString &statement, const QString &message);
    void commitBatch(const TableLine &table);
    void commitWriter(const TableLine &table);
    void rollbackBatch();
    void abortRun(const QString &hint);
    bool setIdentityInsert(const QString &kind, bool on);

    bool m_scriptMode = false;

    // Emptying tables that others of the run reference: those others go first (clearorder.h).
    TClearPlan m_clearPlan;
    QSet<int> m_startedTables;
    QSet<int> m_clearedTables; // emptied ahead of their turn

    std::unique_ptr<TConnection> m_sourceScripts; // per-record scripts while the source streams
    std::unique_ptr<TRunScriptFile> m_scriptFile;
    // The current table's value mappings and the per-record side of them and of user code.
    std::unique_ptr<TTableFromTo> m_fromTo;
    std::unique_ptr<TRunTableCode> m_tableCode;

    // Settings and formats of the run.
    TValueSettings m_values;
    TEngineDateFormats m_targetFormats;
    TEngineDateFormats m_sourceFormats;
    int m_postgresLevel = 2;
    QStringList m_ignoreList;

    // The current table.
    QStringList m_tableLog;
    int m_logState = -1;
    qint64 m_total = 0;
    qint64 m_generated = 0;
    qint64 m_ignored = 0;
    qint64 m_hidden = 0;
    qint64 m_failures = 0;
    qint64 m_converted = 0;   // rows written and committed
    qint64 m_uncommitted = 0; // rows written since the last commit
    qint64 m_sinceCommit = 0;
    QString m_targetTableSql;
    RowStatementPlan m_plan; // the table's mapped fields, with their target columns once known
    TRunStatement m_statement;
    QString m_lastStatement;
    std::unique_ptr<TRowWriter> m_writer;
    std::vector<QVariantList> m_pending; // the rows of the open flush, for their failure lines
    std::vector<QVariantList> m_spareRows; // emptied lists for the next rows' values
    const TPgBinaryRow *m_directRows = nullptr; // the writer's form of encoded records
    qsizetype m_directRowBytes = 64;            // the longest encoded record so far
    TRowReader *m_fetchAhead = nullptr;  // the source read on while the target takes a flush
    DirectAhead *m_directAhead = nullptr; // or its records encoded on meanwhile
    TRowReader *m_rowsFrom = nullptr;    // the source whose values the written rows hold
    bool m_endRun = false;               // the current table ends the run
    bool m_tableFailed = false;          // the table ended before its last row was done
    bool m_keysDisabled = false;
    TRecordTriggers m_recordTriggers;
    QStringList m_recordParams;
    QStringList m_targetTypes;
    TSourceRow m_row;
    // The last step passed, for the record-loop failure text; built only when needed.
    const char *m_mark = nullptr;
    bool m_markInLoop = false;
    QString pipelineMark() const
    {
        if (!m_mark)
            return m_suffix;
        return (m_markInLoop ? QStringLiteral("T") : QString()) + m_suffix +
               QStringLiteral("[CODE:") + QLatin1String(m_mark) + u']';
    }
};

// Shared by the stages' files.
QString runStamp();
QString colonStamp();
bool isFirebirdFamily(const QString &engine);

} // namespace conversion

} // namespace tolvaren
