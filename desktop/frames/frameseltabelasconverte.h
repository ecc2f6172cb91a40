#pragma once

#include "base/frameprincipal.h"

#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;

namespace tolvaren {

// Step 5: the tables to run ("Converte") and those left out ("Não Converte").
class TfrmFrameSelTabelasConverte : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameSelTabelasConverte(QWidget *parent = nullptr);

    QListWidget *lstBoxTablesConverte = nullptr;
    QListWidget *lstBoxTablesNacConverte = nullptr;
    QLineEdit *edtLocTableConv = nullptr;

    // The project's finished tables, "name(id)" lines (GetVerifiedTables by default).
    std::function<QString()> verifiedTables;

    bool bothListsEmpty() const;
    void clearLists();
    // Fills "Converte" with the verified tables.
    void fillConverte();
    QStringList converteLines() const;

    void SetTranslateSelTabelasConvert() {}
};

} // namespace tolvaren
