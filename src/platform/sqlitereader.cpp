#include "platform/sqlitereader.h"

#include "platform/adodb.h"
#include "platform/dberror.h"

#include <QSqlError>
#include <sqlite3.h>

namespace zorvaks {

namespace {

[[noreturn]] void fail(sqlite3 *db, const QString &sql, const QString &source)
{
    const QString text = QString::fromUtf8(sqlite3_errmsg(db));
    raiseDatabaseError(
        QSqlError(QString(), text, QSqlError::StatementError, QString::number(sqlite3_extended_errcode(db))),
        BackEnd::Jet, source, sql);
}

// A prepared statement finalised when it goes out of scope.
class SqliteStatement {
public:
    SqliteStatement(sqlite3 *db, const QString &sql, const QString &source)
    {
        const void *tail = nullptr;
        if (sqlite3_prepare16_v2(db, sql.utf16(), int(sql.size() * 2), &m_stmt, &tail) != SQLITE_OK)
            fail(db, sql, source);
        // SQLite stops at the first statement; the rest must not be dropped without a word.
        const auto *begin = reinterpret_cast<const char16_t *>(sql.utf16());
        const auto *rest16 = static_cast<const char16_t *>(tail);
        QString rest = rest16 ? QString::fromUtf16(rest16, sql.size() - (rest16 - begin)) : QString();
        rest.remove(u';');
        if (!m_stmt || !rest.trimmed().isEmpty()) {
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            raiseDatabaseError(QSqlError(QString(), QStringLiteral("Characters found after end of SQL statement."),
                                         QSqlError::StatementError),
                               BackEnd::Jet, source);
        }
    }
    ~SqliteStatement() { sqlite3_finalize(m_stmt); }
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
};

void bind(sqlite3_stmt *stmt, int index, const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        sqlite3_bind_null(stmt, index);
        return;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        if (value.isNull()) {
            sqlite3_bind_null(stmt, index);
            return;
        }
        const QString text = value.toString();
        sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

void appendColumnValue(CellStore &cells, sqlite3_stmt *stmt, int column)
{
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        cells.appendInteger(sqlite3_column_int64(stmt, column));
        return;
    case SQLITE_FLOAT:
        cells.appendReal(sqlite3_column_double(stmt, column));
        return;
    case SQLITE_NULL:
        cells.appendNull();
        return;
    case SQLITE_BLOB: {
        const auto *data = static_cast<const char *>(sqlite3_column_blob(stmt, column));
        cells.append(QByteArray(data, sqlite3_column_bytes(stmt, column)));
        return;
    }
    default: {
        // A text whose bytes are not UTF-8 (from an import that wrote another character set) is
        // kept as its bytes: decoded, it could no longer be matched with the stored text.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int length = sqlite3_column_bytes(stmt, column);
        if (!QByteArrayView(bytes, length).isValidUtf8()) {
            cells.append(QByteArray(bytes, length));
            return;
        }
        const auto *text = static_cast<const QChar *>(sqlite3_column_text16(stmt, column));
        cells.appendText(text, sqlite3_column_bytes16(stmt, column) / 2);
    }
    }
}

} // namespace

ResultRows readSqliteRows(sqlite3 *db, const QString &sql, const QVariantList &values, const QString &source,
                          const RowRead &rowRead)
{
    SqliteStatement stmt(db, sql, source);
    for (int i = 0; i < values.size(); ++i)
        bind(stmt.get(), i + 1, values[i]);
    // The columns are taken after the first step: a statement prepared before another connection
    // changed the table (a column renamed, added or dropped) is prepared anew by that step, and
    // its columns are the table's as they are now, not as this connection knew them.
    int step = sqlite3_step(stmt.get());
    ResultRows rows;
    const int n = sqlite3_column_count(stmt.get());
    for (int c = 0; c < n; ++c) {
        const auto *name = static_cast<const char16_t *>(sqlite3_column_name16(stmt.get(), c));
        const char *declared = sqlite3_column_decltype(stmt.get(), c);
        rows.columns.append({QString::fromUtf16(name), fieldKindFromDeclaredType(QString::fromUtf8(declared))});
    }
    rows.cells = CellStore(n);
    for (; step == SQLITE_ROW; step = sqlite3_step(stmt.get())) {
        for (int c = 0; c < n; ++c)
            appendColumnValue(rows.cells, stmt.get(), c);
        if (rowRead)
            rowRead(rows.cells);
    }
    if (step != SQLITE_DONE)
        fail(db, sql, source);
    return rows;
}

} // namespace zorvaks
