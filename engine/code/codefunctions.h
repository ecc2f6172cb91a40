#pragma once

#include "script/program.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// What user code receives besides the language: the SYSTEM declarations (TDateTime,
// TfStringArray, TfVariantArray, TRepFlag, TReplaceFlags, TTypeConnection, Skip) and the
// host functions, shared read-only by every host. VarToStr, DayOfWeek, Date, Time, Now,
// DateToStr, StrToDate, AnsiPos and QuotedStr are served by the interpreter's own run-time
// library under the same headings.
const script::Library &codeLibrary();

// The headings of the 32 functions, in the order the host declares them.
const QStringList &codeFunctionHeaders();
// The names the editors' function tree lists.
const QStringList &codeFunctionNames();

// The marker with which user code hands back binary data as Base64 text.
extern const QString BinaryMarker; // "_@BINARYZARN@_"

// The folder under which user code and row values name files, when no setting names one:
// the home folder's "Arquivos".
QString defaultUserFilesFolder();
// The repository setting that names that folder.
extern const QString UserFilesFolderKey; // "PASTA_ARQUIVOS_CODIGO"

// The path of a file named by user code or by a row value, under `baseFolder`: relative names
// are taken from there; an absolute name, a ".." or a link that leads outside is refused with
// Error. The file need not exist.
QString ResolveUserFile(const QString &name, const QString &baseFolder);

// The completion words of the code editors: the language's and the library's, the lines of
// `extra` when given, then the names of the project's and the global stored functions.
void FillScriptKeywords(QStringList &list, const QStringList *extra, int projectId,
                        QSqlDatabase repository);
// The parameter hints of the code editors, ending with the headers of the stored functions.
void FillScriptHints(QStringList &list, int projectId, QSqlDatabase repository);

// Text helpers that the library functions are built on, for the run's own use.
QString OnlyNumber(const QString &text);
QString OnlyCharacter(const QString &text);
QString RemoveAccents(const QString &text);
QString StringReplaceFlags(const QString &text, const QString &oldPattern,
                           const QString &newPattern, bool replaceAll, bool ignoreCase);
QString PadText(const QString &text, int pad, const QString &padText, bool left);
// The text's bytes in Base64: windows-1252 when every character has a byte there, else UTF-8.
QString EncodeStringBase64(const QString &text);

} // namespace tolvaren
