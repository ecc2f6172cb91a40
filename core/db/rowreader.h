#pragma once

#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

namespace tolvaren {

// A forward-only stream of the rows of one statement on an open connection, with flat
// memory whatever the size of the result. PostgreSQL rows arrive one by one (libpq's
// single-row mode), MariaDB rows unbuffered (mysql_use_result) and SQLite rows stepped one
// by one, each on the Qt driver's own connection; every other driver reads through a
// forward-only QSqlQuery (so do MariaDB and SQLite statements with bound values).
//
// Values have the types QSqlQuery gives for the same column (NULL is a null QVariant of the
// column's type). One deliberate difference on the two native paths: a date-time is its
// wall-clock date and time marked Qt::UTC (as the file readers give them), where the Qt
// drivers give local time; a value with a time zone (timestamptz) keeps its instant.
// Resolving local time per value is what makes the drivers slow.
//
// Bound values match "?" placeholders by position. The statement runs in the constructor;
// failures raise tolvaren::Error with the driver's message. The connection is usable again
// once the reader is gone, also when it is left before the last row; until then nothing
// else may run on that connection. Use it in the thread that owns the connection.
class TRowReader
{
public:
    TRowReader(QSqlDatabase db, const QString &sql, const QVariantList &bindValues = {});
    ~TRowReader();
    TRowReader(const TRowReader &) = delete;
    TRowReader &operator=(const TRowReader &) = delete;

    // Moves to the next row; false after the last one.
    bool next();

    int columnCount() const;
    QString columnName(int column) const;
    // The value of a column of the current row.
    QVariant value(int column) const;
    bool isNull(int column) const;
    // The field descriptions (name, type, length, precision) as the Qt driver gives them.
    QSqlRecord record() const;

    class Source;

private:
    std::unique_ptr<Source> m_source;
};

} // namespace tolvaren
