/*
 * Keeps one registered FrameworkServices pointer, which it does not own.
 * AbandonChangesOnActiveWindow answers true when none is registered. Calls that need a window go
 * through required(), which raises an ObjectRequired error instead.
 */
#include "core/frameworkservices.h"
#include "platform/vberror.h"

namespace zorvaks {

namespace {
FrameworkServices *g_services = nullptr;

FrameworkServices &required(const char *what)
{
    if (!g_services)
        throw VbError(VbErr::ObjectRequired, QStringLiteral("The %1 is not available").arg(QLatin1String(what)),
                      QStringLiteral("FrameworkServices"));
    return *g_services;
}
} // namespace

void SetFrameworkServices(FrameworkServices *services)
{
    g_services = services;
}

bool AbandonChangesOnActiveWindow()
{
    return g_services ? g_services->abandonChangesOnActiveWindow() : true;
}

void ShowLogoffWarning()
{
    required("logoff warning window").showLogoffWarning();
}

} // namespace zorvaks
