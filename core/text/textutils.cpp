/*
 * Holds independent helpers for padding, rounding, word search, file listing, image conversion and
 * station identity, plus two larger jobs: writing a CSV description file and having SQL formatted
 * by a web service. They share no mutable state. Both whole-word functions rest on findWhole,
 * which works with 0-based positions, and GetListFiles rests on matchesMask. Failures in the
 * image, CSV and SQL routines surface as exceptions, while the searches report a miss through
 * their result.
 */
#include "text/textutils.h"

#include "common/error.h"
#include "common/networktext.h"
#include "settings/inifile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QHostInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QTimer>

#include <cmath>
#include <memory>

namespace tolvaren {
namespace {

// Told to the user by the SQL formatting and the CSV file settings windows.
struct TextUtils
{
    // Gives the struct a tr() whose translation context is the name in parentheses. Changing that
    // name would detach these messages from their existing translations.
    Q_DECLARE_TR_FUNCTIONS(TextUtils)
};

QChar asciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + (u'a' - u'A'))) : c;
}

QChar asciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - (u'a' - u'A'))) : c;
}

QString asciiLower(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = asciiLower(c);
    return result;
}

// Characters outside this list count as part of a word, among them "=", ";", "_", quotes and
// square brackets. So "ID" is found in "(ID)" but not in "ID=1".
bool isWordDelimiter(QChar c)
{
    switch (c.unicode()) {
    case 9:
    case 10:
    case 13:
    case u' ':
    case u'!':
    case u'(':
    case u')':
    case u',':
    case u'.':
    case u'?':
        return true;
    default:
        return false;
    }
}

// 0-based start of the first whole-word occurrence in `text`, or -1; `end` gets its last
// position. The edges of `text` count as delimiters.
qsizetype findWhole(QStringView text, QStringView word, qsizetype &end)
{
    // An empty word would yield an end before its start, and the replace loop, which advances by
    // end + 1, could stand still.
    if (word.isEmpty())
        return -1;
    qsizetype from = 0;
    for (;;) {
        const qsizetype s = text.indexOf(word, from);
        if (s < 0)
            return -1;
        const qsizetype e = s + word.size() - 1;
        const bool leftOk = s == 0 || isWordDelimiter(text[s - 1]);
        const bool rightOk = e == text.size() - 1 || isWordDelimiter(text[e + 1]);
        if (leftOk && rightOk) {
            end = e;
            return s;
        }
        // Moves on by one character, not by the word's length, so overlapping candidates are
        // tried. In "xa a a" the word "a a" fails at 1 because of the "x", and is then found at 3.
        from = s + 1;
    }
}

// Upper-cased name against upper-cased mask: "*" any run, "?" one character.
bool matchesMask(const QString &name, const QString &mask)
{
    qsizetype n = 0;
    qsizetype m = 0;
    // Remembers the latest "*" and where its run began in the name, so a later mismatch can be
    // retried with a longer run. Earlier stars need no retry.
    qsizetype starMask = -1;
    qsizetype starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == u'*') {
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
            ++m;
            ++n;
        } else if (starMask >= 0) {
            // Lets the star take one more character and resumes after it. For "ABAC" against
            // "*AC", "A" matches, "B" fails against "C", the star grows over "A" and then "B", and
            // the final "AC" matches.
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run, so "A*" accepts "A". Other leftover characters fail the
    // match, so "*.*" does not accept a name without a dot.
    while (m < mask.size() && mask[m] == u'*')
        ++m;
    return m == mask.size();
}

QString postSqlForm(const QString &sql, const QUrl &serviceUrl, int timeoutMs)
{
    // Every reserved character is percent-encoded, "+" included, so that no form decoder
    // can read part of the SQL as a blank or a field separator.
    QByteArray body = "sql=" + QUrl::toPercentEncoding(sql);
    body += "&reindent=1&indent_width=1&keyword_case=upper";

    QNetworkRequest request(serviceUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QByteArrayLiteral("application/x-www-form-urlencoded"));

    // The manager is the reply's parent and must be declared before it. The reply is then
    // destroyed first and leaves its parent, so it is not deleted twice.
    QNetworkAccessManager manager;
    std::unique_ptr<QNetworkReply> reply(manager.post(request, body));
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // abort() makes the reply emit finished, so a timeout leaves the loop by the same path as an
    // answer and then shows up in the error check below.
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    // A reply that has already finished would not emit the signal again, and the loop would have
    // nothing to end it. User input is held back while waiting, so clicks cannot re-enter the
    // program from here.
    if (!reply->isFinished()) {
        deadline.start(timeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (reply->error() != QNetworkReply::NoError)
        throw Error(networkErrorText(*reply));

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
    // Valid JSON with an array at the top is refused too, because the result is looked up as a
    // member of an object.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw Error(TextUtils::tr("Erro ao parsear o JSON de resposta."));
    const QJsonValue result = document.object().value(QLatin1String("result"));
    // A null or non-text member would replace the user's query with something that is not
    // SQL, so it counts as missing.
    if (!result.isString())
        throw Error(TextUtils::tr("Campo \"result\" não encontrado no JSON."));
    return result.toString();
}

} // namespace

// Both values are evaluated before the call, unlike with "?:", so the condition cannot guard an
// expression that is invalid in the other case.
QVariant IIf(bool condition, const QVariant &valueIfTrue, const QVariant &valueIfFalse)
{
    return condition ? valueIfTrue : valueIfFalse;
}

// Works on characters, not numbers: "42" to length 5 gives "00042", but "-5" to length 4 gives
// "00-5".
QString PadLeftZeros(const QString &text, int length)
{
    if (text.size() >= length)
        return text;
    return QString(length - text.size(), u'0') + text;
}

QString ZeroFillLeft(const QString &text, int length)
{
    return PadLeftZeros(text, length);
}

// Leading blanks are lost as well as trailing ones: " ab " padded with "." to 4 gives "ab..".
QString PadRight(const QString &text, QChar pad, int length)
{
    QString result = text.trimmed();
    if (result.size() < length)
        result.append(QString(length - result.size(), pad));
    return result;
}

QString RemoveChars(const QString &text, const QString &chars)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text) {
        if (!chars.contains(c))
            result.append(c);
    }
    return result;
}

