/*
 * Runs the SQL scripts that the repository holds for a table conversion, either on a database or
 * into a statement file. RunTriggers loads a table's scripts through readScripts, replaces their
 * variables and hands each text whole to ExecSQLScript. RunRecordTriggers is given scripts already
 * loaded, cuts them with rawStatements and lets bindParameters put in the fields of the current
 * record. In both, kinds 1 and 2 go to the source and higher kinds to the target, and a set
 * context.scriptFile sends the statements to writeStatement instead. A failing script is logged
 * first and then leaves as TTriggerFailure.
 */
#include "run/tabletriggers.h"

#include "common/error.h"
#include "db/transactionguard.h"
#include "dml/fieldmapping.h"
#include "format/datetime.h"
#include "format/formatdatetime.h"
#include "settings/configtable.h"
#include "sql/sqlscript.h"
#include "sql/sqlsplitter.h"
#include "sql/sqltext.h"
#include "sql/variables.h"
#include "text/textutils.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace {

// The settings keys of one engine's date and time patterns, each with the default used when the
// setting is missing.
struct EngineKeys
{
    const char *engine;
    const char *dateKey;
    const char *dateDefault;
    // Null for Oracle, whose entry has no time pattern: GetEngineDateFormats then leaves
    // formats.time as the caller set it.
    const char *timeKey; // null: not read
    const char *timeDefault;
    const char *stampKey;
    const char *stampDefault;
};

// The keys are listed in full because they can't be built from the engine name: the last one is
// spelled FORMATTIMESTAMP_ for some engines and FORMATDATETIME_ for others. The engine names must
// match the callers' spelling exactly, as they are compared with case.
const EngineKeys engineKeys[] = {
    {"Firebird", "FORMATDATE_FIREBIRD", "mm/dd/yyyy", "FORMATTIME_FIREBIRD", "hh:mm:ss",
     "FORMATTIMESTAMP_FIREBIRD", "mm/dd/yyyy hh:mm:ss"},
    {"Interbase", "FORMATDATE_INTERBASE", "mm/dd/yyyy", "FORMATTIME_INTERBASE", "hh:mm:ss",
     "FORMATTIMESTAMP_INTERBASE", "mm/dd/yyyy hh:mm:ss"},
    {"SQLServer", "FORMATDATE_SQLSERVER", "mm/dd/yyyy", "FORMATTIME_SQLSERVER", "hh:mm:ss",
     "FORMATDATETIME_SQLSERVER", "mm/dd/yyyy hh:mm:ss"},
    {"MySQL", "FORMATDATE_MYSQL", "yyyy-mm-dd", "FORMATTIME_MYSQL", "hh:mm:ss",
     "FORMATTIMESTAMP_MYSQL", "yyyy-mm-dd hh:mm:ss"},
    {"PostgreSQL", "FORMATDATE_POSTGRESQL", "yyyy-mm-dd", "FORMATTIME_POSTGRESQL", "hh:mm:ss",
     "FORMATTIMESTAMP_POSTGRESQL", "yyyy-mm-dd hh:mm:ss"},
    {"Oracle", "FORMATDATE_ORACLE", "yyyy-mm-dd hh:mm:ss", nullptr, nullptr,
     "FORMATTIMESTAMP_ORACLE", "yyyy-mm-dd hh:mm:ss.zzz"},
    {"Access", "FORMATDATE_ACCESS", "mm/dd/yyyy", "FORMATTIME_ACCESS", "hh:mm:ss",
     "FORMATTIMESTAMP_ACCESS", "mm/dd/yyyy hh:mm:ss"},
    {"SQLite", "FORMATDATE_SQLITE", "mm/dd/yyyy", "FORMATTIME_SQLITE", "hh:mm:ss",
     "FORMATDATETIME_SQLITE", "mm/dd/yyyy hh:mm:ss"},
    {"ODBC", "FORMATDATE_ODBC", "mm/dd/yyyy", "FORMATTIME_ODBC", "hh:mm:ss", "FORMATDATETIME_ODBC",
     "yyyy-mm-dd hh:nn:ss"},
    {"HFSQL", "FORMATDATE_HFSQL", "YYYYMMDD", "FORMATTIME_HFSQL", "HHMMSS", "FORMATDATETIME_HFSQL",
     "YYYYMMDDHHmmSS"},
};

