#include "platform/windowservice.h"
#include "platform/serviceslot.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

namespace zorvaks {

namespace {
ServiceSlot<WindowService, QtWindowService> g_windows;
// The window last given the keyboard back: its activation may still be on its way when the next
// modal window opens (a second message box straight after the first).
QPointer<QWidget> g_keyboardReturnedTo;

// A window hidden or closed may be on its way to deletion (an unloaded window is closed at once),
// which would take a box it owned along.
bool canTakeBoxes(const QWidget *window)
{
    return window && window->isVisible();
}
} // namespace

WindowService &windows()
{
    return g_windows.get();
}

void setWindows(WindowService *service)
{
    g_windows.install(service);
}

QList<QWidget *> loadedWindowsNewestFirst()
{
    // QApplication keeps its top-level widgets in a set, without order. The native windows are
    // listed newest first, and a window gets its native window when it is first shown; windows
    // not shown yet count as the newest.
    QList<QWidget *> notShown;
    QList<QWidget *> shown;
    const QWidgetList all = QApplication::topLevelWidgets();
    for (QWidget *w : all) {
        if (!w->isWindow() || w->inherits("QMenu") || w->windowType() == Qt::ToolTip)
            continue;
        (w->windowHandle() ? shown : notShown).append(w);
    }
    const QWindowList order = QGuiApplication::allWindows();
    std::sort(shown.begin(), shown.end(), [&order](QWidget *a, QWidget *b) {
        return order.indexOf(a->windowHandle()) < order.indexOf(b->windowHandle());
    });
    return notShown + shown;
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

KeyboardReturn::KeyboardReturn()
{
    for (QWidget *window : {QApplication::activeWindow(), g_keyboardReturnedTo.data()}) {
        if (canTakeBoxes(window)) {
            m_window = window;
            return;
        }
    }
}

KeyboardReturn::~KeyboardReturn()
{
    // Another modal window still open keeps the keyboard. The window's own focus control (the
    // field the user was in, or where the program put the focus meanwhile) gets it on activation.
    const QWidget *modal = QApplication::activeModalWidget();
    if (canTakeBoxes(m_window) && (!modal || modal == m_window)) {
        m_window->activateWindow();
        g_keyboardReturnedTo = m_window;
    }
}

int QtWindowService::showModal(QWidget *window)
{
    const KeyboardReturn keyboardBack;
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
