/*
 * Supplies the native functions that user scripts call, together with the word and hint lists that
 * describe them and the text helpers they rest on. buildLibrary pairs each script header with a
 * body by position, and codeLibrary keeps the one resulting library for all callers. The bodies
 * hold no run state: record, prior values, sequences and connections are reached through the
 * TCodeImplement current on the calling thread, so a host has to be current while a script that
 * needs them runs. Failures leave the bodies as Error, and file names pass through ResolveUserFile
 * before a file is opened.
 */
#include "code/codefunctions.h"

#include "code/codeimplement.h"
#include "code/coderecord.h"
#include "common/error.h"
#include "common/homefolder.h"
#include "db/sqlerrortext.h"
#include "format/formatdatetime.h"
#include "format/variant.h"
#include "text/textutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QStringEncoder>

#include <new>

namespace tolvaren {

// What follows this prefix is the file's content in base64, as loadFileBinary writes it.
const QString BinaryMarker = QStringLiteral("_@BINARYZARN@_");
const QString UserFilesFolderKey = QStringLiteral("PASTA_ARQUIVOS_CODIGO");

namespace {

// The order inside the enumerations matters. TRepFlag reaches the bodies as a bit mask, where
// rfReplaceAll is 1 and rfIgnoreCase is 2, and TTypeConnection as a number that is cast straight
// to the C++ enumeration.
const char *const s_systemDeclarations =
    "type TDateTime = Double; TfStringArray = array of string; TfVariantArray = array of variant;"
    " TRepFlag = (rfReplaceAll, rfIgnoreCase); TReplaceFlags = set of TRepFlag;"
    " TTypeConnection = (tcOrigem, tcDestino);"
    " var Skip: Boolean;";

// The first s_ownFunctions entries must stay in the same order as the bodies in buildLibrary, as
// nothing but the position links the two. The entries after them, from VarToStr on, are only
// listed by codeFunctionHeaders and get no body here.
const char *const s_headers[] = {
    "function fStrZeroStr(_AText: String; _AQuant: Integer): String;",
    "function fGetValueField(_AFieldName: String; _AIdCurrentConnect: Integer):Variant;",
    "function fGetValueFieldPrior(_AFieldName: String; _AIdCurrentConnect: Integer):Variant;",
    "function fOnlyNumber(_AValue: String): String;",
    "function fOnlyCharacter(_AValue: String): String;",
    "function fFormatDateTime(_AFormat: String; _ADateTime: TDateTime): String;",
    "function fReplaceWords(const _AText, _ASearchText, _AReplaceText: String; _AReplaceFlags: "
    "TReplaceFlags):String;",
    "procedure fRaiseException(_AMensage: String);",
    "procedure fResetSequence(_ANewSeq: Integer; _AIdCurrentConnect: Integer);",
    "function fStringReplace(const _AText, _AOldPattern, _ANewPattern: String; _AFlags: "
    "TReplaceFlags): String;",
    "function fiif(_ACondicao: boolean; _ARetorno_True, _ARetorno_False: Variant):Variant;",
    "function fRPad(const _AText: String; _APad: Integer; _ACaractere: String): String;",
    "function fLPad(const _AText: String; _APad: Integer; _ACaractere: String): String;",
    "function fGetCompareValue(const _ASQL, _AFieldCompare: String; _AValueCompare: Variant; "
    "_ASourceTarget: TTypeConnection; _AIdCurrentConnect: Integer):Boolean;",
    "function fLoadFileToStr(const _AFileName: String): String;",
    "function fRemoveAccents(const _AStrValue: String): String;",
    "function fFileExists(const _AFileName: String): Boolean;",
    "function fJpegToPng(_AJpeg: Variant): Variant;",
    "function fEncodeString(_AValue: Variant):Variant;",
    "function fLoadFileBinary(_AFilePath: String):Variant;",
    "function fGetValueSql(const _ASQL: String; _ASourceTarget: TTypeConnection; "
    "_AIdCurrentConnect: Integer):TfStringArray;",
    "function fGetTextBlob(Value: Variant): string;",
    "function fGetValueString(_AFieldName: String; _AIdCurrentConnect: Integer): string;",
    "function VarToStr(const V: Variant): String;",
    "function DayOfWeek(const DateTime: TDateTime): Word;",
    "function Date: TDateTime;",
    "function Time: TDateTime;",
    "function Now: TDateTime;",
    "function DateToStr(D: TDateTime): String;",
    "function StrToDate(const s: String): TDateTime;",
    "function AnsiPos(const Substr, S: string): Integer;",
    "function QuotedStr(const S: string): string;",
};
// Sets both the size of the body table and how far the loops over s_headers go. A new function
// needs its header placed before VarToStr, its body at the same position, and this count raised.
constexpr int s_ownFunctions = 23;

const QString s_sqlPrefix = QStringLiteral("Ocorreu o seguinte erro ao executar sentenção SQL.: ");
const QString s_noHost = QStringLiteral(
    "Transação Corrente Inválida. Informe No parâmetro [_AIdCurrentConnect] a chamada da função "
    "GetIdCurrentConnection.");

// Scripts may pass a real date value or a number. A number is taken as a TDateTime already, so its
// whole part counts days and its fraction is the time of day; text that is not a number becomes 0.
TDateTime dateArg(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDateTime:
        return toTDateTime(v.toDateTime()); // wall clock: the zone is ignored
    case QMetaType::QDate:
        return toTDateTime(v.toDate());
    case QMetaType::QTime:
        return toTDateTime(v.toTime());
    default:
        return v.toDouble();
    }
}

QString settingsText(const QVariant &v)
{
    return VarToStr(v, workstationFormatSettings());
}

int flagsArg(const QVariant &v, bool &replaceAll, bool &ignoreCase)
{
    // The set arrives as a number: [rfIgnoreCase] is 2, so only ignoreCase is set, and both flags
    // together are 3.
    const int mask = v.toInt();
    replaceAll = mask & 1;
    ignoreCase = mask & 2;
    return mask;
}

QString currentFilesFolder()
{
    // The default folder serves both when no host is current and when the host has no folder of
    // its own.
    const TCodeImplement *host = TCodeImplement::current();
    return host && !host->FilesFolder.isEmpty() ? host->FilesFolder : defaultUserFilesFolder();
}

QString decodeText(const QByteArray &bytes)
{
    // The three bytes of the mark are cut off, so they do not turn up as a character at the start
    // of the text.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringDecoder::Utf16, QStringDecoder::Flag::ConvertInitialBom);
        return utf16.decode(bytes);
    }
    // Without a mark the bytes are read as windows-1252, one character per byte: C3 A9 comes out
    // as two characters, not as é.
    QStringDecoder ansi("windows-1252");
    return ansi.decode(bytes);
}

