#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace tolvaren {

// How long a name may be on an engine: `units` characters, or bytes of UTF-8 when `bytes`;
// 0 for engines without a limit we know of.
struct IdentifierLimit
{
    int units = 0;
    bool bytes = false;
};
IdentifierLimit identifierLimit(const QString &engine);
bool fitsIdentifierLimit(const QString &engine, const QString &name);

// The first character of `name` that the engine's names cannot hold, as "😀 (U+1F600)"; empty
// when every one fits. MariaDB and MySQL keep names in three-byte UTF-8 and Firebird and
// Interbase in UNICODE_FSS, neither beyond U+FFFF; no engine takes a NUL.
QString unholdableNameCharacter(const QString &engine, const QString &name);
// The same for a name the repository keeps in its ISO8859_1 columns (a target table's name):
// anything beyond Latin-1.
QString unstorableRepositoryCharacter(const QString &name);

// `name` when it fits the engine's limit; otherwise cut to leave room for "_" and eight
// hexadecimal digits of a hash of the whole name, so that the same long name always gives
// the same short one and two long names sharing a beginning stay apart.
QString shortenIdentifier(const QString &engine, const QString &name);

// Names of the keys, indexes, sequences and triggers created on one target beside a table.
// Each is derived from the created table's name (prefix and case already applied): source
// names are not reused, since one source may give the same name to several tables ("Primary
// Key" in every table of a desktop database) while constraint names are schema-wide on the
// target. Names that pass the target's limit are shortened by shortenIdentifier; `notes`
// tells which name became which. Names are unique within one set.
class CreatedObjectNames
{
public:
    CreatedObjectNames(const QString &targetEngine, const QString &caseMode);

    // `kind` + "_" + table, then "_" + the columns joined by "_" when given (unquoted,
    // not yet written as SQL).
    QString name(const QString &kind, const QString &table, const QStringList &columns = {});
    const QStringList &notes() const { return m_notes; }

private:
    QString m_target;
    QString m_caseMode;
    QSet<QString> m_used;
    QStringList m_notes;
};

// The column names of a table to create, as SQL of the target, in order. A name is written
// by the identifier module; where several names fold to one on an engine that keeps quoted
// names apart (PostgreSQL, Firebird, Oracle), those that differ from their folded form are
// quoted exactly so that each keeps its own column. `error` is set, and `sql` empty, when a
// name cannot be created as the source has it: blanks at either end, a name that comes in
// quotes or brackets, a name longer than the target holds, or two names the target takes
// for one.
struct PlannedColumnNames
{
    QStringList sql;
    QString error;
};
PlannedColumnNames PlanColumnNames(const QString &targetEngine, const QStringList &names,
                                   const QString &caseMode, const QString &table);

} // namespace tolvaren
