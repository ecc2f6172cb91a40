#pragma once

#include "catalog/enginecatalog.h"
#include "format/literalformats.h"
#include "fromto/fromto.h"
#include "sql/variables.h"

#include <QBuffer>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

namespace tolvaren {

class TCodeImplement;
class TCodeRecord;
class TMemTable;
class TRowReader;

// Special defaults of binary target fields and the parameter placeholders they produce.
bool IsFlbDefault(const QString &text); // "FLOADFILEBINARY" (any case) or "_FLB_..."
bool IsCnvDefault(const QString &text); // "FJPEGTOPNG" (any case) or "_CNV_..."
bool IsB64Default(const QString &text); // "_B64_..."

// Parameter dictionary of a target statement for one row: placeholder (":" + name) to the
// text bound to it.
using TParamDictionary = QHash<QString, QString>;

// One field's user code as a run calls it.
struct TFieldCode
{
    QString codeActive;       // "S" when the code runs
    QString code;
    QString targetField;      // named in error messages
    QString sourceField;
    int typeCode = 0;         // generic type code of the target field
    QVariant defaultValue;    // null when the field has no default
    int sequenceIndex = -1;   // the field's entry in the run's sequence list
    bool active() const { return codeActive == QLatin1String("S") && !code.trimmed().isEmpty(); }
};

// What a run hands to every field of a row.
struct TFieldCodeContext
{
    TCodeImplement *host = nullptr;
    const TCodeRecord *row = nullptr;
    const TValueFromToList *priorList = nullptr;
    QStringList *sequences = nullptr;
    bool blobAsText = false;  // binary values are exported as texts
    int literalMode = 0;      // 0: SQL literals for statements, 1: raw texts for files
    QString targetEngine;
    TLiteralFormats formats;
};

// Runs a field's user code and turns its result into the field's target literal (`literal`
// in/out: the field's current literal). Binary results become placeholders whose Base64 text
// goes to `params`; `hasParameters` is set then. `skip` takes the code's Skip unless already
// set. Only a Null or Unassigned result writes NULL; a result that cannot be the field's
// literal (an integer field given a text) raises Error, as do the code's own failures
// (TUserCodeError names the field, line and column).
void FormatFieldValue(const TFieldCode &field, const TFieldCodeContext &context,
                      const QString &mappedValue, bool mapped, QString &literal, bool &skip,
                      bool &hasParameters, TParamDictionary &params);

// The same for a statement with bound parameters: fMain receives `value` (the field's value
// as the run computed it, value mapping included; a binary value as Base64 text) and the
// answer is the value to bind: NULL for Null or Unassigned, bytes for a binary field whose
// code answered Base64 (or the binary marker), else the result as it is.
QVariant FieldCodeValue(const TFieldCode &field, const TFieldCodeContext &context,
                        const QVariant &value, bool &skip);

// Replaces each "<:FIELD:>" of `text` (after removing "[" and "]") by the current row's value
// as a literal, and with `replaceVariables` the project's "@" variables.
struct TPlaceholderContext
{
    const TCodeRecord *row = nullptr;
    QString targetEngine;
    TLiteralFormats formats;
    bool replaceVariables = false;
    int projectId = 0;
    qint64 threadId = 0;
    QSqlDatabase repository;
    QString sourcePath;                    // for @FULLPATHFILESOURCE
    const VariableRows *variables = nullptr; // read once per run; read here when null
    TMemoOutput memo;
    QStringList *scheduleLog = nullptr;
    bool scheduled = false;
};
QString FillRowPlaceholders(const QString &text, const TPlaceholderContext &context);

// The current and previous record's values that user code reads with fGetValueFieldPrior.
void AddPriorValue(const QString &codeActive, const QVariant &defaultValue,
                   const QString &sourceField, TValueFromToList &current, const TCodeRecord &row,
                   const QString &targetField);
void CopyPriorValues(const TValueFromToList &current, TValueFromToList &prior);
void ClearValueList(TValueFromToList &list);

// The bytes for a ":_FLB_" parameter: the file that the source field's text names, under the
// folder user code reads files from (TCodeImplement::FilesFolder); nullopt when there is no
// such file (the parameter stays unbound). A name that leads outside the folder raises Error.
std::optional<QByteArray> FlbFileBytes(const QString &name, const QString &baseFolder);

// The PNG picture of a JPEG held in a binary value, in a buffer open for reading at its
// start; nullptr for NULL. Raises Error when the bytes are no JPEG picture.
std::unique_ptr<QBuffer> JpegFieldToPngStream(const QVariant &field);

// The statement that switches explicit identity values ("PK") or constraint checks ("FK") of
// a SQL Server table; empty for other engines.
QString IdentityInsertStatement(const QString &table, const QString &engine, const QString &kind,
                                bool on);
// Runs it on the target; True when there was nothing to do or it succeeded (a failure is in
// `log`).
bool SetIdentityInsert(const QString &table, const QString &engine, const QString &kind,
                       QStringList *log, QSqlDatabase target, bool on);

// Where a run's lines go when the source query fails.
struct TRunLogTargets
{
    TMemoOutput memo;
    QStringList *tableLog = nullptr;
    QStringList *scheduleLog = nullptr;
    bool scheduled = false;
};

// Fills a document source's table from a LOAD statement (XML files, CouchDB documents).
using TDocumentLoader = std::function<void(const QString &statement, TMemTable &table)>;

// Opens a table's source: a forward-only reader for the database families, or `documents`
// filled by `loader` for XML and CouchDB sources (the answer is then null). On failure the
// error and the engine's hints are logged, `logState` becomes 3 and Abort is raised.
std::unique_ptr<TRowReader> OpenSourceQuery(QSqlDatabase source, ConnectionClass family,
                                            const QString &sql, const QString &sourceEngine,
                                            const TRunLogTargets &log, int &logState,
                                            TMemTable *documents = nullptr,
                                            const TDocumentLoader &loader = {});

// The first page of a "#LoadOnDemand" source query.
struct TLoadOnDemandQuery
{
    QString firstPage;
    QString pageQuery; // with its "<:OFF:>" and "<:OFFDEMAND>" markers, for the later pages
    bool onDemand = false;
    int pageSize = 0;
    qint64 lastPageRows = 0;
    qint64 total = 0;
    QStringList offsets; // "NOLOADDEMAND" appended when the query has no directive
};
TLoadOnDemandQuery ExpandLoadOnDemandSql(ConnectionClass family, const QString &sql,
                                         const QString &sourceEngine,
                                         const QString &sourceVersion, QSqlDatabase source);

// The user code of one target table during a run. Create it before the table's first row
// with the run's host (and its sequence list); for each row, call beginRow() with the row,
// then for each mapped field value() (bound statements) or literal() (script files and bulk
// files), recordPrior() for each field, and endRow() after the row, which makes the row the
// previous record that fGetValueFieldPrior reads.
class TTableFieldCode
{
public:
    TTableFieldCode(TCodeImplement &host, const QString &targetEngine, QStringList *sequences = nullptr,
                    bool blobAsText = false, const TLiteralFormats &formats = {});

    void beginRow(const TCodeRecord &row);
    QVariant value(const TFieldCode &field, const QVariant &value, bool &skip);
    QString literal(const TFieldCode &field, int literalMode, const QString &mappedValue,
                    bool mapped, const QString &currentLiteral, bool &skip, bool &hasParameters,
                    TParamDictionary &params);
    void recordPrior(const TFieldCode &field);
    void endRow();
    const TValueFromToList &priorList() const { return m_prior; }

private:
    TFieldCodeContext m_context;
    TValueFromToList m_current;
    TValueFromToList m_prior;
};

} // namespace tolvaren
