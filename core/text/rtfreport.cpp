/*
 * Builds report pieces as RTF strings and keeps nothing between calls. The table, total and
 * validation functions assemble a body from fixed control words and text escaped through text(),
 * then hand it to rtfReportPiece, which adds the header and the closing brace. Dates pass through
 * stamp and elapsed, which turn an invalid one into an empty string, so the label stays and its
 * value is blank.
 */
#include "text/rtfreport.h"

#include "format/datetime.h"
#include "format/formatdatetime.h"
#include "text/rtfdocument.h"

#include <QTime>

namespace tolvaren {

namespace {

// Labels go through here as well as values, because some hold letters such as "é" that RTF needs
// as escapes.
QString text(const QString &plain)
{
    return rtfEscapeText(plain);
}

QString stamp(const QDateTime &value)
{
    return value.isValid() ? FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), toTDateTime(value)) : QString();
}

// The time between two times of day, whatever their order, as "hh:mm:ss".
QString elapsed(const QDateTime &start, const QDateTime &end)
{
    if (!start.isValid() || !end.isValid())
        return {};
    // 10:00:00 and 08:30:00 give -5400 seconds, taken as 5400, so "01:30:00". The difference stays
    // below 86400, so addSecs does not wrap past midnight.
    const int seconds = qAbs(start.time().secsTo(end.time()));
    return QTime(0, 0).addSecs(seconds).toString(QStringLiteral("hh:mm:ss"));
}

const QString kRule = QStringLiteral(
    "---------------------------------------------------------------------------------------------------"
    "------------------------------");

} // namespace

QString rtfReportPiece(const QString &body)
{
    // The blank after \fs16 ends that control word, so a body that starts with a digit is not read
    // as part of the size. The last brace closes the group opened before \rtf1, so braces in the
    // body must be balanced.
    return QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1046{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}"
                          "\\viewkind4\\uc1\\pard\\b\\f0\\fs16 ") +
           body + QLatin1Char('}');
}

QString elapsedTimesTablePiece(const QString &table, const QDateTime &start, const QDateTime &end)
{
    return rtfReportPiece(QStringLiteral("\\b ") + text(QStringLiteral("Tabela: ") + table.trimmed()) +
                          QStringLiteral("\\b0\\par ") + text(QStringLiteral("Data/Hora Inicio.....: ") + stamp(start)) +
                          QStringLiteral("\\par ") + text(QStringLiteral("Data/Hora Término.: ") + stamp(end)) +
                          QStringLiteral("\\par ") + text(QStringLiteral("Tempo Decorrido....: ")) +
                          QStringLiteral("\\b ") + elapsed(start, end) + QStringLiteral("\\b0\\par ") + kRule +
                          QStringLiteral("\\par "));
}

QString elapsedTimesTotalPiece(const QDateTime &start, const QDateTime &end)
{
    return rtfReportPiece(QStringLiteral("\\line\\b ") +
                          text(QStringLiteral("Informações Gerais - Tempo Decorrido Total ")) +
                          QStringLiteral("\\b0\\par ") + text(QStringLiteral("Data/Hora Inicio.....: ") + stamp(start)) +
                          QStringLiteral("\\par ") + text(QStringLiteral("Data/Hora Término.: ") + stamp(end)) +
                          QStringLiteral("\\par ") + text(QStringLiteral("Tempo Decorrido Total....: ")) +
                          QStringLiteral("\\b ") + elapsed(start, end) + QStringLiteral("\\b0\\par "));
}

QString validationOccurrencePiece(const QString &description, const QStringList &fieldNames,
                                  const QList<QStringList> &rows, bool sideBySide)
{
    QString body = QStringLiteral("\\b ") + text(QStringLiteral("Ocorrência: ") + description) +
                   QStringLiteral("\\b0\\par ");
    for (const QStringList &row : rows) {
        int lineLength = 0;
        for (int i = 0; i < fieldNames.size(); ++i) {
            // A row shorter than the field list gives an empty value here instead of an
            // out-of-range access.
            const QString value = row.value(i);
            body += text(fieldNames.at(i)) + QStringLiteral(" : \\b ") + text(value) + QStringLiteral("\\b0");
            if (!sideBySide) {
                body += QStringLiteral("\\par ");
                continue;
            }
            // The 5 covers " : " and the two blanks that stay visible of the three below, since
            // the first one ends \b0. Sizes are taken before escaping, so an accented letter
            // counts as one. With fields of 45 the sum runs 45, 90, 135, and the break follows the
            // third.
            lineLength += int(fieldNames.at(i).size() + value.size()) + 5;
            if (lineLength >= 100) {
                body += QStringLiteral("\\line ");
                lineLength = 0;
            } else {
                body += QStringLiteral("   ");
            }
        }
        if (sideBySide)
            body += QStringLiteral("\\par ");
        // An empty row leaves the parentheses empty. The ")" itself ends \b0, so no blank is
        // needed there.
        body += QStringLiteral("--------------------------------------------------------------------------------------"
                               "------------------------- Fim Registro (\\b ") +
                text(row.value(0)) + QStringLiteral("\\b0) \\par ");
    }
    return rtfReportPiece(body);
}

QString validationErrorPiece(const QString &description, const QString &sql, const QString &error)
{
    return rtfReportPiece(QStringLiteral("\\b ") + text(QStringLiteral("Ocorrência: ") + description) +
                          QStringLiteral("\\b0\\par ") + text(QStringLiteral("Erro ao Executar SQL:")) +
                          QStringLiteral("\\par ") + text(sql) + QStringLiteral("\\par ") + text(error) +
                          QStringLiteral("\\par "));
}

} // namespace tolvaren
