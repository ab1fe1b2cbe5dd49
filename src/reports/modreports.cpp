/*
 * Writes a finished report to a PDF or a text file. Both paths first go through runForFile, which
 * lays out the pages only if that has not happened yet. They then go through chooseOutputFile,
 * which loops on the save dialog until the user cancels or picks a name that is not a program file
 * and confirms any replacement. Finally writeOutputFile turns a write error into a message. The
 * dialogs are reached through two replaceable slots, so a test can answer them.
 */
#include "reports/modreports.h"
#include "core/appglobals.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/serviceslot.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "reports/activereport.h"
#include "reports/reportglobals.h"
#include "reports/reportoutput.h"
#include "reports/reporttext.h"
#include "reports/reportwindows.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zorvaks {

namespace {

using ChooserSlot = FunctionSlot<QString(const QString &, const QString &)>;
ChooserSlot g_pdfChooser(ChoosePdfFileName);
ChooserSlot g_textChooser(ChooseTextFileName);

bool sameFile(const QString &a, const QString &b)
{
    // An empty path never matches, so an unset catalogue or log path refuses no name.
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a), second(b);
    // Files that exist compare by canonical path, so links and relative parts resolve. Otherwise
    // the cleaned absolute paths are compared, e.g. "logs/../run.txt" against "run.txt" in the
    // current folder.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

// What a report is written as: its extension, its dialog and the words of its messages.
struct OutputFileKind {
    QString extension; // ".pdf"
    const ChooserSlot &choose;
    QString kind; // "PDF file"
};

// The chosen file, or "" when the user cancelled.
QString chooseOutputFile(const OutputFileKind &output)
{
    QString proposed = gProgramName + output.extension;
    while (true) {
        // Each pass reopens the dialog with the last name tried, so after a refusal the user sees
        // the completed name rather than the program's.
        const QString chosen = output.choose(PdfStartFolder(), proposed);
        if (chosen.isEmpty())
            return QString();
        // "catalog" becomes "catalog.pdf"; "Catalog.PDF" stays as typed.
        const QString path = ForceExtension(chosen, output.extension);
        proposed = QFileInfo(path).fileName();
        // A program file chosen by name is refused rather than written beside under a new name.
        const QString programFile = IsProgramFile(chosen) ? chosen : IsProgramFile(path) ? path : QString();
        if (!programFile.isEmpty()) {
            Tell(QStringLiteral("The file ") + QDir::toNativeSeparators(programFile) +
                     QStringLiteral(" is in use by ") + gProgramTitle + QStringLiteral(".") + CrLf +
                     QStringLiteral("Please choose another file name."),
                 vbExclamation);
            continue;
        }
        // The dialog confirmed the name as typed; a name we completed is confirmed here.
        if (path != chosen && QFileInfo::exists(path)) {
            if (Ask(QDir::toNativeSeparators(path) + QStringLiteral(" already exists.") + CrLf +
                        QStringLiteral("Do you want to replace it?"),
                    vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
                continue;
        }
        return path;
    }
}

// Writes the file; false when it failed (the user was told).
template <typename Write> bool writeOutputFile(const OutputFileKind &output, const QString &path, Write &&write)
{
    // Only VbError becomes a message; anything else goes on to the caller.
    try {
        write();
        return true;
    } catch (const VbError &error) {
        Tell(QStringLiteral("The ") + output.kind + QStringLiteral(" could not be written:") + CrLf +
                 QDir::toNativeSeparators(path) + CrLf + error.description(),
             vbExclamation);
        return false;
    }
}

// Runs the report unless its pages are laid out already; false when it gave no output.
bool runForFile(ActiveReport &report)
{
    if (!report.hasRun()) {
        // The page size comes from the printer's default paper before the layout runs.
        report.defaultPaper = reportPrinter().defaultPaper();
        report.Run();
    }
    // An unloaded report produced nothing to write, so both outputs stop before any dialog.
    return !report.isUnloaded();
}

OutputFileKind pdfOutput()
{
    return {QStringLiteral(".pdf"), g_pdfChooser, QStringLiteral("PDF file")};
}

OutputFileKind textOutput()
{
    return {QStringLiteral(".txt"), g_textChooser, QStringLiteral("text file")};
}

} // namespace

void SetPdfFileChooser(OutputFileChooser chooser)
{
    g_pdfChooser.install(std::move(chooser));
}

void SetTextFileChooser(OutputFileChooser chooser)
{
    g_textChooser.install(std::move(chooser));
}

QString PdfStartFolder()
{
    const QFileInfo program(gAppDir);
    if (!gAppDir.isEmpty() && program.isDir() && program.isWritable())
        return gAppDir;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isWritable())
        return documents;
    return QDir::homePath();
}

QString ForceExtension(const QString &path, const QString &extension)
{
    // The comparison ignores case, so "x.PDF" is kept rather than made "x.PDF.pdf".
    return path.endsWith(extension, Qt::CaseInsensitive) ? path : path + extension;
}

QString ForcePdfExtension(const QString &path)
{
    return ForceExtension(path, QStringLiteral(".pdf"));
}

bool IsProgramFile(const QString &path)
{
    // The catalogue's file is the Data Source value of the connection string, with its quotes
    // removed.
    const QString catalogue = UnquoteConnectValue(ParseDBConnect(gConnectString, QStringLiteral("Data Source=")));
    const QStringList files{catalogue, ControlDatabasePath(gAppDir, gProgramName), RunLogPath(), ErrorLogPath()};
    for (const QString &file : files)
        if (sameFile(path, file))
            return true;
    return false;
}

void CreatePDFFile(ActiveReport &report, bool autoName, const QString &fileName)
{
    if (!runForFile(report))
        return;
    // The dialog and the write may move the working folder. It is put back at the end, after a
    // cancel or a reported failure as well.
    const QString folder = QDir::currentPath();
    const OutputFileKind output = pdfOutput();
    QString path;
    // With autoName no dialog runs, so neither the program-file refusal nor the replace question
    // applies. A given fileName is used as it is, without the extension forced.
    if (autoName)
        path = gAppDir + gProgramName + output.extension;
    else if (!fileName.isEmpty())
        path = fileName;
    else
        path = chooseOutputFile(output);
    // A file written is not announced; one that could not be written is.
    if (!path.isEmpty())
        writeOutputFile(output, path, [&] { SavePdfFile(report.document(), path, report.Caption); });
    QDir::setCurrent(folder);
}

void CreateTextFile(ActiveReport &report)
{
    if (!runForFile(report))
        return;
    const QString folder = QDir::currentPath();
    const OutputFileKind output = textOutput();
    const QString path = chooseOutputFile(output);
    // Unlike the PDF, a text file that was written is announced with its path.
    if (!path.isEmpty() && writeOutputFile(output, path, [&] { SaveTextFile(report.document(), path); })) {
        Tell(QStringLiteral("The report has been written as text to") + CrLf + QDir::toNativeSeparators(path),
             vbInformation);
    }
    QDir::setCurrent(folder);
}

} // namespace zorvaks
