/*
 * Checks what happens to a project's table and field rows when they are posted: defaults and keys
 * are filled in, flags are adjusted, and a table is accepted or refused as finished. Rows are
 * edited through the in-memory tables of the rules object, and the result is then mostly read back
 * by SQL from the repository, so a test sees what was really written. The target engine comes from
 * shared global settings, which the tests change between steps. Warnings and questions are caught
 * by a recording sink that has to exist before the post that raises them.
 */
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/projecttablerules.h"
#include "repositoryfixture.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Each test starts with one unlocked project, number 1, no finished table, and Firebird 3 as
// target.
class ProjectTableRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UpgradedRepository::instance().created);
        db = UpgradedRepository::instance().openCopy(dir.path());
        exec(db, QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, "
                                "ZARN_BLOQUEADO) VALUES (1, 'P', 'N')"));
        // Global state shared with the rules. The project number must be that of the row just
        // inserted, since new table rows are stored under it.
        currentConnections().CurrentProjectId = 1;
        currentConnections().TargetEngineName = QStringLiteral("Firebird");
        currentConnections().TargetEngineVersion = QStringLiteral("3");
        rules = std::make_unique<TProjectTableRules>(db);
        rules->openTables(1);
    }
    void TearDown() override
    {
        // The rules work on this connection, so they go first. The global settings are put back to
        // their defaults so that the next test does not inherit a target engine.
        rules.reset();
        currentConnections() = CurrentConnections();
        removeConnection(db);
    }

    // A new table row (optionally with a source and fields) saved as not finished.
    int newTable(const QVariant &source, int mode, QList<QStringList> fields = {})
    {
        // The source is a QVariant so that a caller can also pass a null one. The finished flag is
        // left alone here; only finish() sets it.
        TMemTable &t = rules->cdsConvTabelas();
        t.Append();
        t.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO"), QStringLiteral("T"));
        t.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM"), source);
        t.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_TP_EXEC"), mode);
        t.Post();
        // Nothing here sets the id; it is read from the row once that is posted, and the fields
        // need it to refer to their table.
        const int id = t.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID")).toInt();
        // Opened for the new id before any field is appended, so the field table is on this row's
        // fields and not on those of an earlier one.
        rules->openFields(id);
        for (const QStringList &f : fields) {
            TMemTable &c = rules->cdsCampos();
            c.Append();
            c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID"), id);
            // Each field list holds destination name, copied, key and match, in that order; a
            // shorter list would be read past its end.
            c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO"), f[0]);
            c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CONVERTE"), f[1]);
            c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CAMPO_PK"), f[2]);
            c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH"), f[3]);
            c.Post();
        }
        return id;
    }
    // Marks the current table row finished and returns the flag stored in the repository.
    QString finish(int id)
    {
        TMemTable &t = rules->cdsConvTabelas();
        // Several tables may exist by now, so the row is looked up by id. EXPECT is used because
        // ASSERT cannot return from a function that gives back a value.
        EXPECT_TRUE(t.Locate(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID"), id));
        t.Edit();
        t.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_VERIFICADO"), QStringLiteral("S"));
        t.Post();
        // Read from the database and not from the row in memory: the post may turn the requested S
        // into N, and the stored flag is the one that counts.
        return text(rows(db,
                         QStringLiteral("SELECT ZARN_CONVERSAO_VERIFICADO FROM "
                                        "ZARN_CONVERSAO_TABELAS WHERE "
                                        "ZARN_CONVERSAO_TABELAS_ID = ?"),
                         {id})
                        .value(0)
                        .value(0));
    }

    TempDir dir;
    QSqlDatabase db;
    // Declared last, so even without TearDown it would be destroyed before the connection and the
    // folder.
    std::unique_ptr<TProjectTableRules> rules;
};

} // namespace

