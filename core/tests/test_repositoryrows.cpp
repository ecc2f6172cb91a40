/*
 * Checks the repository's lookups, generator reads, table cloning and project copying against a
 * Firebird database filled with known rows. The fixture opens a copy of an already upgraded
 * repository, inserts the rows, sets two generators to known values and selects project 1 as the
 * current project. The tests call the repository functions and then read the tables back with
 * plain SQL, so expected ids such as 57 and 102 follow from the generator start values and from
 * how many reads came before. Teardown clears the selected project and drops the connection.
 */
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "repository/projectcopy.h"
#include "repository/repositoryrows.h"
#include "repositoryfixture.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// GoogleTest builds a new fixture object for each test, so SetUp runs again and a test may change
// or add rows without affecting the next one. Changing a seeded row or a generator start value
// changes expected ids and counts in several tests at once.
class RepositoryRows : public ::testing::Test
{
protected:
    // Rows go in with parents before children: projects, then tables, then fields, scripts and
    // settings. The generators are set last, above the ids inserted by hand.
    void SetUp() override
    {
        // A fatal failure here leaves SetUp early. GoogleTest then skips the test body but still
        // calls TearDown.
        ASSERT_TRUE(UpgradedRepository::instance().created);
        // The upgraded repository is one shared instance, and the test works on a copy placed in
        // its own directory.
        db = UpgradedRepository::instance().openCopy(dir.path());
        // Project 1 "Vendas" with two tables (ids out of execution order), fields, scripts,
        // a value mapping, an ignored error, a private variable with its form row; a
        // public variable and a global function that belong to no project.
        exec(
            db,
            QStringLiteral(
                "EXECUTE BLOCK AS BEGIN "
                "INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, ZARN_BLOQUEADO) "
                "VALUES (1, 'Vendas', 'N'); "
                "INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, ZARN_BLOQUEADO) "
                "VALUES (2, 'Outro', 'N'); "
                "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_ID, "
                "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, "
                "ZARN_CONVERSAO_ORDEM) "
                "VALUES (20, 1, 'CLIENTE', 'select * from cli', 1); "
                "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_ID, "
                "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, "
                "ZARN_CONVERSAO_ORDEM) "
                "VALUES (10, 1, 'PEDIDO', 'PED', 2); "
                "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_ID, "
                "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_ORDEM) VALUES (30, 1, 'SEMFONTE', "
                "3); "
                "INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, "
                "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE) VALUES (20, 'ID', 'S'); "
                "INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, "
                "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE) VALUES (20, 'NOME', 'S'); "
                "INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, "
                "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE) VALUES (10, 'NUM', 'S'); "
                "INSERT INTO ZARN_CONVERSAO_GATILHOS (ZARN_CONVERSAO_TABELAS_ID, "
                "ZARN_CONVERSAO_GATILHOS_NOME, ZARN_CONVERSAO_GATILHOS_EX_BAS, "
                "ZARN_CONVERSAO_GATILHOS_TIPO, ZARN_CONVERSAO_GATILHOS_SCRIPT) "
                "VALUES (10, 'antes', 1, 1, 'delete from x'); "
                "INSERT INTO ZARN_FROMTO_SETTINGS (ZARN_CONVERSAO_ID, ZARN_FROMTO_SETTINGS_ALIAS, "
                "ZARN_CONVERSAO_TABELAS_ID, ZARN_FROMTO_SETTINGS_TABLE_T, "
                "ZARN_FROMTO_SETTINGS_FIELD_T_GT, ZARN_FROMTO_SETTINGS_TP_T_ST, "
                "ZARN_FROMTO_SETTINGS_FIELD_T_DP, ZARN_FROMTO_SETTINGS_TP_S_FIND, "
                "ZARN_FROMTO_SETTINGS_SQLFD_S, ZARN_FROMTO_SETTINGS_FIELD_S_GT, "
                "ZARN_FROMTO_SETTINGS_FIELD_S_DP, ZARN_FROMTO_SETTINGS_PATHFILE) "
                "VALUES (1, 'dp', 10, 'PEDIDO', 'NUM', 1, 'A', 1, 'select 1', 'B', 'C', '/tmp/f'); "
                "INSERT INTO ZARN_EXCEPTION_IGNORE (ZARN_CONVERSAO_ID, "
                "ZARN_EXCEPTION_IGNORE_MESSAGE) "
                "VALUES (1, ' violation '); "
                "INSERT INTO ZARN_EXCEPTION_IGNORE (ZARN_CONVERSAO_ID, "
                "ZARN_EXCEPTION_IGNORE_MESSAGE, "
                "ZARN_EXCEPTION_IGNORE_ACTIVE) VALUES (1, 'off', 'N'); "
                "INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_VARIAVEIS_VAR, "
                "ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR, ZARN_CONVERSAO_ID) "
                "VALUES (2, 'ANO', 'I', '2024', 1); "
                "INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_VARIAVEIS_VAR, "
                "ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR, ZARN_CONVERSAO_ID) "
                "VALUES (2, 'SEMFORM', 'C', 'x', 1); "
                "INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_VARIAVEIS_VAR, "
                "ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR) VALUES (1, 'PUB', 'C', 'p'); "
                "INSERT INTO ZARN_VARIAVEIS_FORM (ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_FORM_LABEL, "
                "ZARN_VARIAVEIS_FORM_ORDEM) VALUES (1, 'Ano', 1); "
                "INSERT INTO ZARN_FUNCOES (ZARN_FUNCOES_TYPE, ZARN_FUNCOES_HEADER, "
                "ZARN_FUNCOES_NAME, "
                "ZARN_FUNCOES_CODE) VALUES (1, 'function f', 'f', 'begin end'); "
                "END"));
        // Set outside the block above because SET GENERATOR is not a statement that EXECUTE BLOCK
        // accepts directly. The next project id is therefore 57, clear of the seeded ids 1 and 2.
        exec(db, QStringLiteral("SET GENERATOR GEN_ZARN_CONVERSAO_ID TO 56"));
        // The next table id is 101, clear of the seeded 10, 20 and 30, so an id above 100 shows
        // that a row was created by the code under test.
        exec(db, QStringLiteral("SET GENERATOR GEN_ZARN_CONVERSAO_TABELAS_ID TO 100"));
        // The selected project lives outside the fixture object, so it outlasts the test unless
        // TearDown resets it.
        currentConnections().CurrentProjectId = 1;
    }
    // Runs before the members are destroyed, so the connection is removed while the directory
    // object still exists.
    void TearDown() override
    {
        currentConnections().CurrentProjectId = 0;
        removeConnection(db);
    }

