// File sources are queried through SQLite: the statements the program builds for them and
// the ones their users write, TOP and brackets included, must run there.
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "dialect/identifiers.h"
#include "dml/sourcestatement.h"
#include "files/filesource.h"
#include "files/filesql.h"
#include "metadata/querypreview.h"
#include "metadata/tablemetadata.h"
#include "sql/loadondemand.h"
#include "testsupport/testsupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

// The macros put PrintTo in the namespace QString lives in, also when Qt itself was built inside
// one. GoogleTest finds it there by argument-dependent lookup.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace tolvaren;
using namespace tolvaren::test;

TEST(FileSourceSql, LeadingTopBecomesLimit)
{
    struct Case
    {
        const char *sql;
        const char *expected; // nullptr: unchanged
    };
    // TOP n is cut out and LIMIT n goes behind the last real token of the statement, ahead of a
    // closing semicolon, a trailing comment or a #LoadOnDemand directive. In the second case, TOP
    // 5 leaves the select list and LIMIT 5 lands between Nome and the semicolon. Finding these
    // places takes a scan that knows comments, quotes, brackets and nested SELECTs; a plain text
    // search would hit the TOP inside [TOP 3] or a subquery.
    const Case cases[] = {
        {"SELECT TOP 100 * FROM [clientes#csv]", "SELECT * FROM [clientes#csv] LIMIT 100"},
        {"select distinct top 5 Nome from [clientes#csv] order by Nome;",
         "select distinct Nome from [clientes#csv] order by Nome LIMIT 5;"},
        {"SELECT ALL TOP (3) a FROM t", "SELECT ALL a FROM t LIMIT 3"},
        // Comments, texts and quoted names stay as written; LIMIT never lands in a comment.
        {"/* top 10 */ SELECT TOP 2 'TOP 1', [TOP 3], \"x;y\" FROM t -- TOP 4",
         "/* top 10 */ SELECT 'TOP 1', [TOP 3], \"x;y\" FROM t LIMIT 2 -- TOP 4"},
        {"SELECT TOP /* n */ 7 a FROM t\n-- fim\n;", "SELECT /* n */ a FROM t LIMIT 7\n-- fim\n;"},
        {"SELECT TOP 2 a FROM (SELECT b AS a FROM t ORDER BY b) x ORDER BY a",
         "SELECT a FROM (SELECT b AS a FROM t ORDER BY b) x ORDER BY a LIMIT 2"},
        // Only the leading SELECT of the first statement.
        {"SELECT TOP 1 a FROM t; SELECT TOP 2 b FROM u",
         "SELECT a FROM t LIMIT 1; SELECT TOP 2 b FROM u"},
        {"SELECT a FROM (SELECT TOP 5 a FROM t) x", nullptr},
        {"SELECT TOP 5 * FROM [a#csv] #LoadOnDemand(a#csv, 2)",
         "SELECT * FROM [a#csv] LIMIT 5 #LoadOnDemand(a#csv, 2)"},
        // Where LIMIT would return other rows, SQLite gets the text and refuses it.
        {"SELECT TOP 10 PERCENT * FROM t", nullptr},
        {"SELECT TOP 3 WITH TIES a FROM t ORDER BY a", nullptr},
        {"SELECT TOP 3 a FROM t UNION SELECT b FROM u", nullptr},
        {"SELECT TOP 3 a FROM t LIMIT 5", nullptr},
        {"SELECT TOP @n a FROM t", nullptr},
        {"SELECT [TOP] FROM t", nullptr},
        {"UPDATE t SET TOP = 1", nullptr},
    };
    for (const Case &c : cases) {
        const QString sql = QString::fromUtf8(c.sql);
        // A null expectation compares the result with the input itself, so a refused rewrite must
        // leave even blanks and letter case alone.
        EXPECT_EQ(fileSourceSql(sql), c.expected ? QString::fromUtf8(c.expected) : sql) << c.sql;
    }
    // sourceQuerySql applies the rewrite by engine. Paradox is read through SQLite and gets it,
    // while SQLServer understands TOP itself and XML is left alone as well.
    EXPECT_EQ(sourceQuerySql("Paradox", "SELECT TOP 1 * FROM country"),
              "SELECT * FROM country LIMIT 1");
    EXPECT_EQ(sourceQuerySql("SQLServer", "SELECT TOP 1 * FROM T"), "SELECT TOP 1 * FROM T");
    EXPECT_EQ(sourceQuerySql("XML", "SELECT TOP 1 * FROM T"), "SELECT TOP 1 * FROM T");
}

