/*
 * Moves one project between repositories through a zip of XML table files. Export runs one SELECT
 * per table in the order GetFirebirdTableOrder gives, writes the rows that come back to XML in a
 * temporary folder, then zips those files. Import reads and checks the table files in full before
 * it opens a transaction, then inserts row by row. Because parents are inserted before their
 * children, a map from old to new keys is already filled when a child row needs it. Both
 * directions share the type codes and the text form of values, so a change to either has to be
 * made on both sides.
 */
#include "repository/projectarchive.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "common/systemerror.h"
#include "db/sqlerrortext.h"
#include "db/transactionguard.h"
#include "dialect/identifiers.h"
#include "repository/projectcopy.h"
#include "repository/repositoryrows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <quazip.h>
#include <quazipfile.h>

#include <cerrno>

namespace tolvaren {

namespace {

// What the export and import of a project tell the user.
struct ProjectArchive
{
    Q_DECLARE_TR_FUNCTIONS(ProjectArchive)
};

// These two columns exist only in the archive, not in the repository tables. Export appends them
// to each table file, and import exempts them from the column check and leaves them out of the
// INSERT.
const QString kExportColumn = QStringLiteral("ZARN_ID_CONVERSAO_EXPORT");
const QString kNewKeyColumn = QStringLiteral("ID_NEW_IMP");
const QString kFirebird = QStringLiteral("Firebird");

// One table file: the columns with their type codes and the rows, NULL as an invalid value.
struct TableFile
{
    // The columns and types lists run in parallel, and each row holds its values in the same
    // order, so an index found in columns also serves types and any row.
    QString table;
    QStringList columns;
    QStringList types;
    QList<QVariantList> rows;
};

// Picks the code that decides how valueText writes a column and how valueFromText reads it back. A
// type without a case of its own becomes "S" and travels as base64 text, so a new code needs a
// branch in both functions unless plain text suits it.
QString typeCode(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QStringLiteral("I");
    case QMetaType::Double:
    case QMetaType::Float:
        return QStringLiteral("N");
    case QMetaType::QDate:
        return QStringLiteral("D");
    case QMetaType::QTime:
        return QStringLiteral("T");
    case QMetaType::QDateTime:
        return QStringLiteral("DT");
    case QMetaType::QByteArray:
        return QStringLiteral("BL");
    case QMetaType::Bool:
        return QStringLiteral("B");
    default:
        return QStringLiteral("S");
    }
}

// Values are written as text that reads back exactly: numbers in the C locale, dates in
// ISO form without any time zone, texts and blobs as base64 so that no XML parser folds
// their line breaks or blanks.
QString valueText(const QVariant &value, const QString &type)
{
    if (type == QLatin1String("D"))
        return value.toDate().toString(Qt::ISODate);
    if (type == QLatin1String("T"))
        return value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    // Joins the two parts with a fixed layout, for example 2024-03-05T14:30:00.250. The date takes
    // ten characters and the T sits at index 10, which is what lets the reader cut the text at
    // positions 10 and 11.
    if (type == QLatin1String("DT")) {
        const QDateTime moment = value.toDateTime();
        return moment.date().toString(Qt::ISODate) + QLatin1Char('T') +
               moment.time().toString(QStringLiteral("HH:mm:ss.zzz"));
    }
    if (type == QLatin1String("BL"))
        return QString::fromLatin1(value.toByteArray().toBase64());
    if (type == QLatin1String("S"))
        return QString::fromLatin1(value.toString().toUtf8().toBase64());
    return value.toString();
}

// The inverse of valueText, driven by the type code stored in the file. It does not deal with
// NULL, which the caller decides from the NULO attribute before calling here. Codes without a
// branch, such as "N" and "B", come back as the text itself and are left to the database to
// convert on insert.
QVariant valueFromText(const QString &text, const QString &type)
{
    if (type == QLatin1String("I"))
        return text.toLongLong();
    if (type == QLatin1String("D"))
        return QDate::fromString(text, Qt::ISODate);
    if (type == QLatin1String("T"))
        return QTime::fromString(text, QStringLiteral("HH:mm:ss.zzz"));
    if (type == QLatin1String("DT")) {
        // Wall-clock value: kept in UTC so that no local time zone moves it.
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss.zzz"));
        return QDateTime(date, time, Qt::UTC);
    }
    if (type == QLatin1String("BL"))
        return QByteArray::fromBase64(text.toLatin1());
    if (type == QLatin1String("S"))
        return QString::fromUtf8(QByteArray::fromBase64(text.toLatin1()));
    return text; // exact decimals travel as text
}

// Writes the column list ahead of the rows because readTableFile needs the types before it meets
// the first value. QSaveFile puts the file in its place only on commit, so an error thrown earlier
// leaves no half-written file under that name.
void writeTableFile(const TableFile &file, const QString &path)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        throw Error(out.errorString());
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("ZARN_TABELA"));
    xml.writeAttribute(QStringLiteral("NOME"), file.table);
    for (int i = 0; i < file.columns.size(); ++i) {
        xml.writeEmptyElement(QStringLiteral("CAMPO"));
        xml.writeAttribute(QStringLiteral("NOME"), file.columns[i]);
        xml.writeAttribute(QStringLiteral("TIPO"), file.types[i]);
    }
    for (const QVariantList &row : file.rows) {
        xml.writeStartElement(QStringLiteral("LINHA"));
        for (int i = 0; i < row.size(); ++i) {
            // NULL gets an attribute of its own, since an empty text also encodes to an empty
            // element and the two could not be told apart by content.
            if (row[i].isNull()) {
                xml.writeEmptyElement(QStringLiteral("V"));
                xml.writeAttribute(QStringLiteral("NULO"), QStringLiteral("S"));
            } else {
                xml.writeTextElement(QStringLiteral("V"), valueText(row[i], file.types[i]));
            }
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (!out.commit())
        throw Error(out.errorString());
}

// An entry's bytes handed to the XML reader as they are inflated, never the whole entry in
// memory; more than the limit, whatever the entry's header declared, ends the reading.
class BoundedEntry : public QIODevice
{
public:
    // Opens itself at once because the XML reader needs a device that is already open for reading.
    // The source is held by reference and has to outlive this object.
    BoundedEntry(QIODevice &source, qint64 limit) : m_source(source), m_limit(limit)
    {
        open(QIODevice::ReadOnly);
    }
    // Reading exactly the limit is still allowed; one byte more counts as exceeded. The answer
    // stays true from then on, so the caller can ask after the parser has stopped and tell an
    // oversized entry from broken XML.
    bool exceeded() const { return m_read > m_limit; }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // Bytes are counted as they arrive from the source. Once the total passes the limit the
        // parser gets -1 instead of the data, which it meets as the end of the input, usually in
        // the middle of an element.
        const qint64 got = m_source.read(data, maxSize);
        if (got > 0)
            m_read += got;
        return exceeded() ? -1 : got;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QIODevice &m_source;
    qint64 m_limit;
    qint64 m_read = 0;
};

// Rebuilds a table file in one forward pass. Values are matched to columns by position alone: the
// third V of a LINHA takes the type of the third CAMPO. A row with more or fewer values than there
// are columns is refused, so later code can index a row with any column index.
TableFile readTableFile(QIODevice &data, const QString &table)
{
    TableFile file;
    file.table = table;
    QXmlStreamReader xml(&data);
    QVariantList row;
    bool inRow = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto name = xml.name();
            if (name == QLatin1String("CAMPO")) {
                file.columns << xml.attributes().value(QStringLiteral("NOME")).toString();
                file.types << xml.attributes().value(QStringLiteral("TIPO")).toString();
            } else if (name == QLatin1String("LINHA")) {
                row.clear();
                inRow = true;
            } else if (name == QLatin1String("V") && inRow) {
                // The attribute has to be read first, because readElementText moves the reader on
                // to the closing tag, where the attributes of V are no longer available.
                const bool isNull = xml.attributes().value(QStringLiteral("NULO")) == QLatin1String("S");
                const QString text = xml.readElementText();
                const int index = row.size();
                // Checked before the type is looked up, since a surplus value would index past the
                // end of the list. This also catches a value that comes before any CAMPO.
                if (index >= file.types.size())
                    throw Error(ProjectArchive::tr("Arquivo da tabela %1 inválido.").arg(table));
                row << (isNull ? QVariant() : valueFromText(text, file.types[index]));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("LINHA")) {
            if (row.size() != file.columns.size())
                throw Error(ProjectArchive::tr("Arquivo da tabela %1 inválido.").arg(table));
            file.rows << row;
            inRow = false;
        }
    }
    // A syntax error or a cut-off input ends the loop just as the normal end does, so the rows
    // gathered so far count only after this check.
    if (xml.hasError())
        throw Error(
            ProjectArchive::tr("Arquivo da tabela %1 inválido: %2").arg(table, xml.errorString()));
    return file;
}

