/*
 * Turns a plain text log into HTML and shows it in a text browser with clickable web addresses.
 * logHtml() converts without touching the window; the constructor displays its result and passes a
 * clicked address to openUrl. That member is read at the moment of the click, so a caller may
 * replace it after construction.
 */
#include "schedules/frmconslogagendamento.h"

#include "common/childprocess.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tolvaren {

QString TfrmConsLogAgendamento::logHtml(const QString &log)
{
    static const QRegularExpression address(QStringLiteral(R"((https?://[^\s<>"]+))"));
    // CR LF is replaced first; the other order would make two line breaks of each pair.
    QString text = log;
    // Runs end their lines with a lone carriage return or CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QString html;
    qsizetype from = 0;
    // Text between matches is escaped piece by piece, so markup in the log stays text while the
    // anchors stay real. With an address at positions 10 to 29, a round escapes 0 to 9, adds the
    // link and sets from to 30.
    for (auto it = address.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        html += text.mid(from, m.capturedStart() - from).toHtmlEscaped();
        const QString url = m.captured(1).toHtmlEscaped();
        html += QStringLiteral("<a href=\"%1\">%1</a>").arg(url);
        from = m.capturedEnd();
    }
    html += text.mid(from).toHtmlEscaped();
    // pre-wrap keeps newlines and runs of spaces, which HTML would otherwise fold into one space.
    return QStringLiteral("<div style=\"white-space: pre-wrap\">") + html +
           QStringLiteral("</div>");
}

TfrmConsLogAgendamento::TfrmConsLogAgendamento(QWidget *owner, const QString &log) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmConsLogAgendamento"));
    setWindowTitle(tr("Consulta Log Execução Conversão"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(760, 480);
    memLog = new QTextBrowser(this);
    memLog->setObjectName(QStringLiteral("memLog"));
    // Links go through our own start, which hands the browser none of the engine's files.
    memLog->setOpenLinks(false);
    openUrl = [](const QUrl &url) { openUrlExternally(url); };
    connect(memLog, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) {
        if (openUrl)
            openUrl(url);
    });
    memLog->setHtml(logHtml(log));
    btnFechar = new QPushButton(tr("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memLog);
    layout->addLayout(row);
}

} // namespace tolvaren
