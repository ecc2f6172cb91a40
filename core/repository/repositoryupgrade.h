#pragma once

#include "repository/upgradesteps.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tolvaren {

// One row of the version window's list.
struct VersionListItem
{
    int step = 0;
    QString description;
    bool isError = false;
    QString message;
    QString developer;
    QString dateText; // "dd-mm-yyyy"
};

// What the upgrade reports while it runs; the version window implements it. The default
// implementation shows nothing.
class RepositoryUpgradeView
{
public:
    virtual ~RepositoryUpgradeView() = default;
    virtual void setStatusText(const QString &) {}
    virtual void AddVersionListItem(const VersionListItem &) {}
    virtual void showWaitMessage(const QString &) {}
    virtual void closeWaitMessage() {}
};

// Runs the numbered upgrade steps on a repository connection and records each outcome in
// ZARN_VERSAO: a step runs when it has no row yet, in a transaction of its own, and a
// failed step is recorded as failed and not tried again by itself. Main thread only.
class TRepositoryUpgrade
{
public:
    explicit TRepositoryUpgrade(QSqlDatabase db, RepositoryUpgradeView *view = nullptr);

    // Waits while another station upgrades the repository (TRepositoryUpgradeLock) and holds
    // it for its own run. Checks the repository first (CheckRepositoryOnConnect): unusable tables end the
    // upgrade with Abort after an error message; steps whose objects are missing are
    // offered to run again.
    void UpgradeRepository(QStringList &Statements);
    void AddUpgradeStepsPart1(QStringList &Statements);
    void AddUpgradeStepsPart2(QStringList &Statements);
    // Runs any list of steps the same way (the two parts above use it). A table that a step
    // made without a usable format records the step as failed and ends the run with an
    // error message and Abort.
    void RunUpgradeSteps(const QList<UpgradeStep> &steps, QStringList &Statements);

    // True when the step has no row, so it must run. Raises Error when the table cannot be read.
    bool CheckRepositoryVersion(int Step);
    // Runs the statement in the list (lines joined by CR LF) and records the outcome; the
    // list is cleared in every outcome. Raises Error only when the outcome cannot be
    // recorded at all; the transaction is rolled back first.
    void RecordRepositoryVersion(int Step, const QString &Description, const QString &Developer,
                                 QStringList &Statements);

    // The recorded steps, newest first, as the version window lists them (also sent to the view).
    QList<VersionListItem> LoadVersionHistory();

    // The window's two commands on one step; each asks first and informs after, through
    // the message sink, and tells whether it was done.
    bool ReprocessVersion(int Step);
    bool MarkVersionExecuted(int Step);

    // Steps whose row this object wrote (successes and failures) since it was made.
    int stepsRecorded() const { return m_recorded; }

private:
    bool stepRecorded(int step);
    // One statement on ZARN_VERSAO in a transaction of its own; raises Error.
    void runOnVersionRow(const QString &sql, const QVariantList &values);
    void insertVersionRow(int step, const QString &description, const QString &developer,
                          bool isError, const QString &message);

    QSqlDatabase m_db;
    RepositoryUpgradeView *m_view;
    RepositoryUpgradeView m_silentView;
    int m_recorded = 0;
    QStringList m_damagedTables;
};

// Width of ZARN_VERSAO.ZARN_MSG; longer failure texts are cut to it.
inline constexpr int VersionMessageWidth = 1000;

} // namespace tolvaren
