#pragma once
// The SQLite C handles behind QtSql's SQLite driver, for what QtSql does not offer (functions,
// declared column types, the running count of changed rows).
#include <QSqlDatabase>
#include <QSqlQuery>

struct sqlite3;
struct sqlite3_stmt;

namespace zorvaks {

// nullptr when the connection is not an open SQLite connection.
sqlite3 *sqliteHandle(const QSqlDatabase &db);
// nullptr when the query is not an SQLite statement.
sqlite3_stmt *sqliteStatement(const QSqlQuery &query);

} // namespace zorvaks
