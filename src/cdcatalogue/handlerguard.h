#pragma once
// The main window's handlers trap their own errors: what one does not handle itself ends the
// program under the handler's location.
#include "core/fatalerror.h"
#include "platform/windowservice.h"

#include <QObject>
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
