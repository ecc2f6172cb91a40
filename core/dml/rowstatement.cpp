/*
 * Turns the field map of a conversion table into one insert, update or insert-or-update statement
 * and runs it row by row. LoadRowStatementPlan reads the map, DescribeTargetColumns adds the live
 * column types, and BuildRowStatement writes a list of segments, each either fixed text or the
 * index of a value. RowStatement then renders the segments as SQL with placeholders or as literal
 * text. Every value index is a position in the plan's field list, so row values must come in that
 * order. When the statement is bindable, the query given to execute must already be prepared from
 * preparedSql.
 */
#include "dml/rowstatement.h"

#include "common/error.h"
#include "dialect/identifiers.h"
#include "dml/sqlliteral.h"
#include "dml/valueconversion.h"
#include "format/exactdecimal.h"
#include "metadata/fielddescribe.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace tolvaren {

// Works out once which values need conversion, so that each row only visits those. A column of
// unknown type is left out and its values pass unchanged.
RowStatement::RowStatement(QString targetEngine, QVector<Segment> segments, bool bindable,
                           QVector<TFieldInfo> columns)
    : m_targetEngine(std::move(targetEngine)), m_segments(std::move(segments)), m_bindable(bindable),
      m_columns(std::move(columns))
{
    for (const Segment &s : std::as_const(m_segments)) {
        const int i = s.valueIndex;
        // An index can occur in several segments, for example in the insert and in the update of
        // an Oracle block. It is listed once, so a value is converted once per row.
        if (i >= 0 && i < m_columns.size() && m_columns.at(i).dataType != ftUnknown &&
            !m_converted.contains(i))
            m_converted.append(i);
    }
}

// The value index behind each placeholder, from left to right, repeats included. For an update of
// NAME by the key ID, with fields ID and NAME, this is 1, 0.
QVector<int> RowStatement::slotIndexes() const
{
    QVector<int> indexes;
    for (const Segment &s : m_segments)
        if (s.valueIndex >= 0)
            indexes.append(s.valueIndex);
    return indexes;
}

// The column's type can shape the placeholder. An index without a column gives a default
// description.
QString RowStatement::placeholder(int valueIndex) const
{
    return TargetPlaceholder(m_columns.value(valueIndex), m_targetEngine);
}

// The order of placeholders follows the segments and is the same as in parametersOfConverted; the
// two must stay in step.
QString RowStatement::preparedSql() const
{
    QString sql;
    for (const Segment &s : m_segments)
        sql += s.valueIndex < 0 ? s.text : placeholder(s.valueIndex);
    return sql;
}

// Changes the list in place. Indexes past the end of a short row and NULL values are skipped.
void RowStatement::convert(QVariantList &values) const
{
    QVariant *data = nullptr;
    for (int i : m_converted) {
        if (i >= values.size() || values.at(i).isNull())
            continue;
        // The list shares its storage with the caller's row until data() is called. Fetching the
        // pointer only at the first value to convert avoids a copy for rows that need none. It
        // stays valid because the list is not resized.
        if (!data)
            data = values.data();
        ConvertForTargetInPlace(data[i], m_columns.at(i), m_targetEngine);
    }
}

QVariantList RowStatement::convertedValues(const QVariantList &rowValues) const
{
    // A shared copy: the caller's row keeps its original values, which execute still needs for its
    // error text.
    QVariantList values = rowValues;
    convert(values);
    return values;
}

QVariantList RowStatement::parameters(const QVariantList &rowValues) const
{
    return parametersOfConverted(convertedValues(rowValues));
}

// Expects values already converted, so that execute does not convert twice. Parameters follow the
// placeholders, not the columns: the row (7, "x") for "SET NAME = ? WHERE ID = ?" gives "x", 7.
QVariantList RowStatement::parametersOfConverted(const QVariantList &converted) const
{
    QVariantList params;
    // Counts text segments too, so it is an upper bound that avoids regrowth.
    params.reserve(m_segments.size());
    for (const Segment &s : m_segments) {
        if (s.valueIndex >= 0)
            params.append(BindForm(converted.value(s.valueIndex), m_targetEngine));
    }
    return params;
}

