// The texts of bulk insert files and the statements of the loaders: number texts, CSV
// quoting, the code page, the external table's names, and the exact statements of the
// engines that have no server here.
#include "bulk/bulkfiles.h"
#include "bulk/bulkloaders.h"
#include "bulk/bulkstatements.h"
#include "common/error.h"
#include "format/formatsettings.h"
#include "testsupport/testsupport.h"

#include <QDir>
#include <QFile>

using namespace tolvaren;
using namespace tolvaren::test;

// Runs the same table of values under two workstation settings, since a file written on one
// computer is read by a server that knows nothing of that computer's separators. Both a comma and
// a dot in a text are taken as the decimal point, whatever the current setting says.
TEST(BulkFiles, NumberTextIsTheSameOnEveryWorkstation)
{
    // Texts with many digits must not pass through a double: 12345678901234.5678 has 18 digits,
    // more than a double can hold. The integer cases sit at the limits of their types, where a
    // detour through a narrower or signed type would change the value. Zeros at the end of a
    // fraction go, so "100.00" gives "100", and 0.1 + 0.2 shows that a double is written with
    // enough digits to read back as the same number.
    const struct
    {
        QVariant value;
        const char *text;
    } cases[] = {
        {1234.56, "1234.56"},
        {QStringLiteral("1234,56"), "1234.56"},
        {QStringLiteral("12345678901234.5678"), "12345678901234.5678"},
        {QStringLiteral("-0.000001"), "-0.000001"},
        {QStringLiteral("100.00"), "100"},
        {qlonglong(9223372036854775807LL), "9223372036854775807"},
        {qlonglong(-9223372036854775807LL - 1), "-9223372036854775808"},
        {qulonglong(18446744073709551615ULL), "18446744073709551615"},
        {0, "0"},
        {-7, "-7"},
        {QVariant::fromValue(short(-32768)), "-32768"},
        {QVariant::fromValue(ushort(65535)), "65535"},
        {4294967295U, "4294967295"},
        {-0.5, "-0.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e20, "1e+20"},
    };
    // The second setting has a dot for decimals and a comma for thousands. Under it "1234,56"
    // could be misread as 123456, so this round proves that the text's own comma decides.
    for (const TFormatSettings &workstation : {brazilianFormatSettings(), [] {
             TFormatSettings s = brazilianFormatSettings();
             s.DecimalSeparator = u'.';
             s.ThousandSeparator = u',';
             return s;
         }()}) {
        // The setting is shared by the whole process, so it is put back after each round. The
        // checks in between use EXPECT, which lets a mismatch go on to the restore; an ASSERT
        // would leave the test with the setting changed.
        const TFormatSettings before = workstationFormatSettings();
        setWorkstationFormatSettings(workstation);
        for (const auto &c : cases)
            EXPECT_EQ(BulkNumberText(c.value), QString::fromLatin1(c.text)) << c.text;
        setWorkstationFormatSettings(before);
    }
    // A text that is no number (a thousands separator included) fails rather than losing its
    // point: 1.234,56 never becomes 123456.
    for (const char *bad : {"1.234,56", "12a", "1,2,3"})
        EXPECT_THROW(BulkNumberText(QString::fromLatin1(bad)), Error) << bad;
}

// Quoting depends on the engine's style, because a field needs quotes when its bare form would be
// read as a delimiter, a quote, a line end or that engine's null. An unneeded quote would fail
// too, as the exact text is compared.
TEST(BulkFiles, CsvFieldsAreQuotedWhereTheyCouldBeReadAsSomethingElse)
{
    // The blanks around the configured delimiter are cut, so " ; " separates fields with ";"
    // alone.
    const TBulkCsvStyle postgres = BulkCsvStyle(QStringLiteral("PostgreSQL"), QStringLiteral(" ; "));
    // A delimiter of two characters: "a|b" contains half of it and stays bare, "a||b" contains all
    // of it and is quoted.
    const TBulkCsvStyle mysql = BulkCsvStyle(QStringLiteral("MySQL"), QStringLiteral("||"));
    EXPECT_EQ(postgres.delimiter, QStringLiteral(";"));
    // The null text explains two pairs of cases below. PostgreSQL reads an empty field as null, so
    // an empty text is written as two quotes and the word NULL stays bare. MySQL reads the bare
    // word NULL as null, so a text with that word is quoted.
    EXPECT_TRUE(BulkCsvNull(postgres).isEmpty());
    EXPECT_EQ(BulkCsvNull(mysql), QStringLiteral("NULL"));
    const struct
    {
        // Held by reference, so the two styles above must live as long as the table of cases.
        const TBulkCsvStyle &style;
        QString text;
        QString field;
    } cases[] = {
        {postgres, QStringLiteral("Ana"), QStringLiteral("Ana")},
        {postgres, QStringLiteral("a;b"), QStringLiteral("\"a;b\"")},
        {postgres, QStringLiteral("Ana \"A\""), QStringLiteral("\"Ana \"\"A\"\"\"")},
        {postgres, QStringLiteral("l1\r\nl2"), QStringLiteral("\"l1\r\nl2\"")},
        {postgres, QString(), QStringLiteral("\"\"")},
        {postgres, QStringLiteral(" x"), QStringLiteral("\" x\"")},
        {postgres, QStringLiteral("c:\\dir"), QStringLiteral("c:\\dir")},
        {postgres, QStringLiteral("NULL"), QStringLiteral("NULL")},
        {mysql, QStringLiteral("NULL"), QStringLiteral("\"NULL\"")},
        {mysql, QStringLiteral("a|b"), QStringLiteral("a|b")},
        {mysql, QStringLiteral("a||b"), QStringLiteral("\"a||b\"")},
        {mysql, QStringLiteral("São \"x\""), QStringLiteral("\"São \"\"x\"\"\"")},
        {postgres, QStringLiteral("São;x"), QStringLiteral("\"São;x\"")},
        {postgres, QStringLiteral("tab\tinside"), QStringLiteral("tab\tinside")},
    };
    // A quote inside a field is doubled and the whole is then enclosed: Ana "A" becomes an opening
    // quote, Ana ""A"" and a closing quote, which puts three quotes in a row at the end. A leading
    // blank also brings quotes, while a backslash or a tab does not.
    for (const auto &c : cases)
        EXPECT_EQ(BulkCsvField(c.text, c.style), c.field) << c.text.toStdString();
}

TEST(BulkFiles, TextsAreWrittenInTheCodePageOrFailNamingTheCharacter)
{
    TBulkTextEncoder encoder;
    // The euro sign tells Windows-1252 from Latin-1: it is the byte 80 in the first and has no
    // place in the second. In the C++ literal a hex escape runs on as long as hex digits follow,
    // so it matters that the letter after \xe3 is "o" and not one from a to f.
    EXPECT_EQ(encoder.encode(QStringLiteral("ação €")), QByteArray("a\xe7\xe3o \x80"));
    EXPECT_EQ(encoder.encode(QStringLiteral("plain")), QByteArray("plain"));
    try {
        encoder.encode(QStringLiteral("ok 漢"));
        // Reached when encode returns instead of throwing; without it a silent replacement
        // character would let the test pass.
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        // The message has to show the character itself, so that a user can find it in the source
        // data.
        EXPECT_TRUE(e.message().contains(QStringLiteral("漢"))) << e.message().toStdString();
    }
    // The encoder is usable again after a failure.
    EXPECT_EQ(encoder.encode(QStringLiteral("é")), QByteArray("\xe9"));

    // Appending to a line: a refused text leaves what the line already held.
    QByteArray line("1;");
    // append adds to the bytes already in the line: "1;" stays in front and four bytes follow, one
    // for each character of the text.
    encoder.append(QStringLiteral("Ação"), line);
    EXPECT_EQ(line, QByteArray("1;A\xe7\xe3o"));
    // The "x" in front can be encoded and the character after it cannot, so this catches an
    // encoder that writes as it goes and leaves half a field behind.
    EXPECT_THROW(encoder.append(QStringLiteral("x漢"), line), Error);
    EXPECT_EQ(line, QByteArray("1;A\xe7\xe3o"));
}

// One map serves the table statement and both insert-selects, so a shortened or quoted column is
// read back under the name it was created with. Source fields are looked up without regard to
// case: "value" finds the column "VALUE". The list of fields that need no trimming names valor
// without quotes, yet it matches the quoted target field.
TEST(BulkFiles, ExternalTableNamesComeFromOneMap)
{
    // Both names have 34 characters and differ in the last one. Firebird 3 allows 31, so each is
    // cut to 30 and given a number; the cut alone would make them equal.
    const QString longA = QStringLiteral("CAMPO_COM_UM_NOME_MUITO_COMPRIDO_A");
    const QString longB = QStringLiteral("CAMPO_COM_UM_NOME_MUITO_COMPRIDO_B");
    const TBulkNameMap map = TBulkNameMap::build(
        {QStringLiteral("id"), QStringLiteral("Value"), longA, longB, QStringLiteral("ZARN_NULOS")});
    // Names are folded to upper case as Firebird does with unquoted ones. ZARN_NULOS keeps its
    // name: it has an S where the flag columns have an underscore, so it does not collide with
    // ZARN_NULO_1.
    EXPECT_EQ(map.names, (QStringList{QStringLiteral("ID"), QStringLiteral("VALUE"),
                                      longA.left(30) + u'1', longB.left(30) + u'2',
                                      QStringLiteral("ZARN_NULOS")}));
    EXPECT_EQ(map.sql.at(1), QStringLiteral("\"VALUE\"")); // reserved by Firebird
    EXPECT_EQ(map.sql.at(0), QStringLiteral("ID"));
    // One flag column per column, under a prefix no field name starts with.
    EXPECT_EQ(map.flagNames.size(), 5);
    EXPECT_EQ(map.flagNames.first(), QStringLiteral("ZARN_NULO_1"));
    // The field zarn_nulo_x starts with the usual prefix ZARN_NULO_, compared without regard to
    // case, so the prefix grows to ZARN_NULO1_ and the first flag becomes ZARN_NULO1_1.
    EXPECT_EQ(TBulkNameMap::build({QStringLiteral("zarn_nulo_x")}).flagNames,
              QStringList{QStringLiteral("ZARN_NULO1_1")});
    // A map without columns still gives one flag name, so the list of flags is not empty.
    EXPECT_EQ(TBulkNameMap::build({}).flagNames, QStringList{QStringLiteral("ZARN_NULO_1")});

    // The first number is the column's position, counted from zero, and the second its width in
    // the file, which becomes the CHAR length. The false on the fourth column removes the CASE
    // from its insert-select expression, but ZARN_NULO_4 is still declared in the table.
    const QVector<TFixedColumn> columns{{QStringLiteral("id"), 0, 11},
                                        {QStringLiteral("Value"), 1, 20},
                                        {longA, 2, 5},
                                        {longB, 3, 5, false}, // no record has a null there
                                        {QStringLiteral("ZARN_NULOS"), 4, 1}};
    // The columns of the external table must follow the layout of the fixed-width record: the five
    // values in order, then the five flags of one character. The table's own name is the target's
    // with a T in front.
    EXPECT_EQ(FirebirdExternalTableStatement(QStringLiteral("CLIENTES"),
                                             QStringLiteral("/srv/bulk/CLIENTES.txt"), map, columns),
              QStringLiteral("CREATE TABLE TCLIENTES EXTERNAL FILE '/srv/bulk/CLIENTES.txt' (\r\n"
                             "  ID CHAR(11) CHARACTER SET WIN1252,\r\n"
                             "  \"VALUE\" CHAR(20) CHARACTER SET WIN1252,\r\n"
                             "  CAMPO_COM_UM_NOME_MUITO_COMPRI1 CHAR(5) CHARACTER SET WIN1252,\r\n"
                             "  CAMPO_COM_UM_NOME_MUITO_COMPRI2 CHAR(5) CHARACTER SET WIN1252,\r\n"
                             "  ZARN_NULOS CHAR(1) CHARACTER SET WIN1252,\r\n"
                             "  ZARN_NULO_1 CHAR(1) CHARACTER SET WIN1252,\r\n"
                             "  ZARN_NULO_2 CHAR(1) CHARACTER SET WIN1252,\r\n"
                             "  ZARN_NULO_3 CHAR(1) CHARACTER SET WIN1252,\r\n"
                             "  ZARN_NULO_4 CHAR(1) CHARACTER SET WIN1252,\r\n"
                             "  ZARN_NULO_5 CHAR(1) CHARACTER SET WIN1252\r\n)"));
    // The insert-select reads each target field's source column by the same map, and a field
    // without a source column is left to the target's default.
    EXPECT_EQ(FirebirdInsertSelect(QStringLiteral("CLIENTES"),
                                   {QStringLiteral("CODIGO"), QStringLiteral("VALOR"),
                                    QStringLiteral("B"), QStringLiteral("FIXO")},
                                   {QStringLiteral("ID"), QStringLiteral("value"), longB, QString()},
                                   map, columns),
              QStringLiteral("INSERT INTO CLIENTES(CODIGO, VALOR, B) SELECT "
                             "CASE WHEN ZARN_NULO_1 = _WIN1252 'N' THEN NULL ELSE "
                             "TRIM(TRAILING FROM ID) END, "
                             "CASE WHEN ZARN_NULO_2 = _WIN1252 'N' THEN NULL ELSE "
                             "TRIM(TRAILING FROM \"VALUE\") END, "
                             "TRIM(TRAILING FROM CAMPO_COM_UM_NOME_MUITO_COMPRI2) "
                             "FROM TCLIENTES"));
    // Numbers, dates and times read their padded text as the value: no trimming for them.
    EXPECT_EQ(FirebirdInsertSelect(QStringLiteral("CLIENTES"),
                                   {QStringLiteral("CODIGO"), QStringLiteral("\"valor\"")},
                                   {QStringLiteral("ID"), QStringLiteral("value")}, map, columns,
                                   {QStringLiteral("CODIGO"), QStringLiteral("valor")}),
              QStringLiteral("INSERT INTO CLIENTES(CODIGO, \"valor\") SELECT "
                             "CASE WHEN ZARN_NULO_1 = _WIN1252 'N' THEN NULL ELSE ID END, "
                             "CASE WHEN ZARN_NULO_2 = _WIN1252 'N' THEN NULL ELSE \"VALUE\" END "
                             "FROM TCLIENTES"));
}

TEST(BulkStatements, WorkingFoldersAndEmptying)
{
    // The separator follows the style of the given folder: a Windows path is continued with
    // backslashes and a Unix path with slashes, whatever system the test runs on. A separator
    // already at the end is not doubled, and the result ends in one so that a file name can be
    // appended.
    EXPECT_EQ(BulkWorkingFolder(QStringLiteral("D:\\Exp"), BulkEngineFolder(QStringLiteral("MySQL")), 7),
              QStringLiteral("D:\\Exp\\BULK_INSERT_MYSQL\\Cnv7\\"));
    EXPECT_EQ(BulkWorkingFolder(QStringLiteral("/srv/exp/"), BulkEngineFolder(QStringLiteral("Firebird")),
                                12),
              QStringLiteral("/srv/exp/BULK_INSERT_FB/Cnv12/"));
    // An engine without a bulk loader has no folder name, so an empty text marks the unsupported
    // case.
    EXPECT_TRUE(BulkEngineFolder(QStringLiteral("SQLite")).isEmpty());
    EXPECT_EQ(BulkDeleteStatement(QStringLiteral("SQLServer"), QStringLiteral("CLIENTES"),
                                  QStringLiteral("T.ATIVO = 'N'"), QStringLiteral(";")),
              QStringLiteral("DELETE FROM CLIENTES T WHERE T.ATIVO = 'N';"));
    // Without a filter there is no WHERE and no alias, and an empty terminator adds nothing to the
    // statement.
    EXPECT_EQ(BulkDeleteStatement(QStringLiteral("Oracle"), QStringLiteral("CLIENTES"), QString(),
                                  QString()),
              QStringLiteral("DELETE FROM CLIENTES"));
}

TEST(BulkStatements, SqlServerBulkInsert)
{
    TSqlServerBulkInsert b;
    b.table = QStringLiteral("CLIENTES");
    b.serverFile = QStringLiteral("\\\\srv\\exp\\BULK_INSERT_SQLSVR\\Cnv3\\CLIENTES.csv");
    b.errorFile = QStringLiteral("\\\\srv\\exp\\BULK_INSERT_SQLSVR\\Cnv3\\CLIENTES.log");
    b.delimiter = QStringLiteral(" ; ");
    b.maxErrors = 10;
    // The expected text is split where the optional code page goes, so both forms can be compared
    // in full: head and tail joined directly while codePage is empty, and with the CODEPAGE option
    // between them once it is set.
    const QString head = QStringLiteral(
        "BULK INSERT CLIENTES FROM '\\\\srv\\exp\\BULK_INSERT_SQLSVR\\Cnv3\\CLIENTES.csv' WITH "
        "      (       KEEPIDENTITY,       FIRSTROW = 1, ");
    const QString tail = QStringLiteral(
        "      FORMAT = 'CSV',       FIELDQUOTE = '\"',       FIELDTERMINATOR = ';', "
        "      ROWTERMINATOR = '\\n',       MAXERRORS = 10, "
        "      ERRORFILE = '\\\\srv\\exp\\BULK_INSERT_SQLSVR\\Cnv3\\CLIENTES.log', "
        "      KEEPNULLS       ); ");
    EXPECT_EQ(BulkInsertSqlServerStatement(b), head + tail);
    b.codePage = QStringLiteral("1252");
    EXPECT_EQ(BulkInsertSqlServerStatement(b), head + QStringLiteral("      CODEPAGE = '1252', ") + tail);
    // A blank in the name brings square brackets, which the plain name above did not get. The
    // apostrophe in the path is doubled because the path stands inside an SQL literal, while
    // backslashes are kept as they are.
    b.table = QStringLiteral("Pedido Item");
    b.serverFile = QStringLiteral("C:\\it's\\x.csv");
    EXPECT_TRUE(BulkInsertSqlServerStatement(b).startsWith(
        QStringLiteral("BULK INSERT [Pedido Item] FROM 'C:\\it''s\\x.csv' WITH")));
}

TEST(BulkStatements, PostgresCopyAndMySqlLoadData)
{
    // The options must agree with the way the file is written: WIN1252 is the encoder's code page
    // and the empty NULL text is what BulkCsvNull gives for PostgreSQL. "Nome Completo" is quoted
    // for its blank and capitals and "order" because it is a reserved word.
    EXPECT_EQ(CopyPostgreSQLStatement(QStringLiteral("clientes"),
                                      {QStringLiteral("id"), QStringLiteral("Nome Completo"),
                                       QStringLiteral("order")},
                                      QStringLiteral("/srv/it's/clientes.csv"), QStringLiteral(";")),
              QStringLiteral("COPY clientes(id, \"Nome Completo\", \"order\") FROM "
                             "'/srv/it''s/clientes.csv' WITH (FORMAT CSV,      DELIMITER ';', "
                             "      QUOTE '\"',       HEADER FALSE,       ENCODING 'WIN1252', "
                             "      NULL '' );"));
    // The delimiter is two characters, a backslash and an apostrophe. MySQL treats both specially
    // inside a literal, so both are doubled. ESCAPED BY '' turns off backslash escapes in the
    // data, which fits the CSV writer leaving c:\dir bare. LATIN1 is MySQL's name for a set that
    // covers Windows-1252, the euro sign included.
    EXPECT_EQ(LoadDataMySQLStatement(QStringLiteral("CLIENTES"),
                                     {QStringLiteral(" ID"), QStringLiteral("NOME"),
                                      QStringLiteral("key")},
                                     QStringLiteral("C:/exp/BULK_INSERT_MYSQL/Cnv3/CLIENTES.csv"),
                                     QStringLiteral("\\'")),
              QStringLiteral("LOAD DATA INFILE 'C:/exp/BULK_INSERT_MYSQL/Cnv3/CLIENTES.csv' INTO "
                             "TABLE CLIENTES CHARACTER SET LATIN1 FIELDS TERMINATED BY '\\\\''' "
                             "OPTIONALLY ENCLOSED BY '\"' ESCAPED BY '' LINES TERMINATED BY "
                             "'\\r\\n' (ID, NOME, `key`) ;"));
}

TEST(BulkStatements, OracleExternalTable)
{
    // The apostrophe in the folder is doubled for the SQL literal; the backslashes, the last one
    // included, stay single.
    EXPECT_EQ(OracleDirectoryStatement(QStringLiteral("D:\\o'ra\\BULK_INSERT_ORACLE\\Cnv3\\")),
              QStringLiteral("CREATE OR REPLACE DIRECTORY external_tables_dir AS "
                             "'D:\\o''ra\\BULK_INSERT_ORACLE\\Cnv3\\'"));
    TOracleExternalTable t;
    t.table = QStringLiteral("CLIENTES");
    t.columnDefinitions = {QStringLiteral("ID NUMBER(10)"), QStringLiteral("NOME VARCHAR2(40)")};
    t.characterSet = QStringLiteral("WE8MSWIN1252");
    t.delimiter = QStringLiteral("|");
    t.dateMask = QStringLiteral("yyyy-mm-dd hh:mm:ss");
    t.timestampMask = QStringLiteral("yyyy-mm-dd hh:mm:ss.zzz");
    t.rejectLimit = 50;
    // LOCATION gives a bare file name because the folder comes from the directory object that
    // OracleDirectoryStatement creates under the same name, so that statement has to run first.
    const QString expected = QStringLiteral(
        "CREATE TABLE TCLIENTES (\r\n"
        "  ID NUMBER(10),\r\n  NOME VARCHAR2(40)\r\n"
        ")\r\n"
        "ORGANIZATION EXTERNAL (\r\n"
        "  DEFAULT DIRECTORY external_tables_dir\r\n"
        "  ACCESS PARAMETERS (\r\n"
        "    RECORDS DELIMITED BY NEWLINE\r\n"
        "    CHARACTERSET WE8MSWIN1252\r\n"
        "    FIELDS TERMINATED BY '|' OPTIONALLY ENCLOSED BY '\"'\r\n"
        "    DATE_FORMAT DATE MASK \"yyyy-mm-dd hh:mm:ss\"\r\n"
        "    DATE_FORMAT TIMESTAMP MASK \"yyyy-mm-dd hh:mm:ss.zzz\"\r\n"
        "  )\r\n"
        "  LOCATION ('CLIENTES.csv')\r\n"
        ") REJECT LIMIT 50");
    EXPECT_EQ(OracleExternalTableStatement(t), expected);
    // The limit turns at 999: 998 is written as a number, 999 and 1000 become UNLIMITED.
    for (const auto &[limit, text] : {std::pair{998, "998"}, {999, "UNLIMITED"}, {1000, "UNLIMITED"}}) {
        t.rejectLimit = limit;
        EXPECT_TRUE(OracleExternalTableStatement(t).endsWith(QStringLiteral(") REJECT LIMIT ") +
                                                             QString::fromLatin1(text)));
    }
    EXPECT_EQ(OracleInsertSelect(QStringLiteral("CLIENTES"), {QStringLiteral("ID"), QStringLiteral("NOME")}),
              QStringLiteral("INSERT INTO CLIENTES(ID, NOME) SELECT ID, NOME FROM TCLIENTES"));
}

// The server and this computer see one folder under two paths. The loader looks for the file
// through the mapped path, while statements and messages use the physical one; the two differ
// here, so mixing them up shows at once.
TEST(BulkLoaders, StatementsNameThePhysicalFolderAndFilesAreCheckedInTheMappedOne)
{
    TempDir mapped;
    TBulkSettings s;
    s.targetEngine = QStringLiteral("SQLServer");
    s.physicalFolder = QStringLiteral("\\\\srv\\exp\\BULK_INSERT_SQLSVR\\Cnv3\\");
    // Both folders end in a separator, as the file name is appended directly to them.
    s.mappedFolder = mapped.path() + u'/';
    s.delimiter = QStringLiteral(";");
    s.contact = QStringLiteral("suporte@example.org");
    TBulkTable t;
    t.name = QStringLiteral("CLIENTES");
    t.threadId = 5;

    // No file in the mapped folder: the server's path is named, the table fails.
    BulkLoadSqlServer(QSqlDatabase(), t, s);
    // State 3 marks the failed table in both halves of this test: first for the missing file, then
    // for the statement that has no server to run on.
    EXPECT_EQ(t.logState, 3);
    EXPECT_TRUE(t.log.contains(QStringLiteral(
        "Arquivo \\\\srv\\exp\\BULK_INSERT_SQLSVR\\Cnv3\\CLIENTES.csv não encontrado ! Thread(5)")));

    // With the file there, the statement goes to the server (none here: it fails cleanly)
    // and the report names the server's file; the remove-file setting "S" removes it.
    QFile file(mapped.filePath(QStringLiteral("CLIENTES.csv")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1;Ana\r\n");
    // Closed before the load so that the bytes are on disk and no open handle stands in the way of
    // removing the file.
    file.close();
    t.log.clear();
    // Log and state are cleared because the table object is used again; otherwise the 3 and the
    // text of the first call could satisfy the checks on the second.
    t.logState = -1;
    BulkLoadSqlServer(QSqlDatabase(), t, s);
    EXPECT_EQ(t.logState, 3);
    EXPECT_TRUE(t.log.contains(QStringLiteral("2 - Verifique se você tem permissão de leitura e "
                                              "gravação no seguinte caminho: "
                                              "\\\\srv\\exp\\BULK_INSERT_SQLSVR\\Cnv3\\CLIENTES.csv.")))
        << t.log.join(u'\n').toStdString();
    // The file goes even though the load failed. The test does not set the remove-file option, so
    // this also fixes its default.
    EXPECT_FALSE(QFile::exists(file.fileName()));
}

// The hint tells a user how to change the Firebird configuration, so its exact text matters:
// Restrict opens the named folder, while Full would let the server's external tables reach files
// anywhere.
TEST(BulkLoaders, FirebirdRepairHintRestrictsTheFolder)
{
    const QStringList hint =
        FirebirdExternalAccessHint(QStringLiteral("/srv/tolvaren/BULK_INSERT_FB/Cnv3/"),
                                   QStringLiteral("suporte@example.org"));
    const QString text = hint.join(u'\n');
    EXPECT_TRUE(text.contains(
        QStringLiteral("[ExternalFileAccess = Restrict /srv/tolvaren/BULK_INSERT_FB/Cnv3/]")));
    EXPECT_FALSE(text.contains(QStringLiteral("Full")));
}
