// Projects whose source is a folder of XML files or a CouchDB database, run end to end into
// PostgreSQL: the field map comes from the LOAD statement, the rows from its reader.
#include "loadfixture.h"
#include "runfixture.h"

#include "bulk/runbulkinsert.h"
#include "db/queryhelpers.h"
#include "export/exportrun.h"
#include "format/fieldformat.h"
#include "load/documentsource.h"
#include "metadata/tablemetadata.h"

#include <QDir>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// ASSERT_TRUE returns from this helper and not from the test that called it, so after a failed
// open the failure is recorded and the test carries on without the file. The file is closed when f
// goes out of scope, before the caller reads it.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Besides the description handed to the run, this side carries an open connection, which the tests
// use to create the target table and to read the result back.
Side postgresSide(const ServerInfo &server)
{
    return {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(server),
            openPostgres(server)};
}

// The folder takes the place of the database name. There is no SQL connection behind XML files, so
// the side gets a default, invalid QSqlDatabase.
Side xmlSide(const QString &folder)
{
    ConnectionArguments a;
    a.kind = tcXML;
    a.database = folder;
    a.side = tcOrigem;
    return {QStringLiteral("XML"), QString(), describeConnection(a), QSqlDatabase()};
}

// The server URL is split over the general connection arguments: host into server, port as text
// into dialectOrPort, and the scheme, such as http, into charSet. QUrl reports port -1 when the
// URL names none, and that would be passed on as it is.
Side couchSide(const CouchDatabase &db)
{
    const QUrl url(couchDbUrl());
    ConnectionArguments a;
    a.kind = tcCouchDB;
    a.server = url.host();
    a.dialectOrPort = QString::number(url.port());
    a.database = db.name;
    a.charSet = url.scheme();
    a.side = tcOrigem;
    return {QStringLiteral("CouchDB"), QString(), describeConnection(a), QSqlDatabase()};
}

class DocumentRun : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the document readers are in place before a
    // LOAD statement is used.
    static void SetUpTestSuite() { installDocumentReaders(); }
};

} // namespace

TEST_F(DocumentRun, FieldListsComeFromTheLoadStatement)
{
    // The database is never opened and the statement's folder holds nothing for this test, so the
    // field list has to come from the statement's text.
    QSqlDatabase none;
    const TFieldInfos fields = GetFieldInfos(
        QStringLiteral("LOAD [a/b] TYPE INTEGER AS n, [c] TYPE STRING(30) AS nome, [d] TYPE DATE "
                       "AS dia FROM /x/*.XML (XMLSIMPLE, TABLE IS [a])"),
        QStringLiteral("XML"), none, QString(), MetadataSettings());
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields.at(0).name, "n");
    EXPECT_EQ(fields.at(0).dataType, ftInteger);
    EXPECT_EQ(fields.at(1).size, 30);
    EXPECT_EQ(fields.at(2).dataType, ftDate);
    EXPECT_EQ(fieldListOf(GetFieldInfos(QStringLiteral("LOAD [x] AS x FROM d (JSONSIMPLE, TABLE "
                                                       "IS ROOT(MAIN))"),
                                        QStringLiteral("CouchDB"), none, QString(),
                                        MetadataSettings()),
                          1, QStringLiteral("CouchDB")),
              QStringList({"x"}));
    // An alias of two words is refused while the field list is read, before a source file is
    // looked for.
    EXPECT_THROW(GetFieldInfos(QStringLiteral("LOAD [x] AS y z FROM f"), QStringLiteral("XML"),
                               none, QString(), MetadataSettings()),
                 Error);
}

