// Projects whose fields use user code and value mappings, stored in a repository and run end
// to end through RunConversion: what arrives in the target, the lines of the run and the log
// rows it leaves.
#include "code/codefunctions.h"
#include "runfixture.h"
#include "usercodefixture.h"

#include <QImage>
#include <QThread>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// A value-mapping setting of a project's table, with its file.
int addMapping(Project &project, int tableId, const QString &fields, const QString &path,
               bool clearLink)
{
    // Counts across all calls in the process, so each setting gets an alias of its own: depara 1,
    // depara 2 and so on.
    static int alias = 0;
    project.repo.transaction();
    QSqlQuery q(project.repo);
    // The six placeholders are filled by position, in the order of the bindings below: project,
    // alias, table, fields, path and clear-link flag. Adding or moving a column means moving its
    // binding as well. The constants fill columns that do not vary between these mappings.
    EXPECT_TRUE(q.prepare(QStringLiteral(
        "INSERT INTO ZARN_FROMTO_SETTINGS (ZARN_CONVERSAO_ID, ZARN_FROMTO_SETTINGS_ALIAS, "
        "ZARN_CONVERSAO_TABELAS_ID, ZARN_FROMTO_SETTINGS_TABLE_T, ZARN_FROMTO_SETTINGS_FIELD_T_GT, "
        "ZARN_FROMTO_SETTINGS_TP_T_ST, ZARN_FROMTO_SETTINGS_FIELD_T_DP, "
        "ZARN_FROMTO_SETTINGS_TP_S_FIND, ZARN_FROMTO_SETTINGS_SQLFD_S, "
        "ZARN_FROMTO_SETTINGS_FIELD_S_GT, ZARN_FROMTO_SETTINGS_FIELD_S_DP, "
        "ZARN_FROMTO_SETTINGS_PATHFILE, ZARN_FROMTO_SETTINGS_ACTIVE, "
        "ZARN_FROMTO_SETTINGS_CL_PATH) VALUES (?, ?, ?, 'T', ?, 1, 'X', 1, 'SELECT 1', 'X', "
        "'X', ?, 'S', ?) RETURNING ZARN_FROMTO_SETTINGS_ID")));
    q.addBindValue(project.id);
    q.addBindValue(QStringLiteral("depara %1").arg(++alias));
    q.addBindValue(tableId);
    // Several fields are given in one text, parted by ||, as in status||qtd.
    q.addBindValue(fields);
    q.addBindValue(path);
    q.addBindValue(clearLink ? QStringLiteral("S") : QStringLiteral("N"));
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    // RETURNING hands the new id back as a result row, so the query has to be moved to that row
    // before the value is read.
    EXPECT_TRUE(q.next());
    const int id = q.value(0).toInt();
    // The result is released before the commit, so that no cursor of this query is still open on
    // the transaction.
    q.finish();
    project.repo.commit();
    return id;
}

// Turns a target field into one fed by user code (and optionally a source field and a
// default).
void setCode(Project &project, int tableId, const QString &field, const QString &body,
             const QString &source = QString())
{
    // Code runs for a field only with both marks set: the general one for conversion and the one
    // that turns the code on.
    project.setField(tableId, field, QStringLiteral("ZARN_CONVERSAO_CONVERTE"),
                     QStringLiteral("S"));
    project.setField(tableId, field, QStringLiteral("ZARN_CONVERSAO_CAMPOS_CODE_ATV"),
                     QStringLiteral("S"));
    project.setField(tableId, field, QStringLiteral("ZARN_CONVERSAO_CAMPOS_CODE"),
                     QStringLiteral("function fMain(_AValue: Variant): Variant;\n") + body);
    // Without a source argument the field keeps the source that is already stored for it.
    if (!source.isEmpty())
        project.setField(tableId, field, QStringLiteral("ZARN_CONVERSAO_CAMPO_ORIGEM"), source);
}

