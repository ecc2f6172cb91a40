#pragma once

#include "ddl/createtable.h"
#include "ddl/targetnames.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tolvaren {

// A numbered column of a source table: the field, and for Firebird and Interbase sources the
// generator its trigger fills it from.
struct IdentityField
{
    QString field;
    QString generator;
};

struct IdentityFields
{
    QVector<IdentityField> fields;
    QString error; // "Erro: ..." when the catalogue could not be read
    // The list as text: "ID" or "ID[GEN_CLIENTE_ID]" entries joined by ", ", or the error.
    QString toText() const;
};

// Reads the identity columns of a table on `db` (the connection of the side asked for):
// SQL Server identity columns, MySQL auto_increment columns, and the fields that Firebird and
// Interbase triggers fill through GEN_ID. Other engines have none. A failing query does not
// raise: its message comes back in `error`.
IdentityFields DetectIdentityFields(QSqlDatabase &db, const QString &engine,
                                    const QString &tableName, const QString &version,
                                    const TargetNameSettings &names);

// The statements that recreate the numbering of a source table's identity columns on the
// target, one statement per entry, ready to run (trigger bodies keep their line breaks):
// a sequence and a before-insert trigger for Firebird and Interbase, a sequence and a column
// default for PostgreSQL, AUTO_INCREMENT for MySQL; nothing for other targets.
// For MySQL the column types come from the project's table configuration when it has one
// (through `repository`), else from the source fields.
struct SequenceScript
{
    QStringList statements;
    QString error; // the identity read failed; nothing to run
};

SequenceScript BuildSequenceScript(QSqlDatabase &source, QSqlDatabase *repository,
                                   const QString &sourceEngine, const QString &targetEngine,
                                   const QString &tableName, const QString &sourceVersion,
                                   const QString &caseMode, int projectId,
                                   const CreateTableSettings &settings);

// The same script from an identity list already read (for callers and tests that have it).
// `columnTypes` maps upper-cased column names to their MySQL types.
QStringList SequenceStatements(const IdentityFields &identities, const QString &sourceEngine,
                               const QString &targetEngine, const QString &tableName,
                               const QHash<QString, QString> &columnTypes,
                               const TargetNameSettings &names,
                               const QString &caseMode = QString());

} // namespace tolvaren
