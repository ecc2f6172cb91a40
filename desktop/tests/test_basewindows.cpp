/*
 * Exercises grid export, popup menus, the record-editing base window and the gauge through real Qt
 * widgets. Callbacks on TfrmComum stand in for the file dialog, the opening of a finished file and
 * the list of occurrences, so these tests wait for no user; a recording sink catches messages and
 * answers questions. The XLS writer, the current connections and the named database connections
 * belong to the whole process, and the tests that change them clear or restore them at their end.
 * Database tests use SQLite files in a temporary directory of their own.
 */
#include "base/frmcomum.h"
#include "base/frmpadrao.h"
#include "base/gauge.h"
#include "base/gridexport.h"
#include "files/xlsreader.h"
#include "frmaguarde.h"
#include "querygrid.h"
#include "testsupport/testsupport.h"
#include "windowhelpers.h"

#include "common/error.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlTableModel>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QXmlStreamReader>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Each character strains some format: accents the encoding, quotes attributes and SQL, <b>& the
// markup, the line break any format that ends a record at a line end.
const QString tricky = QStringLiteral("José \"Zé\" d'Ávila <b>&\\ \nsegunda linha");

// A grid with what users bring: quotes, markup, backslashes, line breaks, an exact decimal
// at full precision and a NULL.
struct GridFixture
{
    // Declared before the grid, so it is destroyed after the view that points to it.
    QStandardItemModel model{2, 3};
    QTableView grid;
    GridFixture()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Descrição"),
                                         QStringLiteral("VALOR")});
        model.setData(model.index(0, 0), 1);
        model.setData(model.index(0, 1), tricky);
        // Kept as text, because its 29 digits are more than a double can hold; an export that
        // converts it to a number fails the comparisons.
        model.setData(model.index(0, 2), QStringLiteral("12345678901234567890.123456789"));
        model.setData(model.index(1, 0), 2);
        // Column 2 of this row is left unset, and its invalid value is the fixture's only NULL.
        model.setData(model.index(1, 1), QStringLiteral("Ana"));
        grid.setModel(&model);
    }
};

QString readAll(const QString &path)
{
    QFile f(path);
    // EXPECT rather than ASSERT, which can't be used in a function that returns a value. A file
    // that fails to open reads as empty text, so the caller's checks fail too.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Writes the grid in three formats first, then parses or searches each file on its own terms, so a
// loss in one format shows separately from the others.
TEST(GridExport, EachFormatReadsBackWhatTheGridHolds)
{
    TempDir dir;
    GridFixture f;
    QWidget window;
    TfrmComum comum(&window);
    QStringList opened;
    // Records the path instead of starting a viewer; the recorded path is also how the test learns
    // the final file name.
    comum.openFile = [&](const QString &path) { opened << path; };

    for (const QString kind : {QStringLiteral("XML"), QStringLiteral("HTML"), QStringLiteral("TXT")}) {
        // The chosen name has no extension: "grade_xml" has to come back as "grade_xml.XML".
        comum.chooseExportFile = [&](const QString &k) { return dir.filePath(QStringLiteral("grade_") + k.toLower()); };
        comum.ExportaDadosGrid(kind, &f.grid);
    }
    // Stops the test here, since the at(0) to at(2) calls below need three entries.
    ASSERT_EQ(opened.size(), 3);
    EXPECT_TRUE(opened.at(0).endsWith(QStringLiteral("grade_xml.XML"))) << "the default extension is added";

    // XML: every value whole, NULL marked.
    QFile xmlFile(opened.at(0));
    ASSERT_TRUE(xmlFile.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&xmlFile);
    QList<QStringList> rows;
    QStringList nulls;
    while (!xml.atEnd()) {
        xml.readNext();
        // Opens a new list for the fields that follow; rows.last() below relies on a row having
        // started.
        if (xml.isStartElement() && xml.name() == QLatin1String("row"))
            rows << QStringList();
        if (xml.isStartElement() && xml.name() == QLatin1String("field")) {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            // The attributes are read before readElementText(), which moves the reader on to the
            // closing tag.
            if (xml.attributes().value(QLatin1String("null")) == QLatin1String("true"))
                nulls << name;
            rows.last() << xml.readElementText();
        }
    }
    // atEnd() is also true after a parse error, so without this check a broken file could pass for
    // a short one.
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0), (QStringList{"1", tricky, "12345678901234567890.123456789"}));
    // One name only: the grid has a single unset cell, and neither an empty text nor a number may
    // be marked as NULL.
    EXPECT_EQ(nulls, QStringList{"VALOR"});

    // HTML: markup of the values escaped, headers kept.
    const QString html = readAll(opened.at(1));
    EXPECT_TRUE(html.contains(QStringLiteral("<th>Descrição</th>")));
    EXPECT_TRUE(html.contains(tricky.toHtmlEscaped()));
    // The value's own markup must not survive; escaped, these characters read &lt;b&gt;&amp;.
    EXPECT_FALSE(html.contains(QStringLiteral("<b>&")));

    // TXT: columns without separators, each padded to its widest value.
    const QStringList lines = readAll(opened.at(2)).split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 3);
    const int valueColumn = lines.at(0).indexOf(QStringLiteral("VALOR"));
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("ID Descrição")));
    // Splitting leaves an empty last piece only when the text ends with the separator.
    EXPECT_EQ(lines.last(), QString()) << "every line ends with CR LF";
    EXPECT_TRUE(readAll(opened.at(2)).contains(QStringLiteral("12345678901234567890.123456789")));
    EXPECT_EQ(lines.at(0).mid(valueColumn).trimmed(), QStringLiteral("VALOR"));
}

