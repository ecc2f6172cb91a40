/*
 * Carries a table held in memory into SQLite through Qt, and supplies the name quoting and the raw
 * library handle that file sources need for their own SQL and table modules. loadFileTable creates
 * the table first, then inserts its rows inside a transaction, so that they are kept together or
 * not at all.
 */
#include "files/filetable.h"

#include "common/error.h"
#include "files/filevalue.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace tolvaren {

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    // The type name is checked before the cast because data() is untyped; it points at the stored
    // pointer, hence the one dereference below.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw Error(QStringLiteral("O driver SQLite não expõe sua conexão."));
    return *static_cast<sqlite3 *const *>(handle.data());
}

QString quoteSqliteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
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
        // Only the name is quoted; declaredType goes into the SQL as it stands.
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
            // value(i) gives an invalid QVariant past the end of the row, so a row shorter than
            // the column list is filled up with nulls.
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
