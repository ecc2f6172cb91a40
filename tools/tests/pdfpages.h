#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace tolvaren::test {

// How many pages a PDF file holds (its page objects, not the page tree); -1 when unreadable.
inline int pdfPages(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

} // namespace tolvaren::test
