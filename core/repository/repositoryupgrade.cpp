/*
 * Brings a repository up to date by running the numbered steps that are not yet listed in
 * ZARN_VERSAO. UpgradeRepository takes the lock, checks the repository and walks both step lists;
 * for each step due, RunUpgradeSteps fills the statement list and RecordRepositoryVersion runs it
 * and writes its row. A failed step gets a row too, marked as an error, so it is not tried again
 * until ReprocessVersion deletes that row. The list passed around is a work buffer, emptied after
 * each step run, and a table found damaged stops the run.
 */
#include "repository/repositoryupgrade.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "db/sqlerrortext.h"
#include "db/transactionguard.h"
#include "repository/repositoryhealth.h"
#include "repository/upgradelock.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {
namespace {

// What the upgrade window shows; the rows of ZARN_VERSAO keep their Portuguese texts.
struct RepositoryUpgrade
{
    Q_DECLARE_TR_FUNCTIONS(RepositoryUpgrade)
};

// kSuccessStored goes into the row of a step that ran; kSuccessShown is what the list displays
// then, and what MarkVersionExecuted stores.
const QString &kSuccessStored = UpgradeStepRanMessage;
const QString &kSuccessShown = UpgradeStepMarkedMessage;
const QString kFailurePrefix = QStringLiteral("Ocorreu o Seguinte Erro: ");

// The repository's texts are ISO8859_1: a character it cannot hold would make the insert
// of the failure row itself fail.
QString latin1Safe(QString text)
{
    // An é (0xE9) stays, while a euro sign (0x20AC) becomes a question mark. The length does not
    // change.
    for (QChar &c : text) {
        if (c.unicode() > 0xFF)
            c = QLatin1Char('?');
    }
    return text;
}

} // namespace

// Without a view the object's own silent one is used, so m_view is never null and the methods call
// it unchecked.
TRepositoryUpgrade::TRepositoryUpgrade(QSqlDatabase db, RepositoryUpgradeView *view)
    : m_db(std::move(db)), m_view(view ? view : &m_silentView)
{
}

void TRepositoryUpgrade::UpgradeRepository(QStringList &Statements)
{
    // One station upgrades at a time; the others wait and then find the steps done.
    bool waitShown = false;
    // Declared before the lock so that the message is also closed when taking the lock throws.
    const auto closeWait = qScopeGuard([&] {
        if (waitShown)
            m_view->closeWaitMessage();
    });
    TRepositoryUpgradeLock lock(m_db, [&] {
        m_view->showWaitMessage(RepositoryUpgrade::tr(
            "Aguarde: outra estação está atualizando a Base de Conhecimento..."));
        waitShown = true;
    });
    if (waitShown) {
        m_view->closeWaitMessage();
        // Keeps the guard above from closing the message a second time.
        waitShown = false;
    }
    CheckRepositoryOnConnect(m_db, true);
    AddUpgradeStepsPart1(Statements);
    AddUpgradeStepsPart2(Statements);
}

void TRepositoryUpgrade::AddUpgradeStepsPart1(QStringList &Statements)
{
    RunUpgradeSteps(upgradeStepsPart1(), Statements);
}

void TRepositoryUpgrade::AddUpgradeStepsPart2(QStringList &Statements)
{
    RunUpgradeSteps(upgradeStepsPart2(), Statements);
}

// The list should arrive empty: lines already in it would be joined to the first due step. A step
// that fails with an SQL error and has its error row written does not stop the loop; the later
// steps still run.
void TRepositoryUpgrade::RunUpgradeSteps(const QList<UpgradeStep> &steps, QStringList &Statements)
{
    for (const UpgradeStep &step : steps) {
        if (!CheckRepositoryVersion(step.number))
            continue;
        Statements << step.statement.split(QStringLiteral("\r\n"));
        RecordRepositoryVersion(step.number, step.description, UpgradeStepDeveloper, Statements);
        // Nothing more runs on a damaged repository.
        if (!m_damagedTables.isEmpty()) {
            showError(unusableTablesMessage(m_damagedTables));
            throw Abort();
        }
    }
}

// True means the step is due. Any row counts, also one with the error flag. MAX fetches the
// description beside the count without grouping, so exactly one row comes back.
bool TRepositoryUpgrade::CheckRepositoryVersion(int Step)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(1) QTD, MAX(FV.ZARN_DESCRICAO) AS ZARN_DESCRICAO "
                                 "FROM ZARN_VERSAO FV WHERE FV.ZARN_VERSAO_ID = ?"));
    query.addBindValue(Step);
    if (!query.exec() || !query.next())
        throw Error(sqlErrorText(query.lastError()));
    if (query.value(0).toInt() != 0) {
        m_view->setStatusText(RepositoryUpgrade::tr("Checando Versão: %1 - %2")
                                  .arg(Step)
                                  .arg(query.value(1).toString().trimmed()));
        return false;
    }
    m_view->setStatusText(RepositoryUpgrade::tr("Atualizando Versão: %1").arg(Step));
    return true;
}

