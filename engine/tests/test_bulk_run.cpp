// Bulk insert projects run end to end: an SQLite source extracted to files that PostgreSQL,
// MariaDB and embedded Firebird load with their own loaders, every target row compared with
// the source.
#include "runfixture.h"

#include "bulk/runbulkinsert.h"
#include "db/firebirdroot.h"
#include "run/executarscript.h"

#include <QDate>
#include <QDirIterator>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The parameter of the engine tests. The functions below turn it into a folder, a configuration
// key, a connection and SQL, so a new engine needs a case in them.
enum class Bulk { PostgreSQL, MariaDB, Firebird };

// Also used as the last part of the test names, where GoogleTest accepts letters and digits, so a
// display name with blanks or dots would not do.
const char *bulkName(Bulk e)
{
    return e == Bulk::PostgreSQL ? "PostgreSQL" : e == Bulk::MariaDB ? "MariaDB" : "Firebird";
}

// The folder the target server reads bulk files from: the test servers' own for PostgreSQL
// and MariaDB, the test Firebird root's bulk tree for the embedded engine.
QString bulkBase(Bulk e)
{
    if (e == Bulk::Firebird)
        return QDir(qEnvironmentVariable("FIREBIRD")).absolutePath();
    // Empty when the variable is not set; bulkTarget then counts the engine as not available.
    return qEnvironmentVariable("TOLVAREN_TEST_BULK_DIR");
}

// The ending of the BLKINS_ configuration keys. MariaDB shares the keys of MySQL, and
// workingFolder uses the same three words in its folder names.
QString keySuffix(Bulk e)
{
    return e == Bulk::PostgreSQL ? QStringLiteral("POSTGRES")
           : e == Bulk::MariaDB  ? QStringLiteral("MYSQL")
                                 : QStringLiteral("FB");
}

struct BulkTarget
{
    Side side;
    // Stays true for Firebird, whose database file is created on the spot; the two server engines
    // overwrite it.
    bool available = true;
};

BulkTarget bulkTarget(Bulk e, const QString &folder)
{
    BulkTarget t;
    switch (e) {
    case Bulk::PostgreSQL: {
        const auto s = postgresServer();
        // A reachable server is not enough: it also needs a folder that both it and the test can
        // use, since the server opens the files itself.
        t.available = s.has_value() && !bulkBase(e).isEmpty();
        // Opened even if the bulk folder is missing and the engine counts as not available.
        // TearDown therefore looks at the connection and not at this flag when it cleans up.
        if (s)
            t.side = {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*s),
                      openPostgres(*s)};
        break;
    }
    case Bulk::MariaDB: {
        const auto s = mariadbServer();
        t.available = s.has_value() && !bulkBase(e).isEmpty();
        if (s)
            t.side = {QStringLiteral("MySQL"), QStringLiteral("8"), mariadbDescription(*s),
                      openMariaDb(*s)};
        break;
    }
    case Bulk::Firebird: {
        const QString path = createFirebirdDatabase(folder, QStringLiteral("target.fdb"));
        // UTF8 is named twice, in the description that the run opens its own connection from and
        // in the connection the test reads through, so accented letters mean the same on both.
        t.side = {QStringLiteral("Firebird"), QStringLiteral("3.0"),
                  firebirdDescription(path, QStringLiteral("UTF8")),
                  openFirebird(path, QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"))};
        break;
    }
    }
    return t;
}

// Creates the same seven columns on each engine; createSource and targetRows rely on their number
// and order.
QString createTarget(Bulk e, QSqlDatabase db, const QString &table)
{
    const QString text = e == Bulk::Firebird ? QStringLiteral("VARCHAR(%1) CHARACTER SET UTF8")
                                             : QStringLiteral("VARCHAR(%1)");
    const QString real = e == Bulk::MariaDB ? QStringLiteral("DOUBLE") : QStringLiteral("DOUBLE PRECISION");
    // A plain DATETIME on MariaDB keeps whole seconds and would drop the .123 of the first source
    // row.
    const QString stamp = e == Bulk::MariaDB ? QStringLiteral("DATETIME(3)") : QStringLiteral("TIMESTAMP");
    // NUMERIC(18,4) just holds 12345678901234.5678: fourteen digits before the point and four
    // after. The inner arg calls fill in the lengths first, so 60 turns the text type into
    // VARCHAR(60) before it enters the statement.
    run(db, {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, nome %2, "
                            "valor NUMERIC(18,4), preco %3, nasc DATE, momento %4, obs %5)")
                 .arg(table, text.arg(60), real, stamp, text.arg(200))});
    return table;
}

