/*
 * Works out how a delimited text file is to be read: its encoding, delimiter, decimal symbol,
 * where the data starts and which columns it has. readCsvLayout starts from the caller's defaults,
 * lets the file's section of schema.ini override them, and then opens the file itself to look for
 * a byte order mark and a header row. Column definitions from schema.ini settle the columns;
 * without them the types are guessed from a sample of rows. Either way the names pass through
 * finishColumnNames before the layout is returned. Bad settings and a file that cannot be opened
 * raise Error.
 */
#include "files/csvlayout.h"

#include "common/error.h"
#include "files/csvreader.h"
#include "files/filevalue.h"
#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tolvaren {

QString CsvLayout::Column::declaredType() const
{
    switch (type) {
    case Type::Integer:
        return QStringLiteral("INTEGER");
    case Type::Double:
        return QStringLiteral("DOUBLE");
    case Type::DateTime:
        return QStringLiteral("DATETIME");
    case Type::Boolean:
        return QStringLiteral("BOOLEAN");
    case Type::Text:
        break;
    }
    // Width 0 stands for unlimited text, so a width of 40 gives VARCHAR(40) and 0 gives TEXT.
    return width > 0 ? QStringLiteral("VARCHAR(%1)").arg(width) : QStringLiteral("TEXT");
}

// Maps a CharacterSet value to a name that QStringDecoder accepts. An empty result means the value
// is unknown, which readCsvLayout turns into an error; an empty input is not unknown but means
// ANSI.
QByteArray csvEncodingName(const QString &characterSet)
{
    const QString value = characterSet.trimmed().toUpper();
    if (value.isEmpty() || value == u"ANSI")
        return "windows-1252";
    if (value == u"OEM")
        return "IBM850";
    if (value == u"UTF-8" || value == u"UTF8" || value == u"65001")
        return "UTF-8";
    bool numeric = false;
    const int codePage = value.toInt(&numeric);
    // A value that is not a number is taken as an encoding name and kept only if a decoder exists
    // for it.
    if (!numeric)
        return QStringDecoder(value.toLatin1().constData()).isValid() ? value.toLatin1()
                                                                      : QByteArray();
    if (codePage == 28591)
        return "ISO-8859-1";
    // ICU also takes "windows-850" and "IBM1252" as names, for other tables: the family of
    // the number decides which prefix comes first.
    const QByteArray number = QByteArray::number(codePage);
    const bool windows = codePage == 874 || (codePage >= 1250 && codePage <= 1258);
    // 1252 tries "windows-1252" first, while 850 tries "IBM850" first; the first name with a
    // working decoder wins.
    const QByteArray candidates[] = {windows ? "windows-" + number : "IBM" + number,
                                     windows ? "IBM" + number : "windows-" + number, "cp" + number};
    for (const QByteArray &name : candidates) {
        if (QStringDecoder(name.constData()).isValid())
            return name;
    }
    return {};
}

