/*
 * Feeds literal SQL scripts to the splitter and tokenizer and compares the results exactly,
 * whitespace included. The engine name passed with a script decides how it is read: what quotes a
 * name, what opens a body and what ends a statement. SplitSqlStatements gives bare texts, while
 * SplitSqlScript also gives kind, starting line and COPY data for the same kind of cut. The
 * tokenizer tests cover the layer of lexical rules, where a semicolon in a text or comment is told
 * from a real terminator. The tests share no state, so they can run in any order.
 */
#include "common/error.h"
#include "sql/sqlsplitter.h"
#include "sql/sqltokenizer.h"
#include "testsupport/testsupport.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

std::string s(const QString &text)
{
    return text.toStdString();
}

} // namespace

TEST(SqlSplitter, CutsStatementsTheWayAScriptToolDoes)
{
    // One script and its cut. The same characters can be cut differently per engine, so a new row
    // needs the engine whose rule it pins: BEGIN followed by ";" is a whole statement in
    // PostgreSQL, but opens a body in a Firebird trigger.
    struct Case
    {
        const char *what;
        // Selects the quoting rules too: backslash escapes and backticks are tried with MySQL,
        // square brackets with SQLServer, and $$ or $body$ bodies with PostgreSQL.
        QString engine;
        QString script;
        // Lines that change the terminator, SET TERM and DELIMITER, must not appear here, since
        // they steer the cut and are not sent as statements. An empty list means the script holds
        // nothing to run.
        QStringList expected;
    };
    // Body rows depend on pairing END with its opener. In the Firebird trigger without SET TERM
    // the nesting goes BEGIN 1, inner BEGIN 2, END 1, CASE 2, END 1, END 0, and the next ";" cuts.
    // MySQL's END IF and END WHILE must not count as the END of the body. In T-SQL an IF after END
    // is a new statement, yet with no ";" between them both stay in one piece. Oracle blocks keep
    // their last ";" because the line holding just "/" ends them, while a plain Oracle INSERT
    // loses it.
    const Case cases[] = {
        {"two statements, empty tail",
         u"Firebird"_qs,
         u"INSERT INTO A VALUES (1); INSERT INTO B VALUES (2);  \n"_qs,
         {u"INSERT INTO A VALUES (1)"_qs, u"INSERT INTO B VALUES (2)"_qs}},
        {"no terminator at the end",
         u"Firebird"_qs,
         u"SELECT 1 FROM RDB$DATABASE"_qs,
         {u"SELECT 1 FROM RDB$DATABASE"_qs}},
        {"semicolon inside a quoted text",
         u"Firebird"_qs,
         u"INSERT INTO T VALUES ('a;b', 'it''s; ok'); SELECT 2"_qs,
         {u"INSERT INTO T VALUES ('a;b', 'it''s; ok')"_qs, u"SELECT 2"_qs}},
        {"semicolon inside a quoted identifier",
         u"PostgreSQL"_qs,
         u"SELECT \"a;b\" FROM T; SELECT 2"_qs,
         {u"SELECT \"a;b\" FROM T"_qs, u"SELECT 2"_qs}},
        // The comment ends at its line: the WHERE clause stays in the UPDATE.
        {"line comment then WHERE",
         u"Firebird"_qs,
         u"UPDATE CLIENTES SET ATIVO = 'N' -- só os antigos; cuidado\n"
         u"WHERE ID < 10;\n"
         u"DELETE FROM LOG;"_qs,
         {u"UPDATE CLIENTES SET ATIVO = 'N' -- só os antigos; cuidado\nWHERE ID < 10"_qs,
          u"DELETE FROM LOG"_qs}},
        {"block comment holding a semicolon",
         u"SQLite"_qs,
         u"/* setup; part 1 */ CREATE TABLE T (X INT /* a; b */); -- tail; comment\n"_qs,
         {u"CREATE TABLE T (X INT /* a; b */)"_qs}},
        {"comment-only pieces are dropped",
         u"MySQL"_qs,
         u"-- nothing\n;  /* x */ ; # hash\n"_qs,
         {}},
        {"MySQL backslash escape and backticks",
         u"MySQL"_qs,
         u"INSERT INTO `a;b` VALUES ('it\\'s; fine'); SELECT 1"_qs,
         {u"INSERT INTO `a;b` VALUES ('it\\'s; fine')"_qs, u"SELECT 1"_qs}},
        {"SQL Server brackets",
         u"SQLServer"_qs,
         u"SELECT [a;b] FROM T; SELECT 2"_qs,
         {u"SELECT [a;b] FROM T"_qs, u"SELECT 2"_qs}},
        {"PostgreSQL $$ body",
         u"PostgreSQL"_qs,
         u"CREATE FUNCTION F() RETURNS INT AS $$ BEGIN RETURN 1; END; $$ LANGUAGE plpgsql;\n"
         u"SELECT F();"_qs,
         {u"CREATE FUNCTION F() RETURNS INT AS $$ BEGIN RETURN 1; END; $$ LANGUAGE plpgsql"_qs,
          u"SELECT F()"_qs}},
        {"PostgreSQL tagged body",
         u"PostgreSQL"_qs,
         u"DO $body$ BEGIN PERFORM 1; END $body$; SELECT 2"_qs,
         {u"DO $body$ BEGIN PERFORM 1; END $body$"_qs, u"SELECT 2"_qs}},
        {"PostgreSQL BEGIN is a transaction",
         u"PostgreSQL"_qs,
         u"BEGIN; SELECT 1; COMMIT;"_qs,
         {u"BEGIN"_qs, u"SELECT 1"_qs, u"COMMIT"_qs}},
        {"SET TERM",
         u"Firebird"_qs,
         u"SET TERM ^ ;\n"
         u"CREATE TRIGGER T_BI FOR T BEFORE INSERT AS\n"
         u"BEGIN\n"
         u"  NEW.ID = 1;\n"
         u"END^\n"
         u"SET TERM ; ^\n"
         u"INSERT INTO T VALUES (1);"_qs,
         {u"CREATE TRIGGER T_BI FOR T BEFORE INSERT AS\nBEGIN\n  NEW.ID = 1;\nEND"_qs,
          u"INSERT INTO T VALUES (1)"_qs}},
        {"SET TERM of two characters",
         u"Interbase"_qs,
         u"SET TERM !! ;\nEXECUTE PROCEDURE P!!\nSET TERM ; !!\nSELECT 1;"_qs,
         {u"EXECUTE PROCEDURE P"_qs, u"SELECT 1"_qs}},
        {"trigger body without SET TERM",
         u"Firebird"_qs,
         u"CREATE OR ALTER TRIGGER T_BI FOR T BEFORE INSERT AS\n"
         u"DECLARE VARIABLE V INTEGER;\n"
         u"BEGIN\n"
         u"  IF (NEW.ID IS NULL) THEN BEGIN NEW.ID = GEN_ID(G, 1); END\n"
         u"  V = CASE WHEN 1 = 1 THEN 1 ELSE 2 END;\n"
         u"END;\n"
         u"COMMIT;"_qs,
         {u"CREATE OR ALTER TRIGGER T_BI FOR T BEFORE INSERT AS\n"
          u"DECLARE VARIABLE V INTEGER;\n"
          u"BEGIN\n"
          u"  IF (NEW.ID IS NULL) THEN BEGIN NEW.ID = GEN_ID(G, 1); END\n"
          u"  V = CASE WHEN 1 = 1 THEN 1 ELSE 2 END;\n"
          u"END"_qs,
          u"COMMIT"_qs}},
        {"EXECUTE BLOCK",
         u"Firebird"_qs,
         u"EXECUTE BLOCK AS\n"
         u"DECLARE X INTEGER;\n"
         u"BEGIN\n"
         u"  X = 1;\n"
         u"END;\n"
         u"SELECT 1 FROM RDB$DATABASE;"_qs,
         {u"EXECUTE BLOCK AS\nDECLARE X INTEGER;\nBEGIN\n  X = 1;\nEND"_qs,
          u"SELECT 1 FROM RDB$DATABASE"_qs}},
        {"EXECUTE PROCEDURE is plain",
         u"Firebird"_qs,
         u"EXECUTE PROCEDURE P; SELECT 1;"_qs,
         {u"EXECUTE PROCEDURE P"_qs, u"SELECT 1"_qs}},
        {"MySQL procedure with END IF and END WHILE",
         u"MySQL"_qs,
         u"CREATE DEFINER=`root`@`%` PROCEDURE P() BEGIN DECLARE X INT; IF X THEN SET X = 1; END "
         u"IF; "
         u"WHILE X < 3 DO SET X = X + 1; END WHILE; END;\nCALL P();"_qs,
         {u"CREATE DEFINER=`root`@`%` PROCEDURE P() BEGIN DECLARE X INT; IF X THEN SET X = 1; END "
          u"IF; "
          u"WHILE X < 3 DO SET X = X + 1; END WHILE; END"_qs,
          u"CALL P()"_qs}},
        {"SQLite trigger",
         u"SQLite"_qs,
         u"CREATE TRIGGER TR AFTER INSERT ON A BEGIN INSERT INTO B VALUES (1); END; SELECT 1;"_qs,
         {u"CREATE TRIGGER TR AFTER INSERT ON A BEGIN INSERT INTO B VALUES (1); END"_qs,
          u"SELECT 1"_qs}},
        {"CREATE TABLE with a TRIGGER column is plain",
         u"Firebird"_qs,
         u"CREATE TABLE T (TRIGGER_NAME VARCHAR(10)); SELECT 1;"_qs,
         {u"CREATE TABLE T (TRIGGER_NAME VARCHAR(10))"_qs, u"SELECT 1"_qs}},
        {"DECLARE that opens no block",
         u"Firebird"_qs,
         u"DECLARE EXTERNAL FUNCTION F INTEGER RETURNS INTEGER ENTRY_POINT 'f' MODULE_NAME 'm'; "
         u"SELECT 1;"_qs,
         {u"DECLARE EXTERNAL FUNCTION F INTEGER RETURNS INTEGER ENTRY_POINT 'f' MODULE_NAME 'm'"_qs,
          u"SELECT 1"_qs}},
        {"PostgreSQL cursor",
         u"PostgreSQL"_qs,
         u"DECLARE C CURSOR FOR SELECT 1; FETCH C;"_qs,
         {u"DECLARE C CURSOR FOR SELECT 1"_qs, u"FETCH C"_qs}},
        {"T-SQL END before an IF",
         u"SQLServer"_qs,
         u"CREATE PROCEDURE P AS BEGIN SELECT 1; END\nIF 1 = 1 SELECT 2; SELECT 3;"_qs,
         {u"CREATE PROCEDURE P AS BEGIN SELECT 1; END\nIF 1 = 1 SELECT 2"_qs, u"SELECT 3"_qs}},
        {"SQL Server DECLARE of a variable",
         u"SQLServer"_qs,
         u"DECLARE @X INT; SET @X = 1;"_qs,
         {u"DECLARE @X INT"_qs, u"SET @X = 1"_qs}},
        {"DELIMITER with the terminator glued to END",
         u"MySQL"_qs,
         u"DELIMITER $$\n"
         u"CREATE PROCEDURE P() BEGIN SELECT 'a;b$$'; END$$\n"
         u"DELIMITER ;\n"
         u"CALL P();"_qs,
         {u"CREATE PROCEDURE P() BEGIN SELECT 'a;b$$'; END"_qs, u"CALL P()"_qs}},
        {"DELIMITER of two characters, a column named delimiter",
         u"MySQL"_qs,
         u"delimiter //\nSELECT 1; SELECT 2 //\nDELIMITER ;\nSELECT\ndelimiter FROM T;"_qs,
         {u"SELECT 1; SELECT 2"_qs, u"SELECT\ndelimiter FROM T"_qs}},
        {"parentheses hold their semicolons",
         u"PostgreSQL"_qs,
         u"CREATE RULE R AS ON INSERT TO T DO ALSO (INSERT INTO A VALUES (1); "
         u"INSERT INTO B VALUES (2));\nSELECT 3;"_qs,
         {u"CREATE RULE R AS ON INSERT TO T DO ALSO (INSERT INTO A VALUES (1); "
          u"INSERT INTO B VALUES (2))"_qs,
          u"SELECT 3"_qs}},
        {"Oracle PL/SQL ends at the slash line",
         u"Oracle"_qs,
         u"CREATE OR REPLACE PROCEDURE P IS\n"
         u"  V NUMBER;\n"
         u"BEGIN\n"
         u"  V := 1;\n"
         u"END;\n"
         u"/\n"
         u"INSERT INTO T VALUES (1);\n"
         u"/\n"
         u"SELECT 1 FROM DUAL;"_qs,
         {u"CREATE OR REPLACE PROCEDURE P IS\n  V NUMBER;\nBEGIN\n  V := 1;\nEND;"_qs,
          u"INSERT INTO T VALUES (1)"_qs, u"SELECT 1 FROM DUAL"_qs}},
        {"Oracle anonymous block",
         u"Oracle"_qs,
         u"DECLARE\n  X NUMBER;\nBEGIN\n  X := 10 / 2;\nEND;\n/\n"_qs,
         {u"DECLARE\n  X NUMBER;\nBEGIN\n  X := 10 / 2;\nEND;"_qs}},
        {"a slash is no terminator elsewhere",
         u"Firebird"_qs,
         u"SELECT 4\n/\n2 FROM RDB$DATABASE;"_qs,
         {u"SELECT 4\n/\n2 FROM RDB$DATABASE"_qs}},
    };
    // Rows are independent, because each call gets a complete script and starts with the default
    // terminator.
    for (const Case &c : cases) {
        // EXPECT lets the remaining rows run after a mismatch, and the label tells which row
        // failed. Comparing whole lists also catches a missing, extra or reordered statement.
        EXPECT_EQ(SplitSqlStatements(c.script, c.engine), c.expected) << c.what;
    }
}

