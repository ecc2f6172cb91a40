/*
 * Copies a conversion project inside the repository by building INSERT ... SELECT statements and
 * running them in one transaction. BuildRowCopySql reads a table's columns from the database and
 * replaces only the key, the parent references and the project name, so other columns are copied
 * unchanged. Building already takes generator values, because the new keys of parent rows have to
 * appear as numbers in the statements of their children. The table order and structure version
 * that the project archive relies on are also read here.
 */
#include "repository/projectcopy.h"

#include "common/error.h"
#include "db/sqlerrortext.h"
#include "db/transactionguard.h"
#include "repository/repositoryrows.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {
namespace {

constexpr int kProjectNameWidth = 100; // ZARN_CONVERSAO.ZARN_CONVERSAO

// Names cannot be bound as parameters, so one that goes into SQL text is checked instead: a letter
// first, then up to 62 letters, digits, underscores or dollar signs. An empty name or one with a
// blank raises an error.
QString identifier(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Nome inválido: %1").arg(name));
    return name;
}

// Reads the whole list before returning, so its query is finished when the caller starts probing
// tables and taking generator values. No match gives an empty list, and the caller's loop then
// does nothing.
QList<int> ids(QSqlDatabase db, const QString &sql, int param)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(sql);
    query.addBindValue(param);
    if (!query.exec())
        throw Error(sqlErrorText(query.lastError()));
    QList<int> out;
    while (query.next())
        out << query.value(0).toInt();
    return out;
}

} // namespace

QString BuildRowCopySql(const QString &table, const QString &keyColumn, const QString &generator,
                        const QString &condition, QSqlDatabase db, int &generatorValue,
                        const QString &parentColumn, int parentValue, bool takeValueNow, int kind,
                        QString &projectNameExpression, const QString &secondColumn,
                        int secondValue)
{
    // Reset on every call, so a caller that needs the value must keep it before the same variable
    // is passed again. It stays 0 unless takeValueNow is set.
    generatorValue = 0;
    if (takeValueNow)
        generatorValue = NextGeneratorValue(0, db, nullptr, QStringLiteral("S"), generator);

    QSqlQuery probe(db);
    // Run only for its column list, which is available even when the table is empty. The name
    // check made here also covers the later uses of the table name, which are inserted without
    // another check.
    if (!probe.exec(QStringLiteral("SELECT FIRST 1 X.* FROM %1 X").arg(identifier(table))))
        throw Error(sqlErrorText(probe.lastError()));
    const QSqlRecord record = probe.record();
    probe.finish();

    QStringList columns;
    QStringList expressions;
    for (int i = 0; i < record.count(); ++i) {
        const QString column = record.fieldName(i).trimmed();
        QString expression = column;
        if (column == QLatin1String("ZARN_CONVERSAO")) {
            // The id suffix always survives: the old name is cut so the whole fits.
            const QString suffix = QStringLiteral("(%1)").arg(generatorValue);
            // The 5 is the length of "Copy " with its blank. For id 57 the suffix is "(57)", four
            // characters, so 91 remain for the old name and 5 + 91 + 4 gives exactly 100.
            const int room = kProjectNameWidth - 5 - int(suffix.size());
            expression = QStringLiteral("CAST('Copy ' || SUBSTRING(ZARN_CONVERSAO FROM 1 FOR %1)"
                                        " || '%2' AS VARCHAR(%3))")
                             .arg(room)
                             .arg(suffix)
                             .arg(kProjectNameWidth);
            projectNameExpression = expression;
        } else if (!keyColumn.isEmpty() && column == keyColumn) {
            // A value taken beforehand is a constant in the statement, so the condition must then
            // select a single row, or several rows would get the same key. GEN_ID is evaluated for
            // each row and suits conditions that match many. Without a generator the key is copied
            // as it is.
            if (takeValueNow)
                expression = QString::number(generatorValue);
            else if (!generator.isEmpty())
                expression = QStringLiteral("GEN_ID(%1, 1) ").arg(identifier(generator));
        } else if (!parentColumn.isEmpty() && column == parentColumn) {
            expression = QString::number(parentValue);
        } else if (!secondColumn.isEmpty() && column == secondColumn) {
            expression = QString::number(secondValue);
        }
        columns << column;
        expressions << expression;
        // Pending events are handled between columns, so other code of the application can run
        // before this function returns.
        QCoreApplication::processEvents();
    }
    const QString columnList = columns.join(QStringLiteral(", "));
    const QString expressionList = expressions.join(QStringLiteral(", "));
    QString sql;
    // Kind 1 gives the complete copy, kind 2 only its SELECT, and kind 3 only the head of the
    // INSERT, which returns early and ignores the condition. Other kinds give an empty string,
    // although a generator value may already have been taken.
    switch (kind) {
    case 1:
        sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1")
                  .arg(table, columnList, expressionList);
        break;
    case 2:
        sql = QStringLiteral("SELECT %1 FROM %2").arg(expressionList, table);
        break;
    case 3:
        return QStringLiteral("INSERT INTO %1 (%2) ").arg(table, columnList);
    default:
        return {};
    }
    if (!condition.isEmpty())
        sql += QStringLiteral(" WHERE ") + condition;
    return sql;
}

