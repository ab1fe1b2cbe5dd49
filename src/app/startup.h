#pragma once
class QApplication;

namespace zorvaks {
// Connects the subsystems, runs the start-up and the event loop; returns the exit code.
int RunProgram(QApplication &app);
} // namespace zorvaks
