/*
 * Runs a project's validation rules and gathers their rows into one RTF report plus plain error
 * lines. RunValidations loads the rules from the repository, prepares each statement and sends it
 * to the source or target connection, or to the document reader when the source is XML or CouchDB.
 * Both ways end in the same RuleRows, so rowsPiece formats them without knowing where they came
 * from. Failures travel as Error: those raised inside a rule's own try block become error lines
 * and the loop goes on, while earlier ones reach the caller.
 */
#include "validation/runvalidations.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "sql/sqltext.h"
#include "sql/variables.h"
#include "text/rtfdocument.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {
namespace {

// Byte arrays are decoded as UTF-8 explicitly, so text that a driver hands over as a blob reads
// the same as an ordinary string column.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

// One rule's rows as the report writes them: column names and each row's values as text.
struct RuleRows
{
    QStringList names;
    QList<QStringList> rows;
};

RuleRows readRows(const QString &sql, QSqlDatabase db)
{
    QSqlQuery query(db);
    // Forward-only has to be set before exec; it lets the driver avoid caching rows that are read
    // once, in order.
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw Error(query.lastError().text());
    RuleRows out;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        out.names.append(record.fieldName(i).trimmed());
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < record.count(); ++i)
            values.append(textOf(query.value(i)).trimmed());
        out.rows.append(values);
    }
    // next() returns false both at the end of the rows and when a fetch fails, so the error is
    // checked again here. Without it a result cut short would be reported as complete.
    if (query.lastError().isValid())
        throw Error(query.lastError().text());
    return out;
}

// Gives a document table the same shape as readRows gives a query: trimmed names first, then each
// row's values in field order.
RuleRows readDocumentRows(TMemTable &table)
{
    RuleRows out;
    for (const auto &field : table.FieldDefs())
        out.names.append(field.name.trimmed());
    for (int row = 0; row < table.RecordCount(); ++row) {
        QStringList values;
        for (int i = 0; i < table.FieldCount(); ++i)
            values.append(textOf(table.valueAt(row, i)).trimmed());
        out.rows.append(values);
    }
    return out;
}

QString rowsPiece(const RuleRows &found, int layout)
{
    QString out;
    for (const QStringList &row : found.rows) {
        out += QStringLiteral("\\par ");
        QString line;
        // A layout other than 0 or 1 never enters this loop, so such a row is written as its end
        // marker alone.
        for (int i = 0; i < found.names.size() && (layout == 0 || layout == 1); ++i) {
            const QString piece = rtfEscapeText(found.names.at(i)) + QStringLiteral(" : \\b ") +
                                  rtfEscapeText(row.value(i));
            if (layout == 0) {
                out += piece + QStringLiteral("\\b0\\par ");
                continue;
            }
            out += piece + QStringLiteral("\\b0   ");
            line += piece + QStringLiteral("\\b0   ");
            // The length counts the RTF codes too. A column ID with value 7 gives a piece of 15
            // characters, so with pieces of that size the break comes after the seventh column, at
            // 105.
            if (line.size() > 100) {
                out += QStringLiteral("\\par ");
                line.clear();
            }
        }
        if (layout == 1)
            out += QStringLiteral("\\par ");
        // value(0) gives an empty text for a row without columns, so the marker is still written.
        out += QString(111, QLatin1Char('-')) + QStringLiteral(" Fim Registro (\\b ") +
               rtfEscapeText(row.value(0)) + QStringLiteral("\\b0) \\par");
    }
    return out;
}

} // namespace

ValidationReport RunValidations(const ValidationRunRequest &request, QSqlDatabase source,
                                QSqlDatabase target, QSqlDatabase repository,
                                const ValidationDocumentReader &documents)
{
    bool isNumber = false;
    int layout = GetConfigValue(QStringLiteral("DEFAULT_REGIST_VALID"), QStringLiteral("0"),
                                repository, true)
                     .trimmed()
                     .toInt(&isNumber);
    // A setting that is not a number counts as 0, one line per column. A number such as 2 is kept
    // and leaves just the end markers.
    if (!isNumber)
        layout = 0;
    QString sql = QStringLiteral("SELECT ZARN_VALIDACOES_ID, ZARN_VALIDACOES_DESC, "
                                 "ZARN_VALIDACOES_SQL, ZARN_VALIDACOES_TYPE_FIND FROM "
                                 "ZARN_VALIDACOES WHERE ZARN_CONVERSAO_ID = ?");
    QVariantList params{request.projectId};
    if (request.validationId != 0) {
        sql += QStringLiteral(" AND ZARN_VALIDACOES_ID = ?");
        params.append(request.validationId);
    }
    struct Rule
    {
        QString description;
        QString sql;
        int side = 0;
    };
    // All rules are copied out before the first one runs. The block ends the repository query
    // there, so it is not left open while the variables are read from the same connection.
    QList<Rule> rules;
    {
        QSqlQuery q = runRepositoryQuery(repository, sql, params);
        while (q.next())
            rules.append({q.value(1).toString().trimmed(), textOf(q.value(2)), q.value(3).toInt()});
    }

    ValidationReport report;
    QString body;
    for (const Rule &rule : std::as_const(rules)) {
        // A null or non-numeric type becomes 0 through toInt and is skipped here as well.
        if (rule.side != 1 && rule.side != 2)
            continue;
        const bool onSource = rule.side == 1;
        const QString engine = onSource ? request.sourceEngine : request.targetEngine;
        const QString version = onSource ? request.sourceVersion : request.targetVersion;
        QString text = StripSqlComments(rule.sql, request.sourceEngine);
        // The text is declared outside the try so that the handler can report it. If replacing the
        // variables raises, the assignment has not happened and the error lines show the statement
        // with its variables still in place.
        try {
            text = ReplaceAtVariables(text, request.projectId, repository,
                                      request.sourceFileFolder, nullptr, 0, 0, nullptr,
                                      SqlTextTarget{engine});
            // Stays empty for a document target, without a reader or when the reader returns null;
            // the rule's heading is then written with no rows under it.
            RuleRows found;
            const ConnectionClass family = GetConnectionClass(engine, version);
            if (family == ConnectionClass::XmlConnection ||
                family == ConnectionClass::CouchConnection) {
                // A document target has nothing to query.
                if (onSource && documents) {
                    std::unique_ptr<TMemTable> rows = documents(text, 0);
                    if (rows)
                        found = readDocumentRows(*rows);
                }
            } else {
                found = readRows(text, onSource ? source : target);
            }
            // Appended after the rows were read in full, so a rule that fails leaves no heading in
            // the document.
            body += QStringLiteral("\\b Ocorrência: ") + rtfEscapeText(rule.description) +
                    QStringLiteral("\\b0\\par ") + rowsPiece(found, layout);
        } catch (const Error &error) {
            report.errorLines << QStringLiteral("Erro ao Executar SQL:") << text << error.message();
        }
    }
    // The opening group is closed by the brace added after the body, so the result is a complete
    // document even when no rule ran.
    report.rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil"
                                "\\fcharset0 Tahoma;}}\\viewkind4\\uc1\\pard\\b\\f0\\fs16 ") +
                 body + QLatin1Char('}');
    return report;
}

} // namespace tolvaren
