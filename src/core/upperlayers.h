#pragma once
// What the core asks of the layers above it, in one place: the main window, the user's active
// window (its status line and its unsaved changes) and the core's own windows (the database
// window, the logoff warning). The core calls its own routines directly; only what lives above it
// is reached through here. src/app fills the entries in at start, tests fill in the windows they
// drive; each entry has a default that does the least that lets the core work without windows.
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
    // Shows the database window modally; it leaves gConnectString, gDatabaseLocation and
    // gProviderID set after a connection. Default: there is no such window, nothing changes.
    std::function<void()> showDatabaseWindow;
};

UpperLayers &upperLayers();
// Every entry back to its default.
void ResetUpperLayers();

// The calls the core makes through the entries above.
void ShowStatusOnActiveWindow(const QString &text);
bool AbandonChangesOnActiveWindow();
void ShowLogoffWarning();

} // namespace zorvaks
