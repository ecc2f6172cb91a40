/*
 * Compares what the recorded upgrade steps should have left in a repository database with what its
 * system catalogue holds, and decides whether a connection may go on. Step statements are parsed
 * into objects and catalogue rows are read into a set; both sides meet through the text keys of
 * objectKey, so they must build them alike. InspectRepository collects the findings in a
 * RepositoryDamage within one snapshot. CheckRepositoryOnConnect then refuses the connection, has
 * the file repaired, or deletes ZARN_VERSAO rows so that steps run again. A failing query raises
 * Error; a refused connection ends in Abort.
 */
#include "repository/repositoryhealth.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "db/transactionguard.h"
#include "db/sqlerrortext.h"
#include "repository/repositoryrepair.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {
namespace {

// The damage reports, shown when the desktop connects to the repository.
struct RepositoryHealth
{
    // Gives the free functions below a tr() with the context "RepositoryHealth"; renaming the
    // struct would detach their texts from existing translations.
    Q_DECLARE_TR_FUNCTIONS(RepositoryHealth)
};

using Kind = UpgradeStepObject::Kind;

// One statement form and the capture groups that hold its names. Group 0 of a match is the whole
// text and so can never be a table name, which leaves 0 free to mean "no table".
struct StatementPattern
{
    QRegularExpression pattern;
    Kind kind;
    int tableGroup; // 0 when the object belongs to no table
    int nameGroup;
    bool drops;
};

// The first match wins. With the column pattern ahead, "ALTER TABLE T ADD CONSTRAINT K ..." would
// be read as a column named CONSTRAINT. A statement that fits no pattern, such as an UPDATE,
// yields no object and is not checked, so a new form of creation needs its own entry here. The
// expressions are built once, on the first call.
const QList<StatementPattern> &statementPatterns()
{
    static const auto rx = [](const char *text) {
        return QRegularExpression(QString::fromLatin1(text),
                                  QRegularExpression::CaseInsensitiveOption);
    };
    // Order matters: a constraint is added with ADD too.
    static const QList<StatementPattern> patterns = {
        {rx(R"(^CREATE\s+(?:GENERATOR|SEQUENCE)\s+(\w+))"), Kind::Generator, 0, 1, false},
        {rx(R"(^CREATE\s+TABLE\s+(\w+))"), Kind::Table, 0, 1, false},
        {rx(R"(^ALTER\s+TABLE\s+(\w+)\s+ADD\s+CONSTRAINT\s+(\w+))"), Kind::Constraint, 1, 2,
         false},
        {rx(R"(^ALTER\s+TABLE\s+(\w+)\s+DROP\s+CONSTRAINT\s+(\w+))"), Kind::Constraint, 1, 2,
         true},
        {rx(R"(^ALTER\s+TABLE\s+(\w+)\s+ADD\s+(\w+))"), Kind::Column, 1, 2, false},
        {rx(R"(^CREATE\s+(?:UNIQUE\s+)?(?:(?:ASC|ASCENDING|DESC|DESCENDING)\s+)?INDEX\s+(\w+))"),
         Kind::Index, 0, 1, false},
        {rx(R"(^CREATE\s+(?:OR\s+ALTER\s+)?TRIGGER\s+(\w+))"), Kind::Trigger, 0, 1, false},
    };
    return patterns;
}

// Example: column Zarn_Y of table Zarn_X gives "3|ZARN_X|ZARN_Y", while an index IX gives "5||IX"
// whatever table is passed. The leading kind number keeps a table and an index of the same name
// apart. Upper case makes the spelling in a step's statement irrelevant.
QString objectKey(Kind kind, const QString &table, const QString &name)
{
    // Constraint, index, trigger and generator names are unique in the database; columns
    // are unique within their table.
    const QString owner = kind == Kind::Column ? table.toUpper() : QString();
    return QString::number(int(kind)) + u'|' + owner + u'|' + name.toUpper();
}

QString objectKey(const UpgradeStepObject &object)
{
    return objectKey(object.kind, object.table, object.name);
}

// Catalogue row kinds of repositoryCatalogueSql().
Kind catalogueKind(const QString &letter)
{
    static const QHash<QString, Kind> kinds = {
        {QStringLiteral("T"), Kind::Table},      {QStringLiteral("C"), Kind::Column},
        {QStringLiteral("G"), Kind::Generator},  {QStringLiteral("K"), Kind::Constraint},
        {QStringLiteral("I"), Kind::Index},      {QStringLiteral("R"), Kind::Trigger},
    };
    // A letter outside the table gives None. "P", the row of pages without a table, is one of
    // them, so readCatalogue has to recognise it by the letter itself.
    return kinds.value(letter, Kind::None);
}

} // namespace

