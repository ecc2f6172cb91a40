/*
 * Moves a project's mapped tables into the target database, one table at a time, through the
 * target server's own bulk loader. The run opens its connections, turns the settings of the target
 * engine into m_settings, and hands each reserved table to processTable. There the before triggers
 * run, the source rows are extracted to a file in the working folder, the engine's loader reads
 * that file, and the after triggers follow. When the target can be fed through a pipe, loading
 * runs alongside extraction. An Error costs only the current table, while a stop request or an
 * Abort ends the run.
 */
#include "bulk/runbulkinsert.h"

#include "bulk/bulkextract.h"
#include "bulk/bulkloaders.h"
#include "bulk/bulkpipe.h"
#include "bulk/bulkstatements.h"
#include "run/runframe.h"
#include "code/codeimplement.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "db/transactionguard.h"
#include "dml/rowstatement.h"
#include "dml/sourcestatement.h"
#include "files/filesql.h"
#include "repository/repositoryrows.h"
#include "run/executarscript.h"
#include "run/recordvalues.h"
#include "run/runusercode.h"
#include "run/tabletriggers.h"
#include "settings/configtable.h"
#include "sql/sqltext.h"
#include "sql/variables.h"

#include <QDateTime>
#include <QTime>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace {

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// The settings keys of each target engine and their defaults (time empty: none).
struct EngineKeys
{
    const char *engine;
    const char *suffix;     // of the folder, delimiter and remove-file keys
    const char *delimiter;  // default; nullptr: the engine has no delimiter key
    // Each pair is the settings key followed by the default used when the key has no value. A null
    // key means the engine has no such setting.
    const char *date[2];
    const char *time[2];
    const char *dateTime[2]; // {nullptr}: same as the timestamp
    // {nullptr}: same as dateTime, the mirror of the rule above. An engine needs at least one of
    // the two pairs, because readSettings fills each format from the other when its own is
    // missing.
    const char *timestamp[2];
};

// A new engine needs a row here and also a branch in processTable, whose last else treats whatever
// is left as Oracle.
const EngineKeys engineKeys[] = {
    {"Firebird", "FB", nullptr, {"FORMATDATE_FIREBIRD", "mm/dd/yyyy"},
     {"FORMATTIME_FIREBIRD", "hh:mm:ss"}, {nullptr, nullptr},
     {"FORMATTIMESTAMP_FIREBIRD", "mm/dd/yyyy hh:mm:ss"}},
    {"SQLServer", "SQLSVR", ";", {"FORMATDATE_SQLSERVER", "mm/dd/yyyy"},
     {"FORMATTIME_SQLSERVER", "hh:mm:ss"}, {"FORMATDATETIME_SQLSERVER", "mm/dd/yyyy hh:mm:ss"},
     {nullptr, nullptr}},
    {"PostgreSQL", "POSTGRES", ";", {"FORMATDATE_POSTGRESQL", "yyyy-mm-dd"},
     {"FORMATTIME_POSTGRESQL", "hh:mm:ss"}, {nullptr, nullptr},
     {"FORMATTIMESTAMP_POSTGRESQL", "yyyy-mm-dd hh:mm:ss"}},
    {"MySQL", "MYSQL", ";", {"FORMATDATE_MYSQL", "yyyy-mm-dd"}, {"FORMATTIME_MYSQL", "hh:mm:ss"},
     {nullptr, nullptr}, {"FORMATTIMESTAMP_MYSQL", "yyyy-mm-dd hh:mm:ss"}},
    {"Oracle", "ORACLE", "|", {"FORMATDATE_ORACLE", "yyyy-mm-dd hh:mm:ss"}, {nullptr, nullptr},
     {nullptr, nullptr}, {"FORMATTIMESTAMP_ORACLE", "yyyy-mm-dd hh:mm:ss.zzz"}},
};

// The comparison is exact and case-sensitive. The pointer refers to the static table, so it stays
// valid for the whole run; nullptr makes readSettings refuse the target.
const EngineKeys *keysOf(const QString &engine)
{
    for (const EngineKeys &k : engineKeys)
        if (engine == QLatin1String(k.engine))
            return &k;
    return nullptr;
}

using TableLine = TRunTableLine;

