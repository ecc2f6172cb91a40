/*
 * Tests the mapping functions that need no window, by calling them with literal engine names,
 * table names and times and comparing what they return. The engine pair decides which controls
 * show, the target alone decides the execution modes, and a dragged source item becomes a target
 * name plus a source text. The last test covers the text that reports how long a run took. No
 * database or server is opened, so a failure here points at the rules themselves and not at the
 * frame that applies them.
 */
#include "mappingcommands.h"
#include "testsupport/printqstring.h"

#include <QDateTime>
#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

// Walks the whole list without stopping at a match, so when a name occurs twice the later entry
// decides, as it would if the adjustments were applied in order.
bool shown(const QList<QPair<QString, bool>> &adjustments, const QString &name)
{
    bool visible = false;
    bool found = false;
    for (const auto &[item, show] : adjustments) {
        if (item == name) {
            visible = show;
            found = true;
        }
    }
    // A name absent from the list fails here even when the caller expects false; otherwise a
    // misspelt control name would pass as hidden. It is an EXPECT because gtest's fatal assertions
    // cannot be used in a function that returns a value.
    EXPECT_TRUE(found) << name.toStdString() << " is never set";
    return visible;
}

} // namespace

TEST(MappingCommands, WhatEachPairOfEnginesOffers)
{
    struct Case
    {
        const char *source;
        const char *target;
        const char *item;
        bool visible;
    };
    // Each row checks one control for one pair and leaves the pair's other controls unchecked. A
    // control belongs here with both outcomes where the engines differ: the truncate command is
    // expected for Firebird to PostgreSQL and not for Firebird to Firebird.
    const Case cases[] = {
        {"Firebird", "PostgreSQL", "btnDataPump", true},
        {"Firebird", "PostgreSQL", "TbSheetMapCampos", true},
        {"Firebird", "PostgreSQL", "ExcluirDadosTabelassSelecionadasTruncateTable1", true},
        {"Firebird", "Firebird", "ExcluirDadosTabelassSelecionadasTruncateTable1", false},
        {"Firebird", "SQLServer", "AcoesGridDest", true},
        {"Firebird", "SQLServer", "AtivarTriggerDest", true},
        {"Firebird", "PostgreSQL", "AcoesGridDest", false},
        {"Firebird", "SQLServer", "AtivarForeignKeyTabelasSelecionadasEnable1", false},
        {"CSV", "PostgreSQL", "ConfigurarArquivoCSV1", true},
        {"SQLite", "PostgreSQL", "ConfigurarArquivoCSV1", false},
        // A source of XML files has no structure to create.
        {"XML", "PostgreSQL", "btnCriar", false},
        {"XML", "PostgreSQL", "btnDataPump", false},
        {"XML", "PostgreSQL", "chkExecGatPorRegistro", false},
        {"XML", "PostgreSQL", "CopiarDDLCreateAutoIncrementoTabelasSelecionas1", false},
        {"XML", "PostgreSQL", "Depara1", false},
        {"XML", "PostgreSQL", "btnExecutarScript", true},
        // HFSQL keeps its scripts and data view but loses what it cannot create or drop.
        {"Firebird", "HFSQL", "btnCriar", false},
        {"Firebird", "HFSQL", "btnExecutarScript", true},
        {"Firebird", "HFSQL", "chkExecGatPorRegistro", true},
        {"Firebird", "HFSQL", "VisualizarDadosTabelaGridPrinc", true},
        {"Firebird", "HFSQL", "RemoverTabela1", false},
        {"Firebird", "HFSQL", "ConverterComentriosTabelascamposTabelasSelecionadas1", false},
        // Files and documents: no fields tab, no delete condition, no structure.
        {"Firebird", "CSV", "TbSheetMapCampos", false},
        {"Firebird", "CSV", "tbSheetCondicaoLimpar", false},
        {"Firebird", "CSV", "TbSheetGatilhos", true},
        {"Firebird", "CSV", "btnExecutarScript", false},
        {"Firebird", "CSV", "MostrarCamposTabelaDestino1", false},
        {"Firebird", "CSV", "btnSQLEditor", true},
        {"Firebird", "CouchDB", "btnExecutarScript", true},
        {"Firebird", "CouchDB", "chkExecGatPorRegistro", true},
        {"Firebird", "CouchDB", "DicionriodeDadosGridPrinc", false},
        {"Firebird", "CouchDB", "VisualizarDadosTabelaGridPrinc", false},
        {"Firebird", "Excel", "btnSQLEditor", false},
        {"Firebird", "Excel", "CriarValidaesGeral1", false},
        {"Firebird", "Excel", "VisualizarDadosTabelaGridPrinc", true},
        {"Firebird", "PostgreSQL", "pnSelectGatilho", false},
    };
    for (const Case &c : cases) {
        // Computed anew for each row from the two names alone, so the rows can be reordered or
        // removed without affecting one another.
        const auto adjustments = mappingFrameAdjustments(QLatin1String(c.source), QLatin1String(c.target));
        EXPECT_EQ(shown(adjustments, QLatin1String(c.item)), c.visible)
            << c.source << " -> " << c.target << ": " << c.item;
    }
    // A document target lets the user type the target name in the grid, while a database target
    // takes it from the list of existing tables.
    EXPECT_TRUE(mappingTargetColumnEditable(QStringLiteral("CouchDB")));
    EXPECT_FALSE(mappingTargetColumnEditable(QStringLiteral("SQLite")));
}

