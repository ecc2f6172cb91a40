// Project documents: written in the editor with bold text, a table and accents, stored as RTF
// and read back the same; new, edit, delete and standard documents through the list; a
// stored document in a format the program cannot read is shown as such and never written
// over; printing gives one PDF page per sheet.

#include "toolsfixture.h"

#include "documentation/frmcaddocpadrao.h"
#include "documentation/frmconsdocpadrao.h"
#include "documentation/frmconsdocumentacao.h"
#include "documentation/frmeditordocumentos.h"
#include "documentation/richtexteditor.h"
#include "memtable/memtable.h"
#include "pdfpages.h"
#include "testsupport/modaldialogs.h"
#include "text/rtfdocument.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QToolBar>
#include <QToolButton>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The helpers go straight to the repository tables and not through the windows, so a test can
// plant content the editor would never write and can check what was really stored.
class DocumentationTest : public ToolsTest
{
protected:
    // Stores the content as it is, without turning it into RTF, and returns the id the database
    // assigned, or 0 when no row came back. EXPECT is used because a fatal assertion cannot stand
    // in a function that returns a value.
    int insertDocument(const QString &title, const QString &content)
    {
        QSqlQuery q(repository);
        q.prepare(QStringLiteral("INSERT INTO ZARN_DOCUMENTACAO (ZARN_CONVERSAO_ID, ZARN_TITULO, ZARN_DOCUMENTO) "
                                 "VALUES (?, ?, ?) RETURNING ZARN_DOCUMENTACAO_ID"));
        q.addBindValue(projectId);
        q.addBindValue(title);
        q.addBindValue(content);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : 0;
    }
    // As for documents, but templates carry no project id and are therefore shared by the
    // projects.
    int insertTemplate(const QString &title, const QString &content)
    {
        QSqlQuery q(repository);
        q.prepare(QStringLiteral("INSERT INTO ZARN_DOCUMENTACAO_PAD (ZARN_DOCUMENTACAO_TITULO, ZARN_DOCUMENTO_PADRAO) "
                                 "VALUES (?, ?) RETURNING ZARN_DOCUMENTACAO_PAD_ID"));
        q.addBindValue(title);
        q.addBindValue(content);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        return q.next() ? q.value(0).toInt() : 0;
    }
    // Title and content of the project's documents, in id order.
    QList<QPair<QString, QString>> storedDocuments()
    {
        // Queries anew on each call, so a test can compare the state before and after a click. The
        // order by id makes the document inserted last come last in the list.
        QList<QPair<QString, QString>> out;
        QSqlQuery q(repository);
        q.prepare(QStringLiteral("SELECT ZARN_TITULO, ZARN_DOCUMENTO FROM ZARN_DOCUMENTACAO "
                                 "WHERE ZARN_CONVERSAO_ID = ? ORDER BY ZARN_DOCUMENTACAO_ID"));
        q.addBindValue(projectId);
        EXPECT_TRUE(q.exec());
        while (q.next())
            out.append({q.value(0).toString(), q.value(1).toString()});
        return out;
    }
    // Filters the recorded messages by kind and keeps their order, so that a test can require an
    // exact list of notices and is not disturbed by warnings.
    QStringList messagesOf(MessageSink::Kind kind) const
    {
        QStringList out;
        for (const auto &entry : sink.sink.entries()) {
            if (entry.kind == kind)
                out << entry.text;
        }
        return out;
    }
};

