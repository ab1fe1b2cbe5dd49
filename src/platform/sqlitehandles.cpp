/*
 * Takes the C handle out of the variant that a QtSql driver's or result's handle() returns, and
 * only when the variant's type name is the expected pointer type; any other driver gives nullptr.
 */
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
    // The variant holds the pointer itself, so its data is read as a T* and that pointer is
    // returned.
    return *static_cast<T *const *>(handle.constData());
}

} // namespace

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    return db.driver() ? handleOf<sqlite3>(db.driver()->handle(), "sqlite3*") : nullptr;
}

st_mysql *mariaDbHandle(const QSqlDatabase &db)
{
    if (!db.driver() || !db.isOpen())
        return nullptr;
    // The driver's type is named after the library's struct or its typedef, by the Qt version.
    const QVariant handle = db.driver()->handle();
    st_mysql *mysql = handleOf<st_mysql>(handle, "MYSQL*");
    return mysql ? mysql : handleOf<st_mysql>(handle, "st_mysql*");
}

sqlite3_stmt *sqliteStatement(const QSqlQuery &query)
{
    return query.result() ? handleOf<sqlite3_stmt>(query.result()->handle(), "sqlite3_stmt*") : nullptr;
}

} // namespace zorvaks
