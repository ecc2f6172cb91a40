// "Configuração Arquivo": the Schema.ini section of a CSV file as the window reads and
// writes it.

#include "csv/frmcfgarqcsv.h"
#include "settings/inifile.h"
#include "testsupport/printqstring.h"
#include "testsupport/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Checks the CSV settings window against the Schema.ini of a temporary folder, in both directions.
// The file is read and written as raw text, so line ends and the order of the keys are compared
// too; a file that cannot be opened reads as empty text. The window loads its section while it is
// constructed, and creates the section if the file is missing, so a test that needs given contents
// writes them before it builds the window. Messages of the window end up in the recording sink.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

// The file is not opened in text mode, so the \r\n of the literals is stored unchanged on every
// platform. The text is flushed when the file object goes out of scope, before the caller builds a
// window on it.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(CsvSettings, AFolderWithoutSchemaIniGetsTheInitialSectionAtOnce)
{
    ScopedRecordingSink sink;
    TempDir dir;
    TfrmCfgArqCSV window(nullptr, dir.path(), QStringLiteral("vendas.csv"));
    // Compares the whole file, without any click before it: the constructor alone must have
    // written this section, with the keys in this order and nothing else.
    EXPECT_EQ(fileText(dir.filePath(QStringLiteral("Schema.ini"))),
              QStringLiteral("[vendas.csv]\r\nColNameHeader=False\r\nFormat=Delimited(,)\r\n"
                             "DecimalSymbol=.\r\nMaxScanRows=0\r\nCharacterSet=ANSI\r\n"));
    EXPECT_FALSE(window.ColNameHeader->isChecked());
    EXPECT_EQ(window.edtDeliminatador->text(), QStringLiteral(","));
    EXPECT_EQ(window.edtSimbolDecimal->text(), QStringLiteral("."));
    // This 0 is the value just written; a section that lacks the key shows 1 instead, as the next
    // test expects.
    EXPECT_EQ(window.edtMaxScanRows->text(), QStringLiteral("0"));
    EXPECT_EQ(window.CbCharacter->currentText(), QStringLiteral("ANSI"));
    EXPECT_TRUE(sink.sink.entries().isEmpty());
}

TEST(CsvSettings, SectionsAreShownAsStored)
{
    ScopedRecordingSink sink;
    TempDir dir;
    // The sections leave out different keys: a.csv has no MaxScanRows, b.csv no DecimalSymbol or
    // CharacterSet, c.csv no ColNameHeader, DecimalSymbol or MaxScanRows, and d.csv has nothing
    // but Format.
    writeText(dir.filePath(QStringLiteral("Schema.ini")),
              "[a.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\nDecimalSymbol=,\r\n"
              "CharacterSet=oem\r\n"
              "[b.csv]\r\nColNameHeader=true\r\nFormat=TabDelimited\r\nMaxScanRows=25\r\n"
              "[c.csv]\r\nFormat=Delimited()\r\nCharacterSet=UTF-8\r\n"
              "[d.csv]\r\nFormat=Delimited(||)\r\n");
    // What the widgets should show. A missing key gives no header, "." as the decimal symbol, 1
    // scan row and ANSI. Of the formats, TabDelimited becomes a tab, Delimited() falls back to a
    // comma and Delimited(||) keeps both characters. The character set is matched whatever its
    // case, so "oem" selects "OEM".
    const struct
    {
        const char *file;
        bool header;
        QString delimiter;
        QString decimal;
        QString scanRows;
        QString characterSet;
    } cases[] = {
        {"a.csv", true, QStringLiteral(";"), QStringLiteral(","), QStringLiteral("1"), QStringLiteral("OEM")},
        // Only exactly "True" checks the box.
        {"b.csv", false, QStringLiteral("\t"), QStringLiteral("."), QStringLiteral("25"), QStringLiteral("ANSI")},
        // A character set the list does not hold keeps the list's choice.
        {"c.csv", false, QStringLiteral(","), QStringLiteral("."), QStringLiteral("1"), QStringLiteral("ANSI")},
        {"d.csv", false, QStringLiteral("||"), QStringLiteral("."), QStringLiteral("1"), QStringLiteral("ANSI")},
    };
    for (const auto &c : cases) {
        // The checks below are the same lines for each section, so the trace tells which one
        // failed.
        SCOPED_TRACE(c.file);
        TfrmCfgArqCSV window(nullptr, dir.path(), QString::fromLatin1(c.file));
        EXPECT_EQ(window.ColNameHeader->isChecked(), c.header);
        EXPECT_EQ(window.edtDeliminatador->text(), c.delimiter);
        EXPECT_EQ(window.edtSimbolDecimal->text(), c.decimal);
        EXPECT_EQ(window.edtMaxScanRows->text(), c.scanRows);
        EXPECT_EQ(window.CbCharacter->currentText(), c.characterSet);
    }
}

