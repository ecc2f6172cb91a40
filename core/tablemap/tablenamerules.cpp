#include "tablemap/tablenamerules.h"

#include "dialect/identifiers.h"
#include "tablemap/tablenames.h"

#include <QSet>

namespace tolvaren {
namespace {

bool isEngine(const QString &engine, QLatin1String name)
{
    return engine == name;
}

// The trimmed text after the first "." outside quotes; the whole name when it has none.
QString withoutPrefix(const QString &name)
{
    const int dot = schemaSeparator(name);
    return dot < 0 ? name.trimmed() : name.mid(dot + 1).trimmed();
}

bool hasPrefix(const QString &name)
{
    return schemaSeparator(name) >= 0;
}

} // namespace

bool sourceHasTablePrefixes(const QString &sourceEngine, const QString &odbcSourceSchema)
{
    return isEngine(sourceEngine, QLatin1String("SQLServer")) ||
           isEngine(sourceEngine, QLatin1String("PostgreSQL")) ||
           isEngine(sourceEngine, QLatin1String("Oracle")) ||
           sourceEngine.startsWith(QLatin1String("SyBase")) ||
           (isEngine(sourceEngine, QLatin1String("ODBC")) && !odbcSourceSchema.trimmed().isEmpty());
}

QString tablePrefixOf(const QString &name)
{
    const QString text = name.trimmed();
    const int dot = schemaSeparator(text);
    return dot < 0 ? QString() : text.left(dot + 1);
}

TTableNameRules::TTableNameRules(const QString &sourceEngine, const QString &targetEngine,
                                 const QString &odbcSourceSchema, const TargetNameSettings &names,
                                 const QStringList &sourceTables, const QStringList &targetTables)
    : m_sourceEngine(sourceEngine),
      m_targetEngine(targetEngine),
      m_odbcSourceSchema(odbcSourceSchema),
      m_names(names),
      m_sourceTables(sourceTables),
      m_targetTables(targetTables),
      m_sourceKeys(indexOf(sourceEngine, sourceTables)),
      m_targetKeys(indexOf(targetEngine, targetTables))
{
    if (!sourceHasTablePrefixes(sourceEngine, odbcSourceSchema))
        return;
    QSet<QString> seen;
    for (const QString &name : sourceTables) {
        const QString prefix = tablePrefixOf(name);
        const QString key = tableNameKey(sourceEngine, prefix);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        m_prefixes.append(prefix);
    }
}

QHash<QString, int> TTableNameRules::indexOf(const QString &engine, const QStringList &names)
{
    QHash<QString, int> keys;
    keys.reserve(names.size());
    for (int i = 0; i < names.size(); ++i) {
        const QString key = tableNameKey(engine, names.at(i));
        if (!keys.contains(key)) // the first of equal names wins
            keys.insert(key, i);
    }
    return keys;
}

int TTableNameRules::sourceIndexOf(const QString &name) const
{
    return m_sourceKeys.value(tableNameKey(m_sourceEngine, name), -1);
}

int TTableNameRules::targetIndexOf(const QString &name) const
{
    return m_targetKeys.value(tableNameKey(m_targetEngine, name), -1);
}

RelatedTableName TTableNameRules::relate(const QString &targetItem) const
{
    const QString &source = m_sourceEngine;
    const QString &target = m_targetEngine;
    const bool targetSqlServer = isEngine(target, QLatin1String("SQLServer"));
    const bool targetPostgres = isEngine(target, QLatin1String("PostgreSQL"));
    const bool targetOracle = isEngine(target, QLatin1String("Oracle"));
    const bool sourceSqlServer = isEngine(source, QLatin1String("SQLServer"));
    const bool sourcePostgres = isEngine(source, QLatin1String("PostgreSQL"));

    RelatedTableName r;
    QString t = targetItem.trimmed();
    int found = sourceIndexOf(t);
    if (found < 0) {
        // Without the target's schema. PostgreSQL and Oracle look up the upper-case form,
        // which the key's case rule already covers.
        if (targetSqlServer || targetPostgres || targetOracle) {
            t = withoutPrefix(t);
            found = sourceIndexOf(t);
        }
        // With each schema prefix of the source in front; this outcome replaces the one
        // before, also when no prefix matches.
        if (sourceHasTablePrefixes(source, m_odbcSourceSchema) && !m_prefixes.isEmpty()) {
            if ((sourceSqlServer && (targetPostgres || targetOracle)) ||
                (sourcePostgres && targetOracle))
                t = withoutPrefix(t).toUpper();
            found = -1;
            for (const QString &prefix : m_prefixes) {
                found = sourceIndexOf(prefix.trimmed() + t.trimmed());
                if (found >= 0)
                    break;
            }
        }
    }
    r.lookupName = t;
    if (found < 0)
        return r;
    r.sourceIndex = found;
    r.source = m_sourceTables.at(found).trimmed();

    QString prefix = QualifiedTableName(target, t, 1, m_names);
    // The table part of a PostgreSQL name; a name without a schema is its table part already
    // (the split would put the default schema in front of it).
    if (sourcePostgres && !targetSqlServer && !targetOracle &&
        !isEngine(target, QLatin1String("Firebird")) && !isEngine(target, QLatin1String("MySQL")) &&
        !isEngine(target, QLatin1String("Interbase")) && hasPrefix(t))
        t = QualifiedTableName(source, t, 2, m_names);
    if (!prefix.trimmed().isEmpty() && !prefix.contains(QLatin1Char('.')))
        prefix += QLatin1Char('.');
    if ((targetSqlServer && sourceSqlServer) || (targetSqlServer && sourcePostgres && hasPrefix(t)) ||
        (targetPostgres && sourceSqlServer && hasPrefix(t)))
        prefix.clear();
    const QString name = prefix + t;
    r.lookupName = t;

    // Stored as the target list writes it: the item being related when it is that name,
    // else the first item of that name.
    if (sameTableName(target, name, targetItem)) {
        r.target = targetItem.trimmed();
        r.targetListed = true;
    } else if (const int listed = targetIndexOf(name); listed >= 0) {
        r.target = m_targetTables.at(listed).trimmed();
        r.targetListed = true;
    } else {
        r.target = name;
    }
    return r;
}

} // namespace tolvaren
