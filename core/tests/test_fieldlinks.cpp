/*
 * Checks ValidateFieldLinkRows, which walks rows linking a target column to a source column and
 * returns one text per finding, in row order. The source columns arrive as two parallel lists,
 * names and types, and a row's source name is looked up in the first to get its type from the
 * second. A copied row is examined for a missing source, an incompatible type and a text that is
 * too short; a row that is not copied is examined only for being required. The last argument
 * switches the text length finding off.
 */
#include "tablemap/fieldlinks.h"

#include "testsupport/printqstring.h"

#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

// The last two values are the copy flag, S, and the required flag, N. With these the
// required-field finding cannot arise, so such a row tests only its source and types.
FieldLinkRow copied(const QString &target, const QString &type, const QString &source)
{
    return {target, type, source, QStringLiteral("S"), QStringLiteral("N")};
}

} // namespace

TEST(FieldLinks, TypesAreComparedAfterFolding)
{
    // Both lists are matched by index: NOME is the fifth name and STRING(100) the fifth type. A
    // new column needs an entry at the same place in each. The names are upper case while one row
    // below asks for valor, so the lookup has to ignore case.
    const QStringList names{QStringLiteral("VALOR"), QStringLiteral("PRECO"), QStringLiteral("QUANDO"),
                            QStringLiteral("FLAG"), QStringLiteral("NOME"), QStringLiteral("CODIGO"),
                            QStringLiteral("ATIVO"), QStringLiteral("SALDO")};
    const QStringList types{QStringLiteral("BCD"), QStringLiteral("CURRENCY"), QStringLiteral("DATETIME"),
                            QStringLiteral("TINYINT"), QStringLiteral("STRING(100)"), QStringLiteral("INTEGER"),
                            QStringLiteral("BOOLEAN"), QStringLiteral("DECIMAL(19,4)")};
    struct Case
    {
        FieldLinkRow row;
        QString finding; // empty: none
    };
    // SALDO shows the limits of an exact number. DECIMAL(19,4) needs 15 digits before the point:
    // DECIMAL(20,5) still has 15, DECIMAL(18,4) only 14 and is reported. As text it needs 19
    // digits plus a sign and a point, 21 characters, so STRING(21) passes and STRING(20) does not.
    // A BOOLEAN fits a TINYINT but not a STRING(1), and a STRING without a length counts as
    // shorter than STRING(100).
    const QList<Case> cases{
        {copied(QStringLiteral("valor"), QStringLiteral("FLOAT"), QStringLiteral("VALOR")), {}},
        {copied(QStringLiteral("valor"), QStringLiteral("BCD"), QStringLiteral("valor")), {}},
        {copied(QStringLiteral("preco"), QStringLiteral("CURRENCY"), QStringLiteral("PRECO")), {}},
        {copied(QStringLiteral("quando"), QStringLiteral("TIMESTAMP"), QStringLiteral("QUANDO")), {}},
        // A column made from a source column of its own type is no finding.
        {copied(QStringLiteral("quando"), QStringLiteral("DATETIME"), QStringLiteral("QUANDO")), {}},
        {copied(QStringLiteral("flag"), QStringLiteral("INTEGER"), QStringLiteral("FLAG")), {}},
        {copied(QStringLiteral("flag"), QStringLiteral("TINYINT"), QStringLiteral("FLAG")), {}},
        {copied(QStringLiteral("ativo"), QStringLiteral("TINYINT"), QStringLiteral("ATIVO")), {}},
        {copied(QStringLiteral("ativo"), QStringLiteral("STRING(1)"), QStringLiteral("ATIVO")),
         QStringLiteral("Campo Destino.: ativo(STRING(1)) Campo Origem.: ATIVO(BOOLEAN)")},
        {copied(QStringLiteral("saldo"), QStringLiteral("STRING(21)"), QStringLiteral("SALDO")), {}},
        {copied(QStringLiteral("saldo"), QStringLiteral("DECIMAL(20,5)"), QStringLiteral("SALDO")), {}},
        {copied(QStringLiteral("saldo"), QStringLiteral("DECIMAL(18,4)"), QStringLiteral("SALDO")),
         QStringLiteral("Campo Destino.: saldo(DECIMAL(18,4)) Campo Origem.: SALDO(DECIMAL(19,4))")},
        // Money of the desktop databases made as the exact number it is.
        {copied(QStringLiteral("preco"), QStringLiteral("DECIMAL(19,4)"), QStringLiteral("PRECO")), {}},
        {copied(QStringLiteral("saldo"), QStringLiteral("STRING(20)"), QStringLiteral("SALDO")),
         QStringLiteral("Campo Destino.: saldo(STRING(20)) Campo Origem.: SALDO(DECIMAL(19,4))")},
        {copied(QStringLiteral("nome"), QStringLiteral("STRING(50)"), QStringLiteral("NOME")),
         QStringLiteral("Tamanho do Campo Destino.: nome(STRING(50)) menor que o Campo Origem.: NOME(STRING(100))")},
        {copied(QStringLiteral("nome"), QStringLiteral("STRING(100)"), QStringLiteral("NOME")), {}},
        {copied(QStringLiteral("nome"), QStringLiteral("STRING"), QStringLiteral("NOME")),
         QStringLiteral("Tamanho do Campo Destino.: nome(STRING) menor que o Campo Origem.: NOME(STRING(100))")},
        {copied(QStringLiteral("codigo"), QStringLiteral("STRING(10)"), QStringLiteral("CODIGO")),
         QStringLiteral("Campo Destino.: codigo(STRING(10)) Campo Origem.: CODIGO(INTEGER)")},
        // Not copied: only a required field without a source is named.
        {{QStringLiteral("obs"), QStringLiteral("STRING(5)"), {}, QStringLiteral("N"), QStringLiteral("S")},
         QStringLiteral("Campo Obrigatório.: obs. Verifique.")},
        {{QStringLiteral("obs"), QStringLiteral("STRING(5)"), {}, QStringLiteral("S"), QStringLiteral("S")}, {}},
        {{QStringLiteral("obs"), QStringLiteral("STRING(5)"), {}, QStringLiteral("N"), QStringLiteral("N")}, {}},
    };
    for (const Case &c : cases) {
        // Each row is validated alone, so a case yields one finding at most and an error in one
        // row cannot hide behind another.
        const QStringList found = ValidateFieldLinkRows({c.row}, names, types, false);
        // No finding has to be an empty list. A list holding one empty string is not equal to it,
        // hence the conversion of the empty expected text.
        EXPECT_EQ(found, c.finding.isEmpty() ? QStringList() : QStringList{c.finding})
            << c.row.target.toStdString() << " " << c.row.targetType.toStdString();
    }
    // Truncation allowed: a shorter target text is no finding.
    EXPECT_TRUE(ValidateFieldLinkRows({copied(QStringLiteral("nome"), QStringLiteral("STRING(50)"), QStringLiteral("NOME"))},
                                      names, types, true)
                    .isEmpty());
}

