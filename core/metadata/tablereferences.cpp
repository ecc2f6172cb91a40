/*
 * Reads the foreign keys of a database from the engine's catalogue, writes the statements that
 * drop and add them, and orders tables so that a referenced table comes before those that refer to
 * it. GetTableReferences turns catalogue rows into TableReference records, and the drop and add
 * functions each build SQL from one such record. The records must therefore be read before the
 * constraints are dropped, because the catalogue no longer lists them afterwards. For ordering,
 * ReferenceEdges reduces the records to pairs of table names, which ReferencedFirst sorts together
 * with the caller's table list. No state is kept between calls, and a failing catalogue query
 * raises Error.
 */
#include "metadata/tablereferences.h"

#include "common/error.h"
#include "dialect/identifiers.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <queue>

namespace tolvaren {
namespace {

// The last two columns are the index names of the foreign key and of the key it refers to;
// GetTableReferences looks up the column lists by them.
const QLatin1String kFirebirdReferences(R"(SELECT RC.RDB$CONSTRAINT_NAME, RC.RDB$RELATION_NAME,
RP.RDB$RELATION_NAME, RI.RDB$UPDATE_RULE, RI.RDB$DELETE_RULE, RC.RDB$INDEX_NAME, RP.RDB$INDEX_NAME
FROM RDB$RELATION_CONSTRAINTS RC
JOIN RDB$REF_CONSTRAINTS RI ON RI.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME
JOIN RDB$RELATION_CONSTRAINTS RP ON RP.RDB$CONSTRAINT_NAME = RI.RDB$CONST_NAME_UQ
WHERE RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'
ORDER BY RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_NAME)");
// The order by field position matters: columns are appended as they arrive, and the two sides of a
// key pair up by position.
const QLatin1String kFirebirdSegments(R"(SELECT S.RDB$INDEX_NAME, S.RDB$FIELD_NAME
FROM RDB$INDEX_SEGMENTS S
JOIN RDB$RELATION_CONSTRAINTS C ON C.RDB$INDEX_NAME = S.RDB$INDEX_NAME
WHERE C.RDB$CONSTRAINT_TYPE IN ('FOREIGN KEY', 'PRIMARY KEY', 'UNIQUE')
ORDER BY S.RDB$INDEX_NAME, S.RDB$FIELD_POSITION)");

// PG_GET_CONSTRAINTDEF returns the whole clause, including columns and rules, so those are not
// selected separately.
const QLatin1String kPostgresReferences(R"(SELECT C.CONNAME, N.NSPNAME, T.RELNAME, NF.NSPNAME, TF.RELNAME,
PG_GET_CONSTRAINTDEF(C.OID)
FROM PG_CONSTRAINT C
JOIN PG_CLASS T ON T.OID = C.CONRELID
JOIN PG_NAMESPACE N ON N.OID = T.RELNAMESPACE
JOIN PG_CLASS TF ON TF.OID = C.CONFRELID
JOIN PG_NAMESPACE NF ON NF.OID = TF.RELNAMESPACE
WHERE C.CONTYPE = 'f' AND N.NSPNAME NOT IN ('pg_catalog', 'information_schema')
ORDER BY N.NSPNAME, T.RELNAME, C.CONNAME)");

// Limited to the current database. The order keeps the rows of one key together and in column
// order, which the grouping in GetTableReferences needs.
const QLatin1String kMySqlReferences(R"(SELECT K.CONSTRAINT_NAME, K.TABLE_NAME, K.REFERENCED_TABLE_NAME,
K.COLUMN_NAME, K.REFERENCED_COLUMN_NAME, R.UPDATE_RULE, R.DELETE_RULE
FROM INFORMATION_SCHEMA.KEY_COLUMN_USAGE K
JOIN INFORMATION_SCHEMA.REFERENTIAL_CONSTRAINTS R ON R.CONSTRAINT_SCHEMA = K.CONSTRAINT_SCHEMA
AND R.TABLE_NAME = K.TABLE_NAME AND R.CONSTRAINT_NAME = K.CONSTRAINT_NAME
WHERE K.TABLE_SCHEMA = DATABASE() AND K.REFERENCED_TABLE_NAME IS NOT NULL
ORDER BY K.TABLE_NAME, K.CONSTRAINT_NAME, K.ORDINAL_POSITION)");

// The key name is not available here, so P.ID, which numbers the keys within a table, tells them
// apart. The quoted column names are SQL keywords.
const QLatin1String kSqliteReferences(R"(SELECT M.NAME, P."table", P."from", P."to", P.ON_UPDATE, P.ON_DELETE, P.ID
FROM SQLITE_MASTER M JOIN PRAGMA_FOREIGN_KEY_LIST(M.NAME) P
WHERE M.TYPE = 'table'
ORDER BY M.NAME, P.ID, P.SEQ)");

// Returns the executed query standing before its first row, so callers start with next().
// Forward-only has to be set before exec to take effect.
QSqlQuery readCatalogue(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw Error(q.lastError().text().trimmed());
    return q;
}

// Trimming removes the padding of fixed-width catalogue columns; without it, index names might not
// match as hash keys and padded names would end up inside quotes. Null gives empty text.
QString text(const QSqlQuery &q, int column)
{
    const QVariant value = q.value(column);
    return (value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                    : value.toString())
        .trimmed();
}

// A rule as the catalogues write it; empty for the default, which is written as nothing.
QString rule(const QString &value)
{
    // For example "SET_NULL" becomes "SET NULL", while "RESTRICT" gives empty text, so
    // AddTableReferenceSql writes no clause for it.
    const QString upper = value.trimmed().toUpper().replace(u'_', u' ');
    if (upper.isEmpty() || upper == QLatin1String("NO ACTION") || upper == QLatin1String("RESTRICT"))
        return {};
    return upper;
}

bool isFirebirdFamily(const QString &engine)
{
    return engine == QLatin1String("Firebird") || engine == QLatin1String("Interbase");
}

QString tableSql(const QString &engine, const QString &schema, const QString &table)
{
    const QString name = quoteIdentifierAlways(engine, table);
    return schema.isEmpty() ? name : quoteIdentifierAlways(engine, schema) + u'.' + name;
}

QString columnsSql(const QString &engine, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &column : columns)
        quoted << quoteIdentifierAlways(engine, column);
    return quoted.join(QStringLiteral(", "));
}

} // namespace

