// The host functions as scripts call them: texts, dates, files under the allowed folder,
// pictures, the current and previous record, the sequence list, the source and target
// connections, and the editors' lists.
#include "code/codefunctions.h"
#include "code/codeimplement.h"
#include "code/coderecord.h"
#include "format/variant.h"
#include "usercodefixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QImage>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Runs `expr` as fMain's result on a run host with id `id`.
QVariant eval(TCodeImplement &host, const QString &expr, const QVariant &value = {})
{
    // The expression is spliced in as raw script text, so a caller can close the assignment and
    // add a second statement: "1; fResetSequence(41, 602)" gives Result := 1 and then runs the
    // call. Quotes inside expr must already be doubled the Pascal way.
    const QString code = QStringLiteral("function fMain(_AValue: Variant): Variant;\n"
                                        "begin\n  Result := %1;\nend;")
                             .arg(expr);
    // A compile failure is recorded with the script and its first diagnostic, but this is an
    // EXPECT, so the function still goes on to GetValueMain.
    EXPECT_TRUE(host.Run(code)) << code.toStdString() << "\n"
                                << host.diagnostics().value(0).toString().toStdString();
    // The value reaches the script as _AValue, which lets tests hand over bytes or long texts that
    // would be awkward as script literals.
    return host.GetValueMain(value);
}

// Runs the expression through eval and turns the script error into plain text for comparison.
// Exceptions of other types pass through to the test.
QString errorOf(TCodeImplement &host, const QString &expr, const QVariant &value = {})
{
    try {
        eval(host, expr, value);
    } catch (const TUserCodeError &e) {
        return e.scriptMessage();
    }
    // This marker keeps a call that succeeds from matching an expected message, which an empty
    // string could not do as clearly.
    return QStringLiteral("<no error>");
}

TEST(CodeFunctions, textFunctionsFollowTheirRules)
{
    TCodeImplement host({}, 0, 0, {}, 601, true, false);
    // Letters fill the first half and digits the second, so one 300-character input serves both
    // filters, and each must return its 150 characters uncut.
    const QString digits300 = QString(150, u'a') + QString(150, u'7');
    struct Case
    {
        QString expr;
        QVariant value;
        QString expected;
    };
    // Several rows pin results that are easy to guess wrong. fRPad counts missing characters but
    // appends the whole pad each time: 'ab' to 5 lacks 3, so 'xy' is added three times and the
    // result has 8 characters. fRemoveAccents leaves è alone. fReplaceWords without flags is
    // case-sensitive, so it skips 'Cat' and replaces the later 'cat'. DayOfWeek counts from Sunday
    // as 1. fEncodeString gives 4 bytes for 'Ação', one per character, but the 6 UTF-8 bytes for
    // '日本'.
    const Case cases[] = {
        {QStringLiteral("fStrZeroStr('123', 2)"), {}, QStringLiteral("123")},
        {QStringLiteral("fStrZeroStr('12', 5)"), {}, QStringLiteral("00012")},
        {QStringLiteral("fLPad('7', 3, '0')"), {}, QStringLiteral("007")},
        {QStringLiteral("fRPad('ab', 5, 'xy')"), {}, QStringLiteral("abxyxyxy")},
        {QStringLiteral("fRPad('abcdef', 3, '-')"), {}, QStringLiteral("abcdef")},
        {QStringLiteral("fOnlyNumber('(11) 98765-4321')"), {}, QStringLiteral("11987654321")},
        {QStringLiteral("fOnlyNumber('abc')"), {}, QString()},
        {QStringLiteral("fOnlyNumber(_AValue)"), digits300, QString(150, u'7')},
        {QStringLiteral("fOnlyCharacter(_AValue)"), digits300, QString(150, u'a')},
        {QStringLiteral("fRemoveAccents('Ação è Ü')"), {}, QStringLiteral("Acao è U")},
        {QStringLiteral("fStringReplace('a-b-a', 'A', 'x', [rfReplaceAll, rfIgnoreCase])"), {},
         QStringLiteral("x-b-x")},
        {QStringLiteral("fStringReplace('a-b-a', 'a', 'x', [])"), {}, QStringLiteral("x-b-a")},
        {QStringLiteral("fStringReplace('a-b-a', 'A', 'x', [])"), {}, QStringLiteral("a-b-a")},
        {QStringLiteral("fReplaceWords('cat catalog cat', 'cat', 'dog', [rfReplaceAll])"), {},
         QStringLiteral("dog catalog dog")},
        {QStringLiteral("fReplaceWords('Cat cat', 'cat', 'dog', [])"), {},
         QStringLiteral("Cat dog")},
        {QStringLiteral("fiif(_AValue > 10, 'grande', 'pequeno')"), 42, QStringLiteral("grande")},
        {QStringLiteral("QuotedStr('d''Ávila')"), {}, QStringLiteral("'d''Ávila'")},
        {QStringLiteral("IntToStr(AnsiPos('b', 'abc'))"), {}, QStringLiteral("2")},
        {QStringLiteral("VarToStr(Null)"), {}, QString()},
        {QStringLiteral("fFormatDateTime('dd/mm/yyyy hh:nn', StrToDate('15/10/1989'))"), {},
         QStringLiteral("15/10/1989 00:00")},
        {QStringLiteral("fFormatDateTime('yyyy-mm-dd', StrToDate('01/03/1850'))"), {},
         QStringLiteral("1850-03-01")},
        {QStringLiteral("IntToStr(DayOfWeek(StrToDate('15/10/1989')))"), {}, QStringLiteral("1")},
        {QStringLiteral("fEncodeString('Ação')"), {}, QStringLiteral("Qefjbw==")},
        {QStringLiteral("fEncodeString('€ ok')"), {}, QStringLiteral("gCBvaw==")},
        {QStringLiteral("fEncodeString('日本')"), {}, QStringLiteral("5pel5pys")},
        {QStringLiteral("fGetTextBlob(Null)"), {}, QString()},
        {QStringLiteral("fGetTextBlob(_AValue)"), QByteArray("Ol\xE1"), QStringLiteral("Olá")},
    };
    // VarToStr lets one table cover numbers, texts and Null. It also means that Null and an empty
    // text look the same here; tests that must tell them apart use VarIsNull or compare variants.
    for (const Case &c : cases)
        EXPECT_EQ(VarToStr(eval(host, c.expr, c.value)), c.expected) << c.expr.toStdString();

    // Null and a byte array are accepted in the table above, while a plain text argument is
    // refused rather than passed through.
    EXPECT_EQ(errorOf(host, QStringLiteral("fGetTextBlob('texto')")),
              QStringLiteral("Invalid variant type conversion"));
    // 2024 is a leap year, but February still ends on the 29th, so the day is rejected instead of
    // rolling over into March.
    EXPECT_EQ(errorOf(host, QStringLiteral("StrToDate('31/02/2024')")),
              QStringLiteral("'31/02/2024' is not a valid date"));
}

