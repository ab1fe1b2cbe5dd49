#pragma once
// What a recordset's statement tells about writing its rows back: the one table of a simple
// SELECT, and the table column behind each item of its select list.
#include <QString>
#include <QVector>

namespace zorvaks {

struct SelectShape {
    struct Item {
        bool star = false; // "*" or "t.*"
        QString column;    // the table column shown, unquoted; "" for an expression
    };

    QString table;          // unquoted; "" when the rows cannot be written back
    QString readOnlyReason; // why not, when table is ""
    QString selectList;     // as written, to read a row back
    QString fromText;       // the table (with its alias) as written
    QVector<Item> items;

    bool updatable() const { return !table.isEmpty(); }
};

// Updatable: SELECT [ALL | DISTINCTROW] items FROM one table [alias] [WHERE ...] [ORDER BY ...].
// Read-only: DISTINCT, a join or several tables, a subquery in FROM, GROUP BY, HAVING, UNION, an
// aggregate in the select list, or anything that is no SELECT.
SelectShape analyseSelect(const QString &sql);

// The table a source names when it is a bare table name ("ZORVAK", "[LP's]"), else "".
QString bareTableName(const QString &source);

// The one table a statement writes (INSERT INTO, UPDATE, DELETE [*] FROM) or an updatable SELECT
// reads (analyseSelect), unquoted; "" for any other statement.
QString StatementTable(const QString &sql);

} // namespace zorvaks
