/*
 * Turns the text of a LOAD statement into a table's fields, filter and index, and converts texts
 * into typed field values. The field list between LOAD and FROM is cut at commas, and each clause
 * passes through the alias and type parsers before it becomes a field definition. Filling then
 * goes through SetLoadFieldValue, which picks a parser by the field's kind and stores what it
 * returns. The WHERE and ORDER BY steps name fields, so they belong after the fields have been
 * created. Nothing is kept between calls except constant lookup tables.
 */
#include "load/loadlanguage.h"

#include "common/error.h"
#include "format/parsing.h"
#include "load/loadfilter.h"
#include "memtable/memtable.h"

#include <QLocale>
#include <QRegularExpression>

namespace tolvaren {
namespace {

int ci(const QString &text, const QString &what, int from = 0)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

// Removes every bracket in the text, not just an outer pair, so "b]" becomes "b" and "[a][b]"
// becomes "ab".
QString removeBrackets(QString text)
{
    text.remove(QLatin1Char('['));
    text.remove(QLatin1Char(']'));
    return text;
}

// The underscore counts as part of a word, so a field named DESC_1 is not taken for the word DESC.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

// Rows are numbered from 1; a row of 0 means the caller has none to name, and the suffix is left
// out.
QString valueError(const QString &fieldName, const QString &text, const QString &message, int row)
{
    QString out = QStringLiteral("Error: Value Inválid Field ") + fieldName +
                  QStringLiteral(": Value -> ") + text + QStringLiteral(" Error: ") + message;
    if (row > 0)
        out += QStringLiteral(" Row: ") + QString::number(row);
    return out;
}

// The three date styles: the first separator met, in the order "-", "/", ".", picks one.
struct DateStyle
{
    QChar separator;
    bool dayFirst; // "/" reads day, month, year unless the third group is short
};

// A text with none of the separators also ends up in the "." style; the match against that style's
// expression then fails and the caller raises the error.
DateStyle dateStyleOf(const QString &text)
{
    if (text.contains(QLatin1Char('-')))
        return {QLatin1Char('-'), false};
    if (text.contains(QLatin1Char('/')))
        return {QLatin1Char('/'), true};
    return {QLatin1Char('.'), false};
}

// The group standing in the year's place must have at least four digits, otherwise day and year
// change places. "15/01/2020" stays as read, while "2020/01/15" has "15" in the year's place and
// is swapped to day 15, year 2020. In the other two styles "15-01-2020" is swapped in the same
// way. The month is the middle group in all of them.
QDate dateFromGroups(const DateStyle &style, const QString &g1, const QString &g2,
                     const QString &g3)
{
    QString dayText, yearText;
    if (style.dayFirst) {
        dayText = g1;
        yearText = g3;
        if (g3.size() < 4)
            std::swap(dayText, yearText);
    } else {
        dayText = g3;
        yearText = g1;
        if (g1.size() < 4)
            std::swap(dayText, yearText);
    }
    // The groups hold digits only, so a conversion fails when a number is too large for an int;
    // the flags keep such a group from passing as 0.
    bool okDay = false, okMonth = false, okYear = false;
    const int day = dayText.toInt(&okDay);
    const int month = g2.toInt(&okMonth);
    const int year = yearText.toInt(&okYear);
    const QDate date(year, month, day);
    if (!okDay || !okMonth || !okYear || year < 1 || !date.isValid())
        throw Error(QStringLiteral("Invalid argument to date encode"));
    return date;
}

// The expressions are built on first use and handed out by reference. They are not anchored, so a
// date is found inside a longer text and whatever surrounds it is ignored.
const QRegularExpression &dateExpression(QChar separator, bool withTime)
{
    static const QRegularExpression dash(QStringLiteral("(\\d+)-(\\d+)-(\\d+)"));
    static const QRegularExpression slash(QStringLiteral("(\\d+)[\\/](\\d+)[\\/](\\d+)"));
    static const QRegularExpression dot(QStringLiteral("(\\d+)[\\.](\\d+)[\\.](\\d+)"));
    static const QRegularExpression dashTime(
        QStringLiteral("(\\d+)-(\\d+)-(\\d+) (\\d{2}):(\\d{2}):(\\d{2})"));
    static const QRegularExpression slashTime(
        QStringLiteral("(\\d+)[\\/](\\d+)[\\/](\\d+) (\\d{2}):(\\d{2}):(\\d{2})"));
    static const QRegularExpression dotTime(
        QStringLiteral("(\\d+)[\\.](\\d+)[\\.](\\d+) (\\d{2}):(\\d{2}):(\\d{2})"));
    if (separator == QLatin1Char('-'))
        return withTime ? dashTime : dash;
    if (separator == QLatin1Char('/'))
        return withTime ? slashTime : slash;
    return withTime ? dotTime : dot;
}

} // namespace

// The filter and the index refer to fields by name, so they are dropped together with the field
// definitions; otherwise they would outlive the fields they were set for.
void ResetLoadDataSet(TMemTable &dataset)
{
    dataset.Close();
    dataset.SetFiltered(false);
    dataset.OnFilterRecord = nullptr;
    dataset.SetIndexFieldNames({});
    dataset.ClearFieldDefs();
}

// Gives the last step of the path without brackets: "[a/b] TYPE STRING(10)" is cut after the last
// slash to "b] TYPE STRING(10)", then at the bracket because TYPE follows it, and ends as "b". A
// blank clause gives an empty text.
QString ExtractLoadFieldPath(const QString &spec)
{
    if (spec.trimmed().isEmpty())
        return {};
    QString text = spec.mid(spec.lastIndexOf(QLatin1Char('/')) + 1);
    const int close = text.indexOf(QLatin1Char(']'));
    if (close >= 0 && ci(text, QStringLiteral("TYPE"), close) > close)
        text = text.left(close + 1);
    return removeBrackets(text);
}

// The text after the first " AS " wins; without one, the last step of the path serves as the
// alias. Both are then cut at " DEFAULT" and ":FN", so "[a/b] AS NAME DEFAULT x" gives "NAME" and
// "[a/b] DEFAULT x" gives "b".
QString ExtractLoadFieldAlias(const QString &spec)
{
    QString alias;
    const int as = ci(spec, QStringLiteral(" AS "));
    alias = as >= 0 ? spec.mid(as + 4) : ExtractLoadFieldPath(spec);
    const int def = ci(alias, QStringLiteral(" DEFAULT"));
    if (def >= 0)
        alias.truncate(def);
    const int fn = ci(alias, QStringLiteral(":FN"));
    if (fn >= 0)
        alias.truncate(fn);
    return alias.trimmed();
}

QString LoadFieldBracketPath(const QString &spec)
{
    const int open = spec.indexOf(QLatin1Char('['));
    if (open < 0)
        return {};
    const int close = spec.indexOf(QLatin1Char(']'), open + 1);
    if (close < 0)
        return {};
    return spec.mid(open + 1, close - open - 1);
}

// `size` is set to 100 before anything else, which is the width of a clause without TYPE; such a
// clause is a string field. For kinds other than string the value means nothing, and
// CreatePreparedLoadFields passes 0 instead.
TFieldType ParseLoadFieldType(const QString &spec, int &size)
{
    size = 100;
    // The search for TYPE starts behind the bracket so that a path containing those letters is not
    // mistaken for the keyword. Without a bracket the position is -1 and the whole clause is
    // searched.
    const int close = spec.indexOf(QLatin1Char(']'));
    QString text = spec.mid(close + 1).trimmed();
    const int type = ci(text, QStringLiteral("TYPE"));
    if (type < 0)
        return ftString;
    const int as = ci(text, QStringLiteral(" AS "));
    // The alias and whatever follows it go first, so "TYPE INTEGER AS N DEFAULT 0" leaves just
    // "INTEGER" to compare.
    if (as >= 0)
        text.truncate(as);
    text = text.trimmed();
    text = text.mid(ci(text, QStringLiteral("TYPE")) + 4).trimmed();
    const QString upper = text.toUpper();
    if (upper.contains(QLatin1String("STRING"))) {
        // STRING needs an explicit width: "STRING(20)" yields "20)" and then 20, while a bare
        // STRING leaves an empty number, which fails the check below.
        QString number = text.mid(text.indexOf(QLatin1Char('(')) + 1);
        if (!text.contains(QLatin1Char('(')))
            number.clear();
        number.remove(QLatin1Char(')'));
        bool ok = false;
        const int n = number.trimmed().toInt(&ok);
        // A width below 1 cannot hold a text.
        if (!ok || n < 1)
            throw Error(QStringLiteral("Error: Syntax -> field size not found (0) ") + spec);
        size = n;
        return ftString;
    }
    static const QList<QPair<QString, TFieldType>> kinds = {
        {QStringLiteral("INTEGER"), ftInteger}, {QStringLiteral("BIGINT"), ftLargeint},
        {QStringLiteral("FLOAT"), ftFloat},     {QStringLiteral("DATE"), ftDate},
        {QStringLiteral("DATETIME"), ftDateTime}, {QStringLiteral("TIME"), ftTime},
        {QStringLiteral("TEXT"), ftMemo},       {QStringLiteral("BLOB"), ftBlob}};
    // The whole remaining text has to equal a kind, which keeps DATE and DATETIME apart whatever
    // their order in the list; extra words after the kind end in the error.
    for (const auto &kind : kinds)
        if (upper == kind.first)
            return kind.second;
    throw Error(QStringLiteral("Error: Syntax -> field type not found (0) ") + spec);
}

// A clause without DEFAULT returns a result whose `present` is false. One with the word but no
// value behind it raises an error, so `present` implies a value that is not blank.
TLoadDefault ParseLoadDefault(const QString &spec)
{
    TLoadDefault out;
    const int at = spec.toUpper().indexOf(QLatin1String("DEFAULT"));
    if (at < 0)
        return out;
    // Skips the seven letters of DEFAULT and the one character after them. Commas and single
    // quotes are then removed wherever they stand, so DEFAULT 'N/A' gives N/A.
    QString value = spec.mid(at + 7 + 1);
    value.remove(QLatin1Char(','));
    value.remove(QLatin1Char('\''));
    value = value.trimmed();
    // DEFAULT has to be the last part of its clause; an AS or TYPE behind it would otherwise
    // become part of the value without notice.
    if (ci(value, QStringLiteral(" AS ")) >= 0)
        throw Error(QStringLiteral("Error: Syntax next \" AS \". ") + value);
    if (ci(value, QStringLiteral(" TYPE ")) >= 0)
        throw Error(QStringLiteral("Error: Syntax next \" TYPE \". ") + value);
    if (value.isEmpty())
        throw Error(QStringLiteral("Error: Syntax \"default\". Value not found ") + spec);
    out.present = true;
    out.value = value;
    return out;
}

// Parses the clause at each call, so a malformed DEFAULT raises even when `found` is not blank.
// For many rows, parse once and use applyLoadDefault.
QString ExtractLoadDefault(const QString &spec, const QString &found)
{
    return applyLoadDefault(ParseLoadDefault(spec), found);
}

void CreatePreparedLoadFields(TMemTable &dataset, const QString &prepared, QStringList &fields)
{
    const QString upper = prepared.toUpper();
    const int load = upper.indexOf(QLatin1String("LOAD"));
    if (load < 0)
        throw Error(QStringLiteral("Error: not found clause LOAD."));
    const int from = upper.indexOf(QLatin1String("FROM"));
    if (from < 0)
        throw Error(QStringLiteral("Error: not found clause FROM."));
    // When FROM stands before or directly behind LOAD the list is taken as empty, which leads to
    // the same error as a list of blanks.
    QString text = from > load + 4 ? prepared.mid(load + 4, from - load - 4).trimmed() : QString();
    if (text.isEmpty())
        throw Error(QStringLiteral("Error: Fields not found."));
    // Line breaks become blanks because the clause parsers look for " AS " and " DEFAULT" with
    // real blanks. The pair is replaced first so that it gives one blank and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(','))) {
        QString shown = text;
        shown.replace(QLatin1Char(','), QLatin1Char('\n'));
        throw Error(QStringLiteral("Error Syntax: \",\" comma left ") + shown.trimmed() +
                    QStringLiteral(", <<<-----"));
    }
    // The table is touched only after the checks on the list as a whole. An error in a single
    // clause further down leaves it closed, with the fields defined so far.
    fields.clear();
    dataset.Close();
    dataset.ClearFieldDefs();
    // Each comma separates clauses, quoted or not, so no part of a clause can contain one.
    for (const QString &piece : text.split(QLatin1Char(','))) {
        const QString spec = piece.trimmed();
        fields.append(spec);
        // A piece without an alias defines no field but stays in `fields`. The entries therefore
        // need not line up with the table's field indexes, and callers have to skip the same
        // pieces.
        const QString alias = ExtractLoadFieldAlias(spec);
        if (alias.isEmpty())
            continue;
        if (!spec.contains(QLatin1Char('[')) || !spec.contains(QLatin1Char(']')))
            throw Error(QStringLiteral("Error: Syntax ") + spec);
        if (alias.contains(QLatin1Char(' ')))
            throw Error(QStringLiteral("Error: Syntax \"") + alias +
                        QStringLiteral("\" Field Invalid"));
        int size = 0;
        const TFieldType type = ParseLoadFieldType(spec, size);
        if (dataset.FindField(alias))
            throw Error(QStringLiteral("Error: Syntax \"") + alias +
                        QStringLiteral("\" Field Duplicate"));
        dataset.AddFieldDef(alias, type, type == ftString ? size : 0);
    }
}