// A source field that is gone no longer ends the walk in silence: it is named, and the rows
// after it are still examined.
TEST(FieldLinks, AMissingSourceFieldIsReportedAndTheWalkGoesOn)
{
    const QStringList names{QStringLiteral("ID"), QStringLiteral("NOME")};
    const QStringList types{QStringLiteral("INTEGER"), QStringLiteral("STRING(100)")};
    // The row with the missing source stands in the middle. The row before it is correct and must
    // stay unmentioned, and the row after it has a fault of its own, which can only be reported if
    // the walk continued.
    const QList<FieldLinkRow> rows{copied(QStringLiteral("id"), QStringLiteral("INTEGER"), QStringLiteral("ID")),
                                   copied(QStringLiteral("cidade"), QStringLiteral("STRING(40)"), QStringLiteral("CIDADE")),
                                   copied(QStringLiteral("nome"), QStringLiteral("STRING(50)"), QStringLiteral("NOME"))};
    // Three rows give two findings: CIDADE is not among the names, and nome offers 50 characters
    // for 100. The exact list also fixes their order.
    EXPECT_EQ(ValidateFieldLinkRows(rows, names, types, false),
              (QStringList{QStringLiteral("Campo Origem não encontrado.: CIDADE (Campo Destino.: cidade)"),
                           QStringLiteral("Tamanho do Campo Destino.: nome(STRING(50)) menor que o Campo Origem.: "
                                          "NOME(STRING(100))")}));
}
