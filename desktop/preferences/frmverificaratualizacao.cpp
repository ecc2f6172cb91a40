/*
 * Shows the installed version and, on request, asks the update server for the published one and
 * reports how they compare. CheckForUpdate runs the whole exchange inside m_checkLock: it builds a
 * checker from the stored server address, adds the extra certificates, waits for the result and
 * turns its outcome into labels and a message. A failed check ends early with an error and leaves
 * the labels as they were.
 */
#include "frmverificaratualizacao.h"

#include "common/messagesink.h"
#include "preferences/updatecheck.h"
#include "startup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {

TfrmVerificarAtualizacao::TfrmVerificarAtualizacao(QWidget *owner, SettingsFile settings)
    : QDialog(owner), installedVersion(programVersion()), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("frmVerificarAtualizacao"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    lblVersaoAtual = new QLabel(this);
    lblVersaoAtual->setObjectName(QStringLiteral("lblVersaoAtual"));
    lblVersaoSite = new QLabel(this);
    lblVersaoSite->setObjectName(QStringLiteral("lblVersaoSite"));
    btnVerificarAtualizacao = new QPushButton(this);
    btnVerificarAtualizacao->setObjectName(QStringLiteral("btnVerificarAtualizacao"));
    btnVerificarAtualizacao->setDefault(true);
    btnFechar = new QPushButton(this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnVerificarAtualizacao);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblVersaoAtual);
    layout->addWidget(lblVersaoSite);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(420, 150);

    connect(btnVerificarAtualizacao, &QPushButton::clicked, this, [this] { CheckForUpdate(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    // Needs the labels and buttons to exist and installedVersion to be set, since it writes that
    // version into the first label.
    SetTranslateVerificarAtualizacao();
}

void TfrmVerificarAtualizacao::SetTranslateVerificarAtualizacao()
{
    btnVerificarAtualizacao->setText(tr("&Verificar Atualização"));
    btnFechar->setText(tr("Fechar"));
    // No number follows until a check succeeds.
    lblVersaoSite->setText(tr("Versão Site:"));
    lblVersaoAtual->setText(tr("Versão Atual:") + QLatin1Char(' ') + installedVersion);
    setWindowTitle(tr("Verificar Atualização Tolvaren"));
}

void TfrmVerificarAtualizacao::CheckForUpdate()
{
    // The answer is awaited with the window painting: a second click must not start another.
    m_checkLock.run({btnVerificarAtualizacao}, [this] {
        // The address is read from the settings at each check, and the checker lives only for that
        // one.
        TUpdateCheck check{QUrl(updateServerSetting(m_settings))};
        // Has to come before check(), which makes the connection that needs these certificates.
        check.addTrustedCertificates(trustedCertificates);
        const UpdateCheckResult result = check.check(installedVersion);
        // Handled before the labels are touched, so a published version from an earlier check
        // stays visible. The return leaves only the lambda, and control goes back to m_checkLock.
        if (result.outcome == UpdateCheckResult::Failed) {
            showError(tr("Ocorreu o seguinte erro ao tentar realizar o download:") +
                      QLatin1Char(' ') + result.error);
            return;
        }
        // Written again because installedVersion is a public member and may have changed since the
        // constructor filled the label.
        lblVersaoAtual->setText(tr("Versão Atual:") + QLatin1Char(' ') + installedVersion);
        lblVersaoSite->setText(tr("Versão Site:") + QLatin1Char(' ') + result.published);
        switch (result.outcome) {
        case UpdateCheckResult::Equal:
            showInformation(tr("Você já esta com a última versão instalada."));
            break;
        case UpdateCheckResult::Newer:
            // Passing both values to one arg() call replaces them in a single pass, so a percent
            // sign inside a version text is not taken for a placeholder.
            showInformation(tr("A versão %1 está disponível (instalada: %2). Atualize o Tolvaren "
                               "pelo gerenciador de pacotes do sistema.")
                                .arg(result.published, installedVersion));
            break;
        // Failed has already returned and the two cases above are taken, so this is the installed
        // version being ahead. Here %1 is the installed version, the reverse of the message above.
        default:
            showInformation(tr("A versão instalada (%1) é mais nova que a publicada (%2). Não há "
                               "atualização a fazer.")
                                .arg(installedVersion, result.published));
            break;
        }
    });
}

} // namespace tolvaren