namespace {

// A dollar-quote tag that does not occur in the block, so no value can end it.
QString dollarTag(const QString &body)
{
    // Tries "$zarn$", then "$zarn1$", "$zarn2$" and so on until the block does not contain the
    // tag.
    QString tag = QStringLiteral("$zarn$");
    for (int n = 1; body.contains(tag); ++n)
        tag = QStringLiteral("$zarn%1$").arg(n);
    return tag;
}

} // namespace

// A value as a line that reports its row shows it: its literal, or, where the dialect has no
// literal for it (NaN on MariaDB), its plain text; reporting a row never fails.
QString RowStatement::shownLiteral(const QVariant &value) const
{
    try {
        return SqlLiteral(m_targetEngine, value);
    } catch (const Error &) {
        const int type = value.metaType().id();
        if (type == QMetaType::Double || type == QMetaType::Float) {
            const double d = value.toDouble();
            // NaN is tested first because every comparison with it is false; it would otherwise
            // come out as "-Infinity".
            return std::isnan(d) ? QStringLiteral("NaN")
                   : d > 0       ? QStringLiteral("Infinity")
                                 : QStringLiteral("-Infinity");
        }
        return value.toString();
    }
}

// A text literal of Firebird, Interbase or SQLite ends at a NUL and the server refuses the
// whole statement: the row that holds one fails alone, as a PostgreSQL text does.
const QVariant &RowStatement::refusedNul(const QVariant &value, const TFieldInfo &column) const
{
    // The type test is what makes the cast to QString valid, and the cast reads the text without
    // copying it. The same reference is returned, so the call can wrap a value inside another
    // call, but the value must outlive its use.
    if (value.typeId() == QMetaType::QString &&
        (m_targetEngine == QLatin1String("Firebird") || m_targetEngine == QLatin1String("Interbase") ||
         m_targetEngine == QLatin1String("SQLite")) &&
        static_cast<const QString *>(value.constData())->contains(QChar(0)))
        RefuseValue(value, column,
                    QStringLiteral("o texto literal do destino não guarda o caractere NUL"));
    return value;
}

// The statement as it can be run, with the same conversion as the bound form. A value that cannot
// be converted or written raises Error.
QString RowStatement::literalText(const QVariantList &rowValues) const
{
    return literalOf(convertedValues(rowValues), false);
}

// The tolerant counterpart of literalText, for messages. Values are converted one at a time, so a
// refused one is shown as given while the others still appear converted.
QString RowStatement::shownText(const QVariantList &rowValues) const
{
    QVariantList values = rowValues;
    for (int i : m_converted) {
        if (i >= values.size() || values.at(i).isNull())
            continue;
        try {
            values[i] = ConvertForTarget(values.at(i), m_columns.at(i), m_targetEngine);
        } catch (const Error &) {
            // Shown as given: the line reports the value that was refused.
        }
    }
    return literalOf(values, true);
}

// Expects converted values. With shown false, a value without a valid literal raises Error; with
// shown true, it falls back to readable text.
QString RowStatement::literalOf(const QVariantList &values, bool shown) const
{
    QString sql;
    for (const Segment &s : m_segments) {
        if (s.valueIndex < 0) {
            sql += s.text;
            continue;
        }
        // A row shorter than the field list gives an invalid value here, not an access past the
        // end.
        const QVariant &value = values.value(s.valueIndex);
        // An exact decimal is written as the number it is, every digit kept.
        if (isExactDecimalKind(m_columns.value(s.valueIndex).dataType) && !value.isNull() &&
            parseExactDecimal(value.toString()))
            sql += value.toString();
        else if (!shown)
            sql += SqlLiteral(m_targetEngine, refusedNul(value, m_columns.value(s.valueIndex)));
        else
            sql += shownLiteral(value);
    }
    if (m_bindable)
        return sql;
    // The only unbindable form is the PostgreSQL anonymous block; its tag is chosen per row.
    const QString tag = dollarTag(sql);
    // The tag is chosen after the values are in the text, since they are what it could collide
    // with. The result reads "DO $zarn$ BEGIN ... END $zarn$".
    return QStringLiteral("DO ") + tag + QLatin1Char(' ') + sql + tag;
}

