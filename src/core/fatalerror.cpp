/*
 * Turns an unexpected error into the fatal-error report and the end of the program, and builds the
 * location texts that handlers pass in. CurrentErrorDetails reads the exception in flight, and
 * StandardErrorText and FatalErrorMessage make the box's text from it. ReportFatalError then shows
 * the box, logs the text, closes databases and catalogue resources, can open the run log for
 * viewing, unloads windows and ends. Each cleanup step runs through ignoringErrors, so one failure
 * does not stop the rest. NoteStartupFailure sets gDebugMode, which with the debug-stop switch
 * makes later reports stop at once.
 */
#include "core/fatalerror.h"
#include "core/appglobals.h"
#include "core/debugstop.h"
#include "core/openresources.h"
#include "core/programend.h"
#include "core/runlog.h"
#include "core/shell.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>
#include <exception>

namespace zorvaks {

namespace {
constexpr int ErrorInternal = 51;

// Once the user has been told, nothing may keep the program from closing and ending.
template <typename Step>
void ignoringErrors(Step step)
{
    // ProgramEnded is rethrown so that an end of the program begun inside a step is not swallowed;
    // every other exception is dropped.
    try {
        step();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
    }
}

// The sign position of VB's Str: a blank before a number of 0 or more.
QString signedNumber(int number)
{
    // 53 gives " 53" and -1 gives "-1", so a non-negative number shows as "Error:  53" in the box.
    return number < 0 ? QString::number(number) : u' ' + QString::number(number);
}
} // namespace

ErrorDetails CurrentErrorDetails()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return {};
    try {
        // Rethrowing inside a local try lets the catch clauses sort the exception by type; VbError
        // comes first so it keeps its own number.
        std::rethrow_exception(current);
    } catch (const VbError &e) {
        return {e.number(), e.description()};
    } catch (const std::exception &e) {
        return {ErrorInternal, QString::fromLocal8Bit(e.what())};
    } catch (...) {
        return {ErrorInternal, QStringLiteral("Internal error")};
    }
}

QString StandardErrorText(int number)
{
    // 51 is left out on purpose: what escapes from C++ code says more in its own words.
    static const QHash<int, QString> texts{
        {0, QString()},
        {3, QStringLiteral("Return without GoSub")},
        {5, QStringLiteral("Invalid procedure call or argument")},
        {6, QStringLiteral("Overflow")},
        {7, QStringLiteral("Out of memory")},
        {9, QStringLiteral("Subscript out of range")},
        {10, QStringLiteral("This array is fixed or temporarily locked")},
        {11, QStringLiteral("Division by zero")},
        {13, QStringLiteral("Type mismatch")},
        {14, QStringLiteral("Out of string space")},
        {16, QStringLiteral("Expression too complex")},
        {17, QStringLiteral("Can't perform requested operation")},
        {18, QStringLiteral("User interrupt occurred")},
        {20, QStringLiteral("Resume without error")},
        {28, QStringLiteral("Out of stack space")},
        {35, QStringLiteral("Sub or Function not defined")},
        {48, QStringLiteral("Error in loading DLL")},
        {52, QStringLiteral("Bad file name or number")},
        {53, QStringLiteral("File not found")},
        {54, QStringLiteral("Bad file mode")},
        {55, QStringLiteral("File already open")},
        {57, QStringLiteral("Device I/O error")},
        {58, QStringLiteral("File already exists")},
        {59, QStringLiteral("Bad record length")},
        {61, QStringLiteral("Disk full")},
        {62, QStringLiteral("Input past end of file")},
        {63, QStringLiteral("Bad record number")},
        {67, QStringLiteral("Too many files")},
        {68, QStringLiteral("Device unavailable")},
        {70, QStringLiteral("Permission denied")},
        {71, QStringLiteral("Disk not ready")},
        {74, QStringLiteral("Can't rename with different drive")},
        {75, QStringLiteral("Path/File access error")},
        {76, QStringLiteral("Path not found")},
        {91, QStringLiteral("Object variable or With block variable not set")},
        {92, QStringLiteral("For loop not initialized")},
        {93, QStringLiteral("Invalid pattern string")},
        {94, QStringLiteral("Invalid use of Null")},
        {424, QStringLiteral("Object required")},
        {429, QStringLiteral("ActiveX component can't create object")},
        {438, QStringLiteral("Object doesn't support this property or method")},
        {440, QStringLiteral("Automation error")},
        {445, QStringLiteral("Object doesn't support this action")},
        {449, QStringLiteral("Argument not optional")},
        {450, QStringLiteral("Wrong number of arguments or invalid property assignment")},
        {457, QStringLiteral("This key is already associated with an element of this collection")},
        {481, QStringLiteral("Invalid picture")},
        {482, QStringLiteral("Printer error")},
    };
    // Numbers without an entry, 51 among them, fall to " ". Number 0 maps to an empty text
    // instead.
    return texts.value(number, QStringLiteral(" "));
}

QString FatalErrorMessage(const QString &location, const ErrorDetails &error)
{
    QString text = StandardErrorText(error.number);
    // {53, "x"} shows "File not found", while {51, "bad index"} shows "bad index" because 51 has
    // no entry.
    if (text == QLatin1String(" "))
        text = error.description;
    return QStringLiteral("Unexpected Error in ") + location + CrLf + QStringLiteral("Error: ") +
           signedNumber(error.number) + QStringLiteral(";  ") + text + CrLf + QStringLiteral("Terminating ") +
           gProgramTitle + CrLf + QStringLiteral("Record this error information and contact Tech Support") + CrLf +
           CrLf +
           QStringLiteral("Press 'OK' to display the Error Log before terminating, or press 'CANCEL' to terminate "
                          "the application without viewing the log.");
}