namespace {

QString schemaIniPath(const QString &folder)
{
    // The file is written on other systems as Schema.ini, schema.ini or SCHEMA.INI.
    const QStringList found = QDir(folder).entryList({QStringLiteral("schema.ini")}, QDir::Files);
    // QDir matches name filters without regard to case by default, so the lower-case pattern finds
    // every spelling. The path is built from the name found on disk, which matters on
    // case-sensitive file systems.
    return found.isEmpty() ? QString() : QDir(folder).filePath(found.first());
}

// Parses one ColN value: a name, quoted if it contains blanks, then a type and optional words such
// as Width. For example, "Unit Price" in quotes followed by Currency gives a Double column named
// Unit Price, and City Text Width 40 gives a VARCHAR(40) column. The key and path serve only the
// error messages.
CsvLayout::Column parseColumnDefinition(const QString &value, const QString &key,
                                        const QString &iniPath)
{
    CsvLayout::Column column;
    QString rest = value.trimmed();
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        if (close < 0) {
            throw Error(QStringLiteral("Schema.ini \"%1\": a definição %2 não fecha as aspas "
                                       "do nome da coluna.")
                            .arg(QDir::toNativeSeparators(iniPath), key));
        }
        column.name = rest.mid(1, close - 1);
        rest = rest.mid(close + 1);
    } else {
        const qsizetype blank = rest.indexOf(u' ');
        column.name = blank < 0 ? rest : rest.left(blank);
        rest = blank < 0 ? QString() : rest.mid(blank + 1);
    }
    const QStringList words = rest.split(u' ', Qt::SkipEmptyParts);
    // value(0) yields an empty string when nothing follows the name, and an empty type counts as
    // Text below.
    const QString type = words.value(0).toLower();
    if (type == u"bit") {
        column.type = CsvLayout::Type::Boolean;
    } else if (type == u"byte" || type == u"short" || type == u"long" || type == u"integer") {
        column.type = CsvLayout::Type::Integer;
    } else if (type == u"currency" || type == u"single" || type == u"double" || type == u"float") {
        column.type = CsvLayout::Type::Double;
    } else if (type == u"datetime" || type == u"date") {
        column.type = CsvLayout::Type::DateTime;
    } else if (type == u"text" || type == u"char" || type.isEmpty()) {
        column.type = CsvLayout::Type::Text;
    } else if (type == u"memo" || type == u"longchar") {
        column.type = CsvLayout::Type::Text;
        // Zero width makes the column TEXT and also keeps the Width loop below from limiting it.
        column.width = 0;
    } else {
        throw Error(QStringLiteral("Schema.ini \"%1\": tipo de coluna \"%2\" desconhecido em %3.")
                        .arg(QDir::toNativeSeparators(iniPath), words.value(0), key));
    }
    // Stops one word before the end because each match reads the word after it. A width that is
    // not a positive number is ignored, leaving the earlier value.
    for (qsizetype i = 1; i + 1 < words.size(); ++i) {
        if (words[i].compare(u"width", Qt::CaseInsensitive) == 0 &&
            column.type == CsvLayout::Type::Text && column.width > 0) {
            bool ok = false;
            const int width = words[i + 1].toInt(&ok);
            if (ok && width > 0)
                column.width = width;
        }
    }
    if (column.name.isEmpty()) {
        throw Error(QStringLiteral("Schema.ini \"%1\": a definição %2 não tem nome de coluna.")
                        .arg(QDir::toNativeSeparators(iniPath), key));
    }
    return column;
}

// Column names as the text driver shows them: "F1".. for blank ones, "#" for ".", and a
// number added to repeated names so that every column stays reachable.
void finishColumnNames(QList<CsvLayout::Column> &columns)
{
    // Holds lower-case names, because two columns that differ only in case would count as the same
    // name.
    QSet<QString> used;
    for (int i = 0; i < columns.size(); ++i) {
        QString name = columns[i].name.trimmed();
        name.replace(u'.', u'#');
        if (name.isEmpty())
            name = QStringLiteral("F%1").arg(i + 1);
        QString unique = name;
        // The suffix grows until the name is free, checking against names already generated too:
        // A, a, A1 become A, a1, A11.
        for (int n = 1; used.contains(unique.toLower()); ++n)
            unique = name + QString::number(n);
        used.insert(unique.toLower());
        columns[i].name = unique;
    }
}

// Evidence gathered about one column while sampling. The type flags start true and can only be
// cleared, so a single value that does not parse rules that type out for good.
struct ColumnGuess
{
    bool integer = true;
    bool number = true;
    bool date = true;
    bool seen = false;
    qsizetype longest = 0;
};

} // namespace

