#pragma once
// The rows behind the lists and combo boxes of the windows, read through a short-lived
// connection of their own so that a filler never disturbs the windows' recordsets.
#include "platform/adodb.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>

namespace zorvaks {

// What a reading of the catalogue needs of the program-wide values. A reading on a thread of its
// own is handed them when it starts: the main thread may assign the values meanwhile (the
// database window opening another catalogue), and the reading goes on with the catalogue it began.
struct CatalogueSource {
    QString connectString;
    int dialect = 0;        // of CleanSQL
    bool debugStop = false; // a failure is thrown to the caller, for its debug stop
};

// The catalogue as the program-wide values now name it; on the main thread only.
CatalogueSource CurrentCatalogueSource();

// A read-only query of the catalogue on a connection of its own, opened on construction; the
// statement is written in the Jet dialect.
class OwnQuery {
public:
    OwnQuery(); // on the current catalogue
    explicit OwnQuery(const CatalogueSource &source);
    void open(const QString &jetStatement);

    Connection connection;
    Recordset records; // closed before its connection

private:
    int m_dialect = 0;
};

struct ListRows {
    bool connected = false; // the catalogue was reached: the list is to be refilled
    QStringList texts;
    QList<int> keys;            // one per text when keys were asked for
    int result = -1;            // 0 when every row was read
    std::exception_ptr failure; // the error that stopped the reading; none when it ran to the end
};

// The distinct values of table.column that sort from "!" on, trimmed, in order; result -1 when
// there is none (the list then keeps what it holds). opened, when given, receives the query's own
// connection once it is open (to break the reading off from another thread).
ListRows ReadDistinctRows(const QString &table, const QString &column,
                          const std::function<void(Connection &)> &opened = {});
// The same from a given catalogue, for a reading on a thread of its own: no debug stop happens
// there; with source.debugStop the failure is thrown instead.
ListRows ReadDistinctRows(const CatalogueSource &source, const QString &table, const QString &column,
                          const std::function<void(Connection &)> &opened = {});

// The non-empty display texts of a query with their keys (keyColumn Null: no keys). A key that is
// no number gives 0; a Null key ends the rows with result -1.
ListRows ReadComboRows(const QString &sql, const QVariant &keyColumn, const QString &displayColumn);

} // namespace zorvaks