void CreateLoadFields(TMemTable &dataset, const QString &statement, QStringList &fields,
                      const TLoadContext &context, const QString &engine)
{
    CreatePreparedLoadFields(dataset, PrepareLoadStatement(statement, context, engine), fields);
}

// Both neighbours of a hit must be absent or not word characters; a rejected hit moves the search
// on by one character. In "DESCRIPTION DESC" the hit at 0 is followed by R and rejected, and the
// one at 12 is returned.
int indexOfWholeWord(const QString &text, const QString &word, int from)
{
    for (int at = ci(text, word, from); at >= 0; at = ci(text, word, at + 1)) {
        const bool startOk = at == 0 || !isWordChar(text.at(at - 1));
        const int end = at + word.size();
        const bool endOk = end >= text.size() || !isWordChar(text.at(end));
        if (startOk && endOk)
            return at;
    }
    return -1;
}

// "... WHERE A = 1 ORDER BY B" gives "A = 1". An empty result stands for no filter, whether WHERE
// is absent or has nothing behind it.
QString ExtractWhereClause(const QString &statement)
{
    const int where = ci(statement, QStringLiteral("WHERE"));
    if (where < 0)
        return {};
    QString text = statement.mid(where + 5);
    const int order = ci(text, QStringLiteral("ORDER"));
    if (order >= 0)
        text.truncate(order);
    return text.trimmed();
}

