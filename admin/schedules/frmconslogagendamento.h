#pragma once

#include <QDialog>
#include <QUrl>

#include <functional>

class QPushButton;
class QTextBrowser;

namespace tolvaren {

// "Consulta Log Execução Conversão": the run log of one schedule row, read only; web
// addresses in it are links.
class TfrmConsLogAgendamento : public QDialog
{
    Q_OBJECT

public:
    TfrmConsLogAgendamento(QWidget *owner, const QString &log);

    QTextBrowser *memLog = nullptr;
    QPushButton *btnFechar = nullptr;
    // Opens a clicked link; by default the desktop's program, started clean (openUrlExternally).
    std::function<void(const QUrl &)> openUrl;

    // The log as HTML: the text escaped, line breaks kept, http(s) addresses as links.
    static QString logHtml(const QString &log);
};

} // namespace tolvaren
