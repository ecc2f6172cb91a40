/*
 * Builds two plain dialogs, one with the support and contact addresses and one with the minimum
 * system requirements. Both functions take the same path: create a QDialog under the owner, name
 * it, fill it through a vertical layout and return it without showing it. No pointer is kept here,
 * so each call makes a new window and a caller that wants a single one must hold on to the result.
 */
#include "frmrequisitos.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tolvaren {

QWidget *createContatoWindow(QWidget *owner)
{
    auto *window = new QDialog(owner);
    window->setObjectName(QStringLiteral("frmContato"));
    // A free function has no tr() of its own, so the context is spelled out; a context that
    // differs from the catalogue's leaves the text untranslated.
    window->setWindowTitle(
        QCoreApplication::translate("tolvaren::TfrmPrincipalTolvar", "Contato Tolvaren"));
    auto *support = new QLabel(
        QStringLiteral("<b>%1</b><br>suporte@tolvaren.example")
            .arg(QCoreApplication::translate("tolvaren::TfrmPrincipalTolvar", "Suporte")),
        window);
    auto *contact = new QLabel(
        QStringLiteral("<b>%1</b><br>contato@tolvaren.example")
            .arg(QCoreApplication::translate("tolvaren::TfrmPrincipalTolvar", "Contato")),
        window);
    auto *layout = new QVBoxLayout(window);
    layout->addWidget(support);
    layout->addWidget(contact);
    return window;
}

QWidget *createRequisitosWindow(QWidget *owner)
{
    auto *window = new QDialog(owner);
    window->setObjectName(QStringLiteral("frmRequisitos"));
    window->setWindowTitle(QCoreApplication::translate("tolvaren::TfrmPrincipalTolvar",
                                                       "Requisitos Mínimos de Sistema"));
    auto *text = new QTextBrowser(window);
    text->setHtml(QStringLiteral(
        "<h3>Requisitos Mínimos de Sistema</h3><ul>"
        "<li>Sistema operacional: Linux de 64 bits (Debian 12 ou equivalente)</li>"
        "<li>Processador: 2 núcleos</li><li>Memória: 4 GB</li>"
        "<li>Espaço em disco: 500 MB livres, além das bases de dados</li></ul>"));
    (new QVBoxLayout(window))->addWidget(text);
    window->resize(420, 300);
    return window;
}

} // namespace tolvaren