// Pins where a statement is said to start, which is what an error message or an editor would need
// to point at it.
TEST(SqlSplitter, ReportsKindAndLine)
{
    const QList<SqlStatement> statements = SplitSqlScript(
        u"-- header\nSELECT 1;\n\nEXECUTE BLOCK AS BEGIN END;\n  SELECT\n2;"_qs, u"Firebird"_qs);
    // ASSERT stops here on a wrong count, as the indexes below would otherwise run past the end of
    // the list.
    ASSERT_EQ(statements.size(), 3);
    EXPECT_EQ(statements[0].line, 2);
    EXPECT_EQ(statements[0].kind, SqlStatement::Kind::Plain);
    EXPECT_EQ(statements[1].line, 4);
    // An empty body is enough for Block; the kind does not depend on a semicolon inside it.
    EXPECT_EQ(statements[1].kind, SqlStatement::Kind::Block);
    // For a statement over several lines the number is that of its first line, here 5 and not 6.
    EXPECT_EQ(statements[2].line, 5);
    // The indent before SELECT is trimmed, while the line break inside the statement is kept.
    EXPECT_EQ(statements[2].text, u"SELECT\n2"_qs);
}

// Tokens must cover the input without gaps or overlaps, because callers can rebuild text from
// start and length.
TEST(SqlTokenizer, TokensGiveTheTextBackAndKnowTheirKind)
{
    // One sample of each kind checked below. The doubled quote in 'a''b' must not split the text
    // into two strings.
    const QString text = u"SELECT 'a''b', \"c\" -- x\n/* y */ $$z$$ FROM T"_qs;
    const QList<SqlToken> tokens = tokenizeSql(text, sqlLexicalRules(u"PostgreSQL"_qs));
    QString joined;
    QList<SqlTokenKind> kinds;
    for (const SqlToken &t : tokens) {
        joined += text.mid(t.start, t.length);
        // Whitespace tokens are left out of the kinds to keep the expected list short, but they
        // still count in the joined text above.
        if (t.kind != SqlTokenKind::Whitespace)
            kinds.append(t.kind);
    }
    // A dropped, doubled or misplaced character in the offsets would show up here.
    EXPECT_EQ(joined, text);
    const QList<SqlTokenKind> expected = {SqlTokenKind::Word,        SqlTokenKind::String,
                                          SqlTokenKind::Symbol,      SqlTokenKind::QuotedIdentifier,
                                          SqlTokenKind::LineComment, SqlTokenKind::BlockComment,
                                          SqlTokenKind::DollarBody,  SqlTokenKind::Word,
                                          SqlTokenKind::Word};
    EXPECT_EQ(kinds, expected);

    // An unterminated quote runs to the end and says so.
    const QList<SqlToken> open = tokenizeSql(u"SELECT 'abc"_qs, {});
    // Calling last() on an empty list is not allowed, hence ASSERT.
    ASSERT_FALSE(open.isEmpty());
    EXPECT_EQ(open.last().kind, SqlTokenKind::String);
    // The flag is what tells 'abc with no closing quote from a complete text, since both have the
    // kind String.
    EXPECT_FALSE(open.last().closed);
}

