/*
 * Runs an export from opening the connections to the closing log line. execute() reserves the
 * listed tables and hands them one at a time to exportTable(), which runs the before-scripts, the
 * export for the target's format and the after-scripts. The format routines leave their outcome in
 * m_logState, m_failures, m_exported and m_counted, which exportTable() resets first and reports
 * last; an m_logState of 3 marks a failed table. The remaining methods serve those routines with
 * formats, value texts, the source statement, the count, the reader and the target path. An Error
 * in one table's scripts or export is caught there, so the next table still gets its turn.
 */
#include "export/exportrun.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "db/rowreader.h"
#include "dml/sourcestatement.h"
#include "documents/couchconnection.h"
#include "export/exporttable.h"
#include "files/filesql.h"
#include "format/exactdecimal.h"
#include "repository/repositoryrows.h"
#include "run/executarscript.h"
#include "run/runconversion.h"
#include "run/runlogs.h"
#include "settings/configtable.h"
#include "sql/sqltext.h"
#include "sql/variables.h"

#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>

namespace tolvaren {

namespace {

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Returns the connection already opened, owned by the caller. If connecting throws, the unique_ptr
// frees the object on the way out.
std::unique_ptr<TCouchConnection> openCouch(const ConnectionDescription &d)
{
    auto couch = std::make_unique<TCouchConnection>();
    // The protocol travels in the charSet argument, and the basic authentication switch in
    // switchValue.
    couch->Protocolo = d.arguments.charSet;
    couch->ServerAddress = d.arguments.server;
    couch->DataBaseName = d.arguments.database;
    // A negative port stands for none given and is passed on as 0.
    couch->ServerPort = d.port < 0 ? 0 : d.port;
    couch->BasicAuthentication = d.arguments.switchValue;
    couch->UserName = d.arguments.user;
    couch->Password = d.arguments.password;
    couch->SetConnected(true);
    return couch;
}

// An exact decimal (the reader's text) in a plain "0.00" pattern, rounded half away from
// zero as the number format does, without passing through a double and losing digits;
// nullopt for other patterns.
std::optional<QString> exactNumberText(const QString &text, const QString &pattern, QChar point)
{
    // Matches "0", "000" and "0.00"; patterns such as "#,##0.00" or "0.##" do not match and are
    // left to FormatExportValue.
    static const QRegularExpression plain(QStringLiteral("^0+(\\.0+)?$"));
    if (!plain.match(pattern).hasMatch())
        return std::nullopt;
    const std::optional<ExactDecimal> d = parseExactDecimal(text);
    if (!d)
        return std::nullopt;
    const qsizetype dot = pattern.indexOf(u'.');
    const int places = dot < 0 ? 0 : int(pattern.size() - dot - 1);
    const int integerPlaces = int(dot < 0 ? pattern.size() : dot);
    // The digits are kept without the point, so a carry can run from the fraction into the integer
    // part. For "2.995" and "0.00" this gives "299".
    QString digits = d->integer + d->fraction.left(places).leftJustified(places, u'0');
    // The first digit cut off decides the rounding. In "2.995" it is 5: the two nines of "299"
    // turn to 0 and the 2 becomes 3, giving "300" and so "3.00".
    if (d->fraction.size() > places && d->fraction.at(places) >= u'5') {
        qsizetype i = digits.size() - 1;
        for (; i >= 0 && digits.at(i) == u'9'; --i)
            digits[i] = u'0';
        // When the carry has run through nothing but nines, no digit is left to raise and a 1 goes
        // in front: "9.995" gives "999", then "000", then "1000", which is "10.00".
        if (i >= 0)
            digits[i] = QChar(digits.at(i).unicode() + 1);
        else
            digits.prepend(u'1');
    }
    // Split from the right, because the carry may have added a digit on the left.
    QString integer = digits.left(digits.size() - places);
    while (integer.size() > 1 && integer.startsWith(u'0'))
        integer.remove(0, 1);
    // Leading zeros were cut down to what the number needs and are now filled up to the pattern: 7
    // in "000" gives "007".
    integer = integer.rightJustified(integerPlaces, u'0');
    const QString fraction = digits.right(places);
    QString out = integer;
    if (places > 0)
        out += point + fraction;
    // Tested on the rounded digits, so "-0.004" in "0.00" comes out as "0.00" and not as "-0.00".
    const bool zero =
        std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c == u'0'; });
    return d->negative && !zero ? u'-' + out : out;
}

} // namespace