// The target's rows as comparable texts: numbers and stamps cast to text by each engine,
// fractions without trailing zeros.
QStringList targetRows(Bulk e, QSqlDatabase db, const QString &table)
{
    QString sql;
    switch (e) {
    case Bulk::PostgreSQL:
        // Decimals and stamps are turned into text by the server. Read as numbers they could pass
        // through a double in the driver, and a lost digit would then look like a fault of the
        // load.
        sql = QStringLiteral("SELECT id, nome, CAST(valor AS TEXT), preco, CAST(nasc AS TEXT), "
                             "CAST(momento AS TEXT), obs FROM %1 ORDER BY id");
        break;
    case Bulk::MariaDB:
        sql = QStringLiteral("SELECT id, nome, CAST(valor AS CHAR), preco, CAST(nasc AS CHAR), "
                             "DATE_FORMAT(momento, '%Y-%m-%d %H:%i:%s.%f'), obs FROM %1 ORDER BY id");
        break;
    case Bulk::Firebird:
        sql = QStringLiteral("SELECT id, nome, CAST(valor AS VARCHAR(30)), preco, "
                             "CAST(nasc AS VARCHAR(12)), CAST(momento AS VARCHAR(30)), obs FROM %1 "
                             "ORDER BY id");
        break;
    }
    QSqlQuery q(db);
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(sql.arg(table))) << q.lastError().text().toStdString();
    // The lazy group keeps as few digits as it can, so the zeros at the end fall outside it:
    // -1.5000 becomes -1.5 and 00:30:00.123000 becomes 00:30:00.123. A number without a point,
    // such as 100, does not match and keeps its zeros.
    static const QRegularExpression fraction(QStringLiteral("(\\.\\d*?)0+$"));
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        // The seven columns of the select, in the order id, nome, valor, preco, nasc, momento,
        // obs.
        for (int i = 0; i < 7; ++i) {
            const QVariant v = q.value(i);
            // Null gets a word of its own, so it cannot be confused with an empty text, which
            // gives an empty cell. That difference is one of the things a bulk file can lose.
            if (v.isNull()) {
                cells.append(QStringLiteral("<null>"));
                continue;
            }
            // A driver may deliver the result of a cast as raw bytes; these are read as UTF-8 so
            // the engines give comparable texts.
            QString text = v.typeId() == QMetaType::QByteArray ? QString::fromUtf8(v.toByteArray())
                                                                : v.toString();
            // Only valor and momento are trimmed, since free texts must be compared exactly as
            // stored. Where the whole fraction was zeros the point is left over: 23:59:59.0000
            // becomes "23:59:59." and then loses it.
            if (i == 2 || i == 5) {
                text.replace(fraction, QStringLiteral("\\1"));
                if (text.endsWith(u'.'))
                    text.chop(1);
            }
            cells.append(text);
        }
        rows.append(cells.join(u'|'));
    }
    return rows;
}

// Holds what could break a delimited file: a semicolon, quotes, a backslash, a line break inside
// the field and two bars, along with accented letters and the euro sign, which have to survive the
// code page.
const QString awkwardText =
    QStringLiteral("a;b \"c\" \\ d\r\nlinha2 ção € || , fim");

// Source rows with the values users bring; the expected target rows beside them.
void createSource(QSqlDatabase db, const QString &table, bool withUnencodable = false)
{
    // valor is TEXT because SQLite has no exact decimal type: a REAL column would round the 18
    // digits before the load even began.
    run(db, {QStringLiteral("CREATE TABLE %1 (id INTEGER, nome TEXT, valor TEXT, preco REAL, "
                            "nasc TEXT, momento TEXT, obs TEXT)")
                 .arg(table)});
    // Row 1 has a date before 1900 and a time that clocks in São Paulo skipped when summer time
    // began that night, so a detour through local time would shift it. Row 2 sets an empty text
    // beside nulls. Row 3 has an apostrophe, a leap day, the day zero of Delphi dates and the
    // plain word NULL as a value. Row 4 has a null decimal and a text that is a single quote.
    QList<QVariantList> rows{
        {1, QStringLiteral("Ana"), QStringLiteral("12345678901234.5678"), 1234.56,
         QStringLiteral("1890-05-17"), QStringLiteral("2018-11-04 00:30:00.123"), awkwardText},
        {2, QStringLiteral(""), QStringLiteral("0.0001"), -0.5, QVariant(), QVariant(), QVariant()},
        {3, QStringLiteral("O'Brien; \"x\""), QStringLiteral("-1.5"), 0.0,
         QStringLiteral("2000-02-29"), QStringLiteral("1899-12-30 23:59:59"), QStringLiteral("NULL")},
        {4, QStringLiteral("Zoë"), QVariant(), QVariant(), QVariant(), QVariant(),
         QStringLiteral("\"")}};
    // Row 5 cannot be written in Windows-1252. It comes last, and expectedRows leaves it out.
    if (withUnencodable)
        rows.append({5, QStringLiteral("漢字"), QStringLiteral("1"), 1.0, QVariant(), QVariant(),
                     QVariant()});
    insertRows(db, QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?, ?)").arg(table), rows);
}