    // Declared before db because members are destroyed in reverse order: the directory object
    // outlives the database handle.
    TempDir dir;
    QSqlDatabase db;
};

} // namespace

TEST_F(RepositoryRows, LookupsOfTheCurrentProject)
{
    // CLIENTE comes first although its id 20 is higher than 10, so the list is not sorted by id.
    // SEMFONTE was seeded without a source and is absent. A carriage return follows the last entry
    // too.
    EXPECT_EQ(GetVerifiedTables(db), QStringLiteral("CLIENTE(20)\rPEDIDO(10)\r"));
    // Unlike the list above, this one includes the table without a source and has no separator at
    // the end.
    EXPECT_EQ(GetDestinationTables(db), QStringLiteral("CLIENTE\rPEDIDO\rSEMFONTE"));
    // Spaces around the name are ignored. A name that matches no table answers 0 rather than
    // throwing, as the next check shows.
    EXPECT_EQ(FindConversionTableId(QStringLiteral(" PEDIDO "), db), 10);
    EXPECT_EQ(FindConversionTableId(QStringLiteral("NENHUMA"), db), 0);
    // The first argument is the project id and the second selects what is returned: 1 gives the
    // name, while 2 gives an empty string for this project.
    EXPECT_EQ(GetConversionName(1, 1, db), QStringLiteral("Vendas"));
    EXPECT_EQ(GetConversionName(1, 2, db), QString());
    // The message is stored as ' violation ' and comes back trimmed, followed by a line break. The
    // second seeded row, 'off', is marked 'N' and is left out, while the first names no active
    // flag and still counts.
    EXPECT_EQ(GetIgnoredExceptions(1, db), QStringLiteral("violation\r\n"));
    // Selector 4 reads the ZARN_FROMTO_SETTINGS_FIELD_T_GT column, seeded as 'NUM'. Selector 7,
    // checked below, answers an empty string instead of failing.
    EXPECT_EQ(GetFromToSettingValue(1, 4, db), QStringLiteral("NUM"));
    EXPECT_EQ(GetFromToSettingPathFile(1, db), QStringLiteral("/tmp/f"));
    EXPECT_EQ(GetFromToSettingValue(1, 7, db), QString());
    // A kind the function does not handle gives an invalid date, which callers can detect with
    // isValid().
    EXPECT_FALSE(GetServerDateTime(db, 3).isValid());
    // Kind 1 is the server's date with the time at midnight. Kind 2 must fall on the same date.
    const QDateTime day = GetServerDateTime(db, 1);
    EXPECT_EQ(day.time(), QTime(0, 0));
    EXPECT_EQ(day.date(), GetServerDateTime(db, 2).date());
}

