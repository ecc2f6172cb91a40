#include "run/runconversion.h"

#include <chrono>

#include "catalog/enginecatalog.h"
#include "code/codefunctions.h"
#include "code/codeimplement.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "db/rowreader.h"
#include "db/transactionguard.h"
#include "dialect/identifiers.h"
#include "dml/rowstatement.h"
#include "dml/sourcestatement.h"
#include "files/filesql.h"
#include "fromto/fromto.h"
#include "load/documentsource.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "run/recordvalues.h"
#include "run/rowwriter.h"
#include "run/runlogs.h"
#include "run/runsource.h"
#include "run/runstatement.h"
#include "run/runtablelist.h"
#include "run/runusercode.h"
#include "run/tabletriggers.h"
#include "run/threadlistupdate.h"
#include "script/evaluator.h"
#include "settings/configtable.h"
#include "sql/loadondemand.h"
#include "sql/sqlscript.h"
#include "sql/sqltext.h"
#include "sql/variables.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <malloc.h>

namespace tolvaren {

std::atomic<qint64> RunRowsProcessed{0};
std::atomic<qint64> RunTableStartTick{0};

qint64 RunMonotonicMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void TrimWorkingSet()
{
    malloc_trim(0);
}

namespace {

const int MaxTables = 2500;

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString colonStamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy:hh:mm:ss"));
}

using TableLine = TRunTableLine;

// The name of the data module's connection that serves a side for an engine.
QString dataModuleConnection(bool source, const QString &engine, const QString &version)
{
    switch (GetConnectionClass(engine, version)) {
    case ConnectionClass::ZConnection:
        return source ? TDMTolvaren::ZConnectionOrigem : TDMTolvaren::ZConnectionDestino;
    case ConnectionClass::ADOConnection:
        return source ? TDMTolvaren::ADOConectionOrigem : TDMTolvaren::ADOConectionDestino;
    default:
        return source ? TDMTolvaren::SQLConectionBaseOrigem : TDMTolvaren::SQLConectionBaseDestino;
    }
}

bool isFirebirdFamily(const QString &engine)
{
    return engine == QLatin1String("Firebird") || engine == QLatin1String("Interbase");
}

// Families that the original reached through its own PostgreSQL, SQLite and newer
// Firebird layer; their failure lines carry the field types.
bool zeosFamily(const QString &engine, const QString &version)
{
    return GetConnectionClass(engine, version) == ConnectionClass::ZConnection;
}

// Ends a table (and usually the run) without further lines of its own.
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

class TConversionRun
{
public:
    explicit TConversionRun(const TRunConversionParams &p) : m_p(p)
    {
        m_suffix = QString::number(p.threadId);
        m_scheduled = p.AgendamentoId != 0;
        m_scriptMode = p.Previa && !p.ExportaArqText.trimmed().isEmpty();
    }
    ~TConversionRun()
    {
        // The stop handler reaches the host: it goes first, whatever ended the run.
        if (m_p.control)
            m_p.control->setStopHandler({});
    }

    void execute();

private:
    // --- lines ------------------------------------------------------------------------------
    void memo(const QString &line)
    {
        if (m_p.observer)
            m_p.observer->memoLine(line);
    }
    void schedule(const QString &line)
    {
        if (m_scheduled)
            m_scheduleLog.append(line);
    }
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
    QString tableSuffix() const { return QStringLiteral(" Thread (") + m_suffix + u')'; }
    QString runSuffix() const { return QStringLiteral(" Thread(") + m_suffix + u')'; }

    // --- run level --------------------------------------------------------------------------
    void openConnections();
    void readSettings();
    bool refuseBusyTables();
    void reportBusyTables(const QString &answer);
    bool readTableList();
    void runEnd();
    void updateThreadList(const std::function<void()> &update);

    // --- table level ------------------------------------------------------------------------
    bool processTable(const TableLine &table);
    void tableEndSteps(const TableLine &table);
    void runTriggers(const TableLine &table, int kind);
    void reconnect(bool source, bool target);
    qint64 countRows(const QString &sql);
    void sourceQueryFailed(const QString &message);
    std::unique_ptr<TRowReader> openSourceReader(const QString &sql);
    bool emptyTarget(const TableLine &table, const TFieldMap &map);
    void recordLoop(const TableLine &table, TFieldMap &map, const QString &pageQuery,
                    const LoadOnDemandPlan &plan);
    void flushRows(const TableLine &table);
    void buildExpressions(const TFieldMap &map);
    void describeTargetColumns();
    void statementFailure(const TableLine &table, const QString &statement, const QString &message);
    void commitBatch(const TableLine &table);
    void commitWriter(const TableLine &table);
    void rollbackBatch();
    void abortRun(const TableLine &table, const QString &hint);
    bool setIdentityInsert(const QString &kind, bool on);

    TTriggerContext triggerContext(bool recordScripts);
    TCodeImplement *codeHost();
    void stopTable(const TableLine &table);

    const TRunConversionParams &m_p;
    QString m_suffix;
    bool m_scheduled = false;
    bool m_scriptMode = false;
    bool m_reserved = false; // the run's tables are listed under its thread

    std::unique_ptr<TConnection> m_repository;
    std::unique_ptr<TConnection> m_target;
    // The source: a database, or an XML folder or CouchDB database read through its LOAD
    // statements.
    std::unique_ptr<TRunSource> m_source;
    std::unique_ptr<TConnection> m_sourceScripts; // per-record scripts while the source streams
    std::unique_ptr<TRunScriptFile> m_scriptFile;
    QStringList m_scheduleLog;
    // The user-code host of the run, made at the first table with code; the current table's
    // value mappings and the per-record side of both.
    std::unique_ptr<TCodeImplement> m_host;
    std::unique_ptr<TTableFromTo> m_fromTo;
    std::unique_ptr<TRunTableCode> m_tableCode;