TEST(SqlTokenizer, RemovesTerminatorsOutsideTextsOnly)
{
    // Of the four semicolons, the one in 'a;b' and the one in the comment stay; those after the
    // text and after END go. Nothing is put in their place, so the spacing around them is
    // unchanged.
    EXPECT_EQ(
        removeSqlTerminators(u"BEGIN X := 'a;b'; END; -- c;\n"_qs, sqlLexicalRules(u"Oracle"_qs)),
        u"BEGIN X := 'a;b' END -- c;\n"_qs);
    EXPECT_EQ(removeSqlComments(u"SELECT 1 -- a\n, '/*x*/' /* b */"_qs, {}),
              u"SELECT 1 \n, '/*x*/' "_qs);
}

// Covers what a psql script mixes into SQL: backslash commands on their own line, and rows
// following COPY ... FROM stdin that are data, not statements.
TEST(SqlSplitter, PsqlLinesAndCopyDataNeverReachTheCut)
{
    // Data lines hold quotes, semicolons and escaped "\." that would derail a cut by ";".
    const QString script = uR"sql(\restrict abc123
SET client_encoding = 'UTF8';
COPY public."t;x" (a, b) FROM stdin;
1	it's; here
2	\\.	\N
3	'unclosed)sql"_qs + u"\r\n"_qs +
                           uR"sql(\.
INSERT INTO t VALUES (1,
\echo no meio
2);
copy t from STDIN with (format csv);
4,"a
\."
\.
COPY t FROM '/srv/t.csv';
COPY t FROM stdin;
5	sem fim)sql"_qs;
    using Kind = SqlStatement::Kind;
    // What one statement must look like, compared field by field so that a failure shows which
    // part differs.
    struct Expected
    {
        Kind kind;
        QString text;
        // Raw rows with tabs, escapes and line ends untouched, without the closing "\." line.
        // Empty for the kinds that carry no rows.
        QString data;
        int line;
    };
    const QList<Expected> expected = {
        {Kind::ClientCommand, uR"(\restrict abc123)"_qs, {}, 1},
        {Kind::Plain, u"SET client_encoding = 'UTF8'"_qs, {}, 2},
        {Kind::CopyIn, uR"(COPY public."t;x" (a, b) FROM stdin)"_qs,
         u"1\tit's; here\n2\t\\\\.\t\\N\n3\t'unclosed\r\n"_qs, 3},
        // A psql line inside a statement is taken out of it.
        {Kind::ClientCommand, uR"(\echo no meio)"_qs, {}, 9},
        {Kind::Plain, u"INSERT INTO t VALUES (1,\n2)"_qs, {}, 8},
        // Only a line that is "\." and nothing else ends the data, as psql reads it.
        {Kind::CopyIn, u"copy t from STDIN with (format csv)"_qs, u"4,\"a\n\\.\"\n"_qs, 11},
        {Kind::Plain, u"COPY t FROM '/srv/t.csv'"_qs, {}, 15},
        {Kind::CopyIn, u"COPY t FROM stdin"_qs, u"5\tsem fim"_qs, 16},
    };
    const QList<SqlStatement> statements = SplitSqlScript(script, u"PostgreSQL"_qs);
    // Both lists are indexed together below, so a different length has to stop the test.
    ASSERT_EQ(statements.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(statements[i].kind, expected[i].kind) << i;
        EXPECT_EQ(statements[i].text, expected[i].text) << i;
        EXPECT_EQ(statements[i].data, expected[i].data) << i;
        EXPECT_EQ(statements[i].line, expected[i].line) << i;
    }
}

