/*
 * Holds the debug-stop switch, which starts from the build option, can be changed by
 * SetDebugStopEnabled and goes back to the build value on ResetDebugStop. A stop is active only
 * while the switch is on and gDebugMode is set.
 */
#include "core/debugstop.h"
#include "core/appglobals.h"
#include "core/programend.h"

#include <cstdio>

namespace zorvaks {

namespace {
#ifdef ZV_DEBUG_STOP
constexpr bool DebugStopByBuild = true;
#else
constexpr bool DebugStopByBuild = false;
#endif
bool g_debugStopEnabled = DebugStopByBuild;
} // namespace

bool DebugStopEnabled()
{
    return g_debugStopEnabled;
}

void SetDebugStopEnabled(bool enabled)
{
    g_debugStopEnabled = enabled;
}

bool DebugStopActive()
{
    return g_debugStopEnabled && gDebugMode;
}

void DebugStop(const QString &location)
{
    std::fprintf(stderr, "Debug stop in %s\n", qPrintable(location));
    // Flushed so the line reaches stderr before EndProgram ends the program.
    std::fflush(stderr);
    EndProgram(ExitCodeFatal);
}

void ResetDebugStop()
{
    g_debugStopEnabled = DebugStopByBuild;
}

} // namespace zorvaks
