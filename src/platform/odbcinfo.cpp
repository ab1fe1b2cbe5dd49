/*
 * Reads ODBC catalog data through the connection handle that Qt's ODBC driver exposes: the
 * database product's name, and the column lists of a table's primary key and unique indexes. Every
 * function gives an empty result when the driver hands out no ODBC handle or a call fails. Keys
 * come out as the primary key first, then each unique index whose column list differs from every
 * list already found.
 */
#include "platform/odbcinfo.h"

#include <QSqlDriver>
#include <QVariant>
#include <sql.h>
#include <sqlext.h>

namespace zorvaks {

namespace {

SQLHANDLE connectionHandle(const QSqlDatabase &db)
{
    // QODBC hands out its connection handle as a void* (the type behind SQLHANDLE).
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    // A driver other than QODBC gives a handle of another type, or none, and then no catalog call
    // is made.
    if (!handle.isValid() || handle.metaType() != QMetaType::fromType<SQLHANDLE>())
        return nullptr;
    return *static_cast<const SQLHANDLE *>(handle.constData());
}

const SQLWCHAR *wide(const QString &text)
{
    // The cast treats SQLWCHAR as a UTF-16 unit of the same size as QString's; utf16() is
    // null-terminated, which SQL_NTS relies on.
    return reinterpret_cast<const SQLWCHAR *>(text.utf16());
}

QString columnText(SQLHSTMT stmt, SQLUSMALLINT column)
{
    SQLWCHAR buffer[512];
    SQLLEN length = 0;
    // length counts the bytes of the whole value, so a long value is cut at the buffer: 2000 bytes
    // against a 1024-byte buffer clamps to 1022, giving 511 characters without the terminator.
    if (!SQL_SUCCEEDED(SQLGetData(stmt, column, SQL_C_WCHAR, buffer, sizeof buffer, &length)) ||
        length == SQL_NULL_DATA)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer),
                              qMin<qsizetype>(length, sizeof buffer - sizeof(SQLWCHAR)) / qsizetype(sizeof(SQLWCHAR)));
}

// A statement handle freed when it goes out of scope.
class OdbcStatement {
public:
    explicit OdbcStatement(SQLHANDLE dbc)
    {
        if (!dbc || !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &m_stmt)))
            m_stmt = nullptr;
    }
    ~OdbcStatement()
    {
        if (m_stmt)
            SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
    }
    OdbcStatement(const OdbcStatement &) = delete;
    OdbcStatement &operator=(const OdbcStatement &) = delete;
    SQLHSTMT get() const { return m_stmt; }

private:
    SQLHSTMT m_stmt = nullptr;
};

} // namespace

QString odbcDbmsName(const QSqlDatabase &db)
{
    SQLHANDLE dbc = connectionHandle(db);
    SQLWCHAR buffer[256];
    SQLSMALLINT length = 0;
    if (!dbc || !SQL_SUCCEEDED(SQLGetInfoW(dbc, SQL_DBMS_NAME, buffer, sizeof buffer, &length)))
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(buffer),
                              qMin<qsizetype>(length, sizeof buffer - sizeof(SQLWCHAR)) / qsizetype(sizeof(SQLWCHAR)));
}

QVector<QStringList> odbcUniqueKeys(const QSqlDatabase &db, const QString &table)
{
    QVector<QStringList> keys;
    SQLHANDLE dbc = connectionHandle(db);
    {
        OdbcStatement stmt(dbc);
        QStringList primary;
        if (stmt.get() && SQL_SUCCEEDED(SQLPrimaryKeysW(stmt.get(), nullptr, 0, nullptr, 0,
                                                        const_cast<SQLWCHAR *>(wide(table)), SQL_NTS))) {
            // Column 4 of the primary-key result is the column name, and its rows come in key
            // order.
            while (SQL_SUCCEEDED(SQLFetch(stmt.get())))
                primary << columnText(stmt.get(), 4);
        }
        if (!primary.isEmpty())
            keys << primary;
    }
    OdbcStatement stmt(dbc);
    if (!stmt.get() ||
        !SQL_SUCCEEDED(SQLStatisticsW(stmt.get(), nullptr, 0, nullptr, 0, const_cast<SQLWCHAR *>(wide(table)), SQL_NTS,
                                      SQL_INDEX_UNIQUE, SQL_QUICK)))
        return keys;
    QString index;
    QStringList columns;
    // Adds the gathered columns as one key unless they are empty or equal a key already found,
    // such as the primary key's own unique index.
    auto flush = [&] {
        if (!columns.isEmpty() && !keys.contains(columns))
            keys << columns;
        columns.clear();
    };
    while (SQL_SUCCEEDED(SQLFetch(stmt.get()))) {
        const QString type = columnText(stmt.get(), 7);
        // A SQL_TABLE_STAT row describes the table itself rather than an index column.
        if (type.toInt() == SQL_TABLE_STAT)
            continue;
        const QString name = columnText(stmt.get(), 6);
        // Rows come grouped by index name, so a new name closes the previous index: (UX_A, id),
        // (UX_A, code), (UX_B, name) gives [id, code], and the last flush then gives [name].
        if (name != index)
            flush();
        index = name;
        columns << columnText(stmt.get(), 9);
    }
    flush();
    return keys;
}

} // namespace zorvaks
