#include "bulk/bulkstatements.h"

#include "dialect/identifiers.h"

namespace tolvaren {

namespace {

QString literal(const QString &text)
{
    QString out = text;
    out.replace(u'\'', QLatin1String("''"));
    return u'\'' + out + u'\'';
}

// MySQL reads backslash escapes inside its string literals.
QString mysqlLiteral(const QString &text)
{
    QString out = text;
    out.replace(u'\\', QLatin1String("\\\\"));
    out.replace(u'\'', QLatin1String("''"));
    return u'\'' + out + u'\'';
}

QString columnList(const QString &engine, const QStringList &columns)
{
    QStringList out;
    for (const QString &c : columns)
        out.append(sqlIdentifier(engine, c.trimmed()));
    return out.join(QLatin1String(", "));
}

} // namespace

QString BulkEngineFolder(const QString &engine)
{
    if (engine == QLatin1String("Firebird"))
        return QStringLiteral("BULK_INSERT_FB");
    if (engine == QLatin1String("SQLServer"))
        return QStringLiteral("BULK_INSERT_SQLSVR");
    if (engine == QLatin1String("PostgreSQL"))
        return QStringLiteral("BULK_INSERT_POSTGRES");
    if (engine == QLatin1String("MySQL"))
        return QStringLiteral("BULK_INSERT_MYSQL");
    if (engine == QLatin1String("Oracle"))
        return QStringLiteral("BULK_INSERT_ORACLE");
    return {};
}

QString BulkWorkingFolder(const QString &base, const QString &engineFolder, int projectId)
{
    const QChar sep = base.contains(u'\\') && !base.contains(u'/') ? u'\\' : u'/';
    QString folder = base;
    if (!folder.endsWith(sep))
        folder += sep;
    return folder + engineFolder + sep + QStringLiteral("Cnv") + QString::number(projectId) + sep;
}

QString BulkDeleteStatement(const QString &engine, const QString &table, const QString &condition,
                            const QString &terminator)
{
    const QString name = sqlTableName(engine, table);
    if (condition.trimmed().isEmpty())
        return QStringLiteral("DELETE FROM ") + name + terminator;
    return QStringLiteral("DELETE FROM ") + name + QStringLiteral(" T WHERE ") + condition.trimmed() +
           terminator;
}

QString BulkInsertSqlServerStatement(const TSqlServerBulkInsert &s)
{
    QString sql = QStringLiteral("BULK INSERT ") + sqlTableName(QStringLiteral("SQLServer"), s.table) +
                  QStringLiteral(" FROM ") + literal(s.serverFile) + u' ' + QStringLiteral("WITH ") +
                  QStringLiteral("      ( ") + QStringLiteral("      KEEPIDENTITY, ") +
                  QStringLiteral("      FIRSTROW = 1, ");
    if (!s.codePage.trimmed().isEmpty())
        sql += QStringLiteral("      CODEPAGE = ") + literal(s.codePage.trimmed()) +
               QStringLiteral(", ");
    // The file quotes the values that hold the delimiter, a quote or a line break.
    sql += QStringLiteral("      FORMAT = 'CSV', ") + QStringLiteral("      FIELDQUOTE = '\"', ") +
           QStringLiteral("      FIELDTERMINATOR = ") + literal(s.delimiter.trimmed()) +
           QStringLiteral(", ") + QStringLiteral("      ROWTERMINATOR = '\\n', ") +
           QStringLiteral("      MAXERRORS = ") + QString::number(s.maxErrors) + QStringLiteral(", ") +
           QStringLiteral("      ERRORFILE = ") + literal(s.errorFile) + QStringLiteral(", ") +
           QStringLiteral("      KEEPNULLS ") + QStringLiteral("      ); ");
    return sql;
}

QString CopyPostgreSQLStatement(const QString &table, const QStringList &columns,
                                const QString &serverFile, const QString &delimiter)
{
    const QString engine = QStringLiteral("PostgreSQL");
    return QStringLiteral("COPY ") + sqlTableName(engine, table) + u'(' + columnList(engine, columns) +
           QStringLiteral(") ") + QStringLiteral("FROM ") + literal(serverFile) + u' ' +
           QStringLiteral("WITH (FORMAT CSV,") + QStringLiteral("      DELIMITER ") +
           literal(delimiter) + QStringLiteral(", ") + QStringLiteral("      QUOTE '\"', ") +
           QStringLiteral("      HEADER FALSE, ") + QStringLiteral("      ENCODING 'WIN1252', ") +
           QStringLiteral("      NULL '' ") + QStringLiteral(");");
}

QString LoadDataMySQLStatement(const QString &table, const QStringList &columns,
                               const QString &serverFile, const QString &delimiter)
{
    const QString engine = QStringLiteral("MySQL");
    // Quoted values keep the delimiter, quotes and line breaks; backslashes are plain
    // characters; the unquoted word NULL is the null.
    return QStringLiteral("LOAD DATA INFILE ") + mysqlLiteral(serverFile.trimmed()) + u' ' +
           QStringLiteral("INTO TABLE ") + sqlTableName(engine, table) + u' ' +
           QStringLiteral("CHARACTER SET LATIN1 ") + QStringLiteral("FIELDS TERMINATED BY ") +
           mysqlLiteral(delimiter.trimmed()) + QStringLiteral(" OPTIONALLY ENCLOSED BY '\"' ") +
           QStringLiteral("ESCAPED BY '' ") + QStringLiteral("LINES TERMINATED BY '\\r\\n' ") +
           u'(' + columnList(engine, columns) + QStringLiteral(") ;");
}

QString OracleDirectoryStatement(const QString &physicalFolder)
{
    return QStringLiteral("CREATE OR REPLACE DIRECTORY external_tables_dir AS ") +
           literal(physicalFolder);
}

QString BulkTemporaryTable(const QString &engine, const QString &table)
{
    return sqlIdentifier(engine, u'T' + unquoteIdentifier(table.trimmed()));
}

QString OracleExternalTableStatement(const TOracleExternalTable &t)
{
    const QString engine = QStringLiteral("Oracle");
    QStringList lines;
    lines << QStringLiteral("CREATE TABLE ") + BulkTemporaryTable(engine, t.table) +
                 QStringLiteral(" (")
          << QStringLiteral("  ") + t.columnDefinitions.join(QStringLiteral(",\r\n  "))
          << QStringLiteral(")") << QStringLiteral("ORGANIZATION EXTERNAL (")
          << QStringLiteral("  DEFAULT DIRECTORY external_tables_dir")
          << QStringLiteral("  ACCESS PARAMETERS (")
          << QStringLiteral("    RECORDS DELIMITED BY NEWLINE")
          << QStringLiteral("    CHARACTERSET ") + t.characterSet
          << QStringLiteral("    FIELDS TERMINATED BY ") + literal(t.delimiter) +
                 QStringLiteral(" OPTIONALLY ENCLOSED BY '\"'")
          << QStringLiteral("    DATE_FORMAT DATE MASK \"") + t.dateMask + u'"'
          << QStringLiteral("    DATE_FORMAT TIMESTAMP MASK \"") + t.timestampMask + u'"'
          << QStringLiteral("  )")
          << QStringLiteral("  LOCATION (") + literal(unquoteIdentifier(t.table.trimmed()) +
                                                      QStringLiteral(".csv")) +
                 u')'
          << QStringLiteral(") REJECT LIMIT ") + (t.rejectLimit > 998
                                                      ? QStringLiteral("UNLIMITED")
                                                      : QString::number(t.rejectLimit));
    return lines.join(QLatin1String("\r\n"));
}

QString OracleInsertSelect(const QString &table, const QStringList &columns)
{
    const QString engine = QStringLiteral("Oracle");
    const QString list = columnList(engine, columns);
    return QStringLiteral("INSERT INTO ") + sqlTableName(engine, table) + u'(' + list +
           QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM ") +
           BulkTemporaryTable(engine, table);
}

QString FirebirdExternalTableStatement(const QString &table, const QString &dataFile,
                                       const TBulkNameMap &names,
                                       const QVector<TFixedColumn> &columns)
{
    QStringList definitions;
    for (int i = 0; i < columns.size(); ++i)
        definitions.append(QStringLiteral("  ") + names.sql.at(i) + QStringLiteral(" CHAR(") +
                           QString::number(columns.at(i).width) +
                           QStringLiteral(") CHARACTER SET WIN1252"));
    for (const QString &flag : names.flagSql)
        definitions.append(QStringLiteral("  ") + flag +
                           QStringLiteral(" CHAR(1) CHARACTER SET WIN1252"));
    return QStringLiteral("CREATE TABLE ") +
           BulkTemporaryTable(QStringLiteral("Firebird"), table) +
           QStringLiteral(" EXTERNAL FILE ") + literal(dataFile) + QStringLiteral(" (") +
           QStringLiteral("\r\n") + definitions.join(QStringLiteral(",\r\n")) +
           QStringLiteral("\r\n") + u')';
}

QString FirebirdInsertSelect(const QString &table, const QStringList &targetFields,
                             const QStringList &sourceFields, const TBulkNameMap &names,
                             const QVector<TFixedColumn> &columns, const QSet<QString> &padded)
{
    const QString engine = QStringLiteral("Firebird");
    QStringList targets, expressions;
    for (int f = 0; f < targetFields.size(); ++f) {
        const QString source = unquoteIdentifier(sourceFields.value(f).trimmed()).toUpper();
        int column = -1;
        for (int c = 0; c < columns.size() && column < 0; ++c)
            if (unquoteIdentifier(columns.at(c).sourceField.trimmed()).toUpper() == source)
                column = c;
        if (source.isEmpty() || column < 0)
            continue;
        const QString target = sqlIdentifier(engine, targetFields.at(f).trimmed());
        targets.append(target);
        const QString value = padded.contains(catalogIdentifier(engine, target))
                                  ? names.sql.at(column)
                                  : QStringLiteral("TRIM(TRAILING FROM ") + names.sql.at(column) +
                                        u')';
        // The flag compared in its own character set, with no conversion per record.
        expressions.append(columns.at(column).nulls
                               ? QStringLiteral("CASE WHEN ") + names.flagSql.at(column) +
                                     QStringLiteral(" = _WIN1252 'N' THEN NULL ELSE ") + value +
                                     QStringLiteral(" END")
                               : value);
    }
    return QStringLiteral("INSERT INTO ") + sqlTableName(engine, table) + u'(' +
           targets.join(QLatin1String(", ")) + QStringLiteral(") SELECT ") +
           expressions.join(QLatin1String(", ")) + QStringLiteral(" FROM ") +
           BulkTemporaryTable(engine, table);
}

} // namespace tolvaren
