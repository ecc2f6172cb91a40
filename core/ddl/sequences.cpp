/*
 * Carries automatic numbering of columns from a source table to its copy on the target.
 * DetectIdentityFields finds the numbered fields, from catalogue flags on SQL Server and MySQL and
 * from trigger source on Firebird and Interbase. SequenceStatements writes what the target needs
 * for them: generator and trigger, sequence and default, or an AUTO_INCREMENT column.
 * BuildSequenceScript joins the two and, for a MySQL target, first collects the column types that
 * the statement must repeat. Errors of detection travel as text in the result, and the statements
 * refer to a table that must already exist when they run.
 */
#include "ddl/sequences.h"

#include "ddl/columndefinitions.h"
#include "ddl/objectnames.h"
#include "dialect/identifiers.h"
#include "metadata/tablemetadata.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

// An error takes the place of the list. Otherwise a field ID with generator GEN_CLIENTES and a
// field COD without one give "ID[GEN_CLIENTES], COD".
QString IdentityFields::toText() const
{
    if (!error.isEmpty())
        return error;
    QStringList entries;
    for (const IdentityField &f : fields)
        entries.append(f.generator.isEmpty()
                           ? f.field
                           : f.field + QLatin1Char('[') + f.generator + QLatin1Char(']'));
    return entries.join(QStringLiteral(", "));
}