bool HasAccentOrSymbol(const QString &text)
{
    // Just the characters listed here count. "_", digits and the blank are not among them, so
    // "A_B" passes while "A-B" is reported.
    static const QString set = QStringLiteral(u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ"
                                              u"!@#$%¨&*()-´~^º][?'|\\/,.;\"");
    for (QChar c : text) {
        if (set.contains(c))
            return true;
    }
    return false;
}

// " NOME_DA tabela " becomes "Nome_Da Tabela".
QString ProperCase(const QString &text)
{
    QString result = asciiLower(text.trimmed());
    if (result.isEmpty())
        return result;
    result[0] = asciiUpper(result[0]);
    // A blank or "_" at either end of the text starts no word.
    for (qsizetype i = 1; i + 1 < result.size(); ++i) {
        if (result[i] == u' ' || result[i] == u'_')
            result[i + 1] = asciiUpper(result[i + 1]);
    }
    return result;
}

double RoundToDecimals(double value, int decimals)
{
    // The scale is built as digits, so 2 decimals give "100", and the conversion to 32 bits
    // detects a scale that is too large.
    const QString scaleText = QLatin1Char('1') + QString(std::max(decimals, 0), u'0');
    bool ok = false;
    const qint32 scale = scaleText.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(scaleText));

    const double scaled = value * scale;
    const double below = std::floor(scaled);
    const double fraction = scaled - below;
    double rounded = below;
    // A tie goes up just when the lower neighbour is odd: 2.5 stays at 2 and 3.5 goes to 4. It
    // holds below zero as well, since floor takes -2.5 to -3, which is odd, and the result is -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0.0))
        rounded = below + 1.0;
    return rounded / scale;
}

QTime ExtractTimePart(const QDateTime &value)
{
    return value.time();
}

QString GetLocalIP()
{
    // The lookup blocks the calling thread until it is answered. A failed one has an empty address
    // list and ends in the empty result. Loopback addresses are not filtered out.
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    for (const QHostAddress &address : info.addresses()) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        // The value is in host byte order with the first number of the dotted form in the highest
        // byte, hence the shifts from 24 down.
        const quint32 ip = address.toIPv4Address();
        return QStringLiteral("%1.%2.%3.%4")
            .arg((ip >> 24) & 0xff)
            .arg((ip >> 16) & 0xff)
            .arg((ip >> 8) & 0xff)
            .arg(ip & 0xff);
    }
    return {};
}

QString GetStationName()
{
    return QSysInfo::machineHostName();
}

QString GetStationIdentity()
{
    const QString name = GetStationName().trimmed();
    const QString ip = GetLocalIP().trimmed();
    return ip.isEmpty() ? name : name + QStringLiteral(" - ") + ip;
}

// On a miss `start` and `end` keep what the caller had in them. In "select id, idx" the word "id"
// gives 8 and 9.
bool FindWholeWord(const QString &text, const QString &word, int options, int &start, int &end)
{
    const bool ignoreCase = options & WholeWordIgnoreCase;
    const QString haystack = ignoreCase ? asciiLower(text) : text;
    const QString needle = ignoreCase ? asciiLower(word) : word;
    qsizetype e = 0;
    const qsizetype s = findWhole(haystack, needle, e);
    if (s < 0)
        return false;
    start = int(s + 1);
    end = int(e + 1);
    return true;
}

