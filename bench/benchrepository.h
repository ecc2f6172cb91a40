#pragma once

// The repository a bench stores its projects in: created and upgraded on first use, then
// reused by later runs.

#include "common/messagesink.h"
#include "db/connectionfactory.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryupgrade.h"

#include <QFile>
#include <QString>

namespace tolvaren::bench {

// Makes the repository of `description` unless its file exists; the creation's own
// messages are kept quiet. Returns the reason when it cannot be made, else empty.
inline QString prepareBenchRepository(const ConnectionDescription &description)
{
    const QString path = description.arguments.database;
    if (QFile::exists(path))
        return {};
    struct Quiet : MessageSink
    {
        void show(Kind, const QString &) override {}
        bool ask(const QString &, bool answer) override { return answer; }
    } quiet;
    MessageSink *previous = setMessageSink(&quiet);
    const bool created = CreateRepositoryDatabase(path, "SYSDBA", "masterkey", "8192",
                                                  "ISO8859_1", "3");
    setMessageSink(previous);
    if (!created)
        return QStringLiteral("cannot create the repository %1").arg(path);
    QSqlDatabase db = openDescribedConnection(description, QStringLiteral("upgrade"));
    TRepositoryUpgrade upgrade(db);
    QStringList statements;
    upgrade.UpgradeRepository(statements);
    return {};
}

} // namespace tolvaren::bench
