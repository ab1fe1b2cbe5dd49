#pragma once
// The status line of the user's active window as the core reaches it. The window framework
// installs its ShowStatus here; until then a status text only goes to the run log (which is also
// where ShowStatus writes it).
#include <QString>
#include <functional>

namespace zorvaks {

void SetActiveStatusLine(std::function<void(const QString &)> showStatus);
void ShowStatusOnActiveWindow(const QString &text);

// Back to logging only (for tests, through ResetAppGlobals).
void ResetActiveStatusLine();

} // namespace zorvaks
