/*
 * Wraps a QTextEdit with a formatting tool bar and converts between the stored text and the edited
 * document. setContent classifies the stored text and either fills the document or shows the raw
 * text read-only; content() takes the matching way back. m_unreadable ties the two together: it is
 * null while the document can be edited, and otherwise holds the stored text to hand back. Tool
 * bar actions change the format at the cursor, and the editor's signals bring the buttons back in
 * line through showFormat.
 */
#include "richtexteditor.h"

#include "storeddocument.h"
#include "text/rtfdocument.h"
#include "waitwindowguard.h"

#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QToolBar>
#include <QVBoxLayout>

namespace tolvaren {

TRichTextEditor::TRichTextEditor(QWidget *parent) : QWidget(parent)
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("ToolBarEditor"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("lblFormatoDesconhecido"));
    m_notice->setWordWrap(true);
    m_notice->setStyleSheet(QStringLiteral("QLabel { background: #FFFFE0; color: #800000; padding: 6px; }"));
    m_notice->setText(tr("Este documento está gravado num formato que o programa não lê. Ele é mostrado "
                         "como está, somente para leitura, e não será alterado."));
    m_notice->hide();
    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("WPRichText"));
    m_editor->setAcceptRichText(true);
    m_editor->installEventFilter(this);

    // An action with a shortcut is also added to this widget. With WidgetWithChildrenShortcut the
    // key works when the focus is in a widget that owns the action or in one of its children; from
    // the tool bar alone it would not reach someone typing in the editor.
    const auto add = [this](QAction *&action, const char *name, const QString &text, const QString &hint,
                            const QKeySequence &key = {}) {
        action = m_toolBar->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(hint);
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
    };
    add(actBold, "actNegrito", tr("N"), tr("Negrito"), QKeySequence::Bold);
    add(actItalic, "actItalico", tr("I"), tr("Itálico"), QKeySequence::Italic);
    add(actUnderline, "actSublinhado", tr("S"), tr("Sublinhado"), QKeySequence::Underline);
    QFont boldFont = font();
    boldFont.setBold(true);
    actBold->setFont(boldFont);
    m_toolBar->addSeparator();
    add(actAlignLeft, "actAlinharEsquerda", tr("Esquerda"), tr("Alinhar à Esquerda"));
    add(actAlignCenter, "actCentralizar", tr("Centro"), tr("Centralizar"));
    add(actAlignRight, "actAlinharDireita", tr("Direita"), tr("Alinhar à Direita"));
    add(actAlignJustify, "actJustificar", tr("Justificar"), tr("Justificar"));
    m_toolBar->addSeparator();
    add(actInsertTable, "actInserirTabela", tr("Tabela"), tr("Inserir Tabela"));
    add(actPrint, "actImprimir", tr("Imprimir"), tr("Imprimir Documento"), QKeySequence::Print);
    for (QAction *a : {actBold, actItalic, actUnderline, actAlignLeft, actAlignCenter, actAlignRight, actAlignJustify})
        a->setCheckable(true);
    // A QActionGroup is exclusive by default, so choosing one alignment releases the one before.
    auto *alignments = new QActionGroup(this);
    for (QAction *a : {actAlignLeft, actAlignCenter, actAlignRight, actAlignJustify})
        alignments->addAction(a);

    // The format actions listen to triggered, not toggled: setChecked in showFormat does not emit
    // triggered, so updating the buttons never writes a format back into the text.
    connect(actBold, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(format);
    });
    connect(actItalic, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontItalic(on);
        mergeFormat(format);
    });
    connect(actUnderline, &QAction::triggered, this, [this](bool on) {
        QTextCharFormat format;
        format.setFontUnderline(on);
        mergeFormat(format);
    });
    const QList<QPair<QAction *, Qt::Alignment>> aligned{{actAlignLeft, Qt::AlignLeft},
                                                         {actAlignCenter, Qt::AlignHCenter},
                                                         {actAlignRight, Qt::AlignRight},
                                                         {actAlignJustify, Qt::AlignJustify}};
    for (const auto &[action, alignment] : aligned) {
        connect(action, &QAction::triggered, this,
                [this, alignment = alignment] { m_editor->setAlignment(alignment); });
    }
    connect(actInsertTable, &QAction::triggered, this, &TRichTextEditor::insertTable);
    connect(actPrint, &QAction::triggered, this, &TRichTextEditor::print);
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, [this] { showFormat(); });
    // Moving to a paragraph with another alignment may leave the character format as it was, so
    // the cursor signal is needed besides the format signal.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, [this] { showFormat(); });

    choosePrinter = [this](QPrinter &printer) {
        QPrintDialog dialog(&printer, this);
        return execModal(dialog) == QDialog::Accepted;
    };
    // Both questions start at 2 and accept 1 to 500 rows and 1 to 50 columns. Cancelling the first
    // skips the second, and either cancel returns false.
    chooseTableSize = [this](int &rows, int &columns) {
        bool ok = false;
        rows = QInputDialog::getInt(this, tr("Inserir Tabela"), tr("Linhas:"), 2, 1, 500, 1, &ok);
        if (!ok)
            return false;
        columns = QInputDialog::getInt(this, tr("Inserir Tabela"), tr("Colunas:"), 2, 1, 50, 1, &ok);
        return ok;
    };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_notice);
    layout->addWidget(m_editor, 1);
    showFormat();
}

