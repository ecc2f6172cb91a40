#pragma once

#include "repository/upgradesteps.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// What an upgrade step leaves in the catalogue, read from its statement: a generator, a
// table, a column, a constraint, an index or a trigger; data steps and column moves leave
// nothing to look for. A step that drops a constraint names it with `drops` set.
struct UpgradeStepObject
{
    enum class Kind { None, Generator, Table, Column, Constraint, Index, Trigger };
    Kind kind = Kind::None;
    QString table; // the table it belongs to (Column, Constraint)
    QString name;  // the object's own name
    bool drops = false;

    // "tabela ZARN_X", "campo ZARN_X.ZARN_Y", ... as the messages name it.
    QString text() const;
};

UpgradeStepObject upgradeStepObject(const UpgradeStep &step);

// A step recorded in ZARN_VERSAO, as done or as failed, whose object is not in the catalogue.
struct MissingStepObject
{
    int step = 0;
    QString description;
    UpgradeStepObject object;
    bool failed = false; // recorded as failed
};

// The damage that a connection to a repository must not walk into.
struct RepositoryDamage
{
    // Tables whose current record format the engine does not have (a definition that an
    // interrupted change left half written): touching them can bring the engine down.
    QStringList unusableTables;
    // Relation ids that still own pages but have no table: what a table creation killed in
    // the middle leaves behind. A later table that gets the same id comes out unusable.
    QList<int> orphanPageRelations;
    QList<MissingStepObject> missingObjects;

    bool isDamaged() const { return !unusableTables.isEmpty() || !orphanPageRelations.isEmpty(); }
    bool isEmpty() const { return !isDamaged() && missingObjects.isEmpty(); }
    QList<int> missingSteps() const;
    // One line per unusable table and per orphan relation, as the message lists them.
    QStringList damagedObjects() const;
};

// The catalogue query behind InspectRepository: one row per user table (with a flag for
// an unusable format), column, generator, constraint, index and trigger, and one per
// relation id whose pages have no table.
QString repositoryCatalogueSql();

// True when the table exists with a usable current format. Raises Error when the query fails.
bool tableHasUsableFormat(QSqlDatabase db, const QString &table);

// Reads the catalogue and, when no table is unusable, ZARN_VERSAO, both in one snapshot in
// which no other station is in the middle of a step (the first step without a row is
// claimed there, and released by a rollback), and compares the objects of the recorded steps,
// done or failed, with what exists. A step whose object a later recorded step drops is not
// expected, nor one that the user marked as done without running it. Raises Error when a
// query fails.
RepositoryDamage InspectRepository(QSqlDatabase db, const QList<UpgradeStep> &steps);

// The messages that name the damage and what to do about it. The question asks whether to
// run the steps again now; without `offerRerun` the text only says how.
QString unusableTablesMessage(const QStringList &tables);
// Asks whether to repair the damaged repository through a backup and a restore.
QString repairRepositoryQuestion(const QStringList &objects);
QString missingObjectsMessage(const QList<MissingStepObject> &missing, bool offerRerun);

// The check made on connecting to a repository, cheap on a healthy one (two queries).
// Unusable tables or orphan pages: with `offerRerun` on a local file the user is offered the
// repair (RepairRepository) and the check starts again on the repaired file; otherwise, or
// when the user declines or the repair fails, an error message, then Abort (the repository
// must not be used). Steps
// whose objects are missing: with `offerRerun` the user is asked whether to run them again,
// and on Yes their ZARN_VERSAO rows are removed so that the upgrade that follows runs them;
// without it a warning says how. Returns the steps whose rows were removed.
QList<int> CheckRepositoryOnConnect(QSqlDatabase db, bool offerRerun);

} // namespace tolvaren
