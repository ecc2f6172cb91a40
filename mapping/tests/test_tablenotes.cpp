// The notes window of the mapping step in its modes, over the project's table rows in a
// repository of the test's own.

#include "mappingwindow.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "frmanotacoestabelas.h"
#include "text/rtfreport.h"

#include <QAction>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Drives the notes window over two table rows and compares what the editor shows, what the
// repository column stores and which messages reach the sink. The window's Tag chooses the mode
// and is set before show() or prepare() fills the editor: 0 is one table's note, 1 all notes, 2
// the elapsed times, 3 a validation report. The tests open mode 0 directly, but reach modes 1 and
// 2 through the frame's menu actions, where a handler armed beforehand reads the modal window and
// closes it. The report test needs neither repository nor fixture.
class TableNotesTest : public MappingWindowTest
{
protected:
    void SetUp() override
    {
        MappingWindowTest::SetUp();
        // The second name holds braces and a backslash, which are RTF syntax, so a report that
        // prints it unescaped would lose characters. The names are pasted into the SQL between
        // quotes, so they must hold no apostrophe and no place marker.
        for (const auto &[id, order, target] : {std::tuple{9101, 1, QStringLiteral("clientes")},
                                                std::tuple{9102, 2, QStringLiteral("dbo.{Pedidos}\\x")}})
            execSql(repository, QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, "
                                               "ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_ORDEM, "
                                               "ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_TP_EXEC) VALUES (%1, %2, '%3', %4, 'N', 1)")
                                    .arg(id)
                                    .arg(projectId)
                                    .arg(target)
                                    .arg(order));
        // The rows were inserted behind the dataset's back, so it has to be opened after them for
        // tables() to hold them.
        dm->ProjectTables().openTables(projectId);
        // Messages from set-up are dropped, which lets the tests compare messages() as a whole.
        sink.sink.clear();
    }

    QString storedNote(int id)
    {
        // When no row matches, value(0) gives an empty string instead of failing, so a missing row
        // and an empty note look alike here.
        return sqlRows(repository, QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ANOT FROM ZARN_CONVERSAO_TABELAS WHERE "
                                                  "ZARN_CONVERSAO_TABELAS_ID = ?"),
                       {id}, true)
            .value(0);
    }
};

// The text of a document's fragments with their weight and colour, as "text|bold|#rrggbb".
QStringList fragments(const QTextDocument &document)
{
    QStringList out;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a run of text in one format, so a change of weight or colour starts a new
        // entry. Paragraph breaks leave no trace in the list and need toPlainText() to be checked.
        // The note typed below gives "Atenção: |plain|", "não migrar {chaves} \antigas|bold|" and
        // "Situação: ação pendente|plain|#c01020".
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            out << fragment.text() + QLatin1Char('|') +
                       (format.fontWeight() >= QFont::Bold ? QStringLiteral("bold") : QStringLiteral("plain")) +
                       QLatin1Char('|') +
                       (format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color().name() : QString());
        }
    }
    return out;
}

} // namespace

