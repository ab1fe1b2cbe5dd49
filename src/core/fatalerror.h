#pragma once
// The one way the program deals with an error that a routine does not expect: the user is told,
// the same text goes to the run log, everything open is closed, the log can be shown, every
// window is closed and the program ends. Also the orderly stops on the user's wish.
//
// Every error handler names its routine by a location text: "MAIN", the routine's name, a module
// or window name joined to the routine's name by ":", or the routine's name with its argument.
#include <QString>

class QObject;

namespace zorvaks {

// Number and description of the error being handled.
struct ErrorDetails {
    int number = 0;
    QString description;
};

// The exception in flight when called inside a catch block: a VbError keeps its number; anything
// else becomes an internal error (51) that keeps its own text. Number 0 outside a catch block.
ErrorDetails CurrentErrorDetails();

// The standard text of an error number; " " for a number without one, whose error then speaks
// with its own description.
QString StandardErrorText(int number);

// The six lines of the fatal-error box, joined by CR LF.
QString FatalErrorMessage(const QString &location, const ErrorDetails &error);

// Reports the error in flight (see CurrentErrorDetails) and ends the program.
[[noreturn]] void ReportFatalError(const QString &location);
[[noreturn]] void ReportFatalError(const QString &location, const ErrorDetails &error);

// Location texts.
// An object's name at run time: its object name, else its class.
QString RunTimeName(const QObject *object);
QString ModuleLocation(const QString &module, const QString &procedure);
// The window's name at run time, ":" and the procedure; a
// handler that puts a blank after the colon passes it in front of the procedure.
QString WindowLocation(const QObject *window, const QString &procedure);
QString ArgumentLocation(const QString &procedure, const QString &argument);

// Reasons of TerminatedByUser.
enum TerminationReason : int { ReportCancelled = 1, ProgramCancelled = 2, SecurityStop = 3 };

// Closes everything and tells the user; ends the program except for ReportCancelled, which sets
// gReturnCode to 999 and returns. Any other reason is reported as a fatal error.
void TerminatedByUser(int reason);

// Closes every file the program holds open (the run log too), then the control database's
// recordsets and the control database. Failures are passed over.
void CloseAllDatabases();

// Unloads every loaded window, the newest first; a window that refuses is passed over.
void UnloadAllForms();

// A start-up step failed (called inside its catch block): sets gDebugMode and logs the error.
void NoteStartupFailure(const QString &step);

} // namespace zorvaks