// Gives the text with every line ended by CR LF, whatever breaks the file uses, and adds one to a
// last line that has none: "a\nb" becomes "a\r\nb\r\n". A file that does not exist gives an empty
// string, while one that exists but cannot be opened raises an error.
QString loadFileToStr(const QString &name)
{
    const QString path = ResolveUserFile(name, currentFilesFolder());
    if (!QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                        .arg(name, file.errorString()));
    const QString text = decodeText(file.readAll());
    if (text.isEmpty())
        return {};
    QString result;
    result.reserve(text.size() + 16);
    qsizetype start = 0;
    const qsizetype n = text.size();
    while (start < n) {
        qsizetype end = start;
        while (end < n && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        result += QStringView(text).mid(start, end - start);
        result += QLatin1String("\r\n");
        // Steps over the LF of a CR LF pair, which would otherwise count as an empty line of its
        // own. In "a\r\nb" end moves from 1 to 2 and the next line starts at 3.
        if (end < n && text.at(end) == u'\r' && end + 1 < n && text.at(end + 1) == u'\n')
            ++end;
        start = end + 1;
    }
    return result;
}

QVariant loadFileBinary(const QString &name)
{
    const QString path = ResolveUserFile(name, currentFilesFolder());
    // A missing file gives an unset Variant and no error, so a script can tell it from an empty
    // file, which gives the marker alone.
    if (!QFileInfo(path).isFile())
        return QVariant();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                        .arg(name, file.errorString()));
    return BinaryMarker + QString::fromLatin1(file.readAll().toBase64());
}

