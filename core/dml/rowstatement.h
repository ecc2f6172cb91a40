#pragma once

#include "dialect/fieldtypes.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

class QSqlQuery;

namespace tolvaren {

// One mapped target field of a conversion table, in target position order.
struct RowField
{
    QString target;     // target column
    QString source;     // source field that feeds it (informational here)
    bool key = false;   // ZARN_CONVERSAO_CAMPO_PK
    bool match = false; // ZARN_CONVERSAO_CAMPOS_MATCH
    // The target column's kind, size and precision (DescribeTargetColumns); values are
    // converted to it before they are bound. ftUnknown: the value goes as it is.
    TFieldInfo column;
};

// What a run needs to write rows into one target table.
struct RowStatementPlan
{
    QString tableName;
    int mode = 0; // ZARN_CONVERSAO_TP_EXEC: 1, 2 insert; 3 insert or update; 4 update
    QString targetEngine;
    int postgresLevel = 2; // GetPostgreSQLLevel of the target
    QVector<RowField> fields;
};

// A row statement built once per table. The same segments give the text with placeholders
// that a run prepares and binds, and the literal text that previews, script files and
// progress lines show, so the two never disagree. Values are passed in field order; a
// segment may use a field's value more than once.
class RowStatement
{
public:
    struct Segment
    {
        QString text;        // SQL text, when valueIndex < 0
        int valueIndex = -1; // index into the row's values
    };

    RowStatement() = default;
    RowStatement(QString targetEngine, QVector<Segment> segments, bool bindable,
                 QVector<TFieldInfo> columns = {});

    bool isEmpty() const { return m_segments.isEmpty(); }
    // False for a statement the engine cannot prepare with parameters (a PostgreSQL DO
    // block): the run executes literalText() instead.
    bool isBindable() const { return m_bindable; }
    const QString &targetEngine() const { return m_targetEngine; }

    const QVector<Segment> &segments() const { return m_segments; }
    // The target column of each value (by value index; ftUnknown past the mapped fields).
    const QVector<TFieldInfo> &columns() const { return m_columns; }
    // The value index of each placeholder, in placeholder order.
    QVector<int> slotIndexes() const;
    // The placeholder of one value (see TargetPlaceholder).
    QString placeholder(int valueIndex) const;

    // The text with one placeholder per value occurrence ("?", or a cast of it where the
    // engine's driver would change the value: see TargetPlaceholder).
    QString preparedSql() const;
    // Converts, in place, each value that the statement uses to its target column's kind
    // (ConvertForTarget); raises Error naming the value and the column when one cannot be
    // stored unchanged. Values of unknown columns and values no placeholder uses stay as
    // they are, so converting twice changes nothing.
    void convert(QVariantList &values) const;
    // Whether convert() converts the value of `valueIndex`.
    bool converts(int valueIndex) const { return m_converted.contains(valueIndex); }
    // The row's values converted (a copy; see convert()).
    QVariantList convertedValues(const QVariantList &rowValues) const;
    // The converted values in placeholder order, in the form the Qt driver binds.
    QVariantList parameters(const QVariantList &rowValues) const;
    // The same for values that convert() has already converted.
    QVariantList parametersOfConverted(const QVariantList &converted) const;
    // The text with each value written as a literal of the dialect, converted like a bound
    // value (raises Error the same way).
    QString literalText(const QVariantList &rowValues) const;
    // The same text for lines that show or report a row, never to be run: a value that
    // cannot be converted is written as it was given, so the line shows what was refused.
    QString shownText(const QVariantList &rowValues) const;

    // Binds the row into a query prepared from preparedSql().
    void bind(QSqlQuery &query, const QVariantList &rowValues) const;
    // Runs the statement for one row: bound when the statement allows it, else as literal
    // text. `query` must be prepared from preparedSql() when the statement is bindable (on
    // Firebird again after every commit: a prepared statement lives in its transaction).
    // Raises Error with the driver's message and the literal text on failure.
    void execute(QSqlQuery &query, const QVariantList &rowValues) const;

private:
    const QVariant &refusedNul(const QVariant &value, const TFieldInfo &column) const;
    QString literalOf(const QVariantList &convertedValues, bool shown) const;
    QString shownLiteral(const QVariant &value) const;