// What a record holds depends on the engine: PostgreSQL fills the definition and leaves columns
// and rules empty, SQLite leaves the name empty, and only PostgreSQL fills the schemas. Engines
// without a branch here give an empty list.
QList<TableReference> GetTableReferences(QSqlDatabase db, const QString &engine)
{
    QList<TableReference> references;
    if (isFirebirdFamily(engine)) {
        // Column lists by index name, read once for all keys instead of one query per key.
        QHash<QString, QStringList> segments;
        {
            // The inner block ends this query before the next one starts on the same connection.
            QSqlQuery q = readCatalogue(db, kFirebirdSegments);
            while (q.next())
                segments[text(q, 0)].append(text(q, 1));
        }
        QSqlQuery q = readCatalogue(db, kFirebirdReferences);
        while (q.next()) {
            TableReference r;
            r.name = text(q, 0);
            r.table = text(q, 1);
            r.referencedTable = text(q, 2);
            r.updateRule = rule(text(q, 3));
            r.deleteRule = rule(text(q, 4));
            // An index name missing from the map gives an empty list.
            r.columns = segments.value(text(q, 5));
            r.referencedColumns = segments.value(text(q, 6));
            references.append(r);
        }
    } else if (engine == QLatin1String("PostgreSQL")) {
        QSqlQuery q = readCatalogue(db, kPostgresReferences);
        while (q.next()) {
            TableReference r;
            r.name = text(q, 0);
            r.schema = text(q, 1);
            r.table = text(q, 2);
            r.referencedSchema = text(q, 3);
            r.referencedTable = text(q, 4);
            r.definition = text(q, 5);
            references.append(r);
        }
    } else if (engine == QLatin1String("MySQL") || engine == QLatin1String("SQLite")) {
        const bool sqlite = engine == QLatin1String("SQLite");
        QSqlQuery q = readCatalogue(db, sqlite ? kSqliteReferences : kMySqlReferences);
        QString last;
        while (q.next()) {
            // One row per column of a key: the rows of one key follow each other.
            const QString key = text(q, 0) + u'\n' + (sqlite ? text(q, 6) : text(q, 1));
            // A two-column key arrives as two rows: the first appends a record, the second only
            // adds its columns to it. The first row always creates a record, so last() below never
            // meets an empty list.
            if (references.isEmpty() || key != last) {
                TableReference r;
                if (sqlite) {
                    r.table = text(q, 0);
                    r.referencedTable = text(q, 1);
                } else {
                    r.name = text(q, 0);
                    r.table = text(q, 1);
                    r.referencedTable = text(q, 2);
                }
                // The rules repeat on each row of a key, so the first row is enough.
                r.updateRule = rule(text(q, sqlite ? 4 : 5));
                r.deleteRule = rule(text(q, sqlite ? 5 : 6));
                references.append(r);
                last = key;
            }
            references.last().columns.append(text(q, sqlite ? 2 : 3));
            references.last().referencedColumns.append(text(q, sqlite ? 3 : 4));
        }
    }
    return references;
}