// Shows a stored text and sets the read-only state, the notice and the tool bar to suit it. A text
// such as "<html>" counts as unreadable: it appears as those characters, and content() returns the
// same string.
void TRichTextEditor::setContent(const QString &stored)
{
    const bool readable = storedDocumentKind(stored) != StoredDocumentKind::Unreadable;
    // isReadable() tests for null, not for empty, so an unreadable text must never be kept as a
    // null string; the empty literal is non-null and guards that.
    m_unreadable = readable ? QString() : (stored.isNull() ? QStringLiteral("") : stored);
    if (readable)
        rtfToDocument(stored, *m_editor->document());
    else
        m_editor->setPlainText(stored);
    m_editor->setReadOnly(!readable);
    m_notice->setVisible(!readable);
    m_toolBar->setEnabled(readable);
    actPrint->setEnabled(true);
    // This has to come last, since filling the document above may count as a change.
    setModified(false);
}

QString TRichTextEditor::content() const
{
    if (!isReadable())
        return m_unreadable;
    return documentToRtf(*m_editor->document());
}

bool TRichTextEditor::isModified() const
{
    return m_editor->document()->isModified();
}

// The flag is the QTextDocument's own: typing sets it, and callers can force it when they replace
// the content themselves.
void TRichTextEditor::setModified(bool modified)
{
    m_editor->document()->setModified(modified);
}

bool TRichTextEditor::hasText() const
{
    return !m_editor->toPlainText().trimmed().isEmpty();
}

void TRichTextEditor::clear()
{
    setContent(QString());
}

// Merging touches just the properties set in the given format, so switching bold on keeps an
// existing italic. Without a selection the word under the cursor is formatted.
void TRichTextEditor::mergeFormat(const QTextCharFormat &format)
{
    QTextCursor cursor = m_editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    // textCursor() returned a copy, so selecting the word did not change the visible selection.
    // This call carries the format over to the text typed next.
    m_editor->mergeCurrentCharFormat(format);
}

// Reads the state at the cursor back into the buttons. Weights above Bold also count as bold, and
// left is checked for whatever alignment is not centre, right or justify.
void TRichTextEditor::showFormat()
{
    const QTextCharFormat format = m_editor->currentCharFormat();
    actBold->setChecked(format.fontWeight() >= QFont::Bold);
    actItalic->setChecked(format.fontItalic());
    actUnderline->setChecked(format.fontUnderline());
    const Qt::Alignment alignment = m_editor->alignment() & Qt::AlignHorizontal_Mask;
    actAlignCenter->setChecked(alignment == Qt::AlignHCenter);
    actAlignRight->setChecked(alignment == Qt::AlignRight);
    actAlignJustify->setChecked(alignment == Qt::AlignJustify);
    actAlignLeft->setChecked(!actAlignCenter->isChecked() && !actAlignRight->isChecked() &&
                             !actAlignJustify->isChecked());
}

void TRichTextEditor::insertTable()
{
    int rows = 0;
    int columns = 0;
    // A replaced chooser may be empty or give sizes below 1; in these cases no table is inserted.
    if (!chooseTableSize || !chooseTableSize(rows, columns) || rows < 1 || columns < 1)
        return;
    QTextTableFormat format;
    format.setBorder(1);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setCellPadding(2);
    format.setCellSpacing(0);
    QTextCursor cursor = m_editor->textCursor();
    QTextTable *table = cursor.insertTable(rows, columns, format);
    // Puts the cursor into the first cell, so that typing starts inside the new table.
    m_editor->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
}

// Inside a table, Tab and Shift+Tab move to the next and the previous cell as in word
// processors; elsewhere they stay characters.
bool TRichTextEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress && !m_editor->isReadOnly()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool back = key->key() == Qt::Key_Backtab;
        // Qt normally reports Shift+Tab as Key_Backtab, so that key alone means backwards, and a
        // Key_Tab that still carries Shift is left out.
        if ((key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier)) || back) {
            QTextCursor cursor = m_editor->textCursor();
            if (QTextTable *table = cursor.currentTable()) {
                const QTextTableCell cell = table->cellAt(cursor);
                // Cells are numbered row by row. With 3 columns, Tab in row 0, column 2 gives 0 *
                // 3 + 2 + 1 = 3, which is row 3 / 3 = 1, column 3 % 3 = 0. The clamp keeps Tab in
                // the last cell and Shift+Tab in the first.
                int index = cell.row() * table->columns() + cell.column() + (back ? -1 : 1);
                index = std::clamp(index, 0, table->rows() * table->columns() - 1);
                const QTextTableCell next = table->cellAt(index / table->columns(), index % table->columns());
                QTextCursor target = next.firstCursorPosition();
                // The target cell's content gets selected, so typing replaces it.
                target.setPosition(next.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                m_editor->setTextCursor(target);
                // Consuming the event keeps QTextEdit from handling the key as well.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Nothing is printed when the chooser is empty or returns false.
void TRichTextEditor::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (choosePrinter && choosePrinter(printer))
        printTo(printer);
}

void TRichTextEditor::printTo(QPrinter &printer)
{
    m_editor->document()->print(&printer);
}

} // namespace tolvaren
