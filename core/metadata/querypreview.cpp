#include "metadata/querypreview.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "dml/sourcestatement.h"
#include "files/filesql.h"
#include "metadata/fielddescribe.h"
#include "sql/sqlsplitter.h"

#include <QCoreApplication>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {
namespace {

// Shown when a query window has nothing to run.
struct QueryPreviewText
{
    Q_DECLARE_TR_FUNCTIONS(QueryPreviewText)
};

// Result columns may repeat a name (a.ID, b.ID); the grid needs them apart.
QString uniqueName(const QString &name, QSet<QString> &used)
{
    QString candidate = name.isEmpty() ? QStringLiteral("COLUMN") : name;
    for (int n = 1; used.contains(candidate.toUpper()); ++n)
        candidate = name + QLatin1Char('_') + QString::number(n);
    used.insert(candidate.toUpper());
    return candidate;
}

// Texts keep their full length in a preview; the grid shows what the row holds.
TFieldType previewKind(TFieldType kind)
{
    switch (kind) {
    case ftString:
    case ftWideString:
    case ftGuid:
        return ftMemo;
    case ftBytes:
    case ftVarBytes:
        return ftBlob;
    case ftUnknown:
        return ftMemo;
    case ftBCD:
    case ftFMTBcd:
        // The table keeps these as doubles; the preview shows the digits the server sent.
        return ftMemo;
    default:
        return kind;
    }
}

} // namespace

QString PreviewStatement(const QString &text, int maxRows, int side, const PreviewContext &context,
                         ConnectionClass &family)
{
    QString sql = BuildPreviewSelect(text, side, family, context.SourceEngine, context.TargetEngine,
                                     context.BracketOdbcSource, maxRows, context.SourceVersion,
                                     context.TargetVersion);
    if (context.Filter)
        sql = context.Filter(sql);
    if (side == 0 || side == 1)
        sql = sourceQuerySql(side == 0 ? context.SourceEngine : context.TargetEngine, sql);
    return sql;
}

QStringList PreviewErrorLines(const QString &message, ConnectionClass family,
                              const PreviewContext &context)
{
    QStringList lines{message};
    if (family == ConnectionClass::SQLConnection && context.SourceEngine == QLatin1String("Informix") &&
        message.toUpper().contains(QLatin1String("UNKNOWN"))) {
        lines.append(QStringLiteral("Verifique o client instalado se é compatível "
                                    "com a versão instalada do informix."));
        lines.append(
            QStringLiteral("Caso for diferente faz necessário atualizar a versão correta do client."));
    }
    return lines;
}

QueryPreview PreviewQuery(const QString &text, int maxRows, int side, QSqlDatabase &db,
                          const PreviewContext &context)
{
    QueryPreview preview;
    if (text.trimmed().isEmpty()) {
        showWarning(QueryPreviewText::tr("Não há SQL a ser executado."));
        return preview;
    }
    ConnectionClass family = ConnectionClass::None;
    const QString sql = PreviewStatement(text, maxRows, side, context, family);
    preview.statement = sql;
    // A driver given several statements runs them all and answers for one: what the others
    // did, or their errors, would go unseen. Nothing is sent then.
    if (family == ConnectionClass::SQLConnection || family == ConnectionClass::ZConnection ||
        family == ConnectionClass::ADOConnection) {
        qsizetype count = 0;
        try {
            count = SplitSqlScript(text, side == 1 ? context.TargetEngine : context.SourceEngine).size();
        } catch (const Error &) {
            // A text the splitter cannot read goes to the server, which says what is wrong.
        }
        if (count > 1) {
            preview.errorLines
                << QueryPreviewText::tr("O texto contém %1 instruções SQL e aqui se executa uma por vez: "
                                        "nada foi enviado ao servidor. Para executar várias instruções "
                                        "use Executar Scripts.")
                       .arg(count);
            return preview;
        }
    }

    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Exact decimals are shown as the server holds them, never through a double.
    query.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!query.exec(sql)) {
        preview.errorLines = PreviewErrorLines(query.lastError().text(), family, context);
        return preview;
    }
    if (!query.isSelect()) {
        // A statement without a result (an INSERT, an UPDATE ...) ran: say so, never that
        // it failed.
        preview.errorLines << QueryPreviewText::tr("Instrução executada com sucesso. Registros "
                                                   "afetados: %1.")
                                  .arg(query.numRowsAffected());
        return preview;
    }
    const TFieldInfos fields = describeQueryFields(db, query);
    auto rows = std::make_unique<TMemTable>();
    QSet<QString> used;
    for (const TFieldInfo &field : fields)
        rows->AddFieldDef(uniqueName(field.name, used), previewKind(field.dataType));
    rows->CreateDataSet();
    // Only the asked rows are read: the rest of a large table stays on the server.
    for (int count = 0; (maxRows < 0 || count < maxRows) && query.next(); ++count) {
        QVariantList values;
        values.reserve(fields.size());
        for (int i = 0; i < fields.size(); ++i)
            values.append(query.value(i));
        rows->AppendRecord(values);
    }
    rows->First();
    preview.rows = std::move(rows);
    return preview;
}

} // namespace tolvaren
