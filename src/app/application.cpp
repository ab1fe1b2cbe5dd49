/*
 * Routes every event delivery through a handler that reports an escaping exception as fatal,
 * naming where it happened. ProgramEnded passes through.
 */
#include "app/application.h"
#include "core/fatalerror.h"
#include "platform/windowservice.h"

#include <QWidget>

namespace zorvaks {

ZorvaksApplication::ZorvaksApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool ZorvaksApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const ProgramEnded &) {
        // The program's own ending unwinds on rather than being reported.
        throw;
    } catch (...) {
        ReportFatalError(EventLocation(receiver));
    }
}

QString EventLocation(const QObject *receiver)
{
    const auto *widget = qobject_cast<const QWidget *>(receiver);
    const QWidget *window = widget ? widget->window() : nullptr;
    // A receiver that is not a widget, or is its own window, is named alone.
    if (!window || window == receiver)
        return RunTimeName(receiver);
    return WindowLocation(window, RunTimeName(receiver));
}

} // namespace zorvaks