TEST_F(DocumentRun, CountsAndSourceQueriesThroughTheLoaders)
{
    TempDir dir;
    // The table path r/i<*> yields two rows here, n = 5 and n = 7.
    write(dir.filePath(QStringLiteral("a.xml")), "<r><i><n>5</n></i><i><n>7</n></i></r>");
    const QString load =
        QStringLiteral("LOAD [n] TYPE INTEGER AS n FROM %1/*.XML (XMLSIMPLE, TABLE IS [r/i<*>]) "
                       "ORDER BY n DESC")
            .arg(dir.path());
    // The count calls below receive unopened databases, so the kind of source and its folder are
    // supplied through the shared current connections. Those are saved first and put back
    // afterwards so that later tests do not see an XML source. EXPECT does not return, so a failed
    // check still reaches the restore.
    CurrentConnections saved = currentConnections();
    currentConnections().SourceEngineName = QStringLiteral("XML");
    currentConnections().SourceFileFolder = dir.path();
    EXPECT_EQ(ExecQueryCount(load, QSqlDatabase(), QSqlDatabase(), 0, QString(), 1), 2);
    // With mode 1 the result is the number of rows, 2. With mode 2 and a field name it is a value
    // of that field: 7, the larger of the two and the first under the descending order.
    EXPECT_EQ(ExecQueryCount(load, QSqlDatabase(), QSqlDatabase(), 0, QStringLiteral("n"), 2), 7);
    currentConnections() = saved;

    TDocumentSource source(xmlSide(dir.path()).description, TLoadContext());
    TMemTable rows;
    // A document source has no SQL query to return, so the result is null and the rows arrive in
    // the table passed in, already sorted by the statement's ORDER BY.
    int logState = 0;
    EXPECT_EQ(OpenSourceQuery(QSqlDatabase(), ConnectionClass::XmlConnection, load,
                              QStringLiteral("XML"), TRunLogTargets(), logState, &rows,
                              source.loader()),
              nullptr);
    EXPECT_EQ(tableRows(rows), QStringList({"7", "5"}));
    // The table has been walked once by tableRows, yet the reader must begin at the first row
    // again and keep the same order.
    const auto reader = memTableRowReader(rows);
    QStringList read;
    while (reader->next())
        read << reader->value(0).toString();
    EXPECT_EQ(read, QStringList({"7", "5"}));
}

TEST_F(DocumentRun, XmlFolderIntoPostgres)
{
    const auto server = postgresServer();
    // The server has to be checked before it is dereferenced for the target side below.
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    TempDir dir;
    // The folder name contains a space and stands unquoted in the FROM clause further down, so the
    // path may not be cut at the blank.
    const QString folder = dir.filePath(QStringLiteral("entrada xml"));
    QDir().mkpath(folder);
    // Two files with two items each make four rows. The values cover what a load into PostgreSQL
    // has to carry over: quotes, a backslash, accents, a decimal comma with a thousands dot, a
    // date before 1900, another date style and an empty number.
    for (int n = 1; n <= 2; ++n)
        write(QDir(folder).filePath(QStringLiteral("nota%1.xml").arg(n)),
              QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<nota xmlns=\"urn:nota\"><numero>%1</numero><itens>"
                             "<item><nome>Café \"forte\"</nome><valor>1.234,56</valor>"
                             "<dia>15/01/1890</dia></item>"
                             "<item><nome>Pão\\Leite</nome><valor></valor><dia>2018-11-04</dia></item>"
                             "</itens></nota>")
                  .arg(n)
                  .toUtf8());
    Project project;
    Side source = xmlSide(folder);
    Side target = postgresSide(*server);
    const QString table = uniqueTable(QStringLiteral("itens_xml"));
    run(target.db, {QStringLiteral("CREATE TABLE %1 (numero INTEGER, nome VARCHAR(40), "
                                   "valor DOUBLE PRECISION, dia DATE)")
                        .arg(table)});
    // The number stands outside the items, so its path starts at the document root and its value
    // is repeated on the rows of that file. The other paths are relative to the item node.
    const QString load = QStringLiteral(
        "LOAD [nota/numero] TYPE INTEGER AS numero, [nome] TYPE STRING(40) AS nome, "
        "[valor] TYPE FLOAT AS valor, [dia] TYPE DATE AS dia\n"
        "FROM %1/*.XML (XMLSIMPLE, TABLE IS [nota/itens/item<*>]) ORDER BY numero DESC")
                             .arg(folder);
    const int tableId = project.addTable(table, load, 2, source, target);
    RunConversion(project.params(source, target, {Project::line(table, tableId)}));
    // The query sorts by itself because a table has no order of its own, so the descending order
    // of the LOAD does not show here. "1.234,56" arrives as 1234.56 and the empty value as null,
    // not as 0.
    EXPECT_EQ(queryRowTexts(target.db,
                            QStringLiteral("SELECT numero, nome, valor, dia FROM %1 ORDER BY "
                                           "numero, nome")
                                .arg(table)),
              QStringList({"1|Café \"forte\"|1234.56|1890-01-15", "1|Pão\\Leite|<null>|2018-11-04",
                           "2|Café \"forte\"|1234.56|1890-01-15", "2|Pão\\Leite|<null>|2018-11-04"}))
        << project.observer.text().toStdString();
    // The 4 matches the two items from each of the two files.
    EXPECT_EQ(tableLogTotals(project.repo, tableId), QStringList({"4|4|0"}));
}

