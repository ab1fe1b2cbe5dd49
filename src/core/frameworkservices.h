#pragma once
// What the core's routines use of the window framework and of the core's own windows, which are
// built above the framework (the status line has its own hook, core/statusline.h). The program registers the real ones
// at start (src/app); until then (and in tests that need no windows) the core gets on without them.
#include <QString>

namespace zorvaks {

class FrameworkServices {
public:
    virtual ~FrameworkServices() = default;
    // The unsaved-changes question for the window the user is working in; true to go ahead.
    virtual bool abandonChangesOnActiveWindow() = 0;
    // The logoff warning window, modal, with its notice in gMessageText. It ends the program or
    // returns with gReturnCode -1 ("Use Local DB").
    virtual void showLogoffWarning() = 0;
};

// Installs the services (not owned); nullptr removes them.
void SetFrameworkServices(FrameworkServices *services);

// The calls the core makes; without registered services: no unsaved changes and no windows to
// show.
bool AbandonChangesOnActiveWindow();
void ShowLogoffWarning();

} // namespace zorvaks