// A default needs the conversion mark as well. The value may be a plain text such as 0, a source
// column written as {<cod>}, or the name of a built-in conversion such as FLOADFILEBINARY.
void setDefault(Project &project, int tableId, const QString &field, const QString &value)
{
    project.setField(tableId, field, QStringLiteral("ZARN_CONVERSAO_CONVERTE"),
                     QStringLiteral("S"));
    project.setField(tableId, field, QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"), value);
}

QByteArray fileBytes()
{
    // The length is given because the first byte is zero: taken as a C string, the array would be
    // empty. A run that treated these bytes as text would be likely to change them, FF not being
    // valid UTF-8.
    return QByteArray("\x00\x01\x02\xFF", 4);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // A failed assertion leaves only this helper, and the calling test goes on without the file.
    // The data reaches the disk when f is destroyed at the end.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Empty because the engine parameter is all the tests need; the instantiation at the end of the
// file supplies its values.
class UserCodeRun : public ::testing::TestWithParam<TargetEngine>
{
};

// One table through every kind of per-field work: user code (a stored function shared by two
// fields, Skip, a raised error, a counter reset, queries on both connections, the previous
// record), value mappings with and without the clear-link flag, and binary values from
// files, pictures and Base64. Rows that cannot be written as mapped fail alone.
TEST_P(UserCodeRun, aProjectWithCodeAndMappingsArrivesAsComputed)
{
    TempDir dir;
    bool available = false;
    Side target = makeTargetSide(GetParam(), dir.path(), available);
    TOLVAREN_REQUIRE_SERVER(available, targetName(GetParam()));
    const bool pg = GetParam() == TargetEngine::PostgreSQL;
    const QString table = uniqueTable(QStringLiteral("uc_run"));
    // The two engines name their binary column type differently, and the other types in the CREATE
    // TABLE are accepted by both.
    const QString bytes = pg ? QStringLiteral("BYTEA") : QStringLiteral("LONGBLOB");
    // zero, nada and falso receive values that are easily mistaken for empty ones, and anterior
    // receives an empty text, which also has to stay apart from NULL.
    run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, nome VARCHAR(80), "
                                   "status VARCHAR(20), valor NUMERIC(18,4), seq INTEGER, foto %2, "
                                   "arq %2, anexo %2, copia %2, anterior VARCHAR(80), total "
                                   "INTEGER, mesmo VARCHAR(5), zero INTEGER, qtd INTEGER, "
                                   "nada NUMERIC(5,2), falso BOOLEAN)")
                        .arg(table, bytes)});

    Project project;
    Side source{QStringLiteral("SQLite"), QString(),
                sqliteDescription(dir.filePath(QStringLiteral("origem.db"))),
                openSqlite(dir.filePath(QStringLiteral("origem.db")))};
    run(source.db, {QStringLiteral("CREATE TABLE clientes (id INTEGER, nome TEXT, cod TEXT, "
                                   "valor TEXT, foto BLOB, arq TEXT)")});
    const QByteArray jpeg = pictureBytes(4, 3);
    // Each row has its purpose. 1 takes the plain path with blanks, a quote and a long decimal; 2
    // has escapes, a line break and a missing file; 3 is skipped by code; 4 raises an error; 5
    // names a file outside the folder; 6 maps to a value that is no integer; 7 has a key without a
    // mapping. So 1, 2 and 7 arrive, 4, 5 and 6 are refused, and 3 is skipped.
    insertRows(source.db, QStringLiteral("INSERT INTO clientes VALUES (?, ?, ?, ?, ?, ?)"),
               {{1, QStringLiteral("  joão d'ávila  "), QStringLiteral("1"),
                 QStringLiteral("12345678901234,5678"), jpeg, QStringLiteral("doc.bin")},
                {2, QStringLiteral("ZÉ \\ \"aspas\"\nlinha"), QStringLiteral("2"),
                 QStringLiteral("0"), QVariant(), QStringLiteral("sub/falta.bin")},
                {3, QStringLiteral("pular"), QStringLiteral("9"), QStringLiteral("1"), QVariant(),
                 QVariant()},
                {4, QStringLiteral("erro"), QStringLiteral("1"), QStringLiteral("2"), QVariant(),
                 QVariant()},
                {5, QStringLiteral("Ana"), QStringLiteral("1"), QStringLiteral("3,5"), QVariant(),
                 QStringLiteral("../fora.bin")},
                {6, QStringLiteral("Bia"), QStringLiteral("3"), QStringLiteral("2,5"), QVariant(),
                 QVariant()},
                {7, QStringLiteral("Caio"), QStringLiteral("9"), QStringLiteral("-0,0001"),
                 QVariant(), QVariant()}});

    // Files under the folder the settings allow; one outside it.
    const QString files = dir.filePath(QStringLiteral("arquivos"));
    QDir().mkpath(files);
    writeFile(files + QStringLiteral("/doc.bin"), fileBytes());
    // This file exists, so row 5 can only be refused for where the file lies and not because it is
    // missing.
    writeFile(dir.filePath(QStringLiteral("fora.bin")), QByteArray("segredo"));
    project.setConfig(UserFilesFolderKey, files);

    // The ORDER BY matters: the counter, the previous record and the row count below all depend on
    // the rows coming in by id.
    const int tableId = project.addTable(
        table, QStringLiteral("SELECT * FROM clientes ORDER BY id"), 1, source, target);
    // Stored once and called from the code of both nome and status. It trims and converts to upper
    // case, so the first name becomes JOÃO D'ÁVILA.
    addStoredFunction(project.repo, 1, project.id, QStringLiteral("Limpa"),
                      QStringLiteral("Limpa(S: String): String;"),
                      QStringLiteral("function Limpa(S: String): String;\nbegin\n"
                                     "  Result := AnsiUpperCase(Trim(S));\nend;"));
    // The skip tests the source record and not _AValue, while the error tests _AValue. Row 4
    // raises, and row 3 sets Skip and leaves no row and no error.
    setCode(project, tableId, QStringLiteral("nome"),
            QStringLiteral("begin\n"
                           "  if _AValue = 'erro' then fRaiseException('Nome recusado: ' + "
                           "_AValue);\n"
                           "  if fGetValueString('nome', GetIdCurrentConnection) = 'pular' then "
                           "Skip := True;\n"
                           "  Result := Limpa(_AValue);\nend;"));
    // Default, mapping and code work one after the other: cod 1 is mapped to ativo, and the code
    // then turns it into ATIVO. Key 9 has no mapping and passes through as 9.
    setDefault(project, tableId, QStringLiteral("status"), QStringLiteral("{<cod>}"));
    setCode(project, tableId, QStringLiteral("status"),
            QStringLiteral("begin\n  Result := Limpa(fiif(_AValue = '', 'sem', _AValue));\nend;"),
            QStringLiteral("cod"));
    setDefault(project, tableId, QStringLiteral("seq"), QStringLiteral("0"));
    // This mark makes the field a counter that goes up by one with each source row, starting from
    // the default: 0 gives 1 for the first row.
    project.setField(tableId, QStringLiteral("seq"),
                     QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_ATIN"), QStringLiteral("S"));
    // _AValue is already 2 when row 2 resets the counter to 100, so row 2 still gets 2. Rows 3 to
    // 7 then take 101 to 105. Skipped and refused rows use up their number, which is why row 7
    // arrives with 105.
    setCode(project, tableId, QStringLiteral("seq"),
            QStringLiteral("begin\n  if fGetValueField('id', GetIdCurrentConnection) = 2 then "
                           "fResetSequence(100, GetIdCurrentConnection);\n"
                           "  Result := _AValue;\nend;"));
    setDefault(project, tableId, QStringLiteral("foto"), QStringLiteral("FJPEGTOPNG"));
    // The source column holds a file name, and the target receives the content of that file.
    setDefault(project, tableId, QStringLiteral("arq"), QStringLiteral("FLOADFILEBINARY"));
    // The file name is fixed in the code, so each written row gets the same bytes whatever its
    // source holds.
    setCode(project, tableId, QStringLiteral("anexo"),
            QStringLiteral("begin\n  Result := fLoadFileBinary('doc.bin');\nend;"));
    // Rows without a picture are answered with Null before the conversion is tried. Row 1 goes the
    // same way as foto, but through code instead of a default.
    setCode(project, tableId, QStringLiteral("copia"),
            QStringLiteral("begin\n  if VarToStr(_AValue) = '' then Result := Null\n"
                           "  else Result := fJpegToPng(_AValue);\nend;"),
            QStringLiteral("foto"));
    // The previous record is the one read before from the source, written or not: row 7 gets Bia
    // from row 6, which was refused. Row 1 has no record before it and gets an empty text. The
    // name NOME finds the column nome, so case does not matter.
    setCode(project, tableId, QStringLiteral("anterior"),
            QStringLiteral("begin\n  Result := fGetValueFieldPrior('NOME', "
                           "GetIdCurrentConnection);\nend;"),
            QStringLiteral("nome"));
    // Counts the target rows while the run is still filling the table, so the query has to see
    // rows this run has just written. Row 1 finds 0, row 2 finds 1 and row 7 finds 2, since rows 3
    // to 6 never arrived.
    setCode(project, tableId, QStringLiteral("total"),
            QStringLiteral("var r: TfStringArray;\nbegin\n"
                           "  r := fGetValueSql('SELECT COUNT(*) AS n FROM %1', tcDestino, "
                           "GetIdCurrentConnection);\n  Result := StrToInt(r[0]);\nend;")
                .arg(table),
            QStringLiteral("id"));
    // Here the query goes to the source connection, and the comparison is true only for the row
    // whose name is Caio, id 7.
    setCode(project, tableId, QStringLiteral("mesmo"),
            QStringLiteral("begin\n  Result := fiif(fGetCompareValue('SELECT nome FROM clientes "
                           "WHERE id = ' + VarToStr(_AValue), 'nome', 'Caio', tcOrigem, "
                           "GetIdCurrentConnection), 'sim', 'nao');\nend;"),
            QStringLiteral("id"));
    setCode(project, tableId, QStringLiteral("zero"), QStringLiteral("begin\n  Result := 0;\nend;"),
            QStringLiteral("id"));
    setCode(project, tableId, QStringLiteral("nada"),
            QStringLiteral("begin\n  Result := 0.0;\nend;"));
    setCode(project, tableId, QStringLiteral("falso"),
            QStringLiteral("begin\n  Result := False;\nend;"));
    // This field has no code, so what the mapping gives has to become an integer by itself. Row 7
    // ends as NULL, because key 9 is in neither quantity mapping.
    setDefault(project, tableId, QStringLiteral("qtd"), QStringLiteral("{<cod>}"));

    // The status mappings: the later setting decides a key both have, and gives a quantity
    // too; only the first loses its file link after the table. The quantity mapping holds a
    // value that is no integer.
    ScopedFromToHome home;
    const QString status1 = home.filePath(QStringLiteral("status.xml"));
    const QString status2 = home.filePath(QStringLiteral("extra.xml"));
    const QString quantity = home.filePath(QStringLiteral("qtd.xml"));
    writeMappingFile(status1, {{"1", "ativo"}, {"2", "inativo"}}, {QStringLiteral("status")});
    // An entry with two values serves two fields, in the order of the field list: key 2 gives
    // bloqueado for status and 11 for the quantity.
    writeMappingFile(status2, {{"2", "bloqueado", "11"}},
                     {QStringLiteral("status"), QStringLiteral("QTD")});
    writeMappingFile(quantity, {{"1", "10"}, {"3", "doze"}}, {QStringLiteral("QTD")});
    // The settings are added in this order on purpose. Key 2 is in both status files, and the
    // second file wins, so row 2 shows BLOQUEADO and not INATIVO. The id is kept to check later
    // which link was removed.
    const int cleared = addMapping(project, tableId, QStringLiteral("status"), status1, true);
    addMapping(project, tableId, QStringLiteral("status||qtd"), status2, false);
    addMapping(project, tableId, QStringLiteral("qtd"), quantity, false);

    RunConversion(project.params(source, target, {Project::line(table, tableId)}));
    const QString log = project.observer.text();

    // valor is read as text to compare each digit. 12345678901234.5678 has 18 significant digits,
    // more than a double can hold, so a run that passed through one would change the end of it.
    // The source text uses a decimal comma.
    EXPECT_EQ(queryRowTexts(target.db,
                            QStringLiteral("SELECT id, nome, status, %2, seq, anterior, total, "
                                           "mesmo, zero, qtd FROM %1 ORDER BY id")
                                .arg(table, pg ? QStringLiteral("valor::text")
                                               : QStringLiteral("CAST(valor AS CHAR)"))),
              (QStringList{QStringLiteral("1|JOÃO D'ÁVILA|ATIVO|12345678901234.5678|1||0|nao|0|10"),
                           QStringLiteral("2|ZÉ \\ \"ASPAS\"\nLINHA|BLOQUEADO|0.0000|2|joão "
                                          "d'ávila|1|nao|0|11"),
                           QStringLiteral("7|CAIO|9|-0.0001|105|Bia|2|sim|0|<null>")}))
        << log.toStdString();
    // Zeros, False and an empty text from fMain are written as such, never as NULL.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE zero = 0 AND "
                                                      "nada = 0 AND NOT falso AND anterior = '' "
                                                      "AND id = 1")
                                           .arg(table)),
              QStringList{QStringLiteral("1")});
    // The binary fields are read apart from the texts above. The first two records are ids 1 and
    // 2.
    QSqlQuery binary(target.db);
    ASSERT_TRUE(binary.exec(
        QStringLiteral("SELECT foto, arq, anexo, copia FROM %1 ORDER BY id").arg(table)));
    ASSERT_TRUE(binary.next());
    // The picture is decoded as PNG, which fails for untouched JPEG bytes, and the size 4 by 3
    // shows that it is still the picture from the source.
    EXPECT_EQ(QImage::fromData(binary.value(0).toByteArray(), "PNG").size(), QSize(4, 3));
    EXPECT_EQ(binary.value(1).toByteArray(), fileBytes());
    EXPECT_EQ(binary.value(2).toByteArray(), fileBytes());
    // The first four bytes of any PNG file are enough to show that the code's conversion ran.
    EXPECT_EQ(binary.value(3).toByteArray().left(4), QByteArray("\x89PNG"));
    ASSERT_TRUE(binary.next());
    EXPECT_TRUE(binary.value(0).isNull());
    EXPECT_TRUE(binary.value(1).isNull()); // the file the row names does not exist
    // Row 2 has its attachment although its own file was missing, because a missing file leaves
    // just that one field NULL.
    EXPECT_EQ(binary.value(2).toByteArray(), fileBytes());
    EXPECT_TRUE(binary.value(3).isNull());
    // Releases the result before the table is dropped at the end.
    binary.finish();

    // Each refused row says why, and the others went on.
    EXPECT_TRUE(log.contains(QStringLiteral("Ocorreu o Seguinte erro no Campo Tipo String: "
                                            "Nome recusado: erro (campo nome, linha 3, coluna")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Ocorreu o Seguinte erro no Campo Tipo Blob: O "
                                            "arquivo \"../fora.bin\" está fora da pasta")));
    EXPECT_TRUE(log.contains(QStringLiteral("Ocorreu o Seguinte erro no Campo Tipo Inteiro: "
                                            "Valor do De/Para 'doze' do campo qtd não é um "
                                            "número inteiro.")));
    // One line each for rows 4, 5 and 6. The skipped row 3 is counted apart, in the line about
    // ignored scripts.
    EXPECT_EQ(log.count(QStringLiteral("Erro Ao Executar Script: ")), 3);
    EXPECT_TRUE(log.contains(QStringLiteral("Carregando Arquivo Depara: ") + status1 +
                             QStringLiteral(" Thread (")));
    EXPECT_TRUE(log.contains(QStringLiteral("Total de Script´s Ignorados 1 Para Tabela ") + table));
    EXPECT_TRUE(log.contains(QStringLiteral("Removendo vinculo Depara Tabela ") + table));
    // Seven rows were read, three written and three refused. The skipped one makes up the
    // difference.
    EXPECT_EQ(tableLogTotals(project.repo, tableId), QStringList{QStringLiteral("7|3|3")});
    // Only the setting added with the clear-link flag has lost its path; the other two still point
    // to their files.
    EXPECT_EQ(queryRowTexts(project.repo, QStringLiteral("SELECT ZARN_FROMTO_SETTINGS_ID FROM "
                                                         "ZARN_FROMTO_SETTINGS WHERE "
                                                         "ZARN_FROMTO_SETTINGS_PATHFILE IS NULL")),
              QStringList{QString::number(cleared)});
    run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
}