// Fills a query already prepared from preparedSql, without running it.
void RowStatement::bind(QSqlQuery &query, const QVariantList &rowValues) const
{
    const QVariantList params = parameters(rowValues);
    for (int i = 0; i < params.size(); ++i)
        query.bindValue(i, params.at(i));
}

void RowStatement::execute(QSqlQuery &query, const QVariantList &rowValues) const
{
    // A value that cannot be stored unchanged fails the row before anything is sent.
    const QVariantList converted = convertedValues(rowValues);
    bool ok;
    // A bindable statement reuses the prepared query for each row. The other form is sent as new
    // text each time and takes the original row, since literalText converts by itself.
    if (m_bindable) {
        const QVariantList params = parametersOfConverted(converted);
        for (int i = 0; i < params.size(); ++i)
            query.bindValue(i, params.at(i));
        ok = query.exec();
    } else {
        ok = query.exec(literalText(rowValues));
    }
    // The message holds the server's text, a carriage return and the full statement with its
    // values, so a failed row can be traced.
    if (!ok)
        throw Error(query.lastError().text() + QLatin1Char('\r') + literalText(rowValues));
}

namespace {

// Builds the segment list of one statement.
class SegmentWriter
{
public:
    // Text that follows text is joined to the last segment, so fixed parts and values alternate as
    // far as possible. An index of -1 marks a text segment.
    SegmentWriter &text(const QString &t)
    {
        if (!m_segments.isEmpty() && m_segments.last().valueIndex < 0)
            m_segments.last().text += t;
        else
            m_segments.append({t, -1});
        return *this;
    }
    SegmentWriter &value(int index)
    {
        // Adds a segment even after another value; nothing is put between two values unless the
        // caller writes it.
        m_segments.append({QString(), index});
        return *this;
    }
    // Moves the segments out, so it is to be called once, when the statement is finished.
    QVector<RowStatement::Segment> take() { return std::move(m_segments); }

private:
    QVector<RowStatement::Segment> m_segments;
};

// The numbers in match and update are positions in names, and so also value indexes.
struct Columns
{
    QStringList names;   // as written in the statement (reserved words quoted)
    QVector<int> match;  // indexes of the columns that find an existing row
    QVector<int> update; // indexes of the columns an update sets
};

Columns columnsOf(const RowStatementPlan &plan)
{
    Columns c;
    // One name per field, in the plan's order. The live column's name goes along, so that the
    // spelling can follow the table as it exists.
    for (const RowField &field : plan.fields)
        c.names.append(existingColumnSql(plan.targetEngine, field.target, field.column.name));
    const UpsertColumns roles = upsertColumnsOf(plan);
    c.match = roles.find;
    c.update = roles.update;
    return c;
}

void writeList(SegmentWriter &w, const QStringList &names, const QString &prefix = {})
{
    for (int i = 0; i < names.size(); ++i) {
        if (i > 0)
            w.text(QStringLiteral(", "));
        w.text(prefix + names.at(i));
    }
}

// Places value i at position i, which is right only because the column list before it is written
// in the same order.
void writeValues(SegmentWriter &w, int count)
{
    w.text(QStringLiteral("VALUES ("));
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            w.text(QStringLiteral(", "));
        w.value(i);
    }
    w.text(QStringLiteral(")"));
}

// The head must end with an open parenthesis; the one closing the column list is written here.
// Heads such as the MERGE one do not fit.
void writeInsert(SegmentWriter &w, const QString &head, const Columns &c)
{
    w.text(head);
    writeList(w, c.names);
    w.text(QStringLiteral(") "));
    writeValues(w, c.names.size());
}

// "a = ?, b = ?" for the given columns.
void writeAssignments(SegmentWriter &w, const Columns &c, const QVector<int> &which,
                      const QString &separator)
{
    // Each item of which serves twice, as index of the name and of the value. With the names ID,
    // NAME, CITY and the indexes 1, 2 the result is "NAME = ?, CITY = ?".
    for (int n = 0; n < which.size(); ++n) {
        if (n > 0)
            w.text(separator);
        w.text(c.names.at(which.at(n)) + QStringLiteral(" = ")).value(which.at(n));
    }
}

