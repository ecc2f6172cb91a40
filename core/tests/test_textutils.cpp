/*
 * Tests text helpers, file listing, the CSV schema file, picture conversion and online SQL
 * formatting. The pure functions run over tables of inputs and expected outputs, and the file
 * tests work in temporary folders. For the formatter, a small HTTP server on loopback keeps the
 * raw request and sends a prepared reply. That server lives on the test's own thread and answers
 * only while events are processed there, whether FormatSqlOnline is called from that thread or
 * from a worker.
 */
#include "common/error.h"
#include "settings/inifile.h"
#include "testsupport/testsupport.h"
#include "text/textutils.h"

#include <QBuffer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QUrlQuery>

#include <cmath>
#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

// Turns a QString into UTF-8 so that GoogleTest prints readable text when a comparison fails.
std::string s(const QString &text)
{
    return text.toStdString();
}

} // namespace

TEST(TextUtils, FindWholeWord)
{
    struct Case
    {
        QString text;
        QString word;
        int options;
        bool found;
        int start;
        int end;
    };
    // Positions count from 1 and the end is inclusive: ten characters stand before @VAR in the
    // first text, so it spans 11 to 14. Blanks, tabs, line ends, parentheses and a following full
    // stop act as word edges here, but "=" and ";" do not.
    const Case cases[] = {
        {u"WHERE X = @VAR"_qs, u"@VAR"_qs, 0, true, 11, 14},
        {u"(@VAR)"_qs, u"@VAR"_qs, 0, true, 2, 5},
        {u"X=@VAR"_qs, u"@VAR"_qs, 0, false, 0, 0},
        {u"@VARX, @VAR."_qs, u"@VAR"_qs, 0, true, 8, 11}, // first hit is not whole
        {u"a\t@V\r\n"_qs, u"@V"_qs, 0, true, 3, 4},
        {u"a;@V"_qs, u"@V"_qs, 0, false, 0, 0},
        {u"x @v"_qs, u"@V"_qs, 0, false, 0, 0},
        {u"x @v"_qs, u"@V"_qs, WholeWordIgnoreCase, true, 3, 4},
        {u"ÁRVORE"_qs, u"árvore"_qs, WholeWordIgnoreCase, false, 0, 0}, // "A".."Z" only
        {u"abc"_qs, u""_qs, 0, false, 0, 0},
        {u""_qs, u"a"_qs, 0, false, 0, 0},
    };
    for (const Case &c : cases) {
        int start = 0;
        int end = 0;
        EXPECT_EQ(FindWholeWord(c.text, c.word, c.options, start, end), c.found)
            << s(c.text) << " / " << s(c.word);
        // The positions are compared for hits only; what they hold after a miss is not fixed here.
        if (c.found) {
            EXPECT_EQ(start, c.start) << s(c.text);
            EXPECT_EQ(end, c.end) << s(c.text);
        }
    }
}

TEST(TextUtils, ReplaceWholeWord)
{
    struct Case
    {
        QString text;
        QString word;
        QString replacement;
        int options;
        QString expected;
    };
    // The value 3 acts as both options together: case is ignored and all whole words are replaced.
    // Without WholeWordReplaceAll the search stops after the first replacement, as the second row
    // shows.
    const Case cases[] = {
        {u"a @V b @V; @V"_qs, u"@V"_qs, u"1"_qs, 3, u"a 1 b @V; 1"_qs},
        {u"a @V b @V; @V"_qs, u"@V"_qs, u"1"_qs, WholeWordIgnoreCase, u"a 1 b @V; @V"_qs},
        {u"@v @V"_qs, u"@V"_qs, u"x"_qs, WholeWordReplaceAll, u"@v x"_qs},
        {u"@v (@V)"_qs, u"@V"_qs, u"x"_qs, 3, u"x (x)"_qs},
        // The replacement is never searched again.
        {u"X X"_qs, u"X"_qs, u"X X"_qs, WholeWordReplaceAll, u"X X X X"_qs},
        {u"X=1"_qs, u"X"_qs, u"Y"_qs, 3, u"X=1"_qs},
        // The rest after a replacement is searched as a text of its own: its start counts as
        // a word edge.
        {u"(X(X"_qs, u"(X"_qs, u"Y"_qs, WholeWordReplaceAll, u"YY"_qs},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s(ReplaceWholeWord(c.text, c.word, c.replacement, c.options)), s(c.expected))
            << s(c.text);

    // Many occurrences in a long text.
    const int count = 300000;
    const QString longText = u"@V "_qs.repeated(count) + u"@V;"_qs;
    const QString replaced = ReplaceWholeWord(longText, u"@V"_qs, u"1"_qs, 3);
    EXPECT_EQ(replaced, u"1 "_qs.repeated(count) + u"@V;"_qs);
}

