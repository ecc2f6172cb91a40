#pragma once

// What the LOAD fuzz targets share: the statement preparation without the repository (the
// fuzzed text has no project whose variables it could name).
#include "load/loadlanguage.h"
#include "sql/sqltext.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace tolvaren {

QString PrepareLoadStatement(const QString &statement, const TLoadContext &, const QString &engine)
{
    return StripSqlComments(statement, engine).trimmed();
}

} // namespace tolvaren

inline QString fuzzText(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}
