// The data dictionary window of a target table over an SQLite target and a real repository.

#include "toolsfixture.h"

#include "dictionary/frmdicionariodados.h"
#include "memtable/memtable.h"
#include "testsupport/printqstring.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QFont>
#include <QTableView>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Adds an SQLite target with one table to the base fixture. The dictionary windows are built from
// a side and a table name without a connection argument, so the target has to be registered before
// a test creates one.
class DataDictionaryTest : public ToolsTest
{
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        const QString path = data.filePath(QStringLiteral("destino.db"));
        // Opened and dropped again at once; the same path is then opened through the program's own
        // connection description.
        QSqlDatabase created = openSqlite(path);
        removeConnection(created);
        ConnectionArguments arguments;
        arguments.kind = tcSQLite;
        arguments.database = path;
        currentConnections().TargetEngineName = QStringLiteral("SQLite");
        // The side connection name is built from side 1 and the engine name, the same engine name
        // that was just stored in currentConnections(). The two have to agree.
        target = openDescribedConnection(describeConnection(arguments),
                                         sideConnectionName(1, QStringLiteral("SQLite"), QString()));
        ASSERT_TRUE(target.isOpen());
        // One column of each sort: a key, a required one and a plain one. SQLite does not report
        // NOT NULL for an INTEGER PRIMARY KEY, which is why id is expected with key S but required
        // N.
        execSql(target, QStringLiteral("CREATE TABLE clientes (id INTEGER PRIMARY KEY, nome TEXT NOT NULL, "
                                       "cidade TEXT)"));
    }

    // The items as the grid shows them after the fields page opened.
    QStringList openItems(TfrmDicionarioDados &window)
    {
        // Switching to the fields page is what fills the items. The tests therefore call this
        // before they touch cdsDicionarioItem(), even where they drop the returned list.
        window.pgControl->setCurrentIndex(1);
        QStringList out;
        TMemTable &t = window.cdsDicionarioItem();
        for (int row = 0; row < t.RecordCount(); ++row) {
            // valueAt() counts rows from 0, while SetRecNo() in the tests counts from 1: "cidade"
            // is row 2 here and record 3 there.
            QStringList cells;
            for (const char *field : {"ZARN_DICIONARIO_ITEM_POS", "ZARN_DICIONARIO_ITEM_KEY",
                                      "ZARN_DICIONARIO_ITEM_CAMPO", "ZARN_DICIONARIO_ITEM_OBRIG",
                                      "ZARN_DICIONARIO_ITEM_DESCRICAO", "ZARN_DICIONARIO_ITEM_EXCLUIDO"})
                cells << t.valueAt(row, t.FieldIndex(QLatin1String(field))).toString();
            out << cells.join(u'|');
        }
        return out;
    }

    // Declared before target and so destroyed after it, which lets the directory outlive the
    // database handle.
    TempDir data;
    QSqlDatabase target;
};

} // namespace