    QString m_targetEngine;
    QVector<Segment> m_segments;
    bool m_bindable = true;
    QVector<TFieldInfo> m_columns; // by field index
    QVector<int> m_converted;      // indexes of the used values whose column is known
};

// What the key and Match flags of the mapped fields mean in an insert-or-update (mode 3)
// and an update (mode 4); the field-map builder's starting flags and the rules that let a
// table be marked finished follow the same meaning:
// - the key fields find the existing row (ON CONFLICT, the WHERE of the update, the ON of
//   the MERGE, the key INSERT OR REPLACE and ON DUPLICATE KEY meet); on Firebird the Match
//   fields are the MATCHING list, the key fields when none is flagged;
// - a Match field that is not a key is a column the update sets; with none flagged every
//   non-key field is (MySQL's starting flags name exactly those);
// - mode 4 finds rows by the key fields and sets every other field.
struct UpsertColumns
{
    QVector<int> find;   // field indexes that find an existing row
    QVector<int> update; // field indexes an update sets
};
UpsertColumns upsertColumnsOf(const RowStatementPlan &plan);

// The complete statement for one row of the table: insert (modes 1, 2), the dialect's
// insert-or-update (mode 3: UPDATE OR INSERT ... MATCHING, ON CONFLICT, the PostgreSQL
// level-1 block, ON DUPLICATE KEY UPDATE, INSERT OR REPLACE, MERGE, the Oracle exception
// block) or update (mode 4), with the columns of upsertColumnsOf.
// An empty statement for a table without fields, a mode outside 1..4, or an update whose
// fields all serve to find the row (nothing to set). Raises Error when an update or an
// insert-or-update has no column to find its rows by.
RowStatement BuildRowStatement(const RowStatementPlan &plan);

// The column among a target table's own names (`columns`, as stored) that a mapped target
// field names: the name as given, as the engine stores it, and only then without regard to
// case, so that "Nome" beside "NOME" finds its own column; last, for a blank typed at an end
// of a name the table does not have, the name without it (`trimmed` tells). -1 for none.
int FindTargetColumn(const QStringList &columns, const QString &engine, const QString &field,
                     bool *trimmed = nullptr);

// Fills each field's `column` from the target table's own description (see FindTargetColumn);
// fields the table does not have keep ftUnknown. The statement then writes each described
// field so that it reaches its column as the table stores it (existingColumnSql).
void DescribeTargetColumns(QSqlDatabase &target, RowStatementPlan &plan);

// Mapped target fields of a table as SQL text that reaches the table's own columns
// (existingColumnSql), for statements built from name lists; each as sqlIdentifier writes it
// when the table or the column cannot be found.
QStringList TargetColumnsSql(QSqlDatabase &target, const QString &engine, const QString &table,
                             const QStringList &fields);

// The mapped fields of a conversion table (converted "S", in position order) and its
// target name and mode, read on the given repository connection.
RowStatementPlan LoadRowStatementPlan(QSqlDatabase &repository, int tableId,
                                      const QString &targetEngine, int postgresLevel);

// The head and lists of a conversion table's row statement as texts. Kind 1 the statement
// head with the target field list, 2 the target field list, 3 the source field list, 4 the
// source expressions, 5 the field-row ids, 6 the own-numbering flags, 7 the default values
// (NULL for none). Lists are joined with ", " in mapped-field order.
QString GetInsertInto(int tableId, int kind, QSqlDatabase &repository, const QString &targetEngine,
                      int postgresLevel);

// The head for a table name, mode and target (kind 1 without the field list and the
// closing bracket); exposed for callers that build their own field lists.
QString rowStatementHead(const QString &tableName, int mode, const QString &targetEngine,
                         int postgresLevel);

} // namespace tolvaren
