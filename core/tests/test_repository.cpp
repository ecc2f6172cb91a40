/*
 * Tests how the repository database is created, upgraded and configured, on a Firebird engine. One
 * repository is built and upgraded once and shared: the fixture takes over the figures measured
 * during that build, and tests that change data work on a copy. The upgrade tests share a pattern
 * in which TRepositoryUpgrade runs a list of steps, ZARN_VERSAO holds one row per step tried, and
 * a second run over the same steps must record nothing. Schema tests turn the system catalogue
 * into text lines and compare them with a stored list. Messages to the user are caught by a
 * recording sink, which also supplies the answers to questions.
 */
#include "common/messagesink.h"
#include "db/firebirdroot.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryupgrade.h"
#include "repository/upgradesteps.h"
#include "repositoryfixture.h"
#include "settings/configtable.h"
#include "settings/settingsfile.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The build of the shared repository is costly, so its figures are kept in static members, and a
// test that writes asks for a copy of its own.
class Repository : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UpgradedRepository &repository = UpgradedRepository::instance();
        // If the build failed, the test ends here with that reason, not with a string of errors
        // that follow from it.
        ASSERT_TRUE(repository.created) << "repository creation failed";
        s_path = repository.path;
        s_emptyHistory = repository.historyAfterCreation;
        s_generatorsAtZero = repository.generatorsAtZero;
        s_firstRun = repository.stepsFirstRun;
    }

    // The copy lies in this test's own folder, so it may be changed or broken freely. The caller
    // removes the connection when done.
    QSqlDatabase openCopy() { return UpgradedRepository::instance().openCopy(m_dir.path()); }

    static inline QString s_path;
    // Starts at -1 so that a value that was never filled in cannot pass for the empty history of 0
    // rows.
    static inline int s_emptyHistory = -1;
    static inline bool s_generatorsAtZero = false;
    static inline int s_firstRun = 0;
    TempDir m_dir;
};

// Steps are in two lists, and their numbers have gaps, so the last number is not the count. Tests
// compare with this sum and need no change when a step is added.
int usedStepCount()
{
    return upgradeStepsPart1().size() + upgradeStepsPart2().size();
}

} // namespace

// The arguments are checked in the order path, user, password, page size, character set, dialect.
// Blanks and tabs count as empty. The first and fourth cases leave later arguments empty too,
// which shows that only the first gap is reported.
TEST(RepositoryCreation, ArgumentChecksStopAtTheFirstBlankArgument)
{
    struct Case
    {
        QStringList args;
        const char *message;
    };
    const QString p = QStringLiteral("/tmp/x.gdb");
    const Case cases[] = {
        {{"", "", "", "", "", ""}, "Atenção Informe o Caminho da Base de Dados a Ser Criada."},
        {{"   ", "SYSDBA", "k", "8192", "ISO8859_1", "3"},
         "Atenção Informe o Caminho da Base de Dados a Ser Criada."},
        {{p, " ", "k", "8192", "ISO8859_1", "3"},
         "Atenção Informe o Usuário da Base de Dados a Ser Criada."},
        {{p, "SYSDBA", "", "", "", ""}, "Atenção Informe a Senha da Base de Dados a Ser Criada."},
        {{p, "SYSDBA", "k", "\t", "ISO8859_1", "3"},
         "Atenção Informe o PageSize da Base de Dados a Ser Criada."},
        {{p, "SYSDBA", "k", "8192", "", "3"},
         "Atenção Informe o CharSet da Base de Dados a Ser Criada."},
        {{p, "SYSDBA", "k", "8192", "ISO8859_1", " "},
         "Atenção Informe o Dialeto da Base de Dados a Ser Criada."},
    };
    for (const Case &c : cases) {
        // A new sink for each case, so the count of one message belongs to this case alone.
        ScopedRecordingSink guard;
        EXPECT_FALSE(CreateRepositoryDatabase(c.args[0], c.args[1], c.args[2], c.args[3], c.args[4],
                                              c.args[5]));
        ASSERT_EQ(guard.sink.entries().size(), 1);
        EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Error);
        EXPECT_EQ(guard.sink.entries().first().text, QString::fromUtf8(c.message));
        // The checks must come before any work on the disk, so no file may appear for a refused
        // call.
        EXPECT_FALSE(QFile::exists(p));
    }
}

TEST(RepositoryCreation, AnExistingFileIsRefusedAndLeftUntouched)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("old.gdb"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("keep me");
    // Closing writes the bytes out and lets the same object be opened again for reading at the
    // end.
    file.close();
    ScopedRecordingSink guard;
    EXPECT_FALSE(CreateRepositoryDatabase(path, QStringLiteral("SYSDBA"), QStringLiteral("k"),
                                          QStringLiteral("8192"), QStringLiteral("ISO8859_1"),
                                          QStringLiteral("3")));
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().text,
              QStringLiteral("Atenção Já Existe uma Base de dados no Caminho informado e não "
                             "poderá ser substituída.\r\nRemova a Base ou Selecione outro "
                             "caminho."));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The message alone would not show that the file survived, so its content is compared as well.
    EXPECT_EQ(file.readAll(), QByteArray("keep me"));
}

// The character set NO_SUCH_SET is what the engine refuses; the other arguments are filled in, so
// the call gets past the argument checks and fails on the server's answer.
TEST(RepositoryCreation, AFailingCreationShowsTheServerTextAndTheCauses)
{
    TempDir dir;
    ScopedRecordingSink guard;
    // A page size the engine refuses, so the failure comes from the server itself.
    EXPECT_FALSE(CreateRepositoryDatabase(
        dir.filePath(QStringLiteral("a.gdb")), QStringLiteral("SYSDBA"), QStringLiteral("k"),
        QStringLiteral("8192"), QStringLiteral("NO_SUCH_SET"), QStringLiteral("3")));
    ASSERT_EQ(guard.sink.entries().size(), 1);
    const QString shown = guard.sink.entries().first().text;
    // The message is put together from a fixed opening, the server's text and a list of possible
    // causes. The parts are checked one by one because the middle one is the engine's wording.
    EXPECT_TRUE(shown.startsWith(
        QStringLiteral("Ocorreu o Seguinte erro ao Criar Base de conhecimento: ")));
    EXPECT_TRUE(shown.contains(QStringLiteral("\rPossíveis Causa.\r1 - Verifique")));
    // A line feed is accepted only in a text that also names the refused character set. The lines
    // of the causes are separated by carriage returns.
    EXPECT_FALSE(shown.contains(QLatin1Char('\n')) && !shown.contains(QStringLiteral("NO_SUCH")))
        << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(
        QStringLiteral("\r      esteja habilitado as configurações de controle de usuário.")));
}

