#pragma once
// Where the start-up reaches the run log and the fatal-error path. Kept in one place so that the
// start-up code reads the same whichever way those are provided.
#include "platform/vberror.h"

#include <QString>

namespace zorvaks::startupdeps {

void writeLog(const QString &text);
// An error the routine at location does not expect: report it and end the program.
[[noreturn]] void reportFatal(const QString &location, const VbError &error);
// The user gave up (reason 2: the program).
void terminatedByUser(int reason);
// With gDebugMode set: end at once, without report.
[[noreturn]] void debugStop();
// The error path of every routine: a debug stop in debug mode, else the fatal report.
[[noreturn]] void fail(const QString &location, const VbError &error);

} // namespace zorvaks::startupdeps