TEST_F(ProjectTableRules, ANewRowGetsItsDefaultsKeyAndProjectAndIsWrittenAtOnce)
{
    // Sets the key generator so that the next key is known: 40 now, 41 for the row below.
    exec(db, QStringLiteral("SET GENERATOR GEN_ZARN_CONVERSAO_TABELAS_ID TO 40"));
    ScopedRecordingSink guard;
    TMemTable &t = rules->cdsConvTabelas();
    t.Append();
    // The default order is there right after Append, before anything is posted.
    EXPECT_EQ(t.FieldValue(QStringLiteral("ZARN_CONVERSAO_ORDEM")).toInt(), 999);
    t.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO"), QStringLiteral("CLIENTE"));
    // Asks for finished although no source was given, which the post has to refuse without losing
    // the row.
    t.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_VERIFICADO"), QStringLiteral("S"));
    t.Post();
    // No source: only the first warning, and the row is saved as not finished.
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().text,
              QStringLiteral("Atenção Tabela Não pode ser marcada como finalizada pois não "
                             "existe Tabela/SQL de Origem Informado."));
    const auto stored = rows(db, QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ID, "
                                                "ZARN_CONVERSAO_ID, ZARN_CONVERSAO_VERIFICADO, "
                                                "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_DATA_FINCV, "
                                                "ZARN_CONVERSAO_DATA_INICV FROM "
                                                "ZARN_CONVERSAO_TABELAS"));
    ASSERT_EQ(stored.size(), 1);
    // The key is the generator's 40 plus one, and the project is the current one; the test set
    // neither on the row.
    EXPECT_EQ(stored[0][0].toInt(), 41);
    EXPECT_EQ(stored[0][1].toInt(), 1);
    EXPECT_EQ(text(stored[0][2]), QStringLiteral("N"));
    EXPECT_EQ(stored[0][3].toInt(), 999);
    // The end date stays empty because the row was refused as finished, while the start date is
    // filled in at once.
    EXPECT_TRUE(stored[0][4].isNull());
    EXPECT_FALSE(stored[0][5].isNull());

    // A blank default is stored as NULL; a delete reaches the repository too.
    rules->openFields(41);
    TMemTable &c = rules->cdsCampos();
    c.Append();
    c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID"), 41);
    c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO"), QStringLiteral("ID"));
    c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CONVERTE"), QStringLiteral("S"));
    c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"), QStringLiteral("   "));
    c.Post();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS WHERE "
                                        "ZARN_CONVERSAO_CAMPO_DEFAULT IS NULL")),
              1);
    // Edits the row just posted, so an update has to find the same record again instead of adding
    // another.
    c.Edit();
    c.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO"), QStringLiteral("CODIGO"));
    c.Post();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS WHERE "
                                        "ZARN_CONVERSAO_CAMPO_DESTINO = 'CODIGO'")),
              1);
    // Only the table row is deleted here, yet its field is expected to be gone as well.
    t.Delete();
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_TABELAS")), 0);
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS")), 0);
}

// Tries to finish one new table per case and compares the stored flag and the number of warnings.
// A refusal gives N with exactly one warning, a success S with none.
TEST_F(ProjectTableRules, FinishChecksByTargetAndMode)
{
    struct Case
    {
        const char *target;
        int mode;
        QList<QStringList> fields; // name, copied, key, match
        const char *expectedFlag;
        int warnings;
    };
    const QStringList keyMatch = {"ID", "S", "S", "S"};
    const QStringList plainCopied = {"NOME", "S", "N", "N"};
    const QStringList plainMatch = {"NOME", "S", "N", "S"};
    // The flags decide, not just the number of fields. In mode 3 a copied match field that is no
    // key is enough for Firebird but not for SQLite, and Oracle refuses a lone key that is also a
    // match until a second, non-key match field joins it. In mode 4 Firebird refuses a field that
    // is neither key nor match and takes one that is both.
    const Case cases[] = {
        {"Firebird", 1, {plainCopied}, "S", 0},
        {"Firebird", 2, {}, "N", 1}, // no copied field
        {"CSV", 1, {}, "S", 0},      // file targets need no field
        {"Firebird", 3, {plainCopied}, "N", 1},
        {"Firebird", 3, {plainMatch}, "S", 0},
        {"Oracle", 3, {keyMatch}, "N", 1}, // the second count fails although the first passes
        {"Oracle", 3, {keyMatch, plainMatch}, "S", 0},
        {"SQLite", 3, {plainMatch}, "N", 1},
        {"Firebird", 4, {plainCopied}, "N", 1},
        {"Firebird", 4, {keyMatch}, "S", 0},
    };
    for (const Case &c : cases) {
        // Changed while the rules object stays the same one, so the target must be read when a row
        // is posted, not remembered from when the rules were built.
        currentConnections().TargetEngineName = QLatin1String(c.target);
        const int id = newTable(QStringLiteral("select 1"), c.mode, c.fields);
        // Created after the table and its fields are saved, so only messages from finishing are
        // counted.
        ScopedRecordingSink guard;
        EXPECT_EQ(finish(id), QLatin1String(c.expectedFlag)) << c.target << " mode " << c.mode;
        EXPECT_EQ(guard.sink.entries().size(), c.warnings) << c.target << " mode " << c.mode;
    }
}