    // Settings and formats of the run.
    TValueSettings m_values;
    TEngineDateFormats m_targetFormats;
    TEngineDateFormats m_sourceFormats;
    int m_postgresLevel = 2;
    QStringList m_ignoreList;
    QList<TableLine> m_tables;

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
    bool m_endRun = false;          // the current table ends the run
    bool m_tableFailed = false;     // the table ended before its last row was done
    bool m_keysDisabled = false;
    bool m_disablePk = false;
    bool m_disableFk = false;
    TRecordTriggers m_recordTriggers;
    QStringList m_recordParams;
    QStringList m_targetTypes;
    TSourceRow m_row;
    int m_tableId = 0;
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

TTriggerContext TConversionRun::triggerContext(bool recordScripts)
{
    TTriggerContext c;
    c.projectId = m_p.ConversaoId;
    c.threadId = m_p.threadId;
    c.sourceEngine = m_p.TpBaseOrg;
    c.targetEngine = m_p.TpBaseDest;
    c.sourceVersion = m_p.DriverVersaoOrig;
    c.targetVersion = m_p.DriverVersaoDest;
    c.sourceFilePath = m_p.CaminhoArqOrig;
    c.repository = m_repository->database();
    if (recordScripts && m_sourceScripts)
        c.source = m_sourceScripts->database();
    else if (m_source)
        c.source = m_source->database();
    if (m_target)
        c.target = m_target->database();
    c.sourceNoTransactions = m_source && m_source->noTransactions();
    c.targetNoTransactions = m_target && m_target->noTransactions();
    c.log = [this](const QString &line) { memoAndTable(line); };
    c.scriptFile = m_scriptMode ? m_scriptFile.get() : nullptr;
    return c;
}

TCodeImplement *TConversionRun::codeHost()
{
    if (!m_host)
        m_host = MakeRunCodeHost([this](const QString &line) { memo(line); }, m_p.ConversaoId,
                                 m_repository->database(), m_p.threadId, m_p.TpBaseOrg,
                                 m_p.DriverVersaoOrig, m_p.TpBaseDest, m_p.DriverVersaoDest,
                                 m_p.control);
    return m_host.get();
}

void TConversionRun::stopTable(const TableLine &table)
{
    rollbackBatch();
    m_logState = 3;
    progress(QStringLiteral("Processo Abortado Conversão Tabela(") + table.name + u')' +
             tableSuffix());
    m_endRun = true;
}

void TConversionRun::updateThreadList(const std::function<void()> &update)
{
    if (!DMTolvaren())
        return;
    const QString error = RetryThreadListUpdate(update);
    if (!error.isEmpty())
        memo(QStringLiteral("Não foi possível atualizar a lista de threads: ") + error +
             runSuffix());
}

void TConversionRun::openConnections()
{
    const auto describe = [&](const std::optional<ConnectionDescription> &given, bool source,
                              const QString &engine,
                              const QString &version) -> std::optional<ConnectionDescription> {
        if (given)
            return given;
        return connectionDescription(dataModuleConnection(source, engine, version));
    };
    std::optional<ConnectionDescription> repository = m_p.repository;
    if (!repository)
        repository = connectionDescription(TDMTolvaren::SQLConectionBaseTolvar);
    if (!repository)
        throw Error(QStringLiteral("Conexão com a base do repositório não informada."));
    const QString base = QStringLiteral("Run") + m_suffix + u'_';
    m_repository = TConnection::open(*repository, base + QStringLiteral("Repositorio"), true);

    if (const auto target = describe(m_p.target, false, m_p.TpBaseDest, m_p.DriverVersaoDest))
        m_target = TConnection::open(*target, base + QStringLiteral("Destino"), true);
    TLoadContext documentContext;
    documentContext.projectId = m_p.ConversaoId;
    documentContext.repository = m_repository->database();
    documentContext.sourcePath = m_p.CaminhoArqOrig;
    try {
        m_source = TRunSource::open(m_p.source, m_p.TpBaseOrg, m_p.DriverVersaoOrig,
                                    base + QStringLiteral("Origem"), documentContext);
    } catch (const Error &error) {
        schedule(QStringLiteral("Erro ao Conectar Base (") + m_p.TpBaseOrg +
                 QStringLiteral("). Erro: ") + error.message());
        memo(QStringLiteral("Erro ao Conectar Base (") + m_p.TpBaseOrg +
             QStringLiteral("). Erro: ") + error.message());
    }
}

void TConversionRun::readSettings()
{
    QSqlDatabase repo = m_repository->database();
    const QString caseMode = GetConfigValue(QStringLiteral("CONVERT_STRING_LOWER_UPPER"),
                                            QStringLiteral("Normal"), repo);
    m_values.caseMode = caseMode == QLatin1String("UpperCase")   ? TValueSettings::Case::Upper
                        : caseMode == QLatin1String("LowerCase") ? TValueSettings::Case::Lower
                                                                 : TValueSettings::Case::Normal;
    m_values.blobAsText = GetConfigValue(QStringLiteral("EXPORT_VALUES_BLOB_STRING"),
                                         QStringLiteral("N"), repo) == QLatin1String("S");
    m_values.truncateText = GetConfigValue(QStringLiteral("TRUNCATE_FIELD_STRING"),
                                           QStringLiteral("N"), repo) == QLatin1String("S");
    m_values.trimText = GetConfigValue(QStringLiteral("TRIM_FIELD_STRING"), QStringLiteral("S"),
                                       repo) == QLatin1String("S");
    m_values.filesFolder = GetConfigValue(UserFilesFolderKey, defaultUserFilesFolder(), repo);
    // Values reach MySQL bound, so its escape characters never need doubling; the setting is
    // still read (and created) as every run reads it.
    if (m_p.TpBaseDest == QLatin1String("MySQL"))
        GetConfigValue(QStringLiteral("CHARACTER_ESCAPE_MYSQL"), QString(), repo);
    m_values.targetEngine = m_p.TpBaseDest;
    m_values.postgresTarget = m_p.TpBaseDest == QLatin1String("PostgreSQL");
    GetEngineDateFormats(m_p.TpBaseDest, repo, m_targetFormats);
    GetEngineDateFormats(m_p.TpBaseOrg, repo, m_sourceFormats);
    if (m_p.TpBaseOrg == QLatin1String("Oracle") || m_p.TpBaseDest == QLatin1String("Oracle")) {
        m_targetFormats.terminator.clear();
        m_sourceFormats.terminator.clear();
    }
    if (m_p.TpBaseDest == QLatin1String("PostgreSQL"))
        m_postgresLevel = GetPostgreSQLLevel(m_p.TpBaseDest, m_p.DriverVersaoDest);
}

bool TConversionRun::refuseBusyTables()
{
    if (m_p.Previa || !DMTolvaren())
        return false;
    const QString answer =
        DMTolvaren()->GetValidaCnvTabela(m_p.ListTabelasConverter, int(m_p.threadId));
    if (answer.trimmed().isEmpty())
        return false;
    reportBusyTables(answer);
    return true;
}

void TConversionRun::reportBusyTables(const QString &answer)
{
    const QString first = QStringLiteral("Atenção as seguintes tabelas já estão sendo executadas "
                                         "em outro processo.") +
                          runSuffix();
    const QString last = QStringLiteral("PROCESSO ABORTADO") + runSuffix();
    memo(first);
    memo(answer);
    memo(QStringLiteral("Verifique."));
    memo(last);
    schedule(QStringList{first, answer, QStringLiteral("Verifique."), last}.join(u'\r'));
}

bool TConversionRun::readTableList()
{
    const QList<int> ids = RunTableIds(m_p.ListTabelasConverter);
    if (ids.size() > MaxTables) {
        const QString first = QStringLiteral("Atenção: Você atingiu o limite máximo de 2.500 "
                                             "tabelas por vez, selecione menos tabelas para "
                                             "continuar a operação.") +
                              runSuffix();
        const QString last = QStringLiteral("PROCESSO ABORTADO") + runSuffix();
        memo(first);
        memo(last);
        schedule(first + u'\r' + last);
        return false;
    }
    try {
        if (ids.isEmpty())
            throw Error(QString());
        m_tables = ReadRunTables(m_repository->database(), ids);
    } catch (const Error &) {
        QString contact;
        try {
            contact = GetConfigValue(QStringLiteral("EMAIL_SUPORTE"), QString(),
                                     m_repository->database());
        } catch (const Error &) {
        }
        const QString limit = QStringLiteral("Limite Excedido de Tabelas Selecionadas.");
        const QString doubts = QStringLiteral("Dúvidas entre em contato com (") + contact + u')';
        const QString aborted = QStringLiteral("PROCESSO ABORTADO.");
        memo(limit);
        memo(doubts);
        memo(aborted);
        schedule(limit + u'\r' + doubts + u'\r' + aborted);
        return false;
    }
    return true;
}

void TConversionRun::execute()
{
    if (m_p.observer) {
        if (m_p.Previa && !m_scriptMode) {
            memo(QStringLiteral("Log Prévia Script(Insert)...") + runSuffix());
            memo(QStringLiteral("Iniciando Prévia...") + runSuffix());
        } else {
            memo(QStringLiteral("Log´s das Execuções") + runSuffix());
            memo(QStringLiteral("Iniciando Processo de Conversão Data/Hora(") + stamp() +
                 QStringLiteral(")...") + runSuffix());
        }
        memo(QString());
        m_p.observer->labelsVisible(m_p.ProgressBar);
    }
    if (m_scheduled) {
        m_scheduleLog.append(QStringLiteral("Log´s das Execuções Agendamento(") +
                             QString::number(m_p.AgendamentoId) + u')' + runSuffix());
        m_scheduleLog.append(QStringLiteral("Iniciando Processo de Conversão...") + runSuffix());
    }

    try {
        openConnections();
        if (m_p.observer)
            m_p.observer->gaugeVisible(m_p.ProgressBar);

        if (!m_p.ExportaArqText.trimmed().isEmpty()) {
            if (QFile::exists(m_p.ExportaArqText)) {
                memo(QString());
                memo(QStringLiteral("Atenção Arquivo já Existe Verifique!") + runSuffix());
                runEnd();
                return;
            }
            m_scriptFile = std::make_unique<TRunScriptFile>(m_p.ExportaArqText);
            m_scriptFile->create();
        }
        readSettings();
        if (refuseBusyTables() || !readTableList()) {
            runEnd();
            return;
        }
        if (!m_p.Previa && DMTolvaren()) {
            QStringList ordered;
            for (const TableLine &t : std::as_const(m_tables))
                ordered.append(t.text);
            QString busy;
            updateThreadList([&] {
                busy = DMTolvaren()->ReserveTabelasThreads(int(m_p.threadId),
                                                           ordered.join(QLatin1String("\r\n")),
                                                           m_repository->database());
            });
            if (!busy.isEmpty()) {
                reportBusyTables(busy);
                runEnd();
                return;
            }
            m_reserved = true;
        }
        m_ignoreList.clear();
        if (m_p.IgnoreExceptions) {
            const QString text = GetIgnoredExceptions(m_p.ConversaoId, m_repository->database());
            for (const QString &line : text.split(QRegularExpression(QStringLiteral("[\r\n]+"))))
                if (!line.trimmed().isEmpty())
                    m_ignoreList.append(line.trimmed().toUpper());
        }
        if (m_p.startConversion)
            m_p.startConversion->store(true);
        // A preview leaves the logs of the last real run alone.
        if (!m_p.Previa) {
            QStringList errors;
            if (!DeleteConversionLog(m_p.ConversaoId, m_repository->database(), &errors))
                for (const QString &e : std::as_const(errors))
                    memo(e);
        }
        for (const TableLine &table : std::as_const(m_tables)) {
            if (!processTable(table))
                break;
        }
    } catch (const Abort &) {
    } catch (...) {
        runEnd();
        throw;
    }
    runEnd();
}

void TConversionRun::runEnd()
{
    memo(QStringLiteral("TÉRMINO PROCESSO DATA/HORA(") + stamp() + QStringLiteral(") THREAD(") +
         m_suffix + u')');
    schedule(QStringLiteral("TÉRMINO PROCESSO DATA/HORA(") + stamp() + QStringLiteral(") THREAD(") +
             m_suffix + u')');
    if (m_scheduled && m_p.finishScheduleLog)
        m_p.finishScheduleLog(m_scheduleLog);
    // Tables an early end never reached would stay "Waiting" and look busy to every later run.
    if (m_reserved && m_repository && m_repository->isOpen()) {
        m_reserved = false;
        updateThreadList([&] {
            DMTolvaren()->SetFinTabelasThreads(int(m_p.threadId), QStringLiteral("Terminated"),
                                               m_repository->database());
        });
    }
    if (!m_p.Previa && m_repository && m_repository->isOpen()) {
        QStringList errors;
        PurgeRunLogs(m_p.ConversaoId, m_repository->database(), &errors);
        for (const QString &e : std::as_const(errors))
            memo(e);
    }
    if (m_scriptFile)
        m_scriptFile->close();
    if (m_p.observer) {
        m_p.observer->gaugeVisible(false);
        m_p.observer->labelsVisible(false);
        m_p.observer->timerEnabled(false);
    }
    // Nothing half-done is committed here: an open batch was rolled back where it stopped.
    m_writer.reset();
    if (m_p.control)
        m_p.control->setStopHandler({});
    m_tableCode.reset();
    m_fromTo.reset();
    m_host.reset();
    m_sourceScripts.reset();
    m_source.reset();
    m_target.reset();
    m_repository.reset();
    TrimWorkingSet();
}

void TConversionRun::reconnect(bool source, bool target)
{
    try {
        if (source && m_source)
            m_source->reconnect();
        if (target && m_target) {
            m_target->close();
            m_target->connect();
            m_repository->close();
            m_repository->connect();
        }
    } catch (const Error &error) {
        m_logState = 3;
        memoAndTable(QStringLiteral("Erro ao tentar reconectar Banco de dados: ") +
                     error.message());
    }
}

void TConversionRun::runTriggers(const TableLine &table, int kind)
{
    const TTriggerContext context = triggerContext(false);
    if (kind <= 2 && m_scriptMode && m_p.ExecGatilhoPreviaOrigem) {
        TTriggerContext executed = context;
        executed.scriptFile = nullptr;
        RunTriggers(table.id, kind, executed);
    } else {
        RunTriggers(table.id, kind, context);
    }
}

std::unique_ptr<TRowReader> TConversionRun::openSourceReader(const QString &sql)
{
    return m_source->reader(sql);
}

qint64 TConversionRun::countRows(const QString &sql)
{
    qint64 rows = 0;
    try {
        rows = m_source->count(sql, [this] { return m_p.control && m_p.control->checkpoint(); });
    } catch (const Error &error) {
        sourceQueryFailed(error.message());
        throw SourceFailed{};
    }
    if (rows < 0)
        throw StopRequested{};
    return rows;
}

void TConversionRun::sourceQueryFailed(const QString &message)
{
    m_logState = 3;
    progress(QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL Origem: ") + message);
    if (m_p.TpBaseOrg == QLatin1String("MySQL") &&
        message.toUpper().contains(QLatin1String("VIOLATION"))) {
        progress(QStringLiteral("Possíveis causa:") + u'\r' +
                 QStringLiteral("1 - Verifique a variável max_allowed_packet em seu arquivo "
                                "my.ini, talvez seja necessário aumentar o valor para maior que "
                                "1MB. Após aumentar, faz-se necessário reiniciar o MySQL."));
    }
}

bool TConversionRun::setIdentityInsert(const QString &kind, bool on)
{
    if (m_p.TpBaseDest != QLatin1String("SQLServer") || !m_target)
        return true;
    const QString sql = kind == QLatin1String("PK")
                            ? QStringLiteral("SET IDENTITY_INSERT ") + m_targetTableSql +
                                  (on ? QStringLiteral(" ON;") : QStringLiteral(" OFF;"))
                            : QStringLiteral("ALTER TABLE ") + m_targetTableSql + u' ' +
                                  (on ? QStringLiteral("NOCHECK") : QStringLiteral("CHECK")) +
                                  QStringLiteral(" CONSTRAINT ALL;");
    QStringList lines;
    SqlScriptOptions options;
    options.log = &lines;
    options.useTransaction = false;
    options.objectName = QStringLiteral("Tabela: ") + m_targetTableSql;
    const bool ok = ExecSQLScript(sql, m_target->database(), m_p.TpBaseDest, options);
    for (const QString &line : std::as_const(lines))
        memo(line);
    return ok;
}

bool TConversionRun::emptyTarget(const TableLine &table, const TFieldMap &map)
{
    const QString condition = map.clearCondition.trimmed();
    QString sql;
    if (condition.isEmpty())
        sql = QStringLiteral("DELETE FROM ") + m_targetTableSql;
    else if (m_p.TpBaseDest == QLatin1String("SQLServer"))
        sql = QStringLiteral("DELETE T FROM ") + m_targetTableSql + QStringLiteral(" AS T WHERE ") +
              condition;
    else if (m_p.TpBaseDest == QLatin1String("SQLite"))
        // SQLite names a table alias only with AS.
        sql = QStringLiteral("DELETE FROM ") + m_targetTableSql + QStringLiteral(" AS T WHERE ") +
              condition;
    else
        sql = QStringLiteral("DELETE FROM ") + m_targetTableSql + QStringLiteral(" T WHERE ") +
              condition;
    if (m_p.Previa) {
        if (m_scriptMode) {
            const QString text = condition.isEmpty() ? sql
                                                     : ReplaceVariables(sql, m_p.ConversaoId,
                                                                        m_repository->database(),
                                                                        m_p.CaminhoArqOrig);
            m_scriptFile->writeLine(text + m_targetFormats.terminator);
        }
        return true;
    }
    const QString removing = QStringLiteral("Removendo Registros Tabela ") + table.name +
                             QStringLiteral(" (Base Destino)") + tableSuffix();
    for (const QString &line : {QString(), removing, QString()})
        progress(line);
    try {
        const QString text =
            ReplaceVariables(sql, m_p.ConversaoId, m_repository->database(), m_p.CaminhoArqOrig);
        QSqlDatabase db = m_target->database();
        TransactionGuard transaction(db, !m_target->noTransactions());
        QSqlQuery q(db);
        if (!q.exec(text))
            throw Error(q.lastError().text().trimmed());
        q.finish();
        transaction.commit();
    } catch (const Error &error) {
        m_logState = 3;
        memoAndTable(QStringLiteral("Erro Ao Executar Script (delete): ") + table.name +
                     tableSuffix());
        memoAndTable(QStringLiteral("Erro(") + error.message() + QStringLiteral(")  Thread (") +
                     m_suffix + u')');
        schedule(QStringLiteral("Erro Ao Executar Script(delete): ") + table.name + tableSuffix() +
                 u'\r' + QStringLiteral("Erro(") + error.message() + QStringLiteral(")  Thread (") +
                 m_suffix + u')');
        // Copying on top of the rows that should have gone would double them: the table stops.
        return false;
    }
    progress(QStringLiteral("Removido Registros Tabela ") + table.name +
             QStringLiteral(" (Base Destino)") + tableSuffix());
    return true;
}

void TConversionRun::rollbackBatch()
{
    m_pending.clear();
    m_uncommitted = 0;
    if (m_writer)
        m_writer->rollback();
}

void TConversionRun::abortRun(const TableLine &table, const QString &hint)
{
    Q_UNUSED(table);
    if (!hint.isEmpty())
        progress(hint);
    rollbackBatch();
    progress(QStringLiteral("Operação Abortada") + tableSuffix());
    m_endRun = true;
}

void TConversionRun::statementFailure(const TableLine &table, const QString &statement,
                                      const QString &message)
{
    m_logState = 3;
    if (m_p.IgnoreExceptions) {
        const QString upper = message.toUpper();
        for (const QString &line : std::as_const(m_ignoreList)) {
            if (upper.contains(line)) {
                ++m_hidden;
                return;
            }
        }
    }
    progress(QStringLiteral("Erro Ao Executar Script: ") + u'\r' + statement + u'\r' +
             QStringLiteral(" Erro(") + message + QStringLiteral(") AIgnoreExcecption") +
             tableSuffix());
    if (m_p.observer && zeosFamily(m_p.TpBaseDest, m_p.DriverVersaoDest)) {
        memo(QStringLiteral("FieldsType:"));
        memo(m_targetTypes.join(u'\n').trimmed());
        memo(QStringLiteral("AParamCheck:") + QStringLiteral("True"));
    }
    ++m_failures;
    if (m_p.AbortScriptErros && m_failures >= qMax(1, m_p.NumMaxErros)) {
        QString hint;
        if (m_p.TpBaseDest == QLatin1String("MySQL") &&
            message.toUpper().contains(QLatin1String("GONE AWAY")))
            hint = QStringLiteral("Possíveis causa:") + u'\r' +
                   QStringLiteral("1 - Verifique a variável max_allowed_packet em seu arquivo "
                                  "my.ini, talvez seja necessário aumentar o valor para maior "
                                  "que 1MB. Após aumentar, faz-se necessário reiniciar o MySQL.");
        abortRun(table, hint);
    }
}

void TConversionRun::flushRows(const TableLine &table)
{
    if (!m_writer || m_pending.empty())
        return;
    const QVector<TRowFailure> failures = m_writer->flush();
    const qint64 count = qint64(m_pending.size());
    if (!failures.isEmpty() && m_writer->connectionLost()) {
        // Nothing of the open batch can land any more: its rows failed with it.
        m_failures += count + m_uncommitted;
        m_uncommitted = 0;
        m_pending.clear();
        throw Error(failures.first().message);
    }
    m_uncommitted += count - failures.size();
    for (const TRowFailure &f : failures) {
        const QVariantList values =
            f.index >= 0 && f.index < count ? m_pending[size_t(f.index)] : QVariantList();
        const QString statement = m_statement.shownText(values) + m_targetFormats.terminator;
        m_lastStatement = statement;
        statementFailure(table, statement, f.message);
        if (m_endRun) {
            // The rows after the one that ended the run were never meant to be written.
            m_generated -= count - f.index - 1;
            break;
        }
    }
    m_writer->release(m_pending);
}

void TConversionRun::commitBatch(const TableLine &table)
{
    flushRows(table);
    if (m_endRun || !m_writer)
        return;
    if (m_keysDisabled) {
        setIdentityInsert(QStringLiteral("PK"), false);
        setIdentityInsert(QStringLiteral("FK"), false);
        m_keysDisabled = false;
    }
    commitWriter(table);
    m_writer->begin();
}

void TConversionRun::commitWriter(const TableLine &table)
{
    try {
        m_writer->commit();
    } catch (const Error &) {
        if (!m_writer->connectionLost())
            throw;
        // The connection ended inside the commit: the batch may be stored or not. Its rows
        // are neither converted nor failed; the user is told to look.
        const QString line = QStringLiteral("Lote de ") + QString::number(m_uncommitted) +
                             QStringLiteral(" registros com confirmação sem resposta do "
                                            "servidor: verifique a tabela ") +
                             table.name + tableSuffix();
        m_uncommitted = 0;
        progress(line);
        throw;
    }
    m_converted += m_uncommitted;
    m_uncommitted = 0;
}

void TConversionRun::buildExpressions(const TFieldMap &map)
{
    // Expression defaults and update conditions become parts of the statement, their row
    // placeholders bound like every other value.
    QVector<TRowExpression> expressions(map.entries.size());
    QVector<TRowExpression> conditions(map.entries.size());
    bool any = false;
    for (int i = 0; i < map.entries.size(); ++i) {
        const TFieldEntry &e = map.entries.at(i);
        if (e.isExpression()) {
            expressions[i] = ParseRowExpression(e.defaultText, m_row);
            any = true;
        }
        if ((map.mode == 3 || map.mode == 4) && !e.updateCondition.isEmpty()) {
            const QString condition = ReplaceVariables(
                e.updateCondition, m_p.ConversaoId, m_repository->database(), m_p.CaminhoArqOrig);
            conditions[i] = ParseRowExpression(condition, m_row);
            any = true;
        }
    }
    if (!any)
        return;
    m_statement = TRunStatement::build(BuildRowStatement(m_plan), m_plan.mode, m_p.TpBaseDest,
                                       m_postgresLevel, expressions, conditions);
}

void TConversionRun::describeTargetColumns()
{
    // Read once the table's "before" scripts have run: they may create or alter it.
    try {
        QSqlDatabase target = m_target->database();
        DescribeTargetColumns(target, m_plan);
    } catch (const Error &) {
        // A table that cannot be described cannot be written either: every row then fails
        // with the target's own message.
        return;
    }
    m_statement = TRunStatement::build(BuildRowStatement(m_plan), m_plan.mode, m_p.TpBaseDest,
                                       m_postgresLevel,
                                       QVector<TRowExpression>(m_plan.fields.size()), {});
}

void TConversionRun::recordLoop(const TableLine &table, TFieldMap &map, const QString &pageQuery,
                                const LoadOnDemandPlan &plan)
{
    const int fieldCount = int(map.entries.size());
    const bool targetRecordScripts =
        std::any_of(m_recordTriggers.begin(), m_recordTriggers.end(),
                    [](const TRecordTrigger &t) { return t.kind() >= 3; });
    const bool sourceRecordScripts =
        std::any_of(m_recordTriggers.begin(), m_recordTriggers.end(),
                    [](const TRecordTrigger &t) { return t.kind() <= 2 && t.kind() >= 1; });
    // User code that queries the run's connections runs between rows, as per-record scripts do.
    const bool codeQueries = CodeQueriesConnections(map, m_host.get());
    if (((sourceRecordScripts && !m_scriptMode) || codeQueries) && !m_sourceScripts && m_source &&
        m_source->connection())
        m_sourceScripts = TConnection::open(
            m_source->connection()->description(),
            QStringLiteral("Run") + m_suffix + QStringLiteral("_OrigemGatilhos"), true);
    if (m_host) {
        TCodeConnection &connections = m_host->codeConnection();
        const TConnection *source =
            m_sourceScripts ? m_sourceScripts.get() : (m_source ? m_source->connection() : nullptr);
        connections.ConnectionOr = source ? source->database() : QSqlDatabase();
        connections.ConnectionDs = m_target ? m_target->database() : QSqlDatabase();
    }
    const bool preview = m_p.Previa;
    const bool show = m_p.MostrarScript || (preview && !m_scriptMode);
    // A preview touches no target: its per-record scripts run only into the script file;
    // those on the source run when the user asked for them.
    const bool plainPreview = preview && !m_scriptMode;
    const bool targetScriptsRun = !plainPreview;
    const bool sourceScriptsRun = !plainPreview || m_p.ExecGatilhoPreviaOrigem;
    const int commitEvery = qMax(1, m_p.CommitarCadaRegt);
    int batch = 1;
    const TTriggerContext recordContext = triggerContext(true);
    const TEngineDateFormats &sourceFormats = m_sourceFormats;
    const TEngineDateFormats &targetFormats = m_targetFormats;

    // Defaults with variables resolve the same for every record of the table.
    QVector<QString> defaults(fieldCount);
    QVector<TFieldDefault> resolved(fieldCount);
    // What each field needs beyond its value, decided once for the table.
    QVector<char> mappingReference(fieldCount), userCode(fieldCount);
    for (int i = 0; i < fieldCount; ++i) {
        mappingReference[i] = map.entries.at(i).isMappingReference();
        userCode[i] = map.entries.at(i).hasCode();
    }
    QVariantList values;
    QStringList offsets =
        plan.found && !plan.offsets.isEmpty() ? plan.offsets : QStringList{QStringLiteral("0")};
    for (int page = 0; page < offsets.size(); ++page) {
        m_markInLoop = true;
        m_mark = "0400";
        QString sql = pageQuery;
        if (plan.found && !plan.offsets.isEmpty()) {
            const qint64 size = page == offsets.size() - 1 ? plan.lastPageRows : plan.pageSize;
            sql = RemoveOffMarkers(pageQuery, offsets.at(page), QString::number(size));
        }
        std::unique_ptr<TRowReader> reader;
        try {
            reader = openSourceReader(sql);
        } catch (const Error &error) {
            if (page > 0)
                throw;
            sourceQueryFailed(error.message());
            throw SourceFailed{};
        }
        // The source's rows are fetched while the loop works on the ones before them.
        reader->readAhead();
        m_row.attach(reader.get());
        // A mapped source field the query does not have would silently become NULL.
        for (const TFieldEntry &e : std::as_const(map.entries))
            if (!e.sourceField.isEmpty() && m_row.fieldIndex(e.sourceField) < 0)
                throw Error(QStringLiteral("Field '%1' not found").arg(e.sourceField));
        if (page == 0) {
            if (!preview && m_target)
                describeTargetColumns();
            buildExpressions(map);
            m_tableCode = std::make_unique<TRunTableCode>(map, m_row, m_host.get(), m_fromTo.get(),
                                                          m_values, targetFormats);
            if (!preview && m_target) {
                m_writer =
                    makeRowWriter(m_target->database(), m_p.TpBaseDest, m_statement,
                                  m_target->noTransactions(), !targetRecordScripts && !codeQueries);
                m_writer->begin();
                batch = qMax(1, qMin(m_writer->batchSize(), commitEvery));
            }
        }
        for (TFieldEntry &e : map.entries)
            e.sourceIndex = e.sourceField.isEmpty() ? -1 : m_row.fieldIndex(e.sourceField);
        for (int i = 0; i < m_statement.parameterFields().size(); ++i) {
            if (m_statement.parameterFields().at(i) < 0)
                throw Error(QStringLiteral("Field '%1' not found")
                                .arg(m_statement.parameterNames().value(i)));
        }
        int failedMoves = 0;
        for (;;) {
            bool more = false;
            try {
                more = reader->next();
                failedMoves = 0;
            } catch (const Error &error) {
                memoAndTable(QStringLiteral("Ocorreu o seguinte erro no registro (") +
                             QString::number(RunRowsProcessed.load()) + QStringLiteral(") ") +
                             u'\r' + QStringLiteral("Erro(") + error.message() +
                             QStringLiteral(")") + tableSuffix() + u'\r' + m_lastStatement);
                // A source that cannot move past a record would repeat it without end.
                if (++failedMoves >= 2)
                    throw Error(error.message());
                continue;
            }
            if (!more)
                break;
            m_mark = "0410";
            m_row.load();
            if (!preview && m_writer && m_writer->inTransaction() && m_sinceCommit == 0 &&
                (map.disablePrimaryKeys || map.disableForeignKeys) && !m_keysDisabled) {
                if ((map.disablePrimaryKeys && !setIdentityInsert(QStringLiteral("PK"), true)) ||
                    (map.disableForeignKeys && !setIdentityInsert(QStringLiteral("FK"), true)))
                    throw Error(QStringLiteral("Falha ao desabilitar chaves da tabela ") +
                                table.name);
                m_keysDisabled = true;
            }
            m_mark = "0420";
            values = QVariantList();
            values.reserve(fieldCount + m_statement.parameterFields().size());
            bool execute = true;
            bool skip = false;
            bool stopped = false;
            QString rowFailure;
            m_tableCode->beginRow();
            for (int i = 0; i < fieldCount && !stopped; ++i) {
                TFieldEntry &entry = map.entries[i];
                m_mark = "0430";
                QString &def = defaults[i];
                if (def.isNull()) {
                    def = entry.defaultText;
                    if (def.contains(u'@')) {
                        QStringList lines;
                        def = ReplaceAtVariables(def, m_p.ConversaoId, m_repository->database(),
                                                 m_p.CaminhoArqOrig, nullptr, 0, m_p.threadId,
                                                 &lines);
                        if (def.contains(u'@')) {
                            const QString line = QStringLiteral("Variável não encontrada ") + def +
                                                 QStringLiteral(" no valor Default") +
                                                 tableSuffix();
                            memo(line);
                            memo(QString());
                            schedule(QString());
                            schedule(line);
                            schedule(QString());
                            tableLog(line);
                        }
                    }
                    resolved[i] = TFieldDefault::of(def);
                }
                static const char *const typeMarks[] = {"0460", "0470", "0480",  "0490", "0500",
                                                        "0520", "0530", "05400", "05500"};
                m_mark = typeMarks[qBound(0, entry.typeCode, 8)];
                QVariant value;
                TValueFailure failure;
                bool computed = false;
                try {
                    value = ComputeFieldValue(entry, resolved.at(i), m_row, m_values, m_generated,
                                              failure);
                    computed = true;
                    if (!failure.lines.isEmpty()) {
                        m_logState = 3;
                        for (const QString &line : std::as_const(failure.lines))
                            memoAndTable(line);
                    }
                    if (failure.rowFails && rowFailure.isEmpty())
                        rowFailure = failure.message;
                    m_mark = "05600";
                    if (mappingReference.at(i))
                        value = m_tableCode->mapped(i);
                    m_mark = "05699";
                    if (userCode.at(i))
                        value = m_tableCode->code(i, entry, resolved.at(i), value, skip);
                    m_mark = "05700";
                } catch (const script::ScriptStopped &) {
                    stopped = true;
                } catch (const Error &error) {
                    m_logState = 3;
                    static const char *const typeLines[] = {
                        "Ocorreu o Seguinte erro no Campo Tipo String: ",
                        "Ocorreu o Seguinte erro no Campo Tipo Inteiro: ",
                        "Ocorreu o Seguinte erro no Campo Tipo Numérico: ",
                        "Ocorreu o Seguinte erro no Campo Tipo Boolean: ",
                        "Ocorreu o Seguinte erro ao Formatar Campo do Tipo Data: ",
                        "Ocorreu o Seguinte erro ao Formatar Campo do Tipo Data/Hora: ",
                        "Ocorreu o Seguinte erro ao Formatar Campo do Tipo TimeStamp: ",
                        "Ocorreu o Seguinte erro ao Formatar Campo do Tipo Hora: ",
                        "Ocorreu o Seguinte erro no Campo Tipo Blob: "};
                    const int code = qBound(0, entry.typeCode, 8);
                    memoAndTable(QLatin1String(typeLines[code]) + error.message());
                    const bool dateKind = code >= 4 && code <= 7;
                    const QString fieldText =
                        entry.sourceIndex >= 0 ? m_row.text(entry.sourceIndex) : QString();
                    if (resolved.at(i).has || computed) {
                        memoAndTable(QStringLiteral("Campo Origem: ") + entry.sourceField +
                                     QStringLiteral(" Campo Destino: ") + entry.targetField);
                        if (resolved.at(i).has)
                            memoAndTable(QStringLiteral("Valor Default: ") + def);
                        // The value the user mapped (a default, the value mapping or the
                        // field's code) cannot be written: the record fails rather than
                        // storing something else in its place.
                        if (rowFailure.isEmpty())
                            rowFailure = error.message();
                        value = QVariant();
                    } else {
                        if (dateKind)
                            memoAndTable(QStringLiteral("Campo: ") + entry.sourceField +
                                         QStringLiteral(" Valor: ") + fieldText);
                        else
                            memoAndTable(QStringLiteral("Campo Origem: ") + entry.sourceField +
                                         QStringLiteral(" Campo Destino: ") + entry.targetField);
                        if (code == 2)
                            memoAndTable(
                                QStringLiteral("Possíveis causa:") + u'\r' + u'\n' +
                                QStringLiteral("1 - Caso retorne erro de ISC error 0. "
                                               "Possívelmente seu campo está com escala zero "
                                               "exemplo: Numeric(*,0) ") +
                                u'\r' + u'\n' +
                                QStringLiteral("     Para corrigir basta fazer um cast no seu sql "
                                               "de origem transformando para outro tipo de campo "
                                               "como por exemplo Integer."));
                        // The source value itself goes to the target, bound.
                        value =
                            entry.sourceIndex >= 0 ? m_row.value(entry.sourceIndex) : QVariant();
                    }
                }
                if (userCode.at(i))
                    m_tableCode->recordPrior(i);
                m_mark = "05799";
                if (entry.rowFilter == 1 || entry.rowFilter == 2) {
                    if (execute) {
                        const bool isNull = value.isNull();
                        execute = entry.rowFilter == 1 ? isNull : !isNull;
                    }
                }
                values.append(std::move(value));
                m_mark = "05800";
            }
            m_tableCode->endRow();
            if (stopped) {
                stopTable(table);
                break;
            }
            m_mark = "05900";
            for (int field : m_statement.parameterFields())
                values.append(m_row.at(field));
            if (skip)
                execute = false;
            m_mark = "06100";

            QString literal;
            if (execute && (show || m_scriptMode || !rowFailure.isEmpty()))
                literal = m_statement.shownText(values) + targetFormats.terminator;
            if (execute && show)
                memo(literal);
            m_mark = "06210";
            if (execute) {
                m_lastStatement = literal;
                try {
                    if (targetRecordScripts)
                        flushRows(table);
                    if (m_endRun)
                        break;
                    if (sourceScriptsRun)
                        RunRecordTriggers(m_recordTriggers, 1, m_recordParams, m_row, sourceFormats,
                                          recordContext);
                    if (targetScriptsRun)
                        RunRecordTriggers(m_recordTriggers, 3, m_recordParams, m_row, sourceFormats,
                                          recordContext);
                    m_mark = "06220";
                    if (!preview) {
                        if (rowFailure.isEmpty()) {
                            // Each value as its column takes it, or the row fails here.
                            try {
                                m_statement.convert(values);
                            } catch (const Error &error) {
                                rowFailure = error.message();
                                if (literal.isEmpty())
                                    literal = m_statement.shownText(values) +
                                              targetFormats.terminator;
                            }
                        }
                        if (!rowFailure.isEmpty()) {
                            statementFailure(table, literal, rowFailure);
                        } else {
                            m_writer->add(values);
                            m_pending.push_back(values);
                        }
                    } else if (m_scriptMode) {
                        m_scriptFile->writeLine(literal.isEmpty()
                                                    ? m_statement.literalText(values) +
                                                          targetFormats.terminator
                                                    : literal);
                    }
                    if (targetRecordScripts)
                        flushRows(table);
                    if (!m_endRun && sourceScriptsRun)
                        RunRecordTriggers(m_recordTriggers, 2, m_recordParams, m_row, sourceFormats,
                                          recordContext);
                    if (!m_endRun && targetScriptsRun)
                        RunRecordTriggers(m_recordTriggers, 4, m_recordParams, m_row, sourceFormats,
                                          recordContext);
                } catch (const TTriggerFailure &failure) {
                    statementFailure(table,
                                     literal.isEmpty() ? m_statement.shownText(values) : literal,
                                     failure.message);
                }
                m_mark = "07000";
                ++m_generated;
            } else {
                ++m_ignored;
            }
            ++m_sinceCommit;
            if (m_endRun)
                break;
            if (qint64(m_pending.size()) >= batch)
                flushRows(table);
            if (m_endRun)
                break;
            // Stop request (and pause) at every record.
            if (m_p.control && m_p.control->checkpoint()) {
                stopTable(table);
                break;
            }
            m_mark = "07200";
            if (!preview && m_sinceCommit >= commitEvery) {
                m_sinceCommit = 0;
                commitBatch(table);
                if (m_endRun)
                    break;
                if (m_p.ProgressBar && m_p.observer && !m_p.IgnoraCache)
                    m_p.observer->gaugeProgress(
                        m_generated, QStringLiteral("Processando Registro : ") + table.name +
                                         QStringLiteral(" Registro: ") +
                                         QString::number(m_generated) + QStringLiteral(" de ") +
                                         QString::number(m_total));
            }
            m_mark = "07300";
            if (preview && !m_scriptMode) {
                if (m_p.processEvents)
                    m_p.processEvents();
                if (m_p.previewRowLimit > 0 && m_generated >= m_p.previewRowLimit) {
                    memoAndTable(QString());
                    memoAndTable(QStringLiteral("Total de Script´s Geradas ") +
                                 QString::number(m_generated) + QStringLiteral(" Para Tabela ") +
                                 table.name + tableSuffix());
                    memoAndTable(QStringLiteral("Total de Script´s Ignorados ") +
                                 QString::number(m_ignored) + QStringLiteral(" Para Tabela ") +
                                 table.name + tableSuffix());
                    memoAndTable(QStringLiteral("Data/Hora Término Prévia Tabela: ") + table.name +
                                 u' ' + colonStamp() + tableSuffix());
                    m_endRun = true;
                    break;
                }
            }
            m_mark = "07400";
            RunRowsProcessed.fetch_add(1, std::memory_order_relaxed);
        }
        m_row.detach();
        reader.reset();
        if (m_endRun)
            return;
    }
}

bool TConversionRun::processTable(const TableLine &table)
{
    m_tableLog.clear();
    m_tableId = table.id;
    m_logState = -1;
    m_endRun = false;
    m_tableFailed = false;
    m_total = m_generated = m_ignored = m_hidden = m_failures = 0;
    m_converted = m_uncommitted = m_sinceCommit = 0;
    m_pending.clear();
    m_writer.reset();
    m_recordTriggers.clear();
    m_recordParams.clear();
    m_targetTypes.clear();
    m_keysDisabled = false;
    m_plan = RowStatementPlan();
    m_statement = TRunStatement();
    m_lastStatement.clear();
    RunRowsProcessed = 0;

    m_mark = nullptr;
    bool silentEnd = false;
    try {
        if (!m_p.Previa) {
            updateThreadList([&] {
                DMTolvaren()->SetTabelasThreads(int(m_p.threadId), table.order, table.name,
                                                QStringLiteral("Running"), m_repository->database(),
                                                QString(), -1);
            });
            StampConversionTable(m_repository->database(), table.id, 1);
            QStringList errors;
            WriteConversionLog(1, m_p.ConversaoId, table.id, m_p.threadId, m_repository->database(),
                               {}, 0, 0, 0, 0, m_p.AgendamentoId, &errors);
            for (const QString &e : std::as_const(errors))
                memo(e);
        }

        // Per-record scripts of the table, in the order they run.
        for (int kind = 1; kind <= 4; ++kind) {
            QStringList lines;
            BuildTriggerQuery(lines, table.id, kind, true);
            QSqlQuery q(m_repository->database());
            q.setForwardOnly(true);
            if (!q.exec(lines.join(u'\n')))
                throw Error(q.lastError().text().trimmed());
            while (q.next()) {
                const QString text = ReplaceVariables(q.value(1).toString(), m_p.ConversaoId,
                                                      m_repository->database(), m_p.CaminhoArqOrig);
                m_recordTriggers.append({QString::number(kind) + QStringLiteral(":Seq") +
                                             q.value(5).toString() + u'<' +
                                             q.value(0).toString().trimmed() + u'>',
                                         text});
                AddSqlParamNames(text, m_recordParams);
            }
        }

        progress(QStringLiteral("Carregando Registros para Tabela de Destino: ") + table.name +
                 tableSuffix());

        // The statement of the table and its source query.
        QString sourceSql;
        bool statementOk = true;
        try {
            QSqlDatabase repository = m_repository->database();
            m_plan = LoadRowStatementPlan(repository, table.id, m_p.TpBaseDest, m_postgresLevel);
            m_targetTableSql = sqlTableName(
                m_p.TpBaseDest, m_plan.tableName.isEmpty() ? table.name : m_plan.tableName);
            const RowStatement base = BuildRowStatement(m_plan);
            m_statement = TRunStatement::build(base, m_plan.mode, m_p.TpBaseDest, m_postgresLevel,
                                               QVector<TRowExpression>(m_plan.fields.size()), {});
            if (base.isEmpty())
                throw Error(
                    QStringLiteral("A tabela %1 não tem campos a converter.").arg(table.name));
            SourceTextContext context;
            context.repository = m_repository->database();
            context.projectId = m_p.ConversaoId;
            context.sourceFileFolder = m_p.CaminhoArqOrig;
            context.sourceEngine = m_p.TpBaseOrg;
            context.targetEngine = m_p.TpBaseDest;
            context.sourceVersion = m_p.DriverVersaoOrig;
            context.targetVersion = m_p.DriverVersaoDest;
            sourceSql = GetSQLOrigemZarn(table.id, context);
        } catch (const Error &error) {
            m_logState = 3;
            statementOk = false;
            memoAndTable(QStringLiteral("Erro Interno (GetInsertInto/GetSQLOrigemZarn): ") +
                         error.message());
        }

        if (m_p.ProgressBar && m_p.observer)
            m_p.observer->timerEnabled(true);

        progress(QStringLiteral("Carregando Registros para Depara Tabela de Destino: ") +
                 table.name + tableSuffix());

        TFieldMap map;
        if (statementOk)
            map = ReadFieldMap(m_repository->database(), table.id);
        for (const TFieldEntry &e : std::as_const(map.entries))
            m_targetTypes.append(e.targetType);
        // The table's value mappings, and the run's user-code host once a table has code: a
        // table they cannot serve stops before anything of it is touched.
        try {
            m_fromTo = std::make_unique<TTableFromTo>(table.id, m_p.ConversaoId,
                                                      m_repository->database(), m_p.threadId,
                                                      [this](const QString &line) { memo(line); });
            if (std::any_of(map.entries.begin(), map.entries.end(),
                            [](const TFieldEntry &e) { return e.hasCode(); }))
                codeHost();
        } catch (const Error &error) {
            m_logState = 3;
            memoAndTable(QString());
            memoAndTable(QStringLiteral("Erro Interno Tabela ") + table.name + tableSuffix());
            memoAndTable(error.message());
            throw TableStop{false};
        }

        const bool scripts = !m_p.Previa || m_scriptMode || m_p.ExecGatilhoPreviaOrigem;
        if (scripts) {
            try {
                runTriggers(table, 1);
                if (isFirebirdFamily(m_p.TpBaseOrg) && !m_p.ExecPorLote && !m_scriptMode)
                    reconnect(true, false);
                if (!m_p.ExecGatilhoPreviaOrigem || m_scriptMode)
                    runTriggers(table, 3);
                if (isFirebirdFamily(m_p.TpBaseDest) && !m_p.ExecPorLote && !m_scriptMode)
                    reconnect(false, true);
            } catch (const Abort &) {
                m_logState = 3;
                silentEnd = true;
                throw TableStop{};
            }
            memo(QString());
        }

        if (!statementOk)
            throw TableStop{false};
        if (!m_source)
            throw Error(QStringLiteral("Conexão de origem não disponível."));

        // Variables and pages of the source query.
        QStringList variableLines;
        QStringList *scheduleLines = m_scheduled ? &m_scheduleLog : nullptr;
        sourceSql = ReplaceAtVariables(sourceSql, m_p.ConversaoId, m_repository->database(),
                                       m_p.CaminhoArqOrig, scheduleLines, m_p.AgendamentoId,
                                       qulonglong(m_p.threadId), &variableLines);
        for (const QString &line : std::as_const(variableLines))
            memo(line);
        sourceSql = sourceQuerySql(m_p.TpBaseOrg, sourceSql);
        LoadOnDemandPlan plan;
        QString pageQuery = sourceSql;
        if (m_source && !m_source->isDocuments() &&
            sourceSql.contains(QLatin1String("#LOADONDEMAND"), Qt::CaseInsensitive))
            pageQuery = ExpandLoadOnDemand(sourceSql, m_p.TpBaseOrg, m_p.DriverVersaoOrig,
                                           m_source->database(), plan, true, false);
        pageQuery = RemoveJsonTemplate(pageQuery);

        progress(QStringLiteral("Aguarde Consultando Registros Tabela (") + table.name +
                 QStringLiteral(")...") + tableSuffix() + u'\r');
        const QString firstPage =
            plan.found && !plan.offsets.isEmpty()
                ? RemoveOffMarkers(
                      pageQuery, plan.offsets.first(),
                      QString::number(plan.offsets.size() == 1 ? plan.lastPageRows : plan.pageSize))
                : pageQuery;
        progress(QStringLiteral("Aguarde Contando Registros Tabela (") + table.name +
                 QStringLiteral(")...") + tableSuffix());
        RunTableStartTick = RunMonotonicMilliseconds();
        if (m_p.Previa && !m_scriptMode) {
            m_total = 10;
        } else if (m_p.IgnoraCache) {
            m_total = -1;
        } else if (plan.found) {
            m_total = plan.total;
        } else {
            try {
                m_total = countRows(firstPage);
            } catch (const SourceFailed &) {
                silentEnd = true;
                throw TableStop{};
            } catch (const Error &error) {
                m_logState = 3;
                memoAndTable(QStringLiteral("Erro ao Contar Registros: ") + error.message());
                if (m_p.TpBaseOrg == QLatin1String("CSV"))
                    memoAndTable(QStringLiteral("Caso retorne erro de falta de memória. Escolha a "
                                                "opção de \"Ignorar Cache\"") +
                                 tableSuffix());
                memoAndTable(QStringLiteral("Operação Abortada."));
                schedule(QStringLiteral("Operação Abortada."));
                silentEnd = true;
                throw TableStop{};
            }
        }
        if (m_p.ProgressBar && m_p.observer) {
            m_p.observer->gaugeMaximum(m_total);
            m_p.observer->gaugeProgress(1, QString());
        }
        if (m_p.observer) {
            RunTableStartTick = RunMonotonicMilliseconds();
            m_p.observer->timerEnabled(false);
            m_p.observer->timerEnabled(m_p.ProgressBar);
        }
        const QString totalText = m_total == -1 ? QStringLiteral("\"Flag Ignorar Cache Marcado\"")
                                                : QString::number(m_total);
        if (m_p.Previa && !m_scriptMode) {
            memoAndTable(QStringLiteral("Data/Hora Início Prévia Tabela: ") + table.name + u' ' +
                         stamp() + tableSuffix());
        } else {
            memoAndTable(QStringLiteral("Data/Hora Início Conversão Tabela: ") + table.name + u' ' +
                         stamp() + tableSuffix() + QStringLiteral("\r\n") +
                         QStringLiteral("Total de Registros a Serem Inseridos (") + totalText +
                         QStringLiteral(") Tabela: ") + table.name + tableSuffix());
        }
        schedule(QStringLiteral("Data/Hora Inicio Conversão Tabela: ") + table.name + u' ' +
                 stamp() + tableSuffix() + u'\r' +
                 QStringLiteral("Total de Registros a Serem Inseridos ") + totalText +
                 QStringLiteral(" Tabela: ") + table.name + tableSuffix());

        // The field map, the emptying and the records.
        m_mark = "0100";
        m_markInLoop = false;
        if (map.mode == 1 && !emptyTarget(table, map)) {
            // None of the table's rows was copied: the log says so.
            m_logState = 3;
            m_failures = qMax<qint64>(m_total, 0);
            throw TableStop{false};
        }
        m_disablePk = map.disablePrimaryKeys;
        m_disableFk = map.disableForeignKeys;
        static const char *const modeLines[] = {
            "Inserindo Registros Tabela ", "Inserindo Registros Tabela ",
            "Inserindo/Atualizando Registros Tabela ", "Atualizando Registros Tabela "};
        const QString modeLine = QLatin1String(modeLines[qBound(1, map.mode, 4) - 1]) + table.name +
                                 QStringLiteral("(Base Destino)") + tableSuffix();
        memoAndTable(QString());
        memoAndTable(modeLine);
        schedule(QString());
        schedule(modeLine);
        schedule(QString());
        m_mark = "0200";

        m_mark = "0300";

        if (m_total != 0) {
            try {
                recordLoop(table, map, pageQuery, plan);
            } catch (const SourceFailed &) {
                silentEnd = true;
                throw TableStop{};
            } catch (const StopRequested &) {
                // A stop request while counting the source.
                rollbackBatch();
                m_logState = 3;
                progress(QStringLiteral("Processo Abortado Conversão Tabela(") + table.name + u')' +
                         tableSuffix());
                m_endRun = true;
            } catch (const Error &error) {
                // The rows of the open batch are rolled back: none of them landed.
                m_failures += qint64(m_pending.size()) + m_uncommitted;
                rollbackBatch();
                m_logState = 3;
                memoAndTable(QStringLiteral("Ocorreu o seguinte erro ao ler dados tabela (") +
                             table.name + u')' + u'\r' + QStringLiteral("Erro(") + error.message() +
                             u')' + tableSuffix() + u'\r' + QStringLiteral("Inf. Debug App: ") +
                             pipelineMark() +
                             QStringLiteral(" Para mais informações consulte nosso suporte "
                                            "técnico."));
                if (m_p.TpBaseOrg == QLatin1String("CSV"))
                    memoAndTable(QStringLiteral("Caso retorne erro de falta de memória. Escolha a "
                                                "opção de \"Ignorar Cache\"") +
                                 tableSuffix());
                m_endRun = true;
            }
        } else if (m_p.control && m_p.control->checkpoint()) {
            m_logState = 3;
            progress(QStringLiteral("Processo Abortado Conversão Tabela(") + table.name + u')' +
                     tableSuffix());
            m_endRun = true;
        }
        if (m_endRun) {
            m_tableFailed = true;
            tableEndSteps(table);
            return false;
        }

        // Table end: the last batch, the totals, the after scripts.
        try {
            if (m_writer) {
                commitBatch(table);
                if (m_endRun) {
                    m_tableFailed = true;
                    tableEndSteps(table);
                    return false;
                }
                if (m_keysDisabled) {
                    setIdentityInsert(QStringLiteral("PK"), false);
                    setIdentityInsert(QStringLiteral("FK"), false);
                }
                commitWriter(table);
                m_writer.reset();
            }
            qint64 trimmed = 0;
            for (const TFieldEntry &e : std::as_const(map.entries))
                trimmed += e.trimmedValues;
            const QStringList totals{
                QStringLiteral("Total de Script´s Geradas ") + QString::number(m_generated) +
                    QStringLiteral(" Para Tabela ") + table.name + tableSuffix(),
                QStringLiteral("Total de Textos com Brancos Removidos nas Pontas ") +
                    QString::number(trimmed) + QStringLiteral(" Para Tabela ") + table.name +
                    tableSuffix(),
                QStringLiteral("Total de Script´s Ignorados ") + QString::number(m_ignored) +
                    QStringLiteral(" Para Tabela ") + table.name + tableSuffix(),
                QStringLiteral("Total de Exceções Geradas Ocultas ") + QString::number(m_hidden) +
                    QStringLiteral(" Para Tabela ") + table.name + tableSuffix(),
                QStringLiteral("Data/Hora Término Conversão Tabela: ") + table.name + u' ' +
                    colonStamp() + tableSuffix()};
            for (const QString &line : totals)
                memoAndTable(line);
            schedule(totals.join(u'\r'));

            if (scripts) {
                try {
                    runTriggers(table, 2);
                } catch (const Abort &) {
                    throw Error(QStringLiteral("Falha no gatilho da base de origem."));
                }
                if (isFirebirdFamily(m_p.TpBaseDest) && !m_p.ExecPorLote && !m_scriptMode)
                    reconnect(false, true);
                if (!m_p.ExecGatilhoPreviaOrigem || m_scriptMode) {
                    try {
                        runTriggers(table, 4);
                    } catch (const Abort &) {
                        throw Error(QStringLiteral("Falha no gatilho da base de destino."));
                    }
                }
            }
            if (!m_p.Previa && m_fromTo && !m_fromTo->settingsToUnlink().isEmpty()) {
                memoAndTable(QString());
                memoAndTable(QStringLiteral("Removendo vinculo Depara Tabela ") + table.name +
                             tableSuffix());
                m_fromTo->finish();
            }
            const QString closing = QStringLiteral("TÉRMINO CONVERSÃO/MIGRAÇÃO TABELA(") +
                                    table.name + QStringLiteral(") THREAD(") + m_suffix + u')';
            memo(QString());
            memo(closing);
            memo(QString());
            schedule(QString());
            schedule(closing);
            schedule(QString());
            for (const QString &line :
                 {QString(), closing, QString(), QString(), closing, QString()})
                tableLog(line);
            if (m_p.ProgressBar && m_p.observer)
                m_p.observer->timerEnabled(false);
        } catch (const Error &error) {
            m_failures += qint64(m_pending.size()) + m_uncommitted;
            rollbackBatch();
            m_logState = 3;
            m_tableFailed = true;
            memoAndTable(QString());
            memoAndTable(QStringLiteral("Erro Interno Tabela ") + table.name + tableSuffix());
            memoAndTable(error.message());
        }
        tableEndSteps(table);
        return true;
    } catch (const StopRequested &) {
        m_tableFailed = true;
        rollbackBatch();
        m_logState = 3;
        progress(QStringLiteral("Processo Abortado Conversão Tabela(") + table.name + u')' +
                 tableSuffix());
        tableEndSteps(table);
        return false;
    } catch (const TableStop &stop) {
        m_tableFailed = true;
        rollbackBatch();
        tableEndSteps(table);
        return !silentEnd && !stop.endRun;
    } catch (...) {
        m_tableFailed = true;
        rollbackBatch();
        tableEndSteps(table);
        throw;
    }
}

void TConversionRun::tableEndSteps(const TableLine &table)
{
    m_writer.reset();
    m_tableCode.reset();
    m_fromTo.reset();
    m_row.detach();
    if (m_p.Previa || !m_repository)
        return;
    const QString log = m_tableLog.join(QLatin1String("\r\n"));
    updateThreadList([&] {
        DMTolvaren()->SetTabelasThreads(int(m_p.threadId), table.order, table.name,
                                        QStringLiteral("Terminated"), m_repository->database(), log,
                                        m_logState == 3 ? 3 : -1);
    });
    try {
        StampConversionTable(m_repository->database(), table.id, 2);
    } catch (const Error &error) {
        memo(error.message());
    }
    // A table that failed is reported as failed: at least one error, even when the failure
    // was not a row of its own (a script, the statement, the source).
    const int failed = m_tableFailed ? qMax<int>(1, int(m_failures)) : int(m_failures);
    QStringList errors;
    WriteConversionLog(2, m_p.ConversaoId, table.id, m_p.threadId, m_repository->database(),
                       m_tableLog, failed, int(m_ignored), int(m_converted), int(m_total),
                       m_p.AgendamentoId, &errors);
    for (const QString &e : std::as_const(errors))
        memo(e);
}

} // namespace

void RunConversion(const TRunConversionParams &params)
{
    TConversionRun run(params);
    run.execute();
}

} // namespace tolvaren
