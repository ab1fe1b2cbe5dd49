#pragma once
// Back-end errors as the run-time errors the program expects. This is the one place that tells a
// duplicate key from other failures, by the back end's native error code.
#include <QPair>
#include <QSqlError>
#include <QString>

namespace zorvaks {

enum class BackEnd;

// SQLite: UNIQUE (2067) and PRIMARY KEY (1555) constraint codes, or the plain constraint code 19
// when its text names a unique or primary key; MariaDB / MySQL: 1062.
bool isDuplicateKeyError(const QSqlError &error, BackEnd backEnd);

// What stopped a statement, when it is something the user can act on: VbErr::DatabaseLocked,
// DatabaseReadOnly, DiskFull, DatabaseDamaged, CouldNotFindFile (a database file that vanished
// while open) or ConnectionLost; a value its column does not store (on MariaDB and MySQL; a file
// stores any): FieldTooSmall, NumericOverflow or DataTypeConversion; a text it cannot compare
// with a column (on MariaDB and MySQL): TextNotComparable; the statement stopped by the server
// (its time limit, or killed): StatementStopped; 0 for anything else. By the
// back end's native code: SQLite's (extended) result codes, MariaDB / MySQL server and client
// error numbers, whichever Qt driver reports them.
int refusalOf(const QSqlError &error, BackEnd backEnd);

// The column whose value the back end refused, as its text names it ("Data too long for column
// 'Review' at row 1", "... for column `db`.`MyCDs`.`Price` at row 1"); "" when it names none.
QString RefusedColumn(const QString &backEndText);

// Raises the error as a VbError: 3022 for a duplicate key (its text holds "duplicate values" and
// the back end's own text); 3078 for a missing table; 3061 for a missing column, naming it (when
// the back end's text gives it: a server's messages in another language than English name it
// too) and its table (the back end's text names the table, else the statement's one table, else
// none);
// the number refusalOf gives (StatementStopped saying whether the time limit stopped it);
// otherwise VbErr::ProviderFailure. The description always carries the back end's text.
[[noreturn]] void raiseDatabaseError(const QSqlError &error, BackEnd backEnd, const QString &source,
                                     const QString &statement = QString());

// Raises 3061 for the column the table ("" when unknown) lacks, as raiseDatabaseError does.
[[noreturn]] void raiseColumnNotFound(const QString &table, const QString &column, const QString &backEndText,
                                      const QString &source);

// Raises 3265 for a name a recordset's fields lack. When its fields are every column of one table
// (wholeTable: it read SELECT * of that table, or the table by its name), the name is a column the
// table lacks (an older catalogue in place of the file, the column renamed or dropped by another
// program): the description then names the table and the column as 3061's does.
[[noreturn]] void raiseItemNotFound(const QString &name, const QString &wholeTable, const QString &source);

// The table a 3078 raised above names ("... cannot find the input table or query 'ZORVAK'. ...");
// "" when its description names none.
QString MissingTable(const QString &description);

// The table ("" when unknown) and the column ("" when unknown) a 3061 raised above names, or a
// 3265 raised above for a whole table's column; both "" for another description.
QPair<QString, QString> MissingColumn(const QString &description);

// Whether a StatementStopped raised above was stopped by the server's time limit for a
// statement, rather than killed.
bool StoppedAtTimeLimit(const QString &description);

} // namespace zorvaks