namespace {

// Every GEN_ID call of a trigger line names the field it fills (the name between the last
// "." and the "=" before the call) and the generator (up to the first ","). Both are taken
// from the line as written, so a quoted name keeps its blanks and case.
void parseTriggerLine(const QString &line, QVector<IdentityField> &out)
{
    // The upper-case copy serves to find GEN_ID in any case; the names are cut from `line`. From
    // "NEW.ID = GEN_ID(GEN_CLIENTES, 1);" the generator is the text between "(" and ",", and the
    // field is what stands between "." and "=".
    const QString up = line.toUpper();
    int pos = up.indexOf(QLatin1String("GEN_ID"));
    while (pos >= 0) {
        const int open = up.indexOf(QLatin1Char('('), pos);
        const int comma = open >= 0 ? up.indexOf(QLatin1Char(','), open) : -1;
        // A call counts only when its "(" and first "," stand on the same line, as each line is
        // parsed alone.
        if (open < 0 || comma < 0)
            break;
        IdentityField entry;
        entry.generator =
            catalogIdentifier(QStringLiteral("Firebird"), line.mid(open + 1, comma - open - 1));
        const QString before = line.left(pos);
        // The last "=" before the call belongs to this call even when the line holds earlier
        // assignments.
        const int equals = before.lastIndexOf(QLatin1Char('='));
        if (equals >= 0) {
            // Cutting after the last "." drops "NEW.". Without a "." lastIndexOf gives -1, so the
            // cut starts at 0 and keeps the whole text.
            const QString target = before.left(equals);
            entry.field = catalogIdentifier(QStringLiteral("Firebird"),
                                            target.mid(target.lastIndexOf(QLatin1Char('.')) + 1));
        }
        out.append(entry);
        // The search goes on after the comma, past the generator's name, so a generator that has
        // GEN_ID in its own name is not taken for another call.
        pos = up.indexOf(QLatin1String("GEN_ID"), comma);
    }
}

// Firebird writes plain names in upper case, as it stores them; other names exactly.
QString firebirdName(const QString &name)
{
    // "clientes" is plain and becomes CLIENTES; "Line Items" is not plain, so its case is kept and
    // sqlIdentifier writes it.
    const QString n = name.trimmed();
    return sqlIdentifier(QStringLiteral("Firebird"),
                         isPlainIdentifier(QStringLiteral("Firebird"), n) ? n.toUpper() : n);
}

// A sequence name inside a text literal, as NEXTVAL reads it.
QString sequenceLiteral(const QString &sequenceSql)
{
    // Takes the name already written as SQL, with its double quotes if it has them: PostgreSQL
    // reads the text as an identifier and would fold an unquoted one to lower case. A single quote
    // inside is doubled to keep the literal whole.
    return QLatin1Char('\'') +
           QString(sequenceSql).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

// Engine names are compared exactly here, without trimming. An engine with no branch gives an
// empty result and no error, the same as a table without numbered fields. A failing query does not
// raise: it fills `error`.
IdentityFields DetectIdentityFields(QSqlDatabase &db, const QString &engine,
                                    const QString &tableName, const QString &version,
                                    const TargetNameSettings &names)
{
    IdentityFields result;
    QString sql;
    QVariantList params;
    bool triggers = false;
    QString fieldColumn = QStringLiteral("FIELD_NAME");
    if (engine == QLatin1String("SQLServer")) {
        // The catalogue holds names without quotes: a listed "[dbo].[Line Items]" is looked
        // up as dbo and Line Items.
        const CatalogName split = catalogTableName(engine, tableName);
        QString schema = split.schema;
        if (schema.isEmpty()) {
            // Without a schema in the name, the part of the qualified name before the first "." is
            // used: "dbo.CLIENTES" gives "dbo". A result without a "." is taken whole.
            schema = QualifiedTableName(engine, tableName, 1, names);
            schema =
                schema.left(schema.indexOf(QLatin1Char('.')) >= 0 ? schema.indexOf(QLatin1Char('.'))
                                                                  : schema.size());
        }
        const QString table = split.table;
        sql = QStringLiteral("SELECT OBJECT_NAME(OBJECT_ID) AS TABELA, NAME AS FIELD_NAME FROM "
                             "SYS.COLUMNS WHERE OBJECT_NAME(OBJECT_ID) = :TABELA  AND  "
                             "OBJECT_SCHEMA_NAME(OBJECT_ID) = :SCHEMA  AND IS_IDENTITY = 1 ");
        // Values are bound by position, so their order must follow :TABELA and :SCHEMA in the
        // statement.
        params = {table.trimmed(), schema.trimmed()};
    } else if (engine == QLatin1String("MySQL")) {
        // MySQL 4 has no INFORMATION_SCHEMA, which leaves SHOW COLUMNS as the way to ask.
        if (version == QLatin1String("4")) {
            // SHOW takes no parameters: the bare name goes in between back-quotes.
            sql =
                QStringLiteral("SHOW COLUMNS FROM %1 WHERE EXTRA = 'auto_increment'")
                    .arg(quoteIdentifierAlways(engine, catalogTableName(engine, tableName).table));
            // SHOW COLUMNS names its result column itself, so the read loop has to ask for "Field"
            // in place of the FIELD_NAME alias.
            fieldColumn = QStringLiteral("Field");
        } else {
            sql = QStringLiteral("SELECT COLUMN_NAME AS FIELD_NAME FROM INFORMATION_SCHEMA.COLUMNS "
                                 "WHERE TABLE_SCHEMA = DATABASE()  AND TABLE_NAME = :TABELA  AND "
                                 "EXTRA = 'auto_increment'");
            params = {catalogTableName(engine, tableName).table};
        }
    } else if (engine == QLatin1String("Firebird") || engine == QLatin1String("Interbase")) {
        // The source is read as the text blob it is: a cast to VARCHAR(32000) exceeds the
        // row limit on connections with a multi-byte character set.
        sql = QStringLiteral("SELECT R.RDB$TRIGGER_SOURCE AS SOURCE FROM "
                             "RDB$TRIGGERS R WHERE R.RDB$TRIGGER_SOURCE LIKE '%GEN_ID%'  AND "
                             "R.RDB$RELATION_NAME = :TABELA ");
        params = {catalogTableName(engine, tableName).table};
        // Tells the read loop that the rows hold trigger text to parse, not field names.
        triggers = true;
    } else {
        return result;
    }

    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    // After a failed prepare neither binding nor execution is tried, so the error reported is that
    // of the prepare.
    for (int i = 0; ok && i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    ok = ok && q.exec();
    if (!ok) {
        result.error =
            QStringLiteral("Erro: Ocorreu o Seguinte erro ao Consultar Auto Incremento: ") +
            q.lastError().text() +
            QStringLiteral("Verifique o Driver se esta informado corretamente na segunda etapa.");
        return result;
    }
    while (q.next()) {
        if (triggers) {
            const QVariant source = q.value(0);
            // The blob may arrive as bytes or as text; bytes are decoded as UTF-8.
            const QString text = source.metaType().id() == QMetaType::QByteArray
                                     ? QString::fromUtf8(source.toByteArray())
                                     : source.toString();
            // "\r\n" is tried before the single characters, so that it ends one line and not two.
            const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            for (const QString &line : lines)
                parseTriggerLine(line, result.fields);
        } else {
            // These engines number a column without a named generator. The empty name makes
            // SequenceStatements build one where the target needs it.
            result.fields.append({q.value(fieldColumn).toString().trimmed(), QString()});
        }
    }
    return result;
}

// `columnTypes` is keyed by field name in upper case and is read only for a MySQL target. Targets
// other than Firebird, Interbase, PostgreSQL and MySQL get no statement. The order of the list
// matters, as a later statement may use the object made by the one before, and the statements
// carry no final ";".
QStringList SequenceStatements(const IdentityFields &identities, const QString &sourceEngine,
                               const QString &targetEngine, const QString &tableName,
                               const QHash<QString, QString> &columnTypes,
                               const TargetNameSettings &names, const QString &caseMode)
{
    if (!identities.error.isEmpty() || identities.fields.isEmpty())
        return {};
    // The numbering goes onto the table the create-table script made.
    const CreatedTable created =
        DeriveCreatedTable(sourceEngine, targetEngine, tableName, caseMode, names);
    // The created name goes into generator, trigger and sequence names, so tables with the same
    // field do not share them when those names are built here.
    const QString table = created.name;

    QStringList statements;
    const int n = identities.fields.size();
    for (int i = 0; i < n; ++i) {
        const IdentityField &entry = identities.fields.at(i);
        const QString field = unquoteIdentifier(entry.field);
        if (targetEngine == QLatin1String("Firebird") ||
            targetEngine == QLatin1String("Interbase")) {
            const bool interbase = targetEngine == QLatin1String("Interbase");
            // One generator per table and field: GEN_ and the field alone would be shared by
            // every table with that field, and GEN_ID is a function's name.
            const QString generator = firebirdName(
                !entry.generator.isEmpty()
                    ? entry.generator
                    : shortenIdentifier(targetEngine,
                                        QStringLiteral("GEN_%1_%2").arg(table, field)));
            // The number is added only when there are several fields: one field gives
            // CLIENTES_SEQ, two give CLIENTES_SEQ1 and CLIENTES_SEQ2. Shortening comes before
            // quoting, so that the limit applies to the name itself.
            const QString trigger = firebirdName(
                shortenIdentifier(targetEngine, table + QStringLiteral("_SEQ") +
                                                    (n == 1 ? QString() : QString::number(i + 1))));
            const QString column = firebirdName(field);
            // The generator has to come first, because the trigger body refers to it.
            statements.append((interbase ? QStringLiteral("CREATE GENERATOR ")
                                         : QStringLiteral("CREATE SEQUENCE ")) +
                              generator);
            // The trigger fills the column only when the insert leaves it null, so rows copied
            // with their own values keep them. Its body holds ";" inside, so the text must be run
            // as one statement and not split there.
            statements.append(
                (interbase ? QStringLiteral("CREATE TRIGGER ")
                           : QStringLiteral("CREATE OR ALTER TRIGGER ")) +
                trigger + QStringLiteral(" FOR ") + firebirdName(table) +
                QStringLiteral(" \nACTIVE BEFORE INSERT POSITION 0 \nAS \nBEGIN \n  IF (NEW.") +
                column + QStringLiteral(" IS NULL) THEN \n    NEW.") + column +
                QStringLiteral(" = GEN_ID(") + generator + QStringLiteral(", 1); \nEND"));
        } else if (targetEngine == QLatin1String("PostgreSQL")) {
            // The prefix goes only before a generator name taken from the source: "X_" and
            // "gen_cli" give "X_GEN_CLI". The other form starts with the created table's name.
            const QString prefix = names.TablePrefix.trimmed();
            const QString sequence = sqlIdentifier(
                targetEngine,
                !entry.generator.isEmpty()
                    ? prefix + entry.generator.toUpper()
                    : shortenIdentifier(targetEngine,
                                        table + QLatin1Char('_') + field + QStringLiteral("_SEQ")));
            statements.append(QStringLiteral("CREATE SEQUENCE ") + sequence);
            // The sequence is made before this statement because NEXTVAL names it. A default acts
            // only when an insert omits the column, so values given explicitly do not advance the
            // sequence.
            statements.append(QStringLiteral("ALTER TABLE ") + created.sql(targetEngine) +
                              QStringLiteral(" ALTER COLUMN ") +
                              sqlIdentifier(targetEngine, field) +
                              QStringLiteral(" SET DEFAULT NEXTVAL(") + sequenceLiteral(sequence) +
                              QStringLiteral(")"));
        } else if (targetEngine == QLatin1String("MySQL")) {
            // CHANGE COLUMN replaces the whole definition, so type and NOT NULL must be written
            // again or they would be lost. A field missing from the map is taken as INTEGER NOT
            // NULL.
            const QString type =
                columnTypes.value(field.toUpper(), QStringLiteral("INTEGER NOT NULL"));
            // CHANGE COLUMN wants the old and the new name; giving the same one twice keeps it.
            // MySQL accepts AUTO_INCREMENT only on a column that is part of a key, so the key must
            // exist before this runs.
            const QString column = quoteIdentifierAlways(targetEngine, field);
            statements.append(QStringLiteral("ALTER TABLE ") +
                              quoteIdentifierAlways(targetEngine, table) +
                              QStringLiteral(" CHANGE COLUMN ") + column + QLatin1Char(' ') +
                              column + QLatin1Char(' ') + type + QStringLiteral(" AUTO_INCREMENT"));
        }
    }
    return statements;
}

// `repository` may be null, and then the types come from the source's metadata. A table without
// numbered fields gives an empty script and no error.
SequenceScript BuildSequenceScript(QSqlDatabase &source, QSqlDatabase *repository,
                                   const QString &sourceEngine, const QString &targetEngine,
                                   const QString &tableName, const QString &sourceVersion,
                                   const QString &caseMode, int projectId,
                                   const CreateTableSettings &settings)
{
    SequenceScript script;
    const IdentityFields identities =
        DetectIdentityFields(source, sourceEngine, tableName, sourceVersion, settings.names);
    if (!identities.error.isEmpty()) {
        script.error = identities.error;
        return script;
    }
    if (identities.fields.isEmpty())
        return script;

    QHash<QString, QString> types;
    // Only this target needs column types, so the others are spared the reading of settings and
    // metadata.
    if (targetEngine == QLatin1String("MySQL")) {
        QStringList columnNames;
        QStringList columnTypes;
        bool configured = false;
        if (repository) {
            QSqlQuery count(*repository);
            count.prepare(
                QStringLiteral("SELECT COUNT(1) FROM ZARN_TMP_CONFIG_TABELAS "
                               "WHERE ZARN_TMP_CONFIG_TABELA = ? AND ZARN_CONVERSAO_ID = ?"));
            count.addBindValue(tableName);
            count.addBindValue(projectId);
            // Without a repository, with a count of 0 or with a count that fails, this stays false
            // and the source's metadata is used.
            configured = count.exec() && count.next() && count.value(0).toInt() > 0;
        }
        if (configured) {
            // Names and types come as two texts whose entries match by position. The separator is
            // a comma followed by "\r", so the comma inside a type such as NUMERIC(10,2) does not
            // split it.
            columnNames = BuildConfiguredColumns(*repository, projectId, tableName, 3, caseMode)
                              .split(QStringLiteral(",\r"));
            columnTypes = BuildConfiguredColumns(*repository, projectId, tableName, 2, caseMode)
                              .split(QStringLiteral(",\r"));
        } else {
            MetadataSettings metadata;
            metadata.Names = settings.names;
            const TFieldInfos fields =
                GetFieldInfos(tableName, sourceEngine, source, sourceVersion, metadata);
            for (const TFieldInfo &f : fields) {
                // The type is the one the target would give the column, with NOT NULL added for a
                // required field, because the ALTER TABLE repeats the full definition.
                QString type = TargetColumnType(targetEngine, f);
                if (f.required)
                    type += QStringLiteral(" NOT NULL");
                columnNames.append(f.name);
                columnTypes.append(type);
            }
        }
        // Stops at the shorter list, so a name without a type is left out and falls to the default
        // of SequenceStatements. The keys are in upper case to match the lookup there.
        for (int i = 0; i < columnNames.size() && i < columnTypes.size(); ++i)
            types.insert(columnNames.at(i).trimmed().toUpper(), columnTypes.at(i).trimmed());
    }
    script.statements = SequenceStatements(identities, sourceEngine, targetEngine, tableName, types,
                                           settings.names, caseMode);
    return script;
}

} // namespace tolvaren