QVariant jpegToPng(const QVariant &value)
{
    static const QString failure =
        QStringLiteral("Error: Imagem não é do tipo JPG/JPEG para converter para PNG");
    // The value is expected as bare base64 text. Decoding stops at the first character outside
    // that alphabet, so ordinary text is refused here and not turned into stray bytes.
    const auto bytes = QByteArray::fromBase64Encoding(settingsText(value).toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    // FF D8 FF are the bytes a JPEG starts with; checking them spares the converter other kinds of
    // content.
    if (!bytes || !bytes.decoded.startsWith("\xFF\xD8\xFF"))
        throw Error(failure);
    try {
        return QString::fromLatin1(JpegToPng(*bytes).toBase64());
    } catch (const Error &) {
        // A conversion that fails is reported with the same message as a wrong format, so the
        // script sees one error for all cases.
        throw Error(failure);
    }
}

QVariant getTextBlob(const QVariant &value)
{
    if (VarIsNull(value) || VarIsEmpty(value))
        return QString();
    // Only raw bytes are accepted. A value that is already text raises the conversion error and is
    // not passed through.
    if (value.typeId() != QMetaType::QByteArray)
        throw Error(QStringLiteral("Invalid variant type conversion"));
    QStringDecoder ansi("windows-1252");
    return QString(ansi.decode(value.toByteArray()));
}

// The host named by the id, when it is the one running this script: another run's host
// belongs to another thread, whose record and connections this one must not touch.
TCodeImplement *hostOf(const QVariant &id)
{
    // Gives null both for an unknown id and for a host that is not current on this thread. Callers
    // decide what that means: the field functions answer with an empty value, resetSequence does
    // nothing, and the SQL functions raise an error through connectionHost.
    TCodeImplement *host = TCodeImplement::find(id.toInt());
    return host && host == TCodeImplement::current() ? host : nullptr;
}

QVariant getValueField(const QString &name, const QVariant &id, bool asText)
{
    TCodeImplement *host = hostOf(id);
    // Without a usable host, record or name there is no error. fGetValueField then returns an
    // unset Variant and fGetValueString an empty string, which is why asText matters here too.
    if (name.isEmpty() || !host || !host->FDataSet)
        return asText ? QVariant(QString()) : QVariant();
    const TCodeRecord &record = *host->FDataSet;
    const int index = record.requireField(name);
    return asText ? QVariant(record.text(index)) : record.value(index);
}

QVariant getValueFieldPrior(const QString &name, const QVariant &id)
{
    TCodeImplement *host = hostOf(id);
    if (name.isEmpty() || !host || !host->FDataSetPriorList)
        return QString();
    // Names are compared without regard to case and the first match wins. A field missing from the
    // list gives an empty string, the same answer as having no list at all.
    for (const TValueFromTo &v : *host->FDataSetPriorList) {
        if (v.Campo.compare(name, Qt::CaseInsensitive) == 0)
            return v.Value;
    }
    return QString();
}

void resetSequence(const QVariant &value, const QVariant &id)
{
    TCodeImplement *host = hostOf(id);
    // The position must point at an existing entry, as the list is written in place and never
    // extended. A call outside a sequence is ignored without an error.
    if (!host || !host->FListSequence || host->FPositionSequence < 0 ||
        host->FPositionSequence >= host->FListSequence->size())
        return;
    (*host->FListSequence)[host->FPositionSequence] = QString::number(value.toLongLong());
}

// Runs a connection function, giving its errors the prefix the scripts see.
template<typename F>
QVariant sqlCall(F &&body)
{
    try {
        return body();
    } catch (const Error &e) {
        // Everything thrown in the body gets the prefix, including the messages about missing
        // parameters. The new exception is a plain Error, so code that has to recognise
        // TSqlOpenError must catch it inside the body.
        throw Error(s_sqlPrefix + e.message());
    }
}

TCodeImplement &connectionHost(const QVariant &id)
{
    TCodeImplement *host = hostOf(id);
    if (!host)
        throw Error(s_noHost);
    return *host;
}

// Compares one column of the statement's first row with a given value. Empty parameters are
// refused before the host is looked up, and the field is searched among the column names before
// the row is considered, so a wrong field name is an error even when no row was found.
QVariant getCompareValue(const QVariantList &a)
{
    return sqlCall([&]() -> QVariant {
        const QString sql = a.at(0).toString();
        const QString field = a.at(1).toString();
        if (sql.trimmed().isEmpty())
            throw Error(QStringLiteral("Parâmetro [_ASQL] obrigatório o preenchimento."));
        if (field.trimmed().isEmpty())
            throw Error(QStringLiteral("Parâmetro [_AFieldCompare] obrigatório o preenchimento."));
        TCodeImplement &host = connectionHost(a.at(4));
        const auto row = host.codeConnection().firstRow(sql, TTypeConnection(a.at(3).toInt()));
        int column = -1;
        for (int i = 0; i < row.names.size(); ++i) {
            if (row.names.at(i).compare(field.trimmed(), Qt::CaseInsensitive) == 0) {
                column = i;
                break;
            }
        }
        if (column < 0)
            throw fieldNotFound(field);
        // No row counts as a Null, so comparing with Null gives True when the statement finds
        // nothing.
        const QVariant found = row.found ? row.values.at(column) : VarNull();
        const QVariant &wanted = a.at(2);
        const bool foundNull = VarIsNull(found) || VarIsEmpty(found);
        const bool wantedNull = VarIsNull(wanted) || VarIsEmpty(wanted);
        // A missing value never reaches VarCompareValue. Two missing values are equal only when
        // they are of the same kind: Null against Null is True, Null in the database against an
        // unset Variant is False.
        if (foundNull || wantedNull)
            return foundNull && wantedNull && VarIsNull(wanted) == VarIsNull(found);
        return VarCompareValue(found, wanted, workstationFormatSettings()) ==
               VariantRelationship::Equal;
    });
}

QVariant getValueSql(const QVariantList &a)
{
    return sqlCall([&]() -> QVariant {
        const QString sql = a.at(0).toString();
        if (sql.trimmed().isEmpty())
            throw Error(QStringLiteral("Parâmetro [_ASQL] obrigatório o preenchimento."));
        TCodeImplement &host = connectionHost(a.at(2));
        const TTypeConnection side = TTypeConnection(a.at(1).toInt());
        TCodeConnection::FirstRow row;
        try {
            row = host.codeConnection().firstRow(sql, side);
        } catch (const TSqlOpenError &e) {
            // Only the target side of this family gets the statement's text added to the message.
            // Other failures are rethrown unchanged, and both kinds then receive the prefix from
            // sqlCall.
            if (side == tcDestino &&
                host.codeConnection().family(side) == ConnectionClass::SQLConnection)
                throw Error(QStringLiteral("Erro ao executar sentença SQL.: ") + sql + u'\r' +
                            e.message());
            throw;
        }
        // One text per column, in the order of the statement. When no row was found each column
        // still gets an empty string, so a script that reads element 0 does not go past the end of
        // the array.
        QStringList texts;
        for (int i = 0; i < row.names.size(); ++i)
            texts.append(row.found ? settingsText(row.values.at(i)) : QString());
        return texts;
    });
}

// Every body runs through this: an allocation that fails is the script's error, not the
// process's end.
script::HostFunction guarded(script::HostFunction body)
{
    return [body = std::move(body)](const QVariantList &args) -> QVariant {
        try {
            return body(args);
        } catch (const std::bad_alloc &) {
            throw Error(QStringLiteral("Out of memory"));
        }
    };
}

script::Library buildLibrary()
{
    script::Library lib;
    lib.addDeclarations(QString::fromLatin1(s_systemDeclarations));
    using Args = const QVariantList &;
    // Position decides which header a body belongs to. The bodies read their arguments by index
    // without a check, so each one must fit the parameter list of its header.
    const script::HostFunction bodies[s_ownFunctions] = {
        [](Args a) -> QVariant { return PadLeftZeros(a[0].toString(), a[1].toInt()); },
        [](Args a) -> QVariant { return getValueField(a[0].toString(), a[1], false); },
        [](Args a) -> QVariant { return getValueFieldPrior(a[0].toString(), a[1]); },
        [](Args a) -> QVariant { return OnlyNumber(a[0].toString()); },
        [](Args a) -> QVariant { return OnlyCharacter(a[0].toString()); },
        [](Args a) -> QVariant {
            return FormatDateTime(a[0].toString(), dateArg(a[1]), workstationFormatSettings());
        },
        [](Args a) -> QVariant {
            bool all = false, ignore = false;
            flagsArg(a[3], all, ignore);
            return ReplaceWholeWord(a[0].toString(), a[1].toString(), a[2].toString(),
                                    (all ? WholeWordReplaceAll : 0) |
                                        (ignore ? WholeWordIgnoreCase : 0));
        },
        [](Args a) -> QVariant { throw Error(a[0].toString()); },
        [](Args a) -> QVariant {
            resetSequence(a[0], a[1]);
            // Procedures have no result, so an unset Variant stands in for it.
            return {};
        },
        [](Args a) -> QVariant {
            bool all = false, ignore = false;
            flagsArg(a[3], all, ignore);
            return StringReplaceFlags(a[0].toString(), a[1].toString(), a[2].toString(), all,
                                      ignore);
        },
        [](Args a) -> QVariant { return a[0].toBool() ? a[1] : a[2]; },
        [](Args a) -> QVariant { return PadText(a[0].toString(), a[1].toInt(), a[2].toString(), false); },
        [](Args a) -> QVariant { return PadText(a[0].toString(), a[1].toInt(), a[2].toString(), true); },
        [](Args a) -> QVariant { return getCompareValue(a); },
        [](Args a) -> QVariant { return loadFileToStr(a[0].toString()); },
        [](Args a) -> QVariant { return RemoveAccents(a[0].toString()); },
        [](Args a) -> QVariant {
            // A path outside the permitted folder raises the error of ResolveUserFile and does not
            // answer False; False means that no such file is there.
            return QFileInfo(ResolveUserFile(a[0].toString(), currentFilesFolder())).isFile();
        },
        [](Args a) -> QVariant { return jpegToPng(a[0]); },
        [](Args a) -> QVariant {
            // Bytes are encoded as they are. Sending them through text first could change them, so
            // only other values go by way of settingsText.
            if (a[0].typeId() == QMetaType::QByteArray)
                return QString::fromLatin1(a[0].toByteArray().toBase64());
            return EncodeStringBase64(settingsText(a[0]));
        },
        [](Args a) -> QVariant { return loadFileBinary(a[0].toString()); },
        [](Args a) -> QVariant { return getValueSql(a); },
        [](Args a) -> QVariant { return getTextBlob(a[0]); },
        [](Args a) -> QVariant { return getValueField(a[0].toString(), a[1], true); },
    };
    for (int i = 0; i < s_ownFunctions; ++i)
        lib.addFunction(QString::fromLatin1(s_headers[i]), guarded(bodies[i]));
    return lib;
}

// Reads one column for the project's own functions and for those that belong to no project. The
// column name becomes part of the statement, because a name cannot be bound as a parameter, so
// callers pass fixed names only. Without an open repository the list is empty; a failing query
// raises an error.
QStringList storedFunctionColumn(const char *column, int projectId, QSqlDatabase repository)
{
    QStringList out;
    if (!repository.isValid() || !repository.isOpen())
        return out;
    QSqlQuery query(repository);
    query.setForwardOnly(true);
    const QString select = QStringLiteral("SELECT F.%1\nFROM ZARN_FUNCOES F\n").arg(QLatin1String(column));
    // ORDER BY 1 sorts the joined result, not just its second half. UNION ALL removes nothing, so
    // a function present both in the project and outside it is listed twice.
    if (!query.prepare(select + QStringLiteral("WHERE F.ZARN_CONVERSAO_ID = :ZARN_CONVERSAO_ID\n"
                                               "UNION ALL\n") +
                       select + QStringLiteral("WHERE F.ZARN_CONVERSAO_ID IS NULL\nORDER BY 1")))
        throw Error(sqlErrorText(query.lastError()));
    query.bindValue(QStringLiteral(":ZARN_CONVERSAO_ID"), projectId);
    if (!query.exec())
        throw Error(sqlErrorText(query.lastError()));
    while (query.next())
        out.append(query.value(0).toString());
    return out;
}

} // namespace