// The SET values come before the WHERE values, so the placeholders are not in column order.
void writeUpdate(SegmentWriter &w, const QString &table, const Columns &c)
{
    w.text(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET "));
    writeAssignments(w, c, c.update, QStringLiteral(", "));
    w.text(QStringLiteral(" WHERE "));
    writeAssignments(w, c, c.match, QStringLiteral(" AND "));
}

// Raised instead of building a statement that could not tell which row it is meant to change.
[[noreturn]] void noMatchColumns(const QString &table)
{
    throw Error(QStringLiteral("Atenção: a tabela %1 não tem campo chave nem campo de "
                               "comparação (Match) para localizar os registros a atualizar.")
                    .arg(table));
}

} // namespace

// Decides which fields find a row and which are set. Take ID as key, CODE with the match flag and
// NAME with neither: mode 4 finds by ID and sets CODE and NAME; in the other modes Firebird finds
// by CODE and other engines by ID, and both set only CODE.
UpsertColumns upsertColumnsOf(const RowStatementPlan &plan)
{
    UpsertColumns roles;
    QVector<int> keys, flagged, others;
    for (int i = 0; i < plan.fields.size(); ++i) {
        const RowField &field = plan.fields.at(i);
        if (field.key)
            keys.append(i);
        else
            others.append(i);
        if (field.match)
            flagged.append(i);
    }
    // A plain update ignores the match flags: the key finds the row and everything else is set.
    if (plan.mode == 4) {
        roles.find = keys;
        roles.update = others;
        return roles;
    }
    // Firebird's MATCHING list is the Match fields themselves (the key when none is flagged).
    if (plan.targetEngine == QLatin1String("Firebird"))
        roles.find = flagged.isEmpty() ? keys : flagged;
    else
        roles.find = keys;
    // A flagged key field is left out, so the key is not among the columns an update sets.
    for (int i : std::as_const(flagged))
        if (!plan.fields.at(i).key)
            roles.update.append(i);
    // With no flag outside the key, all fields outside the key are set. The list is still empty
    // when every field is a key, and BuildRowStatement handles that case for each engine.
    if (roles.update.isEmpty())
        roles.update = others;
    return roles;
}