// Both values were taken while the shared repository was being built. They cannot be read from its
// file afterwards, since the steps have filled the history by then.
TEST_F(Repository, TheBaseSchemaHasAnEmptyHistory)
{
    EXPECT_EQ(s_emptyHistory, 0);
    EXPECT_TRUE(s_generatorsAtZero);
}

// A new local repository is whole when it appears under its name: every step done, nothing
// for the first connection to run, nothing else left in its folder.
TEST_F(Repository, CreationMakesACompleteRepository)
{
    const QString path = m_dir.filePath(QStringLiteral("Nova.GDB"));
    ScopedRecordingSink guard;
    ASSERT_TRUE(CreateRepositoryDatabase(path, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"),
                                         QStringLiteral("8192"), QStringLiteral("ISO8859_1"),
                                         QStringLiteral("3")));
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Information);
    EXPECT_EQ(guard.sink.entries().first().text,
              QStringLiteral("Base de Conhecimento Criada com Sucesso."));
    // Hidden files are listed too, so a working file left behind would show. The name is compared
    // with its exact case.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Nova.GDB"});
    QSqlDatabase db = openFirebird(path);
    // Counts the steps recorded without an error; a failed step would lower the number.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_ERRO = 'N'")),
              usedStepCount());
    TRepositoryUpgrade upgrade(db);
    QStringList statements;
    // A first upgrade on the new file finds each step recorded already and therefore adds nothing.
    upgrade.UpgradeRepository(statements);
    EXPECT_EQ(upgrade.stepsRecorded(), 0);
    removeConnection(db);
}

