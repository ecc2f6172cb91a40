/*
 * Decides whether a value-mapping setting can be saved and marks its target fields in the field
 * map. CheckFromToSetting runs the four helper checks in a fixed order and stops at the first
 * failure, which carries a translated message and the control to focus. The repository is read for
 * return fields used by other settings and for the duplicate check of a new setting; the rest
 * looks at the form alone. WriteFromToDefaults stands apart from the checks: it changes the field
 * map in a transaction of its own and raises Error on trouble.
 */
#include "fromto/fromtosettingchecks.h"

#include "common/error.h"
#include "db/sqlerrortext.h"
#include "fromto/fromtoanalysis.h"
#include "repository/repositoryrows.h"
#include "text/textutils.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

namespace {

// The refusals of the value mapping settings window.
struct FromToSettingChecks
{
    // Gives tr() the context name "FromToSettingChecks". The QT_TRANSLATE_NOOP entries in
    // checkReservedWords repeat that name; a different one there would leave their texts
    // untranslated.
    Q_DECLARE_TR_FUNCTIONS(FromToSettingChecks)
};

QString obrigatorio()
{
    return FromToSettingChecks::tr(
        "Atenção é obrigatório selecionar ao menos um campo na lista de Campos para o De/Para");
}

std::optional<TFromToCheckFailure> fail(const QString &message, TFromToFocus focus)
{
    return TFromToCheckFailure{message, focus};
}

std::optional<TFromToCheckFailure> checkComparedFields(const TFromToSettingForm &f)
{
    if (f.mapped.isEmpty())
        return fail(obrigatorio(), TFromToFocus::MappedFields);
    if (f.lookupSql.trimmed().isEmpty())
        return fail(FromToSettingChecks::tr("Campo de preenchimento obrigatório."),
                    TFromToFocus::LookupSql);
    if (f.compared.isEmpty())
        return fail(obrigatorio(), TFromToFocus::ComparedFields);
    return std::nullopt;
}

std::optional<TFromToCheckFailure> checkReturnFields(const TFromToSettingForm &f,
                                                     QSqlDatabase repository)
{
    // Reads the other settings of the same table and project. The bound values follow the order of
    // the placeholders: table, project, own id. Leaving out the own id keeps an edited setting
    // from clashing with its own stored fields.
    QSqlQuery others = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_FROMTO_SETTINGS_ALIAS, ZARN_FROMTO_SETTINGS_FIELD_T_GT FROM "
                       "ZARN_FROMTO_SETTINGS WHERE ZARN_CONVERSAO_TABELAS_ID = ? AND "
                       "ZARN_CONVERSAO_ID = ? AND ZARN_FROMTO_SETTINGS_ID <> ?"),
        {f.tableId, f.projectId, f.id});
    while (others.next()) {
        for (const QString &field : SplitFromToFields(others.value(1).toString())) {
            // Runs over every item of the return list, ticked or not, so a field another setting
            // uses is refused as soon as it is listed. This comparison respects case, unlike the
            // one of targets with ticked items below.
            for (const QString &item : f.returnItems) {
                if (item.trimmed() == field)
                    return fail(FromToSettingChecks::tr("Atenção o Seguinte Campo: [%1]. \"Retorno "
                                                        "De/Para\" já é utilizado no seguinte "
                                                        "De/Para: %2")
                                    .arg(field, others.value(0).toString()),
                                TFromToFocus::ReturnFields);
            }
        }
    }
    if (f.returned.isEmpty())
        return fail(
            FromToSettingChecks::tr("Atenção é obrigatório ter ao menos um campo marcado na lista "
                                    "de \"Campos Retorno De/para\"."),
            TFromToFocus::ReturnFields);
    if (f.targets.isEmpty())
        return fail(
            FromToSettingChecks::tr("Atenção é obrigatório ter ao menos um campo marcado na lista "
                                    "de \"Campos Insert De/para\"."),
            TFromToFocus::TargetFields);
    // Equal counts and the search below tie the two lists together without regard to order:
    // targets A, B pass with returned B, A, while targets A, C with returned A, B have equal
    // counts and fail on C.
    if (f.targets.size() != f.returned.size())
        return fail(
            FromToSettingChecks::tr("Atenção a quantidade de campos selecionados no Campo \"Campo "
                                    "Insert De/Para\" está diferente do informado no Campo "
                                    "\"Campos Retorno De/Para\". Verifique."),
            TFromToFocus::TargetFields);
    for (const QString &target : f.targets) {
        const bool ticked = std::any_of(f.returned.begin(), f.returned.end(), [&](const QString &r) {
            return r.trimmed().compare(target.trimmed(), Qt::CaseInsensitive) == 0;
        });
        if (!ticked)
            return fail(FromToSettingChecks::tr("Atenção campo: [%1]. Não encontrado na lista de "
                                                "campos \"Campo Retorno De/para\".")
                            .arg(target.trimmed()),
                        TFromToFocus::ReturnFields);
    }
    return std::nullopt;
}

