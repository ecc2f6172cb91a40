#pragma once

#include "metadata/tablemetadata.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>

namespace tolvaren {

struct FieldMappingRequest
{
    int tableId = 0; // ZARN_CONVERSAO_TABELAS_ID
    QString targetTable;
    QString sourceText; // table name or query; blank when the table has no source yet
    QString targetEngine;
    QString sourceEngine;
    QString targetVersion;
    QString sourceVersion;
    bool updateExisting = false; // recompute source field, key and converted flags of known rows
    bool withSource = false;     // new rows take their matched source field
    MetadataSettings metadata;
    QueryTextFilter sourceFilter;
    // Called after each field (the desktop processes window messages there).
    std::function<void()> progress;
};

// Builds or refreshes the field map (ZARN_CONVERSAO_CAMPOS) of one conversion table from the
// live fields of the target and the source: rows for new target fields, positions, types,
// required and key flags for known ones, and no rows for fields the target no longer has.
// Everything runs on the connections given (a run thread passes its own copies), the
// repository part in one transaction: on any failure it is rolled back, the table's rows
// stay as they were, and Error propagates.
void BuildFieldMapping(const FieldMappingRequest &request, QSqlDatabase &source,
                       QSqlDatabase &target, QSqlDatabase &repository);

// Whether the field has a row under that conversion table and target table name.
bool FieldMappingExists(QSqlDatabase &repository, int tableId, const QString &targetTable,
                        const QString &targetField);

// "S" when the field's row has a default value and its own numbering on / a default at all.
QString MappedFieldHasNumberedDefault(QSqlDatabase &repository, int tableId, const QString &field);
QString MappedFieldHasDefault(QSqlDatabase &repository, int tableId, const QString &field);

} // namespace tolvaren
