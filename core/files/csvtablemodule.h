#pragma once

#include "files/csvlayout.h"

#include <deque>

struct sqlite3;

namespace tolvaren {

// SQLite virtual tables over delimited text files. Each scan reads the file from its first
// row again, so a query never holds more than one record of it in memory.
class CsvTableModule
{
public:
    // Registers the module on the connection, which owns the returned object.
    static CsvTableModule *install(sqlite3 *db);

    // Creates table `name` reading the file that `layout` describes.
    void createTable(const QString &name, const CsvLayout &layout);

    const CsvLayout &layout(int index) const { return m_layouts[index]; }
    int layoutCount() const { return int(m_layouts.size()); }

private:
    explicit CsvTableModule(sqlite3 *db) : m_db(db) {}
    static void destroy(void *module);

    sqlite3 *m_db;
    std::deque<CsvLayout> m_layouts; // stable addresses: tables point into it
};

} // namespace tolvaren
