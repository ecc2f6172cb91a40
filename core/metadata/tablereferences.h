#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace tolvaren {

// One foreign key as a database's catalogue holds it, with names as stored there.
struct TableReference
{
    QString name;   // the constraint (empty where the engine names none: SQLite)
    QString schema; // of the referencing table; empty for engines without schemas
    QString table;  // the referencing table
    QStringList columns;
    QString referencedSchema;
    QString referencedTable;
    QStringList referencedColumns;
    QString updateRule; // "CASCADE", "SET NULL"...; empty for no action
    QString deleteRule;
    QString definition; // the engine's own text of the key, where it gives one (PostgreSQL)
};

// Every foreign key of the database `db` reaches (PostgreSQL: of every schema but the
// system's; MySQL: of the connection's database), in one catalogue read. Engines whose keys
// are not read here (Oracle, SQL Server, files, documents) give none. Raises Error with the
// database's text.
QList<TableReference> GetTableReferences(QSqlDatabase db, const QString &engine);

// The statement that removes a key, and the one that makes it again, for the engine it was
// read from; empty where the engine cannot do either by name (SQLite).
QString DropTableReferenceSql(const QString &engine, const TableReference &reference);
QString AddTableReferenceSql(const QString &engine, const TableReference &reference);

// `tables` so that each comes after every table of the list it references through `edges`
// (referencing table, referenced table), found by `key`; tables without such a constraint
// keep their given order, and a cycle is broken in that order too.
QStringList ReferencedFirst(const QStringList &tables, const QList<QPair<QString, QString>> &edges,
                            const std::function<QString(const QString &)> &key);

// (referencing, referenced) pairs of `references` as SQL table names of the engine (each
// part quoted), self references left out.
QList<QPair<QString, QString>> ReferenceEdges(const QString &engine,
                                              const QList<TableReference> &references);

} // namespace tolvaren
