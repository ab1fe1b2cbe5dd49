/*
 * Implements VB-style Format, Val and the BGR colour conversions. Format chooses by the variant's
 * type: dates and times go to FormatDateTime, and numbers or texts that read as numbers go to
 * FormatNumber; anything else comes back as text. FormatNumber picks the section for the sign and
 * hands it to formatSection, which splits it into literal prefix, digit picture and suffix and
 * builds the digits from the magnitude. FormatDateTime walks the format once, consuming runs of
 * one code letter and tracking whether the last code was an hour, so that a following m means
 * minutes.
 */
#include "platform/vbformat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace zorvaks {

namespace {

bool isPlaceholder(QChar c)
{
    return c == u'0' || c == u'#';
}

QString formatSection(double value, const QString &section)
{
    // Split into the literal prefix, the numeric picture and the literal suffix.
    int first = -1, last = -1;
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        // A comma or dot counts as part of the picture only after a placeholder has been seen, so
        // in "$,0" the comma stays in the prefix.
        if (isPlaceholder(c) || ((c == u',' || c == u'.') && first >= 0)) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return section;
    // Trailing "," or "." belong to the suffix unless followed by placeholders.
    while (last > first && !isPlaceholder(section[last]))
        --last;
    const QString prefix = section.left(first);
    // "Total: 0.0 kg" gives prefix "Total: ", picture "0.0" and suffix " kg".
    const QString picture = section.mid(first, last - first + 1);
    const QString suffix = section.mid(last + 1);

    const int dot = picture.indexOf(u'.');
    const QString intPart = dot < 0 ? picture : picture.left(dot);
    const QString fracPart = dot < 0 ? QString() : picture.mid(dot + 1);
    const bool grouping = intPart.contains(u',');
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    // For "#,##0.0#": minInt is 1, minFrac is 1 and maxFrac is 2.
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));

    // Rounds to the most decimals the picture allows; the sign is dropped here and handled by
    // FormatNumber.
    QString digits = QString::number(std::fabs(value), 'f', maxFrac);
    QString whole = digits, frac;
    if (const int p = digits.indexOf(u'.'); p >= 0) {
        whole = digits.left(p);
        frac = digits.mid(p + 1);
    }
    // Trims optional # decimals: with "0.0#", 3.10 becomes "3.1" and 3.00 becomes "3.0".
    while (frac.size() > minFrac && frac.endsWith(u'0'))
        frac.chop(1);
    // With no 0 before the point, a zero whole part vanishes: 0.5 with "#.##" gives ".5".
    if (whole == u"0" && minInt == 0)
        whole.clear();
    while (whole.size() < minInt)
        whole.prepend(u'0');
    if (grouping) {
        // Inserts a comma every three digits from the right: "1234567" becomes "1,234,567".
        for (int i = int(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, u',');
    }
    QString number = whole;
    // When every fractional digit was trimmed and none is required, the point is left out: 3 with
    // "0.##" gives "3".
    if (!frac.isEmpty() || (minFrac > 0))
        number += u'.' + frac;
    else if (dot >= 0 && maxFrac == 0)
        number += u'.';
    return prefix + number + suffix;
}

} // namespace

