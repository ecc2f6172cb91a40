/*
 * Carries what the kinds of run have in common: opening connections, listing and reserving tables,
 * reporting their state and closing everything again. The repository must be opened before nearly
 * all else, because the source, the table list and the stamps use it. readTableList() fills
 * m_tables, reserveTables() claims them under the run's thread id and sets m_reserved, and
 * closeRun() relies on that flag to release them. Messages take two paths: memo() sends a line to
 * the observer at once, while schedule() collects lines that are handed over at the end.
 */
#include "run/runframe.h"

#include "code/codeimplement.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "load/loadlanguage.h"
#include "repository/repositoryrows.h"
#include "run/runconversion.h"
#include "run/runlogs.h"
#include "run/runusercode.h"
#include "run/threadlistupdate.h"
#include "settings/configtable.h"
#include "sql/variables.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace {

// The refusal of an oversized table selection, shown in the execution step.
struct RunFrame
{
    // Gives tr() to a class that is no QObject. The context name has to equal the one in the
    // QT_TRANSLATE_NOOP calls of readTableList(), or the translations are not found.
    Q_DECLARE_TR_FUNCTIONS(RunFrame)
};

// The name of the data module's connection that serves a side for an engine.
QString dataModuleConnection(bool source, const QString &engine, const QString &version)
{
    // The engine and its version choose the connection class, and `source` then picks one of its
    // two names. Classes without a case of their own share the last pair.
    switch (GetConnectionClass(engine, version)) {
    case ConnectionClass::ZConnection:
        return source ? TDMTolvaren::ZConnectionOrigem : TDMTolvaren::ZConnectionDestino;
    case ConnectionClass::ADOConnection:
        return source ? TDMTolvaren::ADOConectionOrigem : TDMTolvaren::ADOConectionDestino;
    default:
        return source ? TDMTolvaren::SQLConectionBaseOrigem : TDMTolvaren::SQLConectionBaseDestino;
    }
}

} // namespace

TRunFrame::TRunFrame(const TRunParams &p, const QString &connectionPrefix)
    : m_p(p), m_connectionPrefix(connectionPrefix)
{
    // The thread id becomes part of every connection name, so runs with different ids do not share
    // one: prefix "Run" and thread 7 give "Run7_Repositorio".
    m_suffix = QString::number(p.threadId);
    // Zero means the run was not started by a schedule; schedule() then drops its lines.
    m_scheduled = p.AgendamentoId != 0;
    m_busyLine = QStringLiteral("Atenção as seguintes tabelas já estão sendo executadas em outro "
                                "processo.");
}

TRunFrame::~TRunFrame()
{
    // The stop handler reaches into the run: it goes first, whatever ended the run.
    if (m_p.control)
        m_p.control->setStopHandler({});
}

void TRunFrame::memo(const QString &line) const
{
    if (m_p.observer)
        m_p.observer->memoLine(line);
}

void TRunFrame::schedule(const QString &line)
{
    if (m_scheduled)
        m_scheduleLog.append(line);
}

// A description in the parameters wins over the data module's. Having neither is an error here,
// unlike in openTarget(), because the later steps use m_repository without testing it.
void TRunFrame::openRepository()
{
    std::optional<ConnectionDescription> repository = m_p.repository;
    if (!repository)
        repository = connectionDescription(TDMTolvaren::SQLConectionBaseTolvar);
    if (!repository)
        throw Error(QStringLiteral("Conexão com a base do repositório não informada."));
    m_repository = TConnection::open(*repository, m_connectionPrefix + m_suffix +
                                                      QStringLiteral("_Repositorio"),
                                     true);
}

// Needs the repository open already, since the documents context takes its database.
void TRunFrame::openSource(bool raise)
{
    TLoadContext documents;
    documents.projectId = m_p.ConversaoId;
    documents.repository = m_repository->database();
    documents.sourcePath = m_p.CaminhoArqOrig;
    try {
        m_source = TRunSource::open(m_p.source, m_p.TpBaseOrg, m_p.DriverVersaoOrig,
                                    m_connectionPrefix + m_suffix + QStringLiteral("_Origem"),
                                    documents);
    } catch (const Error &error) {
        // The bare throw passes the caught exception on unchanged. Otherwise m_source stays null,
        // which triggerContext() tests for.
        if (raise)
            throw;
        const QString line = QStringLiteral("Erro ao Conectar Base (") + m_p.TpBaseOrg +
                             QStringLiteral("). Erro: ") + error.message();
        schedule(line);
        memo(line);
    }
}