QString ReplaceWholeWord(const QString &text, const QString &word, const QString &replacement,
                         int options)
{
    const bool ignoreCase = options & WholeWordIgnoreCase;
    const bool replaceAll = options & WholeWordReplaceAll;
    // Lower-casing "A".."Z" keeps every position, so the found ranges apply to `text`.
    const QString haystack = ignoreCase ? asciiLower(text) : text;
    const QString needle = ignoreCase ? asciiLower(word) : word;

    QString result;
    qsizetype offset = 0; // start of the part still to search, searched as a text of its own
    for (;;) {
        qsizetype e = 0;
        // The copy with folded case is searched while the output is cut from `text`. The range
        // found is relative to `offset`. Replacing "x" by "yy" in "x, x" moves the offset from 0
        // to 1 and then to 4, and gives "yy, yy".
        const qsizetype s = findWhole(QStringView(haystack).mid(offset), needle, e);
        if (s < 0)
            break;
        result += QStringView(text).mid(offset, s);
        result += replacement;
        offset += e + 1;
        if (!replaceAll)
            break;
    }
    // A match moves the offset by at least one, so 0 means that nothing was found.
    if (offset == 0)
        return text;
    result += QStringView(text).mid(offset);
    return result;
}

QString ExtractBracketedNames(const QString &text)
{
    QString result;
    // Counts brackets of either kind: 1 means inside a name, 2 that it has just been closed. An
    // ordinary character after the closing bracket sets it back to 0, so names need some text
    // between them. "[A], [B]" gives A, CR, B, CR.
    int depth = 0;
    for (QChar c : text) {
        if (c == u'[' || c == u']') {
            ++depth;
            if (depth > 1)
                result.append(u'\r');
        } else if (depth == 1) {
            result.append(c);
        } else {
            depth = 0;
        }
    }
    return result;
}

QStringList GetListFiles(const QString &folder, const QString &masks)
{
    QStringList upperMasks;
    for (const QString &mask : masks.split(u';')) {
        // Empty parts are dropped, so a trailing ";" does no harm, and without any mask no file is
        // listed. Parts are not trimmed: a blank after ";" belongs to the mask.
        if (!mask.isEmpty())
            upperMasks.append(mask.toUpper());
    }
    QStringList files;
    if (upperMasks.isEmpty())
        return files;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName().toUpper();
        for (const QString &mask : upperMasks) {
            if (matchesMask(name, mask)) {
                files.append(entry.absoluteFilePath());
                // A file that fits several masks is listed once.
                break;
            }
        }
    }
    return files;
}

QByteArray JpegToPng(const QImage &jpeg)
{
    if (jpeg.isNull())
        throw Error(QStringLiteral("Imagem JPEG inválida."));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!jpeg.save(&buffer, "PNG"))
        throw Error(QStringLiteral("Não foi possível converter a imagem para PNG."));
    return png;
}

// Data that cannot be decoded gives a null image, which the other overload turns into the error.
QByteArray JpegToPng(const QByteArray &jpegData)
{
    return JpegToPng(QImage::fromData(jpegData, "JPEG"));
}

void WriteCsvSchemaIni(const QString &fileName, const QString &folder, const QString &colNameHeader,
                       const QString &delimiter, const QString &decimalSymbol,
                       const QString &maxScanRows, const QString &characterSet)
{
    QString path = folder.trimmed();
    if (!path.endsWith(u'/'))
        path += u'/';
    path += QStringLiteral("Schema.ini");

    // An existing file that cannot be read would otherwise be replaced by this one section.
    if (QFileInfo::exists(path)) {
        QFile existing(path);
        if (!existing.open(QIODevice::ReadOnly))
            throw Error(TextUtils::tr("Não foi possível ler o arquivo %1: %2")
                            .arg(path, existing.errorString()));
    }

    IniFile ini(path);
    const QString section = fileName.trimmed();
    QString scanRows = maxScanRows.trimmed();
    // An empty setting is written as 0, so that the key is not left without a value.
    if (scanRows.isEmpty())
        scanRows = QStringLiteral("0");
    ini.writeString(section, QStringLiteral("ColNameHeader"), colNameHeader.trimmed());
    // The whole value is trimmed, not the delimiter, so that a TAB delimiter survives.
    ini.writeString(section, QStringLiteral("Format"),
                    (QStringLiteral("Delimited(") + delimiter + u')').trimmed());
    ini.writeString(section, QStringLiteral("DecimalSymbol"), decimalSymbol.trimmed());
    ini.writeString(section, QStringLiteral("MaxScanRows"), scanRows);
    ini.writeString(section, QStringLiteral("CharacterSet"), characterSet.trimmed());
    ini.save();
}

QString FormatSqlOnline(const QString &sql, const QUrl &serviceUrl, bool userConsented,
                        int timeoutMs)
{
    // Stands before the try block, so Abort reaches the caller unchanged and without the error
    // prefix, and no request has been built yet.
    if (!userConsented)
        throw Abort();
    try {
        return postSqlForm(sql, serviceUrl, timeoutMs);
    } catch (const Error &e) {
        throw Error(TextUtils::tr("Erro ao formatar SQL: %1").arg(e.message()));
    }
}

} // namespace tolvaren
