#include "metadata/fielddescribe.h"

#include "dialect/identifiers.h"

#include <QSet>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringDecoder>
#include <dlfcn.h>
#include <libpq-fe.h>

namespace tolvaren {
namespace {

enum class Driver { Firebird, PostgreSQL, MySQL, SQLite, Odbc, Other };

Driver driverOf(const QSqlDatabase &db)
{
    const QString name = db.driverName();
    if (name == QLatin1String("QIBASE"))
        return Driver::Firebird;
    if (name == QLatin1String("QPSQL"))
        return Driver::PostgreSQL;
    if (name == QLatin1String("QMARIADB") || name == QLatin1String("QMYSQL"))
        return Driver::MySQL;
    if (name == QLatin1String("QSQLITE"))
        return Driver::SQLite;
    if (name == QLatin1String("QODBC"))
        return Driver::Odbc;
    return Driver::Other;
}

TFieldInfo make(const QString &name, TFieldType kind, int size = 0, int precision = 0)
{
    TFieldInfo info;
    info.name = name;
    info.dataType = kind;
    info.size = size;
    info.precision = precision;
    return info;
}

// Bytes per character of the attachment's character set, as the server applies it (the Qt
// driver may attach with another set than the connect options ask for). UTF8 when unknown.
int firebirdBytesPerChar(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (query.exec(QStringLiteral(R"(SELECT CS.RDB$BYTES_PER_CHARACTER
FROM MON$ATTACHMENTS A
JOIN RDB$CHARACTER_SETS CS ON CS.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID
WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION)")) &&
        query.next() && query.value(0).toInt() > 0)
        return query.value(0).toInt();
    return 4;
}

// Firebird SQL types of a described statement (the nullable bit removed).
TFieldInfo firebirdField(int bytesPerChar, const QSqlField &field)
{
    const QString name = field.name();
    const int scale = qMax(field.precision(), 0);
    const int length = field.length();
    const auto scaled = [&](TFieldType plain) {
        return scale > 0 ? make(name, ftBCD, scale, length) : make(name, plain);
    };
    switch (field.typeID() & ~1) {
    case 448: // VARYING
    case 452: // TEXT
        return make(name, ftString, length / bytesPerChar);
    case 482: // FLOAT: single precision, so that values are checked against it
        return make(name, ftSingle);
    case 480:   // DOUBLE
    case 32760: // DECFLOAT(34)
    case 32762: // DECFLOAT(16)
        return make(name, ftFloat);
    case 500:
        return scaled(ftSmallint);
    case 496:
        return scaled(ftInteger);
    case 580:
        return scaled(ftLargeint);
    case 32752: // INT128
        return make(name, ftBCD, scale, 38);
    case 510:
    case 32754: // TIMESTAMP WITH TIME ZONE
        return make(name, ftTimeStamp);
    case 560:
    case 32756: // TIME WITH TIME ZONE
        return make(name, ftTime);
    case 570:
        return make(name, ftDate);
    case 520:
        return make(name, ftBlob);
    case 32764:
        return make(name, ftBoolean);
    default:
        return make(name, ftUnknown);
    }
}

TFieldInfo postgresField(const QSqlField &field)
{
    const QString name = field.name();
    const int length = field.length();
    switch (field.typeID()) {
    case 16:
        return make(name, ftBoolean);
    case 17:
        return make(name, ftBlob);
    case 18:
        return make(name, ftString, 1);
    case 19:
        return make(name, ftString, 63);
    case 20:
    case 26:
        return make(name, ftLargeint);
    case 21:
        return make(name, ftSmallint);
    case 23:
        return make(name, ftInteger);
    case 700:
        return make(name, ftSingle);
    case 701:
        return make(name, ftFloat);
    case 790: // money: a 64-bit count of cents, 19 digits
        return make(name, ftCurrency, 2, 19);
    case 1042:
    case 1043:
    case 1560:
    case 1562:
        // Text without a declared length has no bound: a memo, not a string of size 0.
        return length > 0 ? make(name, ftString, length) : make(name, ftMemo);
    case 1082:
        return make(name, ftDate);
    case 1083:
        return make(name, ftTime);
    case 1266: // time with its offset: no other engine has the type, its text keeps it
        return make(name, ftString, 21);
    case 1114:
        return make(name, ftDateTime);
    case 1184: { // read as the instant in UTC: the offset it was written with is not kept
        TFieldInfo info = make(name, ftDateTime);
        info.sourceTypeName = QStringLiteral("timestamp with time zone");
        return info;
    }
    case 1700:
        return length > 0 ? make(name, ftBCD, qMax(field.precision(), 0), length)
                          : make(name, ftBCD);
    case 2950:
        return make(name, ftGuid, 38);
    default:
        // json, xml, intervals, network addresses, arrays and the rest travel as text.
        if (field.metaType().id() == QMetaType::QByteArray)
            return make(name, ftBlob);
        return make(name, ftMemo);
    }
}

// The name PostgreSQL gives a type of its own that a field carries as text ("integer[]",
// "tsvector", an enum's name); empty for plain text and when the catalogue does not answer.
QString postgresOwnTypeName(QSqlDatabase &db, const QSqlField &field)
{
    const int oid = field.typeID();
    static const QList<int> plain{17, 18, 19, 25, 705, 1042, 1043, 1560, 1562};
    if (oid <= 0 || plain.contains(oid) || field.metaType().id() != QMetaType::QString)
        return {};
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT format_type(CAST(? AS oid), NULL)")))
        return {};
    q.addBindValue(oid);
    if (!q.exec() || !q.next())
        return {};
    return q.value(0).toString();
}

// MySQL column types; lengths of text columns are in bytes of the connection's utf8mb4.
TFieldInfo mysqlField(const QSqlField &field)
{
    const QString name = field.name();
    const int length = field.length();
    const bool binary = field.metaType().id() == QMetaType::QByteArray;
    const bool isUnsigned = field.metaType().id() == QMetaType::UInt ||
                            field.metaType().id() == QMetaType::UShort ||
                            field.metaType().id() == QMetaType::UChar ||
                            field.metaType().id() == QMetaType::ULongLong;
    switch (field.typeID()) {
    case 1: // TINYINT
        return isUnsigned ? make(name, ftByte) : make(name, ftShortint);
    case 2: // SMALLINT
        return isUnsigned ? make(name, ftInteger) : make(name, ftSmallint);
    case 9: // MEDIUMINT
        return make(name, ftInteger);
    case 3: // INT
        return isUnsigned ? make(name, ftLargeint) : make(name, ftInteger);
    case 8: // BIGINT; unsigned it reaches 20 digits, beyond every signed integer type
        return isUnsigned ? make(name, ftBCD, 0, 20) : make(name, ftLargeint);
    case 4: // FLOAT: single precision
        return make(name, ftSingle);
    case 5:
        return make(name, ftFloat);
    case 0:     // DECIMAL (old)
    case 246: { // NEWDECIMAL: the length counts the sign and the decimal point
        const int scale = qMax(field.precision(), 0);
        return make(name, ftBCD, scale, length - (scale > 0 ? 2 : 1));
    }
    case 16: { // BIT(n): an unsigned number of n bits; BIT(64) passes every signed integer
        if (length == 1)
            return make(name, ftBoolean);
        TFieldInfo info = length >= 64 ? make(name, ftBCD, 0, 20) : make(name, ftLargeint);
        info.sourceTypeName = QStringLiteral("bit(%1)").arg(length);
        return info;
    }
    case 10:
        return make(name, ftDate);
    case 11:
        return make(name, ftTime);
    case 12:
        return make(name, ftDateTime);
    case 7:
        return make(name, ftTimeStamp);
    case 13: // YEAR
        return make(name, ftSmallint);
    case 253: // VARCHAR, VARBINARY
        return binary ? make(name, ftVarBytes, length) : make(name, ftString, length / 4);
    case 254: // CHAR, BINARY, ENUM, SET
        return binary ? make(name, ftBytes, length) : make(name, ftString, length / 4);
    case 249:
    case 250:
    case 251:
    case 252: // the TEXT and BLOB families
    case 245: // JSON
        return binary ? make(name, ftBlob) : make(name, ftMemo);
    default:
        return binary ? make(name, ftBlob) : make(name, ftMemo);
    }
}

TFieldInfo odbcField(const QSqlField &field)
{
    const QString name = field.name();
    const int length = field.length();
    switch (field.typeID()) {
    case -7: // BIT
        return make(name, ftBoolean);
    case -6: // TINYINT
    case 5:
        return make(name, ftSmallint);
    case 4:
        return make(name, ftInteger);
    case -5:
        return make(name, ftLargeint);
    case 6:
    case 7:
    case 8:
        // REAL as ftFloat: the SyBase table holds no single-precision kind.
        return make(name, ftFloat);
    case 2:
    case 3:
        return make(name, ftBCD, qMax(field.precision(), 0), length);
    case 9:
    case 91:
        return make(name, ftDate);
    case 10:
    case 92:
        return make(name, ftTime);
    case 11:
    case 93:
        return make(name, ftDateTime);
    case 1:
    case 12:
    case -8: // the wide kinds read as text alike: the Informix table has no wide kinds
    case -9:
        return make(name, ftString, length);
    case -1:
    case -10:
        return make(name, ftMemo);
    case -2:
        return make(name, ftBytes, length);
    case -3:
        return make(name, ftVarBytes, length);
    case -4:
        return make(name, ftBlob);
    case -11:
        return make(name, ftGuid, 38);
    default:
        if (field.metaType().id() == QMetaType::QByteArray)
            return make(name, ftBlob);
        return make(name, ftMemo);
    }
}

// The driver keeps the declared type of a SQLite column to itself and drops the double
// quotes of column names; ask the library that the driver already loaded.
using SqliteColumnText = const char *(*)(void *, int);

SqliteColumnText sqliteFunction(const char *name)
{
    void *library = dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return library ? reinterpret_cast<SqliteColumnText>(dlsym(library, name))
                   : SqliteColumnText(nullptr);
}

QString sqliteColumnText(QSqlQuery &query, int column, SqliteColumnText function)
{
    if (!function || !query.result())
        return {};
    const QVariant handle = query.result()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return {};
    void *stmt = *static_cast<void *const *>(handle.constData());
    if (!stmt)
        return {};
    return QString::fromUtf8(function(stmt, column));
}

QString sqliteDeclaredType(QSqlQuery &query, int column)
{
    static const SqliteColumnText declType = sqliteFunction("sqlite3_column_decltype");
    return sqliteColumnText(query, column, declType);
}

QString sqliteColumnName(QSqlQuery &query, int column)
{
    static const SqliteColumnText name = sqliteFunction("sqlite3_column_name");
    return sqliteColumnText(query, column, name);
}

// The Firebird driver reads result column names as Latin-1; on a UTF8 connection they are
// UTF-8 bytes. A name that does not decode as UTF-8 is left as the driver gave it.
QString firebirdColumnName(const QSqlDatabase &db, const QString &name)
{
    if (!db.connectOptions().contains(QLatin1String("LC_CTYPE=UTF8"), Qt::CaseInsensitive))
        return name;
    bool ascii = true;
    for (const QChar c : name) {
        if (c.unicode() > 0xff)
            return name;
        ascii = ascii && c.unicode() < 0x80;
    }
    if (ascii)
        return name;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(name.toLatin1());
    return utf8.hasError() ? name : decoded;
}

// MySQL's catalogue tells what the result's flags do not: texts of a binary collation
// (JSON) are texts, and the precision and scale of decimals.
void refineMySql(QSqlDatabase &db, const QString &table, TFieldInfos &fields)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(
        "SELECT COLUMN_NAME, DATA_TYPE, CHARACTER_SET_NAME, CHARACTER_MAXIMUM_LENGTH, "
        "NUMERIC_PRECISION, NUMERIC_SCALE, IS_NULLABLE FROM INFORMATION_SCHEMA.COLUMNS "
        "WHERE TABLE_SCHEMA = COALESCE(NULLIF(?, ''), DATABASE()) AND TABLE_NAME = ?"));
    // The name in any quotes, with or without its database.
    const CatalogName name = catalogTableName(QStringLiteral("MySQL"), table);
    query.addBindValue(name.schema);
    query.addBindValue(name.table);
    if (!query.exec())
        return;
    while (query.next()) {
        const QString column = query.value(0).toString();
        const QString type = query.value(1).toString().toLower();
        const bool text = !query.value(2).isNull();
        for (TFieldInfo &field : fields) {
            if (field.name.compare(column, Qt::CaseInsensitive) != 0)
                continue;
            field.required = field.required || query.value(6).toString() == QLatin1String("NO");
            if (type == QLatin1String("uuid")) {
                field.dataType = ftGuid;
                field.size = 38;
            } else if (text && (field.dataType == ftBlob || type == QLatin1String("json") ||
                                type.endsWith(QLatin1String("text")))) {
                field.dataType = ftMemo;
                field.size = 0;
            } else if (text && (field.dataType == ftBytes || field.dataType == ftVarBytes)) {
                field.dataType = ftString;
                field.size = query.value(3).toInt();
            } else if (type == QLatin1String("decimal")) {
                field.dataType = ftBCD;
                field.precision = query.value(4).toInt();
                field.size = query.value(5).toInt();
            }
        }
    }
}

TFieldInfo fromMetaType(const QSqlField &field)
{
    switch (field.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
        return make(field.name(), ftInteger);
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return make(field.name(), ftLargeint);
    case QMetaType::Double:
    case QMetaType::Float:
        return make(field.name(), ftFloat);
    case QMetaType::Bool:
        return make(field.name(), ftBoolean);
    case QMetaType::QDate:
        return make(field.name(), ftDate);
    case QMetaType::QTime:
        return make(field.name(), ftTime);
    case QMetaType::QDateTime:
        return make(field.name(), ftDateTime);
    case QMetaType::QByteArray:
        return make(field.name(), ftBlob);
    default:
        return field.length() > 0 ? make(field.name(), ftString, field.length())
                                  : make(field.name(), ftMemo);
    }
}

void refineFirebird(QSqlDatabase &db, const QString &table, TFieldInfos &fields)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral(R"(SELECT TRIM(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE,
       COALESCE(F.RDB$FIELD_SUB_TYPE, 0), F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION,
       COALESCE(F.RDB$FIELD_SCALE, 0), COALESCE(F.RDB$CHARACTER_SET_ID, 0),
       COALESCE(RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, 0)
FROM RDB$RELATION_FIELDS RF
JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE
WHERE RF.RDB$RELATION_NAME = ?
ORDER BY RF.RDB$FIELD_POSITION)"));
    query.addBindValue(catalogTableName(QStringLiteral("Firebird"), table).table);
    if (!query.exec())
        return;
    // The driver reads result column names as Latin-1 and loses some quoted ones; the
    // catalogue has them exactly, in the order SELECT * gives the columns.
    QStringList stored;
    while (query.next())
        stored.append(query.value(0).toString());
    if (stored.size() == fields.size()) {
        for (int i = 0; i < fields.size(); ++i)
            fields[i].name = stored.at(i);
    }
    query.seek(QSql::BeforeFirstRow);
    if (!query.exec())
        return;
    while (query.next()) {
        const QString column = query.value(0).toString();
        for (TFieldInfo &field : fields) {
            if (field.name != column)
                continue;
            const int type = query.value(1).toInt();
            const int subType = query.value(2).toInt();
            const bool octets = query.value(6).toInt() == 1;
            field.required = field.required || query.value(7).toInt() == 1;
            if (type == 14 || type == 37) {
                const int chars = query.value(3).toInt();
                if (octets)
                    field.dataType = type == 14 ? ftBytes : ftVarBytes;
                field.size = chars;
            } else if (type == 261) {
                field.dataType = subType == 1 ? ftMemo : ftBlob;
            } else if ((type == 7 || type == 8 || type == 16 || type == 26) &&
                       (subType == 1 || subType == 2)) {
                // NUMERIC and DECIMAL, scale 0 included, keep their declared precision.
                field.dataType = ftBCD;
                field.precision = query.value(4).toInt();
                field.size = -query.value(5).toInt();
            }
        }
    }
}

