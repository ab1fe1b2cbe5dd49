/*
 * Holds one shared set of menu window entries. OpenMainMenuWindow runs an entry that is set; for
 * an empty entry it tells the user, by the command's name, that the command is not available.
 */
#include "cdcatalogue/mainmenuwindows.h"
#include "core/appglobals.h"
#include "platform/messages.h"

namespace zorvaks {

namespace {
MainMenuWindows g_windows;
}

MainMenuWindows &mainMenuWindows()
{
    return g_windows;
}

void ResetMainMenuWindows()
{
    // A default-constructed set has both functions empty.
    g_windows = MainMenuWindows();
}

void OpenMainMenuWindow(const std::function<void()> &window, const QString &command)
{
    if (window) {
        window();
        return;
    }
    gMessageText = QStringLiteral("\"") + command + QStringLiteral("\" is not available in this version.");
    gReturnCode = MsgBox(gMessageText, vbOKOnly | vbInformation, gMessageTitle);
}

} // namespace zorvaks
