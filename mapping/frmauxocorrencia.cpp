/*
 * Shows a growing, read-only log beside a running process and keeps itself open until that process
 * ends. Openers reach the window through current(), append with addLine and end with
 * finishProcess, which sets Tag back to 0. Tag is the one state that decides about closing: reject
 * and closeEvent both ask mayClose. The popup's commands work on the memo's text, and saving takes
 * it through lines().
 */
#include "frmauxocorrencia.h"

#include "common/messagesink.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextStream>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

// A QPointer turns null when its window is destroyed, so current() then returns null and not a
// dangling pointer. Callers have to expect that.
QPointer<TfrmAuxOcorrencia> s_current;

} // namespace

TfrmAuxOcorrencia::TfrmAuxOcorrencia(QWidget *owner)
    // A tool window floats above the window that opened it without ever covering the dialogs
    // the process may show.
    : QDialog(owner, Qt::Tool), TfrmComum(this)
{
    setObjectName(QStringLiteral("frmAuxOcorrencia"));
    setWindowTitle(tr("Ocorrências"));
    setModal(false);
    MemoOcorrencia = new QPlainTextEdit(this);
    MemoOcorrencia->setObjectName(QStringLiteral("MemoOcorrencia"));
    MemoOcorrencia->setReadOnly(true);
    MemoOcorrencia->setLineWrapMode(QPlainTextEdit::NoWrap);
    MemoOcorrencia->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoOcorrencia->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Must follow setReadOnly, which sets interaction flags of its own; the keyboard flag adds
    // selecting with the arrow keys.
    MemoOcorrencia->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    MemoOcorrencia->installEventFilter(this);
    btnFechar = new QPushButton(tr("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    btnFechar->setAutoDefault(false);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);

    popupMenu = new QMenu(this);
    popupMenu->setObjectName(QStringLiteral("PopupMenu1"));
    // Each action is added to the menu and to the window itself. The shortcut context covers the
    // widget that holds the action and its children, so the window has to hold it for the keys to
    // work while the memo has the focus and the menu is closed.
    auto add = [&](const char *name, const QString &caption, const QKeySequence &key, void (TfrmAuxOcorrencia::*slot)()) {
        QAction *action = popupMenu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, slot);
    };
    add("SalvarLogs1", tr("Salvar Logs para Arquivo (.txt)"), QKeySequence(Qt::CTRL | Qt::Key_S),
        &TfrmAuxOcorrencia::SalvarLogs1Click);
    add("SelecionarTudo1", tr("Selecionar Tudo"), QKeySequence(Qt::CTRL | Qt::Key_A),
        &TfrmAuxOcorrencia::SelecionarTudo1Click);
    add("Copiar1", tr("Copiar"), QKeySequence(Qt::CTRL | Qt::Key_C), &TfrmAuxOcorrencia::Copiar1Click);
    MemoOcorrencia->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(MemoOcorrencia, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popupMenu->popup(MemoOcorrencia->mapToGlobal(at)); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MemoOcorrencia, 1);
    layout->addLayout(buttons);
    resize(640, 420);
    // A newer window takes the place of an older one as the target for current().
    s_current = this;
}

TfrmAuxOcorrencia::~TfrmAuxOcorrencia() = default;

TfrmAuxOcorrencia *TfrmAuxOcorrencia::current()
{
    return s_current.data();
}

void TfrmAuxOcorrencia::addLine(const QString &line)
{
    MemoOcorrencia->appendPlainText(line);
    // Done after the append, because only then does the maximum include the new line. The view
    // jumps to the end even if the user had scrolled up.
    MemoOcorrencia->verticalScrollBar()->setValue(MemoOcorrencia->verticalScrollBar()->maximum());
}

QStringList TfrmAuxOcorrencia::lines() const
{
    // An empty memo gives a list with one empty string, not an empty list.
    return MemoOcorrencia->toPlainText().split(QLatin1Char('\n'));
}

void TfrmAuxOcorrencia::finishProcess()
{
    addLine(QString());
    addLine(QStringLiteral("PROCESSO FINALIZADO..."));
    Tag = 0;
}

void TfrmAuxOcorrencia::SalvarLogs1Click()
{
    const QString chosen = askSaveFileName(tr("Salvar Logs"), tr("Arquito Texto(*.txt)"));
    QString name = chosen.trimmed();
    // A cancelled dialog and a blank name both end here without a message.
    if (name.isEmpty())
        return;
    // The comparison ignores case: "log" becomes "log.txt", while "LOG.TXT" stays as it is.
    if (!name.toUpper().contains(QLatin1String(".TXT")))
        name += QStringLiteral(".txt");
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        showError(tr("Não foi possível gravar o arquivo %1: %2").arg(name, file.errorString()));
        return;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    for (const QString &line : lines())
        out << line << '\n';
    // Buffered data may fail only when it is really written, on a full disk for example, so the
    // error is checked after flushing and closing and before success is reported.
    out.flush();
    file.close();
    if (file.error() != QFileDevice::NoError) {
        showError(tr("Não foi possível gravar o arquivo %1: %2").arg(name, file.errorString()));
        return;
    }
    showInformation(tr("Salvo com sucesso."));
}

void TfrmAuxOcorrencia::SelecionarTudo1Click()
{
    MemoOcorrencia->selectAll();
}

void TfrmAuxOcorrencia::Copiar1Click()
{
    MemoOcorrencia->copy();
}

bool TfrmAuxOcorrencia::mayClose()
{
    if (Tag == 1) {
        showWarning(tr("Atenção só é permitido fechar o log após o termino do processo."));
        return false;
    }
    return true;
}

// Escape reaches a QDialog as reject() without a close event, so guarding closeEvent alone would
// let it hide the window during a process.
void TfrmAuxOcorrencia::reject()
{
    if (mayClose())
        QDialog::reject();
}

void TfrmAuxOcorrencia::closeEvent(QCloseEvent *event)
{
    // Refusing before the base class is called also keeps the warning single: QDialog::closeEvent
    // calls reject(), which would ask mayClose again.
    if (!mayClose()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

bool TfrmAuxOcorrencia::eventFilter(QObject *watched, QEvent *event)
{
    // A focused text widget can claim the select-all key before the action's shortcut fires, so
    // the key is handled here as well. Returning true stops the memo from handling it a second
    // time.
    if (watched == MemoOcorrencia && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            MemoOcorrencia->selectAll();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tolvaren
