#pragma once
// The windows of the report output, declared without widgets so the runner stays free of them.
#include <QString>
#include <memory>

namespace zorvaks {

class ActiveReport;

// Runs the report (once) on the printer's default paper and shows its pages in the preview
// window: modal (1) until the user closes it, or modeless (0), which a modal window on screen
// refuses with error 401. No window when the run gave no output.
void ShowReport(const std::shared_ptr<ActiveReport> &report, int mode);

// Shows the tape picker modally; it leaves the chosen tape in gCurrentTapeNumber.
void ShowTapePicker();

// The PDF save dialog: starts in folder with the proposed name, confirms overwriting; "" when
// cancelled.
QString ChoosePdfFileName(const QString &folder, const QString &proposedName);
// The same for the report's text file.
QString ChooseTextFileName(const QString &folder, const QString &proposedName);

} // namespace zorvaks