QString UpgradeStepObject::text() const
{
    switch (kind) {
    case Kind::Generator:
        return QStringLiteral("generator ") + name;
    case Kind::Table:
        return QStringLiteral("tabela ") + name;
    case Kind::Column:
        return QStringLiteral("campo ") + table + u'.' + name;
    case Kind::Constraint:
        return QStringLiteral("constraint ") + name;
    case Kind::Index:
        return QStringLiteral("índice ") + name;
    case Kind::Trigger:
        return QStringLiteral("trigger ") + name;
    case Kind::None:
        break;
    }
    return {};
}

// Reads the object from the start of the statement alone; nothing is looked up in the database.
// Example: "alter table t add c integer" gives kind Column, table T and name C, with drops false.
// When no pattern fits, the default object with kind None is returned.
UpgradeStepObject upgradeStepObject(const UpgradeStep &step)
{
    // The patterns are anchored with ^, so a leading blank or line break would leave the step
    // unrecognised.
    const QString statement = step.statement.trimmed();
    for (const StatementPattern &p : statementPatterns()) {
        const QRegularExpressionMatch match = p.pattern.match(statement);
        if (!match.hasMatch())
            continue;
        UpgradeStepObject object;
        object.kind = p.kind;
        // Group 0 would return the whole matched text, hence the test before capturing.
        object.table = p.tableGroup ? match.captured(p.tableGroup).toUpper() : QString();
        object.name = match.captured(p.nameGroup).toUpper();
        object.drops = p.drops;
        return object;
    }
    return {};
}

// Table names come first, then a sentence for each orphan relation id, for example "páginas da
// tabela nº 140, que não existe mais", because such an id no longer has a name to show.
QStringList RepositoryDamage::damagedObjects() const
{
    QStringList lines = unusableTables;
    for (int relation : orphanPageRelations)
        lines << QStringLiteral("páginas da tabela nº %1, que não existe mais").arg(relation);
    return lines;
}

// Keeps the order of missingObjects, which InspectRepository delivers sorted by step number.
QList<int> RepositoryDamage::missingSteps() const
{
    QList<int> steps;
    for (const MissingStepObject &m : missingObjects)
        steps << m.step;
    return steps;
}

// A table is unusable when its current format is missing: RDB$FORMAT 0 or NULL, or no
// RDB$FORMATS row for it. System tables have no rows there and are left out.
const QString UnusableFormatCondition =
    QStringLiteral(R"(R.RDB$FORMAT IS NULL OR R.RDB$FORMAT = 0 OR NOT EXISTS (
                SELECT 1 FROM RDB$FORMATS F
                WHERE F.RDB$RELATION_ID = R.RDB$RELATION_ID AND F.RDB$FORMAT = R.RDB$FORMAT))");