TEST_F(TableNotesTest, ANoteRoundTripsThroughRtfAndAFailedSaveKeepsWindowAndText)
{
    // Mode 0 on the first table: an empty note, typed with accents, bold and colour.
    TfrmAnotacoesTabelas window(frame, tables());
    window.Tag = 0;
    // show() returns at once, unlike a modal exec(), so the test can type and click by itself.
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Anotações Tabela (clientes)"));
    EXPECT_TRUE(window.DbRichEditAnotacoesTabelas->toPlainText().isEmpty());
    QTextCursor cursor(window.DbRichEditAnotacoesTabelas->document());
    cursor.insertText(QStringLiteral("Atenção: "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    // Braces and a backslash inside formatted text must be escaped on saving and restored on
    // loading, and the accents must survive the same trip.
    cursor.insertText(QStringLiteral("não migrar {chaves} \\antigas"), bold);
    QTextCharFormat red;
    red.setForeground(QColor(0xC0, 0x10, 0x20));
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Situação: ação pendente"), red);
    // Taken before the save, as the reference for what the second window loads.
    const QStringList typed = fragments(*window.DbRichEditAnotacoesTabelas->document());
    window.btnGravar->click();
    EXPECT_EQ(window.result(), QDialog::Accepted);
    // The prefix proves that the column receives RTF and not the bare text.
    EXPECT_TRUE(storedNote(9101).startsWith(QStringLiteral("{\\rtf"))) << storedNote(9101).toStdString();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();

    TfrmAnotacoesTabelas again(frame, tables());
    again.Tag = 0;
    // prepare() fills the editor without showing the window, which is enough to compare the
    // documents.
    again.prepare();
    EXPECT_EQ(fragments(*again.DbRichEditAnotacoesTabelas->document()), typed);
    EXPECT_EQ(again.DbRichEditAnotacoesTabelas->toPlainText(),
              QStringLiteral("Atenção: não migrar {chaves} \\antigas\nSituação: ação pendente"));
    // The row in memory holds the note too: saving the row later keeps it.
    tables().Edit();
    // Only another column is changed. If the row in memory still had its old empty note, posting
    // it could write that over the saved one.
    tables().SetFieldValue(QStringLiteral("ZARN_CONVERSAO_ORDEM"), 5);
    tables().Post();
    // The search stops before the "ç" of "Situação", because RTF may store accented letters as
    // escapes.
    EXPECT_TRUE(storedNote(9101).contains(QStringLiteral("Situa"))) << storedNote(9101).toStdString();

    // A note the repository refuses: the error is shown, the window stays with its text.
    execSql(repository, QStringLiteral("CREATE EXCEPTION E_NOTA_RECUSADA 'nota recusada'"));
    // The trigger compares null-safely and refuses only updates that change the note. It is
    // created after the successful saves above, which it would have refused.
    execSql(repository, QStringLiteral("CREATE TRIGGER T_NOTA_RECUSADA FOR ZARN_CONVERSAO_TABELAS BEFORE UPDATE AS BEGIN "
                                       "IF (NEW.ZARN_CONVERSAO_TABELAS_ANOT IS DISTINCT FROM OLD.ZARN_CONVERSAO_TABELAS_ANOT) "
                                       "THEN EXCEPTION E_NOTA_RECUSADA; END"));
    again.show();
    // append() starts a new paragraph, so the document now differs from the stored note and the
    // save has a change to write.
    again.DbRichEditAnotacoesTabelas->append(QStringLiteral("mais uma linha"));
    again.btnGravar->click();
    EXPECT_TRUE(again.isVisible());
    EXPECT_NE(again.result(), QDialog::Accepted);
    // Fatal, because first() below must not be called on an empty list.
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Ocorreu o Seguinte erro ao Atualizar Anotações: ")));
    EXPECT_TRUE(messages().first().contains(QStringLiteral("nota recusada")));
    EXPECT_TRUE(again.DbRichEditAnotacoesTabelas->toPlainText().endsWith(QStringLiteral("mais uma linha")));
    // The earlier note is still stored: the refused update did not blank it.
    EXPECT_TRUE(storedNote(9101).contains(QStringLiteral("Situa")));
    again.close();
}

TEST_F(TableNotesTest, AllNotesAndElapsedTimesFromTheGridMenu)
{
    // This note is RTF ending in a paragraph mark, the other one is plain text, so the combined
    // view has to take both forms.
    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_TABELAS_ANOT = "
                                       "'{\\rtf1\\ansi {\\b Segunda}\\par}' WHERE ZARN_CONVERSAO_TABELAS_ID = 9102"));
    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_TABELAS_ANOT = 'Primeira' "
                                       "WHERE ZARN_CONVERSAO_TABELAS_ID = 9101"));
    QString shown;
    QString title;
    // Runs while the modal window is open, copies its text and title out by reference, then
    // cancels it so that the triggering action can return.
    auto capture = [&](QWidget *modal) {
        auto *notes = qobject_cast<TfrmAnotacoesTabelas *>(modal);
        ASSERT_NE(notes, nullptr);
        shown = notes->DbRichEditAnotacoesTabelas->toPlainText();
        title = notes->windowTitle();
        notes->btnCancelar->click();
    };
    // Mode 1: every note, in the project's order.
    whenModalShows(capture);
    // The handler is armed before each trigger, since the call does not come back until the window
    // is closed.
    frame->action(QStringLiteral("VisualizarTodasAnotaes1"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Visualizando Anotações"));
    // The plain note has no paragraph end, so "Segunda" follows it directly; the line feed comes
    // from the \par of the second note.
    EXPECT_EQ(shown, QStringLiteral("PrimeiraSegunda\n")) << shown.toStdString();

    // Mode 2: no end stamp anywhere, no total block.
    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_TABELAS_INI_CNV = '2026-03-14 10:00:00' "
                                       "WHERE ZARN_CONVERSAO_TABELAS_ID = 9102"));
    whenModalShows(capture);
    frame->action(QStringLiteral("VisualizarImprimirTodosTemposDecorridosTabelas1"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Visualizando Tempo Decorrido Conversões"));
    EXPECT_TRUE(shown.contains(QStringLiteral("Tabela: dbo.{Pedidos}\\x"))) << shown.toStdString();
    // The first table has no start stamp yet and is left out, while the second is listed with a
    // start alone.
    EXPECT_FALSE(shown.contains(QStringLiteral("Clientes"), Qt::CaseInsensitive));
    EXPECT_FALSE(shown.contains(QStringLiteral("Informações Gerais")));

    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_TABELAS_INI_CNV = '2026-03-14 09:00:00', "
                                       "ZARN_CONVERSAO_TABELAS_TER_CNV = '2026-03-14 09:01:00' WHERE ZARN_CONVERSAO_TABELAS_ID = 9101"));
    // The second table now runs from 10:00:00 to 10:02:30, which is 00:02:30.
    execSql(repository, QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_TABELAS_TER_CNV = '2026-03-14 10:02:30' "
                                       "WHERE ZARN_CONVERSAO_TABELAS_ID = 9102"));
    whenModalShows(capture);
    frame->action(QStringLiteral("VisualizarImprimirTodosTemposDecorridosTabelas1"))->trigger();
    const QString expected = QStringLiteral(
        "Tabela: clientes\nData/Hora Inicio.....: 14/03/2026 09:00:00\nData/Hora Término.: 14/03/2026 09:01:00\n"
        "Tempo Decorrido....: 00:01:00\n");
    EXPECT_TRUE(shown.startsWith(expected)) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Tempo Decorrido....: 00:02:30")));
    // The total spans from the first table's start to the last table's end, idle time included:
    // 09:00:00 to 10:02:30 is 01:02:30, whereas the two durations add up to only 00:03:30.
    EXPECT_TRUE(shown.contains(QStringLiteral("Informações Gerais - Tempo Decorrido Total \nData/Hora Inicio.....: "
                                              "14/03/2026 09:00:00\nData/Hora Término.: 14/03/2026 10:02:30\n"
                                              "Tempo Decorrido Total....: 01:02:30")))
        << shown.toStdString();

    // Without table rows the commands say so and open nothing.
    execSql(repository, QStringLiteral("DELETE FROM ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = %1").arg(projectId));
    // Reopening empties the dataset, which would otherwise keep the deleted rows. No handler is
    // armed from here on, because no window is expected.
    dm->ProjectTables().openTables(projectId);
    frame->action(QStringLiteral("Anotaes1"))->trigger();
    frame->action(QStringLiteral("VisualizarImprimirTodosTemposDecorridosTabelas1"))->trigger();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Não à Dados Disponível para Visualização das Anotações."),
                                       QStringLiteral("Não à Dados Disponível para Visualização do Tempo Decorrido.")}));
}

