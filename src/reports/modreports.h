#pragma once
// Writing a report as a PDF or a text file. (Other windows open the report menu through
// framework/windowseams.h.)
#include <QString>
#include <functional>

namespace zorvaks {

class ActiveReport;

// Chooses an output file: the dialog's answer for a folder and a proposed name ("" = cancelled).
using OutputFileChooser = std::function<QString(const QString &folder, const QString &proposedName)>;
// Install a chooser of the PDF or the text file (tests); an empty one restores the save dialog.
void SetPdfFileChooser(OutputFileChooser chooser);
void SetTextFileChooser(OutputFileChooser chooser);

// The folder the PDF dialog starts in: the program folder when the user may write there, else
// the documents folder, else the home folder.
QString PdfStartFolder();
// The name with the extension (".pdf") at its end, kept when it has it in any letter case.
QString ForceExtension(const QString &path, const QString &extension);
QString ForcePdfExtension(const QString &path);
// Whether the path is a file the program holds open (catalogue, control file, run log, error log).
bool IsProgramFile(const QString &path);

// Runs the report (unless its pages are laid out already) and writes them as a PDF file: to
// "<program folder><program name>.pdf" with autoName, else to fileName when given, else to the
// file chosen in the save dialog. A cancelled dialog writes nothing; a failed write is a message.
void CreatePDFFile(ActiveReport &report, bool autoName, const QString &fileName);

// Runs the report (unless laid out already) and writes its text to the file chosen in the save
// dialog, with the refusals of the PDF file, and tells the user where it went. A cancelled
// dialog writes nothing; a failed write is a message.
void CreateTextFile(ActiveReport &report);

} // namespace zorvaks
