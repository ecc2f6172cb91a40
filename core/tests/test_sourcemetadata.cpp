// Metadata of the sources that are not SQL servers of their own: ODBC data sources and the
// file sources (CSV folders, workbooks, Paradox tables, Access databases).
#include "catalog/enginecatalog.h"
#include "files/filesource.h"
#include "metadata/primarykeys.h"
#include "metadata/querypreview.h"
#include "metadata/tablemetadata.h"
#include "testsupport/testsupport.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

// GoogleTest finds PrintTo through the namespace of its argument, so the overload must stand where
// QString is declared. The macros open that namespace in a Qt built with one and expand to nothing
// otherwise.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// "NAME TYPE REQUIRED" per field, the three lists paired by position.
QStringList describe(const QString &table, const QString &engine, QSqlDatabase &db,
                     const QString &version)
{
    // The fourth argument picks the property read: 1 the names, 2 the types, 3 the required flag,
    // "S" or "N".
    const QStringList names = GetFieldList(table, engine, db, 1, version, {});
    const QStringList types = GetFieldList(table, engine, db, 2, version, {});
    const QStringList required = GetFieldList(table, engine, db, 3, version, {});
    EXPECT_EQ(names.size(), types.size());
    EXPECT_EQ(names.size(), required.size());
    QStringList fields;
    // The size checks above don't stop the helper, so the loop ends at the shortest list: a
    // mismatch is a reported failure and not an index out of range.
    for (int i = 0; i < names.size() && i < types.size() && i < required.size(); ++i)
        fields.append(names.at(i) + QLatin1Char(' ') + types.at(i) + QLatin1Char(' ') +
                      required.at(i));
    return fields;
}

void writeFile(const QString &path, const QByteArray &content)
{
    // A failed ASSERT leaves this helper and not the calling test. The destructor closes the file,
    // so the content is on disk before the caller opens the folder.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Opens file sources on copies in a temporary folder and remembers each connection name, so that
// TearDown can remove the connections while the folder still exists.
class FileSources : public ::testing::Test
{
protected:
    QSqlDatabase open(TTypeConnectionDB kind, const QString &path, const QString &version)
    {
        FileSourceOptions options;
        options.version = version;
        options.csvDelimiter = QStringLiteral(";");
        // The name is recorded before opening, so TearDown also removes a connection whose opening
        // failed.
        m_names.append(uniqueConnectionName(QStringLiteral("files")));
        return openFileSource(kind, path, options, m_names.last());
    }
    void TearDown() override
    {
        // The QSqlDatabase handles of the test body are gone by now; Qt warns when a connection is
        // removed while handles to it remain.
        for (const QString &name : std::as_const(m_names))
            QSqlDatabase::removeDatabase(name);
        // The current connections are shared by the whole process; a target folder set by one test
        // would otherwise change the listings of the next.
        currentConnections() = CurrentConnections();
    }

    TempDir m_dir;
    QStringList m_names;
};

} // namespace

TEST_F(FileSources, CsvFolderListsOnlyCsvFiles)
{
    writeFile(m_dir.filePath("clientes.csv"), "1;Ana\n2;Bia\n3;Caio\n");
    writeFile(m_dir.filePath("notas.txt"), "1;2\n");
    QSqlDatabase db = open(tcCSV, m_dir.path(), {});
    const QStringList tables = GetTableNames(db, "CSV", 0, {}, {});
    EXPECT_EQ(tables, QStringList({"clientes.csv"}));
    // The first line is data and not a header, so the fields are named by position, F1 and F2. The
    // first column holds just whole numbers (1, 2, 3) and becomes BIGINT, the names become
    // STRING(255).
    EXPECT_EQ(describe("clientes.csv", "CSV", db, {}),
              QStringList({"F1 BIGINT N", "F2 STRING(255) N"}));
    EXPECT_EQ(GetRecordCount("clientes.csv", "CSV", db, {}, false, false, {}), 3);
    // A SELECT is accepted in place of a table name; the brackets are needed because the file name
    // contains a dot.
    EXPECT_EQ(GetFieldList("SELECT F2 FROM [clientes.csv]", "CSV", db, 1, {}, {}),
              QStringList({"F2"}));

    PreviewContext context;
    context.SourceEngine = "CSV";
    context.TargetEngine = "Firebird";
    // The file has three rows and the preview is asked for two, so the limit shows in the count.
    const QueryPreview preview = PreviewQuery("clientes.csv", 2, 0, db, context);
    // This has to be an ASSERT, because the lines below dereference the rows.
    ASSERT_TRUE(preview.rows) << preview.errorLines.join(' ').toStdString();
    EXPECT_EQ(preview.rows->RecordCount(), 2);
    EXPECT_EQ(preview.rows->FieldValue("F2").toString(), "Ana");
}

TEST_F(FileSources, ExcelSourceListsSheetsAndTargetListsWorkbooks)
{
    const QString workbook = copyFixture("excel/profiles.xls", m_dir.path());
    copyFixture("excel/sample.xlsx", m_dir.path());
    QSqlDatabase db = open(tcExcel, workbook, "XLS");
    // The third argument picks the side: 0 lists the source's sheets, 1 lists what a target
    // offers, here the workbooks of a folder.
    const QStringList sheets = GetTableNames(db, "Excel", 0, "XLS", {});
    EXPECT_EQ(sheets, QStringList({"PROFILEDEF$", "AXISDEF$", "TRAVERSALCHAINAGE$",
                                   "AXISDATUMLEVELS$", "PROFILELEVELS$"}));
    EXPECT_EQ(describe("AXISDEF$", "Excel", db, "XLS"),
              QStringList({"PROFIL STRING(255) N", "i FLOAT N", "d FLOAT N"}));
    EXPECT_EQ(GetRecordCount("AXISDEF$", "Excel", db, {}, false, false, "XLS"), 14);

    // The target listing takes its folder from the shared current connections and not from db, so
    // it must be set first.
    currentConnections().TargetFileFolder = m_dir.path();
    EXPECT_EQ(GetTableNames(db, "Excel", 1, "XLS", {}),
              QStringList({"profiles.xls", "sample.xlsx"}));
}

