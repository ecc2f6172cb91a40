/*
 * Reads and writes the user variables in ZARN_VARIAVEIS and checks what is to be stored. Group and
 * project id are written together through projectOf, and a null project is what the queries take
 * as public. The writing methods do not call the checks nameProblem, clashingName and
 * valueProblem, so a caller has to run them before save. Dates pass as text in the workstation's
 * short format.
 */
#include "uservariables.h"

#include "common/error.h"
#include "format/datetime.h"
#include "format/formatdatetime.h"
#include "format/formatsettings.h"
#include "format/parsing.h"
#include "repository/repositoryrows.h"
#include "sql/variables.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace tolvaren {

namespace {

// Empty text becomes a null of string type, so a missing description is not stored as an empty
// string.
QVariant textOrNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Group 2 with project 7 gives 7; group 1 with project 7 gives null, and so does project 0.
QVariant projectOf(int group, int projectId)
{
    if (group == 2 && projectId != 0)
        return projectId;
    return QVariant(QMetaType(QMetaType::Int));
}

// Reads by position: indexes 0 to 6 follow kColumns, so a column added there needs its place here.
// projectId stays a QVariant to keep null apart from 0.
UserVariable rowOf(const QSqlQuery &q)
{
    UserVariable v;
    v.id = q.value(0).toInt();
    v.group = q.value(1).toInt();
    v.projectId = q.value(2);
    v.name = q.value(3).toString().trimmed();
    v.type = q.value(4).toString().trimmed();
    v.value = q.value(5).toString();
    v.description = q.value(6).toString().trimmed();
    return v;
}

const QString kColumns = QStringLiteral(
    "SELECT ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_TIPO, ZARN_CONVERSAO_ID, ZARN_VARIAVEIS_VAR, "
    "ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR, ZARN_VARIAVEIS_DESC FROM ZARN_VARIAVEIS ");

} // namespace

TUserVariables::TUserVariables(QSqlDatabase db) : m_db(db.isValid() ? db : repositoryConnection()) {}

QList<UserVariable> TUserVariables::list(int projectId) const
{
    QSqlQuery q = runRepositoryQuery(
        m_db, kColumns + QStringLiteral("WHERE ZARN_CONVERSAO_ID IS NULL OR ZARN_CONVERSAO_ID = ? "
                                        "ORDER BY ZARN_VARIAVEIS_ID"),
        {projectId});
    QList<UserVariable> out;
    while (q.next())
        out << rowOf(q);
    return out;
}

// An unknown id gives a default UserVariable, not an error.
UserVariable TUserVariables::load(int id) const
{
    QSqlQuery q = runRepositoryQuery(m_db, kColumns + QStringLiteral("WHERE ZARN_VARIAVEIS_ID = ?"), {id});
    if (!q.next())
        return {};
    return rowOf(q);
}

// Id 0 inserts, any other id updates. An update leaves group and project alone, which are changed
// by move. Returns the variable's id, taken from RETURNING after an insert, or 0 if no row came
// back.
int TUserVariables::save(const UserVariable &variable, int projectId)
{
    const QString name = variable.name.trimmed();
    const QString type = variable.type.trimmed();
    const QString value = variable.value.trimmed();
    const QVariant description = textOrNull(variable.description.trimmed());
    if (variable.id != 0) {
        runRepositoryQuery(m_db,
                           QStringLiteral("UPDATE ZARN_VARIAVEIS SET ZARN_VARIAVEIS_VAR = ?, ZARN_VARIAVEIS_TYPE = ?, "
                                          "ZARN_VARIAVEIS_VALOR = ?, ZARN_VARIAVEIS_DESC = ? WHERE ZARN_VARIAVEIS_ID = ?"),
                           {name, type, value, description, variable.id});
        return variable.id;
    }
    QSqlQuery q = runRepositoryQuery(
        m_db,
        QStringLiteral("INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_CONVERSAO_ID, ZARN_VARIAVEIS_VAR, "
                       "ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR, ZARN_VARIAVEIS_DESC) VALUES (?, ?, ?, ?, ?, ?) "
                       "RETURNING ZARN_VARIAVEIS_ID"),
        {variable.group, projectOf(variable.group, projectId), name, type, value, description});
    return q.next() ? q.value(0).toInt() : 0;
}

