// Shared pieces of the file-reader fuzz targets: cutting one input into the files of a
// source, a scratch folder, and reading every value of every table through SQLite, as a
// query of the source would.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>

namespace fuzzfiles {

// The input cut at each `separator`; seeds are plain files joined with it.
inline QList<QByteArray> splitInput(const uint8_t *data, size_t size, const QByteArray &separator)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = input.indexOf(separator, from);
        if (at < 0)
            break;
        parts.append(input.mid(from, at - from));
        from = at + separator.size();
    }
    parts.append(input.mid(from));
    return parts;
}

// A folder of this process, in memory where the system offers one (each input is
// written to files before it is read); callers remove the previous input's files.
inline QString scratchFolder()
{
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/tolvaren-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/tolvaren-fuzz-XXXXXX"));
    return dir.path();
}

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        __builtin_trap();
    file.write(bytes);
}

// Steps the first rows of every table of `db` and fetches each column as text, so that
// the values the virtual tables serve are produced. A sheet's used range may hold a
// million empty rows of two thousand columns: serving them all is linear work, not a
// fault, and would only slow the fuzzer down.
inline void readAllTables(sqlite3 *db)
{
    QList<QByteArray> tables;
    sqlite3_stmt *list = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &list,
                           nullptr) != SQLITE_OK)
        __builtin_trap();
    while (sqlite3_step(list) == SQLITE_ROW)
        tables.append(reinterpret_cast<const char *>(sqlite3_column_text(list, 0)));
    sqlite3_finalize(list);
    for (QByteArray name : tables) {
        name.replace('"', "\"\"");
        sqlite3_stmt *rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT * FROM \"" + name + "\" LIMIT 500", -1, &rows, nullptr) !=
            SQLITE_OK)
            continue;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(rows); ++i)
                sqlite3_column_text(rows, i);
        }
        sqlite3_finalize(rows);
    }
}

struct MemoryDatabase
{
    sqlite3 *db = nullptr;
    MemoryDatabase()
    {
        if (sqlite3_open(":memory:", &db) != SQLITE_OK)
            __builtin_trap();
    }
    ~MemoryDatabase() { sqlite3_close_v2(db); }
};

} // namespace fuzzfiles
