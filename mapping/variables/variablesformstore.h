#pragma once

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// One active entry of a project's variables input form with its variable.
struct VariableFormEntry
{
    int formId = 0;
    int variableId = 0;
    QString label;
    int side = 0; // ZARN_VARIAVEIS_FORM_TYPE_FIND: 0 none, 1 source, 2 target
    QString lookupSql;
    QString returnField;
    int order = 0;
    bool multiSelect = false;
    bool required = false;
    bool listTables = false;
    QString hint;
    QString name; // without "@"
    QString type; // C, N, I, D, S or R
    QString value;
};

// The repository side of the variables input form. Values reach SQL as bound parameters;
// failures raise tolvaren::Error with the database's text.
class TVariablesFormStore
{
public:
    explicit TVariablesFormStore(QSqlDatabase db = {});

    // The active entries whose variable is public or the project's, by position; texts
    // trimmed.
    QList<VariableFormEntry> activeEntries(int projectId) const;
    // Stores the values (variable id, text) in one transaction: all of them or none.
    void saveValues(const QList<QPair<int, QString>> &values);

private:
    QSqlDatabase m_db;
};

} // namespace tolvaren
