/*
 * Checks the login and permission lookups against a repository database of their own, opened for
 * each test in a temporary folder. The fixture fills it with two groups, one user in each, and
 * four permissions that all belong to the first group, so the second user stands for a valid login
 * that may do nothing. The tests then only read, passing that connection to the functions they
 * check. The last one compares times instead of answers.
 */
#include "repositoryfixture.h"
#include "security/permissions.h"

#include <QElapsedTimer>
#include <QSqlQuery>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

class PermissionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UpgradedRepository::instance().created);
        db = UpgradedRepository::instance().openCopy(dir.path());
        ASSERT_TRUE(db.isOpen());
        exec(db, "INSERT INTO ZARN_GRUPO (ZARN_GRUPO_ID, ZARN_GRUPO_NOME) VALUES (1, 'Operação')");
        exec(db, "INSERT INTO ZARN_GRUPO (ZARN_GRUPO_ID, ZARN_GRUPO_NOME) VALUES (2, 'Vazio')");
        // Outer blanks are absent here but the quotes and the inner blank belong to the password,
        // so the login cases also show that these survive hashing and binding.
        addUser(1, 1, "joão", "s3nh@ 'forte'");
        addUser(2, 2, "semgrupo", "x");
        addPermission(1, 1, 2, "Etapa4de6", "S");
        addPermission(2, 1, 2, "Etapa5de6", "N");
        // Stored with blanks around it on purpose: the menu test expects plain "Logs1" back.
        addPermission(3, 1, 1, "  Logs1 ", "S");
        addPermission(4, 1, 1, "Opes1", "N");
    }
    void TearDown() override { removeConnection(db); }

    // The login also fills the user's name column. A failed ASSERT leaves only this helper, so
    // SetUp would carry on with the next row.
    void addUser(int id, int group, const QString &login, const QString &password)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare("INSERT INTO ZARN_USUARIO (ZARN_USUARIO_ID, ZARN_GRUPO_ID, "
                              "ZARN_USUARIO_LOGIN, ZARN_USUARIO_NOME, ZARN_USUARIO_SENHA, "
                              "ZARN_USUARIO_ALT_SENHA) VALUES (?, ?, ?, ?, ?, 'N')"));
        q.addBindValue(id);
        q.addBindValue(group);
        q.addBindValue(login);
        q.addBindValue(login);
        q.addBindValue(HashUserPassword(password));
        ASSERT_TRUE(q.exec());
    }
    // Kind 1 is what the menu test reads through MenuPermission; the step names are stored with
    // kind 2. The name serves as description too.
    void addPermission(int id, int group, int kind, const QString &name, const QString &action)
    {
        QSqlQuery q(db);
        ASSERT_TRUE(q.prepare("INSERT INTO ZARN_PERMISSAO (ZARN_PERMISSAO_ID, ZARN_GRUPO_ID, "
                              "ZARN_PERMISSAO_TIPO, ZARN_PERMISSAO_NAME, ZARN_PERMISSAO_DESC, "
                              "ZARN_PERMISSAO_ACTION) VALUES (?, ?, ?, ?, ?, ?)"));
        for (const QVariant &v : QVariantList{id, group, kind, name, name, action})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec());
    }

    // Declared before the connection, so the folder is destroyed after it.
    TempDir dir;
    QSqlDatabase db;
};

TEST_F(PermissionsTest, LoginChecksTheHashWithoutOuterBlanks)
{
    const QString stored =
        text(rows(db, "SELECT ZARN_USUARIO_SENHA FROM ZARN_USUARIO WHERE ZARN_USUARIO_ID = 1")
                 .value(0)
                 .value(0));
    EXPECT_FALSE(stored.contains("s3nh@")) << "the password must never be stored in clear";
    EXPECT_LE(stored.size(), 100);

    struct Case { const char *login; const char *password; bool ok; };
    // Blanks around login and password are ignored, letter case in the password is not. The last
    // login carries a quote and a condition, and must be looked up as plain text that matches
    // nobody.
    const Case cases[] = {
        {"joão", "s3nh@ 'forte'", true},
        {"  joão ", "  s3nh@ 'forte'  ", true},
        {"joão", "s3nh@ 'FORTE'", false},
        {"joão", "", false},
        {"ninguém", "s3nh@ 'forte'", false},
        {"joão' OR '1'='1", "x", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ValidateLogin(QString::fromUtf8(c.login), QString::fromUtf8(c.password), db), c.ok)
            << c.login << " / " << c.password;
}

TEST_F(PermissionsTest, StepPermissionNeedsTheExactNameAllowed)
{
    EXPECT_EQ(StepPermissionName(4), "Etapa4de6");
    EXPECT_TRUE(HasStepPermission("joão", "Etapa4de6", db));
    EXPECT_TRUE(HasStepPermission("joão", " Etapa4de6 ", db));
    EXPECT_FALSE(HasStepPermission("joão", "Etapa5de6", db)) << "action N allows nothing";
    EXPECT_FALSE(HasStepPermission("joão", "Etapa3de6", db));
    // This user exists, but group 2 has no permission rows; the next login does not exist at all.
    // Both get a plain false.
    EXPECT_FALSE(HasStepPermission("semgrupo", "Etapa4de6", db));
    EXPECT_FALSE(HasStepPermission("ninguém", "Etapa4de6", db));
}

TEST_F(PermissionsTest, MenuPermissionNamesAreTheAllowedOnesTrimmed)
{
    // Of the four rows only one is left: "Opes1" has action N and the two step names are of the
    // other kind.
    EXPECT_EQ(AllowedPermissionNames("joão", MenuPermission, db), QStringList{"Logs1"});
    EXPECT_TRUE(AllowedPermissionNames("semgrupo", MenuPermission, db).isEmpty());
}

} // namespace

// An unknown login is answered in the time of a known one: its answer does not tell which
// logins exist. (The password check dominates both; the fastest of a few tries is compared.)
TEST_F(PermissionsTest, AnUnknownLoginTakesAsLongAsAKnownOne)
{
    // Other load on the machine can only lengthen a try, so the shortest of three is the closest
    // to the real cost. The password is wrong for both logins, which keeps both on the refused
    // path.
    const auto fastest = [&](const QString &login) {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int i = 0; i < 3; ++i) {
            QElapsedTimer clock;
            clock.start();
            EXPECT_FALSE(ValidateLogin(login, QStringLiteral("errada"), db));
            best = std::min(best, clock.nsecsElapsed());
        }
        return best;
    };
    const qint64 known = fastest(QStringLiteral("joão"));
    const qint64 unknown = fastest(QStringLiteral("ninguém"));
    // The bound is loose and one-sided: with 90 ms for the known login, the unknown one must take
    // more than 30 ms, and a slower answer passes.
    EXPECT_GT(unknown, known / 3) << "known " << known << " ns, unknown " << unknown << " ns";
}