class TBulkInsertRun : public TRunFrame
{
public:
    explicit TBulkInsertRun(const TRunConversionParams &p) : TRunFrame(p, QStringLiteral("Bulk"))
    {
    }
    void execute();

private:
    void openConnections();
    bool readSettings();
    bool defineOracleDirectory();
    bool processTable(const TableLine &table);
    // Hides the base version without arguments and sends trigger messages to the table's own log.
    TTriggerContext triggerContext(TBulkTable &table);
    void reconnectTarget(TBulkTable &table);

    TBulkSettings m_settings;
};

void TBulkInsertRun::openConnections()
{
    openRepository();
    // Both descriptions are checked before the target is opened, so a run lacking one of them
    // touches neither data connection.
    if (!m_p.target || !m_p.source)
        throw Error(QStringLiteral("Conexões de origem e destino não informadas."));
    openTarget();
    openSource(true);
}

// Fills m_settings for the target engine. Returns false, after writing the refusal to the memo,
// when the engine has no row in engineKeys; throws when the working folder cannot be created. The
// repository must be open already, since every key is looked up there.
bool TBulkInsertRun::readSettings()
{
    const EngineKeys *keys = keysOf(m_p.TpBaseDest);
    if (!keys) {
        memo(QStringLiteral("Bulk Insert não disponível para o banco de destino ") + m_p.TpBaseDest +
             u'.' + runSuffix());
        memo(QStringLiteral("PROCESSO ABORTADO") + runSuffix());
        return false;
    }
    QSqlDatabase repo = m_repository->database();
    const auto config = [&](const QString &key, const QString &def) {
        return GetConfigValue(key, def, repo);
    };
    const QString suffix = QString::fromLatin1(keys->suffix);
    // One default serves both folder keys below, so with neither of them configured the physical
    // and the mapped folder are the same path.
    const QString folder = configDefaultValue(QStringLiteral("BLKINS_CAMARQ_FISICO_") + suffix);
    TBulkSettings &s = m_settings;
    s.targetEngine = m_p.TpBaseDest;
    s.targetVersion = m_p.DriverVersaoDest;
    s.sourceEngine = m_p.TpBaseOrg;
    s.sourceVersion = m_p.DriverVersaoOrig;
    s.projectId = m_p.ConversaoId;
    s.maxErrors = m_p.NumMaxErros;
    s.abortOnErrors = m_p.AbortScriptErros;
    s.ignoreCache = m_p.IgnoraCache;
    s.threadId = m_p.threadId;
    const QString engineFolder = BulkEngineFolder(m_p.TpBaseDest);
    // The physical folder is the path written into the statements that the server executes; the
    // mapped folder is the path by which this process reaches the same files. They differ when the
    // server sees the folder under another name, so the two must not be swapped.
    s.physicalFolder = BulkWorkingFolder(
        config(QStringLiteral("BLKINS_CAMARQ_FISICO_") + suffix, folder), engineFolder,
        m_p.ConversaoId);
    s.mappedFolder = BulkWorkingFolder(
        config(QStringLiteral("BLKINS_CAMARQ_MAPEADO_") + suffix, folder), engineFolder,
        m_p.ConversaoId);
    // Firebird has no delimiter in engineKeys because its file is fixed-width. Neither key is read
    // for it, and both settings keep the values TBulkSettings starts with.
    if (keys->delimiter) {
        s.delimiter = config(QStringLiteral("BLKINS_DELIMINITADOR_") + suffix,
                             QString::fromLatin1(keys->delimiter));
        s.removeFiles =
            config(QStringLiteral("BLKINS_REMOV_ARQCSV_") + suffix, QStringLiteral("S"));
    }
    // Yields an empty format for a null key, as with the time format of Oracle.
    const auto format = [&](const char *const pair[2]) {
        return pair[0] ? config(QString::fromLatin1(pair[0]), QString::fromLatin1(pair[1]))
                       : QString();
    };
    s.dateFormat = format(keys->date);
    s.timeFormat = format(keys->time);
    // SQL Server has only a dateTime pair, so its timestamp format comes from
    // FORMATDATETIME_SQLSERVER. MySQL has only a timestamp pair, so the next line copies
    // "yyyy-mm-dd hh:mm:ss" into its dateTime format. The timestamp must be set first, since the
    // next line reads it.
    s.timestampFormat = keys->timestamp[0] ? format(keys->timestamp) : format(keys->dateTime);
    s.dateTimeFormat = keys->dateTime[0] ? format(keys->dateTime) : s.timestampFormat;
    if (m_p.TpBaseDest == QLatin1String("SQLServer"))
        s.codePage = config(QStringLiteral("BLKINS_CODEPAGE_SQLSERVER"), QString()).trimmed();
    // Oracle rejects a single SQL statement sent by a client with a trailing semicolon.
    if (m_p.TpBaseDest == QLatin1String("Oracle"))
        s.terminator.clear();
    s.contact = config(QStringLiteral("EMAIL_SUPORTE"), QString());
    // Only the mapped folder is created, as the physical one may be a path that exists just on the
    // server. mkpath also creates missing parents and succeeds when the folder is already there.
    if (!QDir().mkpath(s.mappedFolder))
        throw Error(QStringLiteral("Não foi possível criar a pasta ") + s.mappedFolder);
    return true;
}

