#include "platform/sqlitehandles.h"

#include <QSqlDriver>
#include <QSqlResult>
#include <QVariant>

namespace zorvaks {

namespace {

template <typename T> T *handleOf(const QVariant &handle, const char *typeName)
{
    if (!handle.isValid() || qstrcmp(handle.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<T *const *>(handle.constData());
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    return db.driver() ? handleOf<sqlite3>(db.driver()->handle(), "sqlite3*") : nullptr;
}

sqlite3_stmt *sqliteStatement(const QSqlQuery &query)
{
    return query.result() ? handleOf<sqlite3_stmt>(query.result()->handle(), "sqlite3_stmt*") : nullptr;
}

} // namespace zorvaks
