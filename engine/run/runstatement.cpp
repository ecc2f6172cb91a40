#include "run/runstatement.h"

namespace tolvaren {

QStringList SplitAtPlaceholders(const QString &sql)
{
    QStringList pieces;
    QString current;
    QChar quote;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            current += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'`') {
            quote = c;
            current += c;
        } else if (c == u'?') {
            pieces.append(current);
            current.clear();
        } else {
            current += c;
        }
    }
    pieces.append(current);
    return pieces;
}

namespace {

// "VALUES (?, ?, ...)" with the statement's placeholder of each of `count` values in order.
QString valuesList(const RowStatement &statement, int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks.append(statement.placeholder(i));
    return QStringLiteral("VALUES (") + marks.join(QLatin1String(", ")) + QLatin1Char(')');
}

} // namespace

QString TRunStatement::multiRowSql(int rows) const
{
    if (!m_plainInsert || rows < 1)
        return {};
    const QString sql = preparedSql();
    const QString values = valuesList(m_statement, m_fieldCount);
    const qsizetype at = sql.indexOf(values);
    if (at < 0)
        return {};
    const QString tuple = values.mid(7);
    QString multi = sql.left(at) + QStringLiteral("VALUES ");
    for (int r = 0; r < rows; ++r)
        multi += r ? QStringLiteral(", ") + tuple : tuple;
    return multi + sql.mid(at + values.size());
}

namespace {

// Writes one expression: its texts with a new slot for each placeholder.
void appendExpression(QVector<RowStatement::Segment> &segments, const TRowExpression &e,
                      int &nextSlot, QVector<int> &fields, QStringList &names)
{
    for (int i = 0; i < e.texts.size(); ++i) {
        if (!e.texts.at(i).isEmpty())
            segments.append({e.texts.at(i), -1});
        if (i < e.fields.size()) {
            segments.append({QString(), nextSlot++});
            fields.append(e.fields.at(i));
            names.append(e.names.at(i));
        }
    }
}

bool hasExpression(const TRowExpression &e)
{
    return !e.texts.isEmpty();
}

} // namespace

TRunStatement TRunStatement::build(const RowStatement &base, int mode, const QString &engine,
                                   int postgresLevel, const QVector<TRowExpression> &expressions,
                                   const QVector<TRowExpression> &conditions)
{
    TRunStatement s;
    s.m_fieldCount = int(expressions.size());
    if (base.isEmpty())
        return s;

    // The core statement's segments, with the slot of each expression field replaced by
    // its expression. The field keeps its index (and its column, so that its value is
    // converted to the column's kind); expression parameters come after the fields.
    QVector<RowStatement::Segment> segments;
    int nextSlot = s.m_fieldCount;
    bool anyExpression = false;
    for (const RowStatement::Segment &segment : base.segments()) {
        const int field = segment.valueIndex;
        if (field >= 0 && hasExpression(expressions.value(field))) {
            anyExpression = true;
            segments.append({QStringLiteral("("), -1});
            appendExpression(segments, expressions.at(field), nextSlot, s.m_parameterFields,
                             s.m_parameterNames);
            segments.append({QStringLiteral(")"), -1});
        } else {
            segments.append(segment);
        }
    }

    // Update conditions go where the dialect's form ends in a condition of its own.
    QVector<const TRowExpression *> extra;
    for (const TRowExpression &c : conditions)
        if (hasExpression(c))
            extra.append(&c);
    const QString sql = base.preparedSql();
    const bool updateForm = mode == 4;
    const bool conflictForm = mode == 3 && engine == QLatin1String("PostgreSQL") &&
                              postgresLevel == 2 && sql.contains(QLatin1String(" DO UPDATE SET "));
    if (!extra.isEmpty() && (updateForm || conflictForm)) {
        segments.append({updateForm ? QStringLiteral(" ") : QStringLiteral(" WHERE "), -1});
        for (int i = 0; i < extra.size(); ++i) {
            if (i > 0)
                segments.append({QStringLiteral(" "), -1});
            appendExpression(segments, *extra.at(i), nextSlot, s.m_parameterFields,
                             s.m_parameterNames);
        }
        anyExpression = true;
    }

    s.m_statement =
        anyExpression ? RowStatement(engine, segments, base.isBindable(), base.columns()) : base;

    // A plain insert: one VALUES list with every field once, in order.
    if (!anyExpression && (mode == 1 || mode == 2 || mode == 3)) {
        const QString values = valuesList(base, s.m_fieldCount);
        const QVector<int> slotFields = base.slotIndexes();
        bool ordered = slotFields.size() == s.m_fieldCount;
        for (int i = 0; ordered && i < slotFields.size(); ++i)
            ordered = slotFields.at(i) == i;
        s.m_plainInsert = ordered && sql.count(values) == 1 && base.isBindable();
    }
    return s;
}

} // namespace tolvaren