// A single quote is the character that ends a text in SQL, so it is placed in both the folder and
// the file name to catch a path used without escaping.
TEST_F(Repository, APathWithAQuoteIsCreated)
{
    const QString folder = m_dir.filePath(QStringLiteral("it's here"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ScopedRecordingSink guard;
    const QString path = QDir(folder).filePath(QStringLiteral("o'brien.gdb"));
    EXPECT_TRUE(CreateRepositoryDatabase(path, QStringLiteral("SYSDBA"), QStringLiteral("k"),
                                         QStringLiteral("8192"), QStringLiteral("ISO8859_1"),
                                         QStringLiteral("3")));
    QSqlDatabase db = openFirebird(path);
    // The id is left out of the insert, so reading back 1 shows that the new repository supplies
    // ids itself and starts from zero.
    exec(db, QStringLiteral("INSERT INTO ZARN_CONVERSAO_PASTA (ZARN_CONVERSAO_NOME_PASTA) "
                            "VALUES ('P')"));
    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT ZARN_CONVERSAO_PASTA_ID FROM ZARN_CONVERSAO_PASTA")), 1);
    // The monitoring tables tell what the engine really set up, which is compared with the page
    // size, dialect and character set passed in as text.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT MON$PAGE_SIZE FROM MON$DATABASE")), 8192);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")), 3);
    // System names are stored padded with blanks, hence the TRIM before the comparison.
    const auto charset = rows(db, QStringLiteral("SELECT TRIM(RDB$CHARACTER_SET_NAME) FROM "
                                                 "RDB$DATABASE"));
    ASSERT_EQ(charset.size(), 1);
    EXPECT_EQ(charset.first().first().toString(), QStringLiteral("ISO8859_1"));
    removeConnection(db);
}

TEST_F(Repository, EveryUsedStepRunsOnceAndAnUpToDateRepositoryRunsNothing)
{
    // The shared build counted the steps of its first run; none may be left out or counted twice.
    EXPECT_EQ(s_firstRun, usedStepCount());
    QSqlDatabase db = openCopy();
    const auto recorded = rows(db, QStringLiteral("SELECT ZARN_VERSAO_ID, ZARN_ERRO, ZARN_MSG, "
                                                  "ZARN_DESENVOLVEDOR, ZARN_DESCRICAO FROM "
                                                  "ZARN_VERSAO ORDER BY ZARN_VERSAO_ID"));
    QList<int> expected;
    QStringList descriptions;
    // The expected list follows the order of the two parts, while the query sorts by number. The
    // comparison therefore also requires the steps to be listed in ascending order, the second
    // part after the first.
    for (const auto *part : {&upgradeStepsPart1(), &upgradeStepsPart2()}) {
        for (const UpgradeStep &step : *part) {
            expected << step.number;
            descriptions << step.description;
        }
    }
    // Stops the test when the sizes differ, because the loop below uses one index for three lists.
    ASSERT_EQ(recorded.size(), expected.size());
    for (int i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(recorded[i][0].toInt(), expected[i]);
        // On a failure the step number and the stored error text are printed, which is usually
        // enough to find the statement at fault.
        EXPECT_EQ(text(recorded[i][1]), QStringLiteral("N"))
            << expected[i] << ": " << text(recorded[i][2]).toStdString();
        EXPECT_EQ(text(recorded[i][2]), QStringLiteral("Atualização Executada Com Sucesso"));
        EXPECT_EQ(text(recorded[i][3]), QStringLiteral("MASTER"));
        EXPECT_EQ(text(recorded[i][4]), descriptions[i]);
    }
    // The numbers the list leaves out.
    for (int unused : {76, 86, 162, 163, 196, 200})
        EXPECT_FALSE(expected.contains(unused)) << unused;
    EXPECT_EQ(expected.first(), 1);
    EXPECT_EQ(expected.last(), 218);

    {
        // A new object has to learn from the table, not from its own memory, that nothing is left
        // to do. The count below confirms that no row was added.
        TRepositoryUpgrade again(db);
        QStringList statements;
        again.UpgradeRepository(statements);
        EXPECT_EQ(again.stepsRecorded(), 0);
    }
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO")), expected.size());
    removeConnection(db);
}

namespace {

// Turns the type codes of RDB$FIELDS into the words used in the stored schema list. Length is in
// characters, as the caller passes RDB$CHARACTER_LENGTH, so code 37 with length 40 gives
// "VARCHAR(40)".
QString typeText(int type, int subType, int length, int segment, int scale)
{
    QString t;
    switch (type) {
    case 7:
        t = QStringLiteral("SMALLINT");
        break;
    case 8:
        t = QStringLiteral("INTEGER");
        break;
    case 16:
        t = QStringLiteral("BIGINT");
        break;
    case 12:
        t = QStringLiteral("DATE");
        break;
    case 13:
        t = QStringLiteral("TIME");
        break;
    case 35:
        t = QStringLiteral("TIMESTAMP");
        break;
    case 14:
        t = QStringLiteral("CHAR(%1)").arg(length);
        break;
    case 37:
        t = QStringLiteral("VARCHAR(%1)").arg(length);
        break;
    case 261:
        t = QStringLiteral("BLOB SUB_TYPE %1 SEGMENT SIZE %2").arg(subType).arg(segment);
        break;
    // A code not listed still gives a text, such as "TYPE27", so the column turns up as a
    // difference instead of being lost.
    default:
        t = QStringLiteral("TYPE%1").arg(type);
    }
    // Firebird stores decimal places as a negative scale: a BIGINT with two decimals gives "BIGINT
    // SCALE -2".
    if (scale != 0)
        t += QStringLiteral(" SCALE %1").arg(scale);
    return t;
}

// Column order is part of what an index is, so the segments are sorted by position: (A, B) and (B,
// A) give different lines. An index without segments gives an empty text.
QString columnList(QSqlDatabase &db, const QString &index)
{
    QStringList cols;
    for (const auto &r :
         rows(db,
              QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$INDEX_SEGMENTS "
                             "WHERE RDB$INDEX_NAME = ? ORDER BY RDB$FIELD_POSITION"),
              {index}))
        cols << r.first().toString();
    return cols.join(QStringLiteral(", "));
}

// The schema as the catalogue holds it, in the fixture's line format.
QStringList catalogueSchema(QSqlDatabase &db)
{
    QStringList out;
    // Name of the table whose columns are being written. The query sorts by table, so a change of
    // name marks the start of the next one and restarts the numbering.
    QString table;
    int position = 0;
    for (const auto &r :
         rows(db,
              QStringLiteral(
                  "SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
                  "F.RDB$FIELD_SUB_TYPE, F.RDB$CHARACTER_LENGTH, F.RDB$SEGMENT_LENGTH, "
                  "F.RDB$FIELD_SCALE, COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0), "
                  "COALESCE(RF.RDB$DEFAULT_SOURCE, F.RDB$DEFAULT_SOURCE) "
                  "FROM RDB$RELATION_FIELDS RF "
                  "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                  "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                  "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 "
                  "ORDER BY RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"))) {
        if (r[0].toString() != table) {
            table = r[0].toString();
            position = 0;
            out << QStringLiteral("TABLE ") + table;
        }
        // The position is counted here, not read from the catalogue, so gaps in the stored
        // positions do not matter. The first column of a table gets 1, as in "COLUMN T 1 ID
        // INTEGER NOT NULL".
        QString line = QStringLiteral("COLUMN %1 %2 %3 %4")
                           .arg(table)
                           .arg(++position)
                           .arg(r[1].toString(), typeText(r[2].toInt(), r[3].toInt(), r[4].toInt(),
                                                          r[5].toInt(), r[6].toInt()));
        // The stored source already includes the word DEFAULT, so it is added as it is. A column's
        // own default wins over that of its domain, by the COALESCE in the query.
        const QString def = text(r[8]);
        if (!def.isEmpty())
            line += QLatin1Char(' ') + def;
        if (r[7].toInt() == 1)
            line += QStringLiteral(" NOT NULL");
        out << line;
    }
    // The left joins find the rule and the referenced key of a foreign key and stay empty for the
    // other two kinds. NOT NULL constraints are not listed here, since the column lines show them.
    for (const auto &r :
         rows(db,
              QStringLiteral(
                  "SELECT TRIM(RC.RDB$CONSTRAINT_NAME), TRIM(RC.RDB$CONSTRAINT_TYPE), "
                  "TRIM(RC.RDB$RELATION_NAME), TRIM(RC.RDB$INDEX_NAME), TRIM(REF.RDB$DELETE_RULE), "
                  "TRIM(PK.RDB$RELATION_NAME), TRIM(PK.RDB$INDEX_NAME) "
                  "FROM RDB$RELATION_CONSTRAINTS RC "
                  "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
                  "LEFT JOIN RDB$REF_CONSTRAINTS REF ON REF.RDB$CONSTRAINT_NAME = "
                  "RC.RDB$CONSTRAINT_NAME "
                  "LEFT JOIN RDB$RELATION_CONSTRAINTS PK ON PK.RDB$CONSTRAINT_NAME = "
                  "REF.RDB$CONST_NAME_UQ "
                  "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND RC.RDB$CONSTRAINT_TYPE IN "
                  "('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY')"))) {
        QString line = QStringLiteral("%1 %2 ON %3 (%4)")
                           .arg(r[1].toString(), r[0].toString(), r[2].toString(),
                                columnList(db, r[3].toString()));
        // The referenced columns are read through the index of the key pointed to, the same way as
        // the table's own columns.
        if (r[1].toString() == QLatin1String("FOREIGN KEY"))
            line += QStringLiteral(" REFERENCES %1 (%2) ON DELETE %3")
                        .arg(r[5].toString(), columnList(db, r[6].toString()), r[4].toString());
        out << line;
    }
    // An index that belongs to a key or unique constraint was written with that constraint, so NOT
    // EXISTS leaves it out here.
    for (const auto &r :
         rows(db, QStringLiteral(
                      "SELECT TRIM(I.RDB$INDEX_NAME), TRIM(I.RDB$RELATION_NAME) FROM RDB$INDICES I "
                      "JOIN RDB$RELATIONS R ON R.RDB$RELATION_NAME = I.RDB$RELATION_NAME "
                      "WHERE COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
                      "RDB$RELATION_CONSTRAINTS RC WHERE RC.RDB$INDEX_NAME = I.RDB$INDEX_NAME)")))
        out << QStringLiteral("INDEX %1 ON %2 (%3)")
                   .arg(r[0].toString(), r[1].toString(), columnList(db, r[0].toString()));
    // System generators are filtered out, so the list holds those the repository's own statements
    // made.
    for (const auto &r : rows(db, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM "
                                                 "RDB$GENERATORS WHERE "
                                                 "COALESCE(RDB$SYSTEM_FLAG, 0) = 0")))
        out << QStringLiteral("GENERATOR ") + r[0].toString();
    for (const auto &r :
         rows(db, QStringLiteral(
                      "SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
                      "RDB$TRIGGER_SEQUENCE, COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS "
                      "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))) {
        const int type = r[2].toInt();
        // The two trigger kinds that are spelled out are the ones given by codes 1 and 113.
        // Another code is written as a number, which makes an unexpected kind visible in the
        // comparison.
        const QString event = type == 1     ? QStringLiteral("BEFORE INSERT")
                              : type == 113 ? QStringLiteral("BEFORE INSERT OR UPDATE OR DELETE")
                                            : QStringLiteral("TYPE %1").arg(type);
        out << QStringLiteral("TRIGGER %1 ON %2 %3 POSITION %4%5")
                   .arg(r[0].toString(), r[1].toString(), event)
                   .arg(r[3].toInt())
                   .arg(r[4].toInt() ? QStringLiteral(" INACTIVE") : QString());
    }
    return out;
}

} // namespace

// Lines are compared as sets, so the order in which the catalogue returns them does not matter and
// each difference is reported by its own line, both ways.
TEST_F(Repository, SchemaMatchesTheFixture)
{
    QFile file(sourceDir() + QStringLiteral("/core/tests/data/repository_schema.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << file.fileName().toStdString();
    QStringList expected =
        QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Opens the shared file itself and not a copy, which is fine as long as this test only reads.
    QSqlDatabase db = openFirebird(s_path);
    QStringList actual = catalogueSchema(db);
    removeConnection(db);
    const QSet<QString> want(expected.begin(), expected.end());
    const QSet<QString> have(actual.begin(), actual.end());
    for (const QString &line : want - have)
        ADD_FAILURE() << "missing: " << line.toStdString();
    for (const QString &line : have - want)
        ADD_FAILURE() << "unexpected: " << line.toStdString();
    // Sets drop repeated lines; comparing the sizes of the lists catches a line that appears twice
    // on one side.
    EXPECT_EQ(actual.size(), expected.size());
}

namespace {

// Stands in for the window and keeps what the upgrade reports. Its hook lets a test act in the
// middle of a run, at the moment the wait message for a step is shown.
class RecordingView : public RepositoryUpgradeView
{
public:
    void setStatusText(const QString &text) override { status << text; }
    void AddVersionListItem(const VersionListItem &item) override { items << item; }
    void showWaitMessage(const QString &text) override
    {
        waits << text;
        // The hook is empty in most tests, and calling an empty std::function would throw.
        if (beforeStep)
            beforeStep();
    }
    QStringList status;
    QStringList waits;
    QList<VersionListItem> items;
    std::function<void()> beforeStep;
};

} // namespace

TEST_F(Repository, AFailedStepIsRecordedOnceAndTheNextStepsStillRun)
{
    QSqlDatabase db = openCopy();
    // The exception gives the second step a failure text of a chosen length, which a plain SQL
    // error could not.
    exec(db, QStringLiteral("CREATE EXCEPTION E_LONGA 'x'"));
    const QString longText(1015, QLatin1Char('y'));
    // Numbers above 9000 stay clear of the real steps, which end at 218, so the queries below can
    // pick out these rows. The first step fails because ZARN_VERSAO exists; the last has no
    // statement at all.
    const QList<UpgradeStep> steps = {
        {9001, QStringLiteral("Tabela repetida"),
         QStringLiteral("CREATE TABLE ZARN_VERSAO (X INTEGER)")},
        // A long failure text is kept (cut to ZARN_MSG when it does not fit), never lost.
        {9002, QStringLiteral("Erro longo"),
         QStringLiteral("EXECUTE BLOCK AS BEGIN EXCEPTION E_LONGA '%1'; END").arg(longText)},
        // Colons and semicolons inside a block reach the server as they are.
        {9003, QStringLiteral("Bloco com variáveis"),
         QStringLiteral("EXECUTE BLOCK AS DECLARE VARIABLE N INTEGER; BEGIN N = 5; "
                        "INSERT INTO ZARN_CONVERSAO_PASTA (ZARN_CONVERSAO_NOME_PASTA) "
                        "VALUES ('P' || :N); END")},
        {9004, QStringLiteral("Vazio"), QString()},
    };
    RecordingView view;
    TRepositoryUpgrade upgrade(db, &view);
    QStringList statements;
    upgrade.RunUpgradeSteps(steps, statements);
    EXPECT_TRUE(statements.isEmpty());
    // Failed steps count as recorded too: two failed and two succeeded. An empty statement is
    // taken as a success.
    EXPECT_EQ(upgrade.stepsRecorded(), 4);

    const auto recorded = rows(db, QStringLiteral("SELECT ZARN_VERSAO_ID, ZARN_ERRO, ZARN_MSG "
                                                  "FROM ZARN_VERSAO WHERE ZARN_VERSAO_ID > 9000 "
                                                  "ORDER BY 1"));
    ASSERT_EQ(recorded.size(), 4);
    EXPECT_EQ(text(recorded[0][1]), QStringLiteral("S"));
    EXPECT_TRUE(text(recorded[0][2]).startsWith(QStringLiteral("Ocorreu o Seguinte Erro: ")));
    EXPECT_TRUE(text(recorded[0][2]).contains(QStringLiteral("ZARN_VERSAO")));
    EXPECT_EQ(text(recorded[1][1]), QStringLiteral("S"));
    EXPECT_TRUE(text(recorded[1][2]).startsWith(QStringLiteral("Ocorreu o Seguinte Erro: ")));
    EXPECT_TRUE(text(recorded[1][2]).contains(QStringLiteral("yyyyyyyyyy")));
    // The stored text has to fit the column; its beginning is kept, with the prefix and part of
    // the exception's text.
    EXPECT_LE(text(recorded[1][2]).size(), VersionMessageWidth);
    EXPECT_EQ(text(recorded[2][1]), QStringLiteral("N"));
    EXPECT_EQ(text(recorded[3][1]), QStringLiteral("N"));
    // The folder is named 'P5' only if the block ran with its own variable N. Had :N been taken
    // for a parameter of the query, the value would be missing.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_PASTA WHERE "
                                        "ZARN_CONVERSAO_NOME_PASTA = 'P5'")),
              1);

    ASSERT_EQ(view.items.size(), 4);
    EXPECT_TRUE(view.items[0].isError);
    // The view gets the bare error text, while the table stores it behind "Ocorreu o Seguinte
    // Erro: ".
    EXPECT_FALSE(view.items[0].message.startsWith(QStringLiteral("Ocorreu")));
    // The text shown ends with a full stop and the stored one does not, so the two must not be
    // compared with each other.
    EXPECT_EQ(view.items[2].message, QStringLiteral("Atualização Executada Com Sucesso."));
    EXPECT_EQ(view.waits.first(), QStringLiteral("Aguarde Atualizando Versão: 9001"));
    EXPECT_EQ(view.status.first(), QStringLiteral("Atualizando Versão: 9001"));

    // Nothing is tried again, failed or not.
    TRepositoryUpgrade again(db, &view);
    again.RunUpgradeSteps(steps, statements);
    EXPECT_EQ(again.stepsRecorded(), 0);
    // Step 9004 is still checked on the second run, which gives the "Checando" text, but it does
    // not reach the updating message.
    EXPECT_EQ(view.status.last(), QStringLiteral("Checando Versão: 9004 - Vazio"));
    removeConnection(db);
}

TEST_F(Repository, AStepThatFailsAtCommitIsRecordedAndTheUpgradeGoesOn)
{
    QSqlDatabase db = openCopy();
    // Two folders of the same name are accepted now and break the unique key that step 9301 adds.
    exec(db, QStringLiteral("INSERT INTO ZARN_CONVERSAO_PASTA (ZARN_CONVERSAO_NOME_PASTA) "
                            "VALUES ('Mesma')"));
    exec(db, QStringLiteral("INSERT INTO ZARN_CONVERSAO_PASTA (ZARN_CONVERSAO_NOME_PASTA) "
                            "VALUES ('Mesma')"));
    // The engine builds the new key's index, and finds the duplicates, only at commit.
    const QList<UpgradeStep> steps = {
        {9301, QStringLiteral("Chave na commit"),
         QStringLiteral("ALTER TABLE ZARN_CONVERSAO_PASTA ADD CONSTRAINT UNQ_ZARN_PASTA_NOME "
                        "UNIQUE (ZARN_CONVERSAO_NOME_PASTA)")},
        {9302, QStringLiteral("Depois"), QStringLiteral("CREATE GENERATOR GEN_ZARN_DEPOIS")},
    };
    RecordingView view;
    TRepositoryUpgrade upgrade(db, &view);
    QStringList statements;
    // The error appears after the statement itself went through, so it has to be caught around the
    // commit as well; otherwise it would leave RunUpgradeSteps and step 9302 would not run.
    ASSERT_NO_THROW(upgrade.RunUpgradeSteps(steps, statements));
    EXPECT_EQ(upgrade.stepsRecorded(), 2);
    const auto recorded = rows(db, QStringLiteral("SELECT ZARN_VERSAO_ID, ZARN_ERRO, ZARN_MSG "
                                                  "FROM ZARN_VERSAO WHERE ZARN_VERSAO_ID > 9300 "
                                                  "ORDER BY 1"));
    ASSERT_EQ(recorded.size(), 2);
    EXPECT_EQ(text(recorded[0][1]), QStringLiteral("S"));
    EXPECT_TRUE(text(recorded[0][2]).startsWith(QStringLiteral("Ocorreu o Seguinte Erro: ")));
    // The constraint's name shows that the stored text is the commit's own error and not a later
    // one caused by it.
    EXPECT_TRUE(text(recorded[0][2]).contains(QStringLiteral("UNQ_ZARN_PASTA_NOME")))
        << text(recorded[0][2]).toStdString();
    EXPECT_EQ(text(recorded[1][1]), QStringLiteral("N"));
    // The failed step must leave nothing behind, so the constraint may not be in the catalogue.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_CONSTRAINTS WHERE "
                                        "RDB$CONSTRAINT_NAME = 'UNQ_ZARN_PASTA_NOME'")),
              0);
    // Nothing of the failed step is left open on the connection.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM MON$TRANSACTIONS WHERE "
                                        "MON$ATTACHMENT_ID = CURRENT_CONNECTION AND "
                                        "MON$TRANSACTION_ID <> CURRENT_TRANSACTION")),
              0);

    // A step that failed at commit has its row like any other and is not tried again.
    TRepositoryUpgrade again(db, &view);
    again.RunUpgradeSteps(steps, statements);
    EXPECT_EQ(again.stepsRecorded(), 0);
    removeConnection(db);
}

