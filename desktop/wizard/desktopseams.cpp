/*
 * Holds the one set of hooks the program shares, built on first use, and the message shown when a
 * window's hook is not connected.
 */
#include "wizard/desktopseams.h"

#include "common/messagesink.h"

#include <QCoreApplication>

namespace tolvaren {

DesktopSeams &desktopSeams()
{
    static DesktopSeams seams;
    return seams;
}

QString windowNotAvailableText()
{
    return QCoreApplication::translate("tolvaren::TfrmPrincipalTolvar",
                                       "Esta janela ainda não está disponível neste programa.");
}

void showWindowNotAvailable()
{
    showInformation(windowNotAvailableText());
}

} // namespace tolvaren