// Keys and defaults in this code are plain ASCII, so the Latin-1 conversion loses nothing. The
// database handle is passed by value, but copies of a QSqlDatabase share one connection.
QString config(const char *key, const char *defaultValue, QSqlDatabase repository)
{
    return GetConfigValue(QLatin1String(key), QLatin1String(defaultValue), repository);
}

// For lines that don't yet end in an opening bracket: thread 12 gives " Thread (12)". The `suffix`
// strings of the run routines hold only "12)", because the texts before them already end in
// "Thread (".
QString threadSuffix(qint64 threadId)
{
    return QStringLiteral(" Thread (") + QString::number(threadId) + QLatin1Char(')');
}

// Calling an empty std::function throws std::bad_function_call, so a context without a log is
// checked for here and its lines are dropped.
void logLine(const TTriggerContext &context, const QString &line)
{
    if (context.log)
        context.log(line);
}

// The statements of a script text: the whole text for blocks (`whole` set), else the
// splitter's statements without terminators.
QStringList rawStatements(const QString &text, const QString &engine, bool &whole)
{
    // A block holds semicolons of its own that don't end it, so it must not be cut. Callers also
    // read `whole` to know that no terminator is to be appended.
    whole = IsBlockStatement(text);
    if (whole)
        return {text};
    return SplitSqlStatements(text, engine);
}

// A statement as it is executed: without a terminator of its own at the end.
QString executable(const QString &statement)
{
    QString text = statement.trimmed();
    // The block test is repeated for each semicolon, so "DELETE FROM A;;" loses both while a block
    // keeps the one that closes it. A text of nothing but ";" becomes empty, which
    // RunRecordTriggers skips.
    while (text.endsWith(QLatin1Char(';')) && !IsBlockStatement(text))
        text.chop(1);
    return text;
}

// Turns a field value into a TDateTime: date, time and date-time types directly, other types by
// reading their text as an ISO date. False means that the text is no such date and `result` was
// not touched.
bool toDateTimeValue(const QVariant &value, TDateTime &result)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        result = toTDateTime(value.toDate());
        return true;
    case QMetaType::QTime:
        result = toTDateTime(value.toTime());
        return true;
    case QMetaType::QDateTime:
        result = toTDateTime(value.toDateTime());
        return true;
    default:
        break;
    }
    // Reached for drivers that deliver dates as text, such as "2024-03-05T10:20:30".
    const QDateTime dt = QDateTime::fromString(value.toString(), Qt::ISODate);
    if (dt.isValid()) {
        result = toTDateTime(dt);
        return true;
    }
    return false;
}

// Doubles inner quotes so that the text stays one literal: O'Brien becomes 'O''Brien'. It works on
// a copy because replace() changes the string in place.
QString quoted(const QString &text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QLatin1String("''")) +
           QLatin1Char('\'');
}

// The literal of a record value in a script written to a file.
QString scriptLiteral(const QVariant &value, const QString &letter,
                      const TEngineDateFormats &formats, bool &replace)
{
    // `replace` turns false only at the end, when the type letter has no literal form here or the
    // value could not be read as a date. The returned text is then empty and must not be used.
    replace = true;
    // Tested before the type letter, so a null of any type becomes an unquoted NULL and not an
    // empty string or a zero date.
    if (value.isNull())
        return QStringLiteral("NULL");
    if (letter == QLatin1String("S"))
        return quoted(value.toString());
    if (letter == QLatin1String("I"))
        return value.toString();
    // A decimal comma would separate two values in SQL, so 1,5 is written as 1.5.
    if (letter == QLatin1String("N"))
        return value.toString().replace(QLatin1Char(','), QLatin1Char('.'));
    // Any other letter, such as "B" or an empty one, gets an empty pattern and so no literal.
    const QString pattern = letter == QLatin1String("D")    ? formats.date
                            : letter == QLatin1String("T")  ? formats.time
                            : letter == QLatin1String("DT") ? formats.dateTime
                            : letter == QLatin1String("TS") ? formats.timestamp
                                                            : QString();
    TDateTime dt = 0;
    if (!pattern.isEmpty() && toDateTimeValue(value, dt))
        return quoted(FormatDateTime(pattern, dt));
    replace = false;
    return {};
}