TEST_F(Repository, AStepThatAnotherStationRecordedMeanwhileIsNotAnError)
{
    QSqlDatabase db = openCopy();
    // A second connection to the same file plays the other workstation.
    QSqlDatabase other = openFirebird(db.databaseName());
    RecordingView view;
    // The hook fires after the upgrade has found step 9100 unrecorded and before it runs the
    // statement. By then the other side has made the table and recorded the step, so this side's
    // CREATE TABLE fails.
    view.beforeStep = [&] {
        exec(other, QStringLiteral("CREATE TABLE ZARN_OUTRA (X INTEGER)"));
        exec(other, QStringLiteral("INSERT INTO ZARN_VERSAO (ZARN_VERSAO_ID, ZARN_DESCRICAO, "
                                   "ZARN_DESENVOLVEDOR, ZARN_MSG) VALUES (9100, 'Outra', "
                                   "'MASTER', 'Atualização Executada Com Sucesso')"));
    };
    TRepositoryUpgrade upgrade(db, &view);
    QStringList statements;
    EXPECT_NO_THROW(upgrade.RunUpgradeSteps(
        {{9100, QStringLiteral("Outra"), QStringLiteral("CREATE TABLE ZARN_OUTRA (X INTEGER)")}},
        statements));
    // The step is done, only not by this connection, so it is neither counted nor shown as an
    // error.
    EXPECT_EQ(upgrade.stepsRecorded(), 0);
    EXPECT_TRUE(view.items.isEmpty());
    const auto row = rows(db, QStringLiteral("SELECT ZARN_ERRO FROM ZARN_VERSAO WHERE "
                                             "ZARN_VERSAO_ID = 9100"));
    ASSERT_EQ(row.size(), 1);
    // The insert above gave no ZARN_ERRO, so 'N' is the column's default and shows that the other
    // station's row was not overwritten with a failure.
    EXPECT_EQ(text(row[0][0]), QStringLiteral("N"));
    // The connection has no transaction left open: a new one starts.
    EXPECT_TRUE(db.transaction());
    db.rollback();
    removeConnection(other);
    removeConnection(db);
}

