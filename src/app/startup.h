#pragma once
class QApplication;

namespace zorvaks {
// Connects the seams between the window subsystems (framework/windowseams.h): every entry to the
// window or routine that the program has for it. Tests that need a seam connected call it too.
void ConnectWindowSeams();
// Connects the subsystems: the main window, the window seams, and the windows and status line
// the core reaches upwards.
void ConnectSubsystems();
// The application and organisation names the per-user settings are kept under.
void NameApplication();
// Connects the subsystems, runs the start-up and the event loop; returns the exit code.
int RunProgram(QApplication &app);
} // namespace zorvaks
