/*
 * Reads the active entries of a project's input form, each joined with its variable, and writes
 * entered values back. The values live in the variable's row, not in the form's, so what
 * activeEntries() gives as variableId, not formId, is what saveValues() expects. Both run on the
 * connection chosen in the constructor.
 */
#include "variablesformstore.h"

#include "db/transactionguard.h"
#include "repository/repositoryrows.h"

#include <QSqlQuery>

namespace tolvaren {

namespace {

// A byte array is decoded as UTF-8, and NULL becomes an empty string. Trimming lets a padded flag
// such as "S " still equal "S" in the comparisons below.
QString textOf(const QVariant &value)
{
    return (value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString())
        .trimmed();
}

} // namespace

TVariablesFormStore::TVariablesFormStore(QSqlDatabase db) : m_db(db.isValid() ? db : repositoryConnection()) {}

QList<VariableFormEntry> TVariablesFormStore::activeEntries(int projectId) const
{
    // The columns are read by position, 0 to 13, so a change in this list must be matched in the
    // loop. The form id settles the order of entries with equal positions.
    QSqlQuery q = runRepositoryQuery(
        m_db,
        QStringLiteral("SELECT F.ZARN_VARIAVEIS_FORM_ID, F.ZARN_VARIAVEIS_ID, F.ZARN_VARIAVEIS_FORM_LABEL, "
                       "F.ZARN_VARIAVEIS_FORM_TYPE_FIND, F.ZARN_VARIAVEIS_FORM_SQL_FIND, F.ZARN_VARIAVEIS_FORM_FIELD_GET, "
                       "F.ZARN_VARIAVEIS_FORM_ORDEM, F.ZARN_VARIAVEIS_FORM_MULT_SELECT, F.ZARN_VARIAVEIS_FORM_REQUIRED, "
                       "F.ZARN_VARIAVEIS_FORM_LIST_TABLES, F.ZARN_VARIAVEIS_FORM_HINT, V.ZARN_VARIAVEIS_VAR, "
                       "V.ZARN_VARIAVEIS_TYPE, V.ZARN_VARIAVEIS_VALOR "
                       "FROM ZARN_VARIAVEIS_FORM F JOIN ZARN_VARIAVEIS V ON V.ZARN_VARIAVEIS_ID = F.ZARN_VARIAVEIS_ID "
                       "WHERE F.ZARN_VARIAVEIS_FORM_ATIVO = 'S' AND (V.ZARN_CONVERSAO_ID IS NULL OR V.ZARN_CONVERSAO_ID = ?) "
                       "ORDER BY F.ZARN_VARIAVEIS_FORM_ORDEM, F.ZARN_VARIAVEIS_FORM_ID"),
        {projectId});
    QList<VariableFormEntry> out;
    while (q.next()) {
        VariableFormEntry e;
        e.formId = q.value(0).toInt();
        e.variableId = q.value(1).toInt();
        e.label = textOf(q.value(2));
        e.side = q.value(3).isNull() ? 0 : q.value(3).toInt();
        e.lookupSql = textOf(q.value(4));
        e.returnField = textOf(q.value(5));
        e.order = q.value(6).toInt();
        // The flags differ on NULL: multiSelect is true unless the column holds "N", while
        // required and listTables are false unless it holds "S".
        e.multiSelect = textOf(q.value(7)) != QLatin1String("N");
        e.required = textOf(q.value(8)) == QLatin1String("S");
        e.listTables = textOf(q.value(9)) == QLatin1String("S");
        e.hint = textOf(q.value(10));
        e.name = textOf(q.value(11));
        e.type = textOf(q.value(12));
        e.value = textOf(q.value(13));
        out << e;
    }
    return out;
}

void TVariablesFormStore::saveValues(const QList<QPair<int, QString>> &values)
{
    // An Error from an update leaves the function before commit(), so the updates already made are
    // not kept.
    TransactionGuard transaction(m_db);
    for (const auto &[id, value] : values) {
        runRepositoryQuery(m_db, QStringLiteral("UPDATE ZARN_VARIAVEIS SET ZARN_VARIAVEIS_VALOR = ? WHERE ZARN_VARIAVEIS_ID = ?"),
                           {value, id});
    }
    transaction.commit();
}

} // namespace tolvaren