// Gives the opening words of a statement. An empty result means there is no statement: the mode is
// not 1 to 4, or mode 3 meets PostgreSQL with a level other than 1 or 2.
QString rowStatementHead(const QString &name, int mode, const QString &engine, int postgresLevel)
{
    switch (mode) {
    // Both modes give the same plain insert; nothing here tells them apart.
    case 1:
    case 2:
        return QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (");
    case 3:
        if (engine == QLatin1String("Firebird"))
            return QStringLiteral("UPDATE OR INSERT INTO ") + name + QStringLiteral(" (");
        if (engine == QLatin1String("SQLite"))
            return QStringLiteral("INSERT OR REPLACE INTO ") + name + QStringLiteral(" (");
        if (engine == QLatin1String("PostgreSQL")) {
            if (postgresLevel == 1)
                return QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (");
            if (postgresLevel == 2)
                return QStringLiteral("INSERT INTO ") + name + QStringLiteral(" AS FC (");
            return {};
        }
        // The SERIALIZABLE hint holds the key range from the match to the insert, so that two
        // sessions cannot both find a row missing and both insert it.
        if (engine == QLatin1String("SQLServer"))
            return QStringLiteral("MERGE ") + name + QStringLiteral(" WITH (SERIALIZABLE) AS T \r");
        return QStringLiteral("INSERT INTO ") + name + QStringLiteral(" (");
    case 4:
        return QStringLiteral("UPDATE ") + name + QStringLiteral(" SET ");
    default:
        return {};
    }
}

// Builds the segments for the plan's mode and engine. A plan without fields or without a head
// gives an empty statement and no error, while a missing match column raises Error wherever rows
// have to be found.
RowStatement BuildRowStatement(const RowStatementPlan &plan)
{
    const QString table = sqlTableName(plan.targetEngine, plan.tableName);
    const QString engine = plan.targetEngine;
    const QString head = rowStatementHead(table, plan.mode, engine, plan.postgresLevel);
    if (plan.fields.isEmpty() || head.isEmpty())
        return {};

    const Columns c = columnsOf(plan);
    SegmentWriter w;
    bool bindable = true;

    if (plan.mode == 1 || plan.mode == 2) {
        writeInsert(w, head, c);
    } else if (plan.mode == 4) {
        // Checked before the empty update list, so a table without a key is reported and not
        // silently skipped.
        if (c.match.isEmpty())
            noMatchColumns(table);
        if (c.update.isEmpty()) // nothing to change: a statement that only finds the rows
            return {};
        writeUpdate(w, table, c);
    } else if (engine == QLatin1String("Firebird")) {
        if (c.match.isEmpty())
            noMatchColumns(table);
        // The result has the form "UPDATE OR INSERT INTO T (ID, NAME) VALUES (?, ?) MATCHING
        // (ID)". The MATCHING part takes names only, so each value is bound once.
        writeInsert(w, head, c);
        w.text(QStringLiteral(" MATCHING ("));
        QStringList names;
        for (int i : c.match)
            names.append(c.names.at(i));
        writeList(w, names);
        w.text(QStringLiteral(")"));
    } else if (engine == QLatin1String("SQLite")) {
        // Without a key INSERT OR REPLACE meets no row and every run would add the rows again.
        if (c.match.isEmpty())
            noMatchColumns(table);
        writeInsert(w, head, c);
    } else if (engine == QLatin1String("PostgreSQL") && plan.postgresLevel == 2) {
        if (c.match.isEmpty())
            noMatchColumns(table);
        writeInsert(w, head, c);
        w.text(QStringLiteral(" ON CONFLICT ("));
        QStringList names;
        for (int i : c.match)
            names.append(c.names.at(i));
        writeList(w, names);
        // When every field is a key there is nothing to set, and an empty SET list would not be
        // valid SQL.
        if (c.update.isEmpty()) {
            w.text(QStringLiteral(") DO NOTHING"));
        } else {
            w.text(QStringLiteral(") DO UPDATE SET "));
            for (int n = 0; n < c.update.size(); ++n) {
                const QString &name = c.names.at(c.update.at(n));
                // EXCLUDED is the row that the insert proposed, so the new values are reused
                // without being bound again.
                w.text((n > 0 ? QStringLiteral(", ") : QString()) + name +
                       QStringLiteral(" = EXCLUDED.") + name);
            }
        }
    } else if (engine == QLatin1String("PostgreSQL")) {
        // Before ON CONFLICT: an anonymous block that updates when the insert meets the key.
        // Blocks take no parameters, so this one runs as literal text.
        if (c.match.isEmpty())
            noMatchColumns(table);
        // Makes literalOf wrap the text in DO and a tag, and makes execute send text in place of
        // parameters.
        bindable = false;
        w.text(QStringLiteral("BEGIN "));
        writeInsert(w, head, c);
        w.text(QStringLiteral("; EXCEPTION WHEN unique_violation THEN "));
        // The handler needs a statement even when there is nothing to set; NULL is the one that
        // does nothing.
        if (c.update.isEmpty())
            w.text(QStringLiteral("NULL"));
        else
            writeUpdate(w, table, c);
        w.text(QStringLiteral("; END "));
    } else if (engine == QLatin1String("MySQL")) {
        // ON DUPLICATE KEY meets the table's keys: without one every run adds the rows again.
        if (c.match.isEmpty())
            noMatchColumns(table);
        writeInsert(w, head, c);
        w.text(QStringLiteral(" ON DUPLICATE KEY UPDATE "));
        // MySQL needs at least one assignment. The update list is empty only when every field is a
        // key, so the first key column is set to the incoming value.
        const QVector<int> update = c.update.isEmpty() ? QVector<int>{0} : c.update;
        for (int n = 0; n < update.size(); ++n) {
            const QString &name = c.names.at(update.at(n));
            w.text((n > 0 ? QStringLiteral(", ") : QString()) + name +
                   QStringLiteral(" = VALUES(") + name + QStringLiteral(")"));
        }
    } else if (engine == QLatin1String("SQLServer")) {
        if (c.match.isEmpty())
            noMatchColumns(table);
        // The values form a one-row source S that is compared with the table T. They are bound
        // only here, once each and in column order; all later parts refer to S by column name.
        w.text(head + QStringLiteral("USING (SELECT "));
        for (int i = 0; i < c.names.size(); ++i) {
            if (i > 0)
                w.text(QStringLiteral(", "));
            w.value(i).text(QStringLiteral(" AS ") + c.names.at(i));
        }
        w.text(QStringLiteral(") AS S ON ("));
        for (int n = 0; n < c.match.size(); ++n) {
            const QString &name = c.names.at(c.match.at(n));
            w.text((n > 0 ? QStringLiteral(" AND ") : QString()) + QStringLiteral("T.") + name +
                   QStringLiteral(" = S.") + name);
        }
        w.text(QStringLiteral(")"));
        // Without columns to set, the WHEN MATCHED part is left out and a row that exists stays as
        // it is.
        if (!c.update.isEmpty()) {
            w.text(QStringLiteral(" WHEN MATCHED THEN UPDATE SET "));
            for (int n = 0; n < c.update.size(); ++n) {
                const QString &name = c.names.at(c.update.at(n));
                w.text((n > 0 ? QStringLiteral(", ") : QString()) + QStringLiteral("T.") + name +
                       QStringLiteral(" = S.") + name);
            }
        }
        w.text(QStringLiteral(" WHEN NOT MATCHED THEN INSERT ("));
        writeList(w, c.names);
        w.text(QStringLiteral(") VALUES ("));
        writeList(w, c.names, QStringLiteral("S."));
        // SQL Server requires the semicolon at the end of a MERGE.
        w.text(QStringLiteral(");"));
    } else if (engine == QLatin1String("Oracle")) {
        if (c.match.isEmpty())
            noMatchColumns(table);
        // Unlike the PostgreSQL block, this one takes parameters and stays bindable. Values occur
        // again in the update part: with the fields ID and NAME and the key ID there are four
        // parameters, ID, NAME, then NAME, ID.
        w.text(QStringLiteral("BEGIN "));
        writeInsert(w, head, c);
        w.text(QStringLiteral("; EXCEPTION WHEN DUP_VAL_ON_INDEX THEN "));
        if (c.update.isEmpty())
            w.text(QStringLiteral("NULL"));
        else
            writeUpdate(w, table, c);
        // The semicolon after END belongs to the block and must be sent with it.
        w.text(QStringLiteral("; END;"));
    } else {
        // Engines without an insert-or-update form insert.
        writeInsert(w, head, c);
    }

    // One column per field in the same order, so a value index also finds the type used for its
    // placeholder and its conversion.
    QVector<TFieldInfo> columns;
    for (const RowField &f : plan.fields)
        columns.append(f.column);
    return RowStatement(engine, w.take(), bindable, columns);
}

namespace {

// One field of the map joined with its table; the table name and the mode are repeated on each
// row, so the first row is enough to read them.
struct MappedRow
{
    QString table;
    int mode = 0;
    QString target;
    QString source;
    QString defaultValue;
    QString ownNumbering;
    QString id;
    bool key = false;
    bool match = false;
};

// Gives only the fields flagged as converted, by target position and then id. That order becomes
// the column order of the statement and so the order in which row values are expected.
QVector<MappedRow> readMappedRows(QSqlDatabase &repository, int tableId)
{
    QSqlQuery q(repository);
    q.setForwardOnly(true);
    // A missing default is read as the text 'NULL', so the list of defaults has a word in that
    // place.
    const QString sql = QStringLiteral(
        "SELECT CT.ZARN_CONVERSAO_TABELA_DESTINO, FCC.ZARN_CONVERSAO_CAMPO_DESTINO, "
        "FCC.ZARN_CONVERSAO_CAMPO_ORIGEM, "
        "COALESCE(FCC.ZARN_CONVERSAO_CAMPO_DEFAULT, 'NULL') AS ZARN_CONVERSAO_CAMPO_DEFAULT, "
        "FCC.ZARN_CONVERSAO_CAMPO_DEST_ATIN, FCC.ZARN_CONVERSAO_CAMPOS_ID, "
        "CT.ZARN_CONVERSAO_TP_EXEC, FCC.ZARN_CONVERSAO_CAMPO_PK, FCC.ZARN_CONVERSAO_CAMPOS_MATCH "
        "FROM ZARN_CONVERSAO_TABELAS CT INNER JOIN ZARN_CONVERSAO_CAMPOS FCC "
        "ON FCC.ZARN_CONVERSAO_TABELAS_ID = CT.ZARN_CONVERSAO_TABELAS_ID "
        "WHERE CT.ZARN_CONVERSAO_TABELAS_ID = :TABELA_ID AND FCC.ZARN_CONVERSAO_CONVERTE = 'S' "
        "ORDER BY FCC.ZARN_CONVERSAO_CAMPO_DEST_POSI, FCC.ZARN_CONVERSAO_CAMPOS_ID");
    if (!q.prepare(sql))
        throw Error(q.lastError().text());
    q.bindValue(QStringLiteral(":TABELA_ID"), tableId);
    if (!q.exec())
        throw Error(q.lastError().text());
    QVector<MappedRow> rows;
    while (q.next()) {
        MappedRow r;
        r.table = q.value(0).toString().trimmed();
        // Names as stored: a blank at an end may be part of the column's name.
        r.target = q.value(1).toString();
        r.source = q.value(2).toString();
        r.defaultValue = q.value(3).toString();
        r.ownNumbering = q.value(4).toString().trimmed(); // CHAR(1) comes padded
        r.id = q.value(5).toString();
        r.mode = q.value(6).toInt();
        r.key = q.value(7).toString().trimmed() == QLatin1String("S");
        r.match = q.value(8).toString().trimmed() == QLatin1String("S");
        rows.append(r);
    }
    return rows;
}

void appendItem(QString &list, const QString &item)
{
    if (!list.trimmed().isEmpty())
        list += QStringLiteral(", ");
    list += item;
}

} // namespace

namespace {

// The columns of a target table as the table has them, names exactly as stored.
TFieldInfos readTargetColumns(QSqlDatabase &target, const QString &engine, const QString &table)
{
    // The condition is never true, so the server describes the columns without sending rows.
    QSqlQuery query(target);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM ") + sqlTableName(engine, table) +
                    QStringLiteral(" WHERE 1 = 0")))
        throw Error(query.lastError().text().trimmed());
    // The description is taken from the open query, which is finished before the table itself is
    // asked for details.
    TFieldInfos columns = describeQueryFields(target, query);
    query.finish();
    refineFromTable(target, engine, table, columns);
    return columns;
}

} // namespace