// Export and import both take their tables from here. The order matters to import, which can
// translate a reference only when the parent's rows were handled earlier.
QStringList exportTables(QSqlDatabase db)
{
    QStringList tables = GetFirebirdTableOrder(db);
    tables.removeAll(QStringLiteral("ZARN_EMPRESA"));
    return tables;
}

// Builds the SELECT for a project's rows in one table. Tables handled by a join reach the project
// through their parent row: for ZARN_CONVERSAO_CAMPOS and project 7 the filter becomes
// Y.ZARN_CONVERSAO_ID = 7. Only X.* is selected, so the parent's columns stay out of the file. A
// table that is neither joined here nor has a ZARN_CONVERSAO_ID column would make the statement
// fail.
QString exportSql(const QString &table, int projectId)
{
    QString join;
    QString alias = QStringLiteral("X.");
    if (table == QLatin1String("ZARN_CONVERSAO_CAMPOS") || table == QLatin1String("ZARN_CONVERSAO_GATILHOS"))
        join = QStringLiteral("JOIN ZARN_CONVERSAO_TABELAS Y ON Y.ZARN_CONVERSAO_TABELAS_ID = X.ZARN_CONVERSAO_TABELAS_ID ");
    else if (table == QLatin1String("ZARN_CREATE_TABLE_CAMPOS"))
        join = QStringLiteral("JOIN ZARN_CREATE_TABLE_SQL Y ON Y.ZARN_CREATE_TABLE_SQL_ID = X.ZARN_CREATE_TABLE_SQL_ID ");
    else if (table == QLatin1String("ZARN_VARIAVEIS_FORM"))
        join = QStringLiteral("JOIN ZARN_VARIAVEIS Y ON Y.ZARN_VARIAVEIS_ID = X.ZARN_VARIAVEIS_ID ");
    if (!join.isEmpty())
        alias = QStringLiteral("Y.");
    QString sql = QStringLiteral("SELECT X.* FROM %1 X %2WHERE %3ZARN_CONVERSAO_ID = %4")
                      .arg(sqlIdentifier(kFirebird, table), join, alias)
                      .arg(projectId);
    // Variables without a project are the public ones. They go along with every export, and import
    // recognises them by the same NULL.
    if (table == QLatin1String("ZARN_VARIAVEIS"))
        sql += QStringLiteral(" OR X.ZARN_CONVERSAO_ID IS NULL ");
    return sql;
}

