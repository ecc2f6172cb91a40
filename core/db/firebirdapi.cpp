/*
 * Loads the Firebird client library on first use and keeps its entry points in one table for the
 * whole process. firebirdApi fills that table under a mutex, and firebirdStatusText fetches it to
 * turn a status vector into text, so it can raise the same errors.
 */
#include "db/firebirdapi.h"

#include "common/error.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QMutex>
#include <QStringList>

namespace tolvaren {

namespace {

// Shown when the Firebird client library cannot be used.
struct FirebirdApiText
{
    Q_DECLARE_TR_FUNCTIONS(FirebirdApiText)
};

} // namespace

const FirebirdApi &firebirdApi()
{
    static QMutex mutex;
    static FirebirdApi api;
    static QLibrary library;
    QMutexLocker lock(&mutex);
    // `interpret` stands for the whole table, since `api` is assigned only after all calls were
    // found. After a failure it is still null, and the next call tries again.
    if (api.interpret)
        return api;
    // With version 2 the loader looks for libfbclient.so.2, so the unversioned link of a
    // development package is not needed.
    library.setFileNameAndVersion(QStringLiteral("fbclient"), 2);
    if (!library.load())
        throw Error(FirebirdApiText::tr("Biblioteca cliente do Firebird não encontrada (instale o "
                                        "pacote Debian libfbclient2): %1")
                        .arg(library.errorString()));
    FirebirdApi loaded;
    // The cast takes its type from the field, so a field paired with the wrong name still compiles
    // and fails only when called.
    const auto resolve = [&](auto &function, const char *name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
            library.resolve(name));
        return function != nullptr;
    };
    if (!resolve(loaded.executeImmediate, "isc_dsql_execute_immediate") ||
        !resolve(loaded.detachDatabase, "isc_detach_database") ||
        !resolve(loaded.startTransaction, "isc_start_transaction") ||
        !resolve(loaded.startMultiple, "isc_start_multiple") ||
        !resolve(loaded.commit, "isc_commit_transaction") ||
        !resolve(loaded.rollback, "isc_rollback_transaction") ||
        !resolve(loaded.allocate, "isc_dsql_allocate_statement") ||
        !resolve(loaded.prepare, "isc_dsql_prepare") ||
        !resolve(loaded.describe, "isc_dsql_describe") ||
        !resolve(loaded.describeBind, "isc_dsql_describe_bind") ||
        !resolve(loaded.execute, "isc_dsql_execute") ||
        !resolve(loaded.fetch, "isc_dsql_fetch") ||
        !resolve(loaded.freeStatement, "isc_dsql_free_statement") ||
        !resolve(loaded.sqlInfo, "isc_dsql_sql_info") ||
        !resolve(loaded.openBlob, "isc_open_blob2") ||
        !resolve(loaded.getSegment, "isc_get_segment") ||
        !resolve(loaded.closeBlob, "isc_close_blob") ||
        !resolve(loaded.createBlob, "isc_create_blob2") ||
        !resolve(loaded.putSegment, "isc_put_segment") ||
        !resolve(loaded.interpret, "fb_interpret"))
        throw Error(FirebirdApiText::tr("Biblioteca cliente do Firebird incompleta: %1")
                        .arg(library.fileName()));
    api = loaded;
    return api;
}

QString firebirdStatusText(const ISC_STATUS *status)
{
    const FirebirdApi &api = firebirdApi();
    QStringList lines;
    char buffer[1024];
    // A copy, because fb_interpret moves it past each message it has written and returns 0 when
    // none is left.
    const ISC_STATUS *cursor = status;
    while (api.interpret(buffer, sizeof buffer, &cursor) > 0)
        lines << QString::fromUtf8(buffer);
    return lines.join(QLatin1Char('\n'));
}

} // namespace tolvaren
