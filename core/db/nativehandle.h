#pragma once

#include <QVariant>

namespace tolvaren {

// The driver's own connection out of QSqlDriver::handle(), or nullptr when the driver is
// another one. The metatype keeps the C struct's name ("pg_conn*", "st_mysql*"), older
// declarations the typedef's.
template <typename Handle>
Handle nativeHandle(const QVariant &handle, const char *structName, const char *typedefName)
{
    const char *name = handle.typeName();
    if (!name || (qstrcmp(name, structName) != 0 && qstrcmp(name, typedefName) != 0))
        return nullptr;
    return *static_cast<const Handle *>(handle.constData());
}

} // namespace tolvaren