// Returns the index of the column that a mapped name means, or -1. It tries the name without
// quotes, then as the engine's catalogue would hold it, then ignoring case, and last without end
// blanks. The exact tries come first so that a table with both "Cod" and "COD" gives the column
// that was meant.
int FindTargetColumn(const QStringList &columns, const QString &engine, const QString &field,
                     bool *trimmed)
{
    if (trimmed)
        *trimmed = false;
    const auto find = [&columns](const QString &name, Qt::CaseSensitivity cs) {
        for (int i = 0; i < columns.size(); ++i)
            if (columns.at(i).compare(name, cs) == 0)
                return i;
        return -1;
    };
    int column = find(unquoteIdentifier(field), Qt::CaseSensitive);
    if (column < 0)
        column = find(catalogIdentifier(engine, field), Qt::CaseSensitive);
    if (column < 0)
        column = find(unquoteIdentifier(field), Qt::CaseInsensitive);
    // Only this last try sets trimmed, which tells the caller that the mapped name has blanks the
    // table's column does not.
    if (column < 0 && field != field.trimmed()) {
        column = find(unquoteIdentifier(field.trimmed()), Qt::CaseInsensitive);
        if (column >= 0 && trimmed)
            *trimmed = true;
    }
    return column;
}

// Belongs between LoadRowStatementPlan, which leaves the columns empty, and BuildRowStatement,
// which takes types and spelling from them. Raises Error when the table cannot be read.
void DescribeTargetColumns(QSqlDatabase &target, RowStatementPlan &plan)
{
    const TFieldInfos columns = readTargetColumns(target, plan.targetEngine, plan.tableName);
    QStringList names;
    for (const TFieldInfo &column : columns)
        names.append(column.name);
    for (RowField &field : plan.fields) {
        bool trimmed = false;
        const int column = FindTargetColumn(names, plan.targetEngine, field.target, &trimmed);
        // A field the table does not have stays in the plan as it was, so the statement still
        // names it.
        if (column < 0)
            continue;
        // Corrects the name in the plan, so that the statement is written with the one the table
        // knows.
        if (trimmed)
            field.target = field.target.trimmed();
        field.column = columns.at(column);
    }
}

