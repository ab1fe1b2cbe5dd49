#pragma once
// What QtSql does not tell about an ODBC connection, asked of the driver through the ODBC API.
#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

namespace zorvaks {

// The DBMS as the driver names it ("MariaDB", "MySQL", "Microsoft SQL Server"), or "".
QString odbcDbmsName(const QSqlDatabase &db);

// The columns of the table's primary key, then of each of its unique indexes.
QVector<QStringList> odbcUniqueKeys(const QSqlDatabase &db, const QString &table);

} // namespace zorvaks