// Written out by hand in the format of targetRows and not derived from the source rows, so an
// error shared by reader and loader still shows. The preco 0.0 reads back as "0".
QStringList expectedRows()
{
    return {QStringLiteral("1|Ana|12345678901234.5678|1234.56|1890-05-17|2018-11-04 00:30:00.123|") +
                awkwardText,
            QStringLiteral("2||0.0001|-0.5|<null>|<null>|<null>"),
            QStringLiteral("3|O'Brien; \"x\"|-1.5|0|2000-02-29|1899-12-30 23:59:59|NULL"),
            QStringLiteral("4|Zoë|<null>|<null>|<null>|<null>|\"")};
}

// Prepares one target engine, an SQLite source and a project whose bulk folders point to a place
// the engine can read. A test first checks ready(), then creates its tables, runs the load and
// compares the target with expectedRows.
class BulkRun : public ::testing::TestWithParam<Bulk>
{
protected:
    void SetUp() override
    {
        target = bulkTarget(GetParam(), dir.path());
        // Leaves the source unopened and the project without folders, so a test must pass its
        // server check before it touches either.
        if (!target.available)
            return;
        source = {QStringLiteral("SQLite"), QString(),
                  sqliteDescription(dir.filePath(QStringLiteral("source.db"))),
                  openSqlite(dir.filePath(QStringLiteral("source.db")))};
        // Both keys get the same folder because server and test share a file system;
        // LoadsAFinishedFileFromThePhysicalFolder changes the mapped one.
        const QString base = bulkBase(GetParam());
        project.setConfig(QStringLiteral("BLKINS_CAMARQ_FISICO_") + keySuffix(GetParam()), base);
        project.setConfig(QStringLiteral("BLKINS_CAMARQ_MAPEADO_") + keySuffix(GetParam()), base);
    }
    // Also runs after a skipped test, when a connection may not have been opened and no table
    // created, hence the checks. The table is dropped because a server's database outlives the
    // test, and this has to come before its connection is removed.
    void TearDown() override
    {
        if (target.side.db.isValid()) {
            if (!table.isEmpty())
                run(target.side.db, {QStringLiteral("DROP TABLE ") + table});
            removeConnection(target.side.db);
        }
        if (source.db.isValid())
            removeConnection(source.db);
    }
    bool ready() const { return target.available; }

    // A table mapped from the source table of the same shape; returns its table line.
    QString addTable(const QString &stem, int mode = 2, bool unencodable = false)
    {
        // Stores the name and the id in the fixture, and TearDown drops the table named last. A
        // second call in one test would leave the first table on the server, so a test with two
        // tables creates and drops the other one itself. Mode 1 empties the target before the
        // load, mode 2 keeps its rows.
        table = uniqueTable(stem);
        createTarget(GetParam(), target.side.db, table);
        createSource(source.db, table, unencodable);
        tableId = project.addTable(table, table, mode, source, target.side);
        return Project::line(table, tableId);
    }
    TRunConversionParams params(const QStringList &lines)
    {
        return project.params(source, target.side, lines);
    }
    QString workingFolder() const
    {
        // For a project with id 7 on MariaDB this gives BULK_INSERT_MYSQL/Cnv7 below the bulk
        // folder, the same layout that BulkWorkingFolder builds, but without the separator at the
        // end.
        return QDir(bulkBase(GetParam())).filePath(
            QStringLiteral("BULK_INSERT_%1/Cnv%2")
                .arg(GetParam() == Bulk::Firebird ? QStringLiteral("FB")
                     : GetParam() == Bulk::MariaDB ? QStringLiteral("MYSQL")
                                                  : QStringLiteral("POSTGRES"))
                .arg(project.id));
    }

    // Declared first and so destroyed last: the SQLite file and the Firebird target lie in this
    // folder and have to be closed before it is deleted.
    TempDir dir;
    Project project;
    BulkTarget target;
    Side source;
    QString table;
    int tableId = 0;
};

} // namespace