TEST_F(DataDictionaryTest, FieldsFollowTheTargetAndKeepTheirComments)
{
    {
        // The count in brackets is not part of the table name: the title drops it, and the later
        // windows opened with plain "clientes" find the same stored comments.
        TfrmDicionarioDados window(nullptr, tcDestino, QStringLiteral("clientes (3)"));
        window.show();
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Dicionário de Dados Tabela clientes"));
        // Braces and the backslash are control characters in RTF. The next window has to give them
        // back literally.
        window.edtComentarioTabela->setPlainText(QStringLiteral("Cadastro {principal} \\ de clientes"));
        EXPECT_EQ(openItems(window), (QStringList{QStringLiteral("0|S|id|N||N"),
                                                  QStringLiteral("1|N|nome|S||N"),
                                                  QStringLiteral("2|N|cidade|N||N")}));
        TMemTable &t = window.cdsDicionarioItem();
        t.SetRecNo(3);
        t.Edit();
        t.SetFieldValue(QStringLiteral("ZARN_DICIONARIO_ITEM_DESCRICAO"), QStringLiteral("Cidade de entrega"));
        t.Post();
        window.btnOk->click();
        EXPECT_EQ(window.result(), QDialog::Accepted) << messages().join(u'\n').toStdString();
    }
    // A dropped field stays with its comment, marked excluded.
    execSql(target, QStringLiteral("ALTER TABLE clientes DROP COLUMN cidade"));
    {
        // A new window has to read its data again, so what it shows was really stored by the OK
        // button above.
        TfrmDicionarioDados window(nullptr, tcDestino, QStringLiteral("clientes"));
        window.show();
        EXPECT_EQ(window.edtComentarioTabela->toPlainText(),
                  QStringLiteral("Cadastro {principal} \\ de clientes"));
        EXPECT_EQ(openItems(window), (QStringList{QStringLiteral("0|S|id|N||N"),
                                                  QStringLiteral("1|N|nome|S||N"),
                                                  QStringLiteral("2|N|cidade|N|Cidade de entrega|S")}));
        // A picture for the record when the environment asks for one.
        if (const QByteArray shot = qgetenv("TOLVAREN_SCREENSHOT"); !shot.isEmpty()) {
            QTest::qWait(200);
            window.grab().save(QString::fromLocal8Bit(shot));
        }
        QAbstractItemModel *model = window.cxGridCampos->view()->model();
        // The excluded flag is also visible in the grid: row 2 is struck out, row 1 is not.
        EXPECT_TRUE(model->index(2, 0).data(Qt::FontRole).value<QFont>().strikeOut());
        EXPECT_FALSE(model->index(1, 0).data(Qt::FontRole).value<QFont>().strikeOut());
    }
    // Back again, it is live again.
    execSql(target, QStringLiteral("ALTER TABLE clientes ADD COLUMN cidade TEXT"));
    {
        TfrmDicionarioDados window(nullptr, tcDestino, QStringLiteral("clientes"));
        window.show();
        // value(2) returns an empty string when the row is missing, so the check fails without
        // reading past the end. The comment is unchanged and just the last flag went from S back
        // to N.
        EXPECT_EQ(openItems(window).value(2), QStringLiteral("2|N|cidade|N|Cidade de entrega|N"));
    }
    // A table the target no longer has marks nothing: the sync stops with a message.
    execSql(target, QStringLiteral("DROP TABLE clientes"));
    {
        // Emptied so that the single message counted below comes from this window.
        sink.sink.clear();
        TfrmDicionarioDados window(nullptr, tcDestino, QStringLiteral("clientes"));
        window.show();
        const QStringList items = openItems(window);
        EXPECT_EQ(items.size(), 3);
        // A sync that took the missing table for one without columns would mark all three fields
        // as dropped. They keep N instead.
        for (const QString &item : items)
            EXPECT_TRUE(item.endsWith(QStringLiteral("|N"))) << item.toStdString();
        EXPECT_EQ(messages().size(), 1);
    }
}

TEST_F(DataDictionaryTest, CommentsAreReusedFromTheNewestOfTheSameField)
{
    execSql(target, QStringLiteral("CREATE TABLE fornecedores (id INTEGER, cidade TEXT)"));
    // Two separate windows write a comment to the same field in turn, so the import has to bring
    // the second one.
    for (const char *comment : {"Cidade antiga", "Cidade do fornecedor"}) {
        TfrmDicionarioDados window(nullptr, tcDestino, QStringLiteral("fornecedores"));
        window.show();
        openItems(window);
        TMemTable &t = window.cdsDicionarioItem();
        t.SetRecNo(2);
        t.Edit();
        t.SetFieldValue(QStringLiteral("ZARN_DICIONARIO_ITEM_DESCRICAO"), QString::fromUtf8(comment));
        t.Post();
        window.btnOk->click();
    }
    TfrmDicionarioDados window(nullptr, tcDestino, QStringLiteral("clientes"));
    window.show();
    openItems(window);
    sink.sink.clear();
    // The import asks for confirmation during trigger(), so the answer must be waiting before the
    // call.
    sink.sink.queueAnswer(true);
    window.popupGrid->actions().first()->trigger();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Comentários Importados com Sucesso.")});
    // "cidade" is row 2 in this table but row 1 in the one the comment came from, so fields are
    // matched by name and not by position.
    EXPECT_EQ(window.cdsDicionarioItem()
                  .valueAt(2, window.cdsDicionarioItem().FieldIndex(QStringLiteral("ZARN_DICIONARIO_ITEM_DESCRICAO")))
                  .toString(),
              QStringLiteral("Cidade do fornecedor"));
}