// Types into the editor: a bold name with accents, a 2 x 2 table with a header, text after it.
void writeSample(TRichTextEditor *editor)
{
    // Works through key events and the editor's own actions, as a user would. The order matters,
    // because each text goes to wherever the cursor was left by the step before.
    QTextEdit *edit = editor->editor();
    edit->setFocus();
    typeText(edit, QStringLiteral("Migração de "));
    // With nothing selected, the action changes the format of what is typed next. It is triggered
    // again after the name, so the bold run covers "Clientes Ação" alone.
    editor->actBold->trigger();
    typeText(edit, QStringLiteral("Clientes Ação"));
    editor->actBold->trigger();
    // Replaces the question for the table size; returning true accepts it. It has to be set before
    // the insert action runs.
    editor->chooseTableSize = [](int &rows, int &columns) {
        rows = 2;
        columns = 2;
        return true;
    };
    editor->actInsertTable->trigger();
    typeText(edit, QStringLiteral("Código"));
    // Tab goes to the next cell, row by row: the first two texts fill the header, "1" and the
    // quoted name fill the second row.
    QTest::keyClick(edit, Qt::Key_Tab);
    typeText(edit, QStringLiteral("Descrição"));
    QTest::keyClick(edit, Qt::Key_Tab);
    typeText(edit, QStringLiteral("1"));
    QTest::keyClick(edit, Qt::Key_Tab);
    typeText(edit, QStringLiteral("Zoë \"aspas\" {chave}"));
    // Leaves the table for the end of the document; without it the closing text would land in the
    // last cell.
    QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
    typeText(edit, QStringLiteral("Fim ç"));
}

// Walks the direct children of the root frame. For a plain block currentFrame() is null and the
// cast gives null as well, so blocks are passed over. A table nested inside another frame is not
// found, and a document without one gives nullptr. The table belongs to the document and must not
// outlive it.
QTextTable *firstTable(QTextDocument *document)
{
    for (auto it = document->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            return table;
    }
    return nullptr;
}

} // namespace

TEST_F(DocumentationTest, ADocumentWithBoldATableAndAccentsIsSavedAndReopenedEqual)
{
    // The blanks around the project name are there to show that the title trims them.
    TfrmConsDocumentacao list(nullptr, QStringLiteral(" Projeto Ferramentas  "), projectId);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Consulta Documentação -> Projeto Ferramentas"));
    list.show();
    // The title prompt appears during the click on the new button, so its answer is queued
    // beforehand.
    sink.sink.queueInput(QStringLiteral("Relatório de Migração"));
    QString written;
    QString plain;
    // Registered before the click, because the click does not return until the modal editor has
    // been closed.
    whenModalShows([&](QWidget *modal) {
        auto *editor = qobject_cast<TfrmEditorDocumentos *>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Editando Documento: Relatório de Migração"));
        writeSample(editor->WPRichText);
        // Taken from the live document before saving, so the stored text can be compared with it
        // character by character.
        written = documentToRtf(*editor->WPRichText->editor()->document());
        plain = editor->WPRichText->editor()->toPlainText();
        editor->btnSalvar->click();
        // Saved: closing asks nothing and writes nothing more.
        editor->btnFechar->click();
    });
    list.btnNovoDoc->click();
    EXPECT_EQ(sink.sink.questions().first(), QStringLiteral("Documento:"));
    // Exactly one notice: the close that followed the save did not store the document a second
    // time.
    EXPECT_EQ(messagesOf(MessageSink::Kind::Information), QStringList{QStringLiteral("Documento Salvo Com Sucesso.")});
    const auto stored = storedDocuments();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].first, QStringLiteral("Relatório de Migração"));
    EXPECT_EQ(stored[0].second, written);
    EXPECT_TRUE(stored[0].second.startsWith(QLatin1String("{\\rtf1")));
    ASSERT_EQ(list.documents().RecordCount(), 1);
    EXPECT_EQ(list.documents().FieldValue(QStringLiteral("ZARN_CONVERSAO")).toString().trimmed(),
              QStringLiteral("Projeto Ferramentas"));

    // Reopened from the list by a double click: the same text, bold run and table.
    whenModalShows([&](QWidget *modal) {
        auto *editor = qobject_cast<TfrmEditorDocumentos *>(modal);
        ASSERT_NE(editor, nullptr);
        QTextDocument *document = editor->WPRichText->editor()->document();
        EXPECT_EQ(document->toPlainText(), plain);
        // Stronger than comparing the plain text: loading and writing again must give the same
        // RTF, so a document does not change merely by being opened and saved.
        EXPECT_EQ(documentToRtf(*document), written);
        QTextTable *table = firstTable(document);
        ASSERT_NE(table, nullptr);

        EXPECT_EQ(table->rows(), 2);
        EXPECT_EQ(table->columns(), 2);
        // Rows and columns count from 0, so this is the second cell of the second row. Braces are
        // control characters in RTF and have to come back as text.
        EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("Zoë \"aspas\" {chave}"));
        QTextCursor bold(document);
        // charFormat() reports the character before the cursor. The string is 13 long, so the
        // cursor stands right after the C, the first letter of the bold run.
        bold.setPosition(QStringLiteral("Migração de C").size());
        EXPECT_EQ(bold.charFormat().fontWeight(), QFont::Bold);
        // Loading must not count as a change, or closing below would ask whether to save.
        EXPECT_FALSE(editor->WPRichText->isModified());
        editor->btnFechar->click();
    });
    QTableView *view = list.cxGridDocumentos->view();
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    // The one question on record is the title prompt from the first part.
    EXPECT_EQ(sink.sink.questions().size(), 1) << "an unchanged document is closed without a question";
    EXPECT_EQ(storedDocuments()[0].second, written);
}