// The main round trip: a source row with each difficult value goes through the file and the
// engine's own loader and has to come back the same.
TEST_P(BulkRun, LoadsEveryValueUnchanged)
{
    TOLVAREN_REQUIRE_SERVER(ready(), bulkName(GetParam()));
    const QString line = addTable(QStringLiteral("bulk_valores"));
    RunBulkInsert(params({line}));
    const QString memo = project.observer.text();
    EXPECT_EQ(targetRows(GetParam(), target.side.db, table), expectedRows()) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Inserindo Registros Tabela ") + table));
    // Equal rows alone would not show an error that was reported and then passed over, so the log
    // is searched as well.
    EXPECT_FALSE(memo.contains(QStringLiteral("Erro"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("TÉRMINO PROCESSO BULK INSERT")));
    // The external-table load says where its time went.
    EXPECT_EQ(memo.contains(QStringLiteral("O Firebird gravou os registros da tabela externa em ")),
              GetParam() == Bulk::Firebird);
    // The loader removes its files (remove-file setting "S"; always for Firebird).
    const QString base = QDir(workingFolder()).filePath(table);
    // The delimited engines write .csv and Firebird a fixed-width .txt. All the endings are
    // checked on each engine, which keeps the test free of cases.
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".csv")));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".txt")));
    EXPECT_FALSE(QFile::exists(base + QStringLiteral(".sql")));
}

// A column created in quotes in a case the engine would not fold to ("Cidade" on PostgreSQL,
// "cidade" on Firebird) is loaded under its own name.
TEST_P(BulkRun, AColumnCreatedInQuotesKeepsItsCase)
{
    TOLVAREN_REQUIRE_SERVER(ready(), bulkName(GetParam()));
    // PostgreSQL folds unquoted names to lower case and Firebird to upper case, so each gets the
    // spelling its own folding would destroy. MariaDB compares column names without regard to case
    // and needs no quotes.
    const QString column = GetParam() == Bulk::Firebird   ? QStringLiteral("\"cidade\"")
                           : GetParam() == Bulk::MariaDB ? QStringLiteral("Cidade")
                                                          : QStringLiteral("\"Cidade\"");
    const QString text = GetParam() == Bulk::Firebird
                             ? QStringLiteral("VARCHAR(30) CHARACTER SET UTF8")
                             : QStringLiteral("VARCHAR(30)");
    // Set by hand because addTable is not used here; TearDown finds the table to drop through this
    // member.
    table = uniqueTable(QStringLiteral("bulk_caixa"));
    run(target.side.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, %2 %3)")
                             .arg(table, column, text)});
    run(source.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER, Cidade TEXT)").arg(table)});
    insertRows(source.db, QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(table),
               {{1, QStringLiteral("Curitiba")}, {2, QStringLiteral("São Paulo")}});
    tableId = project.addTable(table, table, 1, source, target.side);
    RunBulkInsert(params({Project::line(table, tableId)}));
    // The column is read under its quoted name; a load that had folded the name would already have
    // failed with an unknown column.
    EXPECT_EQ(queryRowTexts(target.side.db,
                            QStringLiteral("SELECT id, %1 FROM %2 ORDER BY id").arg(column, table)),
              (QStringList{QStringLiteral("1|Curitiba"), QStringLiteral("2|São Paulo")}))
        << project.observer.text().toStdString();
}

// The server reads a finished file when this computer sees the folder by another name
// (here the same place written differently); with the remove-file setting "N" the file stays.
TEST_P(BulkRun, LoadsAFinishedFileFromThePhysicalFolder)
{
    TOLVAREN_REQUIRE_SERVER(ready(), bulkName(GetParam()));
    // The added "/." leads to the same folder but makes the two texts differ, so the run cannot
    // take them for equal by comparing the strings. It replaces the value SetUp stored.
    project.setConfig(QStringLiteral("BLKINS_CAMARQ_MAPEADO_") + keySuffix(GetParam()),
                      bulkBase(GetParam()) + QStringLiteral("/."));
    // Firebird is left out because its file is removed whatever the setting says.
    if (GetParam() != Bulk::Firebird)
        project.setConfig(QStringLiteral("BLKINS_REMOV_ARQCSV_") + keySuffix(GetParam()),
                          QStringLiteral("N"));
    const QString line = addTable(QStringLiteral("bulk_arquivo"), 1);
    RunBulkInsert(params({line}));
    const QString memo = project.observer.text();
    EXPECT_EQ(targetRows(GetParam(), target.side.db, table), expectedRows()) << memo.toStdString();
    if (GetParam() != Bulk::Firebird) {
        const QString file = QDir(workingFolder()).filePath(table + QStringLiteral(".csv"));
        // Proves that the setting kept the file. The test then deletes it itself, as the bulk
        // folder is shared and outlives the test's own temporary folder.
        EXPECT_TRUE(QFileInfo(file).isFile());
        QFile::remove(file);
    }
}

// A row the server refuses while it reads ends that table's load with nothing of it kept,
// the target's earlier rows included; the report names the server's file.
// Firebird's fixed-width file fails such a value's record alone (BulkRunFirebird).
class BulkRunDelimited : public BulkRun
{
};