// Empty text means there is no statement to run: without a name the constraint cannot be
// addressed.
QString DropTableReferenceSql(const QString &engine, const TableReference &reference)
{
    if (reference.name.isEmpty() || engine == QLatin1String("SQLite"))
        return {};
    const QString drop = engine == QLatin1String("MySQL") ? QStringLiteral(" DROP FOREIGN KEY ")
                                                          : QStringLiteral(" DROP CONSTRAINT ");
    return QStringLiteral("ALTER TABLE ") + tableSql(engine, reference.schema, reference.table) +
           drop + quoteIdentifierAlways(engine, reference.name) + u';';
}

QString AddTableReferenceSql(const QString &engine, const TableReference &reference)
{
    if (reference.name.isEmpty() || engine == QLatin1String("SQLite"))
        return {};
    QString sql = QStringLiteral("ALTER TABLE ") +
                  tableSql(engine, reference.schema, reference.table) +
                  QStringLiteral(" ADD CONSTRAINT ") + quoteIdentifierAlways(engine, reference.name) +
                  u' ';
    // The definition already carries the columns, the referenced table and the rules, so the other
    // fields are not consulted.
    if (!reference.definition.isEmpty())
        return sql + reference.definition + u';';
    sql += QStringLiteral("FOREIGN KEY (") + columnsSql(engine, reference.columns) +
           QStringLiteral(") REFERENCES ") +
           tableSql(engine, reference.referencedSchema, reference.referencedTable) +
           QStringLiteral(" (") + columnsSql(engine, reference.referencedColumns) + u')';
    // Rules go in unquoted, as keywords; rule() has already emptied the default ones.
    if (!reference.updateRule.isEmpty())
        sql += QStringLiteral(" ON UPDATE ") + reference.updateRule;
    if (!reference.deleteRule.isEmpty())
        sql += QStringLiteral(" ON DELETE ") + reference.deleteRule;
    return sql + u';';
}

