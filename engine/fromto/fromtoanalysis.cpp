/*
 * Builds and runs the queries behind a value mapping. A setting row is read from the repository
 * and turned into up to three SQL texts, each in the dialect of the side it runs on. Those texts
 * are then executed through connections opened on the running thread. Lookup, condition and
 * distinct-value queries each expose the joined fields as FDCONCAT, and that text is the only link
 * between their rows. The distinct values are matched to lookup rows, filtered by the condition
 * and checked for keys that several values share.
 */
#include "fromto/fromtoanalysis.h"

#include "common/error.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "db/sqlerrortext.h"
#include "dialect/identifiers.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "sql/sqltext.h"
#include "sql/variables.h"
#include "text/textutils.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {

namespace {

// What the value mapping window shows when its queries fail.
struct FromToAnalysis
{
    Q_DECLARE_TR_FUNCTIONS(FromToAnalysis)
};

const QString CR = QStringLiteral("\r");

// Gives the operator that joins key parts; only ODBC and Excel use the caller's `symbol`, and an
// engine not named here gets the standard "||".
QString joiner(const QString &engine, const QString &symbol)
{
    if (engine == QLatin1String("CSV"))
        return QStringLiteral("&");
    if (engine == QLatin1String("SQLServer"))
        return QStringLiteral(" + ");
    if (engine == QLatin1String("ODBC") || engine == QLatin1String("Excel"))
        return u' ' + symbol + u' ';
    return QStringLiteral("||");
}

// A part of a key of several fields as text, NULL as the empty text: a NULL part would make
// the whole key NULL and drop the value, while the run builds the key with an empty text.
QString nullAsEmpty(const QString &part, const QString &engine)
{
    if (engine == QLatin1String("Oracle") || engine == QLatin1String("CSV"))
        return part; // Oracle's || already takes NULL as empty; CSV's & as well
    // The cast lets a numeric or date column share COALESCE with a text; PostgreSQL refuses to mix
    // the types.
    if (engine == QLatin1String("PostgreSQL") || engine == QLatin1String("SQLite"))
        return QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(part);
    // On SQL Server the cast also decides what "+" means: two uncast numeric parts would be added
    // up instead of joined.
    if (engine == QLatin1String("Firebird") || engine == QLatin1String("Interbase") ||
        engine == QLatin1String("SQLServer"))
        return QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(1000)), '')").arg(part);
    return QStringLiteral("COALESCE(%1, '')").arg(part);
}

// The same fields joined twice: `key` without a separator, for comparing, and `display` with "-"
// between the parts, for people. Parts 1 and 23 give key "123" and display "1-23".
struct KeyParts
{
    QString key;
    QString display;
};

KeyParts keyParts(const QStringList &parts, const QString &engine, const QString &symbol)
{
    // A single field is left as it is, so its NULL stays NULL and the "IS NOT NULL" test of the
    // distinct query can drop it. Only with two or more fields does each part turn NULL into an
    // empty text.
    QStringList safe = parts;
    if (parts.size() > 1) {
        for (QString &p : safe)
            p = nullAsEmpty(p, engine);
    }
    if (engine == QLatin1String("MySQL") && safe.size() > 1) {
        // "||" is a logical OR there unless the server runs in PIPES_AS_CONCAT mode.
        return {QStringLiteral("CONCAT(") + safe.join(QStringLiteral(", ")) + u')',
                QStringLiteral("CONCAT(") + safe.join(QStringLiteral(", '-', ")) + u')'};
    }
    // With the joiner "||", parts a and b become a||b for the key and a||'-'||b for the display.
    const QString j = joiner(engine, symbol);
    return {safe.join(j), safe.join(j + QStringLiteral("'-'") + j)};
}

QString queryError(const QString &head, const QSqlError &error)
{
    return head + u' ' + sqlErrorText(error);
}

} // namespace

QStringList SplitFromToFields(const QString &joined)
{
    // "COD || LOJA||" gives COD and LOJA: the empty piece after the last separator is dropped, so
    // it cannot become an empty identifier in the SQL.
    QStringList out;
    for (const QString &name : joined.split(QLatin1String("||"))) {
        if (!name.trimmed().isEmpty())
            out.append(name.trimmed());
    }
    return out;
}