// Runs the XLS path three times: with the dialog cancelled, with no writer installed, and with a
// writer that records what it is handed.
TEST(GridExport, XlsGoesThroughTheSharedWriterAndACancelWritesNothing)
{
    TempDir dir;
    GridFixture f;
    QWidget window;
    TfrmComum comum(&window);
    int opens = 0;
    comum.openFile = [&](const QString &) { ++opens; };

    // An empty file name is what a cancelled dialog gives.
    comum.chooseExportFile = [](const QString &) { return QString(); };
    comum.ExportaDadosGrid(QStringLiteral("XLS"), &f.grid);
    EXPECT_EQ(opens, 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    comum.chooseExportFile = [&](const QString &) { return dir.filePath(QStringLiteral("g.xls")); };
    // Without a writer the export must throw, so that the user learns of it; the count below shows
    // that nothing was opened either.
    setGridXlsWriter({});
    EXPECT_THROW(comum.ExportaDadosGrid(QStringLiteral("XLS"), &f.grid), Error);
    EXPECT_EQ(opens, 0);

    GridExportTable written;
    // Copies the table for the checks and creates an empty file at the path, as a real writer
    // leaves one there.
    setGridXlsWriter([&](const QString &path, const GridExportTable &table) {
        written = table;
        QFile(path).open(QIODevice::WriteOnly);
    });
    // Blanks and lower case in the kind must not matter.
    comum.ExportaDadosGrid(QStringLiteral(" xls "), &f.grid);
    // Cleared straight after use, because the lambda refers to a local variable and the writer
    // would otherwise outlive it.
    setGridXlsWriter({});
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(written.headers, (QStringList{"ID", "Descrição", "VALOR"}));
    ASSERT_EQ(written.rows.size(), 2);
    EXPECT_EQ(written.rows.at(0).at(1).toString(), tricky);
    // NULL has to reach the writer as a null value and not as an empty text, or the writer could
    // not tell them apart.
    EXPECT_TRUE(written.rows.at(1).at(2).isNull());
}

TEST(GridExport, XlsWorkbookReadsBack)
{
    // The call both installs the writer and says whether the build has one; without it there is
    // nothing to read back, so the test is skipped and not failed.
    if (!installWorkbookGridWriter())
        GTEST_SKIP() << "this build has no workbook writer; the grid's XLS goes through it";
    TempDir dir;
    GridFixture f;
    QWidget window;
    TfrmComum comum(&window);
    comum.openFile = [](const QString &) {};
    comum.chooseExportFile = [&](const QString &) { return dir.filePath(QStringLiteral("grade.xls")); };
    comum.ExportaDadosGrid(QStringLiteral("XLS"), &f.grid);
    setGridXlsWriter({});
    const QList<SheetData> sheets = readXlsWorkbook(dir.filePath(QStringLiteral("grade.xls")));
    ASSERT_EQ(sheets.size(), 1);
    // Keyed by row and column from 0. Row 0 holds the headings, so the model's row 0 is found at
    // sheet row 1.
    QHash<QPair<int, int>, QString> cells;
    for (const SheetCell &cell : sheets.first().cells)
        cells.insert({cell.row, cell.column}, cell.value.toString());
    EXPECT_EQ(cells.value({0, 1}), QStringLiteral("Descrição"));
    EXPECT_EQ(cells.value({1, 1}), tricky);
    EXPECT_EQ(cells.value({1, 2}), QStringLiteral("12345678901234567890.123456789"));
    // Passes when the cell is absent as well as when it is present but empty; {2, 2} is the unset
    // value of the model's second row.
    EXPECT_FALSE(cells.contains({2, 2}) && !cells.value({2, 2}).isEmpty()) << "NULL stays blank";
}

TEST(Popups, BuildingTwiceAddsNoDuplicatesAndCommandsActOnTheLastGiven)
{
    QWidget window;
    TfrmComum comum(&window);
    GridFixture f;
    QMenu grid;
    comum.SetConfigPopMenuGrid(&grid, &f.grid, tcOrigem, &f.model, &f.grid, QStringLiteral("CLIENTES"));
    const int count = grid.actions().size();
    // The second call gives another side and table name, yet the menu must keep its entries and
    // not gain a second set.
    comum.SetConfigPopMenuGrid(&grid, &f.grid, tcDestino, &f.model, &f.grid, QStringLiteral("X"));
    EXPECT_EQ(grid.actions().size(), count);
    QStringList names;
    for (QAction *a : grid.actions())
        names << a->objectName();
    // Compares names and order together, so a moved, renamed or missing entry fails.
    EXPECT_EQ(names, (QStringList{"ExportarparaXML1", "ExportarparaHTML1", "ExportarparaTXT1",
                                  "ExportarparaXLS1", "N1", "MostarTipoCampos1", "AjustarCampos1"}));
    EXPECT_EQ(grid.actions().last()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_A));

    QMenu edit;
    edit.setObjectName(QStringLiteral("pmMemo"));
    // Already there before the call: it must count as the copy entry despite the ampersand and the
    // small letter, so the list below has no second one.
    edit.addAction(QStringLiteral("&copiar"));
    QPlainTextEdit memo(QStringLiteral("texto"));
    comum.SetConfigBasicasPopMenu(&edit, nullptr, &memo);
    QStringList captions;
    for (QAction *a : edit.actions())
        captions << a->text();
    // The empty caption is the separator.
    EXPECT_EQ(captions, (QStringList{"&copiar", "Recortar", "Colar", "", "Selecionar Tudo"}));
    // Selecting comes first because cutting acts on the selection; with none, the memo and the
    // clipboard would stay as they were.
    edit.actions().last()->trigger();
    EXPECT_EQ(memo.textCursor().selectedText(), QStringLiteral("texto"));
    edit.actions().at(1)->trigger(); // Recortar
    EXPECT_EQ(memo.toPlainText(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("texto"));
}

TEST(Popups, FitColumnsAndFieldTypesWithoutText)
{
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("DESCRICAO")});
    model.setData(model.index(0, 1), QStringLiteral("abc"));
    QTableView view;
    view.setModel(&model);
    TfrmComum::FitGridColumns(&view, &model, 0);
    // The widths come to ten pixels for each character of the heading: 2 * 10 for "ID" and 9 * 10
    // for "DESCRICAO". The shorter "abc" does not change the second.
    EXPECT_EQ(view.columnWidth(0), 20);
    EXPECT_EQ(view.columnWidth(1), 90);

    ScopedRecordingSink guard;
    QWidget window;
    TfrmComum comum(&window);
    // A name of blanks only counts as no table and ends in a message, not in a query.
    comum.ShowTableFieldTypes(QStringLiteral("  "), tcOrigem);
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().text, QStringLiteral("Não hà SQL para ser Executado."));
    // The wait window may never have been made or may be hidden; what is ruled out is one left on
    // the screen.
    EXPECT_TRUE(!waitWindow() || !waitWindow()->isVisible());
}

