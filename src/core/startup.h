#pragma once
// The start-up's handling of the catalogue location: the loop that opens the catalogue database
// (or has the user configure one), the saving of a working connection with the per-user folder
// settings, and the hand-over to a copy of the program that is already running.
#include <QString>
#include <functional>

namespace zorvaks {

extern QString gNDir; // network folder of the installation (server, UNC folder or data source)
extern QString gSDir; // drive of the graphics source media; only the drive chooser sets it

// Where a connection string puts the catalogue database.
struct DatabasePlace {
    enum Kind { Server, LocalFile, NetworkPath, DataSourceName };
    Kind kind = DataSourceName;
    QString value;  // the server or data source as the connection string gives it
    QString folder; // for a local or network path: up to and including its last "/"
};
// "Server=" names a server; a data source "//host/share/..." or "smb:..." is a network path; an
// absolute path ("/...") a local file; anything else a server or data-source name.
DatabasePlace DatabasePlaceOf(const QString &connectString);

// Runs one step of the start-up: a step that fails is logged and marks the run for debugging
// (gDebugMode); the start goes on with the next one.
void RunStartupStep(const QString &name, const std::function<void()> &step);

// Opens the catalogue database, showing the database window while none can be opened; returns
// (0) only with a database open. Ends the program when the user gives up.
int rtnOpenNetworkDatabase();

// Saves the working connection and the folder settings and labels the main window.
void SaveINIValues();

// Writes ADIR, DDIR, NDIR and SDIR of the section when not empty and changed.
void WriteRegistryKeys(const QString &appName, const QString &section);

// The name of this user's running copy of the program.
QString InstanceName();
// Hands over to a running copy of the program: it comes to the front and this copy ends.
// Returns only when no copy answers.
void ActivatePrevInstance();
// From now on this copy is the one a later start hands over to.
void ListenForLaterCopies();
void StopListeningForLaterCopies();

} // namespace zorvaks