// Two SQLite files, a source table and a target table of text columns.
struct SqliteSides
{
    // Declared first and so destroyed last, after the connections to the files inside it.
    TempDir dir;
    Project project;
    Side source;
    Side target;

    // Both arguments are whole CREATE TABLE statements and not table names.
    SqliteSides(const QString &sourceTable, const QString &targetTable)
    {
        const QString s = dir.filePath(QStringLiteral("origem.db"));
        const QString t = dir.filePath(QStringLiteral("destino.db"));
        source = {QStringLiteral("SQLite"), QString(), sqliteDescription(s), openSqlite(s)};
        target = {QStringLiteral("SQLite"), QString(), sqliteDescription(t), openSqlite(t)};
        run(source.db, {sourceTable});
        run(target.db, {targetTable});
    }
};

// The library of user code, each function at least once, as fields of a run compute them.
TEST(UserCodeFunctions, everyFunctionWorksInsideARun)
{
    SqliteSides f(QStringLiteral("CREATE TABLE funcs (id INTEGER, txt TEXT, bin BLOB)"),
                  QStringLiteral("CREATE TABLE funcs (id INTEGER PRIMARY KEY, textos TEXT, "
                                 "trocas TEXT, datas TEXT, registro TEXT, arquivos TEXT, "
                                 "codificado TEXT, blob_txt TEXT, consultas TEXT)"));
    // The second row has no blob and has a record before it, which are the two cases that behave
    // differently in the fields below.
    insertRows(
        f.source.db, QStringLiteral("INSERT INTO funcs VALUES (?, ?, ?)"),
        {{1, QStringLiteral("um"), QByteArray("abc")}, {2, QStringLiteral("dois"), QVariant()}});
    const QString files = f.dir.filePath(QStringLiteral("arquivos"));
    QDir().mkpath(files);
    // The text has no line break at its end and only a line feed in the middle, while
    // fLoadFileToStr returns each line with a carriage return and line feed.
    writeFile(files + QStringLiteral("/nota.txt"), QByteArray("linha um\nlinha 2"));
    f.project.setConfig(UserFilesFolderKey, files);
    const int tableId =
        f.project.addTable(QStringLiteral("funcs"), QStringLiteral("funcs"), 1, f.source, f.target);
    // fRPad repeats the pad text once for each missing place: 'ab' lacks 3 of 5, so three times
    // 'xy' follow and the result abxyxyxy is longer than 5. fRemoveAccents leaves è as it is while
    // ç and ã lose their marks. AnsiPos counts from 1, so b in abc is at 2.
    setCode(f.project, tableId, QStringLiteral("textos"),
            QStringLiteral("begin\n  Result := fStrZeroStr('7', 3) + '|' + fOnlyNumber('a1b2') + "
                           "'|' + fOnlyCharacter('a1b2') + '|' + fRPad('ab', 5, 'xy') + '|' + "
                           "fLPad('7', 3, '0') + '|' + fRemoveAccents('Ação è') + '|' + "
                           "QuotedStr('d''x') + '|' + IntToStr(AnsiPos('b', 'abc'));\nend;"));
    // The first call changes gato to cão, and gatinho stays because it does not contain gato. In
    // the second, ignoring case makes both X and x match, so aXbxc becomes a-b-c.
    setCode(
        f.project, tableId, QStringLiteral("trocas"),
        QStringLiteral("begin\n  Result := fReplaceWords('o gato e o gatinho', 'gato', 'cão', "
                       "[rfReplaceAll]) + '|' + fStringReplace('aXbxc', 'x', '-', "
                       "[rfReplaceAll, rfIgnoreCase]) + '|' + fiif(1 > 2, 'sim', 'nao');\nend;"));
    // 20 March 1990 was a Tuesday, and DayOfWeek counts from Sunday as 1, so it gives 3. Date is
    // midnight of the day and Time a fraction of a day, which makes the last condition true at any
    // hour.
    setCode(f.project, tableId, QStringLiteral("datas"),
            QStringLiteral("begin\n  Result := fFormatDateTime('yyyy-mm-dd', "
                           "StrToDate('20/03/1990')) + '|' + DateToStr(StrToDate('20/03/1990')) + "
                           "'|' + IntToStr(DayOfWeek(StrToDate('20/03/1990'))) + '|' + "
                           "fiif((Now >= Date) and (Time < 1), 'ok', 'x');\nend;"));
    // The last part is the number GetIdCurrentConnection returns, expected to be the run's thread
    // id. In row 1 the previous txt is empty, so two bars stand next to each other there.
    setCode(
        f.project, tableId, QStringLiteral("registro"),
        QStringLiteral("begin\n  Result := VarToStr(fGetValueField('id', "
                       "GetIdCurrentConnection)) + '|' + fGetValueString('txt', "
                       "GetIdCurrentConnection) + '|' + fGetValueFieldPrior('txt', "
                       "GetIdCurrentConnection) + '|' + IntToStr(GetIdCurrentConnection);\nend;"),
        QStringLiteral("txt"));
    // The names carry no folder and are looked up in the configured one.
    setCode(f.project, tableId, QStringLiteral("arquivos"),
            QStringLiteral("begin\n  Result := fLoadFileToStr('nota.txt') + '|' + "
                           "fiif(fFileExists('nota.txt'), 'existe', 'falta') + '|' + "
                           "fiif(fFileExists('nada.txt'), 'existe', 'falta');\nend;"));
    setCode(f.project, tableId, QStringLiteral("codificado"),
            QStringLiteral("begin\n  Result := fEncodeString('Ação');\nend;"));
    // The added dot makes an empty text visible: row 1 gives abc. and row 2, whose blob is NULL,
    // gives a lone dot instead of failing.
    setCode(f.project, tableId, QStringLiteral("blob_txt"),
            QStringLiteral("begin\n  Result := fGetTextBlob(fGetValueField('bin', "
                           "GetIdCurrentConnection)) + '.';\nend;"));
    // Both queries go to the source and do not depend on the current record, so the two rows get
    // the same answer: 2 rows counted and a match on dois.
    setCode(f.project, tableId, QStringLiteral("consultas"),
            QStringLiteral("var r: TfStringArray;\nbegin\n"
                           "  r := fGetValueSql('SELECT COUNT(*) FROM funcs', tcOrigem, "
                           "GetIdCurrentConnection);\n"
                           "  Result := r[0] + '|' + fiif(fGetCompareValue('SELECT txt FROM funcs "
                           "WHERE id = 2', 'txt', 'dois', tcOrigem, GetIdCurrentConnection), 's', "
                           "'n');\nend;"));

    // Kept in a variable because its threadId is part of the expected text.
    TRunConversionParams p =
        f.project.params(f.source, f.target, {Project::line(QStringLiteral("funcs"), tableId)});
    RunConversion(p);
    const QString id = QString::number(p.threadId);
    // The file's lines each end with a line break; cellText trims the last.
    EXPECT_EQ(
        queryRowTexts(f.target.db, QStringLiteral("SELECT * FROM funcs ORDER BY id")),
        (QStringList{QStringLiteral("1|007|12|ab|abxyxyxy|007|Acao è|'d''x'|2|o cão e o "
                                    "gatinho|a-b-c|nao|1990-03-20|20/03/1990|3|ok|1|um||") +
                         id +
                         QStringLiteral("|linha um\r\nlinha 2\r\n|existe|falta|Qefjbw==|"
                                        "abc.|2|s"),
                     QStringLiteral("2|007|12|ab|abxyxyxy|007|Acao è|'d''x'|2|o cão e o "
                                    "gatinho|a-b-c|nao|1990-03-20|20/03/1990|3|ok|2|dois|um|") +
                         id +
                         QStringLiteral("|linha um\r\nlinha 2\r\n|existe|falta|Qefjbw==|"
                                        ".|2|s")}))
        << f.project.observer.text().toStdString();
}

