/*
 * Opens a folder or file of tables as an in-memory SQLite connection that callers query with SQL.
 * openFileSource opens the connection, then hands it with the trimmed path to the branch for its
 * kind, where the path is checked before anything is read. CSV files become module tables with a
 * view beside each, while worksheets and Paradox tables are read at once and passed to loadSheets
 * or loadFileTable. An exception from any of these steps ends in the one catch block of
 * openFileSource, so the openers do not remove the connection themselves.
 */
#include "files/filesource.h"

#include "common/error.h"
#include "files/accessreader.h"
#include "files/csvlayout.h"
#include "files/csvtablemodule.h"
#include "files/excelsheet.h"
#include "files/filetable.h"
#include "files/paradoxreader.h"
#include "files/xlsreader.h"
#include "files/xlsxreader.h"
#include "format/formatsettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace tolvaren {

namespace {

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

void requireFolder(const QString &folder)
{
    if (folder.trimmed().isEmpty())
        throw Error(QStringLiteral("Nenhuma pasta foi informada para a origem de arquivos."));
    if (!QFileInfo(folder).isDir())
        throw Error(QStringLiteral("A pasta \"%1\" não existe.").arg(nativePath(folder)));
}

void requireFile(const QString &path)
{
    if (path.trimmed().isEmpty())
        throw Error(QStringLiteral("Nenhum arquivo foi informado para a origem."));
    const QFileInfo info(path);
    if (!info.isFile())
        throw Error(QStringLiteral("O arquivo \"%1\" não existe.").arg(nativePath(path)));
    if (!info.isReadable())
        throw Error(QStringLiteral("O arquivo \"%1\" não pode ser lido.").arg(nativePath(path)));
}

void openCsvFolder(QSqlDatabase &db, const QString &folder, const FileSourceOptions &options)
{
    requireFolder(folder);
    CsvTableModule *module = CsvTableModule::install(sqliteHandle(db));
    const QChar decimal = workstationFormatSettings().DecimalSeparator;
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.csv"), QStringLiteral("*.txt"),
                                QStringLiteral("*.tab"), QStringLiteral("*.asc")},
                               QDir::Files, QDir::Name);
    // Holds the lower-cased table names already used, not the file names, and the first file in
    // name order wins: "a.b.csv" and "a#b.csv" both give "a#b#csv", so the later one gets neither
    // a table nor a view.
    QSet<QString> taken;
    QSqlQuery query(db);
    for (const QString &fileName : files) {
        // The text driver shows the dots of a file name as "#" ("clientes#csv").
        QString tableName = fileName;
        tableName.replace(u'.', u'#');
        if (taken.contains(tableName.toLower()))
            continue; // "A.csv" beside "a.csv": SQLite names ignore letter case
        taken.insert(tableName.toLower());
        const CsvLayout layout = readCsvLayout(folder, fileName, options.csvDelimiter, decimal);
        module->createTable(tableName, layout);
        // The filters let through only names with a dot, while the table name has none left, so
        // the view "clientes.csv" cannot collide with a table such as "clientes#csv". Both names
        // go into one arg call, since chained calls would replace a "%2" inside a file name.
        if (!query.exec(QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %2")
                            .arg(quoteSqliteName(fileName), quoteSqliteName(tableName)))) {
            throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                            .arg(nativePath(layout.path), query.lastError().text()));
        }
    }
}

void openExcelWorkbook(QSqlDatabase &db, const QString &path)
{
    requireFile(path);
    // The content decides, not the version chosen: an .xlsx is a zip archive.
    QFile file(path);
    // Stays empty when the file cannot be opened here, which sends the path to readXlsWorkbook.
    QByteArray magic;
    if (file.open(QIODevice::ReadOnly))
        magic = file.read(4);
    const QList<SheetData> sheets =
        magic.startsWith("PK") ? readXlsxWorkbook(path) : readXlsWorkbook(path);
    loadSheets(sqliteHandle(db), sheets, path);
}

void openParadoxFolder(QSqlDatabase &db, const QString &folder)
{
    requireFolder(folder);
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
    const QString schema = QLatin1String(kParadoxCatalogSchema);
    QSqlQuery query(db);
    const auto run = [&](const QString &sql, const QVariantList &values = {}) {
        if (!query.prepare(sql))
            throw Error(QStringLiteral("Não foi possível abrir a pasta Paradox \"%1\": %2")
                            .arg(QDir::toNativeSeparators(folder), query.lastError().text()));
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            throw Error(QStringLiteral("Não foi possível abrir a pasta Paradox \"%1\": %2")
                            .arg(QDir::toNativeSeparators(folder), query.lastError().text()));
    };
    // The attached database keeps primary_keys apart from the folder's own tables, which
    // loadFileTable creates by unqualified name in the main one. It has to exist before the loop
    // stores the first key.
    run(QStringLiteral("ATTACH DATABASE ':memory:' AS %1").arg(schema));
    run(QStringLiteral("CREATE TABLE %1.primary_keys (table_name TEXT, key_name TEXT, "
                       "position INTEGER, column_name TEXT)")
            .arg(schema));
    for (const QString &fileName : files) {
        const FileTable table = readParadoxTable(QDir(folder).filePath(fileName));
        loadFileTable(db, table, fileName);
        // The position counts from 1: a table Itens keyed on Pedido and Item stores (Itens,
        // PK_Itens, 1, Pedido) and (Itens, PK_Itens, 2, Item). A table without a key adds no row.
        for (int i = 0; i < table.primaryKey.size(); ++i)
            run(QStringLiteral("INSERT INTO %1.primary_keys VALUES (?, ?, ?, ?)").arg(schema),
                {table.name, QStringLiteral("PK_") + table.name, i + 1, table.primaryKey.at(i)});
    }
}

} // namespace

QSqlDatabase openFileSource(TTypeConnectionDB kind, const QString &path,
                            const FileSourceOptions &options, const QString &connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    // An in-memory database belongs to this connection alone and is gone once it closes, so a
    // second connection would not see its tables.
    db.setDatabaseName(QStringLiteral(":memory:"));
    try {
        if (!db.open()) {
            throw Error(QStringLiteral("Não foi possível abrir o banco SQLite interno: %1")
                            .arg(db.lastError().text()));
        }
        const QString target = path.trimmed();
        switch (kind) {
        case tcCSV:
            openCsvFolder(db, target, options);
            break;
        case tcExcel:
            openExcelWorkbook(db, target);
            break;
        case tcParadox:
            openParadoxFolder(db, target);
            break;
        case tcAccess:
            requireFile(target);
            loadAccessDatabase(db, target, options);
            break;
        default:
            throw Error(QStringLiteral("Este tipo de conexão não é uma origem de arquivos."));
        }
    } catch (...) {
        db.close();
        // removeDatabase expects nothing to use the connection any more. The openers' queries were
        // destroyed as the exception left them, and this handle has to let go as well before the
        // name is removed.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        throw;
    }
    return db;
}

} // namespace tolvaren
