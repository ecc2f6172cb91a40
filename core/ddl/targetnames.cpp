#include "ddl/targetnames.h"

namespace tolvaren {

TargetNameSettings TargetNameSettings::read(const ConfigReader &getConfigValue)
{
    TargetNameSettings s;
    s.SchemaSqlServer =
        getConfigValue(QStringLiteral("SCHEMA_CREATE_TABLE_SQLSERVER"), s.SchemaSqlServer);
    s.SchemaPostgreSql =
        getConfigValue(QStringLiteral("SCHEMA_CREATE_TABLE_POSTGRESQL"), s.SchemaPostgreSql);
    s.OwnerTableOracle = getConfigValue(QStringLiteral("OWNER_TABLE_ORACLE"), s.OwnerTableOracle);
    s.SchemaOracle = getConfigValue(QStringLiteral("SCHEMA_CREATE_TABLE_ORACLE"), s.SchemaOracle);
    s.TablePrefix = getConfigValue(QStringLiteral("PREFIXO_TABELAS_DEST"), s.TablePrefix);
    s.QuoteTargetNames =
        getConfigValue(QStringLiteral("DEFAULT_COLCHET_GERAL_DEST"), s.QuoteTargetNames);
    return s;
}

namespace {

QString withDot(const QString &schema)
{
    if (!schema.isEmpty() && !schema.contains(QLatin1Char('.')))
        return schema + QLatin1Char('.');
    return schema;
}

struct SplitName
{
    QString schema;
    QString bare;
    bool schemaFromName = false; // the schema part is the text before the name's first dot
};

SplitName splitName(const QString &engine, const QString &name, const TargetNameSettings &s)
{
    const int dot = name.indexOf(QLatin1Char('.'));
    const QString beforeDot = dot >= 0 ? name.left(dot) : QString();
    const QString afterDot = dot >= 0 ? name.mid(dot + 1) : QString();
    const bool hasDot = dot >= 0;
    const bool blankBefore = beforeDot.trimmed().isEmpty();
    const QString trimmedEngine = engine.trimmed();

    SplitName r;
    if (engine == QLatin1String("SQLServer")) {
        r.schemaFromName = !blankBefore;
        r.schema = blankBefore ? withDot(s.SchemaSqlServer) : beforeDot;
        r.bare = hasDot ? afterDot : name;
    } else if (engine.startsWith(QLatin1String("SyBase"))) {
        r.schemaFromName = !blankBefore;
        r.schema = beforeDot;
        r.bare = blankBefore ? name : afterDot;
    } else if (trimmedEngine == QLatin1String("PostgreSQL")) {
        r.schemaFromName = !blankBefore;
        r.schema = blankBefore ? withDot(s.SchemaPostgreSql) : beforeDot;
        if (r.schema.trimmed().isEmpty())
            r.bare = name;
        else if (!hasDot)
            r.bare = r.schema.trimmed() + name.trimmed();
        else
            r.bare = afterDot;
    } else if (trimmedEngine == QLatin1String("Oracle")) {
        r.schemaFromName = !blankBefore;
        r.schema = beforeDot;
        if (blankBefore && s.OwnerTableOracle == QLatin1String("S"))
            r.schema = withDot(s.SchemaOracle);
        r.bare = (hasDot && !blankBefore) ? afterDot : name;
    } else if (trimmedEngine == QLatin1String("Firebird") ||
               trimmedEngine == QLatin1String("MySQL") ||
               trimmedEngine == QLatin1String("Interbase") ||
               trimmedEngine == QLatin1String("Informix")) {
        r.bare = name;
    } else if (trimmedEngine == QLatin1String("ODBC")) {
        r.schemaFromName = !blankBefore;
        r.schema = beforeDot;
        r.bare = blankBefore ? name : afterDot;
    }
    return r;
}

} // namespace

QString QualifiedTableName(const QString &engine, const QString &tableName, int kind,
                           const TargetNameSettings &settings)
{
    const SplitName split = splitName(engine, tableName, settings);
    const int dot = tableName.indexOf(QLatin1Char('.'));
    // Without a schema taken from the name there is nothing to cut off: a dotted name under
    // an engine without schemas stays whole.
    const QString rest = (dot >= 0 && split.schemaFromName) ? tableName.mid(dot + 1) : tableName;

    switch (kind) {
    case 1:
        return split.schema;
    case 2:
        return split.bare;
    case 3:
        return rest;
    case 4: {
        const QString prefix = settings.TablePrefix.trimmed();
        if (dot < 0 || !split.schemaFromName)
            return prefix + rest.trimmed();
        return withDot(split.schema.trimmed()) + prefix + rest.trimmed();
    }
    default:
        return {};
    }
}

QString quoteSqlName(const QString &engine, const QString &name)
{
    const QString e = engine.trimmed();
    if (e == QLatin1String("MySQL"))
        return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QLatin1String("``")) +
               QLatin1Char('`');
    if (e == QLatin1String("SQLServer") || e == QLatin1String("Access") ||
        e.startsWith(QLatin1String("SyBase")))
        return QLatin1Char('[') + QString(name).replace(QLatin1Char(']'), QLatin1String("]]")) +
               QLatin1Char(']');
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

QString QuoteIdentifier(const QString &tableName, const QString &engine,
                        const TargetNameSettings &settings)
{
    if (settings.QuoteTargetNames != QLatin1String("S"))
        return tableName;
    const QString schema = withDot(QualifiedTableName(engine, tableName, 1, settings).trimmed());
    const QString bare = QualifiedTableName(engine, tableName, 3, settings).trimmed();

    QString quoted;
    if (engine == QLatin1String("PostgreSQL") || engine == QLatin1String("Firebird") ||
        engine == QLatin1String("Interbase") || engine == QLatin1String("Oracle") ||
        engine == QLatin1String("MySQL"))
        quoted = quoteSqlName(engine, bare);
    else // brackets, as every other target has always been written
        quoted = QLatin1Char('[') + QString(bare).replace(QLatin1Char(']'), QLatin1String("]]")) +
                 QLatin1Char(']');
    return (schema + quoted).trimmed();
}

} // namespace tolvaren
