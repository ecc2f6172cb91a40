#include "files/filetable.h"

#include "common/error.h"
#include "files/filevalue.h"

#include <QDateTime>
#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace tolvaren {

QString quoteSqliteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

int declareFileColumns(sqlite3 *db, const QList<QPair<QString, QString>> &columns, char **error)
{
    QStringList definitions;
    for (const auto &[name, type] : columns)
        definitions << quoteSqliteName(name) + u' ' + type;
    const QByteArray ddl =
        QStringLiteral("CREATE TABLE x(%1)").arg(definitions.join(u", ")).toUtf8();
    const int rc = sqlite3_declare_vtab(db, ddl.constData());
    if (rc != SQLITE_OK)
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
    return rc;
}

void loadFileTable(QSqlDatabase &db, const FileTable &table, const QString &source)
{
    auto fail = [&](const QSqlError &error) {
        db.rollback();
        throw Error(QStringLiteral("Não foi possível carregar a tabela \"%1\" de \"%2\": %3")
                        .arg(table.name, QDir::toNativeSeparators(source), error.text()));
    };
    QStringList definitions;
    QStringList marks;
    for (const FileTable::Column &column : table.columns) {
        definitions << quoteSqliteName(column.name) + u' ' + column.declaredType;
        marks << QStringLiteral("?");
    }
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                        .arg(quoteSqliteName(table.name), definitions.join(u", ")))) {
        fail(query.lastError());
    }
    if (table.rows.isEmpty())
        return;
    db.transaction();
    if (!query.prepare(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                           .arg(quoteSqliteName(table.name), marks.join(u", ")))) {
        fail(query.lastError());
    }
    for (const QVariantList &row : table.rows) {
        for (int i = 0; i < table.columns.size(); ++i) {
            const QVariant value = row.value(i);
            if (value.typeId() == QMetaType::QDateTime)
                query.bindValue(i, fileDateTimeText(value.toDateTime()));
            else
                query.bindValue(i, value);
        }
        if (!query.exec())
            fail(query.lastError());
    }
    if (!db.commit())
        fail(db.lastError());
}

} // namespace tolvaren