TEST_F(FileSources, ParadoxAndAccessTablesAreTyped)
{
    const QString table = copyFixture("paradox/TypSammlung.DB", m_dir.path());
    // Paradox keeps memo and blob contents in an .MB file beside the table, so both are copied
    // into the same folder.
    copyFixture("paradox/TypSammlung.MB", m_dir.path());
    copyFixture("paradox/country.db", m_dir.path());
    // A Paradox source is opened by its folder, whose tables are then listed without extension;
    // Access below is opened by the file itself.
    QSqlDatabase paradox = open(tcParadox, QFileInfo(table).path(), "5.x");
    EXPECT_EQ(GetTableNames(paradox, "Paradox", 0, "5.x", {}),
              QStringList({"TypSammlung", "country"}));
    EXPECT_EQ(describe("country", "Paradox", paradox, "5.x"),
              QStringList({"Name STRING(24) N", "Capital STRING(24) N", "Continent STRING(24) N",
                           "Area FLOAT N", "Population FLOAT N"}));
    const QStringList types = GetFieldList("TypSammlung", "Paradox", paradox, 2, "5.x", {});
    EXPECT_EQ(types, QStringList({"STRING(30)", "FLOAT", "FLOAT", "INTEGER", "INTEGER", "FLOAT",
                                  "DATETIME", "DATETIME", "DATETIME", "BLOB", "BOOLEAN", "INTEGER",
                                  "BLOB", "BLOB"}));
    EXPECT_EQ(GetRecordCount("country", "Paradox", paradox, {}, false, false, "5.x"), 18);

    QSqlDatabase access =
        open(tcAccess, copyFixture("access/DateTestDatabase.mdb", m_dir.path()), "MDB");
    EXPECT_EQ(GetTableNames(access, "Access", 0, "MDB", {}), QStringList({"DateTest"}));
    // The date, time and combined columns all come out as DATETIME, and long text comes out as
    // BLOB.
    EXPECT_EQ(
        describe("DateTest", "Access", access, "MDB"),
        QStringList({"IDCol INTEGER N", "DateTimeCol DATETIME N", "DateCol DATETIME N",
                     "TimeCol DATETIME N", "LongTextCol BLOB N", "ShortTextCol STRING(255) N"}));
    EXPECT_EQ(GetRecordCount("DateTest", "Access", access, {}, false, false, "MDB"), 6);
}

TEST(OdbcSource, TablesFieldsAndRowLimitProbe)
{
    const auto server = postgresServer();
    const QString dsn = odbcDsn(OdbcSource::PostgreSQL);
    // Both are needed: the table is created over the native connection and read back over ODBC.
    TOLVAREN_REQUIRE_SERVER(server && !dsn.isEmpty(), "PostgreSQL through ODBC");
    QSqlDatabase pg = openPostgres(*server);
    ASSERT_TRUE(pg.isOpen());
    // Ten hexadecimal digits of a UUID keep parallel runs on one server apart. They are lower
    // case, so PostgreSQL's folding of unquoted names leaves the name as it is.
    const QString table = "odbc_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
    QSqlQuery create(pg);
    ASSERT_TRUE(create.exec("CREATE TABLE public." + table +
                            " (a int primary key,"
                            " n numeric(10,2), v varchar(30), t text, d date, ts timestamp,"
                            " b bytea)"))
        << create.lastError().text().toStdString();
    ASSERT_TRUE(create.exec("INSERT INTO public." + table + " (a) VALUES (1), (2)"));

    QSqlDatabase db = openOdbc(dsn, server->user, server->password);
    ASSERT_TRUE(db.isOpen()) << db.lastError().text().toStdString();
    // With the schema set, source names (0) come qualified, as "public.odbc_...", while target
    // names (1) stay bare.
    currentConnections().SourceOdbcSchema = "public";
    EXPECT_TRUE(GetTableNames(db, "ODBC", 0, {}, {}).contains("public." + table));
    EXPECT_TRUE(GetTableNames(db, "ODBC", 1, {}, {}).contains(table));
    currentConnections() = CurrentConnections();

    // Column a is "S" because a primary key implies NOT NULL. Both text and bytea map to BLOB, and
    // numeric keeps its precision and scale.
    EXPECT_EQ(describe(table, "ODBC", db, {}),
              QStringList({"a INTEGER S", "n BCD(10,2) N", "v STRING(30) N", "t BLOB N", "d DATE N",
                           "ts DATETIME N", "b BLOB N"}));
    // Neither FIRST nor TOP is PostgreSQL: the query runs as written.
    const QString query = "SELECT a, v FROM " + table;
    EXPECT_EQ(LimitSelectRows(query, db), "");
    EXPECT_EQ(describe(query, "ODBC", db, {}), QStringList({"a INTEGER S", "v STRING(30) N"}));
    // The rows are 1 and 2, so the condition leaves one.
    EXPECT_EQ(GetRecordCount(table, "ODBC", db, "a > 1", false, false, {}), 1);
    EXPECT_EQ(GetPrimaryKeyFields(db, "ODBC", table, {}, {}, {}).fields, "");

    // The ODBC connection goes first, so that nothing it still holds on the table can block the
    // DROP.
    removeConnection(db);
    ASSERT_TRUE(create.exec("DROP TABLE public." + table));
    removeConnection(pg);
}