TEST(Popups, FieldTypesOfASourceTable)
{
    TempDir dir;
    // A copy, since currentConnections() hands out the shared object that the next lines change.
    CurrentConnections saved = currentConnections();
    currentConnections().SourceEngineName = QStringLiteral("SQLite");
    currentConnections().SourceEngineVersion.clear();
    // Built from the same engine and version as set above, so that the code under test finds the
    // connection opened here.
    const QString name = sideConnectionName(0, QStringLiteral("SQLite"), QString());
    {
        // The inner block ends this handle's life before removeDatabase() below; Qt warns that the
        // connection is still in use when a handle remains.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dir.filePath(QStringLiteral("campos.db")));
        ASSERT_TRUE(db.open());
        // A table name with a space and a column with accents work only if the code quotes them.
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE \"Pedido Item\" (ID INTEGER NOT NULL, \"Descrição\" VARCHAR(40), VALOR NUMERIC(18,4))"));
    }
    QWidget window;
    TfrmComum comum(&window);
    QString caption;
    QStringList lines;
    comum.showOccurrences = [&](const QString &c, const QStringList &l) {
        caption = c;
        lines = l;
    };
    comum.ShowTableFieldTypes(QStringLiteral("Pedido Item"), tcOrigem);
    EXPECT_EQ(caption, QStringLiteral("Campos"));
    // A heading, a blank line and one line for each of the three columns.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.at(0), QStringLiteral("Campos Tabela Origem..."));
    EXPECT_EQ(lines.at(1), QString());
    // Checked only up to the bracket, so the test does not depend on how the type is worded.
    EXPECT_TRUE(lines.at(2).startsWith(QStringLiteral("0 - ID ("))) << lines.at(2).toStdString();
    EXPECT_TRUE(lines.at(3).startsWith(QStringLiteral("1 - Descrição ("))) << lines.at(3).toStdString();
    EXPECT_TRUE(!waitWindow() || !waitWindow()->isVisible());
    QSqlDatabase::removeDatabase(name);
    currentConnections() = saved;
}