// NOT NULL of a SQLite table from its own catalogue: the Qt driver takes the text before a
// "." for a database name, so a table named "Av. Brasil" would lose its flags.
void refineSqlite(QSqlDatabase &db, const QString &table, TFieldInfos &fields)
{
    QString name = catalogTableName(QStringLiteral("SQLite"), table).table;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA table_info('%1')")
                        .arg(name.replace(QLatin1Char('\''), QLatin1String("''")))))
        return;
    while (query.next()) {
        if (query.value(QStringLiteral("notnull")).toInt() == 0)
            continue;
        const QString column = query.value(QStringLiteral("name")).toString();
        for (TFieldInfo &field : fields)
            if (field.name == column)
                field.required = true;
    }
}

} // namespace

TFieldInfo fieldFromDeclaredType(const QString &name, const QString &declaredType)
{
    const QString type = declaredType.trimmed().toUpper();
    const int paren = type.indexOf(QLatin1Char('('));
    const QString word = (paren >= 0 ? type.left(paren) : type).trimmed();
    int precision = 0;
    int scale = 0;
    const bool sized = ExtractFieldPrecision(type, &precision, &scale);
    if (word.isEmpty())
        return make(name, ftMemo);
    // Whatever holds "INT" has SQLite's integer affinity and holds 64 bits (INTEGER, INT,
    // BIGINT ...). Only names that state a narrower width keep it: the file sources declare
    // their 16- and 32-bit columns that way.
    if (word == QLatin1String("SMALLINT") || word == QLatin1String("INT2") ||
        word == QLatin1String("TINYINT"))
        return make(name, ftSmallint);
    if (word == QLatin1String("INT4") || word == QLatin1String("MEDIUMINT"))
        return make(name, ftInteger);
    if (word.contains(QLatin1String("INT")))
        return make(name, ftLargeint);
    // Currency of the desktop database files: ten-thousandths in a 64-bit integer.
    if (word == QLatin1String("MONEY") || word == QLatin1String("CURRENCY"))
        return make(name, ftCurrency, 4, 19);
    if (word == QLatin1String("NUMERIC") || word == QLatin1String("DECIMAL"))
        return sized ? make(name, ftBCD, scale, precision) : make(name, ftBCD);
    if (word == QLatin1String("REAL") || word.startsWith(QLatin1String("DOUBLE")) ||
        word == QLatin1String("FLOAT"))
        return make(name, ftFloat);
    if (word == QLatin1String("BOOLEAN") || word == QLatin1String("BOOL"))
        return make(name, ftBoolean);
    if (word == QLatin1String("DATE"))
        return make(name, ftDate);
    if (word == QLatin1String("TIME"))
        return make(name, ftTime);
    if (word == QLatin1String("DATETIME"))
        return make(name, ftDateTime);
    if (word == QLatin1String("TIMESTAMP"))
        return make(name, ftTimeStamp);
    if (word == QLatin1String("BLOB"))
        return make(name, ftBlob);
    if (word == QLatin1String("BINARY") || word == QLatin1String("VARBINARY"))
        return sized ? make(name, word == QLatin1String("BINARY") ? ftBytes : ftVarBytes,
                            precision)
                     : make(name, ftBlob);
    if (word.contains(QLatin1String("CHAR")) && sized) {
        const bool wide =
            word.startsWith(QLatin1Char('N')) || word.startsWith(QLatin1String("NATIVE"));
        return make(name, wide ? ftWideString : ftString, precision);
    }
    if (word.contains(QLatin1String("CHAR")) || word.contains(QLatin1String("CLOB")) ||
        word.contains(QLatin1String("TEXT")))
        return make(name, ftMemo);
    return make(name, ftMemo);
}

