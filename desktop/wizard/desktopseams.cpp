#include "wizard/desktopseams.h"

#include "common/messagesink.h"

namespace tolvaren {

DesktopSeams &desktopSeams()
{
    static DesktopSeams seams;
    return seams;
}

QString windowNotAvailableText()
{
    return QStringLiteral("Esta janela ainda não está disponível neste programa.");
}

void showWindowNotAvailable()
{
    showInformation(windowNotAvailableText());
}

} // namespace tolvaren