std::optional<TFromToSetting> ReadFromToSetting(int settingId, QSqlDatabase repository,
                                                bool activeOnly)
{
    QSqlQuery q = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_FROMTO_SETTINGS_ID, ZARN_CONVERSAO_ID, "
                       "ZARN_CONVERSAO_TABELAS_ID, ZARN_FROMTO_SETTINGS_ALIAS, "
                       "ZARN_FROMTO_SETTINGS_TABLE_T, ZARN_FROMTO_SETTINGS_FIELD_T_GT, "
                       "ZARN_FROMTO_SETTINGS_TP_T_ST, ZARN_FROMTO_SETTINGS_FIELD_T_DP, "
                       "ZARN_FROMTO_SETTINGS_TP_S_FIND, ZARN_FROMTO_SETTINGS_SQLFD_S, "
                       "ZARN_FROMTO_SETTINGS_FIELD_S_DP, ZARN_FROMTO_SETTINGS_FIELD_S_GT, "
                       "ZARN_FROMTO_SETTINGS_NOTE, ZARN_FROMTO_SETTINGS_PATHFILE, "
                       "ZARN_FROMTO_SETTINGS_COMPUTED, ZARN_FROMTO_SETTINGS_ACTIVE, "
                       "ZARN_FROMTO_SETTINGS_TP_S_CCD, ZARN_FROMTO_SETTINGS_TP_S_COND, "
                       "ZARN_FROMTO_SETTINGS_SQL_CND_S, ZARN_FROMTO_SETTINGS_FIELD_S_CC "
                       "FROM ZARN_FROMTO_SETTINGS WHERE ZARN_FROMTO_SETTINGS_ID = ?"),
        {settingId});
    if (!q.next())
        return std::nullopt;
    // Values are taken by position, so the assignments below must keep exactly the order of the
    // SELECT list; a column added in one place only would shift every field after it.
    TFromToSetting s;
    int i = 0;
    s.id = q.value(i++).toInt();
    s.projectId = q.value(i++).toInt();
    s.tableId = q.value(i++).toInt();
    s.alias = q.value(i++).toString();
    s.targetTable = q.value(i++).toString().trimmed();
    s.targetFields = q.value(i++).toString();
    s.context = q.value(i++).toInt();
    s.mappedFields = q.value(i++).toString();
    s.lookupSide = q.value(i++).toInt();
    s.lookupSql = q.value(i++).toString();
    s.lookupFields = q.value(i++).toString();
    s.returnFields = q.value(i++).toString();
    s.note = q.value(i++).toString();
    s.pathFile = q.value(i++).toString().trimmed();
    s.computed = q.value(i++).toString();
    // Trimmed because the comparison with "S" below is exact.
    s.active = q.value(i++).toString().trimmed();
    s.conditionSide = q.value(i++).toInt();
    s.conditionType = q.value(i++).toInt();
    s.conditionSql = q.value(i++).toString();
    s.conditionFields = q.value(i++).toString();
    // An inactive setting looks to the caller just like a missing one.
    if (activeOnly && s.active != QLatin1String("S"))
        return std::nullopt;
    return s;
}

QString BuildNotEmptyFilter(const QString &key, const QString &engine)
{
    // Oracle treats '' as NULL, so a comparison with '' is never true there and would drop every
    // row; the "IS NOT NULL" test already excludes empty keys.
    if (engine == QLatin1String("Oracle"))
        return {};
    if (engine == QLatin1String("PostgreSQL"))
        return QStringLiteral(" AND TRIM(CAST(") + key + QStringLiteral(" AS TEXT)) <> '' ");
    if (engine == QLatin1String("Firebird")) // 8191 characters stay in the limit in UTF8 too
        return QStringLiteral(" AND TRIM(CAST(") + key +
               QStringLiteral(" AS VARCHAR(8191))) <> '' ");
    // No cast or trim here: the key is compared as the engine delivers it, so whether blanks alone
    // count as empty is up to the engine's own comparison.
    return QStringLiteral(" AND ") + key + QStringLiteral(" <> '' ");
}