// Replaces the whole-word ":name" parameters of `statement` by "?" (bound) and returns the
// field of each placeholder in order; in literal mode replaces them by literals instead.
QString bindParameters(const QString &statement, const QStringList &names,
                       const TTriggerRecord &record, const TEngineDateFormats &formats,
                       bool literal, QVariantList &values)
{
    // Two control characters that SQL text does not normally contain frame the number of a
    // parameter between the two passes. The second pass takes every 0x1 as the start of such a
    // marker.
    static const QChar open(0x1), close(0x2);
    QString text = statement;
    QVector<int> fields;
    // The first pass goes by the order of `names`, not by the order in the statement, so it can
    // only mark the places. With names A, B the text "b = :B or a = :A or b = :B" gets the markers
    // 1, 0, 1. The second pass reads them from left to right and appends the values B, A, B, one
    // for each "?".
    for (const QString &rawName : names) {
        const QString name = rawName.trimmed();
        if (name.isEmpty())
            continue;
        // Looked up before the text is searched, so a name without a field raises the error even
        // when this statement doesn't use it.
        const int field = record.fieldIndex(name);
        if (field < 0)
            throw fieldNotFound(name);
        // The number is the parameter's slot in `fields`. A name that does not occur takes no
        // slot, so the next one found gets the same number.
        const QString marker = open + QString::number(fields.size()) + close;
        const QString replaced = ReplaceWholeWord(text, QLatin1Char(':') + name, marker,
                                                  WholeWordReplaceAll | WholeWordIgnoreCase);
        if (replaced == text)
            continue;
        text = replaced;
        fields.append(field);
    }
    // Without parameters the text goes back unchanged and `values` stays empty, by which
    // RunRecordTriggers chooses to execute without preparing.
    if (fields.isEmpty())
        return text;
    // The result is built apart from `text`, so a value that itself contains ":name" or "?" is
    // never searched again.
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != open) {
            result += text.at(i);
            continue;
        }
        const qsizetype end = text.indexOf(close, i);
        const int n = text.mid(i + 1, end - i - 1).toInt();
        const int field = fields.at(n);
        const QVariant value = record.value(field);
        if (literal) {
            bool replace = true;
            const QString lit = scriptLiteral(value, record.typeLetter(field), formats, replace);
            result += replace ? lit : QLatin1Char(':') + names.value(n).trimmed();
        } else {
            result += QLatin1Char('?');
            values.append(value);
        }
        // Continues behind the closing mark; the loop's own step moves past it.
        i = end;
    }
    return result;
}

QString sideComment(int kind)
{
    return kind <= 2 ? QStringLiteral("--Script à ser executado banco de dados Origem")
                     : QStringLiteral("--Script à ser executado banco de dados Destino");
}

// One file takes statements for both databases, so each gets a line before it that tells where it
// has to run.
void writeStatement(TRunScriptFile &file, int kind, const QString &statement)
{
    const QString trimmed = statement.trimmed();
    // An empty piece with a terminator appended arrives as ";" and would leave a comment line with
    // nothing to run.
    if (trimmed.isEmpty() || trimmed == QLatin1String(";"))
        return;
    file.writeLine(sideComment(kind));
    file.writeLine(statement);
}

// One row of BuildTriggerQuery. The target table and source text belong to the table, so they are
// the same in each script of one call.
struct TableScript
{
    QString name;
    QString text;
    QString targetTable;
    QString sourceText;
    // The script is switched off in the repository after it has run.
    bool runOnce = false;
    int id = 0;
};

