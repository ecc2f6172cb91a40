// "Opções" over a real repository: pages saved as they are left, their checks, the proxy
// password kept sealed and out of every widget, and who may switch login control.
#include "testsupport/printqstring.h"
#include "securityfixture.h"

#include "options/frmopcoes.h"
#include "security/accesscontrol.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

class OptionsWindowTest : public SecurityFixture
{
protected:
    void SetUp() override
    {
        SecurityFixture::SetUp();
        exec(db, QStringLiteral("DELETE FROM ZARN_CONFIGURACAO"));
    }
    std::unique_ptr<TfrmOpcoes> openWindow()
    {
        auto window = std::make_unique<TfrmOpcoes>(nullptr, db);
        window->show();
        return window;
    }
    QLineEdit *line(TfrmOpcoes &w, const char *key) { return qobject_cast<QLineEdit *>(w.editorOf(QLatin1String(key))); }
    QCheckBox *box(TfrmOpcoes &w, const char *key) { return qobject_cast<QCheckBox *>(w.editorOf(QLatin1String(key))); }
    QSpinBox *spin(TfrmOpcoes &w, const char *key) { return qobject_cast<QSpinBox *>(w.editorOf(QLatin1String(key))); }
    int rowCount() { return scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONFIGURACAO")); }
    bool shown(TfrmOpcoes &w, TTypeBaseTarget page)
    {
        return w.pagePanel(page)->isVisible() && w.pageButton(page)->isChecked();
    }
};

TEST_F(OptionsWindowTest, PagesAreSavedWhenLeftAndABlankRequiredFieldKeepsThePage)
{
    auto w = openWindow();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Opções"));
    // Opening shows Firebird and inserts its five rows with their defaults.
    EXPECT_TRUE(shown(*w, tbFirebird));
    EXPECT_EQ(rowCount(), 5);
    EXPECT_EQ(config(QStringLiteral("FORMATDATE_FIREBIRD")), QStringLiteral("mm/dd/yyyy"));
    EXPECT_EQ(line(*w, "BLKINS_CAMARQ_FISICO_FB")->text(),
              config(QStringLiteral("BLKINS_CAMARQ_FISICO_FB")));
    EXPECT_FALSE(line(*w, "BLKINS_CAMARQ_FISICO_FB")->text().isEmpty());

    // A blank Firebird date keeps the page with its warning; nothing of Interbase is read.
    line(*w, "FORMATDATE_FIREBIRD")->setText(QStringLiteral("   "));
    w->pageButton(tbInterbase)->click();
    EXPECT_TRUE(shown(*w, tbFirebird));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Campo em Foco não pode ser Nulo.")});
    EXPECT_EQ(config(QStringLiteral("FORMATDATE_INTERBASE")), QString());
    EXPECT_EQ(config(QStringLiteral("FORMATDATE_FIREBIRD")), QStringLiteral("mm/dd/yyyy"));
    w->btnGravar->click();
    EXPECT_TRUE(w->isVisible()); // "&Ok" does not close either

    // The folder button fills the path; leaving for CSV writes the page, trimmed.
    w->chooseFolder = [](const QString &) { return QStringLiteral("/dados/externas/"); };
    w->findChild<QAbstractButton *>(QStringLiteral("edtCamFisExtTabPasta"))->click();
    line(*w, "FORMATDATE_FIREBIRD")->setText(QStringLiteral(" dd.mm.yyyy "));
    w->pageButton(tbCSV)->click();
    EXPECT_TRUE(shown(*w, tbCSV));
    EXPECT_EQ(config(QStringLiteral("FORMATDATE_FIREBIRD")), QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(config(QStringLiteral("BLKINS_CAMARQ_FISICO_FB")), QStringLiteral("/dados/externas/"));

    // A CSV change survives "&Fechar" once the page was left; an Excel change does not.
    // Pressing the button of the page shown keeps what was typed (it is saved first).
    line(*w, "FORMATTIME_CSV")->setText(QStringLiteral("HH.NN"));
    w->pageButton(tbCSV)->click();
    EXPECT_EQ(line(*w, "FORMATTIME_CSV")->text(), QStringLiteral("HH.NN"));
    line(*w, "FORMATDATE_CSV")->setText(QStringLiteral("DD/MM/YYYY"));
    w->pageButton(tbExcel)->click();
    line(*w, "FORMATDATE_EXCEL")->setText(QStringLiteral("perdido"));
    w->btnFechar->click();
    EXPECT_EQ(config(QStringLiteral("FORMATDATE_CSV")), QStringLiteral("DD/MM/YYYY"));
    EXPECT_EQ(config(QStringLiteral("FORMATDATE_EXCEL")), QStringLiteral("YYYY-MM-DD"));
}

TEST_F(OptionsWindowTest, GeneralPageValuesAndDependentControls)
{
    SetConfigValue(QStringLiteral("DEFAULT_REGIST_VALID"), QStringLiteral("1"), db);
    SetConfigValue(QStringLiteral("CONVERT_STRING_LOWER_UPPER"), QStringLiteral("Título"), db);
    SetConfigValue(QStringLiteral("OWNER_TABLE_SYBASE_OR"), QStringLiteral("dono"), db);
    auto w = openWindow();
    w->pageButton(tbGeral)->click();
    const QList<QRadioButton *> radios = w->editorOf(QStringLiteral("DEFAULT_REGIST_VALID"))->findChildren<QRadioButton *>();
    ASSERT_EQ(radios.size(), 2);
    EXPECT_TRUE(radios.at(1)->isChecked());
    EXPECT_EQ(radios.at(1)->text(), QStringLiteral("Retorna Registros em Colunas? "));
    // A list value that the list does not offer shows no choice and is written back as it was.
    EXPECT_EQ(qobject_cast<QComboBox *>(w->editorOf(QStringLiteral("CONVERT_STRING_LOWER_UPPER")))->currentIndex(), -1);
    // "Default [Owner]" ticked by default: the owner field is emptied and disabled.
    EXPECT_TRUE(box(*w, "DEFAULT_OWNER_SYBASE_OR")->isChecked());
    EXPECT_FALSE(line(*w, "OWNER_TABLE_SYBASE_OR")->isEnabled());
    EXPECT_TRUE(line(*w, "OWNER_TABLE_SYBASE_OR")->text().isEmpty());
    box(*w, "DEFAULT_OWNER_SYBASE_OR")->click();
    EXPECT_TRUE(line(*w, "OWNER_TABLE_SYBASE_OR")->isEnabled());
    spin(*w, "NUMERO_MAX_LOGS")->clear();
    // The service box reminds of the restart when the user ticks it.
    box(*w, "ATIVAR_SERVICE")->click();
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Parâmetro Ativado. Lembre-se de reinciar o Tolvaren e o TolvarenService.")});
    w->btnGravar->click();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(config(QStringLiteral("NUMERO_MAX_LOGS")), QStringLiteral("1"));
    EXPECT_EQ(config(QStringLiteral("CONVERT_STRING_LOWER_UPPER")), QStringLiteral("Título"));
    EXPECT_EQ(config(QStringLiteral("DEFAULT_REGIST_VALID")), QStringLiteral("1"));
    EXPECT_EQ(config(QStringLiteral("ATIVAR_SERVICE")), QStringLiteral("S"));
    EXPECT_EQ(config(QStringLiteral("DEFAULT_OWNER_SYBASE_OR")), QStringLiteral("N"));

    // The Oracle owner is required only while its box is ticked.
    auto again = openWindow();
    again->pageButton(tbOracle)->click();
    EXPECT_FALSE(again->findChild<QGroupBox *>(QStringLiteral("grpOwnerOracle"))->isEnabled());
    line(*again, "SCHEMA_CREATE_TABLE_ORACLE")->clear();
    again->pageButton(tbAccess)->click();
    EXPECT_TRUE(shown(*again, tbAccess));
    again->pageButton(tbOracle)->click();
    box(*again, "OWNER_TABLE_ORACLE")->click();
    line(*again, "SCHEMA_CREATE_TABLE_ORACLE")->clear();
    guard.sink.clear();
    again->pageButton(tbAccess)->click();
    EXPECT_TRUE(shown(*again, tbOracle));
    EXPECT_EQ(texts(), QStringList{QStringLiteral("Campo em Foco não pode ser Nulo.")});
}

TEST_F(OptionsWindowTest, ProxyChecksApplyOnlyWhileUsedAndThePasswordNeverShows)
{
    const QString secret = QStringLiteral("s3gr3d0 'proxy'");
    auto w = openWindow();
    w->pageButton(tbProxy)->click();
    EXPECT_FALSE(line(*w, "PROXY_SERVER")->isEnabled());
    line(*w, "PROXY_SERVER")->clear();
    spin(*w, "PROXY_PORT")->setValue(0);
    w->pageButton(tbCSV)->click();
    EXPECT_TRUE(shown(*w, tbCSV)); // unused proxy: no checks
    EXPECT_EQ(config(QStringLiteral("PROXY_PORT")), QStringLiteral("0"));

    w->pageButton(tbProxy)->click();
    box(*w, "USE_PROXY_SERVER")->click();
    EXPECT_TRUE(line(*w, "PROXY_SERVER")->isEnabled());
    EXPECT_FALSE(line(*w, "USERNAME_PROXY_SERVER")->isEnabled());
    line(*w, "PROXY_SERVER")->setText(QStringLiteral("10.0.0.8"));
    w->pageButton(tbCSV)->click();
    EXPECT_TRUE(shown(*w, tbProxy)); // port 0 while used
    spin(*w, "PROXY_PORT")->setValue(8080);
    box(*w, "USE_AUTHENTIC_PROXY_SERVER")->click();
    line(*w, "USERNAME_PROXY_SERVER")->setText(QStringLiteral("conta"));
    w->pageButton(tbCSV)->click();
    EXPECT_TRUE(shown(*w, tbProxy)); // authentication without a password
    line(*w, "PASSWORD_PROXY_SERVER")->setText(secret);
    w->btnGravar->click();
    ASSERT_FALSE(w->isVisible());
    const QString sealed = config(QStringLiteral("PASSWORD_PROXY_SERVER"));
    EXPECT_NE(sealed, secret);
    EXPECT_EQ(UnscrambleText(sealed), secret);

    // Reopened: the password stays out of every field, and a blank field keeps it.
    auto again = openWindow();
    again->pageButton(tbProxy)->click();
    for (QLineEdit *edit : again->findChildren<QLineEdit *>())
        EXPECT_FALSE(edit->text().contains(QStringLiteral("s3gr3d0"))) << edit->objectName().toStdString();
    EXPECT_TRUE(line(*again, "PASSWORD_PROXY_SERVER")->text().isEmpty());
    EXPECT_FALSE(line(*again, "PASSWORD_PROXY_SERVER")->placeholderText().isEmpty());
    again->btnGravar->click();
    EXPECT_FALSE(again->isVisible());
    EXPECT_EQ(config(QStringLiteral("PASSWORD_PROXY_SERVER")), sealed);

    // Without authentication the password is dropped.
    auto third = openWindow();
    third->pageButton(tbProxy)->click();
    box(*third, "USE_AUTHENTIC_PROXY_SERVER")->click();
    third->btnGravar->click();
    EXPECT_EQ(config(QStringLiteral("PASSWORD_PROXY_SERVER")), QString());
}

TEST_F(OptionsWindowTest, LoginControlNeedsAUserWhoCanSwitchItOffAgain)
{
    auto tick = [&] {
        auto w = openWindow();
        w->pageButton(tbGeral)->click();
        guard.sink.clear();
        box(*w, "ATIVA_CONTROLE_USUARIO")->click();
        const bool ticked = box(*w, "ATIVA_CONTROLE_USUARIO")->isChecked();
        w->btnGravar->click();
        return ticked;
    };
    EXPECT_FALSE(tick());
    EXPECT_EQ(texts(), QStringList{QStringLiteral(
                           "Para Ativar o Controle de Acesso precisa-se ter pelo menos um usuário cadastro.")});
    const int readers = addGroup(QStringLiteral("Leitura"));
    addUser(QStringLiteral("leitor"), readers, QStringLiteral("p"));
    allow(readers, {QStringLiteral("Opes1"), QStringLiteral("Logs1")});
    EXPECT_FALSE(tick()); // a user, but nobody who could switch it off again
    EXPECT_TRUE(texts().value(0).contains(QStringLiteral("permissões de Segurança")));
    EXPECT_EQ(config(QStringLiteral("ATIVA_CONTROLE_USUARIO")), QStringLiteral("N"));

    const int admins = addGroup(QStringLiteral("Administração"));
    addUser(QStringLiteral("admin"), admins, QStringLiteral("p"));
    allow(admins, SecurityPermissionNames());
    EXPECT_TRUE(tick());
    EXPECT_EQ(config(QStringLiteral("ATIVA_CONTROLE_USUARIO")), QStringLiteral("S"));

    // Logged in without the security permissions, the box cannot be changed nor written.
    wizardState().UserControlSetting = QStringLiteral("S");
    wizardState().LoggedUserLogin = QStringLiteral("leitor");
    auto w = openWindow();
    w->pageButton(tbGeral)->click();
    EXPECT_FALSE(box(*w, "ATIVA_CONTROLE_USUARIO")->isEnabled());
    box(*w, "ATIVA_CONTROLE_USUARIO")->setChecked(false);
    w->btnGravar->click();
    EXPECT_EQ(config(QStringLiteral("ATIVA_CONTROLE_USUARIO")), QStringLiteral("S"));
}

} // namespace
