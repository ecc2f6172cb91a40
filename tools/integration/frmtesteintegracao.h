#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace tolvaren {

class TCodeEditor;

// The integration tests of one field of a target table ("Teste Integração [table -> field]"):
// named tests under public and private methods, the table's fields offered as parameters.
// Only the two trees and the creation of a test name work; the editor fields are neither
// stored nor run.
class TfrmTesteIntegracao : public QDialog
{
    Q_OBJECT

public:
    TfrmTesteIntegracao(QWidget *owner, int projectId, const QString &fieldType, const QString &field,
                        const QString &table);

    // Kind 0 both roots, 1 "Métodos Públicos", 2 "Métodos Privados".
    void LoadTestTree(int kind);
    void LoadParameterTree();
    // ":" + each field of the table on the target connection under the parameter root.
    void AddTableFieldParameters(int rootIndex, const QString &table);
    // Asks for a name and adds the test under the selected root (or, with a test selected,
    // under the root last expanded or collapsed).
    void CriarNovoTesteIntegracao();
    // The id of the stored test of that name, stored now when there is none.
    static int GetOrCreateTestId(const QString &name);

    QTreeWidget *ListTest = nullptr;
    QTreeWidget *lstParmetros = nullptr;
    QMenu *popTestes = nullptr;
    QLabel *lblTituloTeste = nullptr;
    QLineEdit *edtNomeTeste = nullptr;
    QLineEdit *edtTabela = nullptr;
    QLineEdit *edtCampo = nullptr;
    QSpinBox *spnPosicao = nullptr;
    QCheckBox *chkAtivo = nullptr;
    QLineEdit *edtMensagemRetorno = nullptr;
    QComboBox *cbbValidacao = nullptr;
    TCodeEditor *memScript = nullptr;
    QPushButton *btnExecutarGatilho = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    QTreeWidgetItem *addRoot(const QString &text, int kind);

    int m_projectId;
    QString m_fieldType;
    QString m_field;
    QString m_table;
    QTreeWidgetItem *m_lastRoot = nullptr;
    bool m_shown = false;
};

} // namespace tolvaren