// The meaning of the columns depends on KIND: a "T" row carries the table name in OWNER_NAME, a
// "P" row the relation id as text, and the others their own name in OBJECT_NAME. UNUSABLE can be 1
// only on "T" and "P" rows. The "P" part compares with all relations, system ones included, so
// that the pages of system tables do not count as orphans; its GROUP BY gives one row per id
// however many pages remain. readCatalogue reads the columns by position, so their order must
// stay.
QString repositoryCatalogueSql()
{
    return QStringLiteral(R"(SELECT CAST('T' AS VARCHAR(1)) AS KIND,
       CAST(TRIM(R.RDB$RELATION_NAME) AS VARCHAR(63)) AS OWNER_NAME,
       CAST('' AS VARCHAR(63)) AS OBJECT_NAME,
       CASE WHEN %1 THEN 1 ELSE 0 END AS UNUSABLE
FROM RDB$RELATIONS R
WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0
UNION ALL
SELECT 'P', CAST(P.RDB$RELATION_ID AS VARCHAR(63)), '', 1
FROM RDB$PAGES P
WHERE NOT EXISTS (SELECT 1 FROM RDB$RELATIONS R WHERE R.RDB$RELATION_ID = P.RDB$RELATION_ID)
GROUP BY P.RDB$RELATION_ID
UNION ALL
SELECT 'C', TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), 0
FROM RDB$RELATION_FIELDS RF
WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0
UNION ALL
SELECT 'G', '', TRIM(G.RDB$GENERATOR_NAME), 0
FROM RDB$GENERATORS G
WHERE COALESCE(G.RDB$SYSTEM_FLAG, 0) = 0
UNION ALL
SELECT 'K', TRIM(RC.RDB$RELATION_NAME), TRIM(RC.RDB$CONSTRAINT_NAME), 0
FROM RDB$RELATION_CONSTRAINTS RC
WHERE RC.RDB$CONSTRAINT_TYPE <> 'NOT NULL'
UNION ALL
SELECT 'I', TRIM(I.RDB$RELATION_NAME), TRIM(I.RDB$INDEX_NAME), 0
FROM RDB$INDICES I
WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0
UNION ALL
SELECT 'R', TRIM(TR.RDB$RELATION_NAME), TRIM(TR.RDB$TRIGGER_NAME), 0
FROM RDB$TRIGGERS TR
WHERE COALESCE(TR.RDB$SYSTEM_FLAG, 0) = 0)")
        .arg(UnusableFormatCondition);
}

// The name is compared as given, without changing its case, so it must be spelled as the catalogue
// stores it.
bool tableHasUsableFormat(QSqlDatabase db, const QString &table)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT CASE WHEN %1 THEN 1 ELSE 0 END FROM RDB$RELATIONS R "
                                 "WHERE R.RDB$RELATION_NAME = ?")
                      .arg(UnusableFormatCondition));
    query.addBindValue(table);
    if (!query.exec())
        throw Error(sqlErrorText(query.lastError()));
    // A table that is not in the catalogue gives no row and so counts as not usable.
    return query.next() && query.value(0).toInt() == 0;
}

namespace {

// Fills two results in one pass: the damage lists, and the keys of everything that exists, against
// which missingObjects compares the steps.
void readCatalogue(QSqlDatabase db, RepositoryDamage &damage, QSet<QString> &existing)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(repositoryCatalogueSql()))
        throw Error(sqlErrorText(query.lastError()));
    while (query.next()) {
        const Kind kind = catalogueKind(query.value(0).toString());
        const QString owner = query.value(1).toString().trimmed();
        if (query.value(0).toString() == QLatin1String("P")) {
            damage.orphanPageRelations << owner.toInt();
        } else if (kind == Kind::Table) {
            // The name of a table stands in the owner column; it is passed as the object name so
            // that the key equals the one built from a CREATE TABLE statement.
            existing.insert(objectKey(kind, QString(), owner));
            if (query.value(3).toInt() != 0)
                damage.unusableTables << owner;
        } else {
            // The owner is passed for each of these kinds, but objectKey uses it for columns only.
            existing.insert(objectKey(kind, owner, query.value(2).toString().trimmed()));
        }
    }
}

