/*
 * Reads list and combo rows from the catalogue through OwnQuery, which opens a connection of its
 * own and runs a Jet statement rewritten for the source's dialect as a static read-only recordset.
 * CurrentCatalogueSource copies the program-wide values, and the short ReadDistinctRows reads with
 * that copy. Each reader fills a ListRows: connected turns true once the connection is open, texts
 * grow row by row, and result becomes 0 only after the last row, so an early return or a failure
 * leaves -1.
 */
#include "framework/listrows.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/debugstop.h"
#include "core/sqldialect.h"
#include "platform/vberror.h"

namespace zorvaks {

CatalogueSource CurrentCatalogueSource()
{
    return {gConnectString, gSQLDialect, DebugStopActive()};
}

OwnQuery::OwnQuery() : OwnQuery(CurrentCatalogueSource()) {}

OwnQuery::OwnQuery(const CatalogueSource &source) : m_dialect(source.dialect)
{
    // Set before Open so that it bounds the connection attempt to 30 seconds.
    connection.ConnectionTimeout = 30;
    connection.Open(source.connectString);
}

void OwnQuery::open(const QString &jetStatement)
{
    // The dialect is the one taken at construction, so a query keeps its catalogue's dialect even
    // if the program-wide value changes.
    records.Open(CleanSQL(jetStatement, m_dialect), connection, adOpenStatic, adLockReadOnly);
}

ListRows ReadDistinctRows(const QString &table, const QString &column, const std::function<void(Connection &)> &opened)
{
    try {
        return ReadDistinctRows(CurrentCatalogueSource(), table, column, opened);
    } catch (const VbError &) {
        DebugStop(QStringLiteral("LoadDistinctList")); // thrown only while debug stops are on
    }
}

ListRows ReadDistinctRows(const CatalogueSource &source, const QString &table, const QString &column,
                          const std::function<void(Connection &)> &opened)
{
    ListRows rows;
    try {
        OwnQuery query(source);
        // Set once the constructor has opened the connection, so a failing statement still reports
        // the catalogue as reached.
        rows.connected = true;
        // The callback gets the connection before the statement runs, so another thread can break
        // the reading off.
        if (opened)
            opened(query.connection);
        query.open(QStringLiteral("SELECT DISTINCT ") + column + QStringLiteral(" FROM ") + table +
                   QStringLiteral(" WHERE ") + column + QStringLiteral(" >= '!' ORDER BY ") + column + u';');
        Recordset &rs = query.records;
        // No row: result stays -1, so the caller keeps its list.
        if (rs.Eof())
            return rows;
        QString resultColumn = column;
        // The brackets quote the name only in SQL: [Label] is read from the field Label.
        resultColumn.remove(u'[').remove(u']');
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            rows.texts << rs.Fields(resultColumn).toString().trimmed();
        rows.result = 0;
    } catch (const VbError &) {
        // The list keeps what it held.
        if (source.debugStop)
            throw;
    }
    return rows;
}

ListRows ReadComboRows(const QString &sql, const QVariant &keyColumn, const QString &displayColumn)
{
    ListRows rows;
    try {
        OwnQuery query;
        rows.connected = true;
        query.open(sql);
        Recordset &rs = query.records;
        if (rs.Eof())
            return rows;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QVariant display = rs.Fields(displayColumn);
            // A row without display text is skipped whole, key included, so texts and keys stay in
            // pairs.
            if (display.isNull() || display.toString().isEmpty())
                continue;
            rows.texts << display.toString().trimmed();
            if (keyColumn.isNull())
                continue;
            const QVariant key = rs.Fields(keyColumn.toString());
            if (key.isNull()) {
                // The text of this row was already added, so the lists still pair up; result stays
                // -1.
                rows.keys << 0;
                return rows;
            }
            bool numeric = false;
            // A key such as "A1" sets numeric false and is stored as 0.
            const int value = int(key.toLongLong(&numeric));
            rows.keys << (numeric ? value : 0);
        }
        rows.result = 0;
    } catch (const VbError &) {
        // The rows read so far stay.
        rows.failure = std::current_exception();
    }
    return rows;
}

} // namespace zorvaks