TEST_F(ProjectTableRules, CouchDbChecksTheStoredSourceAndValueMappingsAsk)
{
    currentConnections().TargetEngineName = QStringLiteral("CouchDB");
    // Mode 3 without any field row: here the source text, which mentions _rev, is enough to
    // finish.
    const int couch = newTable(QStringLiteral("load _rev from x"), 3);
    EXPECT_EQ(finish(couch), QStringLiteral("S"));

    currentConnections().TargetEngineName = QStringLiteral("Firebird");
    const int id = newTable(QStringLiteral("select 1"), 1, {{"ID", "S", "N", "N"}});
    // Ties a value mapping to the new table through its id. The table itself would pass the
    // checks, so the question it raises is the only obstacle left.
    exec(db, QStringLiteral("INSERT INTO ZARN_FROMTO_SETTINGS (ZARN_CONVERSAO_ID, "
                            "ZARN_FROMTO_SETTINGS_ALIAS, ZARN_CONVERSAO_TABELAS_ID, "
                            "ZARN_FROMTO_SETTINGS_TABLE_T, ZARN_FROMTO_SETTINGS_FIELD_T_GT, "
                            "ZARN_FROMTO_SETTINGS_TP_T_ST, ZARN_FROMTO_SETTINGS_FIELD_T_DP, "
                            "ZARN_FROMTO_SETTINGS_TP_S_FIND, ZARN_FROMTO_SETTINGS_SQLFD_S, "
                            "ZARN_FROMTO_SETTINGS_FIELD_S_GT, ZARN_FROMTO_SETTINGS_FIELD_S_DP) "
                            "VALUES (1, 'dp', %1, 'T', 'ID', 1, 'A', 1, 's', 'B', 'C')")
                 .arg(id));
    ScopedRecordingSink guard;
    // The answer must be waiting before the post asks. A no keeps the table unfinished, and the
    // row can be tried again.
    guard.sink.queueAnswer(false);
    EXPECT_EQ(finish(id), QStringLiteral("N"));
    ASSERT_EQ(guard.sink.questions().size(), 1);
    // The second try finds its own answer, yes, and goes through.
    guard.sink.queueAnswer(true);
    EXPECT_EQ(finish(id), QStringLiteral("S"));
    // Finishing also fills the end date, which stays empty on a refused row.
    EXPECT_FALSE(rows(db,
                      QStringLiteral("SELECT ZARN_CONVERSAO_DATA_FINCV FROM "
                                     "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_TABELAS_ID "
                                     "= ?"),
                      {id})[0][0]
                     .isNull());
}

// For this target in mode 3, copied and match are brought into line when a field is posted; the
// table is never marked finished here.
TEST_F(ProjectTableRules, SqlServerUpdateOrInsertCopiesEveryMatchFieldAndMatchesEveryCopy)
{
    currentConnections().TargetEngineName = QStringLiteral("SQLServer");
    // One field of each sort: A is match only, B is copied only, C is neither.
    const int id = newTable(QStringLiteral("select 1"), 3,
                            {{"A", "N", "N", "S"}, {"B", "S", "N", "N"}, {"C", "N", "N", "N"}});
    const auto stored = rows(db,
                             QStringLiteral("SELECT ZARN_CONVERSAO_CAMPO_DESTINO, "
                                            "ZARN_CONVERSAO_CONVERTE, "
                                            "ZARN_CONVERSAO_CAMPOS_MATCH FROM "
                                            "ZARN_CONVERSAO_CAMPOS WHERE "
                                            "ZARN_CONVERSAO_TABELAS_ID = ? ORDER BY 1"),
                             {id});
    ASSERT_EQ(stored.size(), 3);
    // Copied and match flags joined: A went from NS to SS and B from SN to SS, while C below keeps
    // NN, so a field with neither flag is not pulled in. Sorting by name fixes the row order.
    EXPECT_EQ(text(stored[0][1]) + text(stored[0][2]), QStringLiteral("SS"));
    EXPECT_EQ(text(stored[1][1]) + text(stored[1][2]), QStringLiteral("SS"));
    EXPECT_EQ(text(stored[2][1]) + text(stored[2][2]), QStringLiteral("NN"));
}