TFieldInfos describeQueryFields(QSqlDatabase &db, QSqlQuery &query)
{
    const Driver driver = driverOf(db);
    const QSqlRecord record = query.record();
    const int bytesPerChar =
        driver == Driver::Firebird && !record.isEmpty() ? firebirdBytesPerChar(db) : 1;
    TFieldInfos fields;
    fields.reserve(record.count());
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        TFieldInfo info;
        switch (driver) {
        case Driver::Firebird:
            info = firebirdField(bytesPerChar, field);
            break;
        case Driver::PostgreSQL:
            info = postgresField(field);
            if (info.dataType == ftMemo)
                info.sourceTypeName = postgresOwnTypeName(db, field);
            break;
        case Driver::MySQL:
            info = mysqlField(field);
            break;
        case Driver::Odbc:
            info = odbcField(field);
            break;
        case Driver::SQLite: {
            const QString declared = sqliteDeclaredType(query, i);
            info = declared.isEmpty() ? fromMetaType(field)
                                      : fieldFromDeclaredType(field.name(), declared);
            // An integer value without a declared type (an expression) has 64 bits too.
            if (info.dataType == ftInteger && declared.isEmpty())
                info.dataType = ftLargeint;
            break;
        }
        case Driver::Other:
            info = fromMetaType(field);
            break;
        }
        info.name = field.name();
        if (driver == Driver::SQLite) {
            const QString exact = sqliteColumnName(query, i);
            if (!exact.isEmpty())
                info.name = exact;
        } else if (driver == Driver::Firebird) {
            info.name = firebirdColumnName(db, info.name);
        }
        info.required = field.requiredStatus() == QSqlField::Required;
        fields.append(info);
    }
    return fields;
}