// A stop request ends a script that never returns: the table stops at once and keeps none
// of its rows.
TEST(UserCodeRunControl, aStopRequestEndsARunningScript)
{
    SqliteSides f(QStringLiteral("CREATE TABLE itens (id INTEGER, nome TEXT)"),
                  QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT)"));
    insertRows(f.source.db, QStringLiteral("INSERT INTO itens VALUES (?, ?)"),
               {{1, QStringLiteral("um")}, {2, QStringLiteral("dois")}});
    const int tableId =
        f.project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, f.source, f.target);
    // Only row 2 loops. Row 1 has been worked through by then, so the empty table at the end also
    // shows that finished rows are given up.
    setCode(f.project, tableId, QStringLiteral("nome"),
            QStringLiteral("var i: Integer;\nbegin\n  if fGetValueField('id', "
                           "GetIdCurrentConnection) = 2 then\n    while True do Inc(i);\n"
                           "  Result := _AValue;\nend;"));
    // Shared between this thread and the running one, and declared before the runner so that it
    // outlives it.
    TRunControl control;
    TRunConversionParams p =
        f.project.params(f.source, f.target, {Project::line(QStringLiteral("itens"), tableId)});
    p.control = &control;
    // The run needs a thread of its own, because the test has to ask for the stop while the script
    // is looping. The parameters are captured by reference and stay in place until the wait below
    // is over.
    std::unique_ptr<QThread> runner(QThread::create([&p] { RunConversion(p); }));
    runner->start();
    // Gives the run time to reach the endless loop, so that the request meets a running script and
    // not one yet to start.
    QThread::msleep(300);
    control.requestStop();
    // A stop that went unnoticed would leave the loop running, so the wait has a limit of 60
    // seconds. The log and the target are read only after the thread has ended.
    ASSERT_TRUE(runner->wait(60000)) << "the run did not stop";
    const QString log = f.project.observer.text();
    EXPECT_TRUE(log.contains(QStringLiteral("Processo Abortado Conversão Tabela(itens)")))
        << log.toStdString();
    // The totals are the line of a table that was finished, and an aborted one must not report
    // them.
    EXPECT_FALSE(log.contains(QStringLiteral("Total de Script´s Geradas")));
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
              QStringList{QStringLiteral("0")});
}

