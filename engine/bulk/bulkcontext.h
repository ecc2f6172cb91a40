#pragma once

#include "run/runcontrol.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace tolvaren {

class TCodeImplement;
class TRunSource;

// The settings of a bulk insert run for its target engine, read once per run.
struct TBulkSettings
{
    QString targetEngine;
    QString targetVersion;
    QString sourceEngine;
    QString sourceVersion;
    QString physicalFolder; // the working folder as the target server sees it
    QString mappedFolder;   // the same folder as this computer sees it
    QString delimiter;
    QString removeFiles = QStringLiteral("S");
    QString dateFormat;
    QString timeFormat;
    QString dateTimeFormat;
    QString timestampFormat;
    QString codePage; // SQL Server's CODEPAGE clause
    QString terminator = QStringLiteral(";");
    QString contact; // the support address of the failure reports
    int projectId = 0;
    int maxErrors = 0;
    bool abortOnErrors = false;
    bool ignoreCache = false;
    qint64 threadId = 0;
    bool removeAfterLoad() const { return removeFiles == QLatin1String("S"); }
};

// One table of the run: its name and id, its log lines and log state (-1 unchanged, 3
// failed), and where its lines go.
struct TBulkTable
{
    QString name;
    int id = 0;
    QStringList log;
    int logState = -1;
    std::function<void(const QString &)> memo; // may be empty
    qint64 threadId = 0;
    // Mode 1 ("Limpar Dados Tabela Destino"): the DELETE that runs in the load's own
    // transaction, so that a failed or stopped load leaves the target's rows in place.
    QString emptyStatement;
    bool endRun = false; // the table's failure ends the run
    bool extractionCut = false; // the extraction ended before the source's last row

    // A progress line: memo and table log.
    void line(const QString &text)
    {
        if (memo)
            memo(text);
        log.append(text);
    }
    void memoOnly(const QString &text)
    {
        if (memo)
            memo(text);
    }
    void failed() { logState = 3; }
    QString suffix() const { return QStringLiteral(" Thread (") + QString::number(threadId) + u')'; }
    QString runSuffix() const { return QStringLiteral(" Thread(") + QString::number(threadId) + u')'; }
};

// What an extraction reads from: the source, the table's query and the repository.
struct TBulkSource
{
    TRunSource *source = nullptr;
    QSqlDatabase repository;
    QString sql;          // the table's source query, variables replaced
    TRunControl *control = nullptr;
    TCodeImplement *host = nullptr; // the run's user-code host; null when no field has code
    // Set when the table's file is a pipe the target server is reading while it is written:
    // tells whether the reading side is still there.
    std::function<bool()> pipeReaderAlive;
};

} // namespace tolvaren
