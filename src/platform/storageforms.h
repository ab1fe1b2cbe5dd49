#pragma once
// How values are kept in the SQLite files and handed to and from the program: yes/no as -1 and 0,
// dates and times as ISO 8601 text ('YYYY-MM-DD', 'HH:MM:SS', 'YYYY-MM-DD HH:MM:SS') that the
// recordset hands out as QDate, QTime or QDateTime by the column's declared type.
#include <QDate>
#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QTime>
#include <QVariant>

namespace zorvaks {

enum class BackEnd;

enum class FieldKind { Other, YesNo, Date, Time, DateTime };

// By an SQLite declared type: DATE, TIME, DATETIME / TIMESTAMP, and YESNO / BOOLEAN / BIT /
// LOGICAL for yes/no; anything else is Other.
FieldKind fieldKindFromDeclaredType(const QString &declaredType);
// By the type a driver reports for a column (ODBC hands out dates as QDate etc.).
FieldKind fieldKindFromMetaType(QMetaType type);

// A yes/no value as read: a whole number other than 0 is Yes (stored Yes is -1); 0 and Null are No.
bool IsYes(const QVariant &value);

// A stored value as the program sees it.
QVariant fromStoredValue(const QVariant &stored, FieldKind kind);
// A value from the program in the form it is stored in; text for a date or time column is read
// as "MM/DD/YYYY", ISO or "h:mm[:ss] [AM/PM]" text. Raises VbErr::TypeMismatch for text that is
// no date or time.
QVariant toStoredValue(const QVariant &value, FieldKind kind, BackEnd backEnd);

// Reads date and/or time text: ISO ("2026-03-07", "2026-03-07 14:05:09", "14:05"), US
// ("3/7/2026", "03/07/26 2:05 PM") and "YYYY/MM/DD". Two-digit years 00-29 are 20xx, 30-99
// 19xx. Returns false for anything else; hasDate / hasTime tell which parts were given.
bool parseDateTimeText(const QString &text, QDate *date, QTime *time, bool *hasDate, bool *hasTime);

QString isoDateText(const QDate &date);
QString isoTimeText(const QTime &time);
QString isoDateTimeText(const QDateTime &dateTime);

} // namespace zorvaks