struct RecordedStep
{
    QString description;
    bool failed = false;
};

// Two views of ZARN_VERSAO: `all` tells which step is the first without a row, and `expected`
// tells whose objects to look for. A step that the user marked is in `all` only, so it is neither
// claimed nor compared.
struct RecordedSteps
{
    QSet<int> all;                          // every row
    QHash<int, RecordedStep> expected;      // steps whose objects must exist
};

RecordedSteps readRecordedSteps(QSqlDatabase db)
{
    RecordedSteps recorded;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT ZARN_VERSAO_ID, ZARN_DESCRICAO, ZARN_MSG, ZARN_ERRO "
                                   "FROM ZARN_VERSAO")))
        throw Error(sqlErrorText(query.lastError()));
    while (query.next()) {
        const int step = query.value(0).toInt();
        recorded.all.insert(step);
        // A step that the user marked as done never ran: what it lacks is the user's choice,
        // not damage. A failed step left nothing either, and what depends on it fails.
        const bool failed = query.value(3).toString().trimmed() != QLatin1String("N");
        // Any ZARN_ERRO other than "N" counts as failed, NULL included, since it reads as an empty
        // text. A failed step stays expected even if its message is the marking text.
        if (!failed && query.value(2).toString().trimmed() == UpgradeStepMarkedMessage)
            continue;
        recorded.expected.insert(step, {query.value(1).toString().trimmed(), failed});
    }
    return recorded;
}

// Inserts the step's row in the open transaction, which is rolled back afterwards. The
// insert waits while another station runs the step and fails once it has recorded it; once
// it succeeds that station, and every other, waits at this step until the rollback.
bool claimStep(QSqlDatabase db, const UpgradeStep &step, QString &refusal)
{
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO ZARN_VERSAO (ZARN_VERSAO_ID, ZARN_DESCRICAO, "
                                  "ZARN_DESENVOLVEDOR) VALUES (?, ?, ?)"));
    insert.addBindValue(step.number);
    insert.addBindValue(step.description.left(200));
    insert.addBindValue(UpgradeStepDeveloper);
    if (insert.exec())
        return true;
    // Kept for the caller, which shows the last refusal if no attempt succeeds.
    refusal = sqlErrorText(insert.lastError());
    return false;
}

// What the recorded steps should have left and is not there, in step order: a later drop
// cancels an earlier creation, a later creation replaces it.
QList<MissingStepObject> missingObjects(const QList<UpgradeStep> &steps,
                                        const QHash<int, RecordedStep> &recordedSteps,
                                        const QSet<QString> &existing)
{
    // Replays the recorded steps in list order. If step 10 adds constraint K and step 20 drops it,
    // nothing is expected; if step 20 creates K again instead, the entry names step 20. The hash
    // has no order of its own, so the keys are also listed in `order`.
    QHash<QString, MissingStepObject> expected;
    QStringList order;
    for (const UpgradeStep &step : steps) {
        const auto recorded = recordedSteps.constFind(step.number);
        // A step without a recorded row changes nothing here, and neither does one marked by the
        // user: if it was a drop, the object is still expected, because the drop never ran.
        if (recorded == recordedSteps.cend())
            continue;
        const UpgradeStepObject object = upgradeStepObject(step);
        if (object.kind == Kind::None)
            continue;
        const QString key = objectKey(object);
        if (object.drops) {
            // A drop recorded as failed also cancels the expectation. The object may then still
            // exist, which goes unreported, since only absence is looked for.
            expected.remove(key);
            continue;
        }
        if (!expected.contains(key))
            order << key;
        expected.insert(key, {step.number, recorded->description, object, recorded->failed});
    }
    QList<MissingStepObject> missing;
    for (const QString &key : order) {
        if (expected.contains(key) && !existing.contains(key))
            missing << expected.value(key);
    }
    // Needed because a replaced object keeps its first place in `order`. With K created by step 5
    // and again by step 30, and T by step 10, the list would read 30, 10.
    std::sort(missing.begin(), missing.end(),
              [](const MissingStepObject &a, const MissingStepObject &b) { return a.step < b.step; });
    return missing;
}

} // namespace