// Answers false when the query itself fails, instead of throwing: it is asked while another
// failure is being handled, which must not be replaced.
bool TRepositoryUpgrade::stepRecorded(int step)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("SELECT COUNT(1) FROM ZARN_VERSAO WHERE ZARN_VERSAO_ID = ?"));
    query.addBindValue(step);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

// Does not commit; the row belongs to the caller's transaction. Characters are replaced first,
// then the message is cut to VersionMessageWidth.
void TRepositoryUpgrade::insertVersionRow(int step, const QString &description,
                                          const QString &developer, bool isError,
                                          const QString &message)
{
    QSqlQuery insert(m_db);
    insert.prepare(
        QStringLiteral("INSERT INTO ZARN_VERSAO (ZARN_VERSAO_ID, ZARN_DESCRICAO, "
                       "ZARN_DESENVOLVEDOR, ZARN_ERRO, ZARN_MSG) VALUES (?, ?, ?, ?, ?)"));
    insert.addBindValue(step);
    insert.addBindValue(latin1Safe(description.trimmed()));
    insert.addBindValue(latin1Safe(developer.trimmed()));
    insert.addBindValue(isError ? QStringLiteral("S") : QStringLiteral("N"));
    insert.addBindValue(latin1Safe(message).left(VersionMessageWidth));
    if (!insert.exec())
        throw Error(sqlErrorText(insert.lastError()));
}

void TRepositoryUpgrade::RecordRepositoryVersion(int Step, const QString &Description,
                                                 const QString &Developer, QStringList &Statements)
{
    const QString text = Statements.join(QStringLiteral("\r\n"));
    m_view->showWaitMessage(RepositoryUpgrade::tr("Aguarde Atualizando Versão: %1").arg(Step));
    // Runs on each exit, also by exception, so the next step starts with an empty list and the
    // wait message does not stay open.
    const auto cleanup = qScopeGuard([&] {
        m_view->closeWaitMessage();
        Statements.clear();
    });
    const QString today = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));

    QString failure;
    {
        // This block bounds the first transaction: it has ended before the failure row is written
        // below in a second one.
        TransactionGuard transaction(m_db, false);
        if (!transaction.begin()) {
            failure = sqlErrorText(m_db.lastError());
        } else {
            try {
                // The step's row goes first: a station upgrading at the same moment waits
                // here until this transaction ends and then finds the row, so a step never
                // runs twice and no station goes ahead of a step that another is running.
                insertVersionRow(Step, Description, Developer, false, kSuccessStored);
                if (!text.trimmed().isEmpty()) {
                    // exec(text), never prepare(): colons in trigger bodies and blocks are
                    // the server's, not placeholders.
                    QSqlQuery query(m_db);
                    if (!query.exec(text))
                        throw Error(sqlErrorText(query.lastError()));
                }
                // Firebird reports most DDL errors here; the guard ends the transaction
                // even then.
                transaction.commit();
                // Counts steps whose row was written here, failed ones too.
                ++m_recorded;
                // The pages of a creation killed earlier can make a new table come out without
                // a usable format although its statement ran: such a step is not done.
                const UpgradeStepObject object = upgradeStepObject({Step, Description, text});
                // Asked after the commit, since Firebird carries out the definition there. Steps
                // that drop a table or concern another kind of object are not checked.
                if (object.kind == UpgradeStepObject::Kind::Table && !object.drops
                    && !tableHasUsableFormat(m_db, object.name)) {
                    const QString damaged =
                        QStringLiteral("A tabela %1 foi criada sem um formato utilizável: a Base "
                                       "de Conhecimento está danificada.")
                            .arg(object.name);
                    // The row is already committed as a success, so it is changed in a transaction
                    // of its own rather than inserted.
                    runOnVersionRow(QStringLiteral("UPDATE ZARN_VERSAO SET ZARN_ERRO = 'S', "
                                                   "ZARN_MSG = ? WHERE ZARN_VERSAO_ID = ?"),
                                    {latin1Safe(kFailurePrefix + damaged).left(VersionMessageWidth),
                                     Step});
                    // RunUpgradeSteps reads this list after the return and stops there.
                    m_damagedTables << object.name;
                    m_view->AddVersionListItem(
                        {Step, Description.trimmed(), true, damaged, Developer.trimmed(), today});
                    return;
                }
                m_view->AddVersionListItem({Step, Description.trimmed(), false, kSuccessShown,
                                            Developer.trimmed(), today});
                return;
            } catch (const Error &error) {
                failure = error.message();
                // Takes the step's success row back as well, which frees its number for the error
                // row.
                transaction.rollback();
            }
        }
    }

    // Another station recorded the step meanwhile: its row stands.
    if (stepRecorded(Step)) {
        m_view->setStatusText(
            RepositoryUpgrade::tr("Checando Versão: %1 - %2").arg(Step).arg(Description.trimmed()));
        return;
    }
    try {
        TransactionGuard transaction(m_db);
        insertVersionRow(Step, Description, Developer, true, kFailurePrefix + failure);
        transaction.commit();
    } catch (const Error &) {
        // Another station can write the row between the check above and this insert; then its row
        // stands, otherwise the error goes on to the caller.
        if (stepRecorded(Step))
            return;
        throw;
    }
    ++m_recorded;
    m_view->AddVersionListItem(
        {Step, Description.trimmed(), true, failure.trimmed(), Developer.trimmed(), today});
}

