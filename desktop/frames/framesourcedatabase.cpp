#include "framesourcedatabase.h"

#include "repository/repositoryrows.h"
#include "settings/settingsfile.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tolvaren {

TfrmFrameSourceDatabase::TfrmFrameSourceDatabase(QWidget *parent) : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmSelBaseConversor"));
    AdvPanel3 = new QGroupBox(QStringLiteral("Base de Conhecimento"), this);
    AdvPanel3->setObjectName(QStringLiteral("AdvPanel3"));
    auto make = [this](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(AdvPanel3);
        edit->setObjectName(QLatin1String(name));
        return edit;
    };
    auto *form = new QFormLayout(AdvPanel3);
    form->addRow(QStringLiteral("Host:"), make(edtHost, "edtHost"));
    form->addRow(QStringLiteral("Base de Dados:"), make(edtDataBase, "edtDataBase"));
    form->addRow(QStringLiteral("Usuário:"), make(edtUsuario, "edtUsuario"));
    form->addRow(QStringLiteral("Senha:"), make(edtSenha, "edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    cbbCharSet = new QComboBox(AdvPanel3);
    cbbCharSet->setObjectName(QStringLiteral("cbbCharSet"));
    cbbCharSet->addItems({QStringLiteral("ISO8859_1"), QStringLiteral("UTF8"), QStringLiteral("WIN1252"),
                          QStringLiteral("NONE")});
    cbbDialeto = new QComboBox(AdvPanel3);
    cbbDialeto->setObjectName(QStringLiteral("cbbDialeto"));
    cbbDialeto->addItems({QStringLiteral("1"), QStringLiteral("3")});
    form->addRow(QStringLiteral("CharSet:"), cbbCharSet);
    form->addRow(QStringLiteral("Dialeto:"), cbbDialeto);
    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](QPushButton *&b, const QString &caption, const char *name) {
        b = new QPushButton(caption, AdvPanel3);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(btnConectar, QStringLiteral("&Conectar"), "btnConectar");
    button(btnCriar, QStringLiteral("C&riar"), "btnCriar");
    button(btnDuvidas, QStringLiteral("?"), "btnDuvidas");
    form->addRow(buttons);

    lstListaConverao = new QTreeWidget(this);
    lstListaConverao->setObjectName(QStringLiteral("lstListaConverao"));
    lstListaConverao->setHeaderLabel(QStringLiteral("Projetos de Conversão/Migração"));
    popupProjetos = new QMenu(this);
    popupProjetos->setObjectName(QStringLiteral("PopupMenuConversao"));
    const struct
    {
        const char *name;
        const char *caption;
    } items[] = {{"CriarUmaNovaConverso1", "&Registrar Projeto Conversão"},
                 {"AgendarConverso1", "&Agendar Projeto Conversão"},
                 {"Documentao1", "Doc&umentação Projeto"},
                 {"ClonarConverso1", "Du&plicar Projeto Conversão"},
                 {"MarcarGatilhos1", "Marcar Gatilhos"},
                 {"ExportarProjeto1", "Exportar Projeto"}};
    for (const auto &item : items)
        popupProjetos->addAction(QString::fromUtf8(item.caption))->setObjectName(QLatin1String(item.name));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AdvPanel3);
    layout->addWidget(lstListaConverao, 1);

    connect(btnConectar, &QPushButton::clicked, this, [this] {
        if (connectRepository)
            connectRepository();
    });
    connect(btnCriar, &QPushButton::clicked, this, [this] {
        if (createRepository)
            createRepository();
    });
}

bool TfrmFrameSourceDatabase::isRepositoryConnected() const
{
    if (repositoryConnected)
        return repositoryConnected();
    return repositoryConnection().isOpen();
}

void TfrmFrameSourceDatabase::SetConfig(const SettingsFile &settings, const QString &value) const
{
    settings.writeValue(QStringLiteral("ConfigTolvaren"), QStringLiteral("MostraConfig"), value.trimmed());
}

QString TfrmFrameSourceDatabase::GetConfigIni(const SettingsFile &settings) const
{
    return settings.readValue(QStringLiteral("ConfigTolvaren"), QStringLiteral("MostraConfig")).trimmed();
}

QList<QAction *> TfrmFrameSourceDatabase::editingActions() const
{
    return popupProjetos->actions();
}

} // namespace tolvaren
