/*
 * Turns a DateRange code into calendar captions and a period. Codes fall into groups of ten by
 * kind (day, week, month, year, fiscal year), plus 90 for all records. ResetPeriod moves the
 * calendars to a period of the code's kind, and PresetPeriod then gives the exact period when the
 * code has one. Fiscal years come from a passed-in function, which CatalogueFiscalYearStart
 * supplies from the catalogue.
 */
#include "reports/datepresets.h"
#include "framework/values.h"
#include "platform/vberror.h"

namespace zorvaks {

namespace {

// A period of one year (or of one month) from its first day.
ReportPeriod yearFrom(const QDate &start)
{
    // The period ends on the day before the same day a year later, so it holds exactly one year.
    return {start, start.addYears(1).addDays(-1)};
}

ReportPeriod monthOf(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

ReportPeriod calendarYear(int year)
{
    return {QDate(year, 1, 1), QDate(year, 12, 31)};
}

// The group of ten that a code belongs to (0 day, 1 week, ..., 4 fiscal year); -1 outside 0 to 49.
int groupOf(int code)
{
    // Example: 23 gives 2 (month), and 90 gives -1.
    return code >= 0 && code <= 49 ? code / 10 : -1;
}

} // namespace

QDate AllRecordsStart()
{
    return QDate(1900, 1, 1);
}

QString PeriodWord(int code)
{
    switch (groupOf(code)) {
    case 0: return QStringLiteral("Date");
    case 1: return QStringLiteral("Week");
    case 2: return QStringLiteral("Month");
    case 3: return QStringLiteral("Year");
    case 4: return QStringLiteral("Fiscal Year");
    default: return QString();
    }
}

std::optional<CalendarCaptions> CalendarCaptionsFor(int dateUsage, int code)
{
    switch (dateUsage) {
    case DateUsageStart: {
        const QString caption = QStringLiteral("Report for ") + PeriodWord(code) + QStringLiteral(" of:");
        return CalendarCaptions{caption, caption};
    }
    case DateUsageEnd: {
        const QString caption = QStringLiteral("Report for ") + PeriodWord(code) + QStringLiteral(" ending:");
        return CalendarCaptions{caption, caption};
    }
    case DateUsageBoth: return CalendarCaptions{QStringLiteral("Begin Report on:"), QStringLiteral("Report on Records Through:")};
    default: return std::nullopt;
    }
}

std::optional<ReportPeriod> PresetPeriod(int code, const QDate &today, const FiscalYearStart &fiscalYearStart)
{
    switch (code) {
    case 0: return ReportPeriod{today, today};
    case 1: return ReportPeriod{today.addDays(-1), today.addDays(-1)};
    case 2: return ReportPeriod{today.addDays(1), today.addDays(1)};
    case 10: {
        // dayOfWeek runs from Monday 1 to Sunday 7, so a Wednesday (3) moves back 2 days to Monday
        // and a Monday stays put.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        return ReportPeriod{monday, monday.addDays(6)};
    }
    // The weeks before and after are today moved by a week, not aligned to a Monday.
    case 11: return ReportPeriod{today.addDays(-7), today};
    case 12: return ReportPeriod{today.addDays(7), today.addDays(14)};
    case 20: return monthOf(today);
    case 21: return monthOf(today.addMonths(-1));
    case 22: return monthOf(today.addMonths(1));
    case 30: return calendarYear(today.year());
    case 31: return calendarYear(today.addYears(-1).year());
    case 32: return calendarYear(today.addYears(1).year());
    case 40: return yearFrom(fiscalYearStart(today));
    case 41: return yearFrom(fiscalYearStart(today.addYears(-1)));
    case 42: return yearFrom(fiscalYearStart(today.addYears(1)));
    case 90: return ReportPeriod{AllRecordsStart(), today};
    default: return std::nullopt;
    }
}

ReportPeriod ResetPeriod(int code, int dateUsage, const ReportPeriod &current, const QDate &today,
                         const FiscalYearStart &fiscalYearStart)
{
    // Codes 0 and 90 reset to the whole span from AllRecordsStart through today.
    if (code == 0 || code == 90)
        return {AllRecordsStart(), today};
    const int group = groupOf(code);
    // Codes outside the groups, and reports with both calendars, keep their current dates.
    if (group < 0 || dateUsage == DateUsageBoth)
        return current;
    switch (group) {
    case 0: return {current.end, current.end};
    // This is the week ending on the current end date, counted six days back from it.
    case 1: return {current.end.addDays(-6), current.end};
    case 2: return monthOf(current.start);
    case 3: return yearFrom(QDate(current.end.year(), 1, 1));
    // The fiscal group ignores the current dates and takes the fiscal year that holds today.
    default: return yearFrom(fiscalYearStart(today));
    }
}

QDate CatalogueFiscalYearStart(const QDate &date)
{
    const QString text = GetFYStartDate(date);
    // The catalogue's start comes as month/day/year text; an empty or differently shaped text
    // gives an invalid date and error 13.
    const QDate start = QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
    if (!start.isValid())
        throw VbError(VbErr::TypeMismatch, QStringLiteral("Type mismatch"), QStringLiteral("GetFYStartDate"));
    return start;
}

} // namespace zorvaks