QString ExtractOrderByClause(const QString &statement)
{
    const int from = statement.indexOf(QLatin1String("FROM"));
    QString rest = statement.mid(from < 0 ? 3 : from + 4);
    // The source's parentheses close before ORDER BY, so the search continues behind the first
    // ")". A folder such as "orders" in the source is thereby not taken for the keyword.
    const int paren = rest.indexOf(QLatin1Char(')'));
    if (paren >= 0)
        rest = rest.mid(paren + 1);
    const int order = ci(rest, QStringLiteral("ORDER"));
    if (order < 0)
        return {};
    QString list = rest.mid(order + 5);
    // BY is removed as a whole word only, so a field named BYTES keeps its letters.
    for (int at = indexOfWholeWord(list, QStringLiteral("BY")); at >= 0;
         at = indexOfWholeWord(list, QStringLiteral("BY"), at))
        list.remove(at, 2);
    list = list.trimmed();
    if (list.isEmpty())
        throw Error(QStringLiteral("Error Syntax: -> ORDER BY"));
    // A REPEAT list may follow the ORDER BY list and does not belong to the index. If nothing
    // stood before it, `names` stays empty and the error below is raised.
    const int repeat = ci(list, QStringLiteral("REPEAT"));
    if (repeat >= 0)
        list = list.left(repeat).trimmed();
    QStringList names;
    // "A DESC, B ASC" becomes "A:D;B". Empty items, as in "A,,B", are dropped.
    for (QString item : list.split(QLatin1Char(','))) {
        item = item.trimmed();
        // Each item keeps its own direction.
        const bool descending = indexOfWholeWord(item, QStringLiteral("DESC")) >= 0;
        for (const QString &word : {QStringLiteral("DESC"), QStringLiteral("ASC")}) {
            const int at = indexOfWholeWord(item, word);
            if (at >= 0)
                item.remove(at, word.size());
        }
        item = item.trimmed();
        if (item.isEmpty())
            continue;
        names.append(descending ? item + QStringLiteral(":D") : item);
    }
    if (names.isEmpty())
        throw Error(QStringLiteral("Error Syntax: -> ORDER BY"));
    return names.join(QLatin1Char(';'));
}

