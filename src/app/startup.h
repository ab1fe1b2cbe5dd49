#pragma once
class QApplication;

namespace zorvaks {
// Connects the subsystems: the main window, the windows its menus open, and the windows and
// status line the core reaches upwards.
void ConnectSubsystems();
// The application and organisation names the per-user settings are kept under.
void NameApplication();
// Connects the subsystems, runs the start-up and the event loop; returns the exit code.
int RunProgram(QApplication &app);
} // namespace zorvaks
