#pragma once
// The error handling of the main window's event handlers: a refusal of the catalogue (locked,
// read-only, connection lost, ...) is told to the user; anything else a handler does not handle
// itself ends the program under the handler's location.
#include "core/fatalerror.h"
#include "framework/frameworkglobals.h"
#include "framework/refusedwrite.h"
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
        ReportRefusalOrFatal(gFormIndex, WindowLocation(window, procedure));
    }
}

} // namespace zorvaks