TEST_F(Repository, FolderAndProjectOrderBlocksNumberTheTree)
{
    QSqlDatabase db = openCopy();
    // Folders: 1 and 2 on top, 3 and 4 under 1, 5 under 3 (third level).
    exec(db, QStringLiteral("EXECUTE BLOCK AS BEGIN "
                            "INSERT INTO ZARN_CONVERSAO_PASTA VALUES (1, 'A', NULL, NULL); "
                            "INSERT INTO ZARN_CONVERSAO_PASTA VALUES (2, 'B', NULL, NULL); "
                            "INSERT INTO ZARN_CONVERSAO_PASTA VALUES (4, 'A2', 1, NULL); "
                            "INSERT INTO ZARN_CONVERSAO_PASTA VALUES (3, 'A1', 1, NULL); "
                            "INSERT INTO ZARN_CONVERSAO_PASTA VALUES (5, 'A11', 3, NULL); "
                            "INSERT INTO ZARN_CONVERSAO VALUES (10, 'p', 'N', 1, NULL, NULL); "
                            "INSERT INTO ZARN_CONVERSAO VALUES (11, 'p', 'N', 1, NULL, NULL); "
                            "INSERT INTO ZARN_CONVERSAO VALUES (12, 'p', 'N', 3, NULL, NULL); "
                            "INSERT INTO ZARN_CONVERSAO VALUES (13, 'p', 'N', 5, NULL, NULL); "
                            "INSERT INTO ZARN_CONVERSAO VALUES (15, 'p', 'N', NULL, NULL, NULL); "
                            "INSERT INTO ZARN_CONVERSAO VALUES (14, 'p', 'N', NULL, NULL, NULL); "
                            "END"));
    // Taking the three steps out of the history makes the next upgrade run them again, now against
    // the tree inserted above. The three recorded steps below are these.
    exec(db, QStringLiteral("DELETE FROM ZARN_VERSAO WHERE ZARN_VERSAO_ID IN (181, 183, 184)"));
    TRepositoryUpgrade upgrade(db);
    QStringList statements;
    upgrade.UpgradeRepository(statements);
    EXPECT_EQ(upgrade.stepsRecorded(), 3);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_ERRO = 'S'")),
              0);
    QList<int> folders;
    for (const auto &r : rows(db, QStringLiteral("SELECT ZARN_CONVERSAO_PASTA_ORDEM FROM "
                                                 "ZARN_CONVERSAO_PASTA ORDER BY 1 + "
                                                 "ZARN_CONVERSAO_PASTA_ID")))
        folders << r[0].toInt();
    // Read by folder id: 1 and 2 are numbered on top, 3 and 4 start again at 1 inside folder 1,
    // although 4 was inserted first, and 5 lies on the third level and gets 0.
    EXPECT_EQ(folders, (QList<int>{1, 2, 1, 2, 0}));
    // Projects outside a folder share the top level with folders 1 and 2, which have used up those
    // numbers, so 14 gets 3 and 15 gets 4.
    QList<int> projects;
    for (const auto &r : rows(db, QStringLiteral("SELECT ZARN_CONVERSAO_ORDEM FROM "
                                                 "ZARN_CONVERSAO ORDER BY ZARN_CONVERSAO_ID")))
        projects << r[0].toInt();
    // 10, 11 in folder 1; 12 in sub-folder 3; 13 too deep; 14, 15 outside after folder 2.
    EXPECT_EQ(projects, (QList<int>{1, 2, 1, 0, 3, 4}));
    removeConnection(db);
}

