#pragma once

#include <QSqlError>
#include <QString>

namespace tolvaren {

// The server's own message when the driver has one (it names the object and the cause),
// else the driver's whole text.
inline QString sqlErrorText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

} // namespace tolvaren
