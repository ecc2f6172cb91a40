#pragma once

// A copy of an upgraded repository with helpers that add groups, users and permissions as
// rows, for the security and options windows.
#include "../../core/tests/repositoryfixture.h"
#include "db/firebirdroot.h"
#include "repository/repositoryrows.h"
#include "security/permissions.h"
#include "settings/configtable.h"
#include "settings/secrets.h"
#include "testsupport/modaldialogs.h"
#include "wizard/wizardstate.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace tolvaren::test {

// A home folder the program takes for its own while a test runs: its key file and the
// embedded engine's root there; leaveTestHome() lets go of both.
inline void enterTestHome(const QString &home)
{
    qputenv("TOLVAREN_HOME", home.toUtf8());
    qputenv("TOLVAREN_KEY_FILE", QDir(home).filePath(QStringLiteral("Tolvaren.key")).toUtf8());
    resetSecretKeyCache();
    ensureFirebirdRoot(home);
}
inline void leaveTestHome()
{
    qunsetenv("TOLVAREN_HOME");
    qunsetenv("TOLVAREN_KEY_FILE");
    resetSecretKeyCache();
}

class SecurityFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TOLVAREN_KEY_FILE", dir.filePath(QStringLiteral("Tolvaren.key")).toUtf8());
        resetSecretKeyCache();
        ASSERT_TRUE(UpgradedRepository::instance().created);
        db = UpgradedRepository::instance().openCopy(dir.path());
        ASSERT_TRUE(db.isOpen());
        wizardState() = WizardState{};
    }
    void TearDown() override
    {
        removeConnection(db);
        wizardState() = WizardState{};
        qunsetenv("TOLVAREN_KEY_FILE");
        resetSecretKeyCache();
    }

    int addGroup(const QString &name)
    {
        runRepositoryQuery(db, QStringLiteral("INSERT INTO ZARN_GRUPO (ZARN_GRUPO_NOME) VALUES (?)"), {name});
        return scalar(db, QStringLiteral("SELECT MAX(ZARN_GRUPO_ID) FROM ZARN_GRUPO"));
    }
    void addUser(const QString &login, int group, const QString &password, bool mustChange = false)
    {
        runRepositoryQuery(db,
                           QStringLiteral("INSERT INTO ZARN_USUARIO (ZARN_GRUPO_ID, ZARN_USUARIO_LOGIN, "
                                          "ZARN_USUARIO_NOME, ZARN_USUARIO_SENHA, ZARN_USUARIO_ALT_SENHA) "
                                          "VALUES (?, ?, ?, ?, ?)"),
                           {group, login, login, HashUserPassword(password),
                            mustChange ? QStringLiteral("S") : QStringLiteral("N")});
    }
    void allow(int group, const QStringList &names, const QString &action = QStringLiteral("S"))
    {
        for (const QString &name : names)
            runRepositoryQuery(db,
                               QStringLiteral("INSERT INTO ZARN_PERMISSAO (ZARN_GRUPO_ID, ZARN_PERMISSAO_TIPO, "
                                              "ZARN_PERMISSAO_NAME, ZARN_PERMISSAO_DESC, "
                                              "ZARN_PERMISSAO_ACTION) VALUES (?, 1, ?, ?, ?)"),
                               {group, name, name, action});
    }
    QString stored(const QString &sql, const QVariantList &params = {})
    {
        const auto r = rows(db, sql, params);
        return r.isEmpty() ? QString() : text(r.first().first());
    }
    QString config(const QString &key)
    {
        return stored(QStringLiteral("SELECT ZARN_CONFIGURACAO_VALOR FROM ZARN_CONFIGURACAO "
                                     "WHERE ZARN_CONFIGURACAO_NOME = ?"),
                      {key});
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &entry : guard.sink.entries())
            out << entry.text;
        return out;
    }

    TempDir dir;
    QSqlDatabase db;
    ScopedRecordingSink guard;
};

// Answers the next modal window of that object name (any window: an empty name) once it
// shows; the watch ends with the answer, or when the returned timer is deleted.
inline QTimer *whenWindowShows(const QString &objectName, std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, objectName, answer = std::move(answer)] {
        QWidget *shown = QApplication::activeModalWidget();
        if (!shown || !shown->isVisible() || (!objectName.isEmpty() && shown->objectName() != objectName))
            return;
        timer->stop();
        timer->deleteLater();
        answer(shown);
    });
    timer->start();
    return timer;
}

} // namespace tolvaren::test