// A field whose ZARN_CONVERSAO_CAMPO_DEST_ATIN is 'S' has a generator named after its id. The test
// follows that generator through an unrelated update, the flag going off and on, and the deletion
// of the row.
TEST_F(Repository, AFieldKeepsItsSequenceUntilItsFlagIsCleared)
{
    QSqlDatabase db = openCopy();
    exec(db, QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, "
                            "ZARN_BLOQUEADO) VALUES (1, 'P', 'N')"));
    exec(db, QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, "
                            "ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
                            "ZARN_CONVERSAO_ORDEM) VALUES (1, 1, 'T', 1)"));
    exec(db, QStringLiteral("INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, "
                            "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CONVERTE, "
                            "ZARN_CONVERSAO_CAMPO_DEST_ATIN) VALUES (1, 'ID', 'S', 'S')"));
    const int id = scalar(db, QStringLiteral("SELECT ZARN_CONVERSAO_CAMPOS_ID FROM "
                                             "ZARN_CONVERSAO_CAMPOS"));
    // The generator's name contains the id, and the queries below have it written out as 1, so the
    // test cannot go on with another id.
    ASSERT_EQ(id, 1);
    const QString exists = QStringLiteral("SELECT COUNT(*) FROM RDB$GENERATORS WHERE "
                                          "RDB$GENERATOR_NAME = 'GEN_CAMPOS_ID_1'");
    EXPECT_EQ(scalar(db, exists), 1);
    // GEN_ID adds its step and returns the new value, so each of these checks also moves the
    // sequence on: first 1, then 2.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT GEN_ID(GEN_CAMPOS_ID_1, 1) FROM RDB$DATABASE")), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT GEN_ID(GEN_CAMPOS_ID_1, 1) FROM RDB$DATABASE")), 2);
    // An unrelated update keeps the sequence and its value.
    exec(db, QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_DEFAULT = 'x'"));
    EXPECT_EQ(scalar(db, exists), 1);
    // A value of 3 proves that the update left the generator alone. One dropped and made again
    // would give 1, though it would pass the check that it exists.
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT GEN_ID(GEN_CAMPOS_ID_1, 1) FROM RDB$DATABASE")), 3);
    exec(db,
         QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_DEST_ATIN = 'N'"));
    EXPECT_EQ(scalar(db, exists), 0);
    exec(db,
         QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_DEST_ATIN = 'S'"));
    EXPECT_EQ(scalar(db, exists), 1);
    // Deleting the row does not drop the generator; it is the change of the flag that does.
    exec(db, QStringLiteral("DELETE FROM ZARN_CONVERSAO_CAMPOS"));
    EXPECT_EQ(scalar(db, exists), 1);
    removeConnection(db);
}

TEST_F(Repository, ReprocessAndMarkAsExecutedChangeOneStep)
{
    QSqlDatabase db = openCopy();
    // Step 50 is turned into a failed one by hand, so the test does not depend on a real step
    // going wrong.
    exec(db, QStringLiteral("UPDATE ZARN_VERSAO SET ZARN_ERRO = 'S', ZARN_MSG = 'falhou' "
                            "WHERE ZARN_VERSAO_ID = 50"));
    RecordingView view;
    TRepositoryUpgrade upgrade(db, &view);
    auto history = upgrade.LoadVersionHistory();
    ASSERT_EQ(history.size(), usedStepCount());
    // The history is listed newest first, so the highest step number comes at the top.
    EXPECT_EQ(history.first().step, 218);
    // The item is searched for by number because its place in the list changes when steps are
    // added. The ASSERT_NE below has to stay before the iterator is used.
    const auto failed = std::find_if(history.begin(), history.end(),
                                     [](const VersionListItem &i) { return i.step == 50; });
    ASSERT_NE(failed, history.end());
    EXPECT_TRUE(failed->isError);
    EXPECT_EQ(failed->description, QStringLiteral("(Erro)Criando Campo ZARN_DICIONARIO_ITEM_KEY."));
    EXPECT_EQ(failed->dateText, QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));

    ScopedRecordingSink guard;
    // The method asks for confirmation and the sink answers from its queue. A refusal makes it
    // return false, and the step stays failed for the second call.
    guard.sink.queueAnswer(false);
    EXPECT_FALSE(upgrade.MarkVersionExecuted(50));
    guard.sink.queueAnswer(true);
    EXPECT_TRUE(upgrade.MarkVersionExecuted(50));
    EXPECT_EQ(guard.sink.entries().last().text, QStringLiteral("Processo Efetuado com Sucesso."));
    const auto marked = rows(db, QStringLiteral("SELECT ZARN_ERRO, ZARN_MSG FROM ZARN_VERSAO "
                                                "WHERE ZARN_VERSAO_ID = 50"));
    EXPECT_EQ(text(marked[0][0]), QStringLiteral("N"));
    EXPECT_EQ(text(marked[0][1]), QStringLiteral("Atualização Executada Com Sucesso."));

    // Reprocessing step 50 runs it again: its column exists, so it is now recorded as failed.
    guard.sink.queueAnswer(true);
    // Reprocessing does not run the statement itself. It takes the step out of the history, so the
    // count is 0 until the next upgrade runs it.
    EXPECT_TRUE(upgrade.ReprocessVersion(50));
    EXPECT_EQ(
        scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_VERSAO_ID = 50")),
        0);
    QStringList statements;
    upgrade.UpgradeRepository(statements);
    // Just step 50 was missing from the history, so one step is recorded and the others are left
    // as they were.
    EXPECT_EQ(upgrade.stepsRecorded(), 1);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_VERSAO_ID = "
                                        "50 AND ZARN_ERRO = 'S'")),
              1);
    removeConnection(db);
}

