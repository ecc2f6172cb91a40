#include "ddl/sequences.h"

#include "ddl/columndefinitions.h"
#include "metadata/tablemetadata.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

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

// Every GEN_ID call of a trigger line names the field it fills (the text between the last
// "." and the "=" before the call) and the generator (up to the first ",").
void parseTriggerLine(const QString &line, QVector<IdentityField> &out)
{
    const QString up = line.toUpper();
    int pos = up.indexOf(QLatin1String("GEN_ID"));
    while (pos >= 0) {
        const int open = up.indexOf(QLatin1Char('('), pos);
        const int comma = open >= 0 ? up.indexOf(QLatin1Char(','), open) : -1;
        if (open < 0 || comma < 0)
            break;
        IdentityField entry;
        entry.generator = up.mid(open + 1, comma - open - 1).trimmed();
        bool passedEquals = false;
        for (int i = pos - 1; i >= 0; --i) {
            const QChar c = up.at(i);
            if (c == QLatin1Char('.'))
                break;
            if (c == QLatin1Char('=')) {
                passedEquals = true;
                continue;
            }
            if (passedEquals && !c.isSpace())
                entry.field.prepend(c);
        }
        out.append(entry);
        pos = up.indexOf(QLatin1String("GEN_ID"), comma);
    }
}

// Generated names must fit the engine's identifier length.
QString cut(const QString &name, int length)
{
    return name.left(length);
}

} // namespace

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
        QString schema = QualifiedTableName(engine, tableName, 1, names);
        schema =
            schema.left(schema.indexOf(QLatin1Char('.')) >= 0 ? schema.indexOf(QLatin1Char('.'))
                                                              : schema.size());
        const QString table = tableName.contains(QLatin1Char('.'))
                                  ? QualifiedTableName(engine, tableName, 2, names)
                                  : tableName;
        sql = QStringLiteral("SELECT OBJECT_NAME(OBJECT_ID) AS TABELA, NAME AS FIELD_NAME FROM "
                             "SYS.COLUMNS WHERE OBJECT_NAME(OBJECT_ID) = :TABELA  AND  "
                             "OBJECT_SCHEMA_NAME(OBJECT_ID) = :SCHEMA  AND IS_IDENTITY = 1 ");
        params = {table.trimmed(), schema.trimmed()};
    } else if (engine == QLatin1String("MySQL")) {
        if (version == QLatin1String("4")) {
            // SHOW takes no parameters: the bare name goes in between back-quotes.
            sql = QStringLiteral("SHOW COLUMNS FROM %1 WHERE EXTRA = 'auto_increment'")
                      .arg(quoteSqlName(engine, tableName.trimmed()));
            fieldColumn = QStringLiteral("Field");
        } else {
            sql = QStringLiteral("SELECT COLUMN_NAME AS FIELD_NAME FROM INFORMATION_SCHEMA.COLUMNS "
                                 "WHERE TABLE_SCHEMA = DATABASE()  AND TABLE_NAME = :TABELA  AND "
                                 "EXTRA = 'auto_increment'");
            params = {tableName.trimmed()};
        }
    } else if (engine == QLatin1String("Firebird") || engine == QLatin1String("Interbase")) {
        // The source is read as the text blob it is: a cast to VARCHAR(32000) exceeds the
        // row limit on connections with a multi-byte character set.
        sql = QStringLiteral("SELECT R.RDB$TRIGGER_SOURCE AS SOURCE FROM "
                             "RDB$TRIGGERS R WHERE R.RDB$TRIGGER_SOURCE LIKE '%GEN_ID%'  AND "
                             "R.RDB$RELATION_NAME = :TABELA ");
        params = {tableName.trimmed()};
        triggers = true;
    } else {
        return result;
    }

    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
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
            const QString text = source.metaType().id() == QMetaType::QByteArray
                                     ? QString::fromUtf8(source.toByteArray())
                                     : source.toString();
            const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
            for (const QString &line : lines)
                parseTriggerLine(line, result.fields);
        } else {
            result.fields.append({q.value(fieldColumn).toString().trimmed(), QString()});
        }
    }
    return result;
}