const script::Library &codeLibrary()
{
    // Built at the first call and shared from then on. Initialisation of a local static is guarded
    // by the language, so two threads that compile at once still get one library.
    static const script::Library library = buildLibrary();
    return library;
}

const QStringList &codeFunctionHeaders()
{
    static const QStringList headers = [] {
        QStringList list;
        for (const char *h : s_headers)
            list.append(QString::fromUtf8(h));
        return list;
    }();
    return headers;
}

const QStringList &codeFunctionNames()
{
    // Written out by hand and not taken from s_headers, because GetIdCurrentConnection belongs
    // here but has no entry there. A new function must be added to this list as well.
    static const QStringList names{
        QStringLiteral("fStrZeroStr"), QStringLiteral("fGetValueField"),
        QStringLiteral("fGetValueFieldPrior"), QStringLiteral("fOnlyNumber"),
        QStringLiteral("fOnlyCharacter"), QStringLiteral("fFormatDateTime"),
        QStringLiteral("fReplaceWords"), QStringLiteral("fRaiseException"),
        QStringLiteral("fResetSequence"), QStringLiteral("fStringReplace"),
        QStringLiteral("fiif"), QStringLiteral("fRPad"), QStringLiteral("fLPad"),
        QStringLiteral("fGetCompareValue"), QStringLiteral("GetIdCurrentConnection"),
        QStringLiteral("fLoadFileToStr"), QStringLiteral("fRemoveAccents"),
        QStringLiteral("fFileExists"), QStringLiteral("fJpegToPng"),
        QStringLiteral("fEncodeString"), QStringLiteral("fLoadFileBinary"),
        QStringLiteral("fGetValueSql"), QStringLiteral("fGetTextBlob"),
        QStringLiteral("fGetValueString")};
    return names;
}

