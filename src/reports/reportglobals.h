#pragma once
// Values the report menu, the runner and the PDF output hand each other.
#include "framework/windowseams.h"

#include <QDate>
#include <QString>
#include <array>

namespace zorvaks {

// Outputs of a run, the values of gReportOutput.
enum ReportOutput : int {
    ReportOutputView = 2,
    ReportOutputPrint = 3,
    ReportOutputPDF = 4,
    ReportOutputText = 5,
};

extern int gReportOutput;                  // output of the next run; kept between runs, 0 before any
extern int gReportNumber;                  // number of the last report started
extern std::array<QDate, 2> gReportDates;  // start and end chosen in the report menu

void ResetReportGlobals();

} // namespace zorvaks