// The old filter is removed before the new one is compiled, so a text that does not compile leaves
// the table unfiltered. The predicate refers to `dataset`, whose fields must already exist here.
void ApplyLoadWhere(const QString &statement, TMemTable &dataset)
{
    dataset.SetFiltered(false);
    dataset.OnFilterRecord = nullptr;
    const QString where = ExtractWhereClause(statement);
    if (where.isEmpty())
        return;
    dataset.OnFilterRecord = CompileLoadFilter(where, dataset);
    dataset.SetFiltered(true);
}

// Without an ORDER BY the index is left as it was.
void ApplyLoadOrderBy(const QString &statement, TMemTable &dataset)
{
    const QString names = ExtractOrderByClause(statement);
    if (!names.isEmpty())
        dataset.SetIndexFieldNames(names);
}

// The last "." or "," is the decimal mark and the other sign is removed as a thousands mark:
// "1.234,56" and "1,234.56" both give 1234.56. A single mark is therefore always decimal, and
// "1,234" is 1.234.
double ParseLoadNumber(const QString &given)
{
    QString text = given.trimmed();
    QChar mark;
    // The search starts one before the end, so a mark closing the text is not taken as the decimal
    // one: in "1.234," the point is found and the comma removed.
    for (int i = text.size() - 2; i >= 0; --i) {
        if (text.at(i) == QLatin1Char('.') || text.at(i) == QLatin1Char(',')) {
            mark = text.at(i);
            break;
        }
    }
    if (mark == QLatin1Char('.'))
        text.remove(QLatin1Char(','));
    else if (mark == QLatin1Char(','))
        text.remove(QLatin1Char('.'));
    // Read with a point whatever the machine's locale, so both spellings give one number.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(given));
    return value;
}

