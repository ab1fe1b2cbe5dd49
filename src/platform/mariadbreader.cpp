/*
 * Reads the rows of a MariaDB/MySQL query into ResultRows, giving each value the QVariant type
 * Qt's MySQL driver would give it. readMariaDbRows uses the text protocol when no values are
 * bound, and a prepared statement fed by BoundValues otherwise. For each column, columnOf derives
 * a Shape from the server's type and flags. appendValue and appendNumber then turn each fetched
 * value into a cell of that shape. After every complete row, the optional rowRead callback sees
 * the whole cell store, and rowsHandedOver records that it has done so, so that a later failure
 * can be told apart.
 */
#include "platform/mariadbreader.h"

#include <QDate>
#include <QDateTime>
#include <QVarLengthArray>
#include <cstring>
#include <list>
#include <memory>
#include <mysql.h>
#include <vector>

namespace zorvaks {

namespace {

// How a column's values are kept: the type Qt's driver gives a value of the column (by the
// server's type and flags), passed through the store as the driver's values were.
enum class Shape {
    Integer,   // a whole number the store keeps as such
    UInt32,    // an unsigned 32-bit column: kept as a signed 32-bit number (as ODBC's TINYINT is)
    UInt,      // QVariant(uint)
    Short,     // QVariant(short)
    UShort,    // QVariant(ushort)
    ULongLong, // QVariant(qulonglong)
    // Float, double and decimal columns. Their text is parsed as a double, and text that does not
    // parse is stored as Null.
    Real,
    Date,
    DateTime,
    Bytes,
    Text,
};

// For integer columns, a prepared read fetches into a 64-bit buffer whose signedness follows
// isUnsigned. Other columns are fetched as text.
struct Column {
    Shape shape = Shape::Text;
    bool integer = false; // read as a number from a prepared statement
    bool isUnsigned = false;
};

// Qt's driver: the type by the server's, and what a value of it becomes on the way to the store.
Column columnOf(const MYSQL_FIELD &field, bool prepared)
{
    // The result can depend on the protocol. An unsigned SMALLINT becomes UInt when read as text
    // but UShort when prepared, while a signed one becomes Integer or Short.
    Column column;
    const bool isUnsigned = field.flags & UNSIGNED_FLAG;
    column.isUnsigned = isUnsigned;
    switch (field.type) {
    case MYSQL_TYPE_TINY:
        column.integer = true;
        // The driver's text reading makes an int of it; its prepared one an unsigned int when
        // the column is unsigned.
        column.shape = isUnsigned ? Shape::UInt : Shape::Integer;
        break;
    case MYSQL_TYPE_SHORT:
        column.integer = true;
        column.shape = !prepared    ? (isUnsigned ? Shape::UInt : Shape::Integer)
                       : isUnsigned ? Shape::UShort
                                    : Shape::Short;
        break;
    case MYSQL_TYPE_LONG:
    case MYSQL_TYPE_INT24:
        column.integer = true;
        // Unsigned 32-bit values keep their bits as a signed int, so 4294967295 is stored as -1.
        column.shape = isUnsigned ? Shape::UInt32 : Shape::Integer;
        break;
    case MYSQL_TYPE_YEAR:
        column.integer = true;
        column.shape = Shape::Integer;
        break;
    case MYSQL_TYPE_LONGLONG:
        column.integer = true;
        column.shape = isUnsigned ? Shape::ULongLong : Shape::Integer;
        break;
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE:
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
        column.shape = Shape::Real;
        break;
    case MYSQL_TYPE_DATE:
        column.shape = Shape::Date;
        break;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP:
        column.shape = Shape::DateTime;
        break;
    case MYSQL_TYPE_STRING:
    case MYSQL_TYPE_VAR_STRING:
    case MYSQL_TYPE_BLOB:
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_GEOMETRY:
        // For string and blob types, the binary flag alone decides between a byte array and text.
        column.shape = field.flags & BINARY_FLAG ? Shape::Bytes : Shape::Text;
        break;
    default: // TIME (text of up to 838 hours), BIT (its bytes as text), ENUM, SET and the rest
        column.shape = Shape::Text;
        break;
    }
    return column;
}

// A column of a prepared statement read here otherwise than by Qt's driver.
bool preparedReadsAlike(const MYSQL_FIELD &field)
{
    // If false for any column, readPrepared returns NotHandled before it binds or executes
    // anything.
    return field.type != MYSQL_TYPE_BIT && field.type != MYSQL_TYPE_GEOMETRY;
}

// A TIME column keeps the Text shape but is reported with the Time kind. Date and DateTime kinds
// follow the shape.
ResultColumn resultColumnOf(const MYSQL_FIELD &field, const Column &column)
{
    // The driver hands a TIME out as text; the column's own type is the server's.
    const FieldKind kind = field.type == MYSQL_TYPE_TIME     ? FieldKind::Time
                           : column.shape == Shape::Date     ? FieldKind::Date
                           : column.shape == Shape::DateTime ? FieldKind::DateTime
                                                             : FieldKind::Other;
    return {QString::fromUtf8(field.name), kind};
}

// Text as the store keeps it; ASCII (most of a catalogue) widened in place, the rest decoded as
// the driver decodes it.
void appendText(CellStore &cells, const char *bytes, unsigned long length)
{
    // Each byte is widened into a buffer that holds up to 1024 characters before it moves to the
    // heap. The first byte at or above 0x80 abandons the widening and decodes the whole value as
    // UTF-8. A zero length appends empty text.
    QVarLengthArray<char16_t, 1024> wide;
    wide.resize(qsizetype(length));
    for (unsigned long i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte >= 0x80) {
            const QString text = QString::fromUtf8(bytes, qsizetype(length));
            cells.appendText(text.constData(), text.size());
            return;
        }
        wide[qsizetype(i)] = byte;
    }
    cells.appendText(reinterpret_cast<const QChar *>(wide.constData()), qsizetype(length));
}

QVariant dateTimeOf(QString text)
{
    // Empty text gives an invalid QDateTime rather than a Null cell.
    if (text.isEmpty())
        return QVariant(QDateTime());
    // The fourteen digits get separators inserted at 4, 7, 10, 13 and 16, giving the ISO form
    // yyyy-MM-ddThh:mm:ss.
    if (text.size() == 14) // a TIMESTAMP of old servers: yyyyMMddhhmmss
        text.insert(4, u'-').insert(7, u'-').insert(10, u'T').insert(13, u':').insert(16, u':');
    return QVariant(QDateTime::fromString(text, Qt::ISODate));
}

// A whole number as the column keeps it.
void appendNumber(CellStore &cells, const Column &column, quint64 bits)
{
    // Each shape keeps only its own width of the bits: Short takes the low 16. The default keeps
    // all 64 bits as signed, so a signed value fetched into the unsigned slot comes back with its
    // sign.
    switch (column.shape) {
    case Shape::UInt32:
        cells.appendInteger(qint32(quint32(bits)));
        return;
    case Shape::UInt:
        cells.append(QVariant(uint(bits)));
        return;
    case Shape::Short:
        cells.append(QVariant::fromValue(short(bits)));
        return;
    case Shape::UShort:
        cells.append(QVariant::fromValue(ushort(bits)));
        return;
    case Shape::ULongLong:
        cells.append(QVariant(qulonglong(bits)));
        return;
    default:
        cells.appendInteger(qint64(bits));
    }
}

// A value that came as text (every value of the text protocol, and those of a prepared statement
// that are no whole numbers).
void appendValue(CellStore &cells, const Column &column, const char *bytes, unsigned long length)
{
    // The raw array does not copy the bytes, so it is only valid during this call. Bytes is the
    // case that keeps data, and it makes its own copy. Unsigned 32-bit values are parsed with
    // toUInt. Short and UShort are parsed as 64-bit and then truncated. Empty date text gives an
    // invalid QDate.
    const QByteArray raw = QByteArray::fromRawData(bytes, qsizetype(length));
    switch (column.shape) {
    case Shape::Integer:
        cells.appendInteger(raw.toLongLong());
        return;
    case Shape::UInt32:
    case Shape::UInt:
        appendNumber(cells, column, raw.toUInt());
        return;
    case Shape::Short:
    case Shape::UShort:
        appendNumber(cells, column, quint64(raw.toLongLong()));
        return;
    case Shape::ULongLong:
        appendNumber(cells, column, raw.toULongLong());
        return;
    case Shape::Real: {
        bool ok = false;
        const double value = QString::fromUtf8(raw).toDouble(&ok);
        if (ok)
            cells.appendReal(value);
        else
            cells.appendNull();
        return;
    }
    case Shape::Date: {
        const QString text = QString::fromUtf8(raw);
        cells.append(QVariant(text.isEmpty() ? QDate() : QDate::fromString(text, Qt::ISODate)));
        return;
    }
    case Shape::DateTime:
        cells.append(dateTimeOf(QString::fromUtf8(raw)));
        return;
    case Shape::Bytes:
        cells.append(QVariant(QByteArray(bytes, qsizetype(length))));
        return;
    case Shape::Text:
        appendText(cells, bytes, length);
        return;
    }
}

// Errors of the connection carry the "QMYSQL: " prefix. The server's error number becomes the
// native error code.
QSqlError connectionError(MYSQL *mysql, const char *what)
{
    return QSqlError(QStringLiteral("QMYSQL: ") + QLatin1String(what), QString::fromUtf8(mysql_error(mysql)),
                     QSqlError::StatementError, QString::number(mysql_errno(mysql)));
}

// Statement errors carry the "QMYSQL3: " prefix instead, with the statement's error number.
QSqlError statementError(MYSQL_STMT *stmt, const char *what)
{
    return QSqlError(QStringLiteral("QMYSQL3: ") + QLatin1String(what), QString::fromUtf8(mysql_stmt_error(stmt)),
                     QSqlError::StatementError, QString::number(mysql_stmt_errno(stmt)));
}

MariaDbRead failed(const QSqlError &error, bool rowsHandedOver)
{
    return {MariaDbRead::Failed, error, rowsHandedOver};
}

// These deleters let every early return free the result or close the statement.
struct ResultFree {
    void operator()(MYSQL_RES *result) const { mysql_free_result(result); }
};
using ResultHandle = std::unique_ptr<MYSQL_RES, ResultFree>;

struct StatementClose {
    void operator()(MYSQL_STMT *stmt) const { mysql_stmt_close(stmt); }
};
using StatementHandle = std::unique_ptr<MYSQL_STMT, StatementClose>;

// The rows of the text protocol, as the server sends them.
MariaDbRead readText(MYSQL *mysql, const QString &sql, ResultRows &rows, const RowRead &rowRead)
{
    // mysql_use_result streams rows from the server instead of storing them all. The inner block
    // frees that result before the remaining results are drained, because the connection cannot
    // move on while it is open.
    const QByteArray text = sql.toUtf8();
    if (mysql_real_query(mysql, text.constData(), static_cast<unsigned long>(text.size())) != 0)
        return failed(connectionError(mysql, "Unable to execute query"), false);
    MariaDbRead read;
    {
        const ResultHandle result(mysql_use_result(mysql));
        // A null result with no fields means the statement returns no rows. The read then succeeds
        // with no columns.
        if (!result && mysql_field_count(mysql) > 0)
            return failed(connectionError(mysql, "Unable to store result"), false);
        if (result) {
            const unsigned int count = mysql_num_fields(result.get());
            const MYSQL_FIELD *fields = mysql_fetch_fields(result.get());
            std::vector<Column> columns;
            for (unsigned int c = 0; c < count; ++c) {
                columns.push_back(columnOf(fields[c], false));
                rows.columns.append(resultColumnOf(fields[c], columns.back()));
            }
            // The store is reset with the column count, and cells are appended row after row,
            // count cells per row.
            rows.cells = CellStore(int(count));
            while (MYSQL_ROW row = mysql_fetch_row(result.get())) {
                const unsigned long *lengths = mysql_fetch_lengths(result.get());
                for (unsigned int c = 0; c < count; ++c) {
                    // A null pointer is SQL NULL. Lengths are used because a value may contain
                    // zero bytes.
                    if (row[c])
                        appendValue(rows.cells, columns[c], row[c], lengths[c]);
                    else
                        rows.cells.appendNull();
                }
                if (rowRead) {
                    read.rowsHandedOver = true;
                    rowRead(rows.cells);
                }
            }
            // mysql_fetch_row returns null both at the end and on an error, so the error number
            // tells the two apart.
            if (mysql_errno(mysql) != 0)
                return failed(connectionError(mysql, "Unable to fetch data"), read.rowsHandedOver);
        }
    }
    // The results of further statements in the text are let go, as the driver lets them go.
    while (mysql_next_result(mysql) == 0)
        mysql_free_result(mysql_store_result(mysql));
    return read;
}

// A bound value as Qt's driver binds it, the storage of each kept here.
class BoundValues {
public:
    // All storage is sized before binding. Binds point into m_times and m_numbers, which never
    // reallocate after the reserve, and into m_texts, whose list elements never move. The object
    // must outlive the execution of the statement.
    explicit BoundValues(const QVariantList &values) : m_binds(size_t(values.size())), m_nulls(size_t(values.size()))
    {
        m_times.reserve(size_t(values.size()));
        m_numbers.reserve(size_t(values.size()));
        for (qsizetype i = 0; i < values.size(); ++i)
            bind(m_binds[size_t(i)], m_nulls[size_t(i)], values[i]);
    }
    MYSQL_BIND *binds() { return m_binds.data(); }

private:
    // Besides a null QVariant, a null string or byte array, an invalid date-time or time, and a
    // null date are sent as SQL NULL. QString() is NULL, but an empty QString("") is not.
    static bool isNull(const QVariant &value)
    {
        if (value.isNull())
            return true;
        switch (value.metaType().id()) {
        case QMetaType::QString:
            return static_cast<const QString *>(value.constData())->isNull();
        case QMetaType::QByteArray:
            return static_cast<const QByteArray *>(value.constData())->isNull();
        case QMetaType::QDateTime:
            return !static_cast<const QDateTime *>(value.constData())->isValid();
        case QMetaType::QDate:
            return static_cast<const QDate *>(value.constData())->isNull();
        case QMetaType::QTime:
            return !static_cast<const QTime *>(value.constData())->isValid();
        default:
            return false;
        }
    }