// The load runs in mode 1, which deletes the old rows first. If row 99 is still there afterwards,
// the delete was undone together with the refused load.
TEST_P(BulkRunDelimited, ALoadTheServerRefusesKeepsTheTargetAsItWas)
{
    TOLVAREN_REQUIRE_SERVER(ready(), bulkName(GetParam()));
    const QString line = addTable(QStringLiteral("bulk_recusa"), 1);
    // The constraint refuses "Zoë", the fourth and last source row, so three good rows have been
    // read before the failure and must vanish too. The old row goes in first and satisfies the
    // constraint.
    run(target.side.db, {QStringLiteral("INSERT INTO %1 (id, nome) VALUES (99, 'antigo')").arg(table),
                         QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %1_curto CHECK "
                                        "(nome IS NULL OR nome <> 'Zoë')")
                             .arg(table)});
    RunBulkInsert(params({line}));
    const QString memo = project.observer.text();
    const QStringList rows = targetRows(GetParam(), target.side.db, table);
    // Has to be an ASSERT: first() on an empty list is not allowed, so the test must end here when
    // the row is gone.
    ASSERT_EQ(rows.size(), 1) << memo.toStdString();
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("99|antigo")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Ocorreu o Seguinte Erro ao Inserir Registros Tabela ") +
                              table))
        << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Tabela (") + table + QStringLiteral(") Abortada.")));
}

TEST_P(BulkRun, ASourceThatCannotBeReadLeavesTheTargetAsItWas)
{
    TOLVAREN_REQUIRE_SERVER(ready(), bulkName(GetParam()));
    const QString line = addTable(QStringLiteral("bulk_semorigem"), 1);
    run(target.side.db, {QStringLiteral("INSERT INTO %1 (id, nome) VALUES (99, 'antigo')").arg(table)});
    // Dropped after the mapping was stored, so the project looks complete and the failure comes
    // when the source query runs.
    run(source.db, {QStringLiteral("DROP TABLE ") + table});
    RunBulkInsert(params({line}));
    const QString memo = project.observer.text();
    const QStringList rows = targetRows(GetParam(), target.side.db, table);
    ASSERT_EQ(rows.size(), 1) << memo.toStdString();
    // Mode 1 was asked for, so the row's survival shows that a failed read does not leave an
    // emptied target.
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("99|antigo")));
    EXPECT_TRUE(memo.contains(QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL Origem: ")))
        << memo.toStdString();
}

TEST_P(BulkRun, ModeOneEmptiesTheTargetInTheLoadsTransaction)
{
    TOLVAREN_REQUIRE_SERVER(ready(), bulkName(GetParam()));
    const QString line = addTable(QStringLiteral("bulk_limpar"), 1);
    // A row that is not in the source: it disappears only if the target is emptied. In mode 2 it
    // would stay, and the comparison with expectedRows would find a fifth row.
    run(target.side.db, {QStringLiteral("INSERT INTO %1 (id, nome) VALUES (99, 'antigo')").arg(table)});
    RunBulkInsert(params({line}));
    const QString memo = project.observer.text();
    EXPECT_EQ(targetRows(GetParam(), target.side.db, table), expectedRows()) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Removido Registros Tabela ") + table));
}

TEST_P(BulkRun, ATableWithoutRowsIsANoOpAndTheRunGoesOn)
{
    TOLVAREN_REQUIRE_SERVER(ready(), bulkName(GetParam()));
    const QString first = addTable(QStringLiteral("bulk_vazia"));
    // The rows go but the table stays, so the query succeeds with no result. This is a different
    // path from a source that cannot be read.
    run(source.db, {QStringLiteral("DELETE FROM ") + table});
    const QString emptyTable = table;
    // A second table after the empty one still loads.
    const QString second = uniqueTable(QStringLiteral("bulk_depois"));
    // Created without addTable, which would overwrite the member that TearDown needs to drop the
    // first table.
    createTarget(GetParam(), target.side.db, second);
    createSource(source.db, second);
    const int secondId = project.addTable(second, second, 2, source, target.side);
    // The empty table stands first in the list, so the second one proves that the run went on
    // after it.
    RunBulkInsert(params({first, Project::line(second, secondId)}));
    const QString memo = project.observer.text();
    EXPECT_TRUE(targetRows(GetParam(), target.side.db, emptyTable).isEmpty());
    EXPECT_EQ(targetRows(GetParam(), target.side.db, second), expectedRows()) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("Não hà Registros para Serem Exportados Tabela (") +
                              emptyTable));
    // This is the loader's message for a missing file. Without rows there is nothing to load, so
    // the absence of the message shows that the loader was not sent looking for one.
    EXPECT_FALSE(memo.contains(QStringLiteral("não encontrado"))) << memo.toStdString();
    // TearDown knows only the first table, so this one is dropped here.
    run(target.side.db, {QStringLiteral("DROP TABLE ") + second});
}