// Wraps a statement as derived table A and adds the key as the last column, so the statement's own
// first column keeps index 0, which MatchFromToValues reads as the description. It serves the
// condition query as well. On SQLite, fields X||Y give, identifier quoting aside, COALESCE(CAST(X
// AS TEXT), '')||COALESCE(CAST(Y AS TEXT), '') AS FDCONCAT.
QString BuildLookupSql(const QString &sql, const QString &fields, const QString &symbol,
                       const QString &engine)
{
    QStringList parts;
    for (const QString &f : SplitFromToFields(fields))
        parts.append(sqlIdentifier(engine, f));
    return QStringLiteral("SELECT A.*, ") + keyParts(parts, engine, symbol).key +
           QStringLiteral(" AS FDCONCAT") + CR + QStringLiteral("FROM (") + sql +
           QStringLiteral(") A");
}

QString BuildDistinctValuesSql(int context, const QString &engine, const QString &symbol,
                               const QString &computed, const QString &mappedFields,
                               const QString &sourceText, const QString &targetTable)
{
    // Context 1 reads the source statement as derived table A; any other value reads the target
    // table directly, without an alias, so the "A." prefix would not resolve there.
    const bool source = context == 1;
    const bool csv = engine == QLatin1String("CSV");
    const QString prefix = source && !csv ? QStringLiteral("A.") : QString();
    QStringList parts;
    for (const QString &f : SplitFromToFields(mappedFields))
        parts.append(prefix + sqlIdentifier(engine, f));
    const KeyParts key = keyParts(parts, engine, symbol);
    // Grouping goes by the separate fields, not by the joined key. The pairs (1, 23) and (12, 3)
    // therefore stay two rows although both have the key "123", and FindCollidingKeys can report
    // them.
    const QString group = parts.join(QStringLiteral(", "));
    const QString select = source && !csv ? key.key : group;

    // RunFromToQueries finds these columns by their aliases, so the first column may differ
    // between the cases, but the aliases must not change.
    QString sql = QStringLiteral("SELECT ") + select + QStringLiteral(", ") + key.key +
                  QStringLiteral(" AS FDCONCAT, ") + key.display +
                  QStringLiteral(" AS FDCONCATDISPLAY, COUNT(1) AS FCV_QTDE ") + CR;
    // The brackets only mark the names that RunFromToQueries later looks for among the result
    // columns. They are removed here and the text between them stays: "MAX(X) AS [TOTAL]" is sent
    // as "MAX(X) AS TOTAL".
    QString extra = computed;
    extra.remove(u'[').remove(u']');
    if (!extra.trimmed().isEmpty())
        sql += QStringLiteral(", ") + extra + CR;
    if (source) {
        // A bare table name is read whole; a statement is taken as it is.
        const QString text = holdsSqlWord(sourceText, QLatin1String("SELECT"))
                                 ? sourceText
                                 : QStringLiteral("SELECT * FROM ") +
                                       sqlTableName(engine, sourceText.trimmed());
        sql += QStringLiteral("FROM (") + text + QStringLiteral(") A") + CR;
    } else {
        sql += QStringLiteral("FROM ") + sqlTableName(engine, targetTable.trimmed()) + CR;
    }
    // This drops the NULL of a single field; a key of several fields is guarded by nullAsEmpty,
    // and on most engines the filter that follows removes it when all its parts are empty.
    sql += QStringLiteral("WHERE ") + key.key + QStringLiteral(" IS NOT NULL") + CR;
    const QString filter = BuildNotEmptyFilter(key.key, engine);
    if (!filter.isEmpty())
        sql += filter + CR;
    return sql + QStringLiteral("GROUP BY ") + group;
}