    // Copies the value into a zeroed 64-bit slot and returns its address. A bool therefore fills
    // only the slot's first byte.
    void *number(const void *data, size_t size)
    {
        m_numbers.emplace_back();
        std::memcpy(&m_numbers.back(), data, size);
        return &m_numbers.back();
    }

    void bind(MYSQL_BIND &bind, my_bool &null, const QVariant &value)
    {
        // The bind is zeroed first, so is_unsigned and the other unset fields are 0. Null values
        // still get a typed buffer, and is_null points at their flag.
        std::memset(&bind, 0, sizeof bind);
        null = isNull(value);
        bind.is_null = &null;
        const int type = value.metaType().id();
        switch (type) {
        case QMetaType::QByteArray:
            m_texts.push_back(value.toByteArray());
            bind.buffer_type = MYSQL_TYPE_BLOB;
            bind.buffer = const_cast<char *>(m_texts.back().constData());
            bind.buffer_length = static_cast<unsigned long>(m_texts.back().size());
            return;
        case QMetaType::QDate:
        case QMetaType::QTime:
        case QMetaType::QDateTime: {
            // Only the parts the type has are filled. Milliseconds become microseconds: 250 ms
            // gives 250000.
            MYSQL_TIME &time = m_times.emplace_back();
            std::memset(&time, 0, sizeof time);
            if (type != QMetaType::QDate) {
                const QTime t = value.toTime();
                time.hour = unsigned(t.hour());
                time.minute = unsigned(t.minute());
                time.second = unsigned(t.second());
                time.second_part = static_cast<unsigned long>(t.msec()) * 1000;
            }
            if (type != QMetaType::QTime) {
                const QDate d = value.toDate();
                time.year = unsigned(d.year());
                time.month = unsigned(d.month());
                time.day = unsigned(d.day());
            }
            bind.buffer_type = type == QMetaType::QTime   ? MYSQL_TYPE_TIME
                               : type == QMetaType::QDate ? MYSQL_TYPE_DATE
                                                          : MYSQL_TYPE_DATETIME;
            time.time_type = type == QMetaType::QTime   ? MYSQL_TIMESTAMP_TIME
                             : type == QMetaType::QDate ? MYSQL_TIMESTAMP_DATE
                                                        : MYSQL_TIMESTAMP_DATETIME;
            bind.buffer = &time;
            bind.buffer_length = sizeof time;
            return;
        }
        // Int and UInt share a 4-byte LONG and differ only in is_unsigned.
        case QMetaType::Int:
        case QMetaType::UInt:
            bind.buffer_type = MYSQL_TYPE_LONG;
            bind.buffer = number(value.constData(), sizeof(int));
            bind.buffer_length = sizeof(int);
            bind.is_unsigned = type != QMetaType::Int;
            return;
        case QMetaType::Bool:
            bind.buffer_type = MYSQL_TYPE_TINY;
            bind.buffer = number(value.constData(), sizeof(bool));
            bind.buffer_length = sizeof(bool);
            return;
        case QMetaType::Double:
            bind.buffer_type = MYSQL_TYPE_DOUBLE;
            bind.buffer = number(value.constData(), sizeof(double));
            bind.buffer_length = sizeof(double);
            return;
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = number(value.constData(), sizeof(qint64));
            bind.buffer_length = sizeof(qint64);
            bind.is_unsigned = type == QMetaType::ULongLong;
            return;
        // Every other type, including QString, is sent as its UTF-8 text.
        default:
            m_texts.push_back(value.toString().toUtf8());
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = const_cast<char *>(m_texts.back().constData());
            bind.buffer_length = static_cast<unsigned long>(m_texts.back().size());
        }
    }

