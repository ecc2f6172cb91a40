#include "wizard/desktopseams.h"

#include "common/messagesink.h"

namespace tolvaren {

DesktopSeams &desktopSeams()
{
    static DesktopSeams seams;
    return seams;
}

void showWindowNotAvailable()
{
    showInformation(QStringLiteral("Esta janela ainda não está disponível neste programa."));
}

} // namespace tolvaren