TEST_P(BulkRun, ARowOutsideTheCodePageFailsAloneWithAMessage)
{
    TOLVAREN_REQUIRE_SERVER(ready(), bulkName(GetParam()));
    // The last argument adds row 5 to the source; mode 2 leaves the target's contents alone.
    const QString line = addTable(QStringLiteral("bulk_pagina"), 2, true);
    RunBulkInsert(params({line}));
    const QString memo = project.observer.text();
    // Four rows arrive although the source has five: the refused record is left out, and the
    // others are loaded unchanged.
    EXPECT_EQ(targetRows(GetParam(), target.side.db, table), expectedRows()) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("não existe na página de código"))) << memo.toStdString();
    // Either wording counts: the record may be named by its number or the message may speak of the
    // field.
    EXPECT_TRUE(memo.contains(QStringLiteral("Registro (5)")) ||
                memo.contains(QStringLiteral("Erro Campo:")))
        << memo.toStdString();
}

TEST_P(BulkRun, AStopBeforeTheLoadLeavesTheTargetAsItWas)
{
    TOLVAREN_REQUIRE_SERVER(ready(), bulkName(GetParam()));
    const QString line = addTable(QStringLiteral("bulk_parar"), 1);
    run(target.side.db, {QStringLiteral("INSERT INTO %1 (id, nome) VALUES (99, 'antigo')").arg(table)});
    TRunControl control;
    // Asked before the run starts, so the result does not depend on timing: the run finds the
    // request at its first check.
    control.requestStop();
    TRunConversionParams p = params({line});
    // Passed as a pointer, so the control must outlive the run. The call below returns when the
    // run is over, with the control still in scope.
    p.control = &control;
    RunBulkInsert(p);
    const QStringList rows = targetRows(GetParam(), target.side.db, table);
    ASSERT_EQ(rows.size(), 1) << project.observer.text().toStdString();
    // In mode 1 a stop that came after the delete would have lost this row.
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("99|antigo")));
    EXPECT_TRUE(project.observer.text().contains(QStringLiteral("Processo Abortado Bulk Insert Tabela(")));
}

// The name function turns the parameter into a readable ending such as /Firebird in place of a
// running number.
INSTANTIATE_TEST_SUITE_P(Engines, BulkRun,
                         ::testing::Values(Bulk::PostgreSQL, Bulk::MariaDB, Bulk::Firebird),
                         [](const auto &info) { return std::string(bulkName(info.param)); });
INSTANTIATE_TEST_SUITE_P(Engines, BulkRunDelimited,
                         ::testing::Values(Bulk::PostgreSQL, Bulk::MariaDB),
                         [](const auto &info) { return std::string(bulkName(info.param)); });

// Takes the path of the application: the run starts in a thread and reaches the bulk insert
// through its kind, not by a direct call to RunBulkInsert.
TEST(BulkRunThread, RunKindTwoRunsTheBulkInsertOnceRegistered)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server && !bulkBase(Bulk::PostgreSQL).isEmpty(), "PostgreSQL");
    // Must come before the thread starts, as it ties kind 2, set below, to the bulk insert.
    RegisterBulkInsertRun();
    TempDir dir;
    Project project;
    Side source{QStringLiteral("SQLite"), QString(),
                sqliteDescription(dir.filePath(QStringLiteral("source.db"))),
                openSqlite(dir.filePath(QStringLiteral("source.db")))};
    Side target{QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*server),
                openPostgres(*server)};
    project.setConfig(QStringLiteral("BLKINS_CAMARQ_FISICO_POSTGRES"), bulkBase(Bulk::PostgreSQL));
    project.setConfig(QStringLiteral("BLKINS_CAMARQ_MAPEADO_POSTGRES"), bulkBase(Bulk::PostgreSQL));
    const QString table = uniqueTable(QStringLiteral("bulk_thread"));
    createTarget(Bulk::PostgreSQL, target.db, table);
    createSource(source.db, table);
    const int id = project.addTable(table, table, 2, source, target);

    auto thread = std::make_shared<TExecutarScript>();
    thread->TipoExecucao = 2;
    thread->TpBaseOrg = source.engine;
    thread->TpBaseDest = target.engine;
    thread->DriverVersaoDest = target.version;
    thread->ConversaoId = project.id;
    thread->ListTabelasConverter = Project::line(table, id);
    // The thread gets descriptions and not the open connections, because a Qt database connection
    // may be used only in the thread that created it. The repository is handed over in the same
    // way.
    thread->CustomConectOrg = source.description;
    thread->CustomConectDest = target.description;
    thread->CustomConectZarn = firebirdDescription(project.repoPath);
    // A plain pointer to a member of project, which is declared earlier and so destroyed after the
    // thread object.
    thread->MemLogs = &project.observer;
    thread->start();
    // Waits up to two minutes. Reading the target or the log before the run has ended would give a
    // random part of the result.
    ASSERT_TRUE(thread->wait(120000));
    EXPECT_EQ(targetRows(Bulk::PostgreSQL, target.db, table), expectedRows())
        << project.observer.text().toStdString();
    run(target.db, {QStringLiteral("DROP TABLE ") + table});
    removeConnection(target.db);
    removeConnection(source.db);
}