// Builds the statements for what belongs to a project, but not for the project row itself, which
// must exist before they run. Each parent's statement stands before those of its children, so
// foreign keys hold if the list is executed in order.
QStringList conversionCopyStatements(int newProjectId, int sourceProjectId, QSqlDatabase db)
{
    QStringList out;
    int value = 0;
    QString nameExpression;
    auto copy = [&](const QString &table, const QString &key, const QString &generator,
                    const QString &condition, const QString &parent, int parentValue,
                    bool takeNow = false, const QString &second = {}, int secondValue = 0) {
        out << BuildRowCopySql(table, key, generator, condition, db, value, parent, parentValue,
                               takeNow, 1, nameExpression, second, secondValue);
        // Returned as a copy because the next call resets the shared variable. For a call without
        // takeNow the result is 0 and is not used.
        return value;
    };
    const QString ofProject = QStringLiteral("ZARN_CONVERSAO_ID = %1").arg(sourceProjectId);
    const QString projectColumn = QStringLiteral("ZARN_CONVERSAO_ID");
    const QString tableColumn = QStringLiteral("ZARN_CONVERSAO_TABELAS_ID");

    for (int tableId : ids(db,
                           QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ID FROM "
                                          "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ?"),
                           sourceProjectId)) {
        const QString ofTable = QStringLiteral("ZARN_CONVERSAO_TABELAS_ID = %1").arg(tableId);
        // The new key is fixed now because the following statements need it as a number. If table
        // 31 becomes 88, its fields are selected with ZARN_CONVERSAO_TABELAS_ID = 31 and inserted
        // with 88 in that column.
        const int newTable = copy(QStringLiteral("ZARN_CONVERSAO_TABELAS"), tableColumn,
                                  QStringLiteral("GEN_ZARN_CONVERSAO_TABELAS_ID"), ofTable,
                                  projectColumn, newProjectId, true);
        copy(QStringLiteral("ZARN_CONVERSAO_CAMPOS"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_ID"),
             QStringLiteral("GEN_ZARN_CONVERSAO_CAMPOS_ID"), ofTable, tableColumn, newTable);
        copy(QStringLiteral("ZARN_CONVERSAO_GATILHOS"),
             QStringLiteral("ZARN_CONVERSAO_GATILHOS_ID"),
             QStringLiteral("GEN_ZARN_CONVERSAO_GATILHOS_ID"), ofTable, tableColumn, newTable);
        // These rows point to both the project and the table, so both columns are replaced, the
        // second through the extra pair of arguments.
        copy(QStringLiteral("ZARN_FROMTO_SETTINGS"), QStringLiteral("ZARN_FROMTO_SETTINGS_ID"),
             QStringLiteral("GEN_ZARN_FROMTO_SETTINGS_ID"),
             ofProject + QStringLiteral(" AND ") + ofTable, projectColumn, newProjectId, false,
             tableColumn, newTable);
    }
    copy(QStringLiteral("ZARN_EXCEPTION_IGNORE"), QStringLiteral("ZARN_EXCEPTION_IGNORE_ID"),
         QStringLiteral("GEN_ZARN_EXCEPTION_IGNORE_ID"), ofProject, projectColumn, newProjectId);
    copy(QStringLiteral("ZARN_FUNCOES"), QStringLiteral("ZARN_FUNCOES_ID"),
         QStringLiteral("GEN_ZARN_FUNCOES_ID"), ofProject, projectColumn, newProjectId);
    copy(QStringLiteral("ZARN_SQL_EDITOR"), QStringLiteral("ZARN_SQL_EDITOR_ID"),
         QStringLiteral("GEN_ZARN_SQL_EDITOR_ID"), ofProject, projectColumn, newProjectId);
    // No key or generator is passed for these two tables, so only the project column changes.
    copy(QStringLiteral("ZARN_TMP_CONFIG_TABELAS"), {}, {}, ofProject, projectColumn, newProjectId);
    copy(QStringLiteral("ZARN_TMP_CONFIG_CAMPOS"), {}, {}, ofProject, projectColumn, newProjectId);
    // Public variables have NULL as their project and do not match here, so the copy goes on
    // sharing them with the source.
    for (int variableId : ids(db,
                              QStringLiteral("SELECT ZARN_VARIAVEIS_ID FROM ZARN_VARIAVEIS "
                                             "WHERE ZARN_CONVERSAO_ID = ?"),
                              sourceProjectId)) {
        const int newVariable =
            copy(QStringLiteral("ZARN_VARIAVEIS"), QStringLiteral("ZARN_VARIAVEIS_ID"),
                 QStringLiteral("GEN_ZARN_VARIAVEIS_ID"),
                 QStringLiteral("ZARN_VARIAVEIS_ID = %1").arg(variableId), projectColumn,
                 newProjectId, true);
        copy(QStringLiteral("ZARN_VARIAVEIS_FORM"), QStringLiteral("ZARN_VARIAVEIS_FORM_ID"),
             QStringLiteral("GEN_ZARN_VARIAVEIS_FORM_ID"),
             QStringLiteral("ZARN_VARIAVEIS_ID = %1").arg(variableId),
             QStringLiteral("ZARN_VARIAVEIS_ID"), newVariable);
    }
    return out;
}

