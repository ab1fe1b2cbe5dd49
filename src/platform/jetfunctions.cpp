/*
 * Registers Jet's built-in functions as SQLite scalar functions so that statements written for Jet
 * can call them. Each table entry pairs a name and an argument count with a `call<F>`
 * instantiation. That wrapper turns the SQLite arguments into QVariants, runs F, and turns the
 * result back into an SQLite value. Most functions return Null as soon as any argument is Null.
 * Dates come in as Jet day numbers or as text, and they go out as stored ISO text.
 * registerJetFunctions must run on a connection before any statement there names these functions.
 */
#include "platform/jetfunctions.h"

#include "platform/sqlitehandles.h"
#include "platform/storageforms.h"
#include "platform/vbformat.h"

#include <cmath>
#include <sqlite3.h>

namespace zorvaks {

namespace {

using Args = QVector<QVariant>;
using JetFunction = QVariant (*)(const Args &);

// Converts by storage class. Text is read as UTF-16, so the byte count halved is the QChar count.
// The default branch covers SQLITE_TEXT.
QVariant fromSqlite(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_NULL:
        return QVariant();
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return QString(reinterpret_cast<const QChar *>(sqlite3_value_text16(v)), sqlite3_value_bytes16(v) / 2);
    }
}

// A Bool becomes 1 or 0 here, so functions that need Jet's -1 return an int themselves. Any other
// type, such as QString or QDate, goes out as its toString text. SQLITE_TRANSIENT makes SQLite
// copy that text, because the local string dies on return.
void toSqlite(sqlite3_context *ctx, const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        sqlite3_result_null(ctx);
        return;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        sqlite3_result_int64(ctx, value.toLongLong());
        return;
    case QMetaType::Double:
        sqlite3_result_double(ctx, value.toDouble());
        return;
    default: {
        const QString text = value.toString();
        sqlite3_result_text16(ctx, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    }
}

// Every function: its arguments as QVariants, its result back to SQLite.
template <JetFunction F> void call(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    Args args;
    args.reserve(argc);
    for (int i = 0; i < argc; ++i)
        args.append(fromSqlite(argv[i]));
    toSqlite(ctx, F(args));
}

// True if at least one argument is Null. An empty list gives false.
bool anyNull(const Args &a)
{
    for (const QVariant &v : a)
        if (v.isNull())
            return true;
    return false;
}

// VB's text form of a number: no ".0" on whole numbers.
QString text(const QVariant &v)
{
    // Whole doubles lose their fraction: 3.0 gives "3", while 2.5 gives "2.5". The 1e15 bound
    // keeps the qlonglong conversion exact. Larger or non-finite values use 15 significant digits,
    // so 1e20 gives "1e+20".
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 1e15)
            return QString::number(qlonglong(d));
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

double number(const QVariant &v)
{
    if (v.metaType().id() == QMetaType::QString)
        return Val(v.toString());
    return v.toDouble();
}

// VB's CInt / CLng round halves to the even number.
qlonglong bankersRound(double d)
{
    // nearbyint follows the current rounding mode. Under the default round-to-nearest-even mode,
    // 2.5 gives 2 and 3.5 gives 4.
    return qlonglong(std::nearbyint(d));
}

// Numbers are always taken as day numbers. For example, 2.25 floors to 2, which is two days after
// the zero day, and 0.25 × 86400 = 21600 seconds, which is 06:00. For -0.5, floor gives -1, so the
// date is 12/29/1899 at 12:00. Any other value is parsed as text, and the date/time flags are
// thrown away.
bool dateParts(const QVariant &v, QDate *date, QTime *time)
{
    bool hasDate = false, hasTime = false;
    if (v.metaType().id() == QMetaType::Double || v.metaType().id() == QMetaType::LongLong) {
        // A Jet date number: days since 12/30/1899, the fraction the time of day.
        const double d = v.toDouble();
        const double days = std::floor(d);
        *date = QDate(1899, 12, 30).addDays(qint64(days));
        *time = QTime(0, 0).addSecs(int(std::lround((d - days) * 86400.0)));
        return true;
    }
    return parseDateTimeText(v.toString(), date, time, &hasDate, &hasTime);
}

// A date-and-time value as the form Format and the date functions read.
QVariant asDateValue(const QVariant &v)
{
    QDate date;
    QTime time;
    bool hasDate = false, hasTime = false;
    if (v.metaType().id() != QMetaType::QString || !parseDateTimeText(v.toString(), &date, &time, &hasDate, &hasTime))
        return v;
    if (hasDate && hasTime)
        return QDateTime(date, time);
    return hasDate ? QVariant(date) : QVariant(time);
}

QVariant storedDate(const QDate &date)
{
    return date.isValid() ? QVariant(isoDateText(date)) : QVariant();
}

// Part picks the field at compile time. Where the date is invalid, the fallbacks 1899, 12, 30 and
// 7 describe the zero day 12/30/1899. Weekday maps Qt's Monday=1…Sunday=7 by `% 7 + 1`: Sunday 7
// becomes 1 and Monday 1 becomes 2.
template <int Part> QVariant datePart(const Args &a)
{
    QDate date;
    QTime time;
    if (anyNull(a) || !dateParts(a[0], &date, &time))
        return QVariant();
    switch (Part) {
    case 0:
        return date.isValid() ? QVariant(date.year()) : QVariant(1899);
    case 1:
        return date.isValid() ? QVariant(date.month()) : QVariant(12);
    case 2:
        return date.isValid() ? QVariant(date.day()) : QVariant(30);
    case 3:
        return time.hour();
    case 4:
        return time.minute();
    case 5:
        return time.second();
    default:
        return date.isValid() ? QVariant(date.dayOfWeek() % 7 + 1) : QVariant(7); // 1 = Sunday
    }
}

// Only the first argument is checked. With one argument, Null becomes the empty string. With two,
// the second is returned even when it is Null itself.
QVariant nz(const Args &a)
{
    if (!a[0].isNull())
        return a[0];
    return a.size() > 1 ? a[1] : QVariant(QString());
}

QVariant len(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(text(a[0]).size());
}
QVariant left(const Args &a)
{
    // A negative count is clamped to 0. A count longer than the text returns the whole text.
    return anyNull(a) ? QVariant() : QVariant(text(a[0]).left(qMax(0, int(number(a[1])))));
}
QVariant right(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(text(a[0]).right(qMax(0, int(number(a[1])))));
}
// Jet's start position is 1-based, so Mid("abcdef", 2, 3) becomes mid(1, 3), which is "bcd". A
// start below 1 is treated as 1. Without a length, -1 tells QString::mid to take the rest.
QVariant mid(const Args &a)
{
    if (anyNull(a))
        return QVariant();
    const int start = qMax(1, int(number(a[1])));
    const int length = a.size() > 2 ? qMax(0, int(number(a[2]))) : -1;
    return text(a[0]).mid(start - 1, length);
}
QVariant ucase(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(text(a[0]).toUpper());
}
QVariant lcase(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(text(a[0]).toLower());
}
QVariant space(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(QString(qMax(0, int(number(a[0]))), u' '));
}

// InStr([start,] text, sought): 1-based position, 0 when absent; text compared without regard to
// case, as in Jet queries.
QVariant instr(const Args &a)
{
    // Three arguments mean the first is the start. Example: InStr(3, "abcabc", "B") searches from
    // index 2, finds index 4, and returns 5. A miss gives -1 + 1 = 0.
    if (anyNull(a))
        return QVariant();
    const bool withStart = a.size() > 2;
    const int start = withStart ? qMax(1, int(number(a[0]))) : 1;
    const QString haystack = text(a[withStart ? 1 : 0]);
    const QString needle = text(a[withStart ? 2 : 1]);
    return int(haystack.indexOf(needle, start - 1, Qt::CaseInsensitive)) + 1;
}

QVariant str(const Args &a)
{
    if (anyNull(a))
        return QVariant();
    const QString t = text(a[0]);
    // A non-negative number gets a leading space, where the minus sign would otherwise sit: Str(5)
    // is " 5" and Str(-5) is "-5".
    return number(a[0]) >= 0 ? u' ' + t : t;
}
QVariant cstr(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(text(a[0]));
}
QVariant cint(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(bankersRound(number(a[0])));
}
QVariant cdbl(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(number(a[0]));
}
QVariant cbool(const Args &a)
{
    // True is -1, Jet's value, matching the rewrite's True → -1.
    return anyNull(a) ? QVariant() : QVariant(number(a[0]) != 0 ? -1 : 0);
}
QVariant val(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(Val(text(a[0])));
}
QVariant intFn(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(std::floor(number(a[0])));
}
QVariant fix(const Args &a)
{
    return anyNull(a) ? QVariant() : QVariant(std::trunc(number(a[0])));
}

QVariant format(const Args &a)
{
    // Only the value is checked for Null. A Null or empty format string gives the plain text form
    // instead of calling Format.
    if (anyNull(a.mid(0, 1)))
        return QVariant();
    if (a.size() < 2 || a[1].toString().isEmpty())
        return text(a[0]);
    return Format(asDateValue(a[0]), a[1].toString());
}

// CDate / DateValue / TimeValue give the stored ISO text of the date and/or time.
QVariant cdate(const Args &a)
{
    QDate date;
    QTime time;
    bool hasDate = false, hasTime = false;
    if (anyNull(a) || !parseDateTimeText(text(a[0]), &date, &time, &hasDate, &hasTime))
        return QVariant();
    if (hasDate && hasTime)
        return isoDateTimeText(QDateTime(date, time));
    return hasDate ? isoDateText(date) : isoTimeText(time);
}
QVariant dateValue(const Args &a)
{
    QDate date;
    QTime time;
    return !anyNull(a) && dateParts(a[0], &date, &time) ? storedDate(date) : QVariant();
}
QVariant timeValue(const Args &a)
{
    QDate date;
    QTime time;
    return !anyNull(a) && dateParts(a[0], &date, &time) ? QVariant(isoTimeText(time)) : QVariant();
}
// Starts at January 1 of the year and adds months and days, so DateSerial(y, 14, 1) is February 1
// of y+1. A day of 0 steps back to the last day of the month before.
QVariant dateSerial(const Args &a)
{
    if (anyNull(a))
        return QVariant();
    // Months and days outside their range carry over, as in VB.
    const QDate first(int(number(a[0])), 1, 1);
    return storedDate(first.addMonths(int(number(a[1])) - 1).addDays(qint64(number(a[2])) - 1));
}

QVariant now(const Args &)
{
    return isoDateTimeText(QDateTime::currentDateTime());
}
QVariant today(const Args &)
{
    return isoDateText(QDate::currentDate());
}
QVariant timeNow(const Args &)
{
    return isoTimeText(QTime::currentTime());
}

// One registration of a function name for one argument count.
struct Registration {
    const char *name;
    int args; // -1: any number
    void (*fn)(sqlite3_context *, int, sqlite3_value **);
    bool deterministic = true;
};

// A name listed twice with different counts is registered as two SQLite functions, chosen by the
// number of arguments. Now, Date and Time are marked non-deterministic so that SQLite evaluates
// them on each call.
const Registration kFunctions[] = {
    {"Nz", 1, call<nz>},
    {"Nz", 2, call<nz>},
    {"Len", 1, call<len>},
    {"JetLeft", 2, call<left>}, // the rewrite's names for Left and Right
    {"JetRight", 2, call<right>},
    {"Mid", 2, call<mid>},
    {"Mid", 3, call<mid>},
    {"UCase", 1, call<ucase>},
    {"LCase", 1, call<lcase>},
    {"InStr", 2, call<instr>},
    {"InStr", 3, call<instr>},
    {"Space", 1, call<space>},
    {"Str", 1, call<str>},
    {"CStr", 1, call<cstr>},
    {"CInt", 1, call<cint>},
    {"CLng", 1, call<cint>},
    {"CDbl", 1, call<cdbl>},
    {"CBool", 1, call<cbool>},
    {"CDate", 1, call<cdate>},
    {"Val", 1, call<val>},
    {"Int", 1, call<intFn>},
    {"Fix", 1, call<fix>},
    {"Format", 1, call<format>},
    {"Format", 2, call<format>},
    {"Year", 1, call<datePart<0>>},
    {"Month", 1, call<datePart<1>>},
    {"Day", 1, call<datePart<2>>},
    {"Hour", 1, call<datePart<3>>},
    {"Minute", 1, call<datePart<4>>},
    {"Second", 1, call<datePart<5>>},
    {"Weekday", 1, call<datePart<6>>},
    {"DateSerial", 3, call<dateSerial>},
    {"DateValue", 1, call<dateValue>},
    {"TimeValue", 1, call<timeValue>},
    {"Now", 0, call<now>, false},
    {"Date", 0, call<today>, false},
    {"Time", 0, call<timeNow>, false},
};

} // namespace

// Every entry is attempted even after one fails. The result is false if any registration failed or
// if the connection has no SQLite handle.
bool registerJetFunctions(const QSqlDatabase &db)
{
    sqlite3 *sqlite = sqliteHandle(db);
    if (!sqlite)
        return false;
    bool ok = true;
    for (const Registration &r : kFunctions) {
        const int flags = SQLITE_UTF8 | (r.deterministic ? SQLITE_DETERMINISTIC : 0);
        // The registration call comes before `&& ok`, so an earlier failure does not short-circuit
        // the later registrations.
        ok = sqlite3_create_function_v2(sqlite, r.name, r.args, flags, nullptr, r.fn, nullptr, nullptr, nullptr) ==
                 SQLITE_OK &&
             ok;
    }
    return ok;
}

} // namespace zorvaks
