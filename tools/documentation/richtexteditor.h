#pragma once

#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QPrinter;
class QTextCharFormat;
class QTextEdit;
class QToolBar;

namespace tolvaren {

// The word processor of the documentation windows: a rich-text editor with its formatting
// tool bar (bold, italic, underline, alignment, a table, print). Its content is stored as
// RTF; plain text is read too. A stored text in a format the program cannot read is shown
// read-only under a notice and handed back unchanged, so that saving never writes an empty
// or converted document over it.
class TRichTextEditor : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString content READ content WRITE setContent USER true)

public:
    explicit TRichTextEditor(QWidget *parent = nullptr);

    // Replaces the content by a stored text; not modified afterwards.
    void setContent(const QString &stored);
    // RTF of what the editor holds, or the stored text itself when it could not be read.
    QString content() const;
    bool isReadable() const { return m_unreadable.isNull(); }
    bool isModified() const;
    void setModified(bool modified);
    // Whether the editor holds text (blanks do not count).
    bool hasText() const;
    void clear();

    // Prints the document through the printer (as many sheets as it takes).
    void printTo(QPrinter &printer);
    void print();

    QTextEdit *editor() const { return m_editor; }
    QToolBar *toolBar() const { return m_toolBar; }
    QLabel *notice() const { return m_notice; }
    QAction *actBold = nullptr;
    QAction *actItalic = nullptr;
    QAction *actUnderline = nullptr;
    QAction *actAlignLeft = nullptr;
    QAction *actAlignCenter = nullptr;
    QAction *actAlignRight = nullptr;
    QAction *actAlignJustify = nullptr;
    QAction *actInsertTable = nullptr;
    QAction *actPrint = nullptr;

    // Where the editor asks for a printer and for the size of a new table; tests replace
    // them. The defaults are the print dialog and two questions for rows and columns.
    std::function<bool(QPrinter &printer)> choosePrinter;
    std::function<bool(int &rows, int &columns)> chooseTableSize;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void mergeFormat(const QTextCharFormat &format);
    void showFormat();
    void insertTable();

    QToolBar *m_toolBar;
    QLabel *m_notice;
    QTextEdit *m_editor;
    QString m_unreadable; // null while the content is ours
};

} // namespace tolvaren
