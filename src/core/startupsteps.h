#pragma once
// Steps of the start-up that other parts of the program own: opening the catalogue database, the
// database window, the version gate, the default-database rule, the connection-string helpers,
// the help file and the artwork folder. Each has a default that does the least that lets the
// program start on its bundled catalogue; the part that owns a step installs the real one here
// (src/app wires them), and tests install their own.
#include <QString>
#include <functional>

namespace zorvaks {

struct StartupSteps {
    // Opens the catalogue database on gConnectString and labels the main window (which loads it).
    // 0 on success, else the error number after the user was told (Cancel has ended the program).
    // Default: opens the connection and keeps it.
    std::function<int()> rtnOpenDatabase;
    // Shows the database window modally; it leaves gConnectString, gDatabaseLocation and
    // gProviderID set after a connection. Default: there is no such window, nothing changes.
    std::function<void()> showDatabaseWindow;
    // The catalogue's version gate, for a database outside the program folder. Default: passes.
    std::function<void()> TestDatabaseStatus;
    // Connects to the local default catalogue when it is the only sensible choice. Default: one
    // supported local-file provider and ZorvaksDB.mdb in the program folder.
    std::function<void()> GetDefaultDatabase;
    // The value of a key ("Data Source=", any letter case) up to the next ";".
    std::function<QString(const QString &connectString, const QString &key)> ParseDBConnect;
    // The SQL dialect of gConnectString. Default: nothing to set.
    std::function<void()> SetSQLGlobals;
    // Chooses the help file. Default: none.
    std::function<void()> SetHelpFile;
    // Makes sure the artwork folder exists. Default: creates "Graphics" in the program folder.
    std::function<void()> LoadGraphicFiles;
};

StartupSteps &startupSteps();
// Every step back to its default.
void ResetStartupSteps();

// The connection string of a local database file for the Jet provider types 1 and 2.
QString LocalFileConnectString(int providerId, const QString &path);

} // namespace zorvaks