TFromToQueries PrepareFromToQueries(const TFromToSetting &setting, const QString &symbol,
                                    const QString &sourceEngine, const QString &sourceVersion,
                                    const QString &targetEngine, const QString &targetVersion,
                                    QSqlDatabase repository)
{
    TFromToQueries q;
    q.setting = setting;
    q.engines[0] = sourceEngine;
    q.engines[1] = targetEngine;
    const QString versions[2] = {sourceVersion, targetVersion};
    // Each text with the literals of the side it runs on.
    const auto replace = [&](const QString &text, int side) {
        return ReplaceAtVariables(text, setting.projectId, repository, QString(), nullptr, 0, 0,
                                  nullptr, SqlTextTarget{q.engines[side]});
    };
    QSqlQuery table = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_TABELA_DESTINO FROM "
                       "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_TABELAS_ID = ?"),
        {setting.tableId});
    // Without a project table row both texts stay empty and the queries are still built; no error
    // is raised at this point.
    const bool found = table.next();
    const QString sourceText = found ? table.value(0).toString() : QString();
    const QString targetTable = found ? table.value(1).toString() : QString();

    // Side codes in the setting are 1 for the source and anything else for the target, while the
    // arrays use 0 and 1; the same conversion is repeated for the lookup and the condition.
    const int distinctSide = setting.context == 1 ? 0 : 1;
    // Variables are replaced before comments are stripped, so comments that a variable's text
    // brings in are handled too.
    QString distinct = StripSqlComments(replace(BuildDistinctValuesSql(
                                            setting.context, q.engines[distinctSide], symbol,
                                            setting.computed, setting.mappedFields, sourceText,
                                            targetTable),
                                        distinctSide),
                                        q.engines[distinctSide]);
    // Tested on the finished text, so a directive that arrives through a variable is caught as
    // well. Only context 1 embeds the source SQL, hence the first half of the test.
    if (setting.context == 1 && distinct.contains(QLatin1String("#LoadOnDemand"),
                                                  Qt::CaseInsensitive))
        throw Error(
            FromToAnalysis::tr("Não é permitido Sentença LoadOnDemand no de/para. Verifique "
                               "aba 2-SQL/Tabela Origem"));
    q.distinctSql = distinct;
    const int lookupSide = setting.lookupSide == 1 ? 0 : 1;
    q.lookupSql = StripSqlComments(
        replace(BuildLookupSql(setting.lookupSql, setting.lookupFields, symbol,
                               q.engines[lookupSide]),
                lookupSide),
        q.engines[lookupSide]);
    // Without a type or a statement conditionSql stays empty, and RunFromToQueries takes that as
    // "no condition query".
    if (setting.conditionType != 0 && !setting.conditionSql.trimmed().isEmpty()) {
        const int side = setting.conditionSide == 1 ? 0 : 1;
        q.conditionSql = StripSqlComments(
            replace(BuildLookupSql(setting.conditionSql, setting.conditionFields, symbol,
                                   q.engines[side]),
                    side),
            q.engines[side]);
    }
    // A side may end up without a description; that becomes an error only when a query asks for
    // the side, in WorkerConnections.
    for (int side = 0; side < 2; ++side)
        q.connections[side] =
            connectionDescription(sideConnectionName(side, q.engines[side], versions[side]));
    return q;
}

namespace {

// The side's connection, opened on the calling thread on first use.
class WorkerConnections
{
public:
    // Only a reference is kept, so the queries must outlive this object.
    explicit WorkerConnections(const TFromToQueries &queries) : m_queries(queries) {}

    QSqlDatabase side(int side)
    {
        // Opened on demand, because a Qt SQL connection belongs to the thread that creates it and
        // a side that no query uses needs no connection. Queries on the same side share one
        // connection.
        if (!m_open[side]) {
            if (!m_queries.connections[side])
                throw Error(side == 0
                                ? FromToAnalysis::tr("A conexão de origem não está aberta.")
                                : FromToAnalysis::tr("A conexão de destino não está aberta."));
            m_open[side] = TConnection::open(*m_queries.connections[side],
                                             QStringLiteral("fromto"), true);
        }
        return m_open[side]->database();
    }

private:
    const TFromToQueries &m_queries;
    std::unique_ptr<TConnection> m_open[2];
};

QSqlQuery runQuery(QSqlDatabase db, const QString &sql, const QString &errorHead)
{
    QSqlQuery query(db);
    // Must be set before exec() to take effect; it spares the driver from caching rows that are
    // read just once, and it means callers can only step forward.
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw Error(queryError(errorHead, query.lastError()));
    return query;
}

} // namespace