namespace {

// A register window over a SQLite table with a required editor on the second tab.
class Register : public TfrmPadrao
{
public:
    // Created without a parent: the layouts and the tab widget adopt the editors, and the window
    // deletes them with itself. They are public so that the test can type into them.
    QLineEdit *nome = new QLineEdit;
    QLineEdit *cidade = new QLineEdit;
    QTabWidget *tabs = new QTabWidget;
    explicit Register(QSqlTableModel *model)
    {
        auto *first = new QWidget;
        auto *second = new QWidget;
        (new QVBoxLayout(first))->addWidget(nome);
        (new QVBoxLayout(second))->addWidget(cidade);
        tabs->addTab(first, QStringLiteral("Geral"));
        tabs->addTab(second, QStringLiteral("Endereço"));
        (new QVBoxLayout(pnCamposEdt()))->addWidget(tabs);
        // The tag marks cidade as required; nome has none.
        cidade->setProperty("tag", 1);
        setDataset(model);
        mapEditor(nome, QStringLiteral("NOME"));
        mapEditor(cidade, QStringLiteral("CIDADE"));
    }
};

} // namespace

// Follows one record through the window's life: refused edit on an empty table, insert, refused
// save, refused close, save, cancelled change and delete. Each step relies on the state the step
// before it left.
TEST(RegisterBase, SavesRefusesAMissingRequiredFieldAndGuardsTheClose)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath(QStringLiteral("reg.db")));
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE pessoa (ID INTEGER PRIMARY KEY, NOME TEXT, CIDADE TEXT)"));
    ScopedRecordingSink guard;
    {
        // Model and window live in this block so that both are gone before removeConnection()
        // below.
        QSqlTableModel model(nullptr, db);
        model.setTable(QStringLiteral("pessoa"));
        Register window(&model);
        window.show();
        EXPECT_TRUE(window.pnlGrid()->isVisible());
        EXPECT_FALSE(window.btnGravar()->isEnabled());
        EXPECT_FALSE(window.btnAlterar()->isEnabled()) << "no current record";

        // The table is still empty, so a double click must give a message and not enter editing.
        window.cxGridPadraoDBTableView1DblClick();
        ASSERT_EQ(guard.sink.entries().size(), 1);
        EXPECT_EQ(guard.sink.entries().last().text, QStringLiteral("Não há Registro para ser Editado."));

        window.btnNovo()->click();
        EXPECT_TRUE(window.pnCamposEdt()->isVisible());
        EXPECT_FALSE(window.pnlGrid()->isVisible());
        EXPECT_TRUE(window.btnGravar()->isEnabled());
        EXPECT_FALSE(window.btnFechar()->isEnabled());
        window.nome->setText(QStringLiteral("D'Ávila \"Zé\""));
        // Blanks alone must count as empty for a required field.
        window.cidade->setText(QStringLiteral("   "));
        window.btnGravar()->click();
        EXPECT_EQ(guard.sink.entries().last().text, QStringLiteral("O campo em foco não pode ser nulo!"));
        // The empty editor sits on the hidden second tab, where the user could not see what is
        // missing.
        EXPECT_EQ(window.tabs->currentIndex(), 1) << "the tab of the empty editor comes forward";
        // A refused save keeps the insert open and writes nothing, so the typed text is not lost.
        EXPECT_TRUE(window.isInserting());
        EXPECT_EQ(queryRows(db, QStringLiteral("SELECT COUNT(*) FROM pessoa")).first().first().toInt(), 0);

        EXPECT_FALSE(window.close()) << "closing while editing is refused";
        EXPECT_EQ(guard.sink.entries().last().text,
                  QStringLiteral("Atenção cancele ou salve as alterações realizadas antes de fechar o form."));
        // Esc leaves a dialog through reject() and not through close(), so this way out needs its
        // own guard.
        window.reject();
        EXPECT_TRUE(window.isVisible());

        window.cidade->setText(QStringLiteral("São Paulo"));
        window.btnGravar()->click();
        EXPECT_FALSE(window.isEditing());
        const auto rows = queryRows(db, QStringLiteral("SELECT NOME, CIDADE FROM pessoa"));
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().at(0).toString(), QStringLiteral("D'Ávila \"Zé\""));
        EXPECT_EQ(rows.first().at(1).toString(), QStringLiteral("São Paulo"));

        // Alter, then Cancel: nothing changes, and the window closes again.
        window.cxGridPadrao()->setCurrentIndex(model.index(0, 1));
        window.cxGridPadraoDBTableView1DblClick();
        EXPECT_TRUE(window.isEditing());
        window.nome->setText(QStringLiteral("outro"));
        window.btnCancelar()->click();
        // Read from the database and not from the editor, to show that the cancelled text was
        // never stored.
        EXPECT_EQ(queryRows(db, QStringLiteral("SELECT NOME FROM pessoa")).first().first().toString(),
                  QStringLiteral("D'Ávila \"Zé\""));

        // Queued before the click, because the question is asked and answered while click() runs.
        guard.sink.queueAnswer(true);
        window.btnExcluir()->click();
        EXPECT_EQ(guard.sink.questions().last(), QStringLiteral("Excluir o Registro Atual?"));
        EXPECT_EQ(queryRows(db, QStringLiteral("SELECT COUNT(*) FROM pessoa")).first().first().toInt(), 0);
        EXPECT_TRUE(window.close());
    }
    removeConnection(db);
}