TEST_F(DocumentRun, CouchDatabaseIntoPostgres)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    CouchDatabase db(QStringLiteral("run"));
    TOLVAREN_REQUIRE_SERVER(db.available(), "CouchDB-compatible server");
    // The quantities are JSON strings, so it is TYPE INTEGER that turns "2" into a number for the
    // INTEGER column.
    db.put(QStringLiteral("p1"), R"({"cliente": "Ana", "itens": [{"sku": "A", "qtd": "2"}, {"sku": "B", "qtd": "1"}]})");
    db.put(QStringLiteral("p2"), R"({"cliente": "João", "itens": [{"sku": "C", "qtd": "7"}]})");
    Project project;
    Side source = couchSide(db);
    Side target = postgresSide(*server);
    const QString table = uniqueTable(QStringLiteral("itens_couch"));
    run(target.db,
        {QStringLiteral("CREATE TABLE %1 (cliente VARCHAR(40), sku VARCHAR(10), qtd INTEGER)").arg(table)});
    // ROOT(itens) makes one row per element of the array, while cliente is read from the document
    // around it. The first document therefore gives two rows with Ana and the second gives one
    // with João.
    const int tableId = project.addTable(
        table,
        QStringLiteral("LOAD [cliente] AS cliente, [sku] AS sku, [qtd] TYPE INTEGER AS qtd "
                       "FROM ALLDOCS (JSONSIMPLE, TABLE IS ROOT(itens))"),
        2, source, target);
    RunConversion(project.params(source, target, {Project::line(table, tableId)}));
    EXPECT_EQ(queryRowTexts(target.db,
                            QStringLiteral("SELECT cliente, sku, qtd FROM %1 ORDER BY sku").arg(table)),
              QStringList({"Ana|A|2", "Ana|B|1", "João|C|7"}))
        << project.observer.text().toStdString();
}

TEST_F(DocumentRun, ABadStatementFailsTheTableWithItsMessage)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    TempDir dir;
    // The text abc cannot become the INTEGER that the statement asks for, which makes the load
    // fail on its first row.
    write(dir.filePath(QStringLiteral("a.xml")), "<r><i><n>abc</n></i></r>");
    Project project;
    Side source = xmlSide(dir.path());
    Side target = postgresSide(*server);
    const QString table = uniqueTable(QStringLiteral("ruim_xml"));
    run(target.db, {QStringLiteral("CREATE TABLE %1 (n INTEGER)").arg(table)});
    const int tableId = project.addTable(
        table,
        QStringLiteral("LOAD [n] TYPE INTEGER AS n FROM %1/*.XML (XMLSIMPLE, TABLE IS [r/i<*>])")
            .arg(dir.path()),
        2, source, target);
    // The run does not throw for a failing table. The message, with field, value and row, reaches
    // the observer, and the target table stays empty.
    RunConversion(project.params(source, target, {Project::line(table, tableId)}));
    EXPECT_TRUE(project.observer.text().contains(
        "Error: Value Inválid Field n: Value -> abc Error: 'abc' is not a valid integer value Row: 1"))
        << project.observer.text().toStdString();
    EXPECT_EQ(queryValue(target.db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt(), 0);
}