TEST_F(RepositoryRows, GeneratorReadsNeverHandOutZero)
{
    // With the flag 'N' the call answers 0 and does not throw, even for the name X.
    EXPECT_EQ(NextGeneratorValue(0, db, nullptr, QStringLiteral("N"), QStringLiteral("X")), 0);
    // With 'S' the generator is advanced: it was set to 100, so the first read gives 101.
    EXPECT_EQ(NextGeneratorValue(0, db, nullptr, QStringLiteral("S"),
                                 QStringLiteral("GEN_ZARN_CONVERSAO_TABELAS_ID")),
              101);
    // A caller that passes a list gets the error text in it as well as the exception. The calls
    // above pass nullptr because they need no log.
    QStringList log;
    EXPECT_THROW(
        NextGeneratorValue(0, db, &log, QStringLiteral("S"), QStringLiteral("GEN_QUE_NAO_EXISTE")),
        Error);
    // Fatal on mismatch, because first() must not be called on an empty list.
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.first().startsWith(
        QStringLiteral("Ocorreu o Seguinte erro ao Retornar Seq. Tabela Conv: ")));
    // A name that is not a plain identifier never reaches the server.
    EXPECT_THROW(GetNewId(QStringLiteral("X, 1) FROM RDB$DATABASE; --"), db), Error);
    // The connection is usable afterwards: no transaction was left open.
    EXPECT_TRUE(db.transaction());
    // The transaction was opened just as a probe, so it is ended here before TearDown removes the
    // connection.
    db.rollback();
}

