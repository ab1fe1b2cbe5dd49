/*
 * Holds values shared by report runs and clears them to their start state.
 */
#include "reports/reportglobals.h"

namespace zorvaks {

int gReportOutput = 0;
int gReportNumber = 0;
std::array<QDate, 2> gReportDates;

void ResetReportGlobals()
{
    gReportOutput = 0;
    gReportNumber = 0;
    gReportDates = {};
    gReportForm.clear();
}

} // namespace zorvaks