QDate ParseLoadDate(const QString &text)
{
    const DateStyle style = dateStyleOf(text);
    // A time behind the date does not disturb the match and is ignored.
    const QRegularExpressionMatch m = dateExpression(style.separator, false).match(text);
    if (!m.hasMatch())
        throw Error(QStringLiteral("Could not parse date: %1").arg(text));
    return dateFromGroups(style, m.captured(1), m.captured(2), m.captured(3));
}

QDateTime ParseLoadDateTime(const QString &text)
{
    const DateStyle style = dateStyleOf(text);
    // The time must follow after exactly one blank and include seconds; a bare date does not match
    // and raises.
    const QRegularExpressionMatch m = dateExpression(style.separator, true).match(text);
    if (!m.hasMatch())
        throw Error(QStringLiteral("Could not parse date/time: %1").arg(text));
    const QDate date = dateFromGroups(style, m.captured(1), m.captured(2), m.captured(3));
    // The expression only ensures two digits per part, so an hour such as 25 gets this far and is
    // caught by isValid.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    if (!time.isValid())
        throw Error(QStringLiteral("Invalid argument to time encode"));
    // Wall-clock value: no zone may move it (a daylight-saving gap would make it invalid).
    return QDateTime(date, time, Qt::UTC);
}

// Strings are passed on unchanged, even blank ones. For the other kinds a blank text yields an
// invalid QVariant, and a blob field yields one for any text, so callers have to test isValid
// before storing.
QVariant LoadFieldValue(TFieldType kind, const QString &fieldName, const QString &text, int row)
{
    if (kind == ftString)
        return text;
    if (text.trimmed().isEmpty() || kind == ftBlob)
        return {};
    // The parsers know nothing of fields; their errors are raised again here with the field, the
    // text and the row added.
    try {
        switch (kind) {
        case ftInteger:
            return StrToInt(text.trimmed());
        case ftLargeint:
            return StrToInt64(text.trimmed());
        case ftFloat:
            return ParseLoadNumber(text);
        case ftDate:
            return ParseLoadDate(text);
        case ftTime:
            return toQTime(StrToTime(text));
        case ftDateTime:
            return ParseLoadDateTime(text);
        // Memo fields arrive here and take the text as it is.
        default:
            return text;
        }
    } catch (const Error &e) {
        throw Error(valueError(fieldName, text, e.message(), row));
    }
}

void SetLoadFieldValue(TMemTable &dataset, const QString &fieldName, const QString &text,
                       bool append, int row)
{
    const int index = dataset.FieldIndex(fieldName);
    if (index < 0)
        throw fieldNotFound(fieldName);
    const TFieldType kind = dataset.Field(index).dataType;
    if (kind == ftString && append) {
        // A blank piece neither erases nor extends what the field already holds; a field that is
        // still NULL does take the blank text.
        if (text.trimmed().isEmpty() && !dataset.Value(index).isNull())
            return;
        const QString current = dataset.Value(index).toString();
        // Joins only when both sides hold something: "Ana" followed by "Silva" gives "Ana Silva".
        // If the current text is blank, the new one replaces it below.
        if (!current.trimmed().isEmpty() && !text.trimmed().isEmpty()) {
            dataset.SetValue(index, current + QLatin1Char(' ') + text);
            return;
        }
    }
    // Kinds other than string are not joined: a later text that converts overwrites the earlier
    // one, and a blank one leaves the field alone.
    const QVariant value = LoadFieldValue(kind, fieldName, text, row);
    if (value.isValid())
        dataset.SetValue(index, value);
}

} // namespace tolvaren
