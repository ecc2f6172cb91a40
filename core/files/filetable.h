#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;

namespace tolvaren {

// A table read whole from a file (worksheet, Paradox or Access table) on its way into the
// source's private SQLite database.
struct FileTable
{
    struct Column
    {
        QString name;
        QString declaredType; // INTEGER, INT4, DOUBLE, DATETIME, BOOLEAN, VARCHAR(n), TEXT, BLOB
    };
    QString name;
    QList<Column> columns;
    // The columns of the table's primary key, in key order (a keyed Paradox table's first
    // fields); empty for a table without one.
    QStringList primaryKey;
    // Cell values: null, qint64, double, bool, QString, QByteArray, or QDateTime (stored as
    // "yyyy-MM-dd hh:mm:ss" text).
    QList<QVariantList> rows;
};

// SQLite's quoting of an identifier: between double quotes, embedded ones doubled.
QString quoteSqliteName(const QString &name);

// The library handle under a QSQLITE connection, for registering table modules on it.
sqlite3 *sqliteHandle(const QSqlDatabase &db);

// Creates the table in `db` and inserts its rows in one transaction with a prepared
// statement. Raises tolvaren::Error naming `source` on failure.
void loadFileTable(QSqlDatabase &db, const FileTable &table, const QString &source);

} // namespace tolvaren