// Statements shown or written as text (previews, script files) carry the values that code
// and mappings computed, each as a literal of its kind; a preview leaves the mapping files
// linked.
TEST(UserCodeRunLiterals, previewsAndScriptFilesShowComputedValuesAsLiterals)
{
    SqliteSides f(QStringLiteral("CREATE TABLE itens (id INTEGER, cod TEXT)"),
                  QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, quando DATETIME, "
                                 "rotulo VARCHAR(20))"));
    insertRows(f.source.db, QStringLiteral("INSERT INTO itens VALUES (?, ?)"),
               {{1, QStringLiteral("a")}});
    const int tableId =
        f.project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, f.source, f.target);
    // The code returns a date value and not a text, so writing it as '1990-03-20 00:00:00.000' is
    // the work of the run.
    setCode(f.project, tableId, QStringLiteral("quando"),
            QStringLiteral("begin\n  Result := StrToDate('20/03/1990');\nend;"));
    setDefault(f.project, tableId, QStringLiteral("rotulo"), QStringLiteral("{<cod>}"));
    ScopedFromToHome home;
    const QString mapping = home.filePath(QStringLiteral("rotulo.xml"));
    // The mapped value holds an apostrophe, which has to be doubled once it stands inside a
    // statement.
    writeMappingFile(mapping, {{"a", "O'Neil"}}, {QStringLiteral("rotulo")});
    // The clear-link flag is set on purpose: a real run would remove the link, so the count at the
    // end can tell that neither of these two runs did.
    addMapping(f.project, tableId, QStringLiteral("rotulo"), mapping, true);

    const QString line = Project::line(QStringLiteral("itens"), tableId);
    TRunConversionParams preview = f.project.params(f.source, f.target, {line});
    // Preview with MostrarScript sends the statements to the observer. The limit of 10 rows is
    // well above the single source row.
    preview.Previa = true;
    preview.MostrarScript = true;
    preview.previewRowLimit = 10;
    RunConversion(preview);
    // Both ways of showing statements have to give this same text: the number bare, the date with
    // milliseconds in quotes, and the name with its quote doubled.
    const QString statement = QStringLiteral(
        "INSERT INTO itens (id, quando, rotulo) VALUES (1, '1990-03-20 00:00:00.000', "
        "'O''Neil');");
    EXPECT_TRUE(f.project.observer.text().contains(statement))
        << f.project.observer.text().toStdString();

    TRunConversionParams script = f.project.params(f.source, f.target, {line});
    script.Previa = true;
    // With a path set, the statements go to the file instead, which is read back below.
    script.ExportaArqText = f.dir.filePath(QStringLiteral("script.sql"));
    RunConversion(script);
    QFile file(script.ExportaArqText);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(file.readAll()).contains(statement));
    EXPECT_EQ(
        queryRowTexts(f.project.repo, QStringLiteral("SELECT COUNT(*) FROM "
                                                     "ZARN_FROMTO_SETTINGS WHERE "
                                                     "ZARN_FROMTO_SETTINGS_PATHFILE IS NULL")),
        QStringList{QStringLiteral("0")});
}