TEST(TextUtils, CasingPaddingAndFilters)
{
    // Outer blanks are trimmed, and a letter after a blank or an inner underscore becomes a
    // capital. A leading underscore does not have that effect, so _abc is unchanged. Accented
    // letters keep their case, which is why JOÃO turns into JoÃo.
    const std::pair<QString, QString> proper[] = {
        {u"  CODIGO_DO cliente  "_qs, u"Codigo_Do Cliente"_qs},
        {u"_abc"_qs, u"_abc"_qs},
        {u"ÉDEN"_qs, u"Éden"_qs},
        {u"JOÃO DA SILVA"_qs, u"JoÃo Da Silva"_qs},
        {u"a_"_qs, u"A_"_qs},
        {u""_qs, u""_qs},
    };
    for (const auto &[in, out] : proper)
        EXPECT_EQ(s(ProperCase(in)), s(out)) << s(in);

    // PadRight trims first and then fills, so "  ab  " becomes ab plus three zeros. A text longer
    // than the width is returned whole, not cut.
    EXPECT_EQ(PadRight(u"  ab  "_qs, u'0', 5), u"ab000"_qs);
    EXPECT_EQ(PadRight(u" abcdef"_qs, u'0', 3), u"abcdef"_qs);
    EXPECT_EQ(PadLeftZeros(u"123456"_qs, 4), u"123456"_qs);
    // The left padding does not trim: the blank counts as one of three characters, so two zeros
    // are added in front of it.
    EXPECT_EQ(PadLeftZeros(u" 12"_qs, 5), u"00 12"_qs);
    EXPECT_EQ(ZeroFillLeft(u"7"_qs, 3), u"007"_qs);
    EXPECT_EQ(RemoveChars(u"1.234-5/6"_qs, u".-/"_qs), u"123456"_qs);
    EXPECT_EQ(IIf(true, 1, u"b"_qs), QVariant(1));
    EXPECT_EQ(IIf(false, 1, u"b"_qs), QVariant(u"b"_qs));

    // Blanks and underscores do not count as symbols, while a hyphen, quote, percent sign or
    // backslash does. Accents count in both cases.
    const std::pair<QString, bool> names[] = {
        {u"CLIENTE_1"_qs, false}, {u"VALOR-1"_qs, true}, {u"AÇÃO"_qs, true},  {u"ação"_qs, true},
        {u"A B"_qs, false},       {u"X\"Y"_qs, true},    {u"PERC%"_qs, true}, {u"A\\B"_qs, true},
    };
    for (const auto &[name, expected] : names)
        EXPECT_EQ(HasAccentOrSymbol(name), expected) << s(name);
}

TEST(TextUtils, RoundToDecimals)
{
    struct Case
    {
        double value;
        int decimals;
        double expected;
    };
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and likewise 0.125 gives 0.12
    // and 0.375 gives 0.38. These values are exact in binary; 1.005 is stored slightly below the
    // tie and so rounds down. A negative number of decimals behaves like 0.
    const Case cases[] = {
        {2.5, 0, 2.0},       {3.5, 0, 4.0},
        {-2.5, 0, -2.0},     {-3.5, 0, -4.0},
        {1.005, 2, 1.0},     {0.125, 2, 0.12},
        {0.375, 2, 0.38},    {2.6, 0, 3.0},
        {123.45, -1, 123.0}, {1.23456789, 9, 1.23456789},
        {0.0, 3, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.value, c.decimals), c.expected)
            << c.value << " with " << c.decimals;

    // Nine decimals still work, ten raise an Error whose message holds the factor 10 to the power
    // of 10.
    try {
        RoundToDecimals(1.5, 10);
        FAIL() << "10 decimals must fail";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"10000000000"_qs)) << s(e.message());
    }
}