// Copies all rows before it returns, so no result set on the trigger table is still open when
// RunTriggers executes the scripts and updates that same table.
QList<TableScript> readScripts(QSqlDatabase repository, int tableId, int kind, bool perRecord)
{
    QStringList lines;
    BuildTriggerQuery(lines, tableId, kind, perRecord);
    QSqlQuery q(repository);
    q.setForwardOnly(true);
    if (!q.exec(lines.join(QLatin1Char('\n'))))
        throw Error(q.lastError().text().trimmed());
    QList<TableScript> scripts;
    while (q.next()) {
        TableScript s;
        // Columns are read by position, so this order must follow the SELECT list of
        // BuildTriggerQuery.
        s.name = q.value(0).toString().trimmed();
        s.text = q.value(1).toString();
        // The table is joined with a LEFT JOIN: when its row is missing, the script still comes
        // and these two texts are empty.
        s.targetTable = q.value(2).toString().trimmed();
        s.sourceText = q.value(3).toString();
        s.runOnce = q.value(4).toString().trimmed() == QLatin1String("S");
        s.id = q.value(5).toInt();
        scripts.append(s);
    }
    return scripts;
}

} // namespace

void GetEngineDateFormats(const QString &engine, QSqlDatabase repository,
                          TEngineDateFormats &formats)
{
    // The first entry with the engine's name is used and ends the search.
    for (const EngineKeys &keys : engineKeys) {
        if (engine != QLatin1String(keys.engine))
            continue;
        formats.date = config(keys.dateKey, keys.dateDefault, repository);
        if (keys.timeKey)
            formats.time = config(keys.timeKey, keys.timeDefault, repository);
        formats.dateTime = config(keys.stampKey, keys.stampDefault, repository);
        // Both patterns come from one setting, so the letters "DT" and "TS" are written alike in
        // scripts.
        formats.timestamp = formats.dateTime;
        if (engine == QLatin1String("Oracle")) {
            formats.oracleDate = config("FORMATTODATE_ORACLE", "YYYY-MM-DD HH24:MI:SS", repository);
            formats.oracleTimestamp =
                config("FORMATTOTIMESTAMP_ORACLE", "YYYY-MM-DD HH24:MI:SS.FF", repository);
            // Oracle statements get no terminator, in line with the empty one the run routines use
            // when Oracle takes part.
            formats.terminator.clear();
        }
        return;
    }
}

TRunScriptFile::TRunScriptFile(const QString &path) : m_path(path) {}

TRunScriptFile::~TRunScriptFile()
{
    close();
}

// Closes a file that is still open, so a second call starts again with an empty one. After a
// failure m_file is null again, and writeLine and close do nothing.
void TRunScriptFile::create()
{
    close();
    m_file = new QFile(m_path);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        // The message must be taken before the file object is deleted.
        const QString message = m_file->errorString();
        delete m_file;
        m_file = nullptr;
        throw Error(message);
    }
}

// Does nothing before create() and after close(). The file is not opened in text mode, so a line
// ends in a bare "\n" on Windows too.
void TRunScriptFile::writeLine(const QString &line)
{
    if (!m_file)
        return;
    m_file->write(line.toUtf8());
    m_file->write("\n");
}

// May be called more than once: the pointer is cleared, so the destructor finds nothing left to
// close.
void TRunScriptFile::close()
{
    if (!m_file)
        return;
    m_file->close();
    delete m_file;
    m_file = nullptr;
}

