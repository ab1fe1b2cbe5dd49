#include "platform/windowservice.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <cstdlib>

namespace zorvaks {

namespace {
WindowService *g_windows = nullptr;

QtWindowService &qtWindows()
{
    static QtWindowService service;
    return service;
}
} // namespace

WindowService &windows()
{
    return g_windows ? *g_windows : qtWindows();
}

void setWindows(WindowService *service)
{
    g_windows = service;
}

QList<QWidget *> loadedWindowsNewestFirst()
{
    // Qt keeps top-level widgets in creation order; the newest comes last.
    QList<QWidget *> result;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        QWidget *w = *it;
        if (w->isWindow() && !w->inherits("QMenu") && w->windowType() != Qt::ToolTip)
            result.append(w);
    }
    return result;
}

void BringToFront(QWidget *window)
{
    if (!window)
        return;
    if (window->isMinimized())
        window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

int QtWindowService::showModal(QWidget *window)
{
    if (auto *dialog = qobject_cast<QDialog *>(window))
        return dialog->exec();
    // A plain window shown modally: run a local loop until it closes.
    window->setWindowModality(Qt::ApplicationModal);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    QEventLoop loop;
    QPointer<QWidget> guard(window);
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    while (guard && guard->isVisible())
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    return 0;
}

void QtWindowService::unload(QWidget *window)
{
    if (!window)
        return;
    window->close();
    window->deleteLater();
}

void QtWindowService::endProgram(int exitCode)
{
    // VB's End: no further event handlers run.
    std::exit(exitCode);
}

} // namespace zorvaks