QString defaultUserFilesFolder()
{
    return homePath(QStringLiteral("Arquivos"));
}

// Turns a name given by a script into a full path and raises an error when it leads out of
// baseFolder. The path is checked first as text and then, if something exists there, by where its
// links lead. A file that does not exist is not an error, so callers test for it themselves.
QString ResolveUserFile(const QString &name, const QString &baseFolder)
{
    const QString base = QFileInfo(baseFolder).absoluteFilePath();
    const QString refused =
        QStringLiteral("O arquivo \"%1\" está fora da pasta de arquivos permitida (%2).")
            .arg(name, base);
    // cleanPath resolves ".." before the check. With the folder /data/files, "a/../x.txt" becomes
    // /data/files/x.txt and passes, while "../x.txt" becomes /data/x.txt and is refused.
    QString path = QDir::cleanPath(QDir::isAbsolutePath(name) ? name : base + u'/' + name);
    auto inside = [](const QString &p, const QString &folder) {
        // The slash is part of the comparison, otherwise /data/files2 would count as being inside
        // /data/files. A root folder already ends with one and must not get a second.
        return p == folder || p.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
    };
    if (!inside(path, QDir::cleanPath(base)))
        throw Error(refused);
    // Links are followed: the file they lead to must be inside the folder too.
    const QString realBase = QFileInfo(base).canonicalFilePath();
    QFileInfo info(path);
    // exists() follows links and is false for one whose target is gone, so links are asked for
    // separately. Such a link has an empty canonical path and is refused below.
    if (info.exists() || info.isSymLink()) {
        const QString real = info.canonicalFilePath();
        if (real.isEmpty() || realBase.isEmpty() || !inside(real, realBase))
            throw Error(refused);
    }
    return path;
}

