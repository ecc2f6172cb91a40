#pragma once

#include <QString>
#include <ibase.h>

namespace tolvaren {

// The Firebird client calls that the Qt driver does not offer, resolved once in the system's
// libfbclient (the same library the driver loads). Loading waits for first use so that
// FIREBIRD is set before the library reads its root.
struct FirebirdApi
{
    decltype(&isc_dsql_execute_immediate) executeImmediate = nullptr;
    decltype(&isc_detach_database) detachDatabase = nullptr;
    decltype(&isc_start_transaction) startTransaction = nullptr;
    decltype(&isc_start_multiple) startMultiple = nullptr;
    decltype(&isc_commit_transaction) commit = nullptr;
    decltype(&isc_rollback_transaction) rollback = nullptr;
    decltype(&isc_dsql_allocate_statement) allocate = nullptr;
    decltype(&isc_dsql_prepare) prepare = nullptr;
    decltype(&isc_dsql_describe) describe = nullptr;
    decltype(&isc_dsql_describe_bind) describeBind = nullptr;
    decltype(&isc_dsql_execute) execute = nullptr;
    decltype(&isc_dsql_fetch) fetch = nullptr;
    decltype(&isc_dsql_free_statement) freeStatement = nullptr;
    decltype(&isc_dsql_sql_info) sqlInfo = nullptr;
    decltype(&isc_open_blob2) openBlob = nullptr;
    decltype(&isc_get_segment) getSegment = nullptr;
    decltype(&isc_close_blob) closeBlob = nullptr;
    decltype(&isc_create_blob2) createBlob = nullptr;
    decltype(&isc_put_segment) putSegment = nullptr;
    decltype(&fb_interpret) interpret = nullptr;
};

// Raises tolvaren::Error naming the Debian package when the library is missing or lacks a
// call.
const FirebirdApi &firebirdApi();

// The messages of a status vector, one line each.
QString firebirdStatusText(const ISC_STATUS *status);

} // namespace tolvaren
