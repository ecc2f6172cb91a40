// Rich texts with tables through the RTF writer and reader: what we write reads back to the
// same document, and tables as other word processors write them are read.

#include "text/rtfdocument.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

// A document with bold text, accents, a 2 x 3 table (one cell with two paragraphs, one
// empty) and text after it.
void fillSample(QTextDocument &document)
{
    QTextCursor cursor(&document);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QStringLiteral("Migração de "));
    cursor.insertText(QStringLiteral("Clientes Ação"), bold);
    QTextTableFormat format;
    format.setBorder(1);
    QTextTable *table = cursor.insertTable(2, 3, format);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Código"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("Descrição {chave}"), bold);
    QTextCursor cell = table->cellAt(1, 0).firstCursorPosition();
    cell.insertText(QStringLiteral("linha 1"));
    cell.insertBlock();
    cell.insertText(QStringLiteral("linha 2 \\ fim"));
    table->cellAt(1, 2).firstCursorPosition().insertText(QStringLiteral("Zoë"));
    cursor = table->lastCursorPosition();
    cursor.movePosition(QTextCursor::NextBlock);
    cursor.insertText(QStringLiteral("Depois da tabela: ç ã é"));
}

QTextTable *firstTable(const QTextDocument &document)
{
    for (auto it = document.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame()))
            return table;
    }
    return nullptr;
}

} // namespace

TEST(RtfTables, BoldAccentsAndATableReadBackEqual)
{
    QTextDocument original;
    fillSample(original);
    const QString rtf = documentToRtf(original);
    for (const QChar c : rtf)
        ASSERT_LT(c.unicode(), 128) << "RTF is 7-bit text";

    QTextDocument reread;
    rtfToDocument(rtf, reread);
    EXPECT_EQ(reread.toPlainText(), original.toPlainText());
    EXPECT_EQ(documentToRtf(reread), rtf);
    QTextTable *table = firstTable(reread);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    auto cellText = [&](int row, int column) {
        QTextCursor c = table->cellAt(row, column).firstCursorPosition();
        c.setPosition(table->cellAt(row, column).lastCursorPosition().position(), QTextCursor::KeepAnchor);
        return c.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('|'));
    };
    EXPECT_EQ(cellText(0, 1), QStringLiteral("Descrição {chave}"));
    EXPECT_EQ(cellText(1, 0), QStringLiteral("linha 1|linha 2 \\ fim"));
    EXPECT_EQ(cellText(1, 1), QString());
    EXPECT_EQ(table->cellAt(0, 1).firstCursorPosition().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(table->cellAt(0, 0).firstCursorPosition().charFormat().fontWeight(), QFont::Bold);
    // The text before and after the table stays outside it.
    EXPECT_EQ(reread.begin().text(), QStringLiteral("Migração de Clientes Ação"));
    EXPECT_EQ(reread.lastBlock().text(), QStringLiteral("Depois da tabela: ç ã é"));
    EXPECT_EQ(reread.lastBlock().charFormat().fontWeight(), QFont::Normal);
}

TEST(RtfTables, ReadsTablesAsWordProcessorsWriteThem)
{
    // The row definition again before \row, \pard\intbl paragraphs, a centred cell, a row with
    // one cell more than the first, and a paragraph after the table.
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n"
        "\\pard Antes\\par\n"
        "\\trowd\\trgaph108\\cellx3000\\cellx6000\n"
        "\\pard\\intbl\\qc A1\\cell\\pard\\intbl B1\\cell\n"
        "\\pard\\intbl\\trowd\\trgaph108\\cellx3000\\cellx6000\\row\n"
        "\\trowd\\cellx2000\\cellx4000\\cellx6000\n"
        "\\pard\\intbl A2\\cell B2\\cell C2\\cell\\row\n"
        "\\pard Fim\\par}");
    QTextDocument document;
    rtfToDocument(rtf, document);
    QTextTable *table = firstTable(document);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), 2);
    EXPECT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().text(), QStringLiteral("A1"));
    EXPECT_EQ(table->cellAt(0, 0).firstCursorPosition().block().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(table->cellAt(1, 2).firstCursorPosition().block().text(), QStringLiteral("C2"));
    EXPECT_EQ(document.begin().text(), QStringLiteral("Antes"));
    EXPECT_EQ(document.begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_TRUE(document.toPlainText().contains(QStringLiteral("Fim")));
    EXPECT_FALSE(table->cellAt(1, 2).firstCursorPosition().block().text().contains(QStringLiteral("Fim")));
}
