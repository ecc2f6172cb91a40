#pragma once

#include "common/error.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <functional>

class QFile;

namespace tolvaren {

// A script that failed: its lines are logged, the caller decides what the failure ends.
struct TTriggerFailure : Abort
{
    explicit TTriggerFailure(QString text) : message(std::move(text)) {}
    QString message;
};

// The date and time patterns of an engine's literals, its conversion masks (Oracle) and the
// statement terminator that scripts get.
struct TEngineDateFormats
{
    QString date;
    QString time;
    QString dateTime;
    QString timestamp;
    QString oracleDate;
    QString oracleTimestamp;
    QString terminator = QStringLiteral(";");
};

// Reads the formats of `engine` from the settings table (missing keys are created with
// their defaults). For an engine the table has no keys for, `formats` stays as given.
void GetEngineDateFormats(const QString &engine, QSqlDatabase repository,
                          TEngineDateFormats &formats);

// The statement file of a run's script-to-file mode: one statement per line.
class TRunScriptFile
{
public:
    explicit TRunScriptFile(const QString &path);
    ~TRunScriptFile();
    TRunScriptFile(const TRunScriptFile &) = delete;
    TRunScriptFile &operator=(const TRunScriptFile &) = delete;

    // Creates the file empty; raises Error when it cannot.
    void create();
    void writeLine(const QString &line);
    void close();
    const QString &path() const { return m_path; }

private:
    QString m_path;
    QFile *m_file = nullptr;
};

// The repository query of one kind of scripts of a table: kinds 1 and 2 run on the source,
// 3 and 4 on the target; `perRecord` selects the scripts that run for every record.
void BuildTriggerQuery(QStringList &lines, int tableId, int kind, bool perRecord = true);

// Adds the names of the ":name" parameters of `sql` (outside quoted texts; "::" is none)
// that `names` does not hold yet, compared without case.
void AddSqlParamNames(const QString &sql, QStringList &names);

// The per-record scripts of a table, in the order they run: key "<kind>:Seq<id><<name>>"
// and the text with its variables replaced.
struct TRecordTrigger
{
    QString key;
    QString text;
    int kind() const { return key.isEmpty() ? 0 : key.at(0).digitValue(); }
};
using TRecordTriggers = QVector<TRecordTrigger>;

// The current source record as the scripts see it.
class TTriggerRecord
{
public:
    virtual ~TTriggerRecord() = default;
    // The column of a field (name compared without case), -1 when there is none.
    virtual int fieldIndex(const QString &name) const = 0;
    virtual QVariant value(int index) const = 0;
    // "S", "I", "N", "B", "D", "T", "DT", "TS" or empty (F_GetFieldType of the field).
    virtual QString typeLetter(int index) const = 0;
};

// What the script routines need of the run that calls them.
struct TTriggerContext
{
    int projectId = 0;
    qint64 threadId = 0;
    QString sourceEngine;
    QString targetEngine;
    QString sourceVersion;
    QString targetVersion;
    QString sourceFilePath;
    QSqlDatabase repository;
    QSqlDatabase source;
    QSqlDatabase target;
    // Connections on which no transaction may be begun.
    bool sourceNoTransactions = false;
    bool targetNoTransactions = false;
    // Receives every line (memo and table log of the run).
    std::function<void(const QString &)> log;
    // Set in script-to-file mode: statements are written there instead of executed.
    TRunScriptFile *scriptFile = nullptr;
};

// Runs the per-table scripts of one kind of a table (1 source before, 2 source after,
// 3 target before, 4 target after), each in a transaction of its own. A failing script is
// logged, rolled back and ends the caller with tolvaren::Abort. A target script that
// changes Firebird field metadata ("UPDATE RDB$FIELDS") makes the table's field map be
// rebuilt from the changed metadata.
void RunTriggers(int tableId, int kind, const TTriggerContext &context);

// Runs the per-record scripts of one kind for the current record. Their ":name"
// parameters are bound from the record's fields (in script-to-file mode written as
// literals with `formats`). No transaction is begun here. A failure is logged and ends the
// caller with tolvaren::Abort.
void RunRecordTriggers(const TRecordTriggers &triggers, int kind, const QStringList &paramNames,
                       const TTriggerRecord &record, const TEngineDateFormats &formats,
                       const TTriggerContext &context);

// The statements of a script text as they run: the whole text for blocks, else the
// statements of the splitter, each with the terminator appended.
QStringList TriggerStatements(const QString &text, const QString &terminator,
                              const QString &engine);

} // namespace tolvaren