RepositoryDamage InspectRepository(QSqlDatabase db, const QList<UpgradeStep> &steps)
{
    // Another station may be upgrading the repository right now: a step that it commits
    // between two reads would look done without its objects, and the pages that it makes
    // while it commits would look like pages without a table. So everything is read in one
    // snapshot in which no step is in flight: the first step without a row is claimed there.
    // A station that recorded it meanwhile means a new snapshot.
    QString refusal;
    for (int attempt = 0; attempt < 200; ++attempt) {
        TransactionGuard snapshot(db, false);
        // Inside a caller's transaction its snapshot serves, unclaimed.
        const bool own = snapshot.begin();
        // Both results are new in each attempt, so nothing read in an abandoned snapshot gets into
        // the next one.
        RepositoryDamage damage;
        QSet<QString> existing;
        readCatalogue(db, damage, existing);
        // ZARN_VERSAO itself may be what is broken: nothing more is read then.
        if (!damage.unusableTables.isEmpty())
            return damage;
        // Orphan pages alone do not stop the reading, so a damaged result can carry missing
        // objects too.
        const RecordedSteps recorded = readRecordedSteps(db);
        if (own) {
            // With steps 1 to 5 and rows for 1, 2 and 3, step 4 is the one to claim. When each
            // step has a row there is nothing to claim and the reads stand as they are.
            const auto next = std::find_if(steps.cbegin(), steps.cend(), [&](const UpgradeStep &s) {
                return !recorded.all.contains(s.number);
            });
            // Whatever the reason for the refusal, the attempt is dropped and the catalogue read
            // again. The comparison below must therefore come after the claim.
            if (next != steps.cend() && !claimStep(db, *next, refusal))
                continue;
        }
        damage.missingObjects = missingObjects(steps, recorded.expected, existing);
        return damage;
    }
    throw Error(
        RepositoryHealth::tr("Não foi possível verificar a Base de Conhecimento: %1").arg(refusal));
}

namespace {

// The damage named, one object a line, and what to do about it.
QString damageMessage(const QStringList &objects, const QString &action)
{
    // The line breaks are converted before the objects are put in. In the other order the breaks
    // of the joined list, already "\r\n", would become "\r\r\n".
    return RepositoryHealth::tr(
               "Atenção A Base de Conhecimento está danificada: o Firebird não consegue usar as "
               "tabelas abaixo (a definição delas ficou incompleta, provavelmente por uma "
               "atualização interrompida).\n%1\n")
               .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
               .arg(objects.join(QStringLiteral("\r\n"))) +
           action;
}

} // namespace

QString unusableTablesMessage(const QStringList &tables)
{
    return damageMessage(tables, RepositoryHealth::tr(
                                     "Restaure a última cópia de segurança da Base de "
                                     "Conhecimento (gbak -c) ou selecione outra base. A conexão "
                                     "foi cancelada para não danificar mais a base."));
}

QString repairRepositoryQuestion(const QStringList &objects)
{
    return damageMessage(objects, RepositoryHealth::tr(
                                      "Deseja repará-la agora? O Tolvaren fará uma cópia de "
                                      "segurança da base e a restaurará num arquivo novo, que "
                                      "tomará o lugar dela; o arquivo danificado será mantido ao "
                                      "lado. Feche antes o Tolvaren nas outras estações e o "
                                      "serviço. Respondendo Não, a conexão é cancelada."));
}

