/*
 * Reads and saves value mapping files and converts between full file paths and the names stored
 * for them. Saving writes the ADBS layout, while reading also accepts a DATAPACKET document, told
 * apart by the root element. Both layouts reach the caller through the same column and row
 * callbacks, which LoadFromToTable uses to fill a table. Path conversions in both directions go
 * through one check that the file lies inside the mapping folder.
 */
#include "fromto/fromtofile.h"

#include "common/error.h"
#include "format/fieldtext.h"
#include "fromto/adbsdocument.h"
#include "memtable/datapacket.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace tolvaren {

namespace {

// Shown when the value mapping window cannot save its file.
struct FromToFile
{
    Q_DECLARE_TR_FUNCTIONS(FromToFile)
};

enum class Layout { Adbs, DataPacket };

QFile &openForReading(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo de De/Para %1: %2")
                        .arg(file.fileName(), file.errorString()));
    return file;
}

// The layout by the document's root element.
Layout layoutOf(QFile &file)
{
    // Text that is not XML ends the loop with a parse error and an empty name, so it falls through
    // to the error at the end.
    QXmlStreamReader reader(&file);
    while (!reader.atEnd() && !reader.isStartElement())
        reader.readNext();
    const QString root = reader.name().toString();
    // The reader has consumed part of the file by now; the loader that follows needs it from the
    // start.
    file.seek(0);
    if (root == QLatin1String("ADBS"))
        return Layout::Adbs;
    if (root == QLatin1String("DATAPACKET"))
        return Layout::DataPacket;
    throw Error(QStringLiteral("O arquivo %1 não é um arquivo de De/Para.").arg(file.fileName()));
}

[[noreturn]] void rethrowNamingFile(const QString &path, const Error &error)
{
    // Some messages, such as those of openForReading, already carry the path; the prefix would
    // repeat it.
    if (error.message().contains(path))
        throw error;
    throw Error(QStringLiteral("Arquivo de De/Para %1: %2").arg(path, error.message()));
}

QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

bool inside(const QString &path, const QString &folder)
{
    // The slash makes the test end at a folder boundary: "/d/ft2/x" is not inside "/d/ft". The
    // size test excludes the folder itself.
    return path.startsWith(withSlash(folder)) && path.size() > withSlash(folder).size();
}

[[noreturn]] void outsideError(const QString &path, const QString &folder)
{
    throw Error(QStringLiteral("O arquivo de De/Para %1 está fora da pasta %2.").arg(path, folder));
}

// The path, cleaned and checked to stay inside the folder, links resolved where they exist.
QString checkedPath(const QString &path, const QString &folder)
{
    // Resolves ".." in the text first, so "/d/ft/../x" becomes "/d/x" and fails the test for
    // folder "/d/ft".
    const QString clean = QDir::cleanPath(path);
    if (!inside(clean, folder))
        outsideError(path, folder);
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo info(clean);
    // A file about to be created has no canonical path yet, so its parent folder stands for it.
    // That parent may be the mapping folder itself, which is why equality is accepted below.
    const QString real = info.exists() ? info.canonicalFilePath()
                                       : QFileInfo(info.absolutePath()).canonicalFilePath();
    if (!realFolder.isEmpty() && !real.isEmpty() && real != realFolder &&
        !inside(real, realFolder))
        outsideError(path, folder);
    return clean;
}

} // namespace

void SaveFromToTable(const TMemTable &table, const QString &path)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so an
    // exception or a failed write leaves the previous file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(FromToFile::tr("Não foi possível gravar o arquivo %1: %2")
                        .arg(path, file.errorString()));
    WriteAdbsDocument(table, file);
    if (!file.commit())
        throw Error(FromToFile::tr("Não foi possível gravar o arquivo %1: %2")
                        .arg(path, file.errorString()));
}

