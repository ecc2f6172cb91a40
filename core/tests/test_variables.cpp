/*
 * Checks how @NAME variables kept in a repository are put into SQL text: in one pass, in repeated
 * passes and inside whole scripts run on several database engines, along with name listing and
 * sequence values. The fixture fills one repository for the suite, and the tests pass its
 * connection and a project number to the functions they check. Since that database is shared, a
 * test that adds rows has to take them out again. Expected texts are compared exactly, so quoting
 * and number formats are part of what is checked.
 */
#include "common/error.h"
#include "sql/sqlscript.h"
#include "sql/variables.h"
#include "sqlrepositoryfixture.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Turns a QString into a std::string so that it can be streamed into a failure message.
std::string s(const QString &text)
{
    return text.toStdString();
}

// One repository for the whole suite: creating an embedded database takes a second.
class Variables : public ::testing::Test
{
protected:
    // The letter is the type, which decides how a value is written into the SQL. A trailing 7 or 8
    // makes the row private to that project; without it the row is public.
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        db = openSqlRepository(dir->path());
        addVariable(db, u"CLIENTE"_qs, u"I"_qs, u"10"_qs);
        addVariable(db, u"NOME"_qs, u"C"_qs, u"O'BRIEN"_qs);
        addVariable(db, u"VALOR"_qs, u"N"_qs, u"1.234,56"_qs);
        addVariable(db, u"DATA"_qs, u"D"_qs, u"31/12/2024"_qs);
        addVariable(db, u"FILTRO"_qs, u"S"_qs, u"ID = @CLIENTE"_qs);
        addVariable(db, u"EMPRESA"_qs, u"I"_qs, u"1"_qs);    // public wins ...
        addVariable(db, u"EMPRESA"_qs, u"I"_qs, u"2"_qs, 7); // ... over private
        addVariable(db, u"SO_DO_SETE"_qs, u"R"_qs, u"sete"_qs, 7);
        addVariable(db, u"SO_DO_OITO"_qs, u"R"_qs, u"oito"_qs, 8);
        // The three bad values are accepted when stored; the error is expected once a text uses
        // one of them.
        addVariable(db, u"DATA_RUIM"_qs, u"D"_qs, u"31/02/2024"_qs);
        addVariable(db, u"INT_RUIM"_qs, u"I"_qs, u"1 OR 1=1"_qs);
        addVariable(db, u"NUM_RUIM"_qs, u"N"_qs, u"1,5); DROP TABLE X; --"_qs);
        // The two values refer to each other, so replacing one brings back the other without end.
        // The tests use the pair to check that following references stops.
        addVariable(db, u"CICLO_A"_qs, u"S"_qs, u"(@CICLO_B)"_qs);
        addVariable(db, u"CICLO_B"_qs, u"S"_qs, u"(@CICLO_A)"_qs);
        addVariable(db, u"OUTRO"_qs, u"X"_qs, u"ignorado"_qs);
        // Once C++ has read the escapes, this value starts with a backslash and a quote, and the
        // next one ends with a backslash.
        addVariable(db, u"INJECAO"_qs, u"C"_qs, u"\\'; DELETE FROM vt; --"_qs);
        addVariable(db, u"CAMINHO"_qs, u"C"_qs, u"C:\\dados\\"_qs);
    }
    static void TearDownTestSuite()
    {
        // The connection goes before the directory, because the database was opened inside it.
        removeConnection(db);
        delete dir;
    }

    // Project 7 by default, so the public rows and the private ones of 7 apply, and those of 8 do
    // not.
    QString replace(const QString &text, int project = 7, const QString &path = {})
    {
        return ReplaceVariables(text, project, db, path);
    }

    static inline TempDir *dir = nullptr;
    static inline QSqlDatabase db;
};

} // namespace