// Unsigned 32-bit values beyond the signed range (MariaDB's INT UNSIGNED) reach the target
// unchanged as they are, as text, and through a field's code, which sees them as the
// numbers they are; the embedded target writes on its own thread.
TEST(UserCodeRunValues, unsignedIntegersBeyondTheSignedRangeArriveUnchanged)
{
    // The server may be missing, so my is tested by the macro on the next line before it is
    // dereferenced.
    const auto my = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(my, "MariaDB");
    TempDir dir;
    Project project;
    Side source{QStringLiteral("MySQL"), QStringLiteral("8"), mariadbDescription(*my),
                openMariaDb(*my)};
    bool available = false;
    Side target = makeTargetSide(TargetEngine::SQLite, dir.path(), available);
    const QString src = uniqueTable(QStringLiteral("sem_sinal"));
    run(source.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, n INT UNSIGNED)")
                        .arg(src)});
    // 2147483648 is one above the largest signed 32-bit value and 4294967295 is the largest
    // unsigned one. Read as signed they would turn into -2147483648 and -1. Zero and NULL show
    // that the small and the missing value stay apart.
    insertRows(source.db, QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(src),
               {{1, QVariant::fromValue<uint>(2147483648u)},
                {2, QVariant::fromValue<uint>(4294967295u)},
                {3, QVariant::fromValue<uint>(0u)},
                {4, QVariant()}});
    // An SQLite INTEGER holds up to 64 bits with a sign, so both the large values and their
    // doubles fit.
    run(target.db, {QStringLiteral("CREATE TABLE destino (id INTEGER PRIMARY KEY, n INTEGER, "
                                   "texto TEXT, dobro INTEGER)")});
    // n is selected twice, so the same value travels once as a number and once, under the name
    // texto, into a text column.
    const int tableId = project.addTable(
        QStringLiteral("destino"), QStringLiteral("SELECT id, n, n AS texto FROM %1").arg(src), 1,
        source, target);
    // The doubles pass the 32-bit range altogether: 4294967295 * 2 = 8589934590. Arithmetic in 32
    // bits would wrap, and a value read as -1 would give -2. NULL is answered before the
    // multiplication.
    setCode(project, tableId, QStringLiteral("dobro"),
            QStringLiteral("begin\n  if VarIsNull(_AValue) then Result := Null\n"
                           "  else Result := _AValue * 2;\nend;"),
            QStringLiteral("n"));
    RunConversion(project.params(source, target, {Project::line(QStringLiteral("destino"), tableId)}));
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT id, n, texto, dobro FROM destino "
                                                      "ORDER BY id")),
              (QStringList{QStringLiteral("1|2147483648|2147483648|4294967296"),
                           QStringLiteral("2|4294967295|4294967295|8589934590"),
                           QStringLiteral("3|0|0|0"), QStringLiteral("4|<null>|<null>|<null>")}))
        << project.observer.text().toStdString();
    // The source table lives on the shared server, unlike the target file, so it has to be dropped
    // by hand.
    run(source.db, {QStringLiteral("DROP TABLE %1").arg(src)});
}

// Runs the parameterised test once for each of the two servers. The last argument puts the
// engine's name in the test name instead of an index, so a failure tells which server it was.
// GoogleTest requires such names to be unique and without blanks.
INSTANTIATE_TEST_SUITE_P(Targets, UserCodeRun,
                         ::testing::Values(TargetEngine::PostgreSQL, TargetEngine::MariaDB),
                         [](const auto &info) { return std::string(targetName(info.param)); });

} // namespace