TEST(TextUtils, ExtractBracketedNamesAndTime)
{
    // A carriage return follows each name, the last one included. Brackets that touch lose the
    // second name and leave an empty entry, so [A][B] gives A and a blank, while a space between
    // them gives both.
    const std::pair<QString, QString> cases[] = {
        {u"[CODIGO], [NOME]"_qs, u"CODIGO\rNOME\r"_qs},
        {u"[A][B]"_qs, u"A\r\r"_qs},
        {u"[A] [B]"_qs, u"A\rB\r"_qs},
        {u""_qs, u""_qs},
        {u"sem nomes"_qs, u""_qs},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(s(ExtractBracketedNames(in)), s(out)) << s(in);

    // The milliseconds must survive when the date is taken off.
    const QDateTime value(QDate(2023, 5, 17), QTime(13, 45, 7, 250));
    EXPECT_EQ(ExtractTimePart(value), QTime(13, 45, 7, 250));
}

TEST(TextUtils, GetListFiles)
{
    test::TempDir dir;
    // The names mix case and include a hidden file. DADOS.XLSB is there to show that *.XLS must
    // match the whole extension and not just its beginning.
    for (const char *name : {"dados.xls", "DADOS.XLSB", "Plan.XLSX", "c.txt", ".oculto.xls"}) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // A folder whose name fits the pattern must not be listed, and neither must a fitting file
    // inside a subfolder.
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"sub.xls"_qs));
    ASSERT_TRUE(QDir(dir.path()).mkpath(u"sub"_qs));
    QFile(dir.filePath(u"sub/inner.xls"_qs)).open(QIODevice::WriteOnly);

    QStringList found = GetListFiles(dir.path(), u"*.XLS;*.XLSX"_qs);
    // Both lists are sorted before comparing, so the test does not depend on the order in which
    // the file system returns entries.
    found.sort();
    QStringList expected = {dir.filePath(u".oculto.xls"_qs), dir.filePath(u"Plan.XLSX"_qs),
                            dir.filePath(u"dados.xls"_qs)};
    expected.sort();
    EXPECT_EQ(found, expected);

    EXPECT_EQ(GetListFiles(dir.path(), u"?.TXT"_qs), QStringList{dir.filePath(u"c.txt"_qs)});
    // An empty pattern, alone or between separators, matches nothing; it does not stand for all
    // files.
    EXPECT_TRUE(GetListFiles(dir.path(), u""_qs).isEmpty());
    EXPECT_TRUE(GetListFiles(dir.path(), u";"_qs).isEmpty());
}