TEST_F(Variables, OnePassReplacesByType)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    // By type: N drops the thousands dot and turns the comma into a point (1.234,56 to 1234.56), D
    // swaps day and month and adds quotes (31/12/2024 to '12/31/2024'), and C doubles inner
    // quotes. Names match in either case, as @data shows, and an unknown type such as X leaves the
    // name standing.
    const Case cases[] = {
        {u"SELECT A FROM T WHERE ID = @CLIENTE"_qs, u"SELECT A FROM T WHERE ID = 10"_qs},
        {u"WHERE ID=@CLIENTE"_qs, u"WHERE ID=@CLIENTE"_qs}, // glued: no whole word
        {u"VALUES (@NOME, @VALOR, @DATA)"_qs, u"VALUES ('O''BRIEN', 1234.56, '12/31/2024')"_qs},
        {u"WHERE D = @data;"_qs, u"WHERE D = '12/31/2024';"_qs},
        {u"@DATAX @DATA"_qs, u"@DATAX '12/31/2024'"_qs},
        {u"@EMPRESA"_qs, u"1"_qs},
        {u"@SO_DO_SETE @SO_DO_OITO"_qs, u"sete @SO_DO_OITO"_qs},
        {u"@OUTRO"_qs, u"@OUTRO"_qs},
        {u"WHERE @FILTRO"_qs, u"WHERE ID = @CLIENTE"_qs}, // one pass only
    };
    for (const Case &c : cases)
        EXPECT_EQ(replace(c.text), c.expected) << s(c.text);

    // No "@": the repository is not even read.
    EXPECT_EQ(ReplaceVariables(u"SELECT 1"_qs, 7, QSqlDatabase(), {}), u"SELECT 1"_qs);
    // The path is not a stored row but the last argument, and it is quoted like a C value, with
    // its inner quote doubled.
    EXPECT_EQ(replace(u"@FULLPATHFILESOURCE"_qs, 7, u"/dados/o'x/"_qs), u"'/dados/o''x/'"_qs);
}

TEST_F(Variables, OnlyUsedVariablesAreConvertedAndNumbersAreChecked)
{
    // A broken date elsewhere does not break a text that does not use it.
    EXPECT_EQ(replace(u"ID = @CLIENTE"_qs), u"ID = 10"_qs);
    // The message has to name the variable at fault: the part from the @ on, so @INT_RUIM for the
    // second text.
    for (const QString &text : {u"@DATA_RUIM"_qs, u"X = @INT_RUIM"_qs, u"X = @NUM_RUIM"_qs}) {
        try {
            replace(text);
            ADD_FAILURE() << "no error for " << s(text);
        } catch (const Error &error) {
            EXPECT_TRUE(error.message().contains(text.mid(text.indexOf(u'@'))))
                << s(error.message());
        }
    }
}

TEST_F(Variables, RepeatedPassesResolveReportOrStop)
{
    QStringList log;
    QStringList scheduleLog;
    // This needs two passes: @FILTRO becomes ID = @CLIENTE, and then @CLIENTE becomes 10.
    EXPECT_EQ(ReplaceAtVariables(u"WHERE @FILTRO"_qs, 7, db, {}, &scheduleLog, 3, 42, &log),
              u"WHERE ID = 10"_qs);
    EXPECT_TRUE(log.isEmpty());

    // An @ that belongs to no variable must not fail or change the text; it is reported in both
    // logs, each with its own split into lines.
    const QString mail = u"SELECT 'ana@exemplo.com'"_qs;
    EXPECT_EQ(ReplaceAtVariables(mail, 7, db, {}, &scheduleLog, 3, 42, &log), mail);
    EXPECT_EQ(
        log,
        (QStringList{
            u"Variável não encontrada SELECT 'ana@exemplo.com' no valor Default Thread (42)"_qs,
            u""_qs}));
    EXPECT_EQ(scheduleLog,
              (QStringList{u""_qs, u"Variável não encontrada SELECT 'ana@exemplo.com'"_qs,
                           u"no valor Default Thread (42)"_qs}));

    // Endless references end in an Error instead of a hang, and both logs may be null.
    EXPECT_THROW(ReplaceAtVariables(u"WHERE @CICLO_A"_qs, 7, db, {}, nullptr, 0, 1, nullptr),
                 Error);
}