// Example line: step 12 with description "Nova tabela" that creates ZARN_X gives "12 - Nova tabela
// (tabela ZARN_X)". Description and object are put in by a single arg call, so a "%3" inside a
// description is not taken for a placeholder.
QString missingObjectsMessage(const QList<MissingStepObject> &missing, bool offerRerun)
{
    QStringList lines;
    for (const MissingStepObject &m : missing) {
        lines << (m.failed ? RepositoryHealth::tr("%1 - %2 (%3, registrada com erro)")
                           : QStringLiteral("%1 - %2 (%3)"))
                     .arg(m.step)
                     .arg(m.description, m.object.text());
    }
    const QString text =
        offerRerun
            ? RepositoryHealth::tr(
                  "Atenção A Base de Conhecimento está incompleta: as versões abaixo estão "
                  "registradas, mas o que elas criam não existe.\n%1\n"
                  "Deseja executar essas versões novamente agora? Para restaurar uma cópia de "
                  "segurança antes, responda Não; depois use \"Reprocessar Versão\" na janela "
                  "Versões.")
            : RepositoryHealth::tr(
                  "Atenção A Base de Conhecimento está incompleta: as versões abaixo estão "
                  "registradas, mas o que elas criam não existe.\n%1\n"
                  "Restaure uma cópia de segurança ou, no Tolvaren, use \"Reprocessar Versão\" "
                  "na janela Versões para cada uma delas e conecte a base novamente.");
    return QString(text)
        .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
        .arg(lines.join(QStringLiteral("\r\n")));
}

// Damage is settled before missing objects are considered, as steps must not run on a damaged
// file. Missing objects alone never refuse the connection: a warning or a No returns an empty list
// and the connection goes on.
QList<int> CheckRepositoryOnConnect(QSqlDatabase db, bool offerRerun)
{
    const RepositoryDamage damage =
        InspectRepository(db, upgradeStepsPart1() + upgradeStepsPart2());
    if (damage.isDamaged()) {
        // Without offerRerun nobody is asked anything, and canRepairRepository is not even called.
        if (!offerRerun || !canRepairRepository(db)) {
            showError(unusableTablesMessage(damage.damagedObjects()));
            throw Abort();
        }
        if (!askQuestion(repairRepositoryQuestion(damage.damagedObjects()), false))
            throw Abort();
        QString kept;
        try {
            kept = RepairRepository(db);
        } catch (const Error &error) {
            showError(RepositoryHealth::tr("Não foi possível reparar a Base de Conhecimento: %1")
                          .arg(error.message()));
            throw Abort();
        }
        // The repair counts only once the connection is open and a new inspection finds no damage.
        // This check also keeps the recursive call below from starting on a file that is still
        // damaged. The message repeats the objects found before the repair.
        if (!db.isOpen() ||
            InspectRepository(db, upgradeStepsPart1() + upgradeStepsPart2()).isDamaged()) {
            showError(unusableTablesMessage(damage.damagedObjects()));
            throw Abort();
        }
        showInformation(RepositoryHealth::tr("Base de Conhecimento reparada. A base danificada "
                                             "foi mantida em %1.")
                            .arg(kept));
        // The first findings describe the damaged file, and with an unusable table its steps were
        // not even read, so the missing objects must be looked for afresh.
        return CheckRepositoryOnConnect(db, offerRerun);
    }
    if (damage.missingObjects.isEmpty())
        return {};
    if (!offerRerun) {
        showWarning(missingObjectsMessage(damage.missingObjects, false));
        return {};
    }
    if (!askQuestion(missingObjectsMessage(damage.missingObjects, true), false))
        return {};
    const QList<int> steps = damage.missingSteps();
    // One transaction for all the rows: if a delete fails, the throw leaves before commit(), so
    // the steps are not released in part.
    TransactionGuard transaction(db);
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM ZARN_VERSAO WHERE ZARN_VERSAO_ID = ?"));
    for (int step : steps) {
        remove.addBindValue(step);
        if (!remove.exec())
            throw Error(sqlErrorText(remove.lastError()));
    }
    // Ends the statement before its transaction is committed.
    remove.finish();
    transaction.commit();
    return steps;
}

} // namespace tolvaren
