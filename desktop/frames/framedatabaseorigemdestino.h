#pragma once

#include "base/frameprincipal.h"
#include "catalog/enginecatalog.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tolvaren {

// Step 2: the source and target connections. The connect buttons toggle between
// connecting and disconnecting their side; the connection code fills the seams.
class TfrmFrameDataBaseOrigemDestino : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameDataBaseOrigemDestino(QWidget *parent = nullptr);

    QComboBox *cbbTipoBase = nullptr;
    QComboBox *cbbFonteBasesDest = nullptr;
    QPushButton *btnConectar = nullptr;
    QPushButton *btnConectDest = nullptr;
    QCheckBox *chkSuporteTransactionDest = nullptr;

    std::function<bool()> sourceConnected;
    std::function<bool()> targetConnected;
    std::function<void()> toggleSource;
    std::function<void()> toggleTarget;
    std::function<void(int projectId, TTypeConnection side)> loadProjectValues;

    bool isSourceConnected() const { return sourceConnected && sourceConnected(); }
    bool isTargetConnected() const { return targetConnected && targetConnected(); }

    void SetTranslateDataBaseOrigemDestino() {}
};

} // namespace tolvaren