std::optional<TFromToCheckFailure> checkReservedWords(const TFromToSettingForm &f)
{
    struct List
    {
        const QStringList &names;
        const char *message;
        TFromToFocus focus;
    };
    const List lists[] = {
        {f.targets,
         QT_TRANSLATE_NOOP("FromToSettingChecks",
                           "O Seguinte Campo: [%1]. Esta reservado pelo Tolvaren. Não será "
                           "possivel continuar. Verifique \"Campo Insert De/para\"."),
         TFromToFocus::TargetFields},
        {f.mapped,
         QT_TRANSLATE_NOOP("FromToSettingChecks",
                           "O Seguinte Campo: [%1]. Esta reservado pelo Tolvaren. Não será "
                           "possivel continuar. Verifique \"Campo De/para\". Aba Destino."),
         TFromToFocus::MappedFields},
        {f.compared,
         QT_TRANSLATE_NOOP("FromToSettingChecks",
                           "O Seguinte Campo: [%1]. Esta reservado pelo Tolvaren. Não será "
                           "possivel continuar. Verifique \"Campos De/para\" Aba Origem."),
         TFromToFocus::ComparedFields},
    };
    // The outer loop goes by reserved name, so the order of FromToReservedNames decides which
    // clash is reported. With FCV_QTDE among the targets and FCV_SOURCE among the compared fields,
    // the compared list is named, as FCV_SOURCE comes earlier.
    for (const QString &reserved : FromToReservedNames()) {
        int first = 0;
        int last = 0;
        // The computed text may hold more than a field name, so the reserved word is searched for
        // in it instead of being compared with the whole. The reported position refers to the
        // trimmed text: leading blanks are not counted.
        if (FindWholeWord(f.computed.trimmed(), reserved, WholeWordIgnoreCase, first, last))
            return fail(FromToSettingChecks::tr(
                            "A seguinte palavra: [%1]. Já esta reservada pelo Tolvaren. "
                            "Não será possivel continuar. Verifique \"Campo "
                            "Calculado\" na posição Inicial %2.")
                            .arg(reserved)
                            .arg(first),
                        TFromToFocus::Computed);
        // Each name on its own: in the joined list the bars would hide a second name.
        for (const List &list : lists) {
            for (const QString &name : list.names) {
                if (name.trimmed().compare(reserved, Qt::CaseInsensitive) == 0)
                    return fail(FromToSettingChecks::tr(list.message).arg(reserved), list.focus);
            }
        }
    }
    return std::nullopt;
}

// With condition type 0 the side, SQL and fields are not looked at, so leftovers in them do not
// block the save.
std::optional<TFromToCheckFailure> checkCondition(const TFromToSettingForm &f)
{
    if (f.conditionType == 0)
        return std::nullopt;
    if (f.conditionSide == 0)
        return fail(FromToSettingChecks::tr("Para se utilizar a rotina de condicional é necessário "
                                            "preencher o tipo de conexão."),
                    TFromToFocus::ConditionSide);
    if (f.conditionSql.trimmed().isEmpty())
        return fail(FromToSettingChecks::tr("Para se utilizar a rotina de condicional é necessário "
                                            "preencher o SQL."),
                    TFromToFocus::ConditionSql);
    if (f.conditionFields.isEmpty())
        return fail(
            FromToSettingChecks::tr("Atenção é obrigatório ter ao menos um campo marcado na lista "
                                    "de \"Campos Condicional\"."),
            TFromToFocus::ConditionFields);
    return std::nullopt;
}

} // namespace