// A reader open on `source` would lose its connection here, so this has to run before the rows are
// opened. A null source just skips the reconnection.
void RunTableBeforeScripts(int tableId, const TTriggerContext &context, TConnection *source)
{
    RunTriggers(tableId, 1, context);
    // The export reads on a connection whose view was fixed before the scripts committed.
    if (source && (context.sourceEngine == QLatin1String("Firebird") ||
                   context.sourceEngine == QLatin1String("Interbase"))) {
        source->close();
        source->connect();
    }
}

void RunTableAfterScripts(int tableId, const TTriggerContext &context)
{
    RunTriggers(tableId, 2, context);
}

TExportRun::TExportRun(const TRunExportParams &p) : TRunFrame(p, QStringLiteral("Export"))
{
    m_busyLine = QStringLiteral("Atenção os seguintes arquivos já estão sendo executadas em outro "
                                "processo.");
    m_noTablesLine = QStringLiteral("Nenhuma tabela a exportar.") + runSuffix();
    m_purgeRunLogs = true;
}

TExportRun::~TExportRun() = default;

// Sends one line to the memo, the schedule log and the table log. The empty line that may follow
// is left out of the schedule log.
void TExportRun::progress(const QString &line, bool emptyAfter)
{
    memo(line);
    if (emptyAfter)
        memo(QString());
    schedule(line);
    tableLog(line);
    if (emptyAfter)
        tableLog(QString());
}

TTriggerContext TExportRun::triggerContext()
{
    TTriggerContext c = TRunFrame::triggerContext();
    // Replaces the log of the base context, so that what the scripts report also ends up in the
    // table's log. The lambda holds `this`, so the context must not outlive the run.
    c.log = [this](const QString &line) {
        memo(line);
        tableLog(line);
    };
    return c;
}

void TExportRun::openConnections()
{
    openRepository();
    // Qualified because this class has an openSource of its own, taking a statement, which hides
    // the one of the base.
    TRunFrame::openSource(false);
    if (m_p.TpBaseDest == QLatin1String("CouchDB")) {
        // The kind of target is checked before openCouch reads its fields.
        if (!m_p.target || m_p.target->target != ConnectionTarget::Couch)
            throw Error(QStringLiteral("Conexão CouchDB de destino não informada."));
        m_couch = openCouch(*m_p.target);
    }
}

void TExportRun::execute()
{
    if (m_p.observer) {
        memo(QStringLiteral("Log´s das Execuções") + runSuffix());
        memo(QString());
        memo(QStringLiteral("Iniciando Exportação Arquivo Data/Hora(") + stamp() +
             QStringLiteral(")...") + runSuffix());
        memo(QString());
    }
    if (m_scheduled) {
        m_scheduleLog.append(QStringLiteral("Log´s das Execuções Agendamento(") +
                             QString::number(m_p.AgendamentoId) + u')' + runSuffix());
        m_scheduleLog.append(QStringLiteral("Iniciando Exportação Arquivo Data/Hora(") + stamp() +
                             QStringLiteral(")...") + runSuffix());
    }
    try {
        // Must come first: the date formats on the next line are read through the repository it
        // opens.
        openConnections();
        GetEngineDateFormats(m_p.TpBaseOrg, m_repository->database(), m_sourceFormats);
        // The steps depend on one another and stop at the first that answers false. The run logs
        // are cleared only once the tables are reserved, so a refused run leaves them alone.
        if (!refuseBusyTables() && readTableList() && reserveTables()) {
            clearRunLogs();
            for (const TExportTableLine &table : std::as_const(m_tables)) {
                exportTable(table);
                // Asked after a table, so a stopped table has already written its closing log
                // entries when the loop ends.
                if (m_p.control && m_p.control->stopRequested())
                    break;
            }
        }
    } catch (const Abort &) {
    } catch (const Error &error) {
        const QString line =
            QStringLiteral("Ocorreu o Seguinte Erro: ") + error.message() + runSuffix();
        memo(line);
        schedule(line);
    }
    m_couch.reset();
    // Reached after a normal end, a refusal, an Abort or a caught Error, so the run is closed in
    // each of these cases.
    closeRun(QStringLiteral("TÉRMINO PROCESSO EXPORTAÇÃO DATA/HORA(") + stamp() +
             QStringLiteral(")...") + runSuffix());
}

