#pragma once
// Debug stops: with the build option ZV_DEBUG_STOP or the command-line option --debug-stop, a
// failed start-up step (gDebugMode) makes every later error end the program at once, for a
// debugger to catch; otherwise failures are always reported to the user.
#include <QString>

namespace zorvaks {

bool DebugStopEnabled();
void SetDebugStopEnabled(bool enabled);
bool DebugStopActive();
[[noreturn]] void DebugStop(const QString &location);

// Back to the build's default (for tests, through ResetCoreGlobals).
void ResetDebugStop();

} // namespace zorvaks
