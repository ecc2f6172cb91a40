// XML paths over arbitrary documents: the first line is the table path, the second a field
// path, the rest the document. Translating the paths, counting table nodes, reading rows and
// repeat groups must end in rows or an Error, never a crash, a hang or a fetched entity.
#include "common/error.h"
#include "fuzzload.h"
#include "load/xmlsource.h"
#include "memtable/memtable.h"

#include <QDir>
#include <QFile>
#include <unistd.h>

using namespace tolvaren;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString path =
        QDir::temp().filePath(QStringLiteral("fuzz_xmlpath_%1.xml").arg(::getpid()));
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype first = bytes.indexOf('\n');
    const qsizetype second = first < 0 ? -1 : bytes.indexOf('\n', first + 1);
    if (second < 0)
        return 0;
    QString tablePath = QString::fromUtf8(bytes.left(first));
    QString fieldPath = QString::fromUtf8(bytes.mid(first + 1, second - first - 1));
    for (QString *p : {&tablePath, &fieldPath})
        p->remove(QLatin1Char(']')).remove(QLatin1Char(')')).remove(QLatin1Char(','));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(bytes.mid(second + 1));
    }
    try {
        TranslateXmlPath(fieldPath);
    } catch (const Error &) {
    }
    TMemTable table;
    try {
        OpenXmlLoadQuery(QStringLiteral("LOAD [%1] AS a, [%1] || [b] AS b, UNTIL(-> g)[%1] AS c "
                                        "FROM %2 (XMLSIMPLE, TABLE IS [%3]) REPEAT [%1<*>] -> g")
                             .arg(fieldPath, path, tablePath),
                         table, {});
    } catch (const Error &) {
    }
    return 0;
}
