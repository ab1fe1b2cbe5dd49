/*
 * Converts values between the program's forms and the stored ones: dates and times as ISO text in
 * a SQLite file or as native values for a server back end, and yes/no values as -1 or 0.
 * fromStoredValue reads a stored value by its field kind, trying the fixed ISO layouts before the
 * general text parser and handing out unreadable values unchanged; toStoredValue takes the kind
 * from the value when the field has none and throws a type mismatch for what is no date or time.
 * The field kinds come from a declared column type or a value's meta type.
 */
#include "platform/storageforms.h"

#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QRegularExpression>

namespace zorvaks {

namespace {

// VB's day zero: a time without a date is a time on this day.
const QDate kZeroDate(1899, 12, 30);

int fullYear(int year, int digits)
{
    if (digits > 2)
        return year;
    // Years of two digits or fewer pivot at 30: "29" gives 2029, "30" gives 1930; the digit count
    // is the text's length, so "05" gives 2005.
    return year < 30 ? 2000 + year : 1900 + year;
}

bool parseTimePart(const QString &text, QTime *time)
{
    // Hours and minutes of one or two digits, optional seconds, then optionally AM, PM, A or P
    // after blanks, in any case.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*(AM|PM|A|P)?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(text);
    if (!m.hasMatch())
        return false;
    int hour = m.captured(1).toInt();
    const QString half = m.captured(4).toUpper();
    if (!half.isEmpty()) {
        // With a marker the hour must be 1 to 12: "12 AM" becomes 0, "12 PM" stays 12, "3 PM"
        // becomes 15.
        if (hour < 1 || hour > 12)
            return false;
        hour = (hour % 12) + (half.startsWith(u'P') ? 12 : 0);
    }
    const QTime t(hour, m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    if (!t.isValid())
        return false;
    *time = t;
    return true;
}

bool parseDatePart(const QString &text, QDate *date)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})[-/](\\d{1,2})[-/](\\d{1,2})$"));
    // Slash or dash forms are read month first: "3/4/2021" is March 4.
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})[-/](\\d{1,2})[-/](\\d{2}|\\d{4})$"));
    QDate d;
    if (const auto m = iso.match(text); m.hasMatch()) {
        d = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    } else if (const auto u = us.match(text); u.hasMatch()) {
        d = QDate(fullYear(u.captured(3).toInt(), int(u.captured(3).size())), u.captured(1).toInt(),
                  u.captured(2).toInt());
    }
    // Unmatched text leaves d null, which is invalid, so this one test also refuses impossible
    // dates such as "2/30/2021".
    if (!d.isValid())
        return false;
    *date = d;
    return true;
}

QVariant yesNo(const QVariant &value)
{
    // Any nonzero number, "2.5" included, becomes -1 and zero becomes 0; a value that is no number
    // is returned unchanged.
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? -1 : 0;
    return ok ? QVariant(number != 0 ? -1 : 0) : value;
}

[[noreturn]] void mismatch(const QVariant &value)
{
    throw VbError(VbErr::TypeMismatch,
                  QStringLiteral("Type mismatch: '%1' is not a date or time.").arg(value.toString()),
                  QStringLiteral("Recordset"));
}

// The stored ISO forms, read without the general parser because every date a recordset hands out
// comes this way.
bool parseIsoText(const QString &text, QDate *date, QTime *time, bool *hasDate, bool *hasTime)
{
    // at() checks the length first, so a short text fails the layout tests instead of reading past
    // its end.
    const auto at = [&](int i, char16_t c) { return text.size() > i && text[i] == c; };
    // Digits only; anything else makes the number invalid (-1), and with it the date.
    const auto number = [&](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return -1;
            n = n * 10 + (c - u'0');
        }
        return n;
    };
    if (text.size() == 8 && at(2, u':') && at(5, u':')) {
        *time = QTime(number(0, 2), number(3, 2), number(6, 2)); // -1 makes it invalid
        *hasDate = false;
        *hasTime = true;
        return time->isValid();
    }
    // Otherwise only "yyyy-MM-dd" (10 characters), or that with a time after a blank or "T" (19),
    // is taken here.
    if ((text.size() != 10 && text.size() != 19) || !at(4, u'-') || !at(7, u'-'))
        return false;
    if (text.size() == 19 && !((at(10, u' ') || at(10, u'T')) && at(13, u':') && at(16, u':')))
        return false;
    // A non-digit gives -1, which QDate could take as a year before year 1, so the year is checked
    // here; a month or day of -1 is invalid anyway.
    const int year = number(0, 4);
    if (year < 0)
        return false;
    *date = QDate(year, number(5, 2), number(8, 2));
    *hasDate = true;
    *hasTime = text.size() == 19;
    *time = *hasTime ? QTime(number(11, 2), number(14, 2), number(17, 2)) : QTime(0, 0);
    return date->isValid() && time->isValid();
}

// Date and/or time of a program value; text is read with parseDateTimeText.
bool dateTimeParts(const QVariant &value, QDate *date, QTime *time, bool *hasDate, bool *hasTime)
{
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        *date = value.toDate();
        *hasDate = true;
        *hasTime = false;
        return date->isValid();
    case QMetaType::QTime:
        *time = value.toTime();
        *hasDate = false;
        *hasTime = true;
        return time->isValid();
    case QMetaType::QDateTime:
        *date = value.toDateTime().date();
        *time = value.toDateTime().time();
        *hasDate = *hasTime = true;
        return date->isValid();
    case QMetaType::QString: {
        const QString text = value.toString();
        return parseIsoText(text, date, time, hasDate, hasTime) ||
               parseDateTimeText(text, date, time, hasDate, hasTime);
    }
    default:
        return false;
    }
}

} // namespace

