#pragma once
// What the core asks of the layers above it, in one place: the main window, the user's active
// window (its status line and its unsaved changes), the core's own windows (the database window,
// the logoff warning) and the start-up steps that the framework or the catalogue connection own.
// src/app fills the entries in at start, tests fill in what they drive; each entry has a default
// that does the least that lets the core work without windows (on its bundled catalogue).
#include <QString>
#include <functional>

namespace zorvaks {

class IMainWindow;

struct UpperLayers {
    // Makes the main window; the first use of MainWindow() calls it and loads the window.
    // Default: none (error 424 on use).
    std::function<IMainWindow *()> makeMainWindow;
    // Shows a text on the status line of the user's active window. Default: the run log only
    // (which is also where the window's status line writes it).
    std::function<void(const QString &)> showStatus;
    // The unsaved-changes question for the window the user is working in; true to go ahead.
    // Default: there are no unsaved changes.
    std::function<bool()> abandonChangesOnActiveWindow;
    // The logoff warning window, modal, with its notice in gMessageText. It ends the program or
    // returns with gReturnCode -1 ("Use Local DB"). Default: none (error 424 on use).
    std::function<void()> showLogoffWarning;

    // Start-up steps.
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

UpperLayers &upperLayers();
// Every entry back to its default.
void ResetUpperLayers();

// The calls the core makes through the entries above.
void ShowStatusOnActiveWindow(const QString &text);
bool AbandonChangesOnActiveWindow();
void ShowLogoffWarning();

// The connection string of a local database file for the Jet provider types 1 and 2.
QString LocalFileConnectString(int providerId, const QString &path);

} // namespace zorvaks