// The same way of working against a real server, whose address and login come from environment
// variables. Unlike a new local repository, one made on a server has no steps done yet, so the
// first upgrade has to run the full list.
TEST(RepositoryOnServer, CreatedAndUpgradedOnAFirebirdServer)
{
    const QString host = qEnvironmentVariable("TOLVAREN_TEST_FIREBIRD_HOST");
    TOLVAREN_REQUIRE_SERVER(!host.isEmpty(), "Firebird 3 server");
    const int port = qEnvironmentVariableIntValue("TOLVAREN_TEST_FIREBIRD_PORT");
    const QString user = qEnvironmentVariable("TOLVAREN_TEST_FIREBIRD_USER");
    const QString password = qEnvironmentVariable("TOLVAREN_TEST_FIREBIRD_PASSWORD");
    const QString folder = qEnvironmentVariable("TOLVAREN_TEST_FIREBIRD_DB");
    // The server outlives a test run, so the name must not repeat across runs either.
    const QString path = QDir(folder).filePath(
        QStringLiteral("repo-%1-%2.gdb")
            .arg(QCoreApplication::applicationPid())
            .arg(QDateTime::currentMSecsSinceEpoch()));
    // Firebird's form for a database on a server, host/port:path. The path is one on the server's
    // machine.
    const QString database = QStringLiteral("%1/%2:%3").arg(host).arg(port).arg(path);
    ScopedRecordingSink guard;
    ASSERT_TRUE(CreateRepositoryDatabase(database, user, password, QStringLiteral("8192"),
                                         QStringLiteral("ISO8859_1"), QStringLiteral("3")))
        << (guard.sink.entries().isEmpty() ? std::string()
                                           : guard.sink.entries().first().text.toStdString());
    // The same name again: the server refuses it and the causes are shown.
    EXPECT_FALSE(CreateRepositoryDatabase(database, user, password, QStringLiteral("8192"),
                                          QStringLiteral("ISO8859_1"), QStringLiteral("3")));
    EXPECT_TRUE(guard.sink.entries().last().text.startsWith(
        QStringLiteral("Ocorreu o Seguinte erro ao Criar Base de conhecimento: ")));

    // The driver takes host, port and path one by one, so the combined text used for the creation
    // is not used here.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"),
                                                uniqueConnectionName(QStringLiteral("fbserver")));
    db.setHostName(host);
    db.setPort(port);
    db.setDatabaseName(path);
    db.setUserName(user);
    db.setPassword(password);
    ASSERT_TRUE(db.open()) << db.lastError().text().toStdString();
    {
        TRepositoryUpgrade upgrade(db);
        QStringList statements;
        upgrade.UpgradeRepository(statements);
        // Compare with the local creation, where the upgrade afterwards records 0 steps.
        EXPECT_EQ(upgrade.stepsRecorded(), usedStepCount());
    }
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO WHERE ZARN_ERRO = 'N'")),
              usedStepCount());
    // The count above would only say that something failed; this adds the number and the error
    // text of each failed step to the report.
    for (const auto &r : rows(db, QStringLiteral("SELECT ZARN_VERSAO_ID, ZARN_MSG FROM "
                                                 "ZARN_VERSAO WHERE ZARN_ERRO <> 'N'")))
        ADD_FAILURE() << r[0].toInt() << ": " << text(r[1]).toStdString();
    {
        TRepositoryUpgrade again(db);
        QStringList statements;
        again.UpgradeRepository(statements);
        EXPECT_EQ(again.stepsRecorded(), 0);
    }
    removeConnection(db);
}

