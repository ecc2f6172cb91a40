#include "files/scanmodule.h"

namespace tolvaren {

namespace {

int fullScan(sqlite3_vtab *, sqlite3_index_info *info)
{
    info->estimatedCost = 1e6;
    info->estimatedRows = 1000000;
    return SQLITE_OK;
}

} // namespace

int setScanError(sqlite3_vtab *vtab, const QString &message)
{
    sqlite3_free(vtab->zErrMsg);
    vtab->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
    return SQLITE_ERROR;
}

int declareScanColumns(sqlite3 *db, const QStringList &columns, char **error)
{
    const QByteArray ddl = QStringLiteral("CREATE TABLE x(%1)").arg(columns.join(u", ")).toUtf8();
    const int rc = sqlite3_declare_vtab(db, ddl.constData());
    if (rc != SQLITE_OK)
        *error = sqlite3_mprintf("%s", sqlite3_errmsg(db));
    return rc;
}

sqlite3_module scanModule(decltype(sqlite3_module::xConnect) connect,
                          decltype(sqlite3_module::xDisconnect) disconnect,
                          decltype(sqlite3_module::xOpen) open,
                          decltype(sqlite3_module::xClose) close,
                          decltype(sqlite3_module::xFilter) filter,
                          decltype(sqlite3_module::xNext) next, decltype(sqlite3_module::xEof) eof,
                          decltype(sqlite3_module::xColumn) column,
                          decltype(sqlite3_module::xRowid) rowid)
{
    sqlite3_module module{};
    module.xCreate = connect;
    module.xConnect = connect;
    module.xBestIndex = fullScan;
    module.xDisconnect = disconnect;
    module.xDestroy = disconnect;
    module.xOpen = open;
    module.xClose = close;
    module.xFilter = filter;
    module.xNext = next;
    module.xEof = eof;
    module.xColumn = column;
    module.xRowid = rowid;
    return module;
}

} // namespace tolvaren