// Appends to `lines` without clearing them; the caller joins them into one query. Only active
// scripts with a text are selected, in their stored order. Kind 3, for example, asks for side 2
// and type 3, so a script stored with a side that doesn't fit its type is not found.
void BuildTriggerQuery(QStringList &lines, int tableId, int kind, bool perRecord)
{
    const int side = kind <= 2 ? 1 : 2;
    lines << QStringLiteral("SELECT FCC.ZARN_CONVERSAO_GATILHOS_NOME, "
                            "FCC.ZARN_CONVERSAO_GATILHOS_SCRIPT, "
                            "FCT.ZARN_CONVERSAO_TABELA_DESTINO, FCT.ZARN_CONVERSAO_TABELA_ORIGEM, "
                            "FCC.ZARN_CONVERSAO_GATILHOS_INPEX, FCC.ZARN_CONVERSAO_GATILHOS_ID")
          << QStringLiteral("FROM ZARN_CONVERSAO_GATILHOS FCC")
          << QStringLiteral("LEFT JOIN ZARN_CONVERSAO_TABELAS FCT ON "
                            "FCT.ZARN_CONVERSAO_TABELAS_ID = FCC.ZARN_CONVERSAO_TABELAS_ID")
          << QStringLiteral("WHERE FCC.ZARN_CONVERSAO_TABELAS_ID = ") + QString::number(tableId)
          << QStringLiteral(" AND FCC.ZARN_CONVERSAO_GATILHOS_ATIVO = 'S'")
          << QStringLiteral(" AND FCC.ZARN_CONVERSAO_GATILHOS_EX_BAS = ") + QString::number(side)
          << QStringLiteral(" AND FCC.ZARN_CONVERSAO_GATILHOS_TIPO = ") + QString::number(kind)
          << QStringLiteral(" AND FCC.ZARN_CONVERSAO_GATILHOS_SCRIPT IS NOT NULL")
          << (perRecord ? QStringLiteral(" AND FCC.ZARN_CONVERSAO_GATILHOS_REC = 'S'")
                        : QStringLiteral(" AND FCC.ZARN_CONVERSAO_GATILHOS_REC = 'N'"))
          << QStringLiteral("ORDER BY FCC.ZARN_CONVERSAO_GATILHOS_ORDEM");
}

// Goes through the text once, skipping quoted parts. From "a = :id AND b = ':x' AND c = :ID" it
// adds only "id": ":x" stands in quotes and ":ID" is the same name without case.
void AddSqlParamNames(const QString &sql, QStringList &names)
{
    // Holds the quote character that is open, null outside quotes. A doubled quote closes and at
    // once opens again, so the text after it still counts as quoted.
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            continue;
        }
        if (c != QLatin1Char(':'))
            continue;
        if (i + 1 < sql.size() && sql.at(i + 1) == QLatin1Char(':')) {
            ++i; // "::" is no parameter
            continue;
        }
        qsizetype end = i + 1;
        while (end < sql.size() && (sql.at(end).isLetterOrNumber() || sql.at(end) == u'_'))
            ++end;
        const QString name = sql.mid(i + 1, end - i - 1);
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names.append(name);
        // Steps back by one because the loop moves on: the character that ended the name is still
        // looked at, and it may open a quote or another parameter.
        i = end - 1;
    }
}

// Pieces of the splitter come without terminators, so each gets exactly the given one, which may
// be empty. A block is returned as it was stored.
QStringList TriggerStatements(const QString &text, const QString &terminator, const QString &engine)
{
    bool whole = false;
    QStringList statements = rawStatements(text, engine, whole);
    if (!whole) {
        for (QString &s : statements)
            s += terminator;
    }
    return statements;
}