    std::vector<MYSQL_BIND> m_binds;
    std::vector<my_bool> m_nulls;
    // Reserved to the values' count: a bind points into them.
    std::vector<MYSQL_TIME> m_times;
    std::vector<quint64> m_numbers;
    std::list<QByteArray> m_texts;
};

// Where a prepared statement puts a row's values.
struct ResultSlot {
    // The fetch target for one column. number receives integer columns and bytes receives
    // everything else. The server sets length to the value's full length even when the value was
    // cut short, and sets truncated through the bind's error pointer.
    quint64 number = 0;
    std::vector<char> bytes;
    unsigned long length = 0;
    my_bool null = false;
    my_bool truncated = false;
};

// The rows of a prepared statement with the values bound, as the server sends them.
MariaDbRead readPrepared(MYSQL *mysql, const QString &sql, const QVariantList &values, ResultRows &rows,
                         const RowRead &rowRead)
{
    // Prepares, binds, executes and then fetches row by row. The handle closes the statement on
    // every return.
    const StatementHandle stmt(mysql_stmt_init(mysql));
    if (!stmt)
        return failed(connectionError(mysql, "Unable to prepare statement"), false);
    const QByteArray text = sql.toUtf8();
    if (mysql_stmt_prepare(stmt.get(), text.constData(), static_cast<unsigned long>(text.size())) != 0)
        return failed(statementError(stmt.get(), "Unable to prepare statement"), false);
    // No metadata means the statement returns no rows, so count is 0 and the column loop is
    // skipped.
    const ResultHandle meta(mysql_stmt_result_metadata(stmt.get()));
    const unsigned int count = meta ? mysql_num_fields(meta.get()) : 0;
    const MYSQL_FIELD *fields = meta ? mysql_fetch_fields(meta.get()) : nullptr;
    // This check comes before binding and executing, so a NotHandled result leaves the server
    // untouched.
    for (unsigned int c = 0; c < count; ++c)
        if (!preparedReadsAlike(fields[c]))
            return {MariaDbRead::NotHandled, QSqlError(), false};

    BoundValues bound(values);
    // A count that does not match is left for the server to refuse, as the driver leaves it.
    if (mysql_stmt_param_count(stmt.get()) > 0 && mysql_stmt_param_count(stmt.get()) == size_t(values.size()) &&
        mysql_stmt_bind_param(stmt.get(), bound.binds()) != 0)
        return failed(statementError(stmt.get(), "Unable to bind value"), false);
    if (mysql_stmt_execute(stmt.get()) != 0)
        return failed(statementError(stmt.get(), "Unable to execute statement"), false);
    // A statement without rows succeeds with a default read once it has executed.
    if (!meta)
        return {};

    std::vector<Column> columns;
    std::vector<ResultSlot> outputs(count);
    std::vector<MYSQL_BIND> binds(count);
    for (unsigned int c = 0; c < count; ++c) {
        columns.push_back(columnOf(fields[c], true));
        rows.columns.append(resultColumnOf(fields[c], columns.back()));
        MYSQL_BIND &bind = binds[c];
        ResultSlot &slot = outputs[c];
        std::memset(&bind, 0, sizeof bind);
        bind.is_null = &slot.null;
        bind.length = &slot.length;
        bind.error = &slot.truncated;
        // The server converts every integer type into the 64-bit slot, with signedness taken from
        // the column.
        if (columns[c].integer) {
            bind.buffer_type = MYSQL_TYPE_LONGLONG;
            bind.buffer = &slot.number;
            bind.buffer_length = sizeof slot.number;
            bind.is_unsigned = columns[c].isUnsigned;
        } else {
            // Longer texts grow the buffer as they come.
            slot.bytes.resize(qMin<size_t>(size_t(fields[c].length) + 1, 4096));
            bind.buffer_type = MYSQL_TYPE_STRING;
            bind.buffer = slot.bytes.data();
            bind.buffer_length = static_cast<unsigned long>(slot.bytes.size());
        }
    }
    rows.cells = CellStore(int(count));
    // With no columns there is nothing to bind.
    if (count > 0 && mysql_stmt_bind_result(stmt.get(), binds.data()) != 0)
        return failed(statementError(stmt.get(), "Unable to bind outvalues"), false);
    MariaDbRead read;
    for (;;) {
        // A fetch returns 0 for a row, 1 for an error, MYSQL_NO_DATA at the end, or
        // MYSQL_DATA_TRUNCATED.
        const int fetched = mysql_stmt_fetch(stmt.get());
        if (fetched == MYSQL_NO_DATA)
            break;
        if (fetched == 1)
            return failed(statementError(stmt.get(), "Unable to fetch data"), read.rowsHandedOver);
        // Each truncated text column is enlarged to its reported length plus one and fetched again
        // from offset 0, so a 10000-byte value moves from 4096 bytes to 10001. Integer columns are
        // skipped. Because the buffer moved, the binds are set again, and the larger buffer serves
        // later rows.
        if (fetched == MYSQL_DATA_TRUNCATED) {
            bool rebind = false;
            for (unsigned int c = 0; c < count; ++c) {
                ResultSlot &slot = outputs[c];
                if (!slot.truncated || columns[c].integer)
                    continue;
                slot.bytes.resize(size_t(slot.length) + 1);
                binds[c].buffer = slot.bytes.data();
                binds[c].buffer_length = static_cast<unsigned long>(slot.bytes.size());
                if (mysql_stmt_fetch_column(stmt.get(), &binds[c], c, 0) != 0)
                    return failed(statementError(stmt.get(), "Unable to fetch data"), read.rowsHandedOver);
                rebind = true;
            }
            if (rebind && mysql_stmt_bind_result(stmt.get(), binds.data()) != 0)
                return failed(statementError(stmt.get(), "Unable to bind outvalues"), read.rowsHandedOver);
        }
        // Cells are appended in column order, completing one row of the store.
        for (unsigned int c = 0; c < count; ++c) {
            const ResultSlot &slot = outputs[c];
            if (slot.null)
                rows.cells.appendNull();
            else if (columns[c].integer)
                appendNumber(rows.cells, columns[c], slot.number);
            else
                appendValue(rows.cells, columns[c], slot.bytes.data(), slot.length);
        }
        if (rowRead) {
            read.rowsHandedOver = true;
            rowRead(rows.cells);
        }
    }
    return read;
}

} // namespace

// The rows are cleared first, so after a failure they hold only what was read before it. An empty
// value list takes the text protocol even when the statement has placeholders.
MariaDbRead readMariaDbRows(MYSQL *mysql, const QString &sql, const QVariantList &values, ResultRows &rows,
                            const RowRead &rowRead)
{
    rows = ResultRows();
    return values.isEmpty() ? readText(mysql, sql, rows, rowRead) : readPrepared(mysql, sql, values, rows, rowRead);
}

} // namespace zorvaks