TEST(TextUtils, WriteCsvSchemaIni)
{
    test::TempDir dir;
    const QString path = dir.filePath(u"Schema.ini"_qs);

    // A new file, folder given without its final separator and with blanks around it.
    WriteCsvSchemaIni(u" CLIENTES.CSV "_qs, u" "_qs + dir.path() + u"  "_qs, u" True "_qs, u";"_qs,
                      u" , "_qs, u"   "_qs, u" OEM"_qs);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is read without text conversion, so the CRLF line ends are checked too. The blanks
    // around the arguments are gone, and the blank row count has become MaxScanRows=0.
    EXPECT_EQ(file.readAll().toStdString(),
              "[CLIENTES.CSV]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\n"
              "DecimalSymbol=,\r\nMaxScanRows=0\r\nCharacterSet=OEM\r\n");
    file.close();

    // Rewriting replaces the section's keys and leaves other sections alone.
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::Append));
        out.write("[OUTRO.CSV]\r\nColNameHeader=True\r\nExtra=1\r\n");
    }
    // The section is found regardless of case and keeps its original spelling. The tab is a
    // separator made of white space and must not be trimmed away like the blanks above.
    WriteCsvSchemaIni(u"clientes.csv"_qs, dir.path() + u"/"_qs, u"False"_qs, u"\t"_qs, u"."_qs,
                      u"25"_qs, u"ANSI"_qs);
    const IniFile ini(path);
    EXPECT_EQ(ini.sections(), (QStringList{u"CLIENTES.CSV"_qs, u"OUTRO.CSV"_qs}));
    // Exactly five keys in their old order prove that values were replaced in place and not added
    // a second time.
    EXPECT_EQ(ini.keys(u"CLIENTES.CSV"_qs),
              (QStringList{u"ColNameHeader"_qs, u"Format"_qs, u"DecimalSymbol"_qs,
                           u"MaxScanRows"_qs, u"CharacterSet"_qs}));
    EXPECT_EQ(ini.readString(u"CLIENTES.CSV"_qs, u"ColNameHeader"_qs), u"False"_qs);
    EXPECT_EQ(ini.readString(u"CLIENTES.CSV"_qs, u"Format"_qs), u"Delimited(\t)"_qs);
    EXPECT_EQ(ini.readString(u"CLIENTES.CSV"_qs, u"MaxScanRows"_qs), u"25"_qs);
    EXPECT_EQ(ini.readString(u"OUTRO.CSV"_qs, u"ColNameHeader"_qs), u"True"_qs);
    EXPECT_EQ(ini.readString(u"OUTRO.CSV"_qs, u"Extra"_qs), u"1"_qs);

    EXPECT_THROW(WriteCsvSchemaIni(u"A.CSV"_qs, dir.filePath(u"nao/existe"_qs), u"False"_qs,
                                   u","_qs, u"."_qs, u""_qs, u"ANSI"_qs),
                 Error);
}

TEST(TextUtils, StationIdentityAndPng)
{
    const QString name = GetStationName().trimmed();
    const QString ip = GetLocalIP();
    EXPECT_FALSE(name.isEmpty());
    // A machine without a network address is a valid case: the identity is then the station name
    // alone, with no dangling separator.
    if (ip.isEmpty()) {
        EXPECT_EQ(GetStationIdentity(), name);
    } else {
        EXPECT_TRUE(QRegularExpression(u"^\\d{1,3}(\\.\\d{1,3}){3}$"_qs).match(ip).hasMatch())
            << s(ip);
        EXPECT_EQ(GetStationIdentity(), name + u" - "_qs + ip);
    }

    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(QColor(200, 30, 40));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "JPEG"));

    const QByteArray png = JpegToPng(jpeg);
    // A PNG file starts with the byte 0x89 followed by the letters PNG. The escape ends before the
    // P, which is not a hexadecimal digit.
    ASSERT_TRUE(png.startsWith("\x89PNG"));
    const QImage decoded = QImage::fromData(png, "PNG");
    ASSERT_EQ(decoded.size(), QSize(16, 8));
    const QColor pixel = decoded.pixelColor(8, 4);
    // JPEG is lossy, so the colour may drift a little: red may lie between 192 and 208. The sample
    // is taken from the middle of the evenly filled picture.
    EXPECT_NEAR(pixel.red(), 200, 8);
    EXPECT_NEAR(pixel.green(), 30, 8);
    EXPECT_NEAR(pixel.blue(), 40, 8);

    EXPECT_THROW(JpegToPng(QByteArray("not a picture")), Error);
    EXPECT_THROW(JpegToPng(png), Error); // PNG data is not a JPEG picture
}

namespace {

// A one-shot HTTP server on loopback: records each request and answers it with `response`.
class FakeFormatter : public QObject
{
public:
    QByteArray response;
    QList<QByteArray> requests;
    // When false, the request is still recorded but the socket stays open and silent, which drives
    // the caller into its timeout.
    bool answer = true;