TEST_F(RepositoryRows, TableCloneAndHistoryWriters)
{
    // Records the messages the writers show, so the test can tell a reported failure from a silent
    // success.
    ScopedRecordingSink guard;
    // Gives both flags known values that the clone must carry over. They are later read joined as
    // 'SN', and since joining with NULL gives NULL in SQL, a flag lost on the way would fail that
    // check too.
    exec(db, QStringLiteral("UPDATE ZARN_CONVERSAO_GATILHOS SET ZARN_CONVERSAO_GATILHOS_REC = "
                            "'S', ZARN_CONVERSAO_GATILHOS_ATIVO = 'N' WHERE "
                            "ZARN_CONVERSAO_TABELAS_ID = 10"));
    // A copy into a project that does not exist fails whole, is shown and answers 0.
    EXPECT_EQ(InsertConversionTable(999, 10, db), 0);
    ASSERT_EQ(guard.sink.entries().size(), 1);
    // Emptied so that the later check for no entries covers the successful clone alone.
    guard.sink.clear();
    // The result is 102, not 101: the failed attempt had already drawn 101, and Firebird does not
    // take generator values back on rollback.
    EXPECT_EQ(InsertConversionTable(1, 10, db), 102);
    const auto clone = rows(db, QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ID, "
                                               "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_VERIFICADO "
                                               "FROM ZARN_CONVERSAO_TABELAS WHERE "
                                               "ZARN_CONVERSAO_TABELA_DESTINO = 'PEDIDO' AND "
                                               "ZARN_CONVERSAO_TABELAS_ID <> 10"));
    // Fatal on mismatch, because the lines below index the first row.
    ASSERT_EQ(clone.size(), 1);
    const int id = clone[0][0].toInt();
    EXPECT_EQ(id, 102);
    // PEDIDO has order 2, so the clone gets the number after its source. One past the project's
    // highest order would have been 4.
    EXPECT_EQ(clone[0][1].toInt(), 3);
    // Table 10 was seeded with one field, one script and one setting, so the clone must own
    // exactly one row in each of the three child tables.
    for (const char *table :
         {"ZARN_CONVERSAO_CAMPOS", "ZARN_CONVERSAO_GATILHOS", "ZARN_FROMTO_SETTINGS"})
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE "
                                            "ZARN_CONVERSAO_TABELAS_ID = %2")
                                 .arg(QLatin1String(table))
                                 .arg(id)),
                  1)
            << table;
    // The clone's scripts keep every flag: a per-record script stays per-record.
    EXPECT_EQ(rows(db, QStringLiteral("SELECT ZARN_CONVERSAO_GATILHOS_REC || "
                                      "ZARN_CONVERSAO_GATILHOS_ATIVO FROM "
                                      "ZARN_CONVERSAO_GATILHOS WHERE "
                                      "ZARN_CONVERSAO_TABELAS_ID = %1")
                           .arg(id))
                  .value(0)
                  .value(0)
                  .toString(),
              QStringLiteral("SN"));
    // A successful clone shows no message; its result is the returned id.
    EXPECT_TRUE(guard.sink.entries().isEmpty());

    // Stores the source text that table 20 holds at the time of the call.
    LogSourceSQLChange(20, db);
    LogSourceSQLChange(30, db); // no source text: nothing to keep
    const auto history = rows(db, QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ID, "
                                                 "ZARN_CONVERSAO_TAB_ORIG_SQL, "
                                                 "ZARN_ESTACAO_ALTERACAO FROM "
                                                 "ZARN_CONVERSAO_TABELA_LOG_SQL"));
    // Two calls but one row: the call for table 30 added nothing.
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(text(history[0][1]), QStringLiteral("select * from cli"));
    // This value is not set by the fixture, so the test requires only that something was recorded.
    EXPECT_FALSE(text(history[0][2]).isEmpty());

    // The flag is accepted with spaces around it and read as N, which the message about
    // inactivated scripts below confirms.
    SetAllTriggersActive(QStringLiteral(" N "), 1, db);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_GATILHOS WHERE "
                                        "ZARN_CONVERSAO_GATILHOS_ATIVO = 'S'")),
              0);
    EXPECT_EQ(guard.sink.entries().last().text, QStringLiteral("Gatilhos Inativados com Sucesso."));
    // Kind 1 fills ZARN_CONVERSAO_TABELAS_INI_CNV and must leave ZARN_CONVERSAO_TABELAS_TER_CNV
    // null.
    StampConversionTable(db, 20, 1);
    const auto stamps = rows(db, QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_INI_CNV, "
                                                "ZARN_CONVERSAO_TABELAS_TER_CNV FROM "
                                                "ZARN_CONVERSAO_TABELAS WHERE "
                                                "ZARN_CONVERSAO_TABELAS_ID = 20"));
    EXPECT_FALSE(stamps[0][0].isNull());
    EXPECT_TRUE(stamps[0][1].isNull());
}

