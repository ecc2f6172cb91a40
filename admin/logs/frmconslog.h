#pragma once

#include <QDialog>
#include <memory>

class QPushButton;

namespace tolvaren {

class TDataGrid;
class TMemTable;

// "Logs": the stored runs of every project, one row per run (project and run sequence) with
// its earliest table start and latest table end, and below it the tables of the current run
// with their times, an error mark and their log text. Read only; the runs are read when the
// window is made.
class TfrmConsLog : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmConsLog(QWidget *owner = nullptr);
    ~TfrmConsLog() override;

    TDataGrid *gridGerLogs = nullptr;
    TDataGrid *gridDetailLog = nullptr;
    QPushButton *btnClose = nullptr;

    TMemTable &cdsLogHeader() const { return *m_header; }
    TMemTable &cdsLogDetail() const { return *m_detail; }

    void LoadRuns();
    // The tables of the header's current run.
    void LoadRunTables();

private:
    std::unique_ptr<TMemTable> m_header;
    std::unique_ptr<TMemTable> m_detail;
};

} // namespace tolvaren
