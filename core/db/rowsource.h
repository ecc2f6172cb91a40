#pragma once

#include "db/rowreader.h"

#include <QStringList>
#include <memory>

namespace tolvaren {

// One way of reading rows; TRowReader picks one per driver.
class TRowReader::Source
{
public:
    virtual ~Source() = default;
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
    virtual bool isNull(int column) const = 0;
    virtual QSqlRecord record() const = 0;

    int columnCount() const { return int(names.size()); }
    QStringList names;
};

// Firebird through the client library on the Qt driver's attachment (`handle` is its
// isc_db_handle), in a read-committed transaction of its own.
std::unique_ptr<TRowReader::Source> makeFirebirdSource(const QSqlDatabase &db, unsigned handle,
                                                       const QString &sql);

} // namespace tolvaren
