#pragma once
// The error handling of a window's event handlers: what a handler does not handle itself
// ends the program under the handler's location.
#include "core/fatalerror.h"
#include "platform/windowservice.h"

#include <QString>

namespace zorvaks {

template <typename Body> void guarded(const QObject *window, const QString &procedure, Body body)
{
    try {
        body();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
        ReportFatalError(WindowLocation(window, procedure));
    }
}

} // namespace zorvaks
