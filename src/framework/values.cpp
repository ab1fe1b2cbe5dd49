#include "framework/values.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/sqldialect.h"
#include "core/upperlayers.h"
#include "framework/refusedwrite.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace zorvaks {

namespace {

enum class Part { Day, Month, Year };

// Order of day, month and year in the locale's short date format.
QList<Part> localeOrder(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    QList<std::pair<qsizetype, Part>> found;
    const qsizetype d = format.indexOf(u'd'), m = format.indexOf(u'M'), y = format.indexOf(u'y');
    if (d < 0 || m < 0 || y < 0)
        return {Part::Month, Part::Day, Part::Year};
    found = {{d, Part::Day}, {m, Part::Month}, {y, Part::Year}};
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    return {found[0].second, found[1].second, found[2].second};
}

int fullYear(const QString &digits)
{
    const int year = digits.toInt();
    if (digits.size() > 2)
        return digits.size() == 4 ? year : -1;
    return year < 30 ? 2000 + year : 1900 + year;
}

int monthOfName(const QString &word, const QLocale &locale)
{
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (int month = 1; month <= 12; ++month) {
        for (const QLocale &l : {locale, english}) {
            for (auto format : {QLocale::LongFormat, QLocale::ShortFormat}) {
                if (l.monthName(month, format).compare(word, Qt::CaseInsensitive) == 0 ||
                    l.standaloneMonthName(month, format).compare(word, Qt::CaseInsensitive) == 0)
                    return month;
            }
        }
    }
    return 0;
}

// The parts of the locale's short date format: the separator between its fields, without the
// blanks or direction marks some locales set beside it ("." in Germany, "/" in the United States,
// "" for none), and the words it writes in quotes (the Bulgarian year mark).
struct ShortDateForm {
    QString separator;
    QStringList words;
};

ShortDateForm shortDateForm(const QLocale &locale)
{
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const auto isField = [](QChar c) { return c == u'd' || c == u'M' || c == u'y'; };
    ShortDateForm form;
    int fieldsSeen = 0;
    bool inField = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'') {
            const qsizetype end = format.indexOf(u'\'', i + 1);
            const QString word = format.mid(i + 1, end < 0 ? -1 : end - i - 1).trimmed();
            if (!word.isEmpty())
                form.words << word;
            if (end < 0)
                break;
            i = end;
            inField = false;
            continue;
        }
        if (isField(c)) {
            if (!inField)
                ++fieldsSeen;
            inField = true;
            continue;
        }
        inField = false;
        if (fieldsSeen == 1 && !c.isSpace() && c.category() != QChar::Other_Format)
            form.separator += c;
    }
    return form;
}

std::optional<QDate> validDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (year < 100 || !date.isValid())
        return std::nullopt;
    return date;
}

} // namespace

