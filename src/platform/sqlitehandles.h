#pragma once
// The C handles behind QtSql's SQLite and MariaDB drivers, for what QtSql does not offer
// (functions, declared column types, the running count of changed rows, rows read as they come).
#include <QSqlDatabase>
#include <QSqlQuery>

struct sqlite3;
struct sqlite3_stmt;
struct st_mysql;

namespace zorvaks {

// nullptr when the connection is not an open SQLite connection.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
// nullptr when the query is not an SQLite statement.
sqlite3_stmt *sqliteStatement(const QSqlQuery &query);
// nullptr when the connection is not an open connection of Qt's MariaDB driver (QMYSQL).
st_mysql *mariaDbHandle(const QSqlDatabase &db);

} // namespace zorvaks