TTriggerContext TBulkInsertRun::triggerContext(TBulkTable &table)
{
    TTriggerContext c = TRunFrame::triggerContext();
    // The lambda holds a reference to the table, so the context must not outlive it. processTable
    // builds a fresh context for each call of RunTriggers.
    c.log = [&table](const QString &line) { table.line(line); };
    return c;
}

// A failed reconnect does not throw: it marks the table failed, logs the message and lets the
// caller carry on.
void TBulkInsertRun::reconnectTarget(TBulkTable &table)
{
    try {
        m_target->close();
        m_target->connect();
    } catch (const Error &error) {
        table.failed();
        table.line(QStringLiteral("Erro ao tentar reconectar Banco de dados: ") + error.message());
    }
}

// Needs physicalFolder, so it runs after readSettings. A failure is explained in the memo and
// returned as false, which ends the run before any table is read or reserved.
bool TBulkInsertRun::defineOracleDirectory()
{
    try {
        TransactionGuard transaction(m_target->database());
        QSqlQuery q(m_target->database());
        if (!q.exec(OracleDirectoryStatement(m_settings.physicalFolder)))
            throw Error(q.lastError().text().trimmed());
        transaction.commit();
        return true;
    } catch (const Error &error) {
        memo(QStringLiteral("Ocorreu um erro ao definir Directory external_tables_dir.") +
             runSuffix());
        memo(error.message());
        memo(QStringLiteral("Verifique."));
        memo(QStringLiteral("PROCESSO ABORTADO") + runSuffix());
        return false;
    }
}

void TBulkInsertRun::execute()
{
    memo(QStringLiteral("Log´s das Execuções") + runSuffix());
    memo(QString());
    memo(QStringLiteral("Iniciando Processo Bulk Insert Data/Hora(") + stamp() +
         QStringLiteral(")...") + runSuffix());
    memo(QString());
    const auto body = [this] {
        openConnections();
        // The order matters, and || stops at the first refusal: settings come before the Oracle
        // directory that uses them, and tables are reserved last, so a refused run reserves
        // nothing.
        if (!readSettings() || refuseBusyTables() ||
            (m_p.TpBaseDest == QLatin1String("Oracle") && !defineOracleDirectory()) ||
            !readTableList() || !reserveTables())
            return;
        // A table that failed with an Error still returns true, and the loop goes on to the next
        // one.
        for (const TableLine &table : std::as_const(m_tables))
            if (!processTable(table))
                break;
    };
    runGuarded(body, [this] {
        closeRun(QStringLiteral("TÉRMINO PROCESSO BULK INSERT DATA/HORA(") + stamp() +
                 QStringLiteral(")...") + runSuffix());
    });
}

