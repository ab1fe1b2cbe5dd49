#pragma once
// The report runner: one report of the thirteen, from its number to the printer, the preview or
// a PDF file.
#include <QString>

namespace zorvaks {

// Runs report number (1 to 13; any other does nothing) under the name as its title, to the
// output in gReportOutput.
void PrintReports(int &reportNumber, QString &reportName);

} // namespace zorvaks