// The list is built once and lives until the program ends, so the reference can be kept. A target
// field gives its name to a column of the mapping table, where one of these names would meet a
// column already there.
const QStringList &FromToReservedNames()
{
    static const QStringList names{
        QStringLiteral("FCV_SOURCE_DISPLAY"),   QStringLiteral("FCV_SOURCE"),
        QStringLiteral("FCV_QTDE"),             QStringLiteral("FCV_TARGET_DESCRICAO"),
        QStringLiteral("FCV_AUTOMATICO"),       QStringLiteral("FCV_TARGET_TABLE"),
        QStringLiteral("FCV_TARGET_TABLE_ID"),  QStringLiteral("FCV_DATA_CHANGED")};
    return names;
}

std::optional<TFromToCheckFailure> CheckFromToSetting(const TFromToSettingForm &form,
                                                      QSqlDatabase repository)
{
    if (auto failure = checkComparedFields(form))
        return failure;
    if (auto failure = checkReturnFields(form, repository))
        return failure;
    if (auto failure = checkReservedWords(form))
        return failure;
    if (auto failure = checkCondition(form))
        return failure;
    // Only a new setting is counted against the stored ones, as an existing one would find its own
    // row. The targets are joined in list order, so A||B and B||A are different texts.
    if (form.id == 0) {
        QSqlQuery same = runRepositoryQuery(
            repository,
            QStringLiteral("SELECT COUNT(*) FROM ZARN_FROMTO_SETTINGS WHERE ZARN_CONVERSAO_ID = ? "
                           "AND ZARN_CONVERSAO_TABELAS_ID = ? AND "
                           "ZARN_FROMTO_SETTINGS_FIELD_T_GT = ?"),
            {form.projectId, form.tableId, form.targets.join(QLatin1String("||"))});
        if (same.next() && same.value(0).toInt() > 0)
            return fail(
                FromToSettingChecks::tr("Atenção já existe uma configuração de de/para cadastrado "
                                        "com os dados informados. Verifique."),
                TFromToFocus::None);
    }
    return std::nullopt;
}

void WriteFromToDefaults(int tableId, const QString &targetFields, const QString &mappedFields,
                         bool active, QSqlDatabase repository)
{
    // The two statements differ in their placeholders: the active one binds default, table and
    // field name, the other only table and field name, as its NULL is part of the text.
    const QString update =
        active ? QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_DEFAULT = ?, "
                                "ZARN_CONVERSAO_CONVERTE = 'S' WHERE ZARN_CONVERSAO_TABELAS_ID = ? "
                                "AND UPPER(ZARN_CONVERSAO_CAMPO_DESTINO) = ?")
               : QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_DEFAULT = "
                                "NULL, ZARN_CONVERSAO_CONVERTE = CASE WHEN "
                                "ZARN_CONVERSAO_CAMPO_ORIGEM IS NULL THEN 'N' ELSE 'S' END WHERE "
                                "ZARN_CONVERSAO_TABELAS_ID = ? AND "
                                "UPPER(ZARN_CONVERSAO_CAMPO_DESTINO) = ?");
    // Mapped fields given as A||B become the default {<A||B>}; the text is not split here.
    const QString reference = QStringLiteral("{<") + mappedFields + QStringLiteral(">}");
    // One transaction covers all target fields, so a failure at the second field also undoes the
    // first.
    if (!repository.transaction())
        throw Error(sqlErrorText(repository.lastError()));
    try {
        for (const QString &name : SplitFromToFields(targetFields)) {
            QVariantList params;
            if (active)
                params << reference;
            // Upper case on this side matches UPPER() in the statement, so the field map may spell
            // the name in any case.
            params << tableId << name.toUpper();
            runRepositoryQuery(repository, update, params);
        }
    } catch (const Error &) {
        repository.rollback();
        throw;
    }
    if (!repository.commit()) {
        // The text is taken before the rollback, which can replace the connection's last error.
        const QString text = sqlErrorText(repository.lastError());
        repository.rollback();
        throw Error(text);
    }
}

} // namespace tolvaren