TEST_F(DocumentationTest, NewDocumentsAreStoredOnCloseEvenEmptyAndTitlesAreCut)
{
    TfrmConsDocumentacao list(nullptr, QStringLiteral("Projeto Ferramentas"), projectId);
    // Cancel and a blank title open nothing.
    sink.sink.queueInput(QString());
    list.btnNovoDoc->click();
    sink.sink.queueInput(QStringLiteral("   "));
    list.btnNovoDoc->click();
    EXPECT_TRUE(storedDocuments().isEmpty());

    // 121 characters, of which 100 are kept: the accented letter and 99 times x. That letter takes
    // two bytes in UTF-8, so a cut by bytes would give a different title.
    const QString longTitle = QStringLiteral("Á") + QString(120, QLatin1Char('x'));
    sink.sink.queueInput(longTitle);
    // Closes the editor without typing anything. The new document must be stored all the same.
    whenModalShows([](QWidget *modal) { modal->close(); });
    list.btnNovoDoc->click();
    const auto stored = storedDocuments();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].first, longTitle.left(100));
    EXPECT_EQ(list.documents().RecordCount(), 1);
    EXPECT_EQ(messagesOf(MessageSink::Kind::Information), QStringList{QStringLiteral("Documento Salvo Com Sucesso.")});
}

TEST_F(DocumentationTest, ChangedDocumentsAskBeforeSavingAndDeleteAsksToo)
{
    // Plain text that was never RTF; it counts as readable and is shown as it stands.
    const int id = insertDocument(QStringLiteral("Notas"), QStringLiteral("linha um\nlinha dois"));
    {
        TfrmEditorDocumentos editor(nullptr, QStringLiteral("Notas"), id, 0);
        editor.show();
        EXPECT_TRUE(editor.WPRichText->isReadable());
        EXPECT_EQ(editor.WPRichText->editor()->toPlainText(), QStringLiteral("linha um\nlinha dois"));
        // Puts the cursor at the very start, so the typed word comes before "linha um".
        QTest::keyClick(editor.WPRichText->editor(), Qt::Key_Home, Qt::ControlModifier);
        typeText(editor.WPRichText->editor(), QStringLiteral("novo "));
        // Answering no closes the editor and leaves the stored text alone.
        sink.sink.queueAnswer(false);
        editor.btnFechar->click();
        EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Deseja Salvar as Modificações Efetuadas no Documento?"));
        EXPECT_EQ(storedDocuments()[0].second, QStringLiteral("linha um\nlinha dois"));
        sink.sink.queueAnswer(true);
        // The editor is a local object and survives its own closing, text included, so the same
        // change can still be saved with the button.
        editor.btnSalvar->click();
    }
    // What is stored after a save is RTF, so it is parsed back before its text is compared.
    QTextDocument reread;
    rtfToDocument(storedDocuments()[0].second, reread);
    EXPECT_EQ(reread.toPlainText(), QStringLiteral("novo linha um\nlinha dois"));

    TfrmConsDocumentacao list(nullptr, QStringLiteral("Projeto Ferramentas"), projectId);
    // First no, then yes: the row has to survive the first click and be gone after the second.
    sink.sink.queueAnswer(false);
    list.btnExcluirDoc->click();
    EXPECT_EQ(storedDocuments().size(), 1);
    sink.sink.queueAnswer(true);
    list.btnExcluirDoc->click();
    EXPECT_TRUE(storedDocuments().isEmpty());
    EXPECT_EQ(messagesOf(MessageSink::Kind::Information).last(), QStringLiteral("Documento Excluido com Sucesso."));
    // With no rows left, edit and delete only warn.
    list.btnEditarDoc->click();
    list.btnExcluirDoc->click();
    EXPECT_EQ(messagesOf(MessageSink::Kind::Warning),
              (QStringList{QStringLiteral("Não há Documento para ser Editado."),
                           QStringLiteral("Não há Documento para ser Excluido.")}));
}