// Only settings marked createdByInit are written by InitDefaultConfig. Each must be there once,
// and the total at the end shows that the table holds nothing else.
TEST_F(Repository, AnUpgradedRepositoryTakesTheDefaultSettings)
{
    QSqlDatabase db = openCopy();
    InitDefaultConfig(db);
    int expected = 0;
    for (const ConfigDefault &setting : configDefaults()) {
        if (!setting.createdByInit)
            continue;
        ++expected;
        EXPECT_EQ(rows(db,
                       QStringLiteral("SELECT 1 FROM ZARN_CONFIGURACAO WHERE "
                                      "ZARN_CONFIGURACAO_NOME = ?"),
                       {setting.key})
                      .size(),
                  1)
            << setting.key.toStdString();
    }
    // With an empty list of defaults the loop would check nothing and 0 would equal 0, so the test
    // insists on at least one setting.
    EXPECT_GT(expected, 0);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONFIGURACAO")), expected);
    removeConnection(db);
}

TEST(RepositoryCreation, CallerDefaultsFollowTheHomeFolder)
{
    TempDir home;
    // The variable belongs to the whole process, so its value is kept and put back at the end for
    // the tests that follow.
    const QByteArray previous = qgetenv("TOLVAREN_HOME");
    qputenv("TOLVAREN_HOME", home.path().toUtf8());
    SettingsFile settings(home.filePath(QStringLiteral("Tolvaren.cfg")));
    RepositoryCreateArguments defaults = defaultRepositoryCreateArguments(settings);
    const QString file = QDir(home.path()).filePath(QStringLiteral("Dados/Tolvaren.GDB"));
    // Without a Firebird root in the home folder the suggested database is reached through a
    // server, hence the host in front of the file.
    EXPECT_EQ(defaults.Database, QStringLiteral("127.0.0.1:") + file);
    // Asking for the defaults also creates the folder for the database file, so a creation with
    // these values has a place to write to.
    EXPECT_TRUE(QFileInfo(QDir(home.path()).filePath(QStringLiteral("Dados"))).isDir());
    EXPECT_EQ(defaults.UserName, QStringLiteral("SYSDBA"));
    EXPECT_EQ(defaults.Password, QStringLiteral("masterkey"));
    EXPECT_EQ(defaults.PageSize, QStringLiteral("8192"));
    EXPECT_EQ(defaults.CharSet, QStringLiteral("ISO8859_1"));
    EXPECT_EQ(defaults.Dialect, QStringLiteral("3"));

    // Our Firebird root in the home folder: the embedded engine, no host; the password is
    // a setting.
    ensureFirebirdRoot(home.path());
    // Written after the first call, so the two results show the password with and without the
    // setting.
    settings.writeValue(QStringLiteral("CriacaoBaseTolvaren"), QStringLiteral("SenhaAdministrador"),
                        QStringLiteral("outra"));
    defaults = defaultRepositoryCreateArguments(settings);
    // With the root present the same file is named without a host, which makes the client open it
    // with the embedded engine.
    EXPECT_EQ(defaults.Database, file);
    EXPECT_EQ(defaults.Password, QStringLiteral("outra"));
    qputenv("TOLVAREN_HOME", previous);
}