bool IsYes(const QVariant &value)
{
    // Null is no; text that is no number converts to 0 and so is no too.
    return !value.isNull() && value.toInt() != 0;
}

bool parseDateTimeText(const QString &text, QDate *date, QTime *time, bool *hasDate, bool *hasTime)
{
    const QString t = text.simplified();
    if (t.isEmpty())
        return false;
    QDate d;
    // A date without a time gets midnight.
    QTime tm(0, 0);
    bool withDate = false, withTime = false;
    // After simplified() the first blank or "T" splits date from time: "3/4/2021 10:30 PM" gives
    // "3/4/2021" and "10:30 PM"; when the first piece is no date, the whole text is tried as a
    // time.
    const int split = int(t.indexOf(QRegularExpression(QStringLiteral("[ T]"))));
    const QString first = split < 0 ? t : t.left(split);
    const QString rest = split < 0 ? QString() : t.mid(split + 1).trimmed();
    if (parseDatePart(first, &d)) {
        withDate = true;
        if (!rest.isEmpty()) {
            // A date followed by text that is no time refuses the whole value rather than dropping
            // the rest.
            if (!parseTimePart(rest, &tm))
                return false;
            withTime = true;
        }
    } else if (parseTimePart(t, &tm)) {
        withTime = true;
    } else {
        return false;
    }
    *date = d;
    *time = tm;
    *hasDate = withDate;
    *hasTime = withTime;
    return true;
}

QString isoDateText(const QDate &date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}
QString isoTimeText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}
QString isoDateTimeText(const QDateTime &dateTime)
{
    return dateTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

FieldKind fieldKindFromDeclaredType(const QString &declaredType)
{
    const QString t = declaredType.trimmed().toUpper();
    if (t.isEmpty())
        return FieldKind::Other;
    if (t == u"DATE")
        return FieldKind::Date;
    if (t == u"TIME")
        return FieldKind::Time;
    if (t == u"DATETIME" || t == u"TIMESTAMP")
        return FieldKind::DateTime;
    if (t == u"YESNO" || t.startsWith(u"BOOL") || t == u"BIT" || t == u"LOGICAL")
        return FieldKind::YesNo;
    return FieldKind::Other;
}

FieldKind fieldKindFromMetaType(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::QDate:
        return FieldKind::Date;
    case QMetaType::QTime:
        return FieldKind::Time;
    case QMetaType::QDateTime:
        return FieldKind::DateTime;
    default:
        return FieldKind::Other;
    }
}

QVariant fromStoredValue(const QVariant &stored, FieldKind kind)
{
    if (kind == FieldKind::Other || stored.isNull())
        return stored;
    if (kind == FieldKind::YesNo)
        return yesNo(stored);
    QDate date;
    QTime time;
    bool hasDate = false, hasTime = false;
    if (!dateTimeParts(stored, &date, &time, &hasDate, &hasTime))
        return stored; // not in the stored form: hand it out unchanged rather than lose it
    switch (kind) {
    case FieldKind::Date:
        // A Date field holding a time alone is handed out as stored.
        return hasDate ? QVariant(date) : stored;
    case FieldKind::Time:
        return QVariant(time);
    default:
        // Example: a DateTime field storing "10:30:00" yields 1899-12-30 10:30.
        return QVariant(QDateTime(hasDate ? date : kZeroDate, time));
    }
}

QVariant toStoredValue(const QVariant &value, FieldKind kind, BackEnd backEnd)
{
    if (value.isNull())
        return QVariant();
    // A bool becomes -1 or 0 whatever the field's kind.
    if (kind == FieldKind::YesNo || value.metaType().id() == QMetaType::Bool)
        return yesNo(value);
    const int type = value.metaType().id();
    const bool dateValue = type == QMetaType::QDate || type == QMetaType::QTime || type == QMetaType::QDateTime;
    // A field of no special kind passes every value but a QDate, QTime or QDateTime through
    // unchanged.
    if (kind == FieldKind::Other && !dateValue)
        return value;
    QDate date;
    QTime time;
    bool hasDate = false, hasTime = false;
    if (!dateTimeParts(value, &date, &time, &hasDate, &hasTime))
        mismatch(value);
    if (kind == FieldKind::Other)
        kind = hasDate && hasTime ? FieldKind::DateTime : hasDate ? FieldKind::Date : FieldKind::Time;
    // A time alone takes day zero, so "10:30" written to a Date field is stored as 1899-12-30.
    if (!hasDate)
        date = kZeroDate;
    // Server back ends get native values through the driver; SQLite files keep ISO text.
    const bool native = isServerBackEnd(backEnd);
    switch (kind) {
    case FieldKind::Date:
        return native ? QVariant(date) : QVariant(isoDateText(date));
    case FieldKind::Time:
        return native ? QVariant(time) : QVariant(isoTimeText(time));
    default: {
        const QDateTime dt(date, time);
        return native ? QVariant(dt) : QVariant(isoDateTimeText(dt));
    }
    }
}

} // namespace zorvaks