TEST_F(DocumentationTest, ADocumentInAnUnreadableFormatIsShownAsSuchAndLeftUnchanged)
{
    // One text that begins with a foreign markup tag and one that holds control characters. Plain
    // text without such marks is accepted as readable in the test before.
    const QStringList unreadable{
        QStringLiteral("<!Formato_Texto V=\"1\"><Estilos/><texto>Relatório</texto>"),
        QStringLiteral("PK\x03\x04binário\x01\x02"),
    };
    for (const QString &content : unreadable) {
        SCOPED_TRACE(content.toStdString());
        const int id = insertDocument(QStringLiteral("Antigo"), content);
        {
            TfrmEditorDocumentos editor(nullptr, QStringLiteral("Antigo"), id, 0);
            editor.show();
            TRichTextEditor *rich = editor.WPRichText;
            EXPECT_FALSE(rich->isReadable());
            EXPECT_TRUE(rich->notice()->isVisible());
            EXPECT_TRUE(rich->editor()->isReadOnly());
            EXPECT_FALSE(rich->toolBar()->isEnabled());
            // Typing and deleting the whole selection are both tried, since the editor must take
            // neither.
            typeText(rich->editor(), QStringLiteral("apagar"));
            rich->editor()->selectAll();
            QTest::keyClick(rich->editor(), Qt::Key_Delete);
            // Save is clicked on purpose: it must not write the shown text over the stored
            // content.
            editor.btnSalvar->click();
            editor.btnFechar->click();
        }
        EXPECT_TRUE(sink.sink.questions().isEmpty());
        // Documents from earlier rounds stay in the table, so the one of this round is the last by
        // id.
        EXPECT_EQ(storedDocuments().last().second, content);
    }
}

TEST_F(DocumentationTest, AStandardDocumentReplacesTheTextAfterAWarningAndIsCopied)
{
    QTextDocument model;
    QTextCursor(&model).insertText(QStringLiteral("Questionário padrão"));
    const int templateId = insertTemplate(QStringLiteral("Questionário"), documentToRtf(model));
    // A second template, so that the picker has something to choose from; its count of 2 is
    // checked below.
    insertTemplate(QStringLiteral("Outro"), QStringLiteral("texto"));
    const int id = insertDocument(QStringLiteral("Doc"), QStringLiteral("texto antigo"));
    {
        TfrmEditorDocumentos editor(nullptr, QStringLiteral("Doc"), id, 0);
        editor.show();
        // "No" to the warning keeps the text and opens no picker.
        sink.sink.queueAnswer(false);
        editor.btnCarregarPadrao->click();
        EXPECT_EQ(editor.WPRichText->editor()->toPlainText(), QStringLiteral("texto antigo"));
        // Closing the picker chooses nothing.
        sink.sink.queueAnswer(true);
        // The warning is answered with yes, then the picker is closed by its button. Nothing was
        // chosen, so the text must stay, although the user had agreed to lose it.
        whenModalShows([](QWidget *modal) {
            auto *picker = qobject_cast<TfrmConsDocPadrao *>(modal);
            ASSERT_NE(picker, nullptr);
            EXPECT_EQ(picker->cxGridDocPadrao->table()->RecordCount(), 2);
            picker->btnFechar->click();
        });
        editor.btnCarregarPadrao->click();
        EXPECT_EQ(editor.WPRichText->editor()->toPlainText(), QStringLiteral("texto antigo"));

        sink.sink.queueAnswer(true);
        whenModalShows([](QWidget *modal) {
            auto *picker = qobject_cast<TfrmConsDocPadrao *>(modal);
            ASSERT_NE(picker, nullptr);
            // Row 0 holds the first template, and Return in the grid takes the current row and
            // closes the picker.
            picker->cxGridDocPadrao->setCurrentRow(0);
            QTest::keyClick(picker->cxGridDocPadrao->view(), Qt::Key_Return);
        });
        editor.btnCarregarPadrao->click();
        EXPECT_EQ(sink.sink.questions().last(),
                  QStringLiteral("Atenção ao Carregar Documento Padrão o Documento Abaixo será perdido.\nDeseja Continuar?"));
        EXPECT_EQ(editor.WPRichText->editor()->toPlainText(), QStringLiteral("Questionário padrão"));
        // The replaced text counts as a change, so closing asks and this yes stores it.
        sink.sink.queueAnswer(true);
        editor.btnFechar->click();
        EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Deseja Salvar as Modificações Efetuadas no Documento?"));
    }
    // The document holds its own copy: deleting the template leaves it.
    QSqlQuery(repository).exec(QStringLiteral("DELETE FROM ZARN_DOCUMENTACAO_PAD WHERE ZARN_DOCUMENTACAO_PAD_ID = %1")
                                   .arg(templateId));
    // Read after the template was deleted, so the text can come only from the document's own row.
    QTextDocument reread;
    rtfToDocument(storedDocuments()[0].second, reread);
    EXPECT_EQ(reread.toPlainText(), QStringLiteral("Questionário padrão"));
}