// Builds the complete layout. The order matters: schema.ini comes first, the byte order mark may
// then replace its encoding, and only after that can the delimiter be encoded and the header
// decoded.
CsvLayout readCsvLayout(const QString &folder, const QString &fileName,
                        const QString &defaultDelimiter, QChar defaultDecimalSymbol)
{
    CsvLayout layout;
    layout.fileName = fileName;
    layout.path = QDir(folder).filePath(fileName);
    layout.decimalSymbol = defaultDecimalSymbol;
    QString delimiter = defaultDelimiter.isEmpty() ? QStringLiteral(",") : defaultDelimiter;
    QList<CsvLayout::Column> defined;

    const QString iniPath = schemaIniPath(folder);
    if (!iniPath.isEmpty()) {
        const IniFile ini(iniPath);
        if (ini.sectionExists(fileName)) {
            auto read = [&](const char *key) {
                return ini.readString(fileName, QLatin1String(key)).trimmed();
            };
            // The key is tested for existence so that a missing one keeps the layout's default;
            // when present, anything other than "true" means no header.
            if (ini.valueExists(fileName, QStringLiteral("ColNameHeader")))
                layout.header = read("ColNameHeader").compare(u"true", Qt::CaseInsensitive) == 0;
            const QString format = read("Format");
            // With no Format entry the delimiter passed by the caller, or a comma, stays in force.
            if (format.compare(u"TabDelimited", Qt::CaseInsensitive) == 0) {
                delimiter = QStringLiteral("\t");
            } else if (format.compare(u"CSVDelimited", Qt::CaseInsensitive) == 0) {
                delimiter = QStringLiteral(",");
            } else if (format.startsWith(u"Delimited(", Qt::CaseInsensitive)) {
                // Everything between the parentheses: a delimiter may be several characters.
                QString inside = format.mid(10);
                if (inside.endsWith(u')'))
                    inside.chop(1);
                delimiter = inside.isEmpty() ? QStringLiteral(",") : inside;
            } else if (!format.isEmpty()) {
                throw Error(QStringLiteral("Schema.ini \"%1\": o formato \"%2\" do arquivo %3 não "
                                           "é suportado; use Delimited(x), TabDelimited ou "
                                           "CSVDelimited.")
                                .arg(QDir::toNativeSeparators(iniPath), format, fileName));
            }
            const QString decimal = read("DecimalSymbol");
            if (!decimal.isEmpty())
                layout.decimalSymbol = decimal.at(0);
            // Zero is accepted and makes the sampling loop read the whole file; negative or
            // non-numeric values keep the default.
            const QString scan = read("MaxScanRows");
            if (!scan.isEmpty()) {
                bool ok = false;
                const int rows = scan.toInt(&ok);
                if (ok && rows >= 0)
                    layout.maxScanRows = rows;
            }
            const QString charset = read("CharacterSet");
            if (!charset.isEmpty()) {
                layout.encoding = csvEncodingName(charset);
                if (layout.encoding.isEmpty()) {
                    throw Error(QStringLiteral("Schema.ini \"%1\": CharacterSet \"%2\" do arquivo "
                                               "%3 não é conhecido.")
                                    .arg(QDir::toNativeSeparators(iniPath), charset, fileName));
                }
            }
            // Numbering must start at 1 without gaps: with Col1, Col2 and Col4, only the first two
            // are read.
            for (int n = 1;; ++n) {
                const QString key = QStringLiteral("Col%1").arg(n);
                if (!ini.valueExists(fileName, key))
                    break;
                defined.append(parseColumnDefinition(ini.readString(fileName, key), key, iniPath));
            }
        }
    }

    // Opened here before the CSV reader so that a failure is reported with the system's reason,
    // and to peek at the first bytes.
    QFile file(layout.path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                        .arg(QDir::toNativeSeparators(layout.path), file.errorString()));
    }
    // A UTF-8 mark overrides any CharacterSet, and the offset of 3 keeps it out of the first
    // column name.
    if (file.peek(3) == QByteArray("\xEF\xBB\xBF")) {
        layout.encoding = "UTF-8";
        layout.dataOffset = 3;
    }
    file.close();

    // The reader splits raw bytes, so the delimiter must be in the file's own encoding.
    layout.delimiter = QStringEncoder(layout.encoding.constData()).encode(delimiter);
    QStringDecoder decoder(layout.encoding.constData());

    CsvReader reader(layout.path, layout.delimiter);
    reader.open(layout.dataOffset, 1);
    QList<CsvLayout::Column> columns;
    // The header is consumed even when schema.ini defines the columns, because the data offset and
    // line must point past it. In an empty file no columns result.
    if (layout.header) {
        if (reader.next()) {
            for (int i = 0; i < reader.fieldCount(); ++i) {
                CsvLayout::Column column;
                column.name = decoder.decode(reader.field(i));
                columns.append(column);
            }
        }
        layout.dataOffset = reader.position();
        layout.dataLine = reader.line();
    }

    // Defined columns replace the header names entirely, and no rows are sampled.
    if (!defined.isEmpty()) {
        layout.columns = defined;
        finishColumnNames(layout.columns);
        return layout;
    }

    const TFormatSettings settings = workstationFormatSettings();
    const char decimal = layout.decimalSymbol.toLatin1();
    std::vector<ColumnGuess> guesses(columns.size());
    for (int row = 0; layout.maxScanRows == 0 || row < layout.maxScanRows; ++row) {
        if (!reader.next())
            break;
        // Rows may be wider than the header; the extra fields get guesses of their own, and rows
        // that are shorter leave the remaining guesses untouched.
        if (reader.fieldCount() > int(guesses.size()))
            guesses.resize(reader.fieldCount());
        for (int i = 0; i < reader.fieldCount(); ++i) {
            const QByteArray &value = reader.field(i);
            // An empty field says nothing about the type, so blanks do not stop a column from
            // being numeric or a date.
            if (value.isEmpty())
                continue;
            ColumnGuess &guess = guesses[i];
            guess.seen = true;
            // Counts bytes in the file's encoding, not characters.
            guess.longest = qMax(guess.longest, value.size());
            qint64 integer = 0;
            double number = 0;
            if (guess.integer && !parseFileInteger(value.constData(), value.size(), integer))
                guess.integer = false;
            if (guess.number &&
                !parseFileDouble(value.constData(), value.size(), decimal, number)) {
                guess.number = false;
            }
            QDateTime date;
            // Date parsing takes decoded text, unlike the two numeric checks, which work on the
            // raw bytes. Skipping it once the flag is cleared also saves the decoding.
            if (guess.date && !parseFileDateTime(decoder.decode(value), settings, date)) {
                guess.date = false;
            }
        }
    }
    // Columns beyond the header are added without a name, and finishColumnNames later calls them
    // F3, F4 and so on by position.
    while (columns.size() < int(guesses.size()))
        columns.append(CsvLayout::Column());
    for (int i = 0; i < columns.size(); ++i) {
        const ColumnGuess guess = i < int(guesses.size()) ? guesses[i] : ColumnGuess();
        CsvLayout::Column &column = columns[i];
        if (!guess.seen) {
            column.type = CsvLayout::Type::Text;
        } else if (guess.integer) {
            column.type = CsvLayout::Type::Integer;
        } else if (guess.number) {
            column.type = CsvLayout::Type::Double;
        } else if (guess.date) {
            column.type = CsvLayout::Type::DateTime;
        } else {
            column.type = CsvLayout::Type::Text;
            // The limit is 255 rather than the longest sampled value, since rows past the sample
            // may be longer; a sampled value above 255 makes the column TEXT.
            column.width = guess.longest > 255 ? 0 : 255;
        }
    }
    // An empty file still gets one text column, named F1, so the layout never has zero columns.
    if (columns.isEmpty())
        columns.append(CsvLayout::Column());
    layout.columns = columns;
    finishColumnNames(layout.columns);
    return layout;
}

} // namespace tolvaren