TEST(CodeFunctions, recordPriorRecordAndSequenceAreThoseOfTheHostNamedById)
{
    TCodeImplement host({}, 0, 0, {}, 602, true);
    TVariantRecord row({QStringLiteral("ID"), QStringLiteral("Nome Completo"), QStringLiteral("VALOR")},
                       {ftInteger, ftWideString, ftFloat});
    row.setValues({5, QStringLiteral("Ana"), 2.5});
    // The prior list holds one field on purpose, so that a lookup of ID, present in the current
    // record, shows what a field absent from the prior one gives.
    TValueFromToList prior{{QStringLiteral("Nome Completo"), QStringLiteral("Bia")}};
    QStringList sequences{QStringLiteral("1"), QStringLiteral("10")};
    // The host is given pointers to these locals, not copies, so they must stay alive while
    // scripts run. A change made by a script is visible in the local itself, which the sequence
    // checks below rely on.
    host.FDataSet = &row;
    host.FDataSetPriorList = &prior;
    host.FListSequence = &sequences;
    // The position is zero-based: 1 selects the second entry, "10".
    host.FPositionSequence = 1;

    // Field names match without regard to case: 'id' finds ID here, and 'NOME COMPLETO' finds
    // 'Nome Completo' in the prior list.
    EXPECT_EQ(eval(host, QStringLiteral("fGetValueField('id', 602)")), QVariant(5));
    // The text form of a number uses a decimal comma, so 2.5 becomes "2,5".
    EXPECT_EQ(eval(host, QStringLiteral("fGetValueString('VALOR', 602)")), QVariant(QStringLiteral("2,5")));
    EXPECT_EQ(eval(host, QStringLiteral("fGetValueFieldPrior('NOME COMPLETO', 602)")),
              QVariant(QStringLiteral("Bia")));
    // A field absent from the prior list gives an empty text, whereas the same mistake on the
    // current record raises an error, as checked with 'NADA' below.
    EXPECT_EQ(eval(host, QStringLiteral("fGetValueFieldPrior('ID', 602)")), QVariant(QString()));
    // Another id finds no host: unassigned, which the answer turns into Null.
    EXPECT_TRUE(VarIsNull(eval(host, QStringLiteral("fGetValueField('ID', 999)"))));
    EXPECT_EQ(eval(host, QStringLiteral("fGetValueString('ID', 999)")), QVariant(QString()));
    EXPECT_EQ(errorOf(host, QStringLiteral("fGetValueField('NADA', 602)")),
              QStringLiteral("Campo 'NADA' não encontrado."));

    // The id of another run's host reaches nothing of it.
    TCodeImplement other({}, 0, 0, {}, 612, true);
    // The second host gets the same filled row, so a Null answer below cannot come from an empty
    // record.
    other.FDataSet = &row;
    EXPECT_TRUE(VarIsNull(eval(host, QStringLiteral("fGetValueField('ID', 612)"))));

    // The reset is a statement of its own after the dummy result 1. It overwrites the entry at the
    // current position with 41 and leaves the first entry as it was.
    eval(host, QStringLiteral("1; fResetSequence(41, 602)"));
    EXPECT_EQ(sequences, (QStringList{QStringLiteral("1"), QStringLiteral("41")}));
    // With a negative position there is no current entry, so the call for 7 must change nothing
    // and raise no error.
    host.FPositionSequence = -1;
    eval(host, QStringLiteral("1; fResetSequence(7, 602)"));
    EXPECT_EQ(sequences.at(1), QStringLiteral("41"));
}