void FillScriptKeywords(QStringList &list, const QStringList *extra, int projectId,
                        QSqlDatabase repository)
{
    static const char *const words[] = {
        "and", "array", "begin", "case", "const", "div", "do", "downto", "else", "end", "file",
        "for", "function", "goto", "if", "in", "label", "mod", "nil", "not", "of", "or",
        "packed", "procedure", "program", "record", "repeat", "set", "then", "to", "type",
        "until", "var", "while", "with", "Integer", "Cardinal", "Shortint", "Smallint",
        "Longint", "Int64", "Byte", "Word", "Longword", "Character", "Real", "Currency",
        "Boolean", "Enumerated", "String", "Absolute", "Self", "dispose", "exit", "false", "new",
        "true", "as", "class", "except", "exports", "finalization", "finally", "initialization",
        "inline", "is", "library", "on", "out", "property", "raise", "try", "break", "Result",
        "Inc", "IntToStr", "StrToInt", "FloatToStr", "StrToFloat", "VarToStr", "fStrZeroStr",
        "Copy", "fGetValueField", "fGetValueFieldPrior", "fOnlyNumber", "fOnlyCharacter",
        "_AValue", "fFormatDateTime", "TDateTime", "TfStringArray", "DayOfWeek", "Date", "Time",
        "Now", "DateToStr", "StrToDate", "fReplaceWords", "rfReplaceAll", "rfIgnoreCase",
        "fRaiseException", "fResetSequence", "fStringReplace", "fiif", "Trim", "Length",
        "Forward", "fRPad", "fLPad", "Skip", "fGetCompareValue", "GetIdCurrentConnection",
        "QuotedStr", "fLoadFileToStr", "fRemoveAccents", "fFileExists", "fJpegToPNG",
        "fEncodeString", "fLoadFileBinary", "fGetValueSql", "fGetTextBlob", "fGetValueString"};
    // Whatever the caller had in the list is dropped. The fixed words come first, then `extra`,
    // then the stored functions, without removing duplicates; if that last query fails the error
    // leaves the list already partly filled.
    list.clear();
    for (const char *w : words)
        list.append(QString::fromLatin1(w));
    if (extra)
        list += *extra;
    list += storedFunctionColumn("ZARN_FUNCOES_NAME", projectId, repository);
}

