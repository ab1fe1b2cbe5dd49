#pragma once
// The thirteen reports: for each number its layout, query, page and captions.
#include <QString>
#include <QVariantList>
#include <memory>

namespace zorvaks {

class ActiveReport;

struct ReportDefinition {
    int number;
    const char *layout;    // the layout's name
    int orientation;       // 1 portrait, 2 landscape
    double left, top, right, bottom; // margins in twips
    bool listLayout;       // gets the runner's captions
    const char *pageHeader; // caption of lblPageHeader; nullptr: the layout has none
};

// The definition of a report number; nullptr outside 1 to 13.
const ReportDefinition *ReportDefinitionOf(int number);

// A report's query in the Jet dialect, with the tape number, CD number or UPC code it selects on
// as a bound value.
struct ReportQuery {
    QString sql;
    QVariantList parameters;
};
ReportQuery ReportQueryOf(int number);
// The tape numbers recorded, in order (the choice of the tape reports).
QString TapeNumbersQuery();

// A new instance of the report number's layout (nullptr outside 1 to 13).
std::shared_ptr<ActiveReport> CreateReportLayout(int number);

} // namespace zorvaks