// Makes a single change to ZARN_VERSAO in a transaction of its own. Values are bound in list
// order, and a failure reaches the caller as Error.
void TRepositoryUpgrade::runOnVersionRow(const QString &sql, const QVariantList &values)
{
    TransactionGuard transaction(m_db);
    QSqlQuery query(m_db);
    query.prepare(sql);
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (!query.exec())
        throw Error(sqlErrorText(query.lastError()));
    query.finish();
    transaction.commit();
}

// Delivers the highest step number first; each item goes to the view as it is read and is also
// returned.
QList<VersionListItem> TRepositoryUpgrade::LoadVersionHistory()
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.exec(
            QStringLiteral("SELECT FV.ZARN_VERSAO_ID, FV.ZARN_DESCRICAO, FV.ZARN_DATA_ATUALIZACAO, "
                           "FV.ZARN_DESENVOLVEDOR, FV.ZARN_ERRO, FV.ZARN_MSG FROM ZARN_VERSAO FV "
                           "ORDER BY FV.ZARN_VERSAO_ID DESC")))
        throw Error(sqlErrorText(query.lastError()));
    QList<VersionListItem> items;
    while (query.next()) {
        VersionListItem item;
        item.step = query.value(0).toInt();
        item.isError = query.value(4).toString().trimmed() == QLatin1String("S");
        // The mark is added for display only: a failed step reads (Erro) followed directly by its
        // stored description.
        item.description = (item.isError ? QStringLiteral("(Erro)") : QString()) +
                           query.value(1).toString().trimmed();
        item.dateText = query.value(2).toDateTime().date().toString(QStringLiteral("dd-MM-yyyy"));
        item.developer = query.value(3).toString().trimmed();
        item.message = query.value(5).toString().trimmed();
        m_view->AddVersionListItem(item);
        items << item;
    }
    return items;
}

// Only removes the row. The step runs again when UpgradeRepository next finds its number missing,
// and nothing here undoes what it changed before. False means the user declined or the deletion
// failed.
bool TRepositoryUpgrade::ReprocessVersion(int Step)
{
    if (!askQuestion(RepositoryUpgrade::tr("Deseja Realmente Reprocessar Versão Selecionada?")))
        return false;
    try {
        runOnVersionRow(QStringLiteral("DELETE FROM ZARN_VERSAO FV WHERE FV.ZARN_VERSAO_ID = ?"),
                        {Step});
    } catch (const Error &error) {
        showError(error.message());
        return false;
    }
    showInformation(RepositoryUpgrade::tr("Versão Removida Com Sucesso. Para reprocessar a "
                                          "Versão excluída, feche o Sistema e Abra-o Novamente."));
    return true;
}

// Settles an error row by hand without running the step's statement. The row stays, so
// CheckRepositoryVersion goes on treating the step as done.
bool TRepositoryUpgrade::MarkVersionExecuted(int Step)
{
    if (!askQuestion(
            RepositoryUpgrade::tr("Deseja Realmente Marcar a Versão Selecionada como Executada?")))
        return false;
    try {
        runOnVersionRow(QStringLiteral("UPDATE ZARN_VERSAO SET ZARN_MSG = ?, ZARN_ERRO = 'N' "
                                       "WHERE ZARN_VERSAO_ID = ?"),
                        {kSuccessShown, Step});
    } catch (const Error &error) {
        showError(error.message());
        return false;
    }
    showInformation(RepositoryUpgrade::tr("Processo Efetuado com Sucesso."));
    return true;
}

} // namespace tolvaren