namespace {

// One file source of each kind, with a table as the table list names it.
struct FileKind
{
    TTypeConnectionDB kind;
    const char *version;
    const char *table;  // as GetTableNames lists it
    const char *column; // one of its columns
    // The full row count of the table. It has to be at least four, because the tests take a
    // preview of three rows and a complete second page of two.
    int rows;
};

// Each test runs once per FileKind. SetUp places the files in a temporary directory and opens them
// as a SQL connection, so the tests work on copies and share no state.
class FileSourceQueries : public ::testing::TestWithParam<FileKind>
{
protected:
    void SetUp() override
    {
        const FileKind &k = GetParam();
        m_engine = engineName(k.kind);
        QString path;
        // CSV and Paradox are opened by their folder, with the files in it as tables. Excel and
        // Access are opened by the path of the single file.
        switch (k.kind) {
        case tcCSV:
            path = m_dir.path();
            // Schema.ini declares the header line, the semicolon and the character set for the
            // text file, and options.csvDelimiter names the same separator further down.
            write("Schema.ini", "[clientes.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\n"
                                "CharacterSet=UTF-8\r\n");
            // The five records include a separator inside quotes, an apostrophe and doubled
            // quotes, and the accented heading depends on the UTF-8 setting. The count must agree
            // with the rows given for the CSV kinds.
            write("clientes.csv", "Código;Nome\r\n1;Ana\r\n2;\"Bia; filha\"\r\n3;O'Neil\r\n"
                                  "4;\"Dora \"\"D\"\"\"\r\n5;Eva\r\n");
            break;
        case tcExcel:
            path = copyFixture(QStringLiteral("excel/namesdemo.xls"), m_dir.path());
            break;
        case tcParadox:
            copyFixture(QStringLiteral("paradox/country.db"), m_dir.path());
            path = m_dir.path();
            break;
        case tcAccess:
            path = copyFixture(QStringLiteral("access/ASampleDatabase.accdb"), m_dir.path());
            break;
        default:
            // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a
            // connection that was not opened.
            FAIL();
        }
        FileSourceOptions options;
        options.version = QString::fromLatin1(k.version);
        options.csvDelimiter = QStringLiteral(";");
        // Qt keeps connections in one global registry by name, so each test takes a name of its
        // own.
        m_name = uniqueConnectionName(QStringLiteral("filesql"));
        m_db = openFileSource(k.kind, path, options, m_name);
        m_context.SourceEngine = m_engine;
        m_context.SourceVersion = options.version;
        m_context.TargetEngine = QStringLiteral("PostgreSQL");
    }
    void TearDown() override
    {
        m_db.close();
        // Qt warns that a connection is still in use while a QSqlDatabase object refers to it. The
        // member is therefore replaced by an empty one before the name is removed.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    // The file is closed when the QFile leaves scope, so its bytes are on disk before
    // openFileSource reads the folder.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int rowsOf(const QString &sql) { return int(queryRows(m_db, sql).size()); }
    QueryPreview preview(const QString &text, int rows)
    {
        // A failed preview is recorded with its statement and error lines, but the test goes on.
        // The result may then have null rows, which is why callers test rows before using it.
        QueryPreview p = PreviewQuery(text, rows, 0, m_db, m_context);
        EXPECT_TRUE(p.rows) << p.statement.toStdString() << ": "
                            << p.errorLines.join(u' ').toStdString();
        return p;
    }

    TempDir m_dir;
    QString m_engine;
    QString m_name;
    QSqlDatabase m_db;
    PreviewContext m_context;
};

} // namespace

TEST_P(FileSourceQueries, BuiltStatementsRunOnTheListedName)
{
    const FileKind &k = GetParam();
    const QString version = QString::fromLatin1(k.version);
    const QString table = QString::fromUtf8(k.table);
    // A CSV folder lists clientes.csv; clientes#csv is the name its text driver gave it.
    ASSERT_TRUE(GetTableNames(m_db, m_engine, 0, version, {}).contains(table) ||
                m_db.tables().contains(table));

    // The run's source SELECT of a bare table name.
    ConnectionClass family = ConnectionClass::None;
    // The bare name has to become a statement SQLite accepts, quoted where needed: Sheet3$ and
    // Asset Items are not plain identifiers.
    const QString select = BuildPreviewSelect(table, 0, family, m_engine, m_context.TargetEngine,
                                              QStringLiteral("N"), 0, version, {});
    EXPECT_EQ(rowsOf(select), k.rows) << select.toStdString();

    // Three is below the smallest table, which has five rows, so the count shows that the limit
    // took effect.
    const QueryPreview first = preview(table, 3);
    if (first.rows)
        EXPECT_EQ(first.rows->RecordCount(), 3);
    EXPECT_TRUE(
        GetFieldList(table, m_engine, m_db, 1, version, {}).contains(QString::fromUtf8(k.column)));
    // The separate counting path must agree with the number of rows that were really fetched
    // above.
    EXPECT_EQ(GetRecordCount(table, m_engine, m_db, {}, false, false, version), k.rows);

    // Load on demand, the directive naming the table as the list does.
    LoadOnDemandPlan plan;
    // The table appears twice: quoted for the SQL, and inside the directive exactly as the list
    // names it. Passing both to one arg() call replaces them in a single pass, so a percent sign
    // in a name is not taken for a placeholder.
    const QString page = ExpandLoadOnDemand(QStringLiteral("SELECT * FROM %1 #LoadOnDemand(%2, 2)")
                                                .arg(sqlTableName(m_engine, table), table),
                                            m_engine, version, m_db, plan);
    EXPECT_EQ(plan.total, k.rows);
    // The page size is 2, so 5 rows give 3 offsets. An even count gets one more than it has full
    // pages: 10 rows give 6. The assertion also guards the access to at(1) below.
    ASSERT_EQ(plan.offsets.size(), k.rows / 2 + 1);
    // Filling in the second offset and the page size must give a runnable statement. Two rows are
    // a full page, since each table has at least four.
    EXPECT_EQ(rowsOf(RemoveOffMarkers(page, plan.offsets.at(1), QStringLiteral("2"))), 2);
}

TEST_P(FileSourceQueries, UserQueriesWithTopBracketsAndComments)
{
    const FileKind &k = GetParam();
    const QString version = QString::fromLatin1(k.version);
    const QString table = QString::fromUtf8(k.table);
    const QString column = QString::fromUtf8(k.column);

    // LIMIT has to land before the trailing comment; behind it, it would be part of the comment
    // and the whole table would come back. The row argument is -1, so the 2 comes from TOP and not
    // from a preview limit.
    const QueryPreview top =
        preview(QStringLiteral("SELECT TOP 2 * FROM [%1] -- os dois primeiros").arg(table), -1);
    if (top.rows)
        EXPECT_EQ(top.rows->RecordCount(), 2);

    // Combines lower-case keywords, DISTINCT, brackets, a block comment and a closing semicolon.
    // The column is used twice through %1, and LIMIT 1 must follow the ORDER BY but precede the
    // semicolon.
    const QString distinct =
        QStringLiteral("select distinct top 1 [%1] /* um só */ from [%2] order by [%1] desc;")
            .arg(column, table);
    const QueryPreview one = preview(distinct, -1);
    if (one.rows)
        EXPECT_EQ(one.rows->RecordCount(), 1);
    // GetFieldList accepts a query as well as a table name. The result must be the bare column
    // name, without brackets or the comment beside it.
    EXPECT_EQ(GetFieldList(distinct, m_engine, m_db, 1, version, {}), QStringList({column}));

    // A TOP that LIMIT cannot say is refused, never answered with other rows.
    const QueryPreview percent = PreviewQuery(
        QStringLiteral("SELECT TOP 50 PERCENT * FROM [%1]").arg(table), -1, 0, m_db, m_context);
    // PreviewQuery is called directly here because preview() would count the missing rows as a
    // failure. The text reaches SQLite with its TOP still in place, and the refusal shows as null
    // rows together with error lines.
    EXPECT_FALSE(percent.rows);
    EXPECT_FALSE(percent.errorLines.isEmpty());
}

// The CSV file is listed twice, once under each spelling of its name, and both must reach the same
// five rows. The other names bring in a dollar sign and blanks, which work only when quoted.
INSTANTIATE_TEST_SUITE_P(Kinds, FileSourceQueries,
                         ::testing::Values(FileKind{tcCSV, "", "clientes#csv", "Código", 5},
                                           FileKind{tcCSV, "", "clientes.csv", "Nome", 5},
                                           FileKind{tcExcel, "XLS", "Sheet3$", "Year Tot", 10},
                                           FileKind{tcParadox, "5.x", "country", "Capital", 18},
                                           FileKind{tcAccess, "ACCDB", "Asset Items", "Asset No",
                                                    65}),
                         [](const ::testing::TestParamInfo<FileKind> &info) {
                             // Test names must be unique and may not contain blanks or dots, so
                             // the table name is not used. The index separates the two CSV
                             // entries: CSV_0 and CSV_1.
                             return QStringLiteral("%1_%2")
                                 .arg(engineName(info.param.kind))
                                 .arg(info.index)
                                 .toStdString();
                         });