namespace {

// A Firebird bulk project over an SQLite source of the test's own.
struct FirebirdBulk
{
    // Needs no server check: bulkTarget creates the Firebird file in dir and leaves it marked as
    // available.
    FirebirdBulk()
    {
        target = bulkTarget(Bulk::Firebird, dir.path()).side;
        source = {QStringLiteral("SQLite"), QString(),
                  sqliteDescription(dir.filePath(QStringLiteral("source.db"))),
                  openSqlite(dir.filePath(QStringLiteral("source.db")))};
        project.setConfig(QStringLiteral("BLKINS_CAMARQ_FISICO_FB"), bulkBase(Bulk::Firebird));
        project.setConfig(QStringLiteral("BLKINS_CAMARQ_MAPEADO_FB"), bulkBase(Bulk::Firebird));
    }
    ~FirebirdBulk()
    {
        // The destructor's body runs before the members go, so both files are closed when dir
        // deletes them. No table is dropped, since the database goes with the folder.
        removeConnection(target.db);
        removeConnection(source.db);
    }
    TempDir dir;
    Project project;
    Side target;
    Side source;
};

} // namespace

TEST(BulkRunFirebird, AValueWiderThanItsColumnFailsOnlyItsRecord)
{
    FirebirdBulk f;
    const QString table = uniqueTable(QStringLiteral("bulk_largura"));
    // The limit of five characters lets "curto" fit exactly, while "comprido" with its eight is
    // too long. The refused record stands in the middle, so a record of the wrong length would
    // shift the one after it.
    run(f.target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER, nome VARCHAR(5) CHARACTER SET "
                                     "UTF8)")
                          .arg(table)});
    run(f.source.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER, nome TEXT)").arg(table)});
    insertRows(f.source.db, QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(table),
               {{1, QStringLiteral("curto")}, {2, QStringLiteral("comprido")}, {3, QStringLiteral("¨")}});
    const int id = f.project.addTable(table, table, 2, f.source, f.target);
    RunBulkInsert(f.project.params(f.source, f.target, {Project::line(table, id)}));
    const QString memo = f.project.observer.text();
    // Later records keep their place, and a value equal to the old null marker is a value.
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT id, nome FROM %1 ORDER BY id").arg(table)),
              (QStringList{QStringLiteral("1|curto"), QStringLiteral("3|¨")}))
        << memo.toStdString();
    // The message names the record by its place in the source, and the next check expects the
    // length that was found, 8.
    EXPECT_TRUE(memo.contains(QStringLiteral("Registro (2)"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("O valor tem 8 caracteres")));
}

TEST(BulkRunFirebird, ReservedColumnNamesAreQuotedInTheExternalTable)
{
    FirebirdBulk f;
    const QString table = uniqueTable(QStringLiteral("bulk_reservadas"));
    // Both names are reserved in Firebird, so they need quotes in the target, in the external
    // table and in the insert-select between them. The source uses them in lower case without
    // quotes.
    run(f.target.db, {QStringLiteral("CREATE TABLE %1 (\"VALUE\" INTEGER, \"POSITION\" "
                                     "VARCHAR(10))")
                          .arg(table)});
    run(f.source.db, {QStringLiteral("CREATE TABLE %1 (value INTEGER, position TEXT)").arg(table)});
    // The second row sets a null number beside an empty text. The expected "<null>|" ends in an
    // empty cell, so the text was not turned into a null.
    insertRows(f.source.db, QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(table),
               {{7, QStringLiteral("alto")}, {QVariant(), QStringLiteral("")}});
    const int id = f.project.addTable(table, table, 2, f.source, f.target);
    RunBulkInsert(f.project.params(f.source, f.target, {Project::line(table, id)}));
    // NULLS LAST is written out because Firebird puts nulls first in ascending order, which would
    // swap the two expected rows.
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT \"VALUE\", \"POSITION\" FROM %1 "
                                                        "ORDER BY 1 NULLS LAST")
                                             .arg(table)),
              (QStringList{QStringLiteral("7|alto"), QStringLiteral("<null>|")}))
        << f.project.observer.text().toStdString();
}