TEST_F(Variables, UsedNamesFollowReferences)
{
    // X@Y yields no name. The second CLIENTE comes from the value of FILTRO, so references are
    // followed and repeated names are kept.
    const VariableRows rows = OpenVariablesQuery(db, 7);
    EXPECT_EQ(GetUsedVariableNames({u"A"_qs, u"B"_qs, u"C"_qs},
                                   {u" @CLIENTE "_qs, u"X@Y"_qs, u"@FILTRO"_qs}, rows),
              u"'CLIENTE', 'FILTRO', 'CLIENTE'"_qs);
    // A loop of variables ends too.
    EXPECT_FALSE(GetUsedVariableNames({u"A"_qs}, {u"@CICLO_A"_qs}, rows).isEmpty());

    // The third argument narrows the rows to a quoted list of names. The public EMPRESA comes
    // before the private one, and the path is added as a last row of type C.
    const VariableRows limited = OpenVariablesQuery(db, 7, u"'CLIENTE', 'EMPRESA'"_qs, u"/x/"_qs);
    QStringList names;
    for (const VariableRow &row : limited)
        names.append(row.type + u' ' + row.name + u'=' + row.value);
    EXPECT_EQ(names, (QStringList{u"I @CLIENTE=10"_qs, u"I @EMPRESA=1"_qs, u"I @EMPRESA=2"_qs,
                                  u"C @FULLPATHFILESOURCE=/x/"_qs}));

    // Seen from project 8, the private rows change places: SO_DO_OITO is listed and SO_DO_SETE is
    // not.
    const QStringList list = GetVariableNameList(8, db, u"/x/"_qs);
    EXPECT_TRUE(list.contains(u"@SO_DO_OITO"_qs));
    EXPECT_FALSE(list.contains(u"@SO_DO_SETE"_qs));
    EXPECT_EQ(list.last(), u"@FULLPATHFILESOURCE"_qs);
}

TEST_F(Variables, FormAndSequences)
{
    EXPECT_FALSE(HasVariablesForm(7, db));
    // One row in the form table is enough to turn the answer to true. It is deleted below because
    // the repository outlives this test.
    QSqlQuery(db).exec(u"INSERT INTO ZARN_VARIAVEIS_FORM VALUES (1, 1, 'Cliente', 1)"_qs);
    EXPECT_TRUE(HasVariablesForm(7, db));
    QSqlQuery(db).exec(u"DELETE FROM ZARN_VARIAVEIS_FORM"_qs);

    struct Case
    {
        QString entry;
        int width;
        QString flag;
        QString expectedEntry;
        QVariant expectedValue;
    };
    // Width 4 pads 9 + 1 to 0010, while width 0 gives a plain 10. The flag N, even with spaces
    // around it, leaves the entry alone and the value null, as does an entry that is not a number.
    const Case cases[] = {
        {u"0009"_qs, 4, u"S"_qs, u"0010"_qs, u"0010"_qs},
        {u"0009"_qs, 0, u"S"_qs, u"10"_qs, 10},
        {u"0009"_qs, 4, u" N "_qs, u"0009"_qs, QVariant()},
        {u"abc"_qs, 4, u"S"_qs, u"abc"_qs, QVariant()},
    };
    for (const Case &c : cases) {
        QStringList list = {u"x"_qs, c.entry};
        QVariant value;
        QStringList log;
        NextSequenceValue(list, 1, c.width, value, c.flag, &log);
        EXPECT_EQ(list[1], c.expectedEntry) << s(c.entry);
        // Compared as text, so a null value matches an empty string.
        EXPECT_EQ(value.toString(), c.expectedValue.toString()) << s(c.entry);
        EXPECT_EQ(log.size(), c.entry == u"abc"_qs ? 1 : 0);
        if (!log.isEmpty())
            EXPECT_TRUE(
                log[0].startsWith(u"Ocorreu o Seguinte erro ao Retornar Seq. Tabela Conv: "_qs));
    }
}

TEST_F(Variables, ScriptsSubstituteBeforeRunning)
{
    // The variables are read from the repository while the script runs on another database.
    SqlScriptOptions options;
    options.substituteVariables = true;
    options.repository = db;
    options.projectId = 7;
    TempDir target;
    QSqlDatabase sqlite = openSqlite(target.filePath(u"t.sqlite"_qs));
    QSqlQuery(sqlite).exec(u"CREATE TABLE T (ID INTEGER, NOME TEXT)"_qs);
    EXPECT_TRUE(
        ExecSQLScript(u"INSERT INTO T VALUES (@CLIENTE, @NOME)"_qs, sqlite, u"SQLite"_qs, options));
    QSqlQuery query(sqlite);
    query.exec(u"SELECT ID, NOME FROM T"_qs);
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 10);
    EXPECT_EQ(query.value(1).toString(), u"O'BRIEN"_qs);
    // The query has to let go of the connection before it is removed, since Qt warns about
    // connections still in use.
    query = QSqlQuery();
    removeConnection(sqlite);
}