// Joins the statements into one text, each followed by "; ". Calling it takes generator values
// even if the script is never run, and running the same script twice would insert the same table
// and variable keys again.
QString BuildConversionCopyScript(int newProjectId, int sourceProjectId, QSqlDatabase db)
{
    QString script;
    for (const QString &statement : conversionCopyStatements(newProjectId, sourceProjectId, db))
        script += statement + QStringLiteral("; ");
    return script;
}

int CopyConversionProject(int sourceProjectId, QSqlDatabase db)
{
    int newProjectId = 0;
    QString nameExpression;
    // This call must come first: it fills newProjectId, which the remaining statements carry as a
    // literal.
    const QString projectRow =
        BuildRowCopySql(QStringLiteral("ZARN_CONVERSAO"), QStringLiteral("ZARN_CONVERSAO_ID"),
                        QStringLiteral("GEN_ZARN_CONVERSAO_ID"),
                        QStringLiteral("ZARN_CONVERSAO_ID = %1").arg(sourceProjectId), db,
                        newProjectId, {}, 0, true, 1, nameExpression);
    const QStringList statements =
        QStringList{projectRow} + conversionCopyStatements(newProjectId, sourceProjectId, db);
    // Begun by hand so that a refusal can be raised with the database's text. The statements were
    // built earlier, so the transaction covers only their execution.
    TransactionGuard transaction(db, false);
    if (!transaction.begin())
        throw Error(sqlErrorText(db.lastError()));
    for (const QString &statement : statements) {
        QSqlQuery query(db);
        if (!query.exec(statement))
            throw Error(sqlErrorText(query.lastError()));
    }
    transaction.commit();
    return newProjectId;
}