// Checks that what the project does to a value happens before the file is written: running
// numbers, user code that changes or clears a value, and code that leaves out a record.
TEST(BulkRunPostgres, UserCodeRunningNumbersAndSkipShapeTheFile)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server && !bulkBase(Bulk::PostgreSQL).isEmpty(), "PostgreSQL");
    TempDir dir;
    Project project;
    Side source{QStringLiteral("SQLite"), QString(),
                sqliteDescription(dir.filePath(QStringLiteral("source.db"))),
                openSqlite(dir.filePath(QStringLiteral("source.db")))};
    Side target{QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*server),
                openPostgres(*server)};
    project.setConfig(QStringLiteral("BLKINS_CAMARQ_FISICO_POSTGRES"), bulkBase(Bulk::PostgreSQL));
    project.setConfig(QStringLiteral("BLKINS_CAMARQ_MAPEADO_POSTGRES"), bulkBase(Bulk::PostgreSQL));
    const QString table = uniqueTable(QStringLiteral("bulk_codigo"));
    run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER, codigo VARCHAR(10), nome "
                                   "VARCHAR(20))")
                        .arg(table)});
    run(source.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER, codigo TEXT, nome TEXT)").arg(table)});
    // codigo is null in the source, so whatever arrives in that column must come from the
    // project's settings.
    insertRows(source.db, QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(table),
               {{1, QVariant(), QStringLiteral("ana")},
                {2, QVariant(), QStringLiteral("pular")},
                {3, QVariant(), QStringLiteral("nulo")}});
    const int id = project.addTable(table, table, 2, source, target);
    // With the flag set below, the default is the start of a count: the first record gets 101. The
    // second is skipped but still uses up 102, so the third gets 103.
    project.setField(id, QStringLiteral("id"), QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"),
                     QStringLiteral("100"));
    project.setField(id, QStringLiteral("id"), QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_ATIN"),
                     QStringLiteral("S"));
    // The same count with a width: the zeros of "0000" are kept, which gives 0001 and 0003.
    project.setField(id, QStringLiteral("codigo"), QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"),
                     QStringLiteral("0000"));
    project.setField(id, QStringLiteral("codigo"), QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_ATIN"),
                     QStringLiteral("S"));
    project.setField(id, QStringLiteral("nome"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_CODE_ATV"),
                     QStringLiteral("S"));
    // For "pular" the function still goes on and sets a result, but Skip drops the whole record.
    // The text added to the others contains the delimiter and quotes, so the result of the code
    // has to pass through the CSV quoting: "ana" arrives as ANA;"x".
    project.setField(id, QStringLiteral("nome"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_CODE"),
                     QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n"
                                    "  if _AValue = 'pular' then Skip := True;\n"
                                    "  if _AValue = 'nulo' then Result := Null\n"
                                    "  else Result := AnsiUpperCase(_AValue) + ';\"x\"';\nend;"));
    RunBulkInsert(project.params(source, target, {Project::line(table, id)}));
    // Two rows remain of three. The null from the code arrives as null and not as an empty text.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT id, codigo, nome FROM %1 ORDER BY id")
                                           .arg(table)),
              (QStringList{QStringLiteral("101|0001|ANA;\"x\""), QStringLiteral("103|0003|<null>")}))
        << project.observer.text().toStdString();
    run(target.db, {QStringLiteral("DROP TABLE ") + table});
    removeConnection(target.db);
    removeConnection(source.db);
}

// SQLite can be a source but has no bulk loader as a target; the run has to say so and touch
// nothing.
TEST(BulkRunRefusal, ATargetWithoutALoaderIsRefusedBeforeAnyTable)
{
    TempDir dir;
    Project project;
    Side source{QStringLiteral("SQLite"), QString(),
                sqliteDescription(dir.filePath(QStringLiteral("source.db"))),
                openSqlite(dir.filePath(QStringLiteral("source.db")))};
    Side target{QStringLiteral("SQLite"), QString(),
                sqliteDescription(dir.filePath(QStringLiteral("target.db"))),
                openSqlite(dir.filePath(QStringLiteral("target.db")))};
    // The row is there to be lost: the table is mapped in mode 1, so a refusal that came after the
    // emptying would remove it.
    run(target.db, {QStringLiteral("CREATE TABLE t (id INTEGER)"),
                    QStringLiteral("INSERT INTO t VALUES (1)")});
    run(source.db, {QStringLiteral("CREATE TABLE t (id INTEGER)")});
    const int id = project.addTable(QStringLiteral("t"), QStringLiteral("t"), 1, source, target);
    RunBulkInsert(project.params(source, target, {Project::line(QStringLiteral("t"), id)}));
    const QString memo = project.observer.text();
    EXPECT_TRUE(memo.contains(QStringLiteral("Bulk Insert não disponível para o banco de destino "
                                             "SQLite.")))
        << memo.toStdString();
    // This line opens the report of a table. Its absence shows that the refusal came before the
    // loop over the tables and not from within it.
    EXPECT_FALSE(memo.contains(QStringLiteral("Data/Hora Inicio Bulk Insert Tabela")));
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT id FROM t")), QStringList{"1"});
    removeConnection(target.db);
    removeConnection(source.db);
}