void TUserVariables::remove(int id)
{
    // The variable's input-form entry goes with it (the repository's cascading key).
    runRepositoryQuery(m_db, QStringLiteral("DELETE FROM ZARN_VARIAVEIS WHERE ZARN_VARIAVEIS_ID = ?"), {id});
}

// Group and project change in one statement, so a row made public does not keep its old project.
void TUserVariables::move(int id, int group, int projectId)
{
    runRepositoryQuery(m_db,
                       QStringLiteral("UPDATE ZARN_VARIAVEIS SET ZARN_VARIAVEIS_TIPO = ?, ZARN_CONVERSAO_ID = ? "
                                      "WHERE ZARN_VARIAVEIS_ID = ?"),
                       {group, projectOf(group, projectId), id});
}

// The register of one variable shows these refusals.
QString TUserVariables::nameProblem(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return QCoreApplication::translate("tolvaren::TfrmAuxCadVariaveis", "Informe o Nome da Variável.");
    if (trimmed.contains(u' '))
        return QCoreApplication::translate("tolvaren::TfrmAuxCadVariaveis",
                                           "Nome Variável Inválida. Não pode conter espaços.");
    static const QString special = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ!@#$%¨&*()-´~^º][?''|\\/,.;\"");
    bool refused = false;
    // isSpace also catches tabs and other blanks that the test for a plain space lets through. The
    // underscore is not in the list: TOTAL_1 passes, TOTAL-1 does not.
    for (const QChar c : trimmed)
        refused = refused || special.contains(c) || c.isSpace();
    // A name is a word of the texts that use it, never starting with a digit.
    if (refused || trimmed.front().isDigit())
        return QCoreApplication::translate(
            "tolvaren::TfrmAuxCadVariaveis",
            "Atenção Nome Variável Inválida. Não é Permitido Acentuação ou Caracter especial.");
    return {};
}

// Returns the stored spelling of the clashing name, or empty text. Case and outer blanks do not
// count, so "total" clashes with "TOTAL"; ownId keeps a variable from clashing with itself.
QString TUserVariables::clashingName(const QString &name, int group, int projectId, int ownId) const
{
    // Public: every variable is seen beside it. Private: the public ones and the project's.
    const QString scope = group == 1 ? QString()
                                     : QStringLiteral(" AND (ZARN_CONVERSAO_ID IS NULL OR ZARN_CONVERSAO_ID = ?)");
    // Values are bound in the order of the placeholders, so the project id is appended only when
    // the scope clause brings the third one.
    QVariantList params{name.trimmed().toUpper(), ownId};
    if (group != 1)
        params << projectId;
    QSqlQuery q = runRepositoryQuery(m_db,
                                     QStringLiteral("SELECT ZARN_VARIAVEIS_VAR FROM ZARN_VARIAVEIS WHERE "
                                                    "UPPER(TRIM(ZARN_VARIAVEIS_VAR)) = ? AND ZARN_VARIAVEIS_ID <> ?") +
                                         scope,
                                     params);
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

QString TUserVariables::valueProblem(const QString &name, const QString &type, const QString &value)
{
    // The check is the substitution itself, so that what is stored is what a run takes.
    const VariableRows rows{{type.trimmed(), u'@' + name.trimmed(), value.trimmed()}};
    try {
        // The text is only the variable's own mark, such as @TOTAL. The result is dropped; what
        // counts is whether an Error is raised.
        ReplaceVariablesWithQuery(u'@' + name.trimmed(), 0, {}, {}, &rows);
    } catch (const Error &error) {
        return error.message();
    }
    return {};
}

// An invalid date gives empty text.
QString TUserVariables::dateText(const QDate &date)
{
    if (!date.isValid())
        return {};
    const TFormatSettings settings = workstationFormatSettings();
    return FormatDateTime(settings.ShortDateFormat, toTDateTime(date), settings);
}

// Blank or unreadable text gives an invalid QDate. It uses the same workstation settings as
// dateText, so both follow one format.
QDate TUserVariables::parseDate(const QString &text)
{
    TDateTime value = 0;
    if (text.trimmed().isEmpty() || !TryStrToDate(text.trimmed(), value, workstationFormatSettings()))
        return {};
    return toQDate(value);
}

} // namespace tolvaren