void RunTriggers(int tableId, int kind, const TTriggerContext &context)
{
    static const char *const headings[] = {
        "Executando Gatilhos Base de Dados de Origem (Antes de Converter) Thread (",
        "Executando Gatilhos Base de Dados de Origem (Depois de Converter) Thread (",
        "Executando Gatilhos Base de Dados Destino (Antes de Converter) Thread (",
        "Executando Gatilhos Base de Dados Destino (Depois de Converter) Thread ("};
    // Oracle on either side empties the terminator for the scripts of both sides.
    const bool oracle = context.sourceEngine == QLatin1String("Oracle") ||
                        context.targetEngine == QLatin1String("Oracle");
    const QString terminator = oracle ? QString() : QStringLiteral(";");
    const bool onSource = kind <= 2;
    QSqlDatabase db = onSource ? context.source : context.target;
    const bool noTransactions =
        onSource ? context.sourceNoTransactions : context.targetNoTransactions;
    const QString engine = onSource ? context.sourceEngine : context.targetEngine;
    const QString suffix = QString::number(context.threadId) + QLatin1Char(')');

    logLine(context, QString());
    // The kind is held within 1 to 4 only for this array access; the query below still uses the
    // kind as given.
    logLine(context, QLatin1String(headings[qBound(1, kind, 4) - 1]) + suffix);

    QString current; // the script text being run, for the error lines
    bool rebuildFieldMap = false;
    QString targetTable;
    QString sourceText;
    try {
        const QList<TableScript> scripts = readScripts(context.repository, tableId, kind, false);
        if (!scripts.isEmpty()) {
            // Kept from the first script for the field map request after the loop, where the list
            // is out of scope.
            targetTable = scripts.first().targetTable;
            sourceText = scripts.first().sourceText;
        }
        for (const TableScript &script : scripts) {
            // Stored outside the loop so that the handler below can log the text as it was run,
            // with its variables already replaced.
            current = ReplaceVariables(script.text, context.projectId, context.repository,
                                       context.sourceFilePath, SqlTextTarget{engine});
            logLine(context, QStringLiteral("Executando Gatilho: ") + script.name);
            if (context.scriptFile) {
                bool whole = false;
                for (const QString &raw : rawStatements(current, engine, whole))
                    writeStatement(*context.scriptFile, kind, whole ? raw : raw + terminator);
            } else {
                // The same runner as every other script: cut as the engine's own client cuts
                // it (DELIMITER, blocks, COPY ... FROM stdin), in one transaction.
                QStringList runnerLines;
                QString message;
                QString failed;
                SqlScriptOptions options;
                options.log = &runnerLines;
                options.objectName = script.name;
                // The two options are set as opposites from the flag of the side that the script
                // runs on.
                options.useTransaction = !noTransactions;
                options.noTransactions = noTransactions;
                options.splitStatements = true;
                options.repository = context.repository;
                options.projectId = context.projectId;
                // The runner fills these strings through pointers, so they are declared for each
                // script and start empty, with no message left from the one before.
                options.failureMessage = &message;
                options.failedStatement = &failed;
                QString committed;
                options.committedNote = &committed;
                if (!ExecSQLScript(current, db, engine, options)) {
                    if (message.isEmpty())
                        message = QStringLiteral("Transação não confirmada.");
                    logLine(context, QStringLiteral("Erro ao Executar Script: ") + failed +
                                         threadSuffix(context.threadId));
                    logLine(context, QStringLiteral("Erro(") + message +
                                         QStringLiteral(") Operação Abortada Thread (") + suffix);
                    if (!committed.isEmpty())
                        logLine(context, committed + threadSuffix(context.threadId));
                    // Already logged here. As an Abort it passes the first handler below and is
                    // not logged again as an Error.
                    throw TTriggerFailure(message);
                }
                // The match is made on upper-case text, but the words must stand one blank apart.
                // Only kind 3 sets the flag, and only after the script has succeeded.
                if (kind == 3 && current.toUpper().contains(QLatin1String("UPDATE RDB$FIELDS")))
                    rebuildFieldMap = true;
            }
            logLine(context, QStringLiteral("Gatilho: ") + script.name +
                                 QStringLiteral(" Executado Com Sucesso. Thread (") + suffix);
            // Switched off only once the script has got through; a failed one has thrown before
            // and stays active for the next run. The commit is reached only when the update
            // worked.
            if (script.runOnce) {
                TransactionGuard repo(context.repository);
                QSqlQuery q(context.repository);
                if (!q.exec(QStringLiteral("UPDATE ZARN_CONVERSAO_GATILHOS FG SET "
                                           "FG.ZARN_CONVERSAO_GATILHOS_ATIVO = 'N' WHERE "
                                           "FG.ZARN_CONVERSAO_GATILHOS_ID = %1")
                                .arg(script.id)))
                    throw Error(q.lastError().text().trimmed());
                repo.commit();
            }
        }
        // Done once after the last script, however many of them changed the metadata, so the map
        // is built from the final state.
        if (rebuildFieldMap && !context.scriptFile) {
            logLine(context, QStringLiteral("Atualizando Dicionário de Dados Tolvaren..."));
            FieldMappingRequest request;
            request.tableId = tableId;
            request.targetTable = targetTable;
            request.sourceText = sourceText;
            request.targetEngine = context.targetEngine;
            request.sourceEngine = context.sourceEngine;
            request.targetVersion = context.targetVersion;
            request.sourceVersion = context.sourceVersion;
            request.updateExisting = true;
            // The context is const, so the call gets copies of the handles, which still refer to
            // the same connections.
            QSqlDatabase source = context.source;
            QSqlDatabase target = context.target;
            QSqlDatabase repository = context.repository;
            BuildFieldMapping(request, source, target, repository);
            logLine(context, QStringLiteral("Dicionário de Dados Atualizado Tolvaren."));
        }
    } catch (const Abort &) {
        throw;
    } catch (const Error &error) {
        // Errors that were not logged yet come here: reading the scripts, replacing variables,
        // switching a script off or rebuilding the map. They leave in the same type as a failed
        // script, so the caller has one kind of failure to handle.
        logLine(context, QStringLiteral("Erro(") + error.message() +
                             QStringLiteral(") Operação Abortada Thread (") + suffix);
        logLine(context, current);
        throw TTriggerFailure(error.message());
    }
}

