#pragma once

#include "ddl/targetnames.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace tolvaren {

// One secondary index or unique constraint of a table, as its engine's catalogue holds it.
struct IndexInfo
{
    QString name;
    QString kind; // "I" plain index, "IU" unique index backing no constraint, "U" unique constraint
    QStringList columns; // in index order
};
using IndexInfos = QList<IndexInfo>;

// A catalogue statement and its bound values, in order.
struct IndexCatalogQuery
{
    QString sql;
    QVariantList values;
};

// The schema a catalogue lookup of `table` uses: the name's own, else the target schema
// setting of SQL Server or PostgreSQL (without its "."); empty for other engines.
QString catalogSchema(const QString &engine, const QString &table, const TargetNameSettings &names);

// The statement that lists the indexes of `table` (one row per index column, in index order:
// name, kind flags, column). Empty for engines without an index reader (file sources other
// than desktop database files, ADO targets, XML, CouchDB). `oracleOwner` is
// OWNER_TABLE_ORACLE ("S" limits to the table's schema, "N" to the connected user).
IndexCatalogQuery BuildIndexQuery(const QString &engine, const QString &table,
                                  const TargetNameSettings &names,
                                  const QString &oracleOwner = QStringLiteral("N"));

// The indexes and unique constraints of a table, primary and foreign keys left out.
// `skipped` gets the indexes that cannot be copied as column lists (expressions). Engines
// without a reader give none. A failing catalogue query raises Error.
IndexInfos GetTableIndexes(QSqlDatabase &db, const QString &engine, const QString &table,
                           const TargetNameSettings &names,
                           const QString &oracleOwner = QStringLiteral("N"),
                           QStringList *skipped = nullptr);

// Statements, each ending with ";", ready to run one by one; `message` instead when there is
// nothing to do ("MSG: ..."), `notes` for the log (names shortened, indexes skipped).
struct DdlStatements
{
    QStringList statements;
    QString message;
    QStringList notes;
};

// The statements that create `indexes` of a source table on a target: CREATE [UNIQUE] INDEX
// for indexes, ADD CONSTRAINT ... UNIQUE for unique constraints (a unique index on SQLite).
// Tables are named as the create-table script named them and each index after the created
// table and its columns. A target without a builder gives no statement.
DdlStatements BuildCreateIndexScript(const IndexInfos &indexes, const QString &sourceEngine,
                                     const QString &targetEngine, const QString &table,
                                     const QString &caseMode, const TargetNameSettings &names);

// The statements that drop `indexes`, read from the same database, by the names its own
// catalogue gives.
DdlStatements BuildDropIndexScript(const IndexInfos &indexes, const QString &engine,
                                   const QString &table);

} // namespace tolvaren
