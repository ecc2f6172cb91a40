/*
 * Shows a project's reminder note in a rich text editor and moves it between the editor and the
 * repository as RTF. GetLembrete fills the editor and clears the document's modified flag.
 * SetLembrete writes only while that flag is set, and the event filter calls it when the editor
 * loses the focus, so the flag is what ties loading and saving together.
 */
#include "framelembrete.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "frmzarnwizardgif.h"
#include "repository/projectfolders.h"
#include "repository/repositoryrows.h"
#include "text/rtfdocument.h"
#include "waitwindowguard.h"

#include <QKeyEvent>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tolvaren {

TfrmFrameLembrete::TfrmFrameLembrete(QWidget *parent) : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmLembrete"));
    memLembrete = new QTextEdit(this);
    memLembrete->setObjectName(QStringLiteral("memLembrete"));
    memLembrete->setAcceptRichText(true);
    memLembrete->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memLembrete->setFrameShape(QFrame::NoFrame);
    memLembrete->installEventFilter(this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memLembrete);
}

void TfrmFrameLembrete::GetLembrete(int iZarnConversao_id)
{
    memLembrete->clear();
    QSqlDatabase db = repositoryConnection();
    if (iZarnConversao_id > 0 && db.isOpen()) {
        try {
            rtfToDocument(ReadProjectNote(iZarnConversao_id, db), *memLembrete->document());
        } catch (const Error &error) {
            showError(error.message());
        }
    }
    // Filling the document can mark it as modified, so the flag is cleared last; otherwise leaving
    // an untouched editor would write the note back.
    memLembrete->document()->setModified(false);
}

bool TfrmFrameLembrete::SetLembrete(int iZarnConversao_id)
{
    if (!memLembrete->document()->isModified())
        return true;
    QSqlDatabase db = repositoryConnection();
    // The flag stays set on this path, so the text still counts as unsaved.
    if (iZarnConversao_id <= 0 || !db.isOpen())
        return false;
    try {
        WriteProjectNote(iZarnConversao_id, documentToRtf(*memLembrete->document()), db);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte erro ao salvar Lembrete: ") + error.message());
        return false;
    }
    memLembrete->document()->setModified(false);
    return true;
}

bool TfrmFrameLembrete::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == memLembrete) {
        if (event->type() == QEvent::FocusOut) {
            SetLembrete(currentConnections().CurrentProjectId);
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // F2 is swallowed here and does not reach the editor.
            if (key == Qt::Key_F2)
                return true;
            if (key == Qt::Key_F1) {
                TfrmZarnWizardGif help(this, QStringLiteral("Lembrete.hlp"));
                execModal(help);
                return true;
            }
        }
    }
    return TfrmFramePrincipal::eventFilter(watched, event);
}

} // namespace tolvaren
