#include "files/accessreader.h"

#include "common/error.h"
#include "files/csvtablemodule.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace tolvaren {

namespace {

// The mdbtools programs: the ODBC driver of the same package cannot be driven by QODBC
// (it refuses every cursor-type setting), so the tables are exported and read back.
QByteArray runTool(const QString &tool, const QStringList &arguments, const QString &shown,
                   QIODevice *output = nullptr)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        throw Error(QStringLiteral("O programa %1 não foi encontrado; instale o pacote mdbtools "
                                   "para ler bancos Access.")
                        .arg(tool));
    }
    QProcess process;
    if (auto *target = qobject_cast<QTemporaryFile *>(output))
        process.setStandardOutputFile(target->fileName());
    process.start(program, arguments);
    if (!process.waitForStarted() || !process.waitForFinished(-1) ||
        process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        const QString why = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw Error(
            QStringLiteral("Não foi possível ler o banco Access \"%1\"%2")
                .arg(shown, why.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + why));
    }
    return output ? QByteArray() : process.readAllStandardOutput();
}

CsvLayout::Column columnOf(const QString &name, const QString &schemaType)
{
    CsvLayout::Column column;
    column.name = name;
    const QString type = schemaType.toLower();
    if (type.startsWith(u"int") || type == u"long" || type == u"byte")
        column.type = CsvLayout::Type::Integer;
    else if (type == u"real" || type.startsWith(u"double") || type.startsWith(u"numeric") ||
             type == u"float" || type == u"money" || type.startsWith(u"decimal"))
        column.type = CsvLayout::Type::Double;
    else if (type.startsWith(u"date"))
        column.type = CsvLayout::Type::DateTime;
    else if (type.startsWith(u"bool"))
        column.type = CsvLayout::Type::Boolean;
    else if (type.contains(u"blob") || type.contains(u"binary") || type == u"ole")
        column.type = CsvLayout::Type::HexBlob;
    else if (!type.startsWith(u"varchar") && !type.startsWith(u"char"))
        column.width = 0; // memo
    return column;
}

} // namespace

void loadAccessDatabase(CsvTableModule &module, const QString &path,
                        const FileSourceOptions &options)
{
    const QString shown = QDir::toNativeSeparators(path);
    const bool accdb = options.version.compare(u"ACCDB", Qt::CaseInsensitive) == 0 ||
                       path.endsWith(u".accdb", Qt::CaseInsensitive);
    if (accdb && options.workgroup) {
        throw Error(
            QStringLiteral("O banco Access \"%1\" está no formato ACCDB, que não usa arquivo "
                           "de grupo de trabalho: desmarque a segurança por grupo de "
                           "trabalho ou use um banco MDB.")
                .arg(shown));
    }

    // Names go after "--" and the path is absolute, so that neither is taken for an option.
    const QString file = QFileInfo(path).absoluteFilePath();
    const QStringList tables =
        QString::fromUtf8(runTool(QStringLiteral("mdb-tables"),
                                  {QStringLiteral("-1"), QStringLiteral("--"), file}, shown))
            .split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression columnLine(QStringLiteral(R"(^\s*`(.*)`\s+([^,\s]+))"));
    for (const QString &table : tables) {
        if (table.startsWith(u"MSys", Qt::CaseInsensitive) || table.startsWith(u'~'))
            continue; // the engine's catalogue and hidden query tables
        CsvLayout layout;
        layout.fileName = table;
        layout.encoding = "UTF-8";
        const QStringList schemaArguments{QStringLiteral("--table=") + table, QStringLiteral("--"),
                                          file, QStringLiteral("sqlite")};
        const QString schema =
            QString::fromUtf8(runTool(QStringLiteral("mdb-schema"), schemaArguments, shown));
        bool inTable = false;
        for (const QString &line : schema.split(u'\n')) {
            if (line.startsWith(u"CREATE TABLE")) {
                inTable = true;
                continue;
            }
            if (!inTable)
                continue;
            if (line.trimmed().startsWith(u')'))
                break;
            const QRegularExpressionMatch match = columnLine.match(line);
            if (match.hasMatch())
                layout.columns.append(columnOf(match.captured(1), match.captured(2)));
        }
        if (layout.columns.isEmpty())
            continue;

        auto exported = std::make_unique<QTemporaryFile>();
        if (!exported->open())
            throw Error(QStringLiteral("Não foi possível criar um arquivo temporário."));
        // Dates as the DATETIME columns hold them; binary data as hex.
        runTool(QStringLiteral("mdb-export"),
                {QStringLiteral("-H"), QStringLiteral("-b"), QStringLiteral("hex"),
                 QStringLiteral("-D"), QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-T"),
                 QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("--"), file, table},
                shown, exported.get());
        layout.path = exported->fileName();
        module.createTable(table, layout, std::move(exported));
    }
}

} // namespace tolvaren