// The entry name of a table's file, and the check that an entry stays inside the folder.
QString entryName(const QString &table)
{
    return table + QStringLiteral(".xml");
}

// Refuses absolute paths, drive prefixes such as C: and any path with a ".." component.
// Backslashes are turned into slashes before the split, so both styles are covered. Whole
// components are compared, which means that a name like a..b.xml passes.
bool unsafeEntry(const QString &name)
{
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() > 1 && name[1] == QLatin1Char(':')))
        return true;
    const QStringList parts = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".."));
}

// Returns the first column of the primary key, or an empty string when the table has none. The
// catalogue pads names with blanks, hence the trim; without it the name would not match a column
// of the file.
QString primaryKeyColumn(const QString &table, QSqlDatabase db)
{
    QSqlQuery query = runRepositoryQuery(
        db,
        QStringLiteral("SELECT IDX.RDB$FIELD_NAME AS CAMPO_CHAVE FROM RDB$RELATION_CONSTRAINTS TC INNER JOIN "
                       "RDB$INDEX_SEGMENTS IDX ON (IDX.RDB$INDEX_NAME = TC.RDB$INDEX_NAME) WHERE "
                       "TC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'  AND TC.RDB$RELATION_NAME = :TABELA ORDER BY "
                       "IDX.RDB$FIELD_POSITION "),
        {table});
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

// The column names as the catalogue stores them, for an exact comparison with the names in an
// archive. Those names end up in the text of an INSERT, so import checks them against this set
// first.
QSet<QString> tableColumns(const QString &table, QSqlDatabase db)
{
    QSqlQuery query = runRepositoryQuery(
        db, QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = ?"),
        {table});
    QSet<QString> columns;
    while (query.next())
        columns.insert(query.value(0).toString());
    return columns;
}

// The archive being written. The zip library reports a refused write only as a code; the
// system's reason is kept here.
class ArchiveFile : public QFile
{
public:
    using QFile::QFile;
    int failure = 0;     // errno of the first refused write
    int openFailure = 0; // errno of a refused open or rename

protected:
    qint64 writeData(const char *data, qint64 length) override
    {
        // errno is cleared so that a value left by an earlier call cannot be taken for the reason
        // of this write. A short write counts as a failure too, with EIO standing in when the
        // system gave no reason. Later failures do not replace the first one.
        errno = 0;
        const qint64 written = QFile::writeData(data, length);
        if (written < length && !failure)
            failure = errno ? errno : EIO;
        return written;
    }
};

} // namespace

