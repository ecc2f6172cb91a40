#pragma once

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace tolvaren {

// One row of ZARN_VARIAVEIS as the register shows and stores it.
struct UserVariable
{
    int id = 0;
    int group = 1;       // ZARN_VARIAVEIS_TIPO: 1 public, 2 private
    QVariant projectId;  // NULL for a public variable
    QString name;        // without "@"
    QString type = QStringLiteral("C");
    QString value;
    QString description;
};

// The repository side of the user variables register. Every value reaches SQL as a bound
// parameter; failures raise tolvaren::Error with the database's text.
class TUserVariables
{
public:
    // `db` invalid: the data module's repository connection.
    explicit TUserVariables(QSqlDatabase db = {});

    // The public variables and the private ones of the project, by id.
    QList<UserVariable> list(int projectId) const;
    UserVariable load(int id) const;
    // Inserts (id 0) or updates a variable and returns its id. An update keeps the group and
    // the project; an insert takes them from the group: public has no project.
    int save(const UserVariable &variable, int projectId);
    void remove(int id);
    // Moves a variable to a group: public loses its project, private takes `projectId`.
    void move(int id, int group, int projectId);

    // Why a name cannot be stored (the register's warnings), empty when it can. The name is
    // taken trimmed.
    static QString nameProblem(const QString &name);
    // The name of another variable that substitution would confuse with `name` (the same
    // letters in any case) where both are seen: a public one is seen by every project, a
    // private one by its project and the public ones. Empty when none.
    QString clashingName(const QString &name, int group, int projectId, int ownId) const;

    // Why substitution would refuse the value for a variable of that type (a number that is
    // none, a date that is none), empty when it takes it.
    static QString valueProblem(const QString &name, const QString &type, const QString &value);

    // A date value as the variables store it and as substitution reads it (the workstation's
    // short date), and back; an invalid date for a text that is none.
    static QString dateText(const QDate &date);
    static QDate parseDate(const QString &text);

private:
    QSqlDatabase m_db;
};

} // namespace tolvaren