// With no description from either place m_target stays null and nothing is raised. A connection
// that fails to open is not caught here.
void TRunFrame::openTarget()
{
    std::optional<ConnectionDescription> target = m_p.target;
    if (!target)
        target = connectionDescription(
            dataModuleConnection(false, m_p.TpBaseDest, m_p.DriverVersaoDest));
    if (target)
        m_target = TConnection::open(
            *target, m_connectionPrefix + m_suffix + QStringLiteral("_Destino"), true);
}

bool TRunFrame::readTableList()
{
    const QList<int> ids = RunTableIds(m_p.ListTabelasConverter);
    // The limit itself is still allowed: with 2500 set, 2500 ids pass and 2501 are refused. Zero
    // switches the check off.
    if (m_maxTables > 0 && ids.size() > m_maxTables) {
        const QString first = QStringLiteral("Atenção: Você atingiu o limite máximo de 2.500 "
                                             "tabelas por vez, selecione menos tabelas para "
                                             "continuar a operação.") +
                              runSuffix();
        const QString last = QStringLiteral("PROCESSO ABORTADO") + runSuffix();
        memo(first);
        memo(last);
        // The carriage return joins both lines into a single entry of the schedule log, whereas
        // the observer gets them one by one.
        schedule(first + u'\r' + last);
        return false;
    }
    // The empty Error only leads into the refusal below, which never shows its text. When
    // m_noTablesLine is set, an empty selection goes on to the check after this block instead.
    try {
        // A selection without ids is what an IN list the repository refuses would be.
        if (ids.isEmpty() && m_noTablesLine.isEmpty())
            throw Error(QString());
        m_tables = ReadRunTables(m_repository->database(), ids);
    } catch (const Error &) {
        QString contact;
        // The repository may be the very thing that just failed, so this lookup has its own guard;
        // the refusal is then written with an empty contact.
        try {
            contact = GetConfigValue(QStringLiteral("EMAIL_SUPORTE"), QString(),
                                     m_repository->database());
        } catch (const Error &) {
        }
        // QT_TRANSLATE_NOOP marks the text for the translation files and yields it unchanged, so
        // one literal serves both tr() and the untranslated schedule log.
        const char *const limit =
            QT_TRANSLATE_NOOP("RunFrame", "Limite Excedido de Tabelas Selecionadas.");
        const char *const doubts =
            QT_TRANSLATE_NOOP("RunFrame", "Dúvidas entre em contato com (%1)");
        const char *const aborted = QT_TRANSLATE_NOOP("RunFrame", "PROCESSO ABORTADO.");
        // The execution step shows them in the interface language; the schedule's log keeps
        // the Portuguese lines.
        memo(RunFrame::tr(limit));
        memo(RunFrame::tr(doubts).arg(contact));
        memo(RunFrame::tr(aborted));
        schedule(QString::fromUtf8(limit) + u'\r' + QString::fromUtf8(doubts).arg(contact) + u'\r' +
                 QString::fromUtf8(aborted));
        return false;
    }
    // Also catches ids for which the repository returned no table. Without such a line an empty
    // result is accepted and true comes back with m_tables empty.
    if (m_tables.isEmpty() && !m_noTablesLine.isEmpty()) {
        memo(m_noTablesLine);
        schedule(m_noTablesLine);
        return false;
    }
    return true;
}

// An early look that claims nothing, so two runs can both pass it; the check inside
// reserveTables() settles the matter. A blank answer means the tables are free.
bool TRunFrame::refuseBusyTables()
{
    if (m_preview || !DMTolvaren())
        return false;
    const QString answer =
        DMTolvaren()->GetValidaCnvTabela(m_p.ListTabelasConverter, int(m_p.threadId));
    if (answer.trimmed().isEmpty())
        return false;
    reportBusyTables(answer);
    return true;
}

