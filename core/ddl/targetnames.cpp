/*
 * Works out the schema, the bare name and the SQL text of target tables from an engine's naming
 * rules and the settings passed in. splitName holds the rules per engine, QualifiedTableName picks
 * one part of its result, and QuoteIdentifier joins the parts again in quotes. DeriveCreatedTable
 * leads from a source table to the table made for it: the owner is stripped, quotes come off, the
 * name is re-cased, and then the target's schema and prefix are added. Quoting for the target
 * comes last, in CreatedTable::sql. No state is kept between calls.
 */
#include "ddl/targetnames.h"

#include "dialect/identifiers.h"

namespace tolvaren {

TargetNameSettings TargetNameSettings::read(const ConfigReader &getConfigValue)
{
    TargetNameSettings s;
    // Each setting passes its member's initial value as the default, so the defaults are written
    // once, in the header.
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

// Empty text stays empty and text that already holds a dot is left alone, so a second call changes
// nothing: "dbo" gives "dbo.", and "dbo." stays "dbo.".
QString withDot(const QString &schema)
{
    if (!schema.isEmpty() && !schema.contains(QLatin1Char('.')))
        return schema + QLatin1Char('.');
    return schema;
}

struct SplitName
{
    // A default from the settings has been through withDot, but a part cut from the name comes
    // without the separating dot, so code that joins it to a name calls withDot first.
    QString schema;
    QString bare;
    bool schemaFromName = false; // the schema part is the text before the name's first dot
};

// An engine that matches no branch gets both parts empty. The SQLServer and SyBase tests use the
// engine text untrimmed, the others trim it.
SplitName splitName(const QString &engine, const QString &name, const TargetNameSettings &s)
{
    const int dot = schemaSeparator(name);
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
        // An undotted name takes the default schema into its bare part: with "public", "orders"
        // gives schema "public." and bare "public.orders", while "sales.orders" gives "sales" and
        // "orders".
        if (r.schema.trimmed().isEmpty())
            r.bare = name;
        else if (!hasDot)
            r.bare = r.schema.trimmed() + name.trimmed();
        else
            r.bare = afterDot;
    } else if (trimmedEngine == QLatin1String("Oracle")) {
        r.schemaFromName = !blankBefore;
        r.schema = beforeDot;
        // The schema from the settings applies only to a name without an owner of its own, and
        // only while the Oracle switch is "S".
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
    const int dot = schemaSeparator(tableName);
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
        // The default schema is left out here: with prefix "x_" on SQLServer, "orders" becomes
        // "x_orders" and "sales.orders" becomes "sales.x_orders".
        if (dot < 0 || !split.schemaFromName)
            return prefix + rest.trimmed();
        return withDot(split.schema.trimmed()) + prefix + rest.trimmed();
    }
    default:
        return {};
    }
}

QString QuoteIdentifier(const QString &tableName, const QString &engine,
                        const TargetNameSettings &settings)
{
    if (settings.QuoteTargetNames != QLatin1String("S"))
        return sqlTableName(engine, tableName);
    const QString schema = withDot(QualifiedTableName(engine, tableName, 1, settings).trimmed());
    // Kind 3 and not 2, because PostgreSQL's kind 2 already holds the default schema for an
    // undotted name and the schema would be written twice.
    const QString bare = QualifiedTableName(engine, tableName, 3, settings).trimmed();
    // Quotes already on the name come off first, so that they do not end up inside the new ones.
    const QString quoted = quoteIdentifierAlways(engine, unquoteIdentifier(bare));
    return schema.isEmpty() ? quoted : sqlTableName(engine, schema, QString()) + quoted;
}

