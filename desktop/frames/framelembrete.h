#pragma once

#include "base/frameprincipal.h"

#include <functional>

class QTextEdit;

namespace tolvaren {

// Step 3: the project's reminder note.
class TfrmFrameLembrete : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameLembrete(QWidget *parent = nullptr);

    QTextEdit *memLembrete = nullptr;
    std::function<QString(int projectId)> GetLembrete;
    std::function<void(int projectId, const QString &text)> SetLembrete;
};

} // namespace tolvaren