QStringList SequenceStatements(const IdentityFields &identities, const QString &sourceEngine,
                               const QString &targetEngine, const QString &tableName,
                               const QHash<QString, QString> &columnTypes,
                               const TargetNameSettings &names)
{
    if (!identities.error.isEmpty() || identities.fields.isEmpty())
        return {};
    QString table = tableName.trimmed();
    const bool strip = sourceEngine == QLatin1String("SQLServer") ||
                       sourceEngine == QLatin1String("PostgreSQL") ||
                       sourceEngine == QLatin1String("Oracle") ||
                       (sourceEngine.startsWith(QLatin1String("SyBase")) &&
                        targetEngine != QLatin1String("MySQL"));
    if (strip && table.contains(QLatin1Char('.')))
        table = QualifiedTableName(sourceEngine, table, 2, names).trimmed();

    QStringList statements;
    const int n = identities.fields.size();
    for (int i = 0; i < n; ++i) {
        const IdentityField &entry = identities.fields.at(i);
        const QString field = entry.field.trimmed();
        if (targetEngine == QLatin1String("Firebird") ||
            targetEngine == QLatin1String("Interbase")) {
            const bool interbase = targetEngine == QLatin1String("Interbase");
            // One generator per table and field: GEN_ and the field alone would be shared by
            // every table with that field, and GEN_ID is a function's name.
            const QString generator =
                !entry.generator.isEmpty()
                    ? entry.generator.toUpper()
                    : cut(QStringLiteral("GEN_%1_%2").arg(table.toUpper(), field.toUpper()), 31);
            const QString trigger = cut(table.toUpper() + QStringLiteral("_SEQ") +
                                            (n == 1 ? QString() : QString::number(i + 1)),
                                        31);
            statements.append((interbase ? QStringLiteral("CREATE GENERATOR ")
                                         : QStringLiteral("CREATE SEQUENCE ")) +
                              generator);
            statements.append(
                (interbase ? QStringLiteral("CREATE TRIGGER ")
                           : QStringLiteral("CREATE OR ALTER TRIGGER ")) +
                trigger + QStringLiteral(" FOR ") + table.toUpper() +
                QStringLiteral(" \nACTIVE BEFORE INSERT POSITION 0 \nAS \nBEGIN \n  IF (NEW.") +
                field.toUpper() + QStringLiteral(" IS NULL) THEN \n    NEW.") + field.toUpper() +
                QStringLiteral(" = GEN_ID(") + generator + QStringLiteral(", 1); \nEND"));
        } else if (targetEngine == QLatin1String("PostgreSQL")) {
            QString schema = QualifiedTableName(QStringLiteral("PostgreSQL"), table, 1, names);
            if (!schema.trimmed().isEmpty() && !schema.contains(QLatin1Char('.')))
                schema += QLatin1Char('.');
            const QString prefix = names.TablePrefix.trimmed();
            const QString sequence =
                !entry.generator.isEmpty()
                    ? prefix + entry.generator.toUpper()
                    : cut(prefix + table + QLatin1Char('_') + field + QStringLiteral("_SEQ"), 63);
            const QString bare =
                table.contains(QLatin1Char('.'))
                    ? QualifiedTableName(QStringLiteral("PostgreSQL"), table, 2, names)
                    : table;
            statements.append(QStringLiteral("CREATE SEQUENCE ") + sequence);
            statements.append(QStringLiteral("ALTER TABLE ") + schema + prefix + bare +
                              QStringLiteral(" ALTER COLUMN ") + field +
                              QStringLiteral(" SET DEFAULT NEXTVAL('") + sequence +
                              QStringLiteral("')"));
        } else if (targetEngine == QLatin1String("MySQL")) {
            const QString type =
                columnTypes.value(field.toUpper(), QStringLiteral("INTEGER NOT NULL"));
            const QString column = quoteSqlName(targetEngine, field);
            statements.append(QStringLiteral("ALTER TABLE ") + quoteSqlName(targetEngine, table) +
                              QStringLiteral(" CHANGE COLUMN ") + column + QLatin1Char(' ') +
                              column + QLatin1Char(' ') + type + QStringLiteral(" AUTO_INCREMENT"));
        }
    }
    return statements;
}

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
            configured = count.exec() && count.next() && count.value(0).toInt() > 0;
        }
        if (configured) {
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
                QString type = TargetColumnType(targetEngine, f);
                if (f.required)
                    type += QStringLiteral(" NOT NULL");
                columnNames.append(f.name);
                columnTypes.append(type);
            }
        }
        for (int i = 0; i < columnNames.size() && i < columnTypes.size(); ++i)
            types.insert(columnNames.at(i).trimmed().toUpper(), columnTypes.at(i).trimmed());
    }
    script.statements = SequenceStatements(identities, sourceEngine, targetEngine, tableName, types,
                                           settings.names);
    return script;
}

} // namespace tolvaren
