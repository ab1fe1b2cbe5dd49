#pragma once
// Reads a statement's rows straight through the SQLite C API: a recordset keeps every row, and
// going through QSqlQuery would copy each value twice on the way.
#include "platform/resultrows.h"

#include <QVariantList>

struct sqlite3;

namespace zorvaks {

// Runs one statement with the values bound in order, handing each row to rowRead as the scan
// finds it; raises the back end's error (through raiseDatabaseError) when it fails.
ResultRows readSqliteRows(sqlite3 *db, const QString &sql, const QVariantList &values, const QString &source,
                          const RowRead &rowRead = {});

} // namespace zorvaks