void FillScriptHints(QStringList &list, int projectId, QSqlDatabase repository)
{
    list = QStringList{
        QStringLiteral("IntToStr(Value: Integer): String;"),
        QStringLiteral("StrToInt(const S: String): Integer;"),
        QStringLiteral("FloatToStr(Value: Extended): String;"),
        QStringLiteral("StrToFloat(const S: String): Extended;"),
        QStringLiteral("VarToStr(const V: Variant): String;"),
        QStringLiteral("Copy(const S: ShortString; Index, Count: Integer): ShortString;"),
        QStringLiteral("DayOfWeek(const DateTime: TDateTime): Word;"),
        QStringLiteral("DateToStr(D: TDateTime): String;"),
        QStringLiteral("StrToDate(const s: String): TDateTime;"),
        QStringLiteral("Trim(const S: string): string;"),
        QStringLiteral("AnsiPos(const Substr, S: string): Integer;"),
        QStringLiteral("QuotedStr(const S: string): string;")};
    for (int i = 0; i < s_ownFunctions; ++i) {
        QString h = QString::fromUtf8(s_headers[i]);
        // Cuts the leading "function " or "procedure ", so the hint starts at the name: "function
        // fiif(" becomes "fiif(".
        h = h.mid(h.indexOf(u' ') + 1);
        // The hint shows another spelling and parameter name than the header the script is
        // compiled with.
        if (h.startsWith(QLatin1String("fJpegToPng")))
            h = QStringLiteral("fJpegToPNG(_AJpg: Variant): Variant;");
        list.append(h);
        // GetIdCurrentConnection has no header in the table, so its hint is added by hand after
        // the first function that asks for the id.
        if (h.startsWith(QLatin1String("fGetCompareValue")))
            list.append(QStringLiteral("GetIdCurrentConnection: Integer;"));
    }
    list += storedFunctionColumn("ZARN_FUNCOES_HEADER", projectId, repository);
}

