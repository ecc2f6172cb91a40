#include "files/excelsheet.h"

#include "files/filevalue.h"

#include <QDateTime>
#include <QSet>
#include <cmath>

namespace tolvaren {

namespace {

enum class Kind { None, Number, Boolean, Date, Text, Mixed };

Kind kindOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::LongLong:
    case QMetaType::Int:
        return Kind::Number;
    case QMetaType::Bool:
        return Kind::Boolean;
    case QMetaType::QDateTime:
        return Kind::Date;
    default:
        return value.isNull() ? Kind::None : Kind::Text;
    }
}

QString cellText(const QVariant &value)
{
    switch (kindOf(value)) {
    case Kind::Number: {
        const double number = value.toDouble();
        if (std::floor(number) == number && std::fabs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', 15);
    }
    case Kind::Boolean:
        return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case Kind::Date:
        return fileDateTimeText(value.toDateTime());
    default:
        return value.toString();
    }
}

} // namespace

FileTable sheetTable(const SheetData &sheet)
{
    FileTable table;
    table.name = sheet.name + u'$';

    // The used range: from the first to the last row and column that hold a value.
    int firstRow = -1;
    int lastRow = -1;
    int firstColumn = INT_MAX;
    int lastColumn = -1;
    for (int r = 0; r < sheet.rows.size(); ++r) {
        const QVariantList &row = sheet.rows[r];
        for (int c = 0; c < row.size(); ++c) {
            if (row[c].isNull())
                continue;
            if (firstRow < 0)
                firstRow = r;
            lastRow = r;
            firstColumn = qMin(firstColumn, c);
            lastColumn = qMax(lastColumn, c);
        }
    }
    if (firstRow < 0) {
        table.columns.append({QStringLiteral("F1"), QStringLiteral("VARCHAR(255)")});
        return table;
    }
    const int width = lastColumn - firstColumn + 1;
    auto cell = [&](int r, int c) { return sheet.rows[r].value(firstColumn + c); };

    std::vector<Kind> kinds(width, Kind::None);
    std::vector<qsizetype> longest(width, 0);
    for (int r = firstRow + 1; r <= lastRow; ++r) {
        for (int c = 0; c < width; ++c) {
            const QVariant value = cell(r, c);
            const Kind kind = kindOf(value);
            if (kind == Kind::None)
                continue;
            longest[c] = qMax(longest[c], cellText(value).size());
            if (kinds[c] == Kind::None)
                kinds[c] = kind;
            else if (kinds[c] != kind)
                kinds[c] = Kind::Mixed;
        }
    }

    QSet<QString> used;
    for (int c = 0; c < width; ++c) {
        QString name = cellText(cell(firstRow, c)).trimmed();
        name.replace(u'.', u'#');
        if (name.isEmpty())
            name = QStringLiteral("F%1").arg(c + 1);
        QString unique = name;
        for (int n = 1; used.contains(unique.toLower()); ++n)
            unique = name + QString::number(n);
        used.insert(unique.toLower());
        QString type;
        switch (kinds[c]) {
        case Kind::Number:
            type = QStringLiteral("DOUBLE");
            break;
        case Kind::Boolean:
            type = QStringLiteral("BOOLEAN");
            break;
        case Kind::Date:
            type = QStringLiteral("DATETIME");
            break;
        default:
            type = longest[c] > 255 ? QStringLiteral("TEXT") : QStringLiteral("VARCHAR(255)");
        }
        table.columns.append({unique, type});
    }

    for (int r = firstRow + 1; r <= lastRow; ++r) {
        QVariantList row;
        row.reserve(width);
        for (int c = 0; c < width; ++c) {
            const QVariant value = cell(r, c);
            if (value.isNull())
                row.append(QVariant());
            else if (kinds[c] == Kind::Mixed || kinds[c] == Kind::Text)
                row.append(cellText(value));
            else if (kinds[c] == Kind::Number)
                row.append(value.toDouble());
            else
                row.append(value);
        }
        table.rows.append(row);
    }
    return table;
}

} // namespace tolvaren
