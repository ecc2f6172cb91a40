#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <functional>

namespace tolvaren {

// Statements that ask for the rows of a user's selection ("column IN (...)") go through here.
// Firebird refuses more than 1,500 values in one IN list, and a statement grows past what a
// server takes long before a selection of thousands of tables ends, so a selection is asked
// for in pieces: one statement per piece, each with one IN list of bound values.
constexpr int InListLimit = 1000;

// `values` in pieces of at most `limit` values, in their order; none for no values.
QList<QVariantList> SplitInList(const QVariantList &values, int limit = InListLimit);

// column + " IN (" + one `mark` per value, joined by ", " + ")". `mark` is what stands for one
// bound value, for instance "UPPER(CAST(? AS VARCHAR(300)))".
QString InListCondition(const QString &column, qsizetype count, const QString &mark = QStringLiteral("?"));

// Runs `select` once for every piece of `values` on `db` (the repository connection when
// invalid): "%IN%" in its text becomes the
// piece's InListCondition on `column`, `leading` values are bound before the piece's. Every
// row met is handed to `row`; rows of different pieces come piece after piece, so a caller
// that needs one order sorts what it gathered. Raises Error with the database's text.
void ForEachInListRow(QSqlDatabase db, const QString &select, const QString &column,
                      const QVariantList &values, const std::function<void(const QSqlQuery &)> &row,
                      const QString &mark = QStringLiteral("?"), const QVariantList &leading = {});

} // namespace tolvaren
