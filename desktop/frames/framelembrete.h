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
    // Stores what the user changed in the editor as the project's note; the text stays in the
    // editor, so that the next edit goes on from it. An editor nobody changed since the load
    // writes nothing: a note that could not be loaded is never overwritten by an empty editor.
    // A store that fails is reported and the text stays to be stored again. True when the
    // note is stored (or there was nothing to store).
    bool SetLembrete(int iZarnConversao_id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tolvaren