void ReadFromToFile(const QString &path,
                    const std::function<void(const QList<TFieldDef> &)> &columns,
                    const std::function<void(QVariantList &)> &row)
{
    QFile file(path);
    // A column that the file does not describe would be read as something it is not.
    const auto checkedColumns = [&](const QList<TFieldDef> &fields) {
        for (const TFieldDef &def : fields) {
            if (def.dataType == ftUnknown)
                throw Error(QStringLiteral("a coluna %1 tem um tipo de dado desconhecido.")
                                .arg(def.name));
            if (def.size < 0)
                throw Error(QStringLiteral("a coluna %1 tem o tamanho %2, que não é válido.")
                                .arg(def.name)
                                .arg(def.size));
        }
        // The caller sees the columns only once all of them have passed. The messages above start
        // in lower case because rethrowNamingFile puts the file's name before them.
        columns(fields);
    };
    try {
        // A file is held in memory several times over while it is read.
        if (openForReading(file).size() > FromToFileLimit)
            throw Error(QStringLiteral("o arquivo tem %1 MB; o limite é %2 MB.")
                            .arg(file.size() / (1024 * 1024))
                            .arg(FromToFileLimit / (1024 * 1024)));
        // ADBS goes straight to the callbacks, while a data packet is first loaded into a table
        // and then handed on row by row.
        if (layoutOf(file) == Layout::Adbs) {
            ReadAdbsDocument(file, checkedColumns, row);
            return;
        }
        TMemTable table;
        LoadFromDataPacket(table, file);
        checkedColumns(table.FieldDefs());
        QVariantList values;
        for (int r = 0; r < table.RecordCount(); ++r) {
            // The list is refilled for each record because `row` gets it modifiable and may have
            // moved its contents away.
            values.clear();
            for (int f = 0; f < table.FieldCount(); ++f)
                values.append(table.valueAt(r, f));
            row(values);
        }
    } catch (const Error &error) {
        rethrowNamingFile(path, error);
    }
}

void LoadFromToTable(const QString &path, TMemTable &table)
{
    TMemTable loaded; // built aside, so that a bad file leaves `table` as it was
    ReadFromToFile(
        path,
        [&](const QList<TFieldDef> &fields) {
            for (const TFieldDef &def : fields)
                loaded.AddFieldDef(def.name, def.dataType, def.size, def.required);
            loaded.CreateDataSet();
        },
        [&](QVariantList &values) { loaded.AppendRecord(values); });
    // Reached only when the whole file has been read without an error.
    table.CopyDataSet(loaded);
}

// Adds definitions only; creating the data set is left to the caller, who can add further columns
// first.
void AddFromToFixedColumns(TMemTable &table)
{
    struct Column
    {
        const char *name;
        TFieldType type;
        int size;
        const char *caption;
    };
    static constexpr Column columns[] = {
        {"FCV_SOURCE_DISPLAY", ftString, 1000, "Origem"},
        {"FCV_SOURCE", ftString, 4000, "Origem"},
        {"FCV_QTDE", ftInteger, 0, "Qtde"},
        {"FCV_TARGET_DESCRICAO", ftString, 4000, "Descrição Destino"},
        {"FCV_AUTOMATICO", ftString, 1, "Automático"},
        {"FCV_TARGET_TABLE", ftString, 300, ""},
        {"FCV_TARGET_TABLE_ID", ftInteger, 0, ""},
        {"FCV_DATA_CHANGED", ftDateTime, 0, "Data/Hora Alteração"},
    };
    for (const Column &c : columns) {
        table.AddFieldDef(QLatin1String(c.name), c.type, c.size);
        // An empty caption sets no label. Captions are decoded as UTF-8 because they hold accented
        // letters, unlike the column names.
        if (*c.caption)
            table.SetDisplayLabel(QLatin1String(c.name), QString::fromUtf8(c.caption));
    }
}

QString FromToValueText(const QVariant &value, TFieldType type)
{
    if (!value.isValid() || value.isNull())
        return {};
    return FieldValueAsText(value, type);
}

QString VarToStrField(const TMemTable &table, int row, int column)
{
    // The column's declared type decides the formatting, not the type the variant happens to hold.
    return FromToValueText(table.valueAt(row, column), table.Field(column).dataType);
}

QString FromToFilePath(const QString &stored)
{
    const QString folder = QDir::cleanPath(GetFromToFolder());
    const QString name = stored.trimmed();
    // An absolute name is checked just like a relative one. An empty name resolves to the folder
    // itself and raises the error.
    return checkedPath(QDir::isAbsolutePath(name) ? name : folder + u'/' + name, folder);
}

QString FromToStoredName(const QString &path)
{
    const QString folder = QDir::cleanPath(GetFromToFolder());
    // A relative `path` is resolved against the working directory here, not against the mapping
    // folder. With folder "/d/ft", "/d/ft/a/b.xml" is stored as "a/b.xml", which FromToFilePath
    // turns back into the full path.
    const QString clean = checkedPath(QFileInfo(path.trimmed()).absoluteFilePath(), folder);
    return QDir(folder).relativeFilePath(clean);
}

} // namespace tolvaren
