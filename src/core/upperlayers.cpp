/*
 * Holds one process-wide set of upper-layer entries, made from the defaults on first use. When an
 * entry is empty, each call below falls back: the status goes to the run log, the unsaved-changes
 * question goes ahead, and the logoff warning raises error 424.
 */
#include "core/upperlayers.h"
#include "core/runlog.h"
#include "platform/vberror.h"

namespace zorvaks {

namespace {

UpperLayers defaults()
{
    UpperLayers layers;
    layers.showDatabaseWindow = [] {};
    return layers;
}

UpperLayers &layers()
{
    static UpperLayers instance = defaults();
    return instance;
}

} // namespace

UpperLayers &upperLayers()
{
    return layers();
}

void ResetUpperLayers()
{
    // Assigns a fresh default set, dropping every entry the app or a test filled in.
    layers() = defaults();
}

void ShowStatusOnActiveWindow(const QString &text)
{
    if (layers().showStatus)
        layers().showStatus(text);
    else
        WriteLog(text);
}

bool AbandonChangesOnActiveWindow()
{
    return layers().abandonChangesOnActiveWindow ? layers().abandonChangesOnActiveWindow() : true;
}

void ShowLogoffWarning()
{
    if (!layers().showLogoffWarning)
        throw VbError(VbErr::ObjectRequired, QStringLiteral("The logoff warning window is not available"),
                      QStringLiteral("UpperLayers"));
    layers().showLogoffWarning();
}

} // namespace zorvaks
