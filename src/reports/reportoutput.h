#pragma once
// The outputs of a laid-out report: a PDF file and the default printer. Both paint the run's
// display list; neither lays the report out again.
#include "reports/displaylist.h"

#include <QIODevice>
#include <QPageSize>
#include <QString>

namespace zorvaks {

class ActiveReport;

// Writes the pages as PDF (QPdfWriter at 1440 dots per inch: one unit is one twip).
void WritePdf(const ReportDocument &document, QIODevice &device, const QString &title);
// Writes the pages to a PDF file through a save file, so a failed write leaves any old file
// whole. Error 75 with the reason when the file cannot be written.
void SavePdfFile(const ReportDocument &document, const QString &path, const QString &title);

// The desktop's default printer, behind an interface that tests replace.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    // Name of the default printer; "" when none is set up.
    virtual QString defaultPrinterName() = 0;
    // The default printer's paper (the locale's common paper without a printer).
    virtual QPageSize defaultPaper() = 0;
    // Prints the pages on the default printer without a dialog.
    virtual void print(const ReportDocument &document, const QString &jobName) = 0;
};

ReportPrinter &reportPrinter();
// Installs a printer (not owned); nullptr restores the desktop's.
void setReportPrinter(ReportPrinter *printer);

// Whether a default printer is set up; when none is, the user is told so.
bool DefaultPrinterReady();

// Runs the report on the default printer's paper and prints it without a dialog; with no printer
// set up the user is told so and nothing runs.
void PrintReport(ActiveReport &report);

} // namespace zorvaks
