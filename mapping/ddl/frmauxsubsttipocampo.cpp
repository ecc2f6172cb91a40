#include "ddl/frmauxsubsttipocampo.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "ddl/creationsettings.h"
#include "ddl/frmconfigtabelas.h"
#include "repository/repositoryrows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {

TfrmAuxSubstTipoCampo::TfrmAuxSubstTipoCampo(QWidget *owner, const QStringList &tables)
    : QDialog(owner), TfrmComum(this), m_tables(tables)
{
    setObjectName(QStringLiteral("frmAuxSubstTipoCampo"));
    setWindowTitle(tr("Substituir Tipos de Campos Tabelas Selecionadas"));
    cbbTipoCampoFind = new QComboBox(this);
    cbbTipoCampoSubst = new QComboBox(this);
    for (QComboBox *box : {cbbTipoCampoFind, cbbTipoCampoSubst})
        box->setEditable(true);
    auto *options = new QGroupBox(tr("Opções"), this);
    chkCaseSensitive = new QCheckBox(tr("Case Sensitive?"), options);
    (new QVBoxLayout(options))->addWidget(chkCaseSensitive);
    btnGravar = new QPushButton(tr("&Substituir"), this);
    btnCancelar = new QPushButton(tr("&Cancelar"), this);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *form = new QFormLayout;
    form->addRow(tr("Tipo de Campo à Procurar:"), cbbTipoCampoFind);
    form->addRow(tr("Tipo de Campo à Substituir:"), cbbTipoCampoSubst);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(options);
    layout->addLayout(buttons);

    // Every distinct type text of the tables once, compared without regard to case.
    QStringList types;
    for (const QString &table : std::as_const(m_tables))
        for (const CreationFieldSetting &f : sourceFieldSettings(table))
            if (!types.contains(f.type, Qt::CaseInsensitive))
                types.append(f.type);
    cbbTipoCampoFind->addItems(types);
    cbbTipoCampoSubst->addItems(types);
    cbbTipoCampoFind->setCurrentIndex(-1);
    cbbTipoCampoSubst->setCurrentIndex(-1);
}

void TfrmAuxSubstTipoCampo::btnGravarClick()
{
    const QString find = cbbTipoCampoFind->currentText();
    const QString replacement = cbbTipoCampoSubst->currentText();
    if (find.trimmed().isEmpty()) {
        showWarning(tr("Atenção Informe o Tipo de Campo à Procurar."));
        cbbTipoCampoFind->setFocus();
        return;
    }
    if (replacement.trimmed().isEmpty()) {
        showWarning(tr("Atenção Informe o Tipo de Campo à Substituir."));
        cbbTipoCampoSubst->setFocus();
        return;
    }
    if (!askQuestion(tr("Deseja Substituir todos os tipos de campos de \"%1\" para "
                        "\"%2\". \r\nConfirma a alteração para todas as tabelas "
                        "selecionadas?")
                         .arg(find.trimmed(), replacement.trimmed())))
        return;
    try {
        ReplaceFieldTypes(repositoryConnection(), currentConnections().CurrentProjectId, m_tables,
                          find, replacement, chkCaseSensitive->isChecked(), sourceFieldSettings);
    } catch (const Error &error) {
        showError(tr("Ocorreu o seguinte erro ao trocar tipos de campos: ") +
                  error.message());
        return;
    }
    showInformation(tr("Tipos de Campos Substituídos Com Sucesso."));
    accept();
}

void replaceFieldTypesOf(QWidget *owner, const QStringList &tables)
{
    TfrmAuxSubstTipoCampo window(owner, tables);
    window.exec();
}

} // namespace tolvaren