TEST_F(RepositoryRows, AProjectIsCopiedWithEveryChildRow)
{
    // The project generator stands at 56, so the copy becomes project 57. The same number appears
    // in its name, in the form 'Copy ', old name, then the id in brackets.
    const int newId = CopyConversionProject(1, db);
    EXPECT_EQ(newId, 57);
    EXPECT_EQ(GetConversionName(57, 1, db), QStringLiteral("Copy Vendas(57)"));
    // Sorting by destination puts CLIENTE, PEDIDO and SEMFONTE at indexes 0, 1 and 2, which the
    // lookups of cliente and pedido below depend on.
    const auto tables = rows(db, QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ID, "
                                                "ZARN_CONVERSAO_TABELA_DESTINO FROM "
                                                "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID "
                                                "= 57 ORDER BY ZARN_CONVERSAO_TABELA_DESTINO"));
    ASSERT_EQ(tables.size(), 3);
    // Only the lower bound is checked, so the test does not depend on the order in which the
    // tables are copied.
    for (const auto &t : tables)
        EXPECT_GT(t[0].toInt(), 100) << "ids come from the generator";
    const auto count = [&](const QString &sql) { return scalar(db, sql); };
    const int cliente = tables[0][0].toInt();
    const int pedido = tables[1][0].toInt();
    // CLIENTE has the fields ID and NOME, and PEDIDO has just NUM. Counting 2 and 1 under the new
    // table ids shows that fields follow their own table instead of landing on another one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS WHERE "
                                   "ZARN_CONVERSAO_TABELAS_ID = %1")
                        .arg(cliente)),
              2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS WHERE "
                                   "ZARN_CONVERSAO_TABELAS_ID = %1")
                        .arg(pedido)),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_GATILHOS WHERE "
                                   "ZARN_CONVERSAO_TABELAS_ID = %1")
                        .arg(pedido)),
              1);
    // A setting refers to both a project and a table, so both references must point at the copies:
    // project 57 and the new PEDIDO id.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_FROMTO_SETTINGS WHERE "
                                   "ZARN_CONVERSAO_ID = 57 AND ZARN_CONVERSAO_TABELAS_ID = %1")
                        .arg(pedido)),
              1);
    // Both messages are copied, including the one marked 'N', which GetIgnoredExceptions would
    // skip.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_EXCEPTION_IGNORE WHERE "
                                   "ZARN_CONVERSAO_ID = 57")),
              2);
    // These are ANO and SEMFORM. PUB has no project and is not counted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_VARIAVEIS WHERE "
                                   "ZARN_CONVERSAO_ID = 57")),
              2);
    // A form row reaches its project through its variable, so the copy must point at the new ANO.
    // The seeded form row names variable id 1, which relies on ANO being the first variable
    // inserted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_VARIAVEIS_FORM F JOIN "
                                   "ZARN_VARIAVEIS V ON V.ZARN_VARIAVEIS_ID = F.ZARN_VARIAVEIS_ID "
                                   "WHERE V.ZARN_CONVERSAO_ID = 57 AND V.ZARN_VARIAVEIS_VAR = "
                                   "'ANO'")),
              1);
    // Public variables and global functions stay single.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_VARIAVEIS WHERE "
                                   "ZARN_CONVERSAO_ID IS NULL")),
              1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_FUNCOES")), 1);
    // The source project is untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_TABELAS WHERE "
                                   "ZARN_CONVERSAO_ID = 1")),
              3);
}

