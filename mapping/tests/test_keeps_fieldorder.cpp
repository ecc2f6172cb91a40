// The creation settings of a table come back in the order the user stored them, however
// often the settings of two tables are stored in turn, and table creation writes its columns
// in that order.
#include "ddl/frmconfigtabelas.h"
#include "ddl/frmselschema.h"
#include "ddl/targetddlcommands.h"
#include "ddl/targetddlrunner.h"
#include "frmauxocorrencia.h"
#include "mappingwindow.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include <QPlainTextEdit>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Names in no alphabetical order, as tables grow over the years.
const QStringList kColumns{QStringLiteral("zeta"), QStringLiteral("Alfa"), QStringLiteral("meio"),
                           QStringLiteral("b2"),   QStringLiteral("id"),   QStringLiteral("x_y"),
                           QStringLiteral("cidade"), QStringLiteral("ano")};

class KeepsFieldOrder : public MappingWindowTest
{
protected:
    void TearDown() override
    {
        if (target.isOpen()) {
            for (const QString &table : {first, second})
                QSqlQuery(target).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
            removeConnection(target);
        }
        MappingWindowTest::TearDown();
    }

    // The fields the settings window lists, as "name type".
    QStringList shown(const QString &table)
    {
        TfrmConfigTabelas window(frame, table);
        TMemTable &rows = window.fields();
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldValue(QStringLiteral("ZARN_TMP_CONFIG_CAMPO")).toString();
        return out;
    }

    // Stores the table's settings through the window, every type text made `width` long.
    void store(const QString &table, int width)
    {
        TfrmConfigTabelas window(frame, table);
        TMemTable &rows = window.fields();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            rows.Edit();
            rows.SetFieldValue(QStringLiteral("ZARN_TMP_CONFIG_TPCAMPO"), QStringLiteral("VARCHAR(%1)").arg(width));
            rows.Post();
        }
        window.btnGravar->click();
        ASSERT_EQ(lastMessage(), "Configurações Gravadas com Sucesso.");
    }

    QString suffix = uniqueSuffix().toLower();
    QString first = QStringLiteral("ordem_a_") + suffix;
    QString second = QStringLiteral("ordem_b_") + suffix;
    QSqlDatabase target;
};

TEST_F(KeepsFieldOrder, storedFieldsComeBackAndAreCreatedInTheOrderGiven)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
    target = openPostgres(*pg);
    const QString file = data.filePath(QStringLiteral("ordem.db"));
    {
        QSqlDatabase source = openSqlite(file);
        QStringList definitions;
        for (const QString &c : kColumns)
            definitions << c + QStringLiteral(" TEXT");
        for (const QString &table : {first, second})
            execSql(source, QStringLiteral("CREATE TABLE %1 (%2)").arg(table, definitions.join(QStringLiteral(", "))));
        removeConnection(source);
    }
    connectSqliteToPostgres(file, *pg);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(shown(first), kColumns);

    // The two tables stored in turn, with rows of changing sizes, as a day of work does.
    int changed = 0;
    for (int round = 0; round < 45; ++round) {
        for (const QString &table : {first, second}) {
            ASSERT_NO_FATAL_FAILURE(store(table, 10 + (round * 37 + table.size()) % 190));
            if (shown(table) != kColumns)
                ++changed;
        }
    }
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(LoadTableCreationSettings(repository, projectId, second).fields.size(), kColumns.size());

    // "Criar Tabelas" writes the columns in that order.
    QListWidget *list = frame->lstBoxTablesOrigem;
    list->clearSelection();
    for (int i = 0; i < list->count(); ++i) {
        if (TfrmFrameGetSetSelTablesConv::itemDisplayName(list->item(i)) == first) {
            list->setCurrentItem(list->item(i));
            list->item(i)->setSelected(true);
        }
    }
    whenModalShows([](QWidget *modal) {
        if (auto *chooser = qobject_cast<TfrmSelSchema *>(modal))
            chooser->btnGravar->click();
        else
            modal->close();
    });
    frame->btnCriar->click();
    auto *commands = frame->findChild<TTargetDdlCommands *>();
    ASSERT_NE(commands, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return !commands->runner()->isRunning() && commands->log() && commands->log()->Tag == 0;
    }, 60000));
    EXPECT_EQ(sqlRows(target,
                      QStringLiteral("SELECT lower(column_name) FROM information_schema.columns WHERE table_schema = "
                                     "'public' AND table_name = ? ORDER BY ordinal_position"),
                      {first}),
              QStringList({QStringLiteral("zeta"), QStringLiteral("alfa"), QStringLiteral("meio"),
                           QStringLiteral("b2"), QStringLiteral("id"), QStringLiteral("x_y"),
                           QStringLiteral("cidade"), QStringLiteral("ano")}))
        << commands->log()->MemoOcorrencia->toPlainText().toStdString();
}

} // namespace
