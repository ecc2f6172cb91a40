#pragma once

#include "dml/rowstatement.h"
#include "run/recordvalues.h"

#include <QString>
#include <QVariantList>
#include <QVector>

namespace tolvaren {

// The row statement of a table as a run writes it: the core's statement for the table's
// mode and dialect, with the slot of each expression default replaced by its expression and
// the update conditions added where the dialect's form takes them. Every value of the row,
// and every "<:field:>" of an expression, is a bound parameter: row values first (one per
// mapped field, each converted to its target column's kind), then the expression parameters
// (bound as the source has them).
class TRunStatement
{
public:
    TRunStatement() = default;

    // `expressions` holds, per mapped field, the parsed expression of an "[...]" default
    // (empty texts for the others); `conditions` the update conditions of the fields.
    static TRunStatement build(const RowStatement &base, int mode, const QString &engine,
                               int postgresLevel, const QVector<TRowExpression> &expressions,
                               const QVector<TRowExpression> &conditions);

    bool isEmpty() const { return m_statement.isEmpty(); }
    const RowStatement &statement() const { return m_statement; }
    int fieldCount() const { return m_fieldCount; }
    // Source column of each expression parameter, in slot order after the fields.
    const QVector<int> &parameterFields() const { return m_parameterFields; }
    const QStringList &parameterNames() const { return m_parameterNames; }
    // True when every slot of the statement is a plain field value, each used once in
    // field order in one VALUES list (the form batch writers can repeat).
    bool isPlainInsert() const { return m_plainInsert; }
    // A plain insert with `rows` VALUES lists of "?" placeholders, one list per row with the
    // row's values in field order; empty for any other statement.
    QString multiRowSql(int rows) const;
    // The text with "?" placeholders (casts of them where the target's driver needs one).
    QString preparedSql() const { return m_statement.preparedSql(); }
    // Converts the row's values in place to their target columns' kinds, once, before the
    // row is handed to a writer; raises Error naming the value and the column when one
    // cannot be stored unchanged (the row then fails, nothing of it is sent).
    void convert(QVariantList &rowValues) const { m_statement.convert(rowValues); }
    // The row's values in placeholder order, converted and in the form the Qt driver binds.
    // Writers that rearrange a row call this; values that convert() already converted pass
    // unchanged, and a writer handed a row nobody converted still binds nothing unchecked.
    QVariantList parameters(const QVariantList &rowValues) const
    {
        return m_statement.parameters(rowValues);
    }
    QString literalText(const QVariantList &rowValues) const
    {
        return m_statement.literalText(rowValues);
    }
    // The literal text for progress and failure lines (see RowStatement::shownText).
    QString shownText(const QVariantList &rowValues) const
    {
        return m_statement.shownText(rowValues);
    }

private:
    RowStatement m_statement;
    int m_fieldCount = 0;
    QVector<int> m_parameterFields;
    QStringList m_parameterNames;
    bool m_plainInsert = false;
};

// The text of a statement cut at its "?" placeholders (those outside quoted texts and
// names): one more piece than placeholders.
QStringList SplitAtPlaceholders(const QString &sql);

} // namespace tolvaren