TEST(CsvSettings, OkWritesTheSectionAndResetPutsBackTheInitialOne)
{
    ScopedRecordingSink sink;
    TempDir dir;
    // The file exists but holds only another file's section, so saving has to add one and leave
    // the other as it was.
    writeText(dir.filePath(QStringLiteral("Schema.ini")), "[outro.csv]\r\nFormat=Delimited(;)\r\n");
    TfrmCfgArqCSV window(nullptr, dir.path(), QStringLiteral("vendas.csv"));
    window.show();
    QStringList opened;
    // Replaces the opening of the address by a record of it, so that the click on the help label
    // starts no browser.
    window.openUrl = [&](const QString &url) { opened << url; };
    QTest::mouseClick(window.lblHelp, Qt::LeftButton);
    EXPECT_EQ(opened.size(), 1);

    window.ColNameHeader->setChecked(true);
    // The blanks must be gone in the file, where this becomes Delimited(||).
    window.edtDeliminatador->setText(QStringLiteral(" || "));
    window.edtSimbolDecimal->setText(QStringLiteral(","));
    window.edtMaxScanRows->clear();
    // Typed key by key because setText() would bypass the input check of the field: of "a1b" only
    // the digit gets in.
    QTest::keyClicks(window.edtMaxScanRows, QStringLiteral("a1b"));
    EXPECT_EQ(window.edtMaxScanRows->text(), QStringLiteral("1"));
    // Left empty for the save, which has to write MaxScanRows=0 and not an empty value.
    window.edtMaxScanRows->clear();
    window.CbCharacter->setCurrentText(QStringLiteral("OEM"));
    window.btnGravar->click();
    EXPECT_EQ(sink.sink.entries().value(0).text, QStringLiteral("Configurações Salvas Com Sucesso."));
    const IniFile ini(dir.filePath(QStringLiteral("Schema.ini")));
    EXPECT_EQ(ini.readString(QStringLiteral("outro.csv"), QStringLiteral("Format")), QStringLiteral("Delimited(;)"));
    EXPECT_TRUE(fileText(dir.filePath(QStringLiteral("Schema.ini")))
                    .contains(QStringLiteral("[vendas.csv]\r\nColNameHeader=True\r\nFormat=Delimited(||)\r\n"
                                             "DecimalSymbol=,\r\nMaxScanRows=0\r\nCharacterSet=OEM\r\n")))
        << fileText(dir.filePath(QStringLiteral("Schema.ini"))).toStdString();

    // A second window on the same section proves that the saved values are read back. They differ
    // from the initial ones (|| against a comma, header on against off, OEM against ANSI), so the
    // checks after the reset cannot pass on unchanged widgets.
    TfrmCfgArqCSV again(nullptr, dir.path(), QStringLiteral("vendas.csv"));
    EXPECT_EQ(again.edtDeliminatador->text(), QStringLiteral("||"));
    again.btnResetaArq->click();
    EXPECT_EQ(sink.sink.entries().last().text, QStringLiteral("Configurações do Arquivo resetadas com Sucesso."));
    EXPECT_EQ(again.edtDeliminatador->text(), QStringLiteral(","));
    EXPECT_FALSE(again.ColNameHeader->isChecked());
    EXPECT_EQ(again.CbCharacter->currentText(), QStringLiteral("ANSI"));
}
