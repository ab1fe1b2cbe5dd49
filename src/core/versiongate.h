#pragma once
// The version gate: a shared catalogue database carries its own version row; a program older or
// newer than the database logs off with a notice instead of working on it.
#include <QString>

namespace zorvaks {

class VbError;

extern QString gUpdateAppDir; // network folder of the current program, from the version row
extern int gUserLevel;        // access level; 9 offers "Use Local DB" in the logoff warning

// Returns true when the program may go on. Otherwise it ends the program, unless the user chose
// to keep unsaved changes first: then it returns false and the program goes on as it was. A
// refusal of the catalogue (IsCatalogueRefusal: another program or user holds it, its server went
// out of reach, it was damaged, ... since it opened) goes on to the caller, whose command (or the
// start) tells it.
bool TestDatabaseStatus();

// The gate's notices of a catalogue in use and of one not there.
QString DatabaseInUseNotice();
QString DatabaseNotAvailableNotice();
// The gate's own notice for an error that keeps it from reading the version row (a catalogue in
// use, or one not there, its file vanished among them); "" for any other error.
QString VersionGateNotice(const VbError &error);

// The data-access components' version: on this platform it cannot be determined, so it passes.
bool ValidateMDACVersion();

// Sets an empty folder to the local update folder (program folder + "Updates/") and creates it.
void CreateUpdateFolder(QString &folder);

// The notices of the gate, without the logoff window's closing sentence.
QString MaintenanceNotice(bool networkDatabase);
QString NewVersionNotice(const QString &newVersion, const QString &programVersion);

// Asks about unsaved changes; when the user goes ahead, closes the files and databases in order,
// unloads every window and ends the program. Returns false when the user keeps the changes.
bool EndProgramOrderly();
// The logoff step itself: closes the files and databases in order, unloads the windows, ends.
[[noreturn]] void LogoffProgram();

// The gate's values and the mail session back to the start of a run (for tests, through
// ResetCoreGlobals).
void ResetVersionGate();

} // namespace zorvaks
