#pragma once
// The report menu's entries from the control table Reports: which reports a window lists, under
// which names, and the date usage and preset code of each report number.
#include <QString>
#include <QVector>
#include <optional>

namespace zorvaks {

class Connection;

// One entry of a window's report menu.
struct ReportMenuEntry {
    QString name;
    int number = 0;
};

// Date usage (ReportDateUsage) and DateRange code of a report number.
struct ReportDateSetting {
    int dateUsage = 0;
    int dateRange = 0;
};

// A window's listed reports, sorted by name, and how many rows its query returned (rows with an
// empty name are returned but not listed).
struct ReportMenuRows {
    QVector<ReportMenuEntry> entries;
    int rowsReturned = 0;
};

// Whether Reports has the optional UserLevel column.
bool ReportsHaveUserLevel(Connection &control);
// The largest ReportNumber of the whole table; nothing when the table is empty.
std::optional<int> MaxReportNumber(Connection &control);

// The active rows of a window (those within the user's level when the table has levels), sorted
// by name. Each listed row sets the entry of its number in settings, which must reach that number
// (error 9 otherwise); an empty number or preset code is error 94.
ReportMenuRows ReadReportMenu(Connection &control, const QString &form, bool hasUserLevel, int userLevel,
                              QVector<ReportDateSetting> &settings);

} // namespace zorvaks