// With GO lines present a batch is the unit, and semicolons inside it do not cut. That matters for
// DECLARE @x, since a T-SQL variable lives only as long as its batch.
TEST(SqlSplitter, TransactSqlBatchesEndAtGoLines)
{
    // Written as the engine's own script generator writes it, with CR LF line ends.
    QFile file(test::sourceDir() + u"/core/tests/data/dumps/tsql-go.sql"_qs);
    // Opened without QIODevice::Text, so CR LF is not translated and the expected texts can spell
    // it out.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(file.readAll());
    // The INSERT appears twice because of its "GO 2". Its text value contains a line reading GO,
    // which must remain part of the value.
    const QStringList expected = {
        u"USE [Vendas]"_qs,
        u"SET ANSI_NULLS ON"_qs,
        u"CREATE TABLE [dbo].[Clientes Ação](\r\n\t[id] [int] NOT NULL,\r\n"
        u"\t[nome] [nvarchar](100) NOT NULL,\r\n CONSTRAINT [PK_Clientes] PRIMARY KEY CLUSTERED "
        u"([id] ASC)\r\n) ON [PRIMARY]"_qs,
        u"CREATE PROCEDURE [dbo].[registra] @id int AS\r\nBEGIN\r\n\tSET NOCOUNT ON;\r\n"
        u"\tINSERT INTO [dbo].[log] VALUES (@id, N'novo; GO');\r\nEND"_qs,
        // "GO 2" runs its batch twice; a GO inside a text or a comment separates nothing.
        u"INSERT [dbo].[Clientes Ação] ([id], [nome]) VALUES (1, N'O''Brien;\r\nGO\r\n"
        u"segue o texto')"_qs,
        u"INSERT [dbo].[Clientes Ação] ([id], [nome]) VALUES (1, N'O''Brien;\r\nGO\r\n"
        u"segue o texto')"_qs,
        u"DECLARE @x int; SET @x = 1; SELECT @x AS [go]"_qs,
        u"PRINT 'fim'"_qs,
    };
    const QList<SqlStatement> statements = SplitSqlScript(script, u"SQLServer"_qs);
    QStringList texts;
    for (const SqlStatement &statement : statements) {
        texts.append(statement.text);
        // Batch applies even where the batch holds a single statement, such as USE.
        EXPECT_EQ(statement.kind, SqlStatement::Kind::Batch);
    }
    EXPECT_EQ(texts, expected);
    // Without GO lines a T-SQL script is still cut at ";".
    EXPECT_EQ(SplitSqlStatements(u"SELECT 1; SELECT 2 AS go;"_qs, u"SQLServer"_qs),
              (QStringList{u"SELECT 1"_qs, u"SELECT 2 AS go"_qs}));
}

TEST(SqlSplitter, DelimiterWithoutDelimiterIsAnError)
{
    // Blanks after the word do not count as a delimiter. Throwing leaves no doubt about which
    // terminator would hold for the rest of the script.
    EXPECT_THROW(SplitSqlScript(u"SELECT 1;\nDELIMITER   \nSELECT 2;"_qs, u"MySQL"_qs), Error);
}