// Previews and programs without a data module pass without reserving. m_reserved then stays false
// and closeRun() has nothing to release.
bool TRunFrame::reserveTables()
{
    if (m_preview || !DMTolvaren())
        return true;
    QStringList ordered;
    for (const TRunTableLine &t : std::as_const(m_tables))
        ordered.append(t.text);
    QString busy;
    // The tables busy elsewhere come back through the captured variable, because
    // updateThreadList() itself returns nothing.
    updateThreadList([&] {
        busy = DMTolvaren()->ReserveTabelasThreads(
            int(m_p.threadId), ordered.join(QLatin1String("\r\n")), m_repository->database());
    });
    if (!busy.isEmpty()) {
        reportBusyTables(busy);
        return false;
    }
    // Not set on a refusal, so that closeRun() does not close table rows for a run that never
    // obtained them.
    m_reserved = true;
    return true;
}

void TRunFrame::reportBusyTables(const QString &answer)
{
    const QString first = m_busyLine + runSuffix();
    const QString last = QStringLiteral("PROCESSO ABORTADO") + runSuffix();
    memo(first);
    memo(answer);
    memo(QStringLiteral("Verifique."));
    memo(last);
    schedule(QStringList{first, answer, QStringLiteral("Verifique."), last}.join(u'\r'));
}

// The update may run more than once, so it has to be repeatable. The data module is tested here,
// which is why the callbacks use it without a test. A final failure is written as a line and does
// not stop the run.
void TRunFrame::updateThreadList(const std::function<void()> &update)
{
    if (!DMTolvaren())
        return;
    const QString error = RetryThreadListUpdate(update);
    if (!error.isEmpty())
        memo(QStringLiteral("Não foi possível atualizar a lista de threads: ") + error +
             runSuffix());
}

void TRunFrame::tableRunning(const TRunTableLine &table)
{
    if (m_preview)
        return;
    updateThreadList([&] {
        // The empty log and the -1 leave the table's log state as it is; a result comes only with
        // tableTerminated().
        DMTolvaren()->SetTabelasThreads(int(m_p.threadId), table.order, table.name,
                                        QStringLiteral("Running"), m_repository->database(),
                                        QString(), -1);
    });
    StampConversionTable(m_repository->database(), table.id, 1);
}

// Does nothing without a repository. Unlike in tableRunning(), a stamp that fails is merely
// written, so closing one table's row does not end the run.
void TRunFrame::tableTerminated(const TRunTableLine &table, const QString &log, int logState)
{
    if (m_preview || !m_repository)
        return;
    updateThreadList([&] {
        DMTolvaren()->SetTabelasThreads(int(m_p.threadId), table.order, table.name,
                                        QStringLiteral("Terminated"), m_repository->database(),
                                        log, logState);
    });
    try {
        StampConversionTable(m_repository->database(), table.id, 2);
    } catch (const Error &error) {
        memo(error.message());
    }
}

void TRunFrame::clearRunLogs()
{
    QStringList errors;
    QList<int> tableIds;
    for (const TRunTableLine &table : std::as_const(m_tables))
        tableIds << table.id;
    // The collected errors are written only when the deletion reports failure, and the run goes on
    // regardless.
    if (!DeleteConversionLog(m_p.ConversaoId, tableIds, m_repository->database(), &errors))
        for (const QString &e : std::as_const(errors))
            memo(e);
}

// The repository must be open, but source and target may be missing: their databases then keep the
// context's defaults.
TTriggerContext TRunFrame::triggerContext() const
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
    if (m_source)
        c.source = m_source->database();
    if (m_target)
        c.target = m_target->database();
    // A missing connection yields false, so a flag is true only for an open side that reports
    // having no transactions.
    c.sourceNoTransactions = m_source && m_source->noTransactions();
    c.targetNoTransactions = m_target && m_target->noTransactions();
    return c;
}

