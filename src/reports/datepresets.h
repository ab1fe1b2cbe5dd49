#pragma once
// The report menu's date presets: from a report's date usage and its DateRange code, the captions
// of the two calendar labels and the period the calendars are put on. Dates are QDate throughout;
// nothing here touches a widget.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace zorvaks {

// Which calendars a report asks for: 1 for a start date plus 2 for an end date.
enum ReportDateUsage : int { DateUsageNone = 0, DateUsageStart = 1, DateUsageEnd = 2, DateUsageBoth = 3 };

// The dates of the start and the end calendar.
struct ReportPeriod {
    QDate start;
    QDate end;
    friend bool operator==(const ReportPeriod &, const ReportPeriod &) = default;
};

// The captions of lblStartDate and lblEndDate.
struct CalendarCaptions {
    QString start;
    QString end;
};

// The first day of the fiscal year that holds a date.
using FiscalYearStart = std::function<QDate(const QDate &)>;

// The day all records start from (preset 90 and reports without dates).
QDate AllRecordsStart();

// "Date", "Week", "Month", "Year" or "Fiscal Year" for the groups of codes 0 to 49; "" otherwise.
QString PeriodWord(int code);
// The label captions for a date usage of 1 to 3; nothing (keep them) for any other usage.
std::optional<CalendarCaptions> CalendarCaptionsFor(int dateUsage, int code);

// The period a code presets for today; nothing for a code without a preset.
std::optional<ReportPeriod> PresetPeriod(int code, const QDate &today, const FiscalYearStart &fiscalYearStart);

// The calendars' dates before the preset is applied: worked out from their current dates for the
// codes of a group, so that the codes without a preset still show a period of the group's kind.
ReportPeriod ResetPeriod(int code, int dateUsage, const ReportPeriod &current, const QDate &today,
                         const FiscalYearStart &fiscalYearStart);

// The fiscal-year start of the catalogue (its FYStartMonth; January without one). Error 13 when
// the start cannot be read as a date.
QDate CatalogueFiscalYearStart(const QDate &date);

} // namespace zorvaks