    FakeFormatter()
    {
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is emptied
            // completely.
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            }
        });
    }

    QUrl url() const
    {
        // listen() was given no port, so the system picks a free one and the address has to be
        // asked for at run time.
        return QUrl(u"http://127.0.0.1:%1/api/v1/format"_qs.arg(m_server.serverPort()));
    }

    // The length is counted in bytes of the body, not in characters, so a reply with accented
    // letters is announced correctly.
    static QByteArray reply(const QByteArray &status, const QByteArray &body)
    {
        return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
               QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }

    // Counted as soon as a connection is accepted, even if no complete request follows, so a bare
    // connection is noticed as well.
    int connections = 0;

private:
    // Called whenever bytes arrive. TCP may deliver a request in pieces, so they are collected per
    // socket, and nothing is answered until the headers and the announced body are complete.
    void read(QTcpSocket *socket)
    {
        QByteArray &data = m_pending[socket];
        data += socket->readAll();
        const qsizetype headerEnd = data.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return;
        static const QRegularExpression lengthRx(u"content-length:\\s*(\\d+)"_qs,
                                                 QRegularExpression::CaseInsensitiveOption);
        const auto match = lengthRx.match(QString::fromLatin1(data.left(headerEnd)));
        const qsizetype length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        // The 4 is the blank line that ends the headers. With headerEnd at 200 and a length of 50,
        // the request is complete at 254 bytes.
        if (data.size() < headerEnd + 4 + length)
            return;
        requests.append(data);
        if (!answer)
            return;
        socket->write(response);
        // The socket closes only after the written bytes have gone out, so the reply is not cut
        // off.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_pending;
};

// Returns the message of the Error raised by a format call. If none is raised it returns a marker
// text, so the caller's comparison fails visibly and does not pass by accident.
QString formatError(FakeFormatter &server, const QByteArray &response, int timeoutMs = 5000)
{
    server.response = response;
    try {
        FormatSqlOnline(u"select 1"_qs, server.url(), true, timeoutMs);
    } catch (const Error &e) {
        return e.message();
    }
    return u"<no error>"_qs;
}

} // namespace

TEST(FormatSqlOnline, SendsTheFormAndReturnsTheResult)
{
    FakeFormatter server;
    server.response =
        FakeFormatter::reply("200 OK", R"({"result": "SELECT A + B\nFROM \"T\" WHERE N = 'Ç&x'"})");
    // The text holds characters with a meaning in a form body, "&", "+" and "%", plus quotes and a
    // non-ASCII letter. An unescaped "&" would split the body into more than the four fields
    // expected below.
    const QString sql = u"select a + b from \"T\" where n = 'Ç&x'; -- 100%"_qs;

    EXPECT_EQ(s(FormatSqlOnline(sql, server.url(), true, 5000)),
              s(u"SELECT A + B\nFROM \"T\" WHERE N = 'Ç&x'"_qs));

    ASSERT_EQ(server.requests.size(), 1);
    const QByteArray request = server.requests.first();
    EXPECT_TRUE(request.startsWith("POST /api/v1/format HTTP/1.1\r\n")) << request.left(60).data();
    EXPECT_TRUE(request.toLower().contains("content-type: application/x-www-form-urlencoded"));
    const QByteArray body = request.mid(request.indexOf("\r\n\r\n") + 4);
    const QList<QByteArray> fields = body.split('&');
    ASSERT_EQ(fields.size(), 4) << body.data();
    EXPECT_EQ(fields[0].left(4), "sql=");
    // Decoded as a form decoder would: "+" means a blank there, so the SQL must carry none.
    QByteArray encoded = fields[0].mid(4);
    // fromPercentEncoding leaves "+" as it is, so this check is separate: the plus in the SQL has
    // to arrive as %2B and the blanks as %20.
    EXPECT_FALSE(encoded.contains('+'));
    EXPECT_EQ(s(QString::fromUtf8(QByteArray::fromPercentEncoding(encoded))), s(sql));
    EXPECT_EQ(fields[1], "reindent=1");
    EXPECT_EQ(fields[2], "indent_width=1");
    EXPECT_EQ(fields[3], "keyword_case=upper");
}