// Values of a validation report stand as text: braces and backslashes in them can neither
// end the document nor start a control word.
TEST(ValidationReport, RowValuesAreEscaped)
{
    // An empty dataset and no parent suffice, since the pieces are inserted directly and prepare()
    // is not called.
    TMemTable none;
    TfrmAnotacoesTabelas window(nullptr, none);
    window.Tag = 3;
    // Unescaped, the two closing braces of the value would end RTF groups early and \b would
    // switch to bold. The line feed inside the value has to come out as a line break.
    window.insertRtf(validationOccurrencePiece(QStringLiteral("Clientes sem {CPF}"),
                                               {QStringLiteral("ID"), QStringLiteral("NOME")},
                                               {{QStringLiteral("7"), QStringLiteral("}}\\par{\\b Ação}\nfim")}}, false));
    // Inserted after the first piece, so the text still starts with the occurrence. The SQL holds
    // a single backslash between quotes.
    window.insertRtf(validationErrorPiece(QStringLiteral("Órfãos"), QStringLiteral("SELECT '\\' FROM T"),
                                          QStringLiteral("erro {x}")));
    const QString text = window.DbRichEditAnotacoesTabelas->toPlainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ocorrência: Clientes sem {CPF}\nID : 7\nNOME : }}\\par{\\b Ação}\nfim\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fim Registro (7) ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Erro ao Executar SQL:\nSELECT '\\' FROM T\nerro {x}"))) << text.toStdString();
}