QList<QPair<quint32, int>> postgresColumnOrigins(QSqlDatabase &db, QSqlQuery &query)
{
    QList<QPair<quint32, int>> origins;
    if (driverOf(db) != Driver::PostgreSQL || !query.result())
        return origins;
    const QVariant handle = query.result()->handle();
    // libpq's PGresult is a typedef of struct pg_result.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_result*") != 0)
        return origins;
    const PGresult *result = *static_cast<PGresult *const *>(handle.constData());
    if (!result)
        return origins;
    for (int i = 0; i < PQnfields(result); ++i)
        origins.append({quint32(PQftable(result, i)), PQftablecol(result, i)});
    return origins;
}

void markPostgresRequired(QSqlDatabase &db, const QList<QPair<quint32, int>> &origins,
                          const QString &statement, TFieldInfos &fields)
{
    if (origins.size() != fields.size())
        return;
    for (const char *word : {"LEFT", "RIGHT", "FULL", "OUTER"})
        if (holdsSqlWord(statement, QLatin1String(word)))
            return;
    QStringList pairs; // numbers the server gave, written as numbers
    for (const auto &origin : origins)
        if (origin.first != 0 && origin.second > 0)
            pairs.append(QStringLiteral("(%1,%2)").arg(origin.first).arg(origin.second));
    if (pairs.isEmpty())
        return;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT attrelid::bigint, attnum FROM pg_attribute "
                                   "WHERE attnotnull AND NOT attisdropped AND "
                                   "(attrelid::bigint, attnum) IN (%1)")
                        .arg(pairs.join(u','))))
        return;
    QSet<QPair<quint32, int>> required;
    while (query.next())
        required.insert({quint32(query.value(0).toLongLong()), query.value(1).toInt()});
    for (int i = 0; i < fields.size(); ++i)
        if (required.contains(origins.at(i)))
            fields[i].required = true;
}

void refineFromTable(QSqlDatabase &db, const QString &engine, const QString &table,
                     TFieldInfos &fields)
{
    if (driverOf(db) == Driver::Firebird) {
        refineFirebird(db, table, fields);
        return;
    }
    if (driverOf(db) == Driver::SQLite && engine == QLatin1String("SQLite")) {
        refineSqlite(db, table, fields);
        return;
    }
    if (driverOf(db) == Driver::MySQL)
        refineMySql(db, table, fields);
    // The drivers read NOT NULL from their catalogue when asked for a table's record.
    // The drivers take a quoted name exactly and fold a plain one, as the engine does.
    const QSqlRecord record = db.record(sqlTableName(engine, table));
    for (TFieldInfo &field : fields) {
        const int index = record.indexOf(field.name);
        if (index >= 0 && record.field(index).requiredStatus() == QSqlField::Required)
            field.required = true;
    }
}

} // namespace tolvaren
