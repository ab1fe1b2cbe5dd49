#pragma once
// The windows of the program's other parts that the main window's menus open. The program fills
// in each window it has (src/app); a window left out tells the user that it is not available yet.
#include <QString>
#include <functional>

namespace zorvaks {

struct MainMenuWindows {
    std::function<void()> dvdFile;    // "Enter DVD Library Information", modal
    std::function<void()> vendors;    // "Maintain Vendor Information", modal
};

MainMenuWindows &mainMenuWindows();
// Every entry back to "not available" (for tests).
void ResetMainMenuWindows();

// Opens the window of an entry, or tells the user that the command is not available yet.
void OpenMainMenuWindow(const std::function<void()> &window, const QString &command);

} // namespace zorvaks