TFromToAnalysis RunFromToQueries(const TFromToQueries &queries, bool load, bool automatic,
                                 bool contains)
{
    const TFromToSetting &s = queries.setting;
    TFromToAnalysis out;
    // Declared before every query in this function, so the connections close only after the
    // queries using them are gone.
    WorkerConnections connections(queries);
    QStringList conditionKeys;
    if (load && !queries.conditionSql.trimmed().isEmpty()) {
        QSqlQuery q = runQuery(connections.side(s.conditionSide == 1 ? 0 : 1), queries.conditionSql,
                               FromToAnalysis::tr("Ocorreu o Seguinte Erro ao executar SQL "
                                                  "Source/Condicional:"));
        // QSqlRecord::indexOf() ignores case, so the alias is found even where the engine folds
        // unquoted names to lower case, as PostgreSQL does.
        const int key = q.record().indexOf(QStringLiteral("FDCONCAT"));
        while (q.next())
            conditionKeys.append(q.value(key).toString());
    }
    {
        // The block ends the query before the next one starts, possibly on the same connection.
        // The rows are loaded whole, since matching needs them after the query has gone.
        QSqlQuery q =
            runQuery(connections.side(s.lookupSide == 1 ? 0 : 1), queries.lookupSql,
                     FromToAnalysis::tr("Ocorreu o Seguinte Erro ao executar SQL Source:"));
        out.lookup = std::make_shared<TMemTable>();
        out.lookup->LoadFromQuery(q);
    }
    if (!load)
        return out;

    const QStringList targets = SplitFromToFields(s.targetFields);
    const QString names = ExtractBracketedNames(s.computed);
    for (const QString &n : names.split(u'\r', Qt::SkipEmptyParts))
        out.computedNames.append(n.trimmed());
    {
        QSqlQuery q = runQuery(connections.side(s.context == 1 ? 0 : 1), queries.distinctSql,
                               FromToAnalysis::tr("Ocorreu o Seguinte Erro ao executar SQL:"));
        const QSqlRecord r = q.record();
        const int key = r.indexOf(QStringLiteral("FDCONCAT"));
        const int display = r.indexOf(QStringLiteral("FDCONCATDISPLAY"));
        const int count = r.indexOf(QStringLiteral("FCV_QTDE"));
        QList<int> computed;
        // A name absent from the result gives -1 and later an invalid QVariant, which keeps each
        // value's `computed` list aligned with computedNames.
        for (const QString &n : std::as_const(out.computedNames))
            computed.append(r.indexOf(n));
        // One empty text per target field; this fixes the size that MatchFromToValues relies on
        // when it writes by index.
        const QStringList noTargets(targets.size());
        while (q.next()) {
            TFromToValue v;
            v.key = q.value(key).toString();
            v.display = q.value(display).toString();
            if (v.display == v.key) // a single mapped field: one copy of the text
                v.display = v.key;
            v.count = q.value(count).toLongLong();
            v.targets = noTargets; // one shared list until a match fills it
            for (int c : std::as_const(computed))
                v.computed.append(c >= 0 ? q.value(c) : QVariant());
            out.values.append(std::move(v));
        }
    }
    if (automatic)
        MatchFromToValues(out.values, *out.lookup, targets, SplitFromToFields(s.returnFields),
                          contains);
    // Tests the statement, not the keys: a condition that ran and returned no rows must still be
    // applied, because under "Exists" it removes every value.
    if (s.conditionType != 0 && !queries.conditionSql.trimmed().isEmpty())
        FilterFromToValues(out.values, s.conditionType, conditionKeys);
    // Done after the filter, so only values that remain in the result are reported.
    out.collisions = FindCollidingKeys(out.values);
    return out;
}

