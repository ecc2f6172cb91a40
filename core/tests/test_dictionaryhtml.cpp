// The data dictionary page of chosen tables over a real repository: the golden page, values
// escaped, tables matched without regard to case and many names at once.

#include "repositoryfixture.h"

#include "dictionary/dictionaryhtml.h"
#include "testsupport/printqstring.h"

#include <QFile>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Takes the id the database generated from RETURNING, which is why next() has to follow exec().
// After a failed insert the test is marked as failed but goes on, with 0 as the id.
int addEntry(QSqlDatabase &db, const QString &table, const QString &rtf)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(QStringLiteral("INSERT INTO ZARN_DICIONARIO (ZARN_DICIONARIO_TABELA, "
                                         "ZARN_DICIONARIO_DESCRICAO) VALUES (?, ?) RETURNING ZARN_DICIONARIO_ID")));
    q.addBindValue(table);
    q.addBindValue(rtf);
    EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
    return q.value(0).toInt();
}

// The comment is a QVariant so that a caller can store NULL, which differs from an empty text.
// Values are bound by position, so the list below has to keep the order of the placeholders.
void addItem(QSqlDatabase &db, int id, int position, const QString &field, const QString &type,
             const QVariant &comment, const char *excluded = "N", const char *key = "N")
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(QStringLiteral(
        "INSERT INTO ZARN_DICIONARIO_ITEM (ZARN_DICIONARIO_ID, ZARN_DICIONARIO_ITEM_POS, "
        "ZARN_DICIONARIO_ITEM_CAMPO, ZARN_DICIONARIO_ITEM_TPCP, ZARN_DICIONARIO_ITEM_OBRIG, "
        "ZARN_DICIONARIO_ITEM_DESCRICAO, ZARN_DICIONARIO_ITEM_EXCLUIDO, ZARN_DICIONARIO_ITEM_KEY) "
        "VALUES (?, ?, ?, ?, 'S', ?, ?, ?)")));
    for (const QVariant &v : QVariantList{id, position, field, type, comment,
                                          QString::fromLatin1(excluded), QString::fromLatin1(key)})
        q.addBindValue(v);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
}

// Needs TOLVAREN_SOURCE_DIR to point at the source tree. If the file cannot be opened, the failure
// shows its path and the empty text returned makes the comparison fail too.
QString golden(const QString &name)
{
    QFile file(QString::fromLocal8Bit(qgetenv("TOLVAREN_SOURCE_DIR")) +
               QStringLiteral("/core/tests/data/dictionary/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST(DictionaryHtml, PageOfTheChosenTablesWithEveryValueEscaped)
{
    TempDir dir;
    QSqlDatabase db = UpgradedRepository::instance().openCopy(dir.path());
    // The description is RTF with bold marks as well as & and angle brackets, so the page has to
    // drop the formatting and still escape what remains.
    const int clientes = addEntry(db, QStringLiteral("CLIENTES"),
                                  QStringLiteral("{\\rtf1\\ansi Cadastro de \\b clientes\\b0  & <fornecedores>}"));
    // Position 1 is stored before position 0, so the order of insertion and the order of the
    // positions differ.
    addItem(db, clientes, 1, QStringLiteral("NOME"), QStringLiteral("VARCHAR(60)"),
            QStringLiteral("<script>alert(\"x\")</script>"));
    addItem(db, clientes, 0, QStringLiteral("ID"), QStringLiteral("INTEGER"), QVariant(QMetaType(QMetaType::QString)),
            "N", "S");
    addItem(db, clientes, 2, QStringLiteral("ANTIGO"), QStringLiteral("CHAR(1)"), QStringLiteral("fora"), "S");
    // The accented name is asked for in lower case below, so matching has to ignore case beyond
    // plain ASCII letters.
    const int pedidos = addEntry(db, QStringLiteral("Pedidos Ação"), QString());
    addItem(db, pedidos, 0, QStringLiteral("NUMERO"), QStringLiteral("INTEGER"), QStringLiteral("linha 1\nlinha 2"));
    // Has an entry but is not asked for, so it would show up as a difference from the golden page.
    addEntry(db, QStringLiteral("NAO_ESCOLHIDA"), QString());

    // Case does not matter, names without an entry are left out, the order is the names'.
    const QString page = BuildDataDictionaryHtml(
        db, {QStringLiteral("pedidos ação"), QStringLiteral("clientes"), QStringLiteral("SEM_ENTRADA")});
    EXPECT_EQ(page, golden(QStringLiteral("two_tables.html"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("<script>")));

    // Far more names than one IN list takes.
    QStringList many;
    for (int i = 0; i < 3000; ++i)
        many << QStringLiteral("T%1").arg(i);
    // The only name with an entry comes last, after 3000 others, so it is found only if the names
    // are looked up to the very end.
    many << QStringLiteral("CLIENTES");
    const QString big = BuildDataDictionaryHtml(db, many);
    // The names T0 to T2999 have no entry and must not leave empty headings behind.
    EXPECT_EQ(big.count(QStringLiteral("Tabela: <b>")), 1);
    EXPECT_TRUE(big.contains(QStringLiteral("Tabela: <b>CLIENTES</b>")));
    removeConnection(db);
}
