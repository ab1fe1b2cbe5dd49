#pragma once
// The Jet SQL dialect on SQLite: one rewrite, aware of literals, applied to every statement that
// goes through a Jet-provider connection. Text in quotes ('...' with doubled quotes), "quoted"
// names and [bracketed] names is never changed.
//
//   #MM/DD/YYYY#, #MM/DD/YYYY HH:MM:SS#    -> 'YYYY-MM-DD', 'YYYY-MM-DD HH:MM:SS'
//   True / False                          -> -1 / 0
//   a & b                                 -> (IFNULL(a, '') || IFNULL(b, ''))   (Jet's & ignores Null)
//   DISTINCTROW                           -> DISTINCT
//   DELETE * FROM / DELETE t.* FROM       -> DELETE FROM
//   isnull(x)                             -> (x IS NULL)
//   Left(...), Right(...)                 -> JetLeft(...), JetRight(...)  (join words in SQLite)
//   Jet column types in CREATE / ALTER TABLE -> SQLite types in the stored forms (text COLLATE NOCASE)
#include <QString>
#include <QStringList>

namespace zorvaks {

// The statement in SQLite's dialect; several statements (a Jet ALTER TABLE that adds several
// columns) are joined by "; ".
QString JetToSqlite(const QString &sql);
// The same, one entry per statement to run.
QStringList JetToSqliteStatements(const QString &sql);

} // namespace zorvaks