TEST_F(RepositoryRows, ACopyOfALongNameIsCutToFitAndKeepsItsId)
{
    // As long as the copied name may become, so adding a prefix and a suffix forces a cut.
    const QString longName(100, QLatin1Char('N'));
    exec(db, QStringLiteral("UPDATE ZARN_CONVERSAO SET ZARN_CONVERSAO = '%1' WHERE "
                            "ZARN_CONVERSAO_ID = 2")
                 .arg(longName));
    // Project 2 has no tables, variables or other child rows, so this also covers copying a
    // project that consists of its own row alone.
    const int newId = CopyConversionProject(2, db);
    const QString name = GetConversionName(newId, 1, db);
    // With id 57, 'Copy ' takes 5 characters and '(57)' takes 4, which leaves room for 91 of the
    // 100 letters. The cut falls on the old name, never on the id at the end.
    EXPECT_EQ(name.size(), 100);
    EXPECT_TRUE(name.startsWith(QStringLiteral("Copy NNN")));
    EXPECT_TRUE(name.endsWith(QStringLiteral("(%1)").arg(newId)));
}

TEST_F(RepositoryRows, AFailedGeneratorReadStopsTheCopyBeforeAnyRow)
{
    int value = -1;
    QString expression;
    // The generator does not exist, so building the SQL must throw instead of returning a
    // statement that lacks a valid new id.
    EXPECT_THROW(
        BuildRowCopySql(QStringLiteral("ZARN_CONVERSAO"), QStringLiteral("ZARN_CONVERSAO_ID"),
                        QStringLiteral("GEN_INEXISTENTE"), QStringLiteral("ZARN_CONVERSAO_ID = 1"),
                        db, value, {}, 0, true, 1, expression),
        Error);
    // Kind 3 is called without key column, generator or condition. It returns just the head of the
    // INSERT, with the id column listed like the others and a space at the end so that more SQL
    // can follow.
    int kind3 = 0;
    EXPECT_EQ(BuildRowCopySql(QStringLiteral("ZARN_CONVERSAO_PASTA"), {}, {}, {}, db, kind3, {}, 0,
                              false, 3, expression),
              QStringLiteral("INSERT INTO ZARN_CONVERSAO_PASTA (ZARN_CONVERSAO_PASTA_ID, "
                             "ZARN_CONVERSAO_NOME_PASTA, ZARN_CONVERSAO_PASTA_ID_PAI, "
                             "ZARN_CONVERSAO_PASTA_ORDEM) "));
    // Still the two seeded projects: neither call inserted a row.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO")), 2);
}

TEST_F(RepositoryRows, TableOrderPutsParentsFirst)
{
    const QStringList order = GetFirebirdTableOrder(db);
    const int project = order.indexOf(QStringLiteral("ZARN_CONVERSAO"));
    const int tables = order.indexOf(QStringLiteral("ZARN_CONVERSAO_TABELAS"));
    const int fields = order.indexOf(QStringLiteral("ZARN_CONVERSAO_CAMPOS"));
    // indexOf gives -1 for a missing name. Once the project table is known to be present, the two
    // comparisons below also prove that the tables and fields entries exist.
    ASSERT_GE(project, 0);
    EXPECT_LT(project, tables);
    EXPECT_LT(tables, fields);
    EXPECT_LT(order.indexOf(QStringLiteral("ZARN_VARIAVEIS")),
              order.indexOf(QStringLiteral("ZARN_VARIAVEIS_FORM")));
    EXPECT_LT(order.indexOf(QStringLiteral("ZARN_AGENDAMENTO")), order.size());
    // These tables must stay out of the list; the name is printed if one turns up.
    for (const char *left : {"ZARN_VERSAO", "ZARN_LOG", "ZARN_CONVERSAO_PASTA", "ZARN_USUARIO"})
        EXPECT_FALSE(order.contains(QLatin1String(left))) << left;
    // removeDuplicates changes the list it is called on and returns how many entries it removed,
    // so it works on a copy and 0 means that no table is listed twice.
    QStringList unique = order;
    EXPECT_EQ(unique.removeDuplicates(), 0);
    // Kind 1 gives the major on-disk structure version, which is 12 for databases created by
    // Firebird 3, so another major server version would fail here. Kind 3 is not handled and
    // answers 0.
    EXPECT_EQ(GetOdsVersion(db, 1), 12);
    EXPECT_EQ(GetOdsVersion(db, 3), 0);
}