// Gives one SQL name for each field, in the order given, including fields that were not found.
QStringList TargetColumnsSql(QSqlDatabase &target, const QString &engine, const QString &table,
                             const QStringList &fields)
{
    QStringList names;
    try {
        for (const TFieldInfo &column : readTargetColumns(target, engine, table))
            names.append(column.name);
    } catch (const Error &) {
        // A table that cannot be read fails the load with the target's own message.
    }
    QStringList written;
    for (const QString &field : fields) {
        const int column = FindTargetColumn(names, engine, field);
        // For a field not found the index is -1 and value() gives an empty name, so
        // existingColumnSql has only the mapped spelling to work with.
        written.append(existingColumnSql(engine, field, names.value(column)));
    }
    return written;
}

// Without converted fields the plan keeps no table, mode or fields, and BuildRowStatement makes an
// empty statement of it.
RowStatementPlan LoadRowStatementPlan(QSqlDatabase &repository, int tableId,
                                      const QString &targetEngine, int postgresLevel)
{
    RowStatementPlan plan;
    plan.targetEngine = targetEngine;
    plan.postgresLevel = postgresLevel;
    const QVector<MappedRow> rows = readMappedRows(repository, tableId);
    if (!rows.isEmpty()) {
        plan.tableName = rows.first().table;
        plan.mode = rows.first().mode;
    }
    // The empty last member is the column description, which DescribeTargetColumns fills in.
    for (const MappedRow &r : rows)
        plan.fields.append({r.target, r.source, r.key, r.match, {}});
    return plan;
}

