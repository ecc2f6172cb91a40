/*
 * Replaces one column type by another in the creation settings of a chosen set of tables. The
 * entry function first gathers the fields of each table behind a progress window that can be
 * cancelled, then hands them to the dialog. The dialog offers the types found there and, once the
 * user confirms, passes the work to ReplaceFieldTypes for the current project. Both the type lists
 * and the replacement take their fields from the same cache, so a table is not read from the
 * source again for the second step.
 */
#include "ddl/frmauxsubsttipocampo.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "ddl/creationsettings.h"
#include "ddl/frmconfigtabelas.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {

// The hash may lack some of the tables: fieldsOf reads those while the type list is built, which
// can make construction slow. Callers should therefore fill it beforehand.
TfrmAuxSubstTipoCampo::TfrmAuxSubstTipoCampo(QWidget *owner, const QStringList &tables,
                                             const QHash<QString, QList<CreationFieldSetting>> &fields)
    : QDialog(owner), TfrmComum(this), m_tables(tables), m_fields(fields)
{
    setObjectName(QStringLiteral("frmAuxSubstTipoCampo"));
    setWindowTitle(tr("Substituir Tipos de Campos Tabelas Selecionadas"));
    cbbTipoCampoFind = new QComboBox(this);
    cbbTipoCampoSubst = new QComboBox(this);
    // Editable, so a type that none of the tables uses yet can be typed in.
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
    // The first spelling met is the one listed: VARCHAR followed by varchar leaves only VARCHAR.
    for (const QString &table : std::as_const(m_tables))
        for (const CreationFieldSetting &f : fieldsOf(table))
            if (!types.contains(f.type, Qt::CaseInsensitive))
                types.append(f.type);
    cbbTipoCampoFind->addItems(types);
    cbbTipoCampoSubst->addItems(types);
    // Filling an empty combo box selects its first item. Clearing that makes the user choose both
    // types, since btnGravarClick refuses empty ones.
    cbbTipoCampoFind->setCurrentIndex(-1);
    cbbTipoCampoSubst->setCurrentIndex(-1);
}

// Looks in the cache first and stores what it has to read. The list is returned by value, so a
// caller's loop is not disturbed when a later insert rearranges the hash.
QList<CreationFieldSetting> TfrmAuxSubstTipoCampo::fieldsOf(const QString &table)
{
    auto found = m_fields.constFind(table);
    if (found == m_fields.cend())
        found = m_fields.insert(table, sourceFieldSettings(table));
    return *found;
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
    // The progress window lives inside the try block, so it is gone before either the error or the
    // success message appears.
    try {
        // Many tables take a while: a progress window keeps the program painting meanwhile.
        QProgressDialog progress(tr("Aguarde Substituindo Tipos de Campos..."), QString(), 0,
                                 int(m_tables.size()), this);
        // Modal, so that setValue also processes pending events and the user cannot start anything
        // else meanwhile. The null button text above leaves out the cancel button.
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(300);
        // The callback serves fields from the cache, and the second one moves the bar by the
        // number done.
        ReplaceFieldTypes(repositoryConnection(), currentConnections().CurrentProjectId, m_tables,
                          find, replacement, chkCaseSensitive->isChecked(),
                          [this](const QString &table) { return fieldsOf(table); },
                          [&progress](int done, int) { progress.setValue(done); });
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
    QHash<QString, QList<CreationFieldSetting>> fields;
    QSqlDatabase repository = repositoryConnection();
    // Read once here and reused for all the tables, instead of once per table in the loop.
    const CreateTableSettings settings =
        CreateTableSettings::read([&](const QString &key, const QString &defaultValue) {
            return GetConfigValue(key, defaultValue, repository, true);
        });
    {
        // The enclosing block ends the progress window before the dialog opens. A free function
        // has no tr(), so the texts name the dialog's translation context themselves.
        QProgressDialog progress(
            QCoreApplication::translate("tolvaren::TfrmAuxSubstTipoCampo",
                                        "Aguarde Consultando Campos das Tabelas..."),
            QCoreApplication::translate("tolvaren::TfrmAuxSubstTipoCampo", "&Cancelar"), 0,
            int(tables.size()), owner);
        progress.setWindowModality(Qt::ApplicationModal);
        progress.setMinimumDuration(300);
        for (qsizetype i = 0; i < tables.size(); ++i) {
            // Must come before the cancel test, because setValue on a modal progress window
            // handles the waiting click. With three tables the bar shows 0, 1 and 2 here and
            // reaches 3 after the loop.
            progress.setValue(int(i));
            // Cancelling drops the fields gathered so far; the dialog does not open and no type is
            // replaced.
            if (progress.wasCanceled())
                return;
            fields.insert(tables.at(i), sourceFieldSettings(tables.at(i), settings));
        }
        progress.setValue(int(tables.size()));
    }
    TfrmAuxSubstTipoCampo window(owner, tables, fields);
    window.exec();
}

} // namespace tolvaren