TEST(MappingCommands, ExecutionModesPerTarget)
{
    // Reduces the choices to their numbers in the order offered. QList compares element by
    // element, so the checks below fix the order as well as the set.
    auto values = [](const char *target) {
        QList<int> out;
        for (const ExecutionModeChoice &c : executionModeChoices(QLatin1String(target)))
            out << c.value;
        return out;
    };
    for (const char *engine : {"Firebird", "MySQL", "Oracle", "PostgreSQL", "SQLite", "SQLServer"})
        EXPECT_EQ(values(engine), (QList<int>{1, 2, 3, 4})) << engine;
    // Insert-or-update is offered only where a statement for it is built.
    for (const char *engine : {"Interbase", "Access", "ODBC", "HFSQL", "Informix"})
        EXPECT_EQ(values(engine), (QList<int>{1, 2, 4})) << engine;
    // File targets offer a single mode whose value is 1 although its text begins with 0: the value
    // is a number of its own and cannot be read from the label.
    EXPECT_EQ(executionModeChoices(QStringLiteral("CSV")),
              (QList<ExecutionModeChoice>{{QStringLiteral("0 - Exportação Arquivo CSV"), 1}}));
    EXPECT_EQ(executionModeChoices(QStringLiteral("Excel")),
              (QList<ExecutionModeChoice>{{QStringLiteral("0 - Exportação Arquivo Excel"), 1}}));
    // For CouchDB the values 1 to 3 carry other texts than for a database, so a stored value has a
    // meaning only together with the target engine.
    EXPECT_EQ(executionModeChoices(QStringLiteral("CouchDB")),
              (QList<ExecutionModeChoice>{{QStringLiteral("Delete and Post"), 1},
                                          {QStringLiteral("Post"), 2},
                                          {QStringLiteral("Put"), 3}}));
    // Index 2 is the third choice, whose value is 3. This is the mode that the second group of
    // engines above leaves out, going from 2 straight to 4.
    EXPECT_EQ(executionModeChoices(QStringLiteral("PostgreSQL")).at(2).text,
              QStringLiteral("3 - Atualizar ou Inserir Dados Tabela Destino"));
}

TEST(MappingCommands, RowsOfFilesAndDocumentsDraggedFromTheSourceList)
{
    // The source extension is recognised in any letter case and replaced, not added to: "nfe.XML"
    // becomes "nfe.csv", although no extension was passed for the target.
    const auto xml = documentRowFromSource(QStringLiteral("XML"), QStringLiteral("CSV"), QString(), QStringLiteral("nfe.XML"),
                                           QStringLiteral("nfe.XML"));
    EXPECT_EQ(xml.targetName, QStringLiteral("nfe.csv"));
    EXPECT_TRUE(xml.sourceText.startsWith(QStringLiteral("LOAD \n")));
    // The doubled backslash is one path separator in front of the file name, whereas the \n after
    // LOAD is a real line feed.
    EXPECT_TRUE(xml.sourceText.contains(QStringLiteral("FROM @FULLPATHFILESOURCE || '\\nfe.XML' ([XmlSimple]")));
    // The extension is trimmed before use: " xlsx " with "pedido 1" gives "pedido 1.xlsx". The
    // blank inside the name itself stays.
    const auto couch = documentRowFromSource(QStringLiteral("CouchDB"), QStringLiteral("Excel"), QStringLiteral(" xlsx "),
                                             QStringLiteral("pedido 1"), QStringLiteral("pedido 1"));
    EXPECT_EQ(couch.targetName, QStringLiteral("pedido 1.xlsx"));
    EXPECT_TRUE(couch.sourceText.startsWith(QStringLiteral("LOAD [_id] type STRING(150) as _id, \n")));
    EXPECT_TRUE(couch.sourceText.contains(QStringLiteral("FROM pedido 1 ([JsonSimple], [table] is ROOT(MAIN)) \n")));
    // A table of a database source: the name as the user reads it, the source as SQL.
    const auto table = documentRowFromSource(QStringLiteral("SQLite"), QStringLiteral("CouchDB"), QString(),
                                             QStringLiteral("Itens do Pedido"), QStringLiteral("\"Itens do Pedido\""));
    EXPECT_EQ(table.targetName, QStringLiteral("Itens do Pedido"));
    EXPECT_EQ(table.sourceText, QStringLiteral("\"Itens do Pedido\""));
}

TEST(MappingCommands, ElapsedTimeOfARunIsEndMinusStartWithDays)
{
    // A fixed date keeps the expected texts constant; the later cases derive their end from it
    // with addDays.
    const QDate day(2026, 3, 14);
    EXPECT_EQ(elapsedTimeText(QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(10, 30, 15))),
              QStringLiteral("Data/Hora Inicio......: 14/03/2026 10:00:00\nData/Hora Término.: 14/03/2026 10:30:15\n"
                             "Tempo Decorrido....: 00:30:15"));
    // Past midnight the times of day alone would read 23:00:00.
    EXPECT_TRUE(elapsedTimeText(QDateTime(day, QTime(23, 30)), QDateTime(day.addDays(1), QTime(0, 30)))
                    .endsWith(QStringLiteral("Tempo Decorrido....: 01:00:00")));
    // From 08:00 to 09:01:02 two days later is 49 hours, 1 minute and 2 seconds: two full days are
    // split off and 01:01:02 remains. Below one day no day part is written.
    EXPECT_TRUE(elapsedTimeText(QDateTime(day, QTime(8, 0)), QDateTime(day.addDays(2), QTime(9, 1, 2)))
                    .endsWith(QStringLiteral("Tempo Decorrido....: 2 dias 01:01:02")));
    // A run without an end shows no elapsed time.
    EXPECT_TRUE(elapsedTimeText(QDateTime(day, QTime(8, 0)), QDateTime()).endsWith(QStringLiteral("Tempo Decorrido....: ")));
}