// Gives one aspect of the mapped fields as comma-separated text. Kind 1 is the opening of the
// statement with its column names as SQL; kinds 2 to 7 are plain lists of target names, source
// fields (3 and 4), ids, numbering flags or defaults.
QString GetInsertInto(int tableId, int kind, QSqlDatabase &repository, const QString &targetEngine,
                      int postgresLevel)
{
    const QVector<MappedRow> rows = readMappedRows(repository, tableId);
    const QString table =
        rows.isEmpty() ? QString() : sqlTableName(targetEngine, rows.first().table);
    const int mode = rows.isEmpty() ? 0 : rows.first().mode;

    QString list;
    for (const MappedRow &r : rows) {
        switch (kind) {
        case 1:
            appendItem(list, sqlIdentifier(targetEngine, r.target));
            break;
        case 2:
            appendItem(list, r.target);
            break;
        case 3:
        case 4: // values reach the statement bound, NULL as NULL: the plain source list
            appendItem(list, r.source);
            break;
        case 5:
            appendItem(list, r.id);
            break;
        case 6:
            appendItem(list, r.ownNumbering);
            break;
        case 7:
            appendItem(list, r.defaultValue);
            break;
        default:
            return {};
        }
    }
    if (kind != 1)
        return list;

    // Only kind 1 goes further: the list gathered above is then put behind the head that fits mode
    // and engine.
    const QString head = rowStatementHead(table, mode, targetEngine, postgresLevel);
    if (head.isEmpty() || rows.isEmpty())
        return {};
    // An update has no column list after its head, so the caller gets "UPDATE T SET " alone.
    if (mode == 4)
        return head;
    // A MERGE continues with its source, so the text ends at the open parenthesis and the column
    // list is not used.
    if (mode == 3 && targetEngine == QLatin1String("SQLServer"))
        return head + QStringLiteral("USING (");
    return head + list + QLatin1Char(')');
}

} // namespace tolvaren
