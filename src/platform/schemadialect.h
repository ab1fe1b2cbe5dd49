#pragma once
// The catalogue schema is written once, for SQLite (data/catalogue.sql); a MariaDB catalogue is made
// from the same text by a few fixed rewrites.
#include <QString>

namespace zorvaks {

// Translates an SQLite schema script into MariaDB DDL:
//   [name] and "name"           -> `name`
//   TEXT(n)                     -> VARCHAR(n)   (TEXT without a size stays TEXT)
//   COLLATE NOCASE              -> dropped       (the server's default collation ignores case)
//   AUTOINCREMENT               -> AUTO_INCREMENT
//   YESNO                       -> SMALLINT      (holds -1 and 0)
//   CURRENCY                    -> DECIMAL(19,4)
//   a backslash in a literal    -> doubled       (the server reads it as an escape)
// Type names and keywords are rewritten only outside quotes, brackets and comments; everything
// else (DATE, TIME, DATETIME, INTEGER, SMALLINT, keys, indexes, rows, comments) passes unchanged.
QString SchemaForMariaDb(const QString &sqliteScript);

} // namespace zorvaks