TEST(FormatSqlOnline, Failures)
{
    FakeFormatter server;
    const QString prefix = u"Erro ao formatar SQL: "_qs;
    EXPECT_EQ(s(formatError(server, FakeFormatter::reply("200 OK", "<html>erro</html>"))),
              s(prefix + u"Erro ao parsear o JSON de resposta."_qs));
    // An array is valid JSON, but the answer must be an object, and the same message as for
    // unreadable text is expected.
    EXPECT_EQ(s(formatError(server, FakeFormatter::reply("200 OK", "[\"result\"]"))),
              s(prefix + u"Erro ao parsear o JSON de resposta."_qs));
    EXPECT_EQ(s(formatError(server, FakeFormatter::reply("200 OK", R"({"resultado": "x"})"))),
              s(prefix + u"Campo \"result\" não encontrado no JSON."_qs));
    // A null result is treated like a missing field and is not returned as empty SQL.
    EXPECT_EQ(s(formatError(server, FakeFormatter::reply("200 OK", R"({"result": null})"))),
              s(prefix + u"Campo \"result\" não encontrado no JSON."_qs));

    // The body would be a good answer on its own, so this shows that the HTTP status is respected.
    // The rest of the message is not fixed, but something must follow the prefix.
    const QString http500 = formatError(
        server, FakeFormatter::reply("500 Internal Server Error", R"({"result": "x"})"));
    EXPECT_TRUE(http500.startsWith(prefix)) << s(http500);
    EXPECT_GT(http500.size(), prefix.size());

    // No answer at all: the call gives up after its timeout.
    server.answer = false;
    const QString timeout = formatError(server, {}, 300);
    EXPECT_TRUE(timeout.startsWith(prefix)) << s(timeout);
    server.answer = true;

    // Nothing reachable there.
    QTcpServer closed;
    // Listening and closing again yields a port number that has just been free, so a connection
    // there should be refused.
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QUrl nowhere(u"http://127.0.0.1:%1/api/v1/format"_qs.arg(closed.serverPort()));
    closed.close();
    EXPECT_THROW(FormatSqlOnline(u"select 1"_qs, nowhere, true, 5000), Error);
}

TEST(FormatSqlOnline, WithoutConsentNothingIsSent)
{
    FakeFormatter server;
    server.response = FakeFormatter::reply("200 OK", R"({"result": "x"})");
    // Refused consent raises Abort, a different type from the Error used for failures, so callers
    // can tell the two apart.
    EXPECT_THROW(FormatSqlOnline(u"select 1"_qs, server.url(), false, 5000), Abort);
    // The server notices connections through the event loop. Without these 200 ms the counters
    // would be zero even if a request had been sent.
    QEventLoop loop;
    QTimer::singleShot(200, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(server.connections, 0);
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST(FormatSqlOnline, RunsOnAWorkerThread)
{
    FakeFormatter server;
    server.response = FakeFormatter::reply("200 OK", R"({"result": "SELECT 1"})");
    // The address is fetched before the worker starts, so the worker never touches the server
    // object, which belongs to this thread.
    const QUrl url = server.url();
    QString result;
    QString error;
    // An Error must not leave the thread function, as an uncaught exception there would end the
    // program. It is kept as text and checked after the thread has ended.
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            result = FormatSqlOnline(u"select 1"_qs, url, true, 5000);
        } catch (const Error &e) {
            error = e.message();
        }
    }));
    // This loop serves the fake server while the worker waits for its reply; blocking in wait() at
    // this point would leave the request unanswered. The 10 second timer exceeds the call's own 5
    // second timeout and keeps the test from hanging.
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    // The strings written by the worker may be read only once the thread has ended, which this
    // wait guarantees.
    ASSERT_TRUE(worker->wait(1000));
    EXPECT_EQ(s(error), "");
    EXPECT_EQ(result, u"SELECT 1"_qs);
}