bool CheckExportImportAvailable(QSqlDatabase db)
{
    // The major number is compared first: 3.0 passes on it alone, 2.1 passes on the minor number,
    // and 2.0 is refused.
    const int major = GetOdsVersion(db, 1);
    const int minor = GetOdsVersion(db, 2);
    // Servers before 2.1 cannot report the structure at all and give 0.0.
    if (major < 2 || (major == 2 && minor < 1)) {
        showWarning(ProjectArchive::tr(
            "Rotina disponível somente para versão do Firebird 2.1 ou Superior."));
        return false;
    }
    return true;
}

QString ArchiveFileName(const QString &typed)
{
    // Only the last part of the path is examined, so a folder with .zarn in its name does not
    // count. The text may stand anywhere in the file name: "loja" becomes "loja.ZARN", while
    // "loja.zarn.old" is returned as typed.
    if (QFileInfo(typed).fileName().toUpper().contains(QLatin1String(".ZARN")))
        return typed;
    return typed + QStringLiteral(".ZARN");
}

bool ExportProjectArchive(int projectId, const QString &archivePath, QSqlDatabase db)
{
    // Holds the XML files until they are zipped. Its destructor deletes the folder, on a normal
    // return and on an exception alike.
    QTemporaryDir work;
    if (!work.isValid())
        throw Error(work.errorString());
    QStringList written;
    for (const QString &table : exportTables(db)) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // Asks the driver for exact numerics as text instead of doubles, so that decimals are not
        // rounded on their way into the file.
        query.setNumericalPrecisionPolicy(QSql::HighPrecision);
        if (!query.exec(exportSql(table, projectId)))
            throw Error(ProjectArchive::tr("Erro ao tentar exportar tabela [%1]. %2")
                            .arg(table, sqlErrorText(query.lastError())));
        TableFile file;
        file.table = table;
        const QSqlRecord record = query.record();
        for (int i = 0; i < record.count(); ++i) {
            file.columns << record.fieldName(i).trimmed();
            const QString type = typeCode(static_cast<QMetaType::Type>(record.field(i).metaType().id()));
            file.types << type;
        }
        // Added after the table's own columns, so the indexes of the query's record stay valid for
        // the row. Each row gets the matching two values, the project id and 0, when it is
        // complete.
        file.columns << kExportColumn << kNewKeyColumn;
        file.types << QStringLiteral("I") << QStringLiteral("I");
        const int folderColumn = file.columns.indexOf(QStringLiteral("ZARN_CONVERSAO_PASTA_ID"));
        const int targetColumn = file.columns.indexOf(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO"));
        while (query.next()) {
            QVariantList row;
            for (int i = 0; i < record.count(); ++i)
                row << query.value(i);
            // The folder id means something only in the repository it came from, so it is not
            // carried along. Import sets the folder from its own argument.
            if (table == QLatin1String("ZARN_CONVERSAO") && folderColumn >= 0)
                row[folderColumn] = QVariant();
            if (table == QLatin1String("ZARN_CONVERSAO_TABELAS") && targetColumn >= 0 &&
                row[targetColumn].toString().trimmed().isEmpty())
                row[targetColumn] = QStringLiteral("*** Tabela Não Informada");
            row << projectId << 0;
            file.rows << row;
        }
        // An empty table leaves no file behind. Import therefore treats a missing entry as a table
        // without rows rather than as an error.
        if (file.rows.isEmpty())
            continue;
        writeTableFile(file, work.filePath(entryName(table)));
        written << entryName(table);
    }
    if (written.isEmpty())
        return false;

    // The new archive is completed beside the old one and only then put in its place.
    const QString partial = archivePath + QStringLiteral(".part");
    QFile::remove(partial);
    // Declared outside the try block so that it outlives the zip object and the handler can still
    // close it, and so that the failure numbers can be read when the message is built.
    ArchiveFile file(partial);
    // What the zip library reports as a bare code, said with the system's reason and the path.
    const auto failed = [&](int code) {
        // A refused write comes before a refused open or rename, and the bare zip code is used
        // only when neither was recorded. With a full disk the user reads the system's text for
        // that instead of a number.
        const int reason = file.failure ? file.failure : file.openFailure;
        if (reason)
            return Error(ProjectArchive::tr("%1 ao gravar %2").arg(systemErrorText(reason), archivePath));
        return Error(ProjectArchive::tr("código %1 ao gravar %2").arg(code).arg(archivePath));
    };
    try {
        // Unbuffered sends each write straight to the system, so a refusal is already recorded
        // when the checks after each entry look at it. With QFile's own buffer it might show only
        // at a later flush.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            file.openFailure = errno;
            throw failed(0);
        }
        QuaZip zip(&file);
        if (!zip.open(QuaZip::mdCreate))
            throw failed(zip.getZipError());
        for (const QString &name : written) {
            QFile in(work.filePath(name));
            if (!in.open(QIODevice::ReadOnly))
                throw Error(in.errorString());
            QuaZipFile out(&zip);
            if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(name, in.fileName())))
                throw failed(out.getZipError());
            out.write(in.readAll());
            out.close();
            if (out.getZipError() != 0 || file.failure)
                throw failed(out.getZipError());
        }
        // Closing writes the zip's central directory, without which the archive cannot be opened.
        // That can fail like any other write, so the same check is repeated after it.
        zip.close();
        if (zip.getZipError() != 0 || file.failure)
            throw failed(zip.getZipError());
        file.close();
        // QFile::rename does not overwrite an existing file, so the old archive has to go before
        // the new one can take its name. This happens only after everything has been written and
        // closed.
        QFile::remove(archivePath);
        if (!QFile::rename(partial, archivePath)) {
            file.openFailure = errno;
            throw failed(0);
        }
    } catch (const Error &error) {
        // The file is closed before it is removed because Windows does not delete a file that is
        // still open.
        file.close();
        QFile::remove(partial);
        throw Error(ProjectArchive::tr("Erro ao Compactar: %1").arg(error.message()));
    }
    return true;
}