void RunRecordTriggers(const TRecordTriggers &triggers, int kind, const QStringList &paramNames,
                       const TTriggerRecord &record, const TEngineDateFormats &formats,
                       const TTriggerContext &context)
{
    // Keys begin with the kind as one digit, so kind 3 looks for '3'. This holds only for kinds 0
    // to 9.
    const QChar digit = QChar(u'0' + kind);
    bool any = false;
    for (const TRecordTrigger &t : triggers)
        any = any || t.key.startsWith(digit);
    // This routine is called for each record, so a table without scripts of this kind returns
    // before handles and strings are set up.
    if (!any)
        return;
    const bool oracle = context.sourceEngine == QLatin1String("Oracle") ||
                        context.targetEngine == QLatin1String("Oracle");
    const QString terminator = oracle ? QString() : QStringLiteral(";");
    const bool onSource = kind <= 2;
    QSqlDatabase db = onSource ? context.source : context.target;
    const QString engine = onSource ? context.sourceEngine : context.targetEngine;
    const QString suffix = QString::number(context.threadId) + QLatin1Char(')');

    for (const TRecordTrigger &trigger : triggers) {
        if (!trigger.key.startsWith(digit))
            continue;
        // Declared outside the try so that the handler can log it. It holds the raw statement
        // while parameters are being replaced, which names the right one if a field is missing,
        // and the replaced form afterwards.
        QString statement;
        try {
            bool whole = false;
            const QStringList statements = rawStatements(trigger.text, engine, whole);
            for (const QString &raw : statements) {
                QVariantList values;
                statement = raw;
                const QString text = bindParameters(raw, paramNames, record, formats,
                                                    context.scriptFile != nullptr, values);
                statement = whole ? text : text + terminator;
                if (context.scriptFile) {
                    writeStatement(*context.scriptFile, kind, statement);
                    continue;
                }
                // Runs the text without the terminator that `statement` carries for the file and
                // the log.
                const QString sql = executable(text);
                if (sql.isEmpty())
                    continue;
                QSqlQuery query(db);
                bool ok = false;
                if (values.isEmpty()) {
                    ok = query.exec(sql);
                } else {
                    ok = query.prepare(sql);
                    for (const QVariant &v : std::as_const(values))
                        query.addBindValue(v);
                    // After a failed prepare nothing is executed, so lastError() below still tells
                    // why the prepare failed.
                    ok = ok && query.exec();
                }
                if (!ok)
                    throw Error(query.lastError().text().trimmed());
            }
        } catch (const Error &error) {
            logLine(context, QStringLiteral("Erro ao Executar Script: ") + statement +
                                 threadSuffix(context.threadId));
            logLine(context, QStringLiteral("Erro(") + error.message() +
                                 QStringLiteral(") Operação Abortada Thread (") + suffix);
            throw TTriggerFailure(error.message());
        }
    }
}

} // namespace tolvaren