TEST(CodeFunctions, filesAreReadOnlyUnderTheAllowedFolder)
{
    TempDir dir;
    // The allowed folder is a subfolder of the temporary one, which leaves room for a real file
    // just outside it. The refusals below then concern a file that exists.
    const QString base = dir.filePath(QStringLiteral("arquivos"));
    QDir().mkpath(base + QStringLiteral("/sub"));
    // ASSERT_TRUE returns from the lambda alone: a file that cannot be opened marks the test as
    // failed, but the remaining steps still run.
    auto write = [](const QString &path, const QByteArray &bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The bytes E7 and E3 are not valid UTF-8 here and must be read as single-byte text. The line
    // ends are mixed and the last line has none, yet the loaded text ends each of the three lines
    // with CR LF.
    write(base + QStringLiteral("/ansi.txt"), QByteArray("linha 1\r\nA\xE7\xE3o\nfim"));
    // The leading byte order mark selects UTF-8 and must not appear in the loaded text.
    write(base + QStringLiteral("/sub/utf8.txt"), QByteArray("\xEF\xBB\xBF" "日本\r\n"));
    // The explicit length is needed because the data starts with a zero byte; without it
    // QByteArray would stop there and be empty.
    write(base + QStringLiteral("/bin.dat"), QByteArray("\x00\x01\xFF", 3));
    write(dir.filePath(QStringLiteral("segredo.txt")), QByteArray("não"));
    // The link's own path lies inside the allowed folder while its target does not, so a check on
    // the name alone would let it through.
    QFile::link(dir.filePath(QStringLiteral("segredo.txt")), base + QStringLiteral("/atalho.txt"));

    TCodeImplement host({}, 0, 0, {}, 603, true, false);
    host.FilesFolder = base;
    EXPECT_EQ(eval(host, QStringLiteral("fLoadFileToStr('ansi.txt')")),
              QVariant(QStringLiteral("linha 1\r\nAção\r\nfim\r\n")));
    EXPECT_EQ(eval(host, QStringLiteral("fLoadFileToStr('sub/utf8.txt')")),
              QVariant(QStringLiteral("日本\r\n")));
    // An absolute path is accepted as long as it leads into the allowed folder.
    EXPECT_EQ(eval(host, QStringLiteral("fLoadFileToStr(_AValue)"), base + QStringLiteral("/ansi.txt")),
              QVariant(QStringLiteral("linha 1\r\nAção\r\nfim\r\n")));
    EXPECT_EQ(eval(host, QStringLiteral("fLoadFileToStr('falta.txt')")), QVariant(QString()));
    EXPECT_EQ(eval(host, QStringLiteral("fFileExists('sub/utf8.txt')")), QVariant(true));
    EXPECT_EQ(eval(host, QStringLiteral("fFileExists('falta.txt')")), QVariant(false));
    // Binary content comes back as the marker followed by base64: the bytes 00 01 FF become
    // "AAH/".
    EXPECT_EQ(eval(host, QStringLiteral("fLoadFileBinary('bin.dat')")),
              QVariant(BinaryMarker + QStringLiteral("AAH/")));
    // A missing binary file gives Null, unlike the text loader, which gives an empty string.
    EXPECT_TRUE(VarIsNull(eval(host, QStringLiteral("fLoadFileBinary('falta.dat')"))));

    // The names cover a direct climb, a climb through an existing subfolder, absolute paths and
    // the link. "sub/../../segredo.txt" starts inside, but its two steps up end beside the allowed
    // folder.
    for (const QString &name : {QStringLiteral("../segredo.txt"), QStringLiteral("sub/../../segredo.txt"),
                                dir.filePath(QStringLiteral("segredo.txt")), QStringLiteral("/etc/passwd"),
                                QStringLiteral("atalho.txt")}) {
        for (const char *fn : {"fLoadFileToStr", "fFileExists", "fLoadFileBinary"}) {
            // Leaving the folder is an error for all three functions. fFileExists must not answer
            // false here, as it does for a missing file inside the folder.
            const QString message =
                errorOf(host, QStringLiteral("%1(_AValue)").arg(QLatin1String(fn)), name);
            EXPECT_TRUE(message.contains(QStringLiteral("fora da pasta de arquivos permitida")))
                << fn << " " << name.toStdString() << ": " << message.toStdString();
        }
    }
}

TEST(CodeFunctions, jpegPicturesBecomePngAndAnythingElseFailsWithTheFixedText)
{
    const QByteArray jpeg = pictureBytes(8, 6);
    const QByteArray png = pictureBytes(8, 6, "PNG");
    TCodeImplement host({}, 0, 0, {}, 604, true, false);
    // Pictures cross the script boundary as base64 text in both directions.
    const QString out = VarToStr(eval(host, QStringLiteral("fJpegToPng(_AValue)"),
                                      QString::fromLatin1(jpeg.toBase64())));
    // Naming the format makes decoding fail for anything but PNG, and a failed decode gives a null
    // image whose size is not 8 by 6.
    const QImage back = QImage::fromData(QByteArray::fromBase64(out.toLatin1()), "PNG");
    EXPECT_EQ(back.size(), QSize(8, 6));
    const QString failure = QStringLiteral("Error: Imagem não é do tipo JPG/JPEG para converter para PNG");
    // A valid picture of another format gets the same message as text that is no picture at all.
    EXPECT_EQ(errorOf(host, QStringLiteral("fJpegToPng(_AValue)"), QString::fromLatin1(png.toBase64())), failure);
    EXPECT_EQ(errorOf(host, QStringLiteral("fJpegToPng('não é base64')")), failure);
}

// The connection functions on a real source and target of each engine we have.
class CodeConnections : public ::testing::TestWithParam<const char *>
{
protected:
    // Creates and fills the table on the target, runs the scripts against it and drops it at the
    // end. The source stays without tables, since the calls on tcOrigem are expected to fail.
    void check(QSqlDatabase source, const QString &sourceEngine, QSqlDatabase target,
               const QString &targetEngine, const QString &table)
    {
        // The id must equal the 605 written into the scripts below, which is how the connection
        // functions find this host.
        TCodeImplement host({}, 0, 0, {}, 605, true);
        host.ClearConnections();
        // This is a reference, so the assignments below set up the host's own connection record.
        TCodeConnection &c = host.codeConnection();
        c.FTypeConnectionOr = sourceEngine;
        c.FTypeConnectionDs = targetEngine;
        c.ConnectionOr = source;
        c.ConnectionDs = target;
        execSql(target, QStringLiteral("CREATE TABLE %1 (ID INTEGER, NOME VARCHAR(40), V NUMERIC(10,2))").arg(table));
        execSql(target, QStringLiteral("INSERT INTO %1 VALUES (1, 'Ana: a 1ª', 2.50)").arg(table));

        // The statement arrives as _AValue, so one compiled script serves both queries. The result
        // starts with the array length, which separates an empty field from a missing one.
        const QString getRow = QStringLiteral(
            "function fMain(_AValue: Variant): Variant;\nvar r: TfStringArray;\nbegin\n"
            "  r := fGetValueSql(_AValue, tcDestino, 605);\n"
            "  Result := IntToStr(Length(r)) + '|' + r[0] + '|' + r[1] + '|' + r[2];\nend;");
        ASSERT_TRUE(host.Run(getRow));
        // The colon inside the text is part of the statement, not a parameter.
        EXPECT_EQ(host.GetValueMain(QStringLiteral("SELECT ID, NOME, V FROM %1 WHERE NOME LIKE 'Ana: %'").arg(table)),
                  QVariant(QStringLiteral("3|1|Ana: a 1ª|2,5")));
        // Without a matching row the array still has one element per selected column, each empty,
        // so scripts can index it without checking for a row.
        EXPECT_EQ(host.GetValueMain(QStringLiteral("SELECT ID, NOME, V FROM %1 WHERE ID = 0").arg(table)),
                  QVariant(QStringLiteral("3|||")));

        const QString compare = QStringLiteral(
            "function fMain(_AValue: Variant): Variant;\nbegin\n"
            "  Result := fGetCompareValue('SELECT ID, NOME FROM %1 WHERE ID = ' + VarToStr(_AValue), 'NOME', 'Ana: a 1ª', tcDestino, 605);\nend;")
                                    .arg(table);
        ASSERT_TRUE(host.Run(compare));
        EXPECT_EQ(host.GetValueMain(1), QVariant(true));
        EXPECT_EQ(host.GetValueMain(2), QVariant(false)); // no row compares Null
        // There is no row with ID 2, so the field reads as Null, and Null compared with Null
        // counts as equal.
        const QString compareNull = QStringLiteral(
            "function fMain(_AValue: Variant): Variant;\nbegin\n"
            "  Result := fGetCompareValue('SELECT NOME FROM %1 WHERE ID = 2', 'NOME', Null, tcDestino, 605);\nend;")
                                        .arg(table);
        ASSERT_TRUE(host.Run(compareNull));
        EXPECT_EQ(host.GetValueMain(1), QVariant(true));

        const QString prefix = QStringLiteral("Ocorreu o seguinte erro ao executar sentenção SQL.: ");
        // A statement made of blanks counts as missing. The argument checks report behind the same
        // prefix as database errors.
        EXPECT_EQ(errorOf(host, QStringLiteral("fGetCompareValue('  ', 'X', 1, tcOrigem, 605)")),
                  prefix + QStringLiteral("Parâmetro [_ASQL] obrigatório o preenchimento."));
        EXPECT_EQ(errorOf(host, QStringLiteral("fGetCompareValue('SELECT 1', '', 1, tcOrigem, 605)")),
                  prefix + QStringLiteral("Parâmetro [_AFieldCompare] obrigatório o preenchimento."));
        // The function returns an array, so the index picks one element that can be assigned to
        // the Variant result. The call fails on the unknown id before the index matters.
        EXPECT_EQ(errorOf(host, QStringLiteral("fGetValueSql('SELECT 1', tcOrigem, 12345)[0]")),
                  prefix + QStringLiteral("Transação Corrente Inválida. Informe No parâmetro "
                                          "[_AIdCurrentConnect] a chamada da função GetIdCurrentConnection."));
        const QString failed = errorOf(host, QStringLiteral("fGetValueSql('SELECT * FROM TABELA_QUE_NAO_EXISTE', tcOrigem, 605)[0]"));
        // The rest of the message is the driver's own text, so the test asks for the prefix and
        // for something after it.
        EXPECT_TRUE(failed.startsWith(prefix)) << failed.toStdString();
        EXPECT_GT(failed.size(), prefix.size());
        // A target of the general driver family names the statement too.
        const QString onTarget = errorOf(host, QStringLiteral("fGetValueSql('SELECT * FROM NADA_AQUI', tcDestino, 605)[0]"));
        const QString statementLine = QStringLiteral("Erro ao executar sentença SQL.: SELECT * FROM NADA_AQUI\r");
        // Comparing two booleans checks both directions: targets of the SQLConnection class must
        // name the statement, and the others must not.
        EXPECT_EQ(onTarget.startsWith(prefix + statementLine),
                  GetConnectionClass(targetEngine, {}) == ConnectionClass::SQLConnection)
            << onTarget.toStdString();
        execSql(target, QStringLiteral("DROP TABLE %1").arg(table));
    }
};

TEST_P(CodeConnections, sqliteSourceAndTarget)
{
    const QString engine = QString::fromLatin1(GetParam());
    TempDir dir;
    QSqlDatabase target;
    if (engine == QLatin1String("PostgreSQL")) {
        const auto pg = postgresServer();
        // This check has to come before the dereference of pg below; the MariaDB branch follows
        // the same order.
        TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
        target = openPostgres(*pg);
    } else if (engine == QLatin1String("MySQL")) {
        const auto my = mariadbServer();
        TOLVAREN_REQUIRE_SERVER(my, "MariaDB");
        // The engine name given to the host is MySQL, while the server behind it is MariaDB.
        target = openMariaDb(*my);
    } else {
        target = openSqlite(dir.filePath(QStringLiteral("t.db")));
    }
    QSqlDatabase source = openSqlite(dir.filePath(QStringLiteral("s.db")));
    // The process id in the table name keeps test runs that share a server from colliding on the
    // same table.
    check(source, QStringLiteral("SQLite"), target, engine,
          QStringLiteral("cf_%1_%2").arg(engine.toLower()).arg(QCoreApplication::applicationPid()));
    // By now the copies held by check and its host are gone. The connections are closed before dir
    // leaves scope, while the database files still exist.
    removeConnection(source);
    removeConnection(target);
}

// Tests are named after the engine instead of a number. GoogleTest allows only letters, digits and
// underscores in such names, so a new engine name has to keep to that.
INSTANTIATE_TEST_SUITE_P(Targets, CodeConnections, ::testing::Values("PostgreSQL", "MySQL", "SQLite"),
                         [](const auto &info) { return std::string(info.param); });

TEST(CodeFunctions, aSideWithoutSqlFailsBehindThePrefix)
{
    TCodeImplement host({}, 0, 0, {}, 606, true);
    // No database is attached to the source: the engine name alone decides the refusal and is
    // quoted in the message.
    host.codeConnection().FTypeConnectionOr = QStringLiteral("XML");
    const QString message = errorOf(host, QStringLiteral("fGetValueSql('SELECT 1', tcOrigem, 606)[0]"));
    EXPECT_EQ(message, QStringLiteral("Ocorreu o seguinte erro ao executar sentenção SQL.: "
                                      "A conexão de origem (XML) não executa sentenças SQL."));
}

TEST(CodeFunctions, theEditorListsKeepTheirOrderAndEndWithTheStoredFunctions)
{
    TempDir dir;
    QSqlDatabase repo = openUserCodeRepository(dir.path());
    // One function is stored under 5 and the other under 0, and the lists requested for 5 must
    // contain both. Minha is inserted first but expected last, so insertion order does not decide
    // the result.
    addStoredFunction(repo, 1, 5, QStringLiteral("Minha"), QStringLiteral("Minha(A: Integer): Integer;"),
                      QStringLiteral("function Minha(A: Integer): Integer; begin Result := A; end;"));
    addStoredFunction(repo, 2, 0, QStringLiteral("Global"), QStringLiteral("Global: String;"),
                      QStringLiteral("function Global: String; begin Result := ''; end;"));
    QStringList words;
    const QStringList extra{QStringLiteral("@VARIAVEL")};
    FillScriptKeywords(words, &extra, 5, repo);
    EXPECT_EQ(words.first(), QStringLiteral("and"));
    // The tail shows the joints of the list: the last built-in word, then the caller's extra
    // words, then the stored functions.
    EXPECT_EQ(words.mid(words.size() - 4),
              (QStringList{QStringLiteral("fGetValueString"), QStringLiteral("@VARIAVEL"),
                           QStringLiteral("Global"), QStringLiteral("Minha")}));
    QStringList hints;
    FillScriptHints(hints, 5, repo);
    EXPECT_EQ(hints.at(12), QStringLiteral("fStrZeroStr(_AText: String; _AQuant: Integer): String;"));
    // The heading spells fJpegToPNG while the scripts above call fJpegToPng; Pascal names ignore
    // case, but this list lookup does not.
    EXPECT_TRUE(hints.contains(QStringLiteral("fJpegToPNG(_AJpg: Variant): Variant;")));
    // indexOf with a regular expression needs the whole entry to match, hence the trailing
    // wildcard. The two headings must be neighbours.
    EXPECT_EQ(hints.indexOf(QStringLiteral("GetIdCurrentConnection: Integer;")),
              hints.indexOf(QRegularExpression(QStringLiteral("^fGetCompareValue\\(.*"))) + 1);
    // Twelve entries precede fStrZeroStr at index 12, and the final 2 are the stored functions, 38
    // in all. Adding a heading means updating this sum.
    EXPECT_EQ(hints.size(), 12 + 23 + 1 + 2);
    EXPECT_EQ(hints.last(), QStringLiteral("Minha(A: Integer): Integer;"));
    // Every heading the editors offer compiles against the host's declarations.
    EXPECT_EQ(codeFunctionHeaders().size(), 32);
    removeConnection(repo);
}

} // namespace