QString FormatNumber(double value, const QString &format)
{
    const QStringList sections = format.split(u';');
    // A negative value with its own section is shown without any minus sign, because formatSection
    // works on the magnitude.
    if (value < 0 && sections.size() > 1)
        return formatSection(value, sections.at(1));
    // Also used for negatives without their own section: -0.004 with "0.00" gives "0.00", with no
    // minus, since no digit 1 to 9 appears.
    const QString body = formatSection(value, sections.at(0));
    // A negative value without its own section keeps the sign (unless it rounds to zero).
    if (value < 0 && body.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        return u'-' + body;
    return body;
}

QString FormatDateTime(const QDateTime &value, const QString &format)
{
    QString out;
    const QString f = format;
    bool afterHour = false;
    int i = 0;
    // Counts how many characters from i repeat the code letter c, ignoring case; the caller then
    // advances i by that count.
    auto run = [&](QChar c) {
        int n = 0;
        while (i + n < f.size() && f[i + n].toLower() == c)
            ++n;
        return n;
    };
    const QDate d = value.date();
    const QTime t = value.time();
    while (i < f.size()) {
        const QChar c = f[i].toLower();
        // Checked before the letter codes so that the M of AM/PM is not read as a month.
        if (f.mid(i, 5).compare(u"AM/PM", Qt::CaseInsensitive) == 0) {
            out += t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        int n = 0;
        if (c == u'y') {
            n = run(u'y');
            // Three or more y give the four-digit year, and one or two give its last two digits:
            // 2024 gives "2024" or "24".
            out += n >= 3 ? QString::number(d.year()).rightJustified(4, u'0')
                          : QString::number(d.year() % 100).rightJustified(2, u'0');
        } else if (c == u'm') {
            n = run(u'm');
            // Right after an hour code, with only colons between, m means minutes: "hh:mm" shows
            // minutes, while "mm/dd" shows the month.
            const int v = afterHour ? t.minute() : d.month();
            if (!afterHour && n >= 4)
                out += QLocale::c().monthName(d.month());
            else if (!afterHour && n == 3)
                out += QLocale::c().monthName(d.month(), QLocale::ShortFormat);
            else
                out += n >= 2 ? QString::number(v).rightJustified(2, u'0') : QString::number(v);
            // Cleared so that only the first m run after an hour counts as minutes.
            afterHour = false;
        } else if (c == u'd') {
            n = run(u'd');
            if (n >= 4)
                out += QLocale::c().dayName(d.dayOfWeek());
            else if (n == 3)
                out += QLocale::c().dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else
                out += n == 2 ? QString::number(d.day()).rightJustified(2, u'0') : QString::number(d.day());
        } else if (c == u'h') {
            n = run(u'h');
            int hour = t.hour();
            // An AM/PM anywhere in the format puts every hour in 12-hour form: 0 becomes 12 and 13
            // becomes 1.
            if (f.contains(QStringLiteral("AM/PM"), Qt::CaseInsensitive)) {
                hour %= 12;
                if (hour == 0)
                    hour = 12;
            }
            out += n >= 2 ? QString::number(hour).rightJustified(2, u'0') : QString::number(hour);
            afterHour = true;
            i += n;
            continue;
        } else if (c == u'n') {
            n = run(u'n');
            out += n >= 2 ? QString::number(t.minute()).rightJustified(2, u'0') : QString::number(t.minute());
        } else if (c == u's') {
            n = run(u's');
            out += n >= 2 ? QString::number(t.second()).rightJustified(2, u'0') : QString::number(t.second());
        } else {
            // Any other character is copied as it is; a colon keeps the hour context so that "h:m"
            // reads minutes, and any other literal ends it.
            out += f[i];
            n = 1;
            if (c != u':')
                afterHour = false;
            i += n;
            continue;
        }
        i += n;
    }
    return out;
}

QString Format(const QVariant &value, const QString &format)
{
    // A null variant gives an empty text whatever the format.
    if (value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::QDate: return FormatDateTime(QDateTime(value.toDate(), QTime(0, 0)), format);
    // A bare time is placed on 30 December 1899, the zero day of OLE Automation dates, so date
    // codes in the format show that day.
    case QMetaType::QTime: return FormatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()), format);
    case QMetaType::QDateTime: return FormatDateTime(value.toDateTime(), format);
    case QMetaType::QString: {
        const QString text = value.toString();
        bool ok = false;
        // Text that reads as a number, with blanks around it allowed, is formatted as that number:
        // " 12.5 " with "0.00" gives "12.50".
        const double number = text.trimmed().toDouble(&ok);
        if (ok)
            return FormatNumber(number, format);
        return text;
    }
    default: {
        bool ok = false;
        // Numeric types convert through QVariant; a value that yields no number is returned as its
        // text.
        const double number = value.toDouble(&ok);
        return ok ? FormatNumber(number, format) : value.toString();
    }
    }
}

QColor vbColor(quint32 bgr)
{
    // &H0000FF gives QColor(255, 0, 0): the low byte is red and the third byte is blue, and the
    // high byte is ignored.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

quint32 toVbColor(const QColor &color)
{
    // Alpha is dropped: QColor(255, 128, 0) gives &H0080FF.
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

double Val(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    // Only spaces and tabs are skipped before the number; any other leading character gives 0.
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    // "&H7F" gives 127, and "&HZZ" gives 0 because no hex digit follows; a value too large for a
    // signed 64-bit number also gives 0.
    if (i + 1 < n && text[i] == u'&' && (text[i + 1] == u'H' || text[i + 1] == u'h')) {
        int j = i + 2;
        QString hex;
        while (j < n && QStringLiteral("0123456789abcdefABCDEF").contains(text[j]))
            hex += text[j++];
        bool ok = false;
        const qlonglong v = hex.toLongLong(&ok, 16);
        return ok ? double(v) : 0.0;
    }
    QString digits;
    bool seenDot = false, seenDigit = false;
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        digits += text[i++];
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c == u' ')
            continue; // Val ignores blanks inside the number
        if (c.isDigit()) {
            digits += c;
            seenDigit = true;
        } else if (c == u'.' && !seenDot) {
            digits += c;
            seenDot = true;
        } else if ((c == u'e' || c == u'E') && seenDigit) {
            int j = i + 1;
            QString exp = QStringLiteral("e");
            if (j < n && (text[j] == u'-' || text[j] == u'+'))
                exp += text[j++];
            int k = j;
            while (k < n && text[k].isDigit())
                exp += text[k++];
            if (k > j)
                digits += exp;
            break;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    // A lone sign or a lone dot, such as "-" or ".", fails to parse and gives 0.
    return ok ? v : 0.0;
}

} // namespace zorvaks