void TExportRun::exportTable(const TExportTableLine &table)
{
    // One TExportRun serves the whole list, so the state of the previous table must go: leftover
    // failures, for example, would count towards this table's NumMaxErros.
    m_tableLog.clear();
    m_recordTriggers.clear();
    m_recordParams.clear();
    m_logState = -1;
    m_failures = 0;
    m_exported = 0;
    m_counted = 0;

    const QString start = QStringLiteral("Data/Hora Inicio Exportação Arquivo: ") + table.name +
                          u' ' + stamp() + tableSuffix();
    memo(start);
    memo(QString());
    tableLog(start);
    tableLog(QString());

    QSqlDatabase repo = m_repository->database();
    // Stays 1 when the table has no row, the column is empty or its text is not a number.
    m_execKind = 1;
    {
        QSqlQuery q(repo);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT ZARN_CONVERSAO_TP_EXEC FROM ZARN_CONVERSAO_TABELAS "
                                 "WHERE ZARN_CONVERSAO_TABELAS_ID = ?"));
        q.addBindValue(table.id);
        if (q.exec() && q.next()) {
            bool ok = false;
            const int kind = q.value(0).toString().trimmed().toInt(&ok);
            if (ok)
                m_execKind = kind;
        }
    }
    try {
        // Failing to mark the table as running is noted in the memo and does not keep it from
        // being exported.
        tableRunning(table);
    } catch (const Error &error) {
        memo(error.message());
    }
    QStringList errors;
    // Opens the log entry that the call with 2 at the end completes with the counts. Both calls
    // collect their errors in one list, shown last.
    WriteConversionLog(1, m_p.ConversaoId, table.id, m_p.threadId, repo, {}, 0, 0, 0, 0,
                       m_p.AgendamentoId, &errors);

    bool scriptsOk = true;
    try {
        // Checked before m_source is dereferenced below; the throw lands in this block's own
        // handler and is logged like a script error.
        if (!m_source)
            throw Error(QStringLiteral("Conexão de origem não disponível."));
        RunTableBeforeScripts(table.id, triggerContext(), m_source->connection());
    } catch (const Abort &) {
        m_logState = 3;
        scriptsOk = false;
    } catch (const Error &error) {
        m_logState = 3;
        // A failed or aborted before-script skips the export and the after-scripts, but the
        // closing lines and the log entry below are still written.
        scriptsOk = false;
        progress(QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL: ") + error.message());
    }

    if (scriptsOk) {
        const QString loading =
            QStringLiteral("Carregando Registros para arquivo: ") + table.name + tableSuffix();
        memo(loading);
        tableLog(loading);
        try {
            // Read inside the try, so a failure here counts as the table's failure.
            readRecordTriggers(table.id, m_recordTriggers, m_recordParams);
            if (m_p.TpBaseDest == QLatin1String("CSV"))
                ExportTableToCsv(table);
            else if (m_p.TpBaseDest == QLatin1String("Excel"))
                ExportTableToExcel(table);
            else if (m_p.TpBaseDest == QLatin1String("CouchDB"))
                ExportCouchDB(table);
        } catch (const Abort &) {
            m_logState = 3;
        } catch (const Error &error) {
            sourceFailure(error.message(), true);
        }
        // The after-scripts have a try of their own and run even when the export failed or was
        // stopped. Their success does not clear an m_logState of 3.
        try {
            RunTableAfterScripts(table.id, triggerContext());
        } catch (const Abort &) {
            m_logState = 3;
        } catch (const Error &error) {
            m_logState = 3;
            progress(QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL: ") + error.message());
        }
    }

    const QString end = QStringLiteral("Data/Hora Término Exportação Arquivo/Documento: ") +
                        table.name + u' ' + stamp() + tableSuffix();
    memo(QString());
    memo(end);
    memo(QString());
    tableLog(QString());
    tableLog(end);
    tableLog(QString());
    // The closing lines are added before this join, so they are part of the text handed over.
    tableTerminated(table, m_tableLog.join(QLatin1String("\r\n")), m_logState == 3 ? 3 : -1);
    // A table that failed is reported as failed: at least one error, even when the failure
    // was not a row of its own.
    const int failed = m_logState == 3 ? qMax(1, m_failures) : m_failures;
    WriteConversionLog(2, m_p.ConversaoId, table.id, m_p.threadId, repo, m_tableLog, failed, 0,
                       int(m_exported), int(m_counted), m_p.AgendamentoId, &errors);
    for (const QString &e : std::as_const(errors))
        memo(e);
}

void TExportRun::extractingLine(const QString &path)
{
    const QString line = QStringLiteral("Extraindo o Arquivo ") + path + QStringLiteral(" ...");
    memo(QString());
    memo(line);
    schedule(line);
    tableLog(line);
    tableLog(QString());
}

void TExportRun::totalLine(const QString &tableName)
{
    const QString total = QStringLiteral("Total de Registros (") + QString::number(m_exported) +
                          QStringLiteral(") Exportados Arquivo: ") + tableName;
    memo(total);
    memo(QString());
    schedule(total);
    tableLog(total);
}

// Leaves m_failures alone; exportTable reports at least one error for a table whose state is 3.
void TExportRun::sourceFailure(const QString &message, bool toTableLog)
{
    m_logState = 3;
    const QString line = QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL: ") + message;
    memo(line);
    memo(QString());
    schedule(line);
    if (toTableLog)
        tableLog(line);
}

TExportFormats TExportRun::readFormats(const QString &suffix)
{
    QSqlDatabase repo = m_repository->database();
    // The suffix gives each format its own settings: "FORMATDATE_" with "CSV" reads
    // FORMATDATE_CSV, and with "EXCEL" FORMATDATE_EXCEL.
    const auto read = [&](const char *key, const char *fallback) {
        return GetConfigValue(QLatin1String(key) + suffix, QLatin1String(fallback), repo);
    };
    TExportFormats f;
    f.date = read("FORMATDATE_", "YYYY-MM-DD");
    f.time = read("FORMATTIME_", "HH:NN:SS");
    f.dateTime = read("FORMATDATETIME_", "YYYY-MM-DD HH:NN:SS");
    f.number = read("FORMATNUMERIC_", "0.00");
    f.numberSettings = workstationFormatSettings();
    // An empty separator setting keeps the point: numbers must stay readable.
    const QString separator = read("DECIMALSEPARATOR_", ".");
    // Just the first character counts, so a setting of ",." gives a comma.
    f.numberSettings.DecimalSeparator = separator.isEmpty() ? QLatin1Char('.') : separator.at(0);
    // This key takes no suffix, so the setting is shared by the formats.
    f.caseMode = GetConfigValue(QStringLiteral("CONVERT_STRING_LOWER_UPPER"),
                                QStringLiteral("Normal"), repo);
    return f;
}

QString TExportRun::valueText(TFieldType type, const QVariant &value, const TExportFormats &formats)
{
    // Bytes have no text form a file of text could carry unchanged.
    if (type == ftBlob && !value.isNull() && !value.toByteArray().isEmpty())
        throw TExportValueError{QStringLiteral("Valor binário não pode ser exportado como "
                                               "texto.")};
    // Numbers that arrive as text skip the conversion to double, which holds about 16 digits:
    // "1234567890123456.785" in "0.00" with a point gives "1234567890123456.79". If the pattern or
    // the text does not suit exactNumberText, the general formatting below takes over.
    if (value.typeId() == QMetaType::QString && !formats.number.isEmpty() &&
        (type == ftFloat || type == ftCurrency || type == ftBCD || type == ftFMTBcd ||
         type == ftSingle || type == ftExtended)) {
        if (const auto exact = exactNumberText(value.toString(), formats.number,
                                               formats.numberSettings.DecimalSeparator))
            return *exact;
    }
    try {
        return FormatExportValue(type, value, formats.number, formats.date, formats.time,
                                 formats.dateTime, formats.numberSettings, formats.caseMode);
    } catch (const Error &error) {
        // The change of type decides how far the failure reaches: the row loops catch
        // TExportValueError and lose one row, while an Error would end the table.
        throw TExportValueError{error.message()};
    }
}

// The callers pass the result to both countRows and openSource, so the count and the rows come
// from the same statement.
QString TExportRun::sourceSql(const TExportTableLine &table)
{
    const SourceTextContext context = sourceTextContext();
    QString sql = GetSQLOrigemZarn(table.id, context);
    QStringList lines;
    sql = ReplaceAtVariables(sql, m_p.ConversaoId, m_repository->database(), m_p.CaminhoArqOrig,
                             m_scheduled ? &m_scheduleLog : nullptr, m_p.AgendamentoId,
                             qulonglong(m_p.threadId), &lines, SqlTextTarget{m_p.TpBaseOrg});
    // What the replacement of the variables reported goes to the memo alone, not to the table's
    // log.
    for (const QString &line : std::as_const(lines))
        memo(line);
    return sourceQuerySql(m_p.TpBaseOrg, sql);
}

qint64 TExportRun::countRows(const QString &sql)
{
    const qint64 rows = m_source->count(RemoveJsonTemplate(sql), [this] { return stopRequested(); });
    // A negative count means no total was reached. The Abort makes exportTable mark the table as
    // failed without an error line of its own.
    if (rows < 0)
        throw Abort();
    return rows;
}

std::unique_ptr<TRowReader> TExportRun::openSource(const QString &sql)
{
    if (!m_source)
        throw Error(QStringLiteral("Conexão de origem não disponível."));
    // The template is removed here just as in countRows, so that both run the same text.
    return m_source->reader(RemoveJsonTemplate(sql));
}

QString TExportRun::targetPath(const QString &tableName) const
{
    // The file lies in the target folder: a name may not lead out of it.
    const QString name = tableName.trimmed();
    // Compared after trimming, so " .. " is refused too. Both kinds of slash are refused on every
    // platform.
    if (name.contains(u'/') || name.contains(u'\\') || name == u"." || name == u"..")
        throw Error(QStringLiteral("O nome do arquivo %1 não pode conter pastas.").arg(name));
    return QDir(m_p.CaminhoArqDest.trimmed()).filePath(name);
}

void RunExport(const TRunExportParams &params)
{
    // The run lives on the stack, so what it owns is released on return. Abort and Error raised by
    // its steps have been dealt with inside execute().
    TExportRun run(params);
    run.execute();
}

void RegisterExportRun()
{
    // The lambda captures nothing and takes its parameters from the thread it is given, so it
    // stays valid after this function returns.
    TExecutarScript::setRunRoutine(3, [](TExecutarScript &thread) {
        RunExport(thread.runParams());
    });
}

} // namespace tolvaren