namespace {

// A document source's rows through the export (into a CSV folder) and the bulk insert (into
// PostgreSQL): both read them through the same LOAD readers as the conversion.
void exportAndBulk(Side &source, const QString &load, const QStringList &expected)
{
    const auto server = postgresServer();
    // The bulk insert needs a folder as well as a server, so both are required before anything is
    // created.
    const QString bulkFolder = qEnvironmentVariable("TOLVAREN_TEST_BULK_DIR");
    TOLVAREN_REQUIRE_SERVER(server && !bulkFolder.isEmpty(), "PostgreSQL");
    TempDir dir;
    Project project;
    Side target = postgresSide(*server);
    const QString table = uniqueTable(QStringLiteral("doc_bulk"));
    run(target.db,
        {QStringLiteral("CREATE TABLE %1 (nome VARCHAR(40), qtd INTEGER)").arg(table)});
    const int tableId = project.addTable(table, load, 2, source, target);

    // Both folder settings receive the same path, so this covers a setup in which the two do not
    // differ.
    project.setConfig(QStringLiteral("BLKINS_CAMARQ_FISICO_POSTGRES"), bulkFolder);
    project.setConfig(QStringLiteral("BLKINS_CAMARQ_MAPEADO_POSTGRES"), bulkFolder);
    RunBulkInsert(project.params(source, target, {Project::line(table, tableId)}));
    EXPECT_EQ(queryRowTexts(target.db,
                            QStringLiteral("SELECT nome, qtd FROM %1 ORDER BY nome").arg(table)),
              expected)
        << project.observer.text().toStdString();
    // The table and its connection are removed before the export starts, so the second half
    // depends on the source and the output folder alone.
    run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
    removeConnection(target.db);

    const QString out = dir.filePath(QStringLiteral("saida"));
    QDir().mkpath(out);
    int fileId = 0;
    {
        // The export line is inserted directly because its target is a file name instead of a
        // table. RETURNING hands back the generated id. The query is finished before the commit,
        // and the commit has to come before RunExport, which is given a description of the
        // repository and not this connection.
        project.repo.transaction();
        QSqlQuery q(project.repo);
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, "
            "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_ORDEM, "
            "ZARN_CONVERSAO_TP_EXEC) VALUES (?, 'itens.csv', ?, 9, 1) "
            "RETURNING ZARN_CONVERSAO_TABELAS_ID")));
        q.addBindValue(project.id);
        q.addBindValue(load);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        fileId = q.value(0).toInt();
        q.finish();
        project.repo.commit();
    }
    // The export reuses the source description of the bulk insert, so a difference between the two
    // results points at the writing side and not at the reading.
    TRunExportParams p;
    p.ListTabelasConverter = Project::line(QStringLiteral("itens.csv"), fileId);
    p.TpBaseOrg = source.engine;
    p.TpBaseDest = QStringLiteral("CSV");
    p.source = source.description;
    p.repository = firebirdDescription(project.repoPath);
    p.ConversaoId = project.id;
    p.DelimitadorDest = QStringLiteral(";");
    p.CaminhoArqDest = out;
    p.threadId = Project::nextThreadId();
    p.observer = &project.observer;
    RunExport(p);
    QFile file(QDir(out).filePath(QStringLiteral("itens.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << project.observer.text().toStdString();
    // The file is split at CRLF and its lines are sorted, so the order in which the export writes
    // them is not checked. The expected rows must therefore be passed in sorted order. Their bars
    // become the export delimiter: "Ana|2" is compared as "Ana;2". A header line would make the
    // comparison fail.
    QStringList lines = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"),
                                                                 Qt::SkipEmptyParts);
    lines.sort();
    QStringList wanted = expected;
    wanted.replaceInStrings(QStringLiteral("|"), QStringLiteral(";"));
    EXPECT_EQ(lines, wanted) << project.observer.text().toStdString();
}

} // namespace

TEST_F(DocumentRun, XmlFolderThroughExportAndBulk)
{
    TempDir dir;
    write(dir.filePath(QStringLiteral("a.xml")),
          "<r><i><nome>Ana</nome><qtd>2</qtd></i><i><nome>Bia</nome><qtd>5</qtd></i></r>");
    Side source = xmlSide(dir.path());
    // The two i nodes give the two expected rows, already in order of name as the helper requires.
    exportAndBulk(source,
                  QStringLiteral("LOAD [nome] TYPE STRING(40) AS nome, [qtd] TYPE INTEGER AS qtd "
                                 "FROM %1/*.XML (XMLSIMPLE, TABLE IS [r/i<*>])")
                      .arg(dir.path()),
                  {QStringLiteral("Ana|2"), QStringLiteral("Bia|5")});
}

TEST_F(DocumentRun, CouchDatabaseThroughExportAndBulk)
{
    // The database object lives in the test and not in the helper, so the documents stay available
    // through both the bulk insert and the export.
    CouchDatabase db(QStringLiteral("exp"));
    TOLVAREN_REQUIRE_SERVER(db.available(), "CouchDB-compatible server");
    db.put(QStringLiteral("p1"), R"({"itens": [{"nome": "Ana", "qtd": "2"}, {"nome": "Bia", "qtd": "5"}]})");
    Side source = couchSide(db);
    // Here nome has no TYPE and falls back to a plain string field, unlike the STRING(40) in the
    // XML test, yet the rows must come out the same.
    exportAndBulk(source,
                  QStringLiteral("LOAD [nome] AS nome, [qtd] TYPE INTEGER AS qtd FROM ALLDOCS "
                                 "(JSONSIMPLE, TABLE IS ROOT(itens))"),
                  {QStringLiteral("Ana|2"), QStringLiteral("Bia|5")});
}