// Each pair is the referring table, then the referenced one, both quoted and schema-qualified.
// Self-references are left out because a table cannot precede itself.
QList<QPair<QString, QString>> ReferenceEdges(const QString &engine,
                                              const QList<TableReference> &references)
{
    QList<QPair<QString, QString>> edges;
    for (const TableReference &r : references) {
        if (r.schema == r.referencedSchema && r.table == r.referencedTable)
            continue;
        edges.append({tableSql(engine, r.schema, r.table),
                      tableSql(engine, r.referencedSchema, r.referencedTable)});
    }
    return edges;
}

// Topological sort that returns each entry of the list exactly once. The key function must map the
// spelling in the list and the spelling in the edges to the same text, otherwise an edge is
// ignored. With tables A, B, C and an edge from A to C, B and C are ready at once and A follows:
// B, C, A.
QStringList ReferencedFirst(const QStringList &tables, const QList<QPair<QString, QString>> &edges,
                            const std::function<QString(const QString &)> &key)
{
    const qsizetype n = tables.size();
    QHash<QString, qsizetype> position;
    // Running backwards lets the lowest index overwrite later ones.
    for (qsizetype i = n - 1; i >= 0; --i)
        position.insert(key(tables.at(i)), i); // the first of equal names stands for them
    std::vector<std::vector<qsizetype>> referencing(n);
    std::vector<std::vector<qsizetype>> referenced(n);
    // Number of distinct referenced tables not yet placed, per table.
    std::vector<int> waiting(n, 0);
    QSet<QPair<qsizetype, qsizetype>> seen;
    for (const auto &[from, to] : edges) {
        const auto child = position.constFind(key(from));
        const auto parent = position.constFind(key(to));
        // Skips edges to tables outside the list, edges of a table to itself and repeated pairs,
        // such as two keys between the same tables.
        if (child == position.cend() || parent == position.cend() || *child == *parent ||
            seen.contains({*child, *parent}))
            continue;
        seen.insert({*child, *parent});
        referencing[*parent].push_back(*child);
        referenced[*child].push_back(*parent);
        ++waiting[*child];
    }
    // Always the earliest table that waits for nobody; in a cycle, the earliest left.
    std::priority_queue<qsizetype, std::vector<qsizetype>, std::greater<>> ready;
    for (qsizetype i = 0; i < n; ++i)
        if (waiting[i] == 0)
            ready.push(i);
    std::vector<bool> placed(n, false);
    QStringList ordered;
    qsizetype nextUnplaced = 0;
    while (ordered.size() < n) {
        qsizetype at = -1;
        // A table placed early to break a cycle still enters the queue once its count reaches
        // zero; such entries are dropped here.
        while (!ready.empty() && at < 0) {
            at = ready.top();
            ready.pop();
            if (placed[at])
                at = -1;
        }
        if (at < 0) {
            // Every table left waits: from the earliest, follow the tables it waits for until
            // one comes back, and start that cycle at its earliest table.
            while (placed[nextUnplaced])
                ++nextUnplaced;
            std::vector<qsizetype> path;
            QHash<qsizetype, qsizetype> onPath;
            qsizetype walk = nextUnplaced;
            // The walk must end: a waiting table has at least one unplaced parent, and the number
            // of tables is finite.
            while (!onPath.contains(walk)) {
                onPath.insert(walk, qsizetype(path.size()));
                path.push_back(walk);
                for (qsizetype parent : referenced[walk])
                    if (!placed[parent]) {
                        walk = parent;
                        break;
                    }
            }
            // Only the part from the first visit of the repeated table is the cycle. With path 0,
            // 3, 2 and a return to 3, the minimum is taken over 3 and 2, so 2 is placed; 0 merely
            // leads into the cycle.
            at = *std::min_element(path.begin() + onPath.value(walk), path.end());
        }
        placed[at] = true;
        ordered.append(tables.at(at));
        // Placing a table releases those that refer to it, which also resolves the rest of a
        // broken cycle.
        for (qsizetype child : referencing[at])
            if (--waiting[child] == 0)
                ready.push(child);
    }
    return ordered;
}

} // namespace tolvaren
