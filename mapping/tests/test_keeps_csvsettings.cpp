// The settings of a CSV file saved from the mapping step take effect at once: the field list
// of the file follows them without a reconnect on step 2.
#include "csv/frmcfgarqcsv.h"
#include "datamodule/sideconnections.h"
#include "mappingwindow.h"
#include "metadata/tablemetadata.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// A comma-separated file is written to the data folder and opened as the source connection, then
// its field list is read before and after the settings dialog is driven through the frame's own
// action. fields() looks the connection up with the same three arguments that give sourceName, so
// both readings go through the connection the test opened once.
class KeepsCsvSettings : public MappingWindowTest
{
protected:
    void TearDown() override
    {
        // The name stays empty when the test stops before choosing it, and then there is nothing
        // to remove.
        if (!sourceName.isEmpty())
            QSqlDatabase::removeDatabase(sourceName);
        MappingWindowTest::TearDown();
    }

    QStringList fields()
    {
        QSqlDatabase db = sideConnection(0, QStringLiteral("CSV"), QString());
        return GetFieldList(QStringLiteral("SELECT * FROM [vendas#csv]"), QStringLiteral("CSV"), db, 1, QString(),
                            MetadataSettings::readFrom(repository));
    }

    QString sourceName;
};

TEST_F(KeepsCsvSettings, savedSettingsShowInTheFieldsWithoutReconnecting)
{
    const QString folder = data.path();
    {
        // The inner block destroys the QFile, which flushes and closes it before the connection
        // reads the folder. The quoted comma in the second row must not count as a delimiter.
        QFile csv(data.filePath(QStringLiteral("vendas.csv")));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write("NUM,DESCR,VALOR\r\n1,Caneta,2.50\r\n2,\"Lápis, preto\",1.00\r\n");
    }
    ConnectionArguments a;
    a.kind = tcCSV;
    a.database = folder;
    a.side = tcOrigem;
    a.dialectOrPort = QStringLiteral(",");
    CurrentConnections &current = currentConnections();
    current.SourceEngineName = QStringLiteral("CSV");
    current.SourceFileFolder = folder;
    sourceName = sideConnectionName(0, QStringLiteral("CSV"), QString());
    openDescribedConnection(describeConnection(a), sourceName);
    // A file without settings is read without a header line.
    const QStringList before = fields();
    ASSERT_EQ(before.size(), 3);
    EXPECT_NE(before.first(), QStringLiteral("NUM"));

    // "Configurar Arquivo CSV" on the file, header ticked, "&Ok".
    frame->lstBoxTablesOrigem->clear();
    frame->lstBoxTablesOrigem->addItem(QStringLiteral("vendas#csv"));
    frame->lstBoxTablesOrigem->setCurrentRow(0);
    frame->lstBoxTablesOrigem->item(0)->setSelected(true);
    // The handler is registered before the action is triggered, because a modal dialog holds up
    // the code that opens it.
    whenModalShows([](QWidget *modal) {
        auto *settings = qobject_cast<TfrmCfgArqCSV *>(modal);
        ASSERT_NE(settings, nullptr);
        settings->ColNameHeader->setChecked(true);
        settings->btnGravar->click();
    });
    frame->action(QStringLiteral("ConfigurarArquivoCSV1"))->trigger();
    EXPECT_EQ(lastMessage(), "Configurações Salvas Com Sucesso.");
    EXPECT_EQ(fields(), (QStringList{QStringLiteral("NUM"), QStringLiteral("DESCR"), QStringLiteral("VALOR")}));
}

} // namespace