// Asks nothing of the source connection, so it works even when openSource() left none.
SourceTextContext TRunFrame::sourceTextContext() const
{
    SourceTextContext context;
    context.repository = m_repository->database();
    context.projectId = m_p.ConversaoId;
    context.sourceFileFolder = m_p.CaminhoArqOrig;
    context.sourceEngine = m_p.TpBaseOrg;
    context.targetEngine = m_p.TpBaseDest;
    context.sourceVersion = m_p.DriverVersaoOrig;
    context.targetVersion = m_p.DriverVersaoDest;
    return context;
}

// Both lists are appended to and never cleared here. A query that fails for a later kind raises
// after the scripts of earlier kinds were already added.
void TRunFrame::readRecordTriggers(int tableId, TRecordTriggers &triggers,
                                   QStringList &params) const
{
    QSqlDatabase repository = m_repository->database();
    // Asking kind by kind puts all scripts of kind 1 before those of kind 2, and so on; within a
    // kind the query's order stands.
    for (int kind = 1; kind <= 4; ++kind) {
        QStringList lines;
        BuildTriggerQuery(lines, tableId, kind, true);
        QSqlQuery q(repository);
        q.setForwardOnly(true);
        if (!q.exec(lines.join(u'\n')))
            throw Error(q.lastError().text().trimmed());
        while (q.next()) {
            // Variables are replaced before the parameter names are collected, so a parameter that
            // arrives through a variable's text is found as well.
            const QString text = ReplaceVariables(q.value(1).toString(), m_p.ConversaoId,
                                                  repository, m_p.CaminhoArqOrig);
            // The label tells the scripts apart: kind 2, sequence 3 and the name " Fill " give
            // "2:Seq3<Fill>".
            triggers.append({QString::number(kind) + QStringLiteral(":Seq") +
                                 q.value(5).toString() + u'<' + q.value(0).toString().trimmed() +
                                 u'>',
                             text});
            AddSqlParamNames(text, params);
        }
    }
}

// Later calls return the same host until closeRun() destroys it. The caller gets a borrowed
// pointer, and the first call needs the repository open.
TCodeImplement *TRunFrame::codeHost()
{
    if (!m_host)
        m_host = MakeRunCodeHost([this](const QString &line) { memo(line); }, m_p.ConversaoId,
                                 m_repository->database(), m_p.threadId, m_p.TpBaseOrg,
                                 m_p.DriverVersaoOrig, m_p.TpBaseDest, m_p.DriverVersaoDest,
                                 m_p.control);
    return m_host.get();
}

// end() stands outside the try block, so its own failure cannot make it run twice. If it throws
// while another exception is being handled, the new one replaces the first and the original cause
// is lost.
void TRunFrame::runGuarded(const std::function<void()> &body, const std::function<void()> &end)
{
    try {
        body();
    } catch (const Abort &) {
    } catch (...) {
        end();
        throw;
    }
    end();
}

// The order is the point here: the last line is logged before the schedule log is handed over, and
// the work on the repository is done before the connections go.
void TRunFrame::closeRun(const QString &lastLine)
{
    memo(lastLine);
    schedule(lastLine);
    if (m_scheduled && m_p.finishScheduleLog)
        m_p.finishScheduleLog(m_scheduleLog);
    // The run may end because the repository never opened, so the steps that write to it depend on
    // this test.
    const bool repository = m_repository && m_repository->isOpen();
    if (m_reserved && repository) {
        // Cleared before the update, so that a second call would not release the tables again.
        m_reserved = false;
        updateThreadList([&] {
            DMTolvaren()->SetFinTabelasThreads(int(m_p.threadId), QStringLiteral("Terminated"),
                                               m_repository->database());
        });
    }
    if (m_purgeRunLogs && repository) {
        QStringList errors;
        PurgeRunLogs(m_p.ConversaoId, m_repository->database(), &errors);
        for (const QString &e : std::as_const(errors))
            memo(e);
    }
    // The handler goes before the host it reaches, and the host before the connections it was made
    // to work with.
    if (m_p.control)
        m_p.control->setStopHandler({});
    m_host.reset();
    m_source.reset();
    m_target.reset();
    m_repository.reset();
    TrimWorkingSet();
}

} // namespace tolvaren