TEST_F(DocumentationTest, TheRegisterStoresATemplateWrittenInItsEditor)
{
    TfrmConsDocumentacao list(nullptr, QStringLiteral("Projeto Ferramentas"), projectId);
    // Set up before the menu action is triggered, which opens the register as a modal window.
    whenModalShows([](QWidget *modal) {
        auto *reg = qobject_cast<TfrmCadDocPadrao *>(modal);
        ASSERT_NE(reg, nullptr);
        EXPECT_EQ(reg->windowTitle(), QStringLiteral("Cadastro de Documento Padrão"));
        // Starts a new record; title and text are typed after it and stored by the save button
        // before the window is closed.
        reg->btnNovo()->click();
        // A widget has keyboard focus only while its window is active, which a test run cannot
        // count on. The focus is therefore required just when the window is active.
        EXPECT_TRUE(reg->edtTitulo->hasFocus() || !reg->isActiveWindow());
        typeText(reg->edtTitulo, QStringLiteral("Requisitos Ação"));
        reg->WPDocPadrao->editor()->setFocus();
        // Bold is switched on before typing, so the whole text carries it.
        reg->WPDocPadrao->actBold->trigger();
        typeText(reg->WPDocPadrao->editor(), QStringLiteral("Negrito é"));
        reg->btnGravar()->click();
        reg->btnFechar()->click();
    });
    // The first entry in the menu of the standard document button opens the register.
    list.btnDocPadrao->menu()->actions().first()->trigger();
    QSqlQuery q(repository);
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT ZARN_DOCUMENTACAO_TITULO, ZARN_DOCUMENTO_PADRAO FROM ZARN_DOCUMENTACAO_PAD")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Requisitos Ação"));
    QTextDocument reread;
    rtfToDocument(q.value(1).toString(), reread);
    EXPECT_EQ(reread.toPlainText(), QStringLiteral("Negrito é"));
    QTextCursor inside(&reread);
    // Any place within the single run would do; position 2 reads the format of its second letter.
    inside.setPosition(2);
    EXPECT_EQ(inside.charFormat().fontWeight(), QFont::Bold);
}

TEST_F(DocumentationTest, PrintsOnePdfPagePerSheet)
{
    TRichTextEditor editor;
    QTextCursor cursor(editor.editor()->document());
    for (int i = 1; i <= 3; ++i) {
        QTextBlockFormat format;
        // The first page is written into the block an empty document already has. Blocks 2 and 3
        // carry a page break before them, so three texts make three sheets; a break before the
        // first as well would serve no purpose.
        if (i > 1)
            format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        if (i > 1)
            cursor.insertBlock(format);
        cursor.insertText(QStringLiteral("Página %1").arg(i));
    }
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("documentação.pdf"));
    // Takes the place of the printer dialog and sends the output to a PDF file, whose pages can
    // then be counted.
    editor.choosePrinter = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        return true;
    };
    editor.actPrint->trigger();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(pdfPages(path), 3);
}
