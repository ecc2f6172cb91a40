// The Paradox reader on arbitrary input: any table must end in rows or a tolvaren::Error,
// never in a crash or a hang. The input is the .db file, then, after the bytes "#MBFILE#",
// the .mb file of its memos and binary fields (no such bytes: no .mb file).
#include "common/error.h"
#include "files/paradoxreader.h"
#include "fuzzfiles.h"

using namespace tolvaren;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzzfiles::splitInput(data, size, "#MBFILE#");
    const QDir folder(fuzzfiles::scratchFolder());
    QFile::remove(folder.filePath(QStringLiteral("t.mb")));
    fuzzfiles::writeFile(folder.filePath(QStringLiteral("t.db")), parts.first());
    if (parts.size() > 1)
        fuzzfiles::writeFile(folder.filePath(QStringLiteral("t.mb")), parts.at(1));
    try {
        readParadoxTable(folder.filePath(QStringLiteral("t.db")));
    } catch (const Error &) {
    }
    return 0;
}
