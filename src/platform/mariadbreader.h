#pragma once
// Reads a statement's rows straight through the MariaDB client library, on the connection Qt's
// MariaDB driver (QMYSQL) opened: a recordset keeps every row, and Qt's driver makes a QVariant of
// each value on the way and stores the whole result before it gives the first row. Here the rows
// come as the server sends them, and every value comes out as Qt's driver gives it (the same
// types and values: the driver's text reading for a statement without bound values, its prepared
// statement for one with them).
#include "platform/resultrows.h"

#include <QSqlError>
#include <QVariantList>

struct st_mysql;

namespace zorvaks {

struct MariaDbRead {
    enum Outcome {
        Read,       // rows holds every row
        Failed,     // error holds what the server or the library said
        NotHandled, // a column of a type read here differently from Qt's driver: read it through Qt
    };
    Outcome outcome = Read;
    QSqlError error;             // with Failed: as Qt's driver words it, the server's text and number in it
    bool rowsHandedOver = false; // rowRead was called before the failure
};

// Runs one statement with the values bound in order (none: the text protocol, as Qt's driver runs
// an unbound statement), handing each row to rowRead once it is read. Never throws for the
// server's errors: the caller decides whether to make the connection again.
MariaDbRead readMariaDbRows(st_mysql *mysql, const QString &sql, const QVariantList &values, ResultRows &rows,
                            const RowRead &rowRead);

} // namespace zorvaks