// Orders tables so that referenced ones come first. Every table starts at level 0, and each
// foreign key puts the table it points to one level lower; the lowest level found decides. If A
// references B and B references C, they reach 0, -1 and -2, giving C, B, A. Self references are
// left out because they would never end the recursion, and the same holds for a cycle between
// tables, which the schema must not contain.
QStringList GetFirebirdTableOrder(QSqlDatabase db)
{
    static const QSet<QString> withoutProjectData = {
        QStringLiteral("ZARN_CONVERSAO_PASTA"),
        QStringLiteral("ZARN_VERSAO"),
        QStringLiteral("ZARN_DICIONARIO"),
        QStringLiteral("ZARN_GRUPO"),
        QStringLiteral("ZARN_USUARIO"),
        QStringLiteral("ZARN_DOCUMENTACAO_PAD"),
        QStringLiteral("ZARN_CONVERSAO_TABELA_LOG_SQL"),
        QStringLiteral("ZARN_CONFIGURACAO"),
        QStringLiteral("ZARN_PERMISSAO"),
        QStringLiteral("ZARN_DICIONARIO_ITEM"),
        QStringLiteral("ZARN_TESTE_INTEGRACAO"),
        QStringLiteral("ZARN_TESTE_INTEGRACAO_CAMPOS"),
        QStringLiteral("ZARN_CONVERSAO_CAMPOS_LOG"),
        QStringLiteral("ZARN_SQL_EDITOR_LOG"),
        QStringLiteral("ZARN_LOG_REC"),
        QStringLiteral("ZARN_LOG")};
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral(
            "WITH RECURSIVE DEPENDENCIAS (TABELA, NIVEL) AS ("
            " SELECT R.RDB$RELATION_NAME, 0 FROM RDB$RELATIONS R"
            " WHERE R.RDB$SYSTEM_FLAG = 0 AND R.RDB$VIEW_BLR IS NULL"
            " UNION ALL"
            " SELECT PK.RDB$RELATION_NAME, D.NIVEL - 1 FROM DEPENDENCIAS D"
            " JOIN RDB$RELATION_CONSTRAINTS FK ON FK.RDB$RELATION_NAME = D.TABELA"
            " AND FK.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'"
            " JOIN RDB$REF_CONSTRAINTS RC ON RC.RDB$CONSTRAINT_NAME = FK.RDB$CONSTRAINT_NAME"
            " JOIN RDB$RELATION_CONSTRAINTS PK ON PK.RDB$CONSTRAINT_NAME = RC.RDB$CONST_NAME_UQ"
            " WHERE PK.RDB$RELATION_NAME <> D.TABELA)"
            " SELECT TRIM(TABELA) FROM DEPENDENCIAS GROUP BY TABELA ORDER BY MIN(NIVEL)")))
        throw Error(sqlErrorText(query.lastError()));
    QStringList tables;
    while (query.next()) {
        const QString name = query.value(0).toString().trimmed();
        // Filtering after the query keeps the remaining tables in their order, even where an
        // excluded table linked two of them.
        if (!withoutProjectData.contains(name))
            tables << name;
    }
    return tables;
}

// Kind 1 asks for the major number and kind 2 for the minor one. Any other kind gives 0, and so
// does a server that cannot answer the query, which callers therefore see as a very old version
// rather than as an error.
int GetOdsVersion(QSqlDatabase db, int kind)
{
    if (kind != 1 && kind != 2)
        return 0;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT MON$ODS_MAJOR, MON$ODS_MINOR FROM MON$DATABASE")) ||
        !query.next())
        return 0;
    return query.value(kind == 1 ? 0 : 1).toInt();
}

} // namespace tolvaren
