#pragma once

#include "ddl/targetnames.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The source table found for one target table, and the name its row gets.
struct RelatedTableName
{
    // The name the rules looked up last (the target item's name, cut or upper-cased by the
    // rules), as the progress lines show it.
    QString lookupName;
    int sourceIndex = -1; // position in the source list; -1 when no source table matched
    QString source;       // the source item, as the source list writes it
    QString target;       // the row's target name: the target list's item when there is one
    bool targetListed = false; // the target name is an item of the target list

    bool found() const { return sourceIndex >= 0; }
};

// How relating pairs the tables of a target list with those of a source list by name, for
// one pair of engines: a target table is looked up in the source list as it is, without its
// schema, and with each schema prefix of the source list in front, and the row's target
// name is built with the target's schema. Lists hold the names as the catalogue listing
// writes them (no counts); every comparison is by tableNameKey, so quotes and letter case
// never keep two names apart. Pure: no connection, no settings read.
class TTableNameRules
{
public:
    TTableNameRules(const QString &sourceEngine, const QString &targetEngine,
                    const QString &odbcSourceSchema, const TargetNameSettings &names,
                    const QStringList &sourceTables, const QStringList &targetTables);

    // The distinct schema prefixes of the source list ("dbo.", "" for a name without one), in
    // list order; empty for source engines whose names carry no prefix.
    const QStringList &prefixes() const { return m_prefixes; }

    // The source table and the row's target name for one item of the target list.
    RelatedTableName relate(const QString &targetItem) const;

    int sourceIndexOf(const QString &name) const;
    int targetIndexOf(const QString &name) const;

private:
    static QHash<QString, int> indexOf(const QString &engine, const QStringList &names);

    QString m_sourceEngine;
    QString m_targetEngine;
    QString m_odbcSourceSchema;
    TargetNameSettings m_names;
    QStringList m_sourceTables;
    QStringList m_targetTables;
    QHash<QString, int> m_sourceKeys;
    QHash<QString, int> m_targetKeys;
    QStringList m_prefixes;
};

// Whether names of the source engine carry schema prefixes that relating tries in turn:
// SQL Server, PostgreSQL, Oracle and SyBase, and ODBC when a source schema is given.
bool sourceHasTablePrefixes(const QString &sourceEngine, const QString &odbcSourceSchema);

// The schema prefix of a listed name: the text up to and including its first "." outside
// quotes, empty when it has none.
QString tablePrefixOf(const QString &name);

} // namespace tolvaren