QString OnlyNumber(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // Compared with the plain digits 0 to 9, so signs and separators are lost as well:
        // "12,5-A" gives "125".
        if (c >= u'0' && c <= u'9')
            out += c;
    }
    return out;
}

QString OnlyCharacter(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        // The exact complement of OnlyNumber. Blanks and punctuation stay, so "AB-12 c" gives "AB-
        // c".
        if (c < u'0' || c > u'9')
            out += c;
    }
    return out;
}

QString RemoveAccents(const QString &text)
{
    // Both strings are read by the same index, so they must keep equal length and order. A letter
    // that is not listed, such as ñ, passes unchanged.
    static const QString from = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString to = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString out = text;
    for (QChar &c : out) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            c = to.at(i);
    }
    return out;
}

QString StringReplaceFlags(const QString &text, const QString &oldPattern,
                           const QString &newPattern, bool replaceAll, bool ignoreCase)
{
    // Qt would insert the new text around every character for an empty pattern; here the text
    // stays as it is.
    if (oldPattern.isEmpty())
        return text;
    const Qt::CaseSensitivity cs = ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
    if (replaceAll)
        return QString(text).replace(oldPattern, newPattern, cs);
    // Only the first match is replaced: with "x" to "-" and case ignored, "aXbx" becomes "a-bx".
    const qsizetype at = text.indexOf(oldPattern, 0, cs);
    if (at < 0)
        return text;
    return QString(text).replace(at, oldPattern.size(), newPattern);
}

QString PadText(const QString &text, int pad, const QString &padText, bool left)
{
    // Counts the missing characters, and the fill is repeated once for each of them. "7" padded on
    // the left to 3 with "0" gives "007", and with "-=" it gives "-=-=7". Text that is already
    // long enough is returned whole, never cut.
    const qsizetype times = qsizetype(pad) - text.size();
    if (times <= 0 || padText.isEmpty())
        return text;
    const QString fill = padText.repeated(times);
    return left ? fill + text : text + fill;
}

QString EncodeStringBase64(const QString &text)
{
    QStringEncoder ansi("windows-1252");
    QByteArray bytes = ansi.encode(text);
    QStringDecoder back("windows-1252");
    // The text is decoded again to see whether windows-1252 could hold it. If any character was
    // lost, the whole text is encoded as UTF-8: "é" is the single byte E9 and gives "6Q==", while
    // "Ж" falls back to D0 96 and gives "0JY=".
    if (ansi.hasError() || QString(back.decode(bytes)) != text)
        bytes = text.toUtf8();
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace tolvaren