TEST_F(Variables, CharacterValuesStayOneLiteralOnEveryTarget)
{
    // Each target reads backslashes its own way, and a session may change that.
    struct Target
    {
        const char *engine;
        const char *session; // run on the connection before the script
    };
    const Target targets[] = {
        {"MySQL", nullptr},
        {"MySQL", "SET SESSION sql_mode = CONCAT(@@sql_mode, ',NO_BACKSLASH_ESCAPES')"},
        {"PostgreSQL", nullptr},
        {"PostgreSQL", "SET standard_conforming_strings = off"},
        {"SQLite", nullptr},
        {"Firebird", nullptr},
    };
    // The process number keeps test runs that share a server from using the same table.
    const QString table = QStringLiteral("vt_%1").arg(QCoreApplication::applicationPid());
    TempDir files;
    for (const Target &target : targets) {
        const QString engine = QString::fromUtf8(target.engine);
        SCOPED_TRACE(std::string(target.engine) + " " + (target.session ? target.session : ""));
        QSqlDatabase conn;
        if (engine == u"MySQL"_qs) {
            TOLVAREN_REQUIRE_SERVER(mariadbServer().has_value(), "MariaDB");
            conn = openMariaDb(*mariadbServer());
        } else if (engine == u"PostgreSQL"_qs) {
            TOLVAREN_REQUIRE_SERVER(postgresServer().has_value(), "PostgreSQL");
            conn = openPostgres(*postgresServer());
        } else if (engine == u"SQLite"_qs) {
            conn = openSqlite(files.filePath(u"t.sqlite"_qs));
        } else {
            // The Firebird case runs on the repository's own connection.
            conn = db;
        }
        ASSERT_TRUE(conn.isOpen());
        QSqlQuery setup(conn);
        // The result is ignored, because normally there is no table to drop.
        setup.exec(QStringLiteral("DROP TABLE %1").arg(table));
        ASSERT_TRUE(
            setup.exec(QStringLiteral("CREATE TABLE %1 (ID INTEGER, TXT VARCHAR(100))").arg(table)))
            << s(setup.lastError().text());
        ASSERT_TRUE(setup.exec(QStringLiteral("INSERT INTO %1 VALUES (0, 'fica')").arg(table)));
        if (target.session)
            ASSERT_TRUE(setup.exec(QString::fromUtf8(target.session)));

        SqlScriptOptions options;
        options.substituteVariables = true;
        // The INJECAO value holds semicolons of its own, so splitting must leave its literal in
        // one piece.
        options.splitStatements = true;
        options.repository = db;
        options.projectId = 7;
        QStringList log;
        options.log = &log;
        const QString script = QStringLiteral("INSERT INTO vt VALUES (1, @INJECAO);\n"
                                              "INSERT INTO vt VALUES (2, @CAMINHO);\n")
                                   .replace(u"vt VALUES"_qs, table + u" VALUES"_qs);
        EXPECT_TRUE(ExecSQLScript(script, conn, engine, options)) << s(log.join(u'\n'));
        QSqlQuery query(conn);
        ASSERT_TRUE(query.exec(QStringLiteral("SELECT TXT FROM %1 ORDER BY ID").arg(table)));
        QStringList texts;
        while (query.next())
            texts.append(query.value(0).toString());
        EXPECT_EQ(texts,
                  (QStringList{u"fica"_qs, u"\\'; DELETE FROM vt; --"_qs, u"C:\\dados\\"_qs}));
        // Ends the SELECT first, as an open result can keep the table from being dropped.
        query = QSqlQuery();
        setup.exec(QStringLiteral("DROP TABLE %1").arg(table));
        setup = QSqlQuery();
        // The Firebird connection is the suite's and is still needed by TearDownTestSuite.
        if (engine != u"Firebird"_qs)
            removeConnection(conn);
    }
}
