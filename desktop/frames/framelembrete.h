#pragma once

#include "base/frameprincipal.h"

class QTextEdit;

namespace tolvaren {

// Step 3: the project's reminder note, a rich text kept as RTF in the project's row.
class TfrmFrameLembrete : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameLembrete(QWidget *parent = nullptr);

    QTextEdit *memLembrete = nullptr; // DbRichEditLembrete

    // Loads the note of the project into the editor (an empty editor without a repository).
    void GetLembrete(int iZarnConversao_id);
    // Stores the editor's content as the project's note and empties the editor. A store that
    // fails is reported and the text stays in the editor, so nothing typed is lost.
    bool SetLembrete(int iZarnConversao_id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tolvaren
