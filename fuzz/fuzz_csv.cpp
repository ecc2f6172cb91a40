// The Schema.ini and CSV readers on arbitrary input: any file must end in rows or a
// tolvaren::Error, never in a crash or a hang. The input is Schema.ini, a line "=====",
// then the file data.csv that it describes (no such line: data.csv alone).
#include "common/error.h"
#include "files/csvlayout.h"
#include "files/csvtablemodule.h"
#include "fuzzfiles.h"

using namespace tolvaren;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QList<QByteArray> parts = fuzzfiles::splitInput(data, size, "\n=====\n");
    const QString folder = fuzzfiles::scratchFolder();
    const QString ini = QDir(folder).filePath(QStringLiteral("Schema.ini"));
    QFile::remove(ini);
    if (parts.size() > 1)
        fuzzfiles::writeFile(ini, parts.first());
    fuzzfiles::writeFile(QDir(folder).filePath(QStringLiteral("data.csv")), parts.last());
    try {
        const CsvLayout layout =
            readCsvLayout(folder, QStringLiteral("data.csv"), QStringLiteral(";"), QLatin1Char(','));
        fuzzfiles::MemoryDatabase memory;
        CsvTableModule::install(memory.db)->createTable(QStringLiteral("data#csv"), layout);
        fuzzfiles::readAllTables(memory.db);
    } catch (const Error &) {
    }
    return 0;
}
