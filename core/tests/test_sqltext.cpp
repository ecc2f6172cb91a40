/*
 * Checks the text helpers that prepare SQL before it is run, and the progress log of
 * ExecSQLScript. The helpers are called with strings alone, and ExecSQLScript gets an invalid
 * connection, so no database is needed. Results are compared to the exact character, including the
 * blanks left where something was cut out.
 */
#include "common/error.h"
#include "common/messagesink.h"
#include "sql/sqlscript.h"
#include "sql/sqltext.h"
#include "testsupport/testsupport.h"

#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

// Google Test streams std::string, so failure messages go through this conversion.
std::string s(const QString &text)
{
    return text.toStdString();
}

} // namespace

TEST(SqlText, IsBlockStatement)
{
    // The last ";" decides for a text starting with BEGIN: "BEGIN X := 1; END;" is a block and the
    // same text without it is not. Several plain statements in a row do not make a block, however
    // many semicolons they hold.
    const std::pair<QString, bool> cases[] = {
        {u"EXECUTE BLOCK AS BEGIN END"_qs, true},
        {u"select * from blocked"_qs, true}, // plain substring, as documented
        {u"create or alter trigger t"_qs, true},
        {u"CREATE OR REPLACE VIEW V AS SELECT 1"_qs, true},
        {u"declare x number;"_qs, true},
        {u"BEGIN X := 1; END;"_qs, true},
        {u"BEGIN X := 1; END"_qs, false},
        {u"INSERT INTO A VALUES (1); INSERT INTO B VALUES (2);"_qs, false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(IsBlockStatement(text), expected) << s(text);
}

TEST(SqlText, StripSqlCommentsForFileSources)
{
    const QString text = u" SELECT A /* x */, '/* kept */' {brace} FROM T -- line\n"_qs;
    EXPECT_EQ(StripSqlComments(text, u"CSV"_qs), u"SELECT A , '/* kept */'  FROM T -- line"_qs);
    EXPECT_EQ(StripSqlComments(u"SELECT /* a\nb */ 1"_qs, u"JSON"_qs), u"SELECT  1"_qs);
    // For Firebird the text comes back untouched, with its leading space and final line break.
    EXPECT_EQ(StripSqlComments(text, u"Firebird"_qs), text);
    // Folder masks and document selectors look like comments but are not.
    EXPECT_EQ(StripSqlComments(u"LOAD [a] FROM /dados/*.XML (XMLSIMPLE) /* c */"_qs, u"XML"_qs),
              u"LOAD [a] FROM /dados/*.XML (XMLSIMPLE)"_qs);
    // Braces are comments in {c} but not inside the parentheses of _FIND, where removing them
    // would destroy the selector.
    EXPECT_EQ(StripSqlComments(u"LOAD [a] {c} FROM _FIND ({\"selector\": {\"a\": 1}}) (x)"_qs,
                               u"JSON"_qs),
              u"LOAD [a]  FROM _FIND ({\"selector\": {\"a\": 1}}) (x)"_qs);
}

TEST(SqlText, RemoveJsonTemplate)
{
    // The markers go together with what they enclose. The space before and the space after both
    // stay, hence two in the result.
    EXPECT_EQ(RemoveJsonTemplate(u"SELECT A _INITJSON {\"a\": 1} _ENDJSON FROM T"_qs),
              u"SELECT A  FROM T"_qs);
    EXPECT_EQ(RemoveJsonTemplate(u"SELECT A FROM T"_qs), u"SELECT A FROM T"_qs);
    // An opening marker with no end, and an end that comes before the opening. The first is in
    // lower case, so marker case must not matter.
    for (const QString &text : {u"SELECT A _initjson {"_qs, u"_ENDJSON x _INITJSON y"_qs}) {
        try {
            RemoveJsonTemplate(text);
            ADD_FAILURE() << s(text);
        } catch (const Error &error) {
            // Both shapes must give the same message, since callers may show it as it is.
            EXPECT_EQ(error.message(), u"Syntax Error: Not Found _ENDJSON"_qs);
        }
    }
}

TEST(SqlText, GetCommandSql)
{
    EXPECT_EQ(GetCommandSql(u"<SQL> [INSERT INTO A VALUES (1)]"_qs),
              u"INSERT INTO A VALUES (1)"_qs);
    // A bare PROCEDURE call gets EXECUTE put in front, and the blank before the bracket is
    // trimmed. The next check makes sure that the word is not doubled.
    EXPECT_EQ(GetCommandSql(u"<execute> [PROCEDURE P_LIMPA ]"_qs), u"EXECUTE PROCEDURE P_LIMPA"_qs);
    EXPECT_EQ(GetCommandSql(u"<execute> [EXECUTE PROCEDURE P]"_qs), u"EXECUTE PROCEDURE P"_qs);
    // The command ends at the last bracket; stopping at the first would cut it after "A[1".
    EXPECT_EQ(GetCommandSql(u"<PL/SQL> [BEGIN X := A[1]; END;]"_qs), u"BEGIN X := A[1]; END;"_qs);
}

TEST(SqlText, ProgressLinesOfExecSqlScript)
{
    test::ScopedRecordingSink guard;
    struct Case
    {
        QString sql;
        QStringList lines; // after "-- Iniciando Processo N..."
    };
    // A single text can give several progress lines, or none: a plain CREATE TABLE adds nothing
    // between the opening line and the transaction line.
    const Case cases[] = {
        {u"CREATE OR ALTER TRIGGER T_BI FOR T AS BEGIN END"_qs, {u"-- Criando N..."_qs}},
        {u"ALTER TABLE T ADD PRIMARY KEY (ID)"_qs, {u"-- Criando N..."_qs}},
        {u"DROP TABLE T"_qs, {u"-- Removendo N..."_qs}},
        {u"DELETE FROM T"_qs, {u"-- Excluindo Dados N..."_qs}},
        {u"TRUNCATE TABLE T"_qs, {u"-- Excluindo Dados N..."_qs}},
        {u"alter table t enable trigger all"_qs, {u"-- Ativando Triggers N..."_qs}},
        {u"ALTER TABLE T DISABLE TRIGGER ALL"_qs, {u"-- Desativando Triggers N..."_qs}},
        {u"SET IDENTITY_INSERT CONTAS OFF"_qs, {u"-- Desativando Identity N..."_qs}},
        {u"SET IDENTITY_INSERT T OFF"_qs, {u"-- Ativando Identity N..."_qs}},
        {u"ALTER TABLE T NOCHECK CONSTRAINT ALL"_qs, {u"-- Desativando Foreign Key N..."_qs}},
        {u"ALTER TABLE T CHECK CONSTRAINT ALL"_qs, {u"-- Ativando  Foreign Key N..."_qs}},
        {u"CREATE TABLE T (ID INT PRIMARY KEY); DROP TABLE X"_qs,
         {u"-- Criando N..."_qs, u"-- Criando N..."_qs, u"-- Removendo N..."_qs}},
        {u"create table t (id int)"_qs, {}},
    };
    for (const Case &c : cases) {
        // A fresh log for each row keeps lines of an earlier script out of the comparison. The
        // options hold its address, so it must outlive the call.
        QStringList log;
        SqlScriptOptions options;
        options.log = &log;
        // This name replaces the object in the messages, which is why the expected lines all say
        // N.
        options.objectName = u"N"_qs;
        // No connection: nothing runs, the progress lines are still written.
        EXPECT_FALSE(ExecSQLScript(c.sql, QSqlDatabase(), u"SQLServer"_qs, options));
        // For DROP TABLE T this makes three lines: the start, "-- Removendo N..." and the
        // transaction.
        const QStringList expected = QStringList{u"-- Iniciando Processo N..."_qs} + c.lines +
                                     QStringList{u"-- Start Transaction..."_qs};
        // Just the beginning of the log is compared, because what follows comes from the missing
        // connection. If the log is too short, mid() returns what there is and the comparison
        // fails normally.
        EXPECT_EQ(log.mid(0, expected.size()), expected) << s(c.sql) << "\n" << s(log.join(u'\n'));
    }
}
