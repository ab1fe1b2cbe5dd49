#pragma once
// The program's ends: the exit codes it ends with, and the end itself.

namespace zorvaks {

// Exit codes of the program's ends.
constexpr int ExitCodeUserStop = 0;
constexpr int ExitCodeFatal = 1;

// Ends the program through the window service; never comes back.
[[noreturn]] void EndProgram(int exitCode);

} // namespace zorvaks