std::optional<QDate> ParseUserDate(const QString &text, const QLocale &locale, const QDate &today)
{
    static const QRegularExpression token(QStringLiteral("\\d+|\\p{L}+|[^\\s,/.\\-]"));
    const ShortDateForm form = shortDateForm(locale);
    // A part left out in front or between ("-1/5/2012", "1//2012", "3..2021" where "." parts a
    // date) is no date: a minus sign is no separator.
    const QString separators = QStringLiteral("[/\\-") + QRegularExpression::escape(form.separator) + u']';
    const QRegularExpression missingPart(QStringLiteral("^\\s*") + separators + u'|' + separators +
                                         QStringLiteral("\\s*") + separators);
    if (text.contains(missingPart))
        return std::nullopt;
    QStringList numbers;
    int month = 0;
    for (auto it = token.globalMatch(text); it.hasNext();) {
        const QString t = it.next().captured();
        if (t.front().isDigit()) {
            numbers << t;
        } else if (form.words.contains(t, Qt::CaseInsensitive)) {
            // A word the locale writes into its dates.
            continue;
        } else if (t.front().isLetter() && month == 0) {
            month = monthOfName(t, locale);
            if (month == 0)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }

    if (month != 0) {
        // A month name: the other numbers are the day and the year; a four-digit or too large
        // number is the year wherever it stands.
        if (numbers.size() == 2) {
            const bool yearFirst = numbers[0].size() > 2 || numbers[0].toInt() > 31;
            const QString &day = yearFirst ? numbers[1] : numbers[0];
            const QString &year = yearFirst ? numbers[0] : numbers[1];
            return validDate(fullYear(year), month, day.toInt());
        }
        if (numbers.size() == 1) {
            if (numbers[0].size() > 2 || numbers[0].toInt() > 31)
                return validDate(fullYear(numbers[0]), month, 1);
            return validDate(today.year(), month, numbers[0].toInt());
        }
        return std::nullopt;
    }

    if (numbers.size() == 3) {
        if (numbers[0].size() == 4)
            return validDate(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt());
        const QList<Part> order = localeOrder(locale);
        int values[3] = {0, 0, 0}; // day, month, year
        for (int i = 0; i < 3; ++i)
            values[int(order[i])] = order[i] == Part::Year ? fullYear(numbers[i]) : numbers[i].toInt();
        if (auto date = validDate(values[2], values[1], values[0]))
            return date;
        return validDate(values[2], values[0], values[1]);
    }
    if (numbers.size() == 2) {
        // Month and year, or day and month of this year.
        if (numbers[1].size() > 2 || numbers[1].toInt() > 31)
            return validDate(fullYear(numbers[1]), numbers[0].toInt(), 1);
        const bool dayFirst = localeOrder(locale).indexOf(Part::Day) < localeOrder(locale).indexOf(Part::Month);
        const int day = numbers[dayFirst ? 0 : 1].toInt(), mon = numbers[dayFirst ? 1 : 0].toInt();
        if (auto date = validDate(today.year(), mon, day))
            return date;
        return validDate(today.year(), day, mon);
    }
    return std::nullopt;
}

std::optional<QDate> DateOfBoxText(const QString &text)
{
    const QDate shown = QDate::fromString(text.trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (shown.isValid())
        return shown;
    return ParseUserDate(text.trimmed());
}

QString ValidateDate(QString &entry)
{
    // The locale's own separator parts a date too ("14.03.2021" in Germany).
    const QString separators = QStringLiteral(",-/") + shortDateForm(QLocale()).separator;
    if (std::none_of(entry.cbegin(), entry.cend(), [&separators](QChar c) { return separators.contains(c); })) {
        entry.clear();
        ShowStatusOnActiveWindow(QStringLiteral("Invalid Date Entered.  Please try again."));
        // Left as the focus moves on, it would give way to the next field's prompt at once.
        KeepStatusOverNextPrompt();
    }
    // Read as a save reads it: a box left again in its own shown form keeps its date in any locale.
    const std::optional<QDate> date = DateOfBoxText(entry);
    if (!date) {
        gReturnCode = -1;
        return QString();
    }
    gReturnCode = 0;
    return date->toString(QStringLiteral("MM/dd/yyyy"));
}

QString FiscalYearStartText(const QDate &date, int startMonth)
{
    const int year = date.month() < startMonth ? date.year() - 1 : date.year();
    return QStringLiteral("%1/01/%2").arg(startMonth, 2, 10, QLatin1Char('0')).arg(year, 4, 10, QLatin1Char('0'));
}

QString GetFYStartDate(const QDate &date)
{
    QString result = FiscalYearStartText(date, 1);
    try {
        Recordset rs;
        rs.Open(CleanSQL(QStringLiteral("SELECT FYStartMonth FROM INIFile")), CatalogueConnection(), adOpenStatic,
                adLockReadOnly);
        // No settings row, or no month in it: the year starts in January.
        if (rs.Bof() && rs.Eof())
            return result;
        const QVariant value = rs.Fields(QStringLiteral("FYStartMonth"));
        if (value.isNull())
            return result;
        int month = qRound(value.toDouble());
        if (month < 1 || month > 12) {
            // A month that is none would make a text that is no date for every report preset.
            WriteLog(
                QStringLiteral("GetFYStartDate: FYStartMonth %1 is no month; January is used").arg(value.toString()));
            month = 1;
        }
        result = FiscalYearStartText(date, month);
        rs.Close();
    } catch (const VbError &e) {
        // A catalogue older than the fiscal-year month: the year starts in January.
        if (e.number() != VbErr::ColumnNotFound)
            PassRefusalOrFatal(QStringLiteral("GetFYStartDate"));
    }
    return result;
}

std::optional<double> ReadMoneyText(const QString &text, const QLocale &locale)
{
    QString entry = text.trimmed();
    bool negative = false;
    if (entry.startsWith(u'(') && entry.endsWith(u')')) {
        negative = true;
        entry = entry.mid(1, entry.size() - 2).trimmed();
    }
    const QString minus = entry.startsWith(u'-') ? QStringLiteral("-") : locale.negativeSign();
    if (entry.startsWith(minus)) {
        negative = !negative;
        entry = entry.mid(minus.size()).trimmed();
    }
    // The money format writes "," between thousands and "." before the cents in every locale.
    const QLocale reading = entry.contains(u'$') ? QLocale::c() : locale;
    entry.remove(u'$');
    // Digits and the separators alone: no second sign, no exponent. Where the separators stand is
    // the locale's to judge.
    QString digits = entry;
    digits.remove(reading.decimalPoint()).remove(reading.groupSeparator()).remove(u' ');
    if (digits.isEmpty() || !std::all_of(digits.cbegin(), digits.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    bool ok = false;
    const double value = reading.toDouble(entry, &ok);
    if (!ok)
        return std::nullopt;
    return negative ? -value : value;
}

bool IsStorablePrice(double amount)
{
    return std::abs(amount) <= PriceLimit;
}

QString PriceRangeText()
{
    return QStringLiteral("between %1 and %2").arg(PriceText(-PriceLimit), PriceText(PriceLimit));
}

std::optional<int> ReadWholeNumber(const QString &text, int lo, int hi)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok || value < lo || value > hi)
        return std::nullopt;
    return value;
}

std::optional<int> ReadCount(const QString &text)
{
    // One number, however written (C notation: a point, a sign, an exponent), whose value is whole.
    bool numeric = false;
    const double value = text.trimmed().toDouble(&numeric);
    if (!numeric || value != std::trunc(value) || value < CountMin || value > CountMax)
        return std::nullopt;
    return int(value);
}

QString CountRangeText()
{
    return QStringLiteral("a whole number from %1 to %2").arg(CountMin).arg(CountMax);
}

QVariant NumericOnly(const QVariant &value, bool nullWhenEmpty)
{
    const QString text = value.isNull() ? QString() : value.toString();
    if (text.isEmpty())
        return nullWhenEmpty ? QVariant() : QVariant(0);
    QString kept;
    for (const QChar c : text.trimmed()) {
        if ((c >= u'0' && c <= u'9') || c == u'.')
            kept += c;
    }
    return kept;
}

std::optional<QString> TimeEntry(const QString &text, int firstLimit)
{
    for (const QChar c : text)
        if ((c < u'0' || c > u'9') && c != u':')
            return std::nullopt;
    if (text.isEmpty())
        return QString();
    QString entry = text;
    if (entry.startsWith(u':'))
        entry.prepend(u'0');
    if (entry.endsWith(u':'))
        entry.append(QStringLiteral("00"));
    if (!entry.contains(u':'))
        entry.append(QStringLiteral(":00"));
    const QStringList parts = entry.split(u':');
    if (parts.size() > 3)
        return std::nullopt;
    QVector<int> numbers;
    for (const QString &part : parts) {
        bool ok = false;
        numbers << part.toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    if (numbers.at(0) > firstLimit || numbers.at(1) > 59 || (numbers.size() == 3 && numbers.at(2) > 59))
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(numbers.at(0), 2, 10, QChar(u'0')).arg(numbers.at(1), 2, 10, QChar(u'0'));
}

QString PriceText(const QVariant &price)
{
    if (price.isNull())
        return QString();
    return Format(price, QStringLiteral("$#,##0.00;($#,##0.00)"));
}

QString FormatSeconds(int seconds, bool zeroText)
{
    if (seconds <= 0)
        return zeroText ? QStringLiteral("0:00") : QString();
    const int hours = seconds / 3600;
    const int minutes = seconds % 3600 / 60;
    const QString minutesAndSeconds =
        QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
    return hours > 0 ? QString::number(hours) + u':' + minutesAndSeconds : minutesAndSeconds;
}

} // namespace zorvaks