// Returns false only when the run must end, after a stop request or an Abort. An Error is logged,
// marks the table failed and returns true. All these outcomes reach tableTerminated at the end.
bool TBulkInsertRun::processTable(const TableLine &line)
{
    TBulkTable table;
    table.name = line.name;
    table.id = line.id;
    table.threadId = m_p.threadId;
    table.memo = [this](const QString &text) { memo(text); };
    const QString suffix = table.suffix();
    // Reset per table, so that the row count and the start time belong to this table alone.
    RunRowsProcessed = 0;
    RunTableStartTick = RunMonotonicMilliseconds();
    bool goOn = true;
    try {
        table.line(QStringLiteral("Data/Hora Inicio Bulk Insert Tabela: ") + table.name + u' ' +
                   stamp() + suffix);
        table.line(QString());
        tableRunning(line);
        table.line(QStringLiteral("Carregando Registros para Tabela de Destino: ") + table.name +
                   suffix);
        try {
            // Triggers 1 and 3 run before the extraction, 2 and 4 after the load.
            RunTriggers(table.id, 1, triggerContext(table));
            RunTriggers(table.id, 3, triggerContext(table));
        } catch (const Abort &) {
            // The outer Abort handler only stops the run, so the failure has to be recorded here
            // before rethrowing.
            table.failed();
            throw;
        }
        if (m_p.TpBaseDest == QLatin1String("Firebird"))
            reconnectTarget(table);

        // Emptying (mode 1) runs inside the load's transaction: see TBulkTable.
        {
            // The block closes this repository query before the extraction starts. Variables are
            // replaced in the finished DELETE text, so those inside the user's condition are
            // resolved too, with the target engine's text rules.
            QSqlQuery q(m_repository->database());
            q.setForwardOnly(true);
            if (q.exec(QStringLiteral("SELECT CT.ZARN_CONVERSAO_TP_EXEC, "
                                      "CT.ZARN_CONVERSAO_TP_EXEC_CONDICA\n"
                                      "FROM ZARN_CONVERSAO_TABELAS CT\n"
                                      "WHERE CT.ZARN_CONVERSAO_TABELAS_ID = ") +
                       QString::number(table.id)) &&
                q.next() && q.value(0).toInt() == 1)
                table.emptyStatement = ReplaceVariables(
                    // Executed, never written: no terminator.
                    BulkDeleteStatement(m_p.TpBaseDest, table.name, q.value(1).toString(),
                                        QString()),
                    m_p.ConversaoId, m_repository->database(), m_p.CaminhoArqOrig,
                    SqlTextTarget{m_p.TpBaseDest});
        }

        const SourceTextContext context = sourceTextContext();
        TBulkSource source;
        source.source = m_source.get();
        source.repository = m_repository->database();
        source.control = m_p.control;
        {
            QStringList lines;
            // The source query is expanded with the source engine's text rules, unlike the DELETE
            // above, which follows the target's. Messages produced by the replacement are
            // collected in lines and shown in the memo.
            QString sql = ReplaceAtVariables(GetSQLOrigemZarn(table.id, context), m_p.ConversaoId,
                                             m_repository->database(), m_p.CaminhoArqOrig, nullptr,
                                             0, qulonglong(m_p.threadId), &lines,
                                             SqlTextTarget{m_p.TpBaseOrg});
            for (const QString &l : std::as_const(lines))
                memo(l);
            source.sql = RemoveJsonTemplate(sourceQuerySql(m_p.TpBaseOrg, sql));
        }
        const TFieldMap map = ReadFieldMap(m_repository->database(), table.id);
        // The code host is set up only when some mapped field carries code. It borrows the run's
        // own connections, so this must come after the Firebird reconnect above.
        if (std::any_of(map.entries.begin(), map.entries.end(),
                        [](const TFieldEntry &e) { return e.hasCode(); })) {
            source.host = codeHost();
            TCodeConnection &connections = m_host->codeConnection();
            connections.ConnectionOr = m_source->database();
            connections.ConnectionDs = m_target->database();
        }

        const bool firebird = m_p.TpBaseDest == QLatin1String("Firebird");
        TFixedExtraction fixed;
        QStringList columns;
        // A server on this machine loads the rows while they are extracted.
        std::unique_ptr<TBulkPipeLoad> pipe;
        // The target's columns as the table stores them: one created in quotes keeps its case.
        const auto targetColumns = [this, &table](const QStringList &fields) {
            QSqlDatabase target = m_target->database();
            return TargetColumnsSql(target, m_p.TpBaseDest, table.name, fields);
        };
        // The statement choice below falls to MySQL for anything but PostgreSQL, so BulkCanPipe
        // must accept no other engine here.
        if (!firebird && m_p.target && BulkCanPipe(m_settings, *m_p.target)) {
            // The statement is needed before extraction has returned its columns, so they come
            // from the map. Their order must match the order in which ExtractTableToCsv writes the
            // values.
            for (const TFieldEntry &e : map.entries)
                columns.append(e.targetField);
            columns = targetColumns(columns);
            const QString file = m_settings.physicalFolder + table.name + QStringLiteral(".csv");
            const QString statement =
                m_p.TpBaseDest == QLatin1String("PostgreSQL")
                    ? CopyPostgreSQLStatement(table.name, columns, file, m_settings.delimiter)
                    : LoadDataMySQLStatement(table.name, columns, file, m_settings.delimiter);
            pipe = std::make_unique<TBulkPipeLoad>(
                *m_p.target, m_settings.mappedFolder + table.name + QStringLiteral(".csv"),
                table.emptyStatement, statement);
            pipe->start();
            // Captures pipe by reference. After pipe.reset() below, this callback may be tested
            // for presence but must not be called.
            source.pipeReaderAlive = [&pipe] { return pipe->readerAlive(); };
        }
        if (firebird) {
            fixed = ExtractTableToFixedText(source, table, m_settings);
            fixed.targetFields = targetColumns(fixed.targetFields);
        } else {
            columns = targetColumns(ExtractTableToCsv(source, table, m_settings));
        }
        // Read once after extraction, so that the pipe's commit decision and the branches below
        // agree even if a stop is requested in between.
        const bool stopped = m_p.control && m_p.control->stopRequested();

        if (pipe) {
            // Nothing is committed after a stop or an extraction cut short.
            const TBulkLoadOutcome outcome = pipe->finish(!stopped && !table.extractionCut);
            pipe.reset();
            if (!stopped) {
                table.line(QStringLiteral("Inserindo Registros Tabela ") + table.name +
                           QStringLiteral("...") + table.runSuffix());
                if (BulkReportEmptying(table, outcome) && !outcome.ok && !outcome.rolledBack)
                    BulkReportDelimitedFailure(table, m_settings, outcome.error);
            }
        }
        if (stopped) {
            // Nothing was loaded and nothing emptied: the target keeps its rows.
            table.failed();
            goOn = false;
        } else {
            const QString dataFile = m_settings.mappedFolder + table.name +
                                     (firebird ? QStringLiteral(".txt") : QStringLiteral(".csv"));
            QSqlDatabase target = m_target->database();
            // pipe has been reset by now, so the presence of the callback is what tells that this
            // table was piped.
            if (source.pipeReaderAlive) {
                // Loaded while extracted.
            } else if (!QFile::exists(dataFile) && table.logState != 3) {
                // No rows: nothing to load; a mode 1 table is still emptied.
                QString error;
                if (!table.emptyStatement.isEmpty())
                    BulkLoadInTransaction(target, table, m_settings, QString(), error);
                if (firebird)
                    QFile::remove(m_settings.mappedFolder + table.name + QStringLiteral(".sql"));
            } else if (firebird) {
                BulkLoadFirebird(target, table, m_settings, fixed);
            } else if (m_p.TpBaseDest == QLatin1String("SQLServer")) {
                BulkLoadSqlServer(target, table, m_settings);
            } else if (m_p.TpBaseDest == QLatin1String("PostgreSQL")) {
                BulkLoadPostgreSQL(target, table, m_settings, columns);
            } else if (m_p.TpBaseDest == QLatin1String("MySQL")) {
                BulkLoadMySQL(target, table, m_settings, columns);
            } else {
                BulkLoadOracle(target, table, m_settings, columns);
            }
            // A loader sets endRun to end the whole run. The Abort skips the after triggers, yet
            // the table is still closed below.
            if (table.endRun)
                throw Abort();
            RunTriggers(table.id, 2, triggerContext(table));
            if (firebird)
                reconnectTarget(table);
            RunTriggers(table.id, 4, triggerContext(table));
            table.line(QString());
            table.line(QStringLiteral("Data/Hora Término Bulk Insert Tabela: ") + table.name + u' ' +
                       stamp() + suffix);
            table.line(QString());
        }
    } catch (const Abort &) {
        goOn = false;
    } catch (const Error &error) {
        table.failed();
        table.line(error.message());
    }
    // Reached after success, stop, Abort and Error alike, so a table announced by tableRunning
    // also gets its log and final state stored.
    tableTerminated(line, table.log.join(QLatin1String("\r\n")), table.logState);
    return goOn;
}

} // namespace

void RunBulkInsert(const TRunConversionParams &params)
{
    TBulkInsertRun(params).execute();
}

void RegisterBulkInsertRun()
{
    TExecutarScript::setRunRoutine(2, [](TExecutarScript &thread) {
        RunBulkInsert(thread.runParams());
    });
}

} // namespace tolvaren