QString recaseName(const QString &name, const QString &caseMode)
{
    const bool upper = caseMode == QLatin1String("UpperCase");
    const bool lower = caseMode == QLatin1String("LowerCase");
    if (!upper && !lower)
        return name;
    QString out = name;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // Upper and lower case ASCII letters lie 32 apart, so "a" (97) becomes "A" (65).
        if (upper && u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
        else if (lower && u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
    }
    return out;
}

QString CreatedTable::sql(const QString &targetEngine) const
{
    // A name that kept its owner (SyBase sources on MySQL) is written part by part; any
    // other "." belongs to the name.
    if (ownerKept)
        return sqlTableName(targetEngine, name);
    return sqlTableName(targetEngine, schema, name);
}

CreatedTable DeriveCreatedTable(const QString &sourceEngine, const QString &targetEngine,
                                const QString &table, const QString &caseMode,
                                const TargetNameSettings &settings, const QString &sourceOdbcSchema)
{
    const QString &s = sourceEngine;
    const QString t = targetEngine.trimmed();
    const QString n = table.trimmed();
    // Other covers targets not listed below, such as Informix: their names keep an owner part or a
    // ".CSV" ending, but are still unquoted, re-cased and prefixed.
    enum Group { Plain, MySqlLike, SqlServer, Postgres, Oracle, Other };
    Group group = Other;
    if (t == QLatin1String("Firebird") || t == QLatin1String("SQLite") ||
        t == QLatin1String("ODBC") || t == QLatin1String("HFSQL") || t == QLatin1String("Access"))
        group = Plain;
    else if (t == QLatin1String("MySQL") || t == QLatin1String("Interbase"))
        group = MySqlLike;
    else if (t == QLatin1String("SQLServer"))
        group = SqlServer;
    else if (t == QLatin1String("PostgreSQL"))
        group = Postgres;
    else if (t == QLatin1String("Oracle"))
        group = Oracle;

    // A name without a "." has nothing to strip: PostgreSQL's kind 2 would put its default
    // schema in front of it, and the table would be created under a name no statement uses.
    const auto strip = [&](const QString &engine) {
        return schemaSeparator(n) >= 0 ? QualifiedTableName(engine, n, 2, settings) : n;
    };
    QString name = n;
    bool ownerKept = false;
    if (group != Other) {
        if (s == QLatin1String("SQLServer") || s == QLatin1String("PostgreSQL") ||
            s == QLatin1String("Oracle")) {
            name = strip(s);
        } else if (s.startsWith(QLatin1String("SyBase"))) {
            // MySQL and Interbase targets keep the SyBase owner in the name; for the other groups
            // it is cut off.
            name = group == MySqlLike ? n : strip(s);
            ownerKept = group == MySqlLike && schemaSeparator(n) >= 0;
        } else if (s == QLatin1String("CSV")) {
            // Cuts at the first ".CSV" in any letter case, so "clients.csv" gives "clients";
            // whatever follows the ending goes too.
            const int at = n.indexOf(QLatin1String(".CSV"), 0, Qt::CaseInsensitive);
            name = at >= 0 ? n.left(at) : n;
        } else if (s == QLatin1String("ODBC") && !sourceOdbcSchema.trimmed().isEmpty()) {
            // ODBC names are split only when a source schema is given; otherwise a dot counts as
            // part of the name.
            name = strip((group == SqlServer || group == Postgres) ? t : s);
        }
    }
    // A source's quoting comes off before the prefix goes on; the target quotes the whole.
    name = recaseName(unquoteIdentifier(name), caseMode);
    CreatedTable created;
    if (group == SqlServer)
        created.schema = withDot(settings.SchemaSqlServer.trimmed());
    else if (group == Postgres)
        created.schema = withDot(settings.SchemaPostgreSql.trimmed());
    else if (group == Oracle && settings.OwnerTableOracle == QLatin1String("S"))
        created.schema = withDot(settings.SchemaOracle.trimmed());
    // With prefix "x_", "UpperCase" and a PostgreSQL target on "public", SQLServer's "dbo.orders"
    // ends as schema "public." and name "x_ORDERS"; the prefix itself is not re-cased.
    created.name = settings.TablePrefix.trimmed() + name.trimmed();
    created.ownerKept = ownerKept;
    return created;
}

QString CreatedTableName(const QString &sourceEngine, const QString &targetEngine,
                         const QString &table, const QString &caseMode,
                         const TargetNameSettings &settings, const QString &sourceOdbcSchema)
{
    return DeriveCreatedTable(sourceEngine, targetEngine, table, caseMode, settings,
                              sourceOdbcSchema)
        .sql(targetEngine);
}

} // namespace tolvaren