void MatchFromToValues(QList<TFromToValue> &values, const TMemTable &lookup,
                       const QStringList &targetFields, const QStringList &returnFields,
                       bool contains)
{
    // Without a key column nothing can be matched, and the values keep their empty targets.
    const int key = lookup.FieldIndex(QStringLiteral("FDCONCAT"));
    if (key < 0 || lookup.FieldCount() == 0)
        return;
    // For each target field, the lookup column of the return field of the same name.
    QList<int> columns;
    // Targets A and B with return fields B and C give -1 for A and the column of B for B. The -1
    // keeps positions equal to those of `targets`, and A is left untouched. The name test in
    // `returnFields` is case-sensitive.
    for (const QString &t : targetFields)
        columns.append(returnFields.contains(t) ? lookup.FieldIndex(t) : -1);
    // The lookup's keys are read where the table keeps them: no copy of 100,000 texts.
    QList<QStringView> keys;
    keys.reserve(lookup.RecordCount());
    QHash<QStringView, int> first; // equality: the first lookup row of each key
    first.reserve(lookup.RecordCount());
    for (int r = 0; r < lookup.RecordCount(); ++r) {
        QStringView k;
        // A row that yields no text still takes a place, as an empty key, so an index in `keys`
        // remains the lookup's row number.
        if (!lookup.textAt(r, key, k))
            k = QStringView();
        keys.append(k);
        // With duplicate keys the earliest row wins, the same rule that the containment scan below
        // follows.
        if (!first.contains(k))
            first.insert(k, r);
    }
    for (TFromToValue &v : values) {
        int row = -1;
        if (!contains) {
            const auto found = first.constFind(QStringView(v.key));
            if (found != first.cend())
                row = *found;
        } else {
            // The value must contain the lookup's key, not the reverse, and the first such row
            // wins: for "SAO PAULO", a row "SAO" placed before a row "SAO PAULO" is taken. The
            // scan costs up to values times rows.
            for (int r = 0; r < keys.size() && row < 0; ++r) {
                // Every text contains the empty text, so without this test the first empty key
                // would match all values that reach it.
                if (!keys.at(r).isEmpty() && QStringView(v.key).contains(keys.at(r)))
                    row = r;
            }
        }
        if (row < 0)
            continue;
        v.descricao = lookup.valueAt(row, 0).toString();
        for (int i = 0; i < columns.size() && i < v.targets.size(); ++i) {
            if (columns.at(i) >= 0)
                v.targets[i] = lookup.valueAt(row, columns.at(i)).toString();
        }
    }
}

void FilterFromToValues(QList<TFromToValue> &values, int conditionType,
                        const QStringList &conditionKeys)
{
    // Other types leave the list unchanged.
    if (conditionType != 1 && conditionType != 2)
        return;
    // "Exists" keeps only the values the condition returns: none when it returns no rows.
    const QSet<QString> keys(conditionKeys.begin(), conditionKeys.end());
    const bool exists = conditionType == 2;
    // Type 1 removes the values that are found, type 2 those that are not. With condition key A
    // and values A and B, type 1 keeps B and type 2 keeps A.
    values.removeIf([&](const TFromToValue &v) { return keys.contains(v.key) != exists; });
}

QStringList FindCollidingKeys(const QList<TFromToValue> &values)
{
    QStringList messages;
    // Holds the index of the first value with each key. Every later one is reported against that
    // first, so three values with one key give two messages.
    QHash<QString, int> seen;
    for (int i = 0; i < values.size(); ++i) {
        const auto it = seen.constFind(values.at(i).key);
        if (it == seen.constEnd()) {
            seen.insert(values.at(i).key, i);
            continue;
        }
        // The displays show what the key hides: "1-23" and "12-3" both form "123". Passing all
        // texts to one arg() call fills the places in a single pass, so a "%2" inside a value is
        // not expanded.
        messages.append(FromToAnalysis::tr("Atenção os valores [%1] e [%2] formam a mesma chave "
                                           "[%3] no de/para: o vínculo de um vale para os dois.")
                            .arg(values.at(*it).display, values.at(i).display, values.at(i).key));
    }
    return messages;
}

void TakeFromToValues(QList<TFromToValue> &values,
                      const std::function<void(TFromToValue &value)> &take)
{
    // Each value lets its texts go as soon as it is taken, so that what takes them can reuse
    // that memory; the list itself goes last (shrinking it on the way would copy it).
    for (TFromToValue &value : values) {
        // `take` gets a modifiable value and may move its texts out. Should it throw, the values
        // already taken stay blank in the list, which keeps its length.
        take(value);
        value = TFromToValue();
    }
    values.clear();
    values.squeeze();
}

} // namespace tolvaren