int ImportProjectArchive(const QString &archivePath, int targetFolderId, QSqlDatabase db)
{
    const QStringList tables = exportTables(db);
    QHash<QString, QString> tableByEntry; // upper-case entry name -> table
    for (const QString &table : tables)
        tableByEntry.insert(entryName(table).toUpper(), table);

    // Every table file is read and checked before a row is written; anything outside the
    // archive's folder refuses the whole archive.
    QList<TableFile> files;
    {
        QuaZip zip(archivePath);
        // An empty zip file does not open either.
        if (!zip.open(QuaZip::mdUnzip))
            throw Error(ProjectArchive::tr("Erro ao Descompactar: o arquivo não contém um projeto "
                                           "(código %1).")
                            .arg(zip.getZipError()));
        const QStringList names = zip.getFileNameList();
        QHash<QString, QString> entryByTable;
        // All names are checked, including those of entries that would not be read. Matching
        // ignores case, and if two names differ only in case the later one in the archive is used.
        for (const QString &name : names) {
            if (unsafeEntry(name))
                throw Error(
                    ProjectArchive::tr(
                        "Erro ao Descompactar: o arquivo contém um caminho não permitido: %1")
                        .arg(name));
            const auto table = tableByEntry.constFind(name.toUpper());
            if (table != tableByEntry.constEnd())
                entryByTable.insert(*table, name); // other files are not ours to read
        }
        // Goes by the repository's table order, not by the order of entries in the zip, so the
        // files list ends up with parents first however the archive was packed.
        for (const QString &table : tables) {
            const QString name = entryByTable.value(table);
            if (name.isEmpty())
                continue;
            QuaZipFileInfo64 info;
            if (!zip.setCurrentFile(name) || !zip.getCurrentFileInfo(&info))
                throw Error(ProjectArchive::tr("Erro ao Descompactar: %1").arg(name));
            const QString tooLarge =
                ProjectArchive::tr(
                    "Erro ao Descompactar: %1 passa de %2 MB descompactado; o arquivo "
                    "não é um projeto exportado.")
                    .arg(name)
                    .arg(ArchiveEntryLimit / (1024 * 1024));
            // The size declared in the header gives a quick refusal before anything is inflated.
            // BoundedEntry then counts the real bytes, since the declared size need not match
            // them.
            if (info.uncompressedSize > quint64(ArchiveEntryLimit))
                throw Error(tooLarge);
            QuaZipFile entry(&zip);
            if (!entry.open(QIODevice::ReadOnly))
                throw Error(ProjectArchive::tr("Erro ao Descompactar: %1").arg(name));
            BoundedEntry bounded(entry, ArchiveEntryLimit);
            TableFile file;
            try {
                file = readTableFile(bounded, table);
            } catch (const Error &) {
                // Hitting the limit looks like truncated XML to the parser, so its error is
                // replaced by the one about the size. Other errors pass through unchanged.
                if (bounded.exceeded())
                    throw Error(tooLarge);
                throw;
            }
            // The limit can also be passed without a parser error, so it is asked once more after
            // a successful read.
            if (bounded.exceeded())
                throw Error(tooLarge);
            entry.close();
            const QSet<QString> columns = tableColumns(table, db);
            for (const QString &column : file.columns)
                if (column != kExportColumn && column != kNewKeyColumn && !columns.contains(column))
                    throw Error(
                        ProjectArchive::tr("Processo Abortado: Tabela: %1 Campo desconhecido: %2")
                            .arg(table, column));
            files << file;
        }
    }
    // Without the project's row there is nothing to import (an archive of another program,
    // or one whose project file is empty).
    if (files.isEmpty() || files.first().table != QLatin1String("ZARN_CONVERSAO") ||
        files.first().rows.isEmpty())
        throw Error(ProjectArchive::tr("Processo Abortado: o arquivo não contém um projeto."));

    // Old key -> new key of the tables that others refer to.
    QHash<QString, QHash<qlonglong, qlonglong>> newKeys;
    static const QStringList references = {QStringLiteral("ZARN_CONVERSAO"), QStringLiteral("ZARN_CONVERSAO_TABELAS"),
                                           QStringLiteral("ZARN_CREATE_TABLE_SQL"), QStringLiteral("ZARN_VARIAVEIS")};
    // Rows of these tables are inserted with their own key values as they stand. Their references
    // to the project are still translated.
    static const QSet<QString> withoutNewKey = {QStringLiteral("ZARN_TMP_CONFIG_CAMPOS"),
                                                QStringLiteral("ZARN_TMP_CONFIG_TABELAS"),
                                                QStringLiteral("ZARN_LOG_REC")};
    int newProjectId = 0;
    TransactionGuard transaction(db);
    for (const TableFile &file : files) {
        const QString &table = file.table;
        try {
            const QString key = withoutNewKey.contains(table) ? QString() : primaryKeyColumn(table, db);
            // With no key name this gives -1, and the row loop then takes no generator value and
            // records no new key.
            const int keyIndex = file.columns.indexOf(key);
            QStringList names;
            QList<int> indexes;
            for (int i = 0; i < file.columns.size(); ++i) {
                if (file.columns[i] == kExportColumn || file.columns[i] == kNewKeyColumn)
                    continue;
                // The two lists grow together, so each placeholder in the INSERT and the value
                // bound to it come from the same column.
                names << sqlIdentifier(kFirebird, file.columns[i]);
                indexes << i;
            }
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(sqlIdentifier(kFirebird, table), names.join(QStringLiteral(", ")),
                                         QStringList(names.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
            for (QVariantList row : file.rows) {
                if (keyIndex >= 0) {
                    // Generators in Firebird stand outside transactions, so the numbers taken here
                    // are not given back after a rollback; a failed import leaves gaps.
                    const qlonglong fresh = GetNewId(QStringLiteral("GEN_%1_ID").arg(table), db);
                    if (fresh <= 0)
                        throw Error(ProjectArchive::tr("sem novo código para %1").arg(table));
                    // The old key is read before it is overwritten. If project 12 becomes 57, the
                    // map holds 12 -> 57, and a later row of ZARN_CONVERSAO_TABELAS with
                    // ZARN_CONVERSAO_ID 12 is written with 57.
                    newKeys[table].insert(row[keyIndex].toLongLong(), fresh);
                    row[keyIndex] = fresh;
                }
                for (const QString &parent : references) {
                    // The table's own key column has the same name pattern and already holds the
                    // new key, so looking it up as an old one would fail or hit the wrong row.
                    if (parent == table)
                        continue;
                    const int column = file.columns.indexOf(parent + QStringLiteral("_ID"));
                    // NULL stays NULL, which is how a public variable remains without a project.
                    if (column < 0 || row[column].isNull())
                        continue;
                    const auto found = newKeys.value(parent).constFind(row[column].toLongLong());
                    if (found == newKeys.value(parent).constEnd())
                        throw Error(
                            ProjectArchive::tr("referência %1 = %2 não encontrada no arquivo")
                                .arg(parent + QStringLiteral("_ID"), row[column].toString()));
                    row[column] = *found;
                }
                if (table == QLatin1String("ZARN_CONVERSAO")) {
                    const int folder = file.columns.indexOf(QStringLiteral("ZARN_CONVERSAO_PASTA_ID"));
                    // The root is stored as NULL, not as 0.
                    if (folder >= 0)
                        row[folder] = targetFolderId > 0 ? QVariant(targetFolderId) : QVariant();
                    if (newProjectId == 0 && keyIndex >= 0)
                        newProjectId = row[keyIndex].toInt();
                }
                if (table == QLatin1String("ZARN_VARIAVEIS")) {
                    const int owner = file.columns.indexOf(QStringLiteral("ZARN_CONVERSAO_ID"));
                    const int name = file.columns.indexOf(QStringLiteral("ZARN_VARIAVEIS_VAR"));
                    if (owner >= 0 && name >= 0 && row[owner].isNull()) {
                        const QString trimmed = row[name].toString().trimmed();
                        // Runs on the same connection as the inserts, so it also sees public
                        // variables added earlier in this import. If TAXA exists and the new key
                        // is 91, the row is stored as TAXA91.
                        QSqlQuery same = runRepositoryQuery(
                            db,
                            QStringLiteral("SELECT COUNT(*) FROM ZARN_VARIAVEIS WHERE TRIM(ZARN_VARIAVEIS_VAR) = ? "
                                           "AND ZARN_CONVERSAO_ID IS NULL"),
                            {trimmed});
                        if (same.next() && same.value(0).toInt() > 0 && keyIndex >= 0)
                            row[name] = trimmed + row[keyIndex].toString();
                    }
                }
                QVariantList values;
                for (int i : indexes)
                    values << row[i];
                runRepositoryQuery(db, sql, values);
            }
        } catch (const Error &error) {
            transaction.rollback();
            throw Error(
                ProjectArchive::tr("Processo Abortado: Tabela: %1 %2").arg(table, error.message()));
        }
    }
    transaction.commit();
    return newProjectId;
}

} // namespace tolvaren