void ReportFatalError(const QString &location)
{
    ReportFatalError(location, CurrentErrorDetails());
}

void ReportFatalError(const QString &location, const ErrorDetails &error)
{
    const QString message = FatalErrorMessage(location, error);
    // With a debug stop active the message is only logged, and DebugStop ends the program without
    // a box.
    if (DebugStopActive()) {
        ignoringErrors([&] { WriteLog(message); });
        DebugStop(location);
    }
    // An error raised while the box is up (its event loop runs other handlers) ends the program
    // along with the first, without a second box. The first report, still waiting for its box,
    // goes to the log ahead of it: the next start mails the first report of the log, the cause.
    static bool reporting = false;
    static QString firstMessage;
    const bool nested = reporting;
    // The guard clears the flag and the stored message however the function is left, so a later
    // report in the same process is not taken as nested.
    const auto resetOnExit = qScopeGuard([] {
        reporting = false;
        firstMessage.clear();
    });
    if (nested)
        ignoringErrors([] { WriteLog(firstMessage); });
    else
        firstMessage = message;
    reporting = true;

    SetHourglass(false);
    // A nested report answers Cancel by itself: no second box and no log viewer.
    const int answer = nested ? int(vbCancel) : Ask(message, vbOKCancel | vbCritical | vbDefaultButton2);

    // Written before CloseAllDatabases, which closes the run log.
    ignoringErrors([&] { WriteLog(message); });
    ignoringErrors(CloseAllDatabases);
    // The catalogue connection and its recordsets register themselves for this step.
    ignoringErrors([] { CloseOpenResources({ResourceKind::CatalogueRecordset, ResourceKind::CatalogueConnection}); });
    if (answer == vbOK) {
        ignoringErrors([] {
            Tell(QStringLiteral("Opening Error Log for viewing.") + CrLf +
                     QStringLiteral("Be sure to print the log for future reference."),
                 vbInformation);
            OpenTextViewer(RunLogPath());
        });
    }
    // Windows are unloaded last, after the box and the optional log viewer.
    ignoringErrors(UnloadAllForms);
    EndProgram(ExitCodeFatal);
}

QString RunTimeName(const QObject *object)
{
    if (!object)
        return QString();
    // An empty object name falls back to the class name, so a non-null object always yields a
    // non-empty name.
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

QString ModuleLocation(const QString &module, const QString &procedure)
{
    // ModuleLocation("Startup", "Main") gives "Startup:Main"; ArgumentLocation("Open", "x") gives
    // "Open:'x'".
    return module + u':' + procedure;
}

QString WindowLocation(const QObject *window, const QString &procedure)
{
    return RunTimeName(window) + u':' + procedure;
}

QString ArgumentLocation(const QString &procedure, const QString &argument)
{
    return procedure + QStringLiteral(":'") + argument + u'\'';
}

void TerminatedByUser(int reason)
{
    // Everything is closed before the box is shown, also for ReportCancelled, which afterwards
    // returns to the caller.
    CloseAllDatabases();
    SetHourglass(false);
    int icon = vbExclamation;
    QString text;
    switch (reason) {
    case ReportCancelled:
        text = QStringLiteral("Report") + QStringLiteral(" terminated by user");
        break;
    case ProgramCancelled:
        text = QStringLiteral("Program") + QStringLiteral(" terminated by user");
        break;
    case SecurityStop:
        text = QStringLiteral("A security problem has been encountered ") + gProgramTitle +
               QStringLiteral(" will terminate");
        icon = vbCritical;
        break;
    default:
        // ReportFatalError does not return, so the Beep and Tell below run only for the three
        // known reasons.
        ReportFatalError(QStringLiteral("TerminatedByUser"),
                         {VbErr::InvalidArgument, StandardErrorText(VbErr::InvalidArgument)});
    }
    Beep();
    Tell(text, icon);
    if (reason == ReportCancelled) {
        // The program keeps running; the caller sees the cancelled report as gReturnCode 999.
        gReturnCode = 999;
        return;
    }
    // A security stop ends with the fatal exit code, a user's cancel with the user-stop code.
    EndProgram(reason == SecurityStop ? ExitCodeFatal : ExitCodeUserStop);
}

void CloseAllDatabases()
{
    // The run log is closed first, with its failure passed over; then come files, control
    // recordsets and the control database, by kind.
    ignoringErrors(CloseRunLog);
    CloseOpenResources({ResourceKind::File, ResourceKind::ControlRecordset, ResourceKind::ControlDatabase});
}

void UnloadAllForms()
{
    // Guarded pointers are taken before any unload, so a window destroyed by an earlier unload
    // reads as null and is skipped.
    QList<QPointer<QWidget>> loaded;
    for (QWidget *window : loadedWindowsNewestFirst())
        loaded.append(window);
    for (const QPointer<QWidget> &window : loaded)
        if (window)
            ignoringErrors([&] { windows().unload(window); });
}

void NoteStartupFailure(const QString &step)
{
    // DebugStopActive checks this flag, so with debug stops enabled every later fatal error stops
    // at once.
    gDebugMode = true;
    const ErrorDetails error = CurrentErrorDetails();
    // Gives, for example, "Start-up step X failed: Error 53;  " followed by the error's
    // description.
    WriteLog(QStringLiteral("Start-up step ") + step + QStringLiteral(" failed: Error") + signedNumber(error.number) +
             QStringLiteral(";  ") + error.description);
}

} // namespace zorvaks
