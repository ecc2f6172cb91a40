#pragma once

#include <QString>

namespace tolvaren {

// A table name as the table lists and users write it ("public"."Clientes", dbo.ITEM,
// "Mixed") taken apart into the names the catalogue stores: quotes removed with their
// doubled quote characters, unquoted parts folded as the engine folds them. Catalogue
// queries bind these values; they never paste them.
struct CatalogName
{
    QString schema; // empty when the name has none or the engine has no schemas
    QString table;
};

CatalogName splitCatalogName(const QString &engine, const QString &name);

// A catalogue name written into a script: plain identifiers (letters, accented ones included,
// digits, "_", "$", not starting with a digit) and names already in quotes stay as they are, so
// that scripts name objects the way the create-table script did; any other name goes into the
// dialect's quotes with the quote character doubled. A list "A, B" is treated name by name.
QString scriptName(const QString &engine, const QString &name);
QString scriptNameList(const QString &engine, const QString &names);

} // namespace tolvaren
