#include "documents/xmlconnection.h"

#include <QDir>

namespace tolvaren {

QString TXmlConnection::ListFiles() const
{
    if (PathFiles.isEmpty())
        return {};
    QDir dir(PathFiles);
    // Name filters match without regard to letter case, as on the file systems the
    // projects come from.
    dir.setNameFilters({QStringLiteral("*.XML")});
    dir.setFilter(QDir::Files);
    dir.setSorting(QDir::Name);
    const QStringList names = dir.entryList();
    QString text;
    for (const QString &name : names)
        text += name + QLatin1String("\r\n");
    return text;
}

} // namespace tolvaren