TEST(Gauge, BarAndTextCombineByExclusiveOr)
{
    TGauge gauge;
    // With a border of one pixel on each side, 202 leaves 200 for the bar, so 30 per cent fills 60
    // pixels.
    gauge.resize(202, 20);
    gauge.ForeColor = QColor(0, 0, 255);
    gauge.BackColor = QColor(255, 255, 255);
    gauge.ShowText = false;
    gauge.setProgress(30);
    // Drawn without text, this is the reference that the later images are compared with.
    const QImage bar = gauge.render();
    // Inner pixel 59 is the last filled one and 61 is clearly past the edge.
    EXPECT_EQ(QColor(bar.pixel(1 + 59, 10)), QColor(0, 0, 255)) << "inside the first 30 per cent";
    EXPECT_EQ(QColor(bar.pixel(1 + 61, 10)), QColor(255, 255, 255));
    EXPECT_EQ(QColor(bar.pixel(0, 0)), QColor(0, 0, 0)) << "the single border is left out";

    gauge.ShowText = true;
    const QImage withPercent = gauge.render();
    gauge.setTexto(QStringLiteral("30%"));
    // The text set is the one the percentage gives, so both images must agree pixel for pixel.
    EXPECT_EQ(gauge.render(), withPercent) << "an empty text shows the percentage";
    gauge.setTexto(QStringLiteral("Tabela CLIENTES"));
    const QImage withText = gauge.render();
    EXPECT_NE(withText, withPercent);
    // What the text adds is a grey level (white text, smoothed) combined by exclusive-or.
    int changed = 0;
    for (int x = 0; x < withText.width(); ++x) {
        for (int y = 0; y < withText.height(); ++y) {
            // Combining with the plain bar a second time cancels it and leaves what the text alone
            // added, on the filled and the empty part alike.
            const QColor added(withText.pixel(x, y) ^ bar.pixel(x, y));
            changed += added != QColor(0, 0, 0);
            // Equal red, green and blue make a grey; text painted over the bar in a colour of its
            // own would break this on the blue part.
            EXPECT_TRUE(added.red() == added.green() && added.green() == added.blue())
                << x << "," << y;
        }
    }
    // Without a minimum, an image with hardly any text drawn would pass the grey check above.
    EXPECT_GT(changed, 20);
    gauge.setProgress(250);
    // A progress beyond the range is held at 100 per cent, not reported as 250.
    EXPECT_EQ(gauge.PercentDone(), 100);
}
