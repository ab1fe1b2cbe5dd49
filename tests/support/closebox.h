#pragma once
// Closes a shown window as its title bar's close box does: the close comes from the window
// system, so the window takes it as the user's and not as the program's own.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

namespace zorvaks::test {

inline void ClickCloseBox(QWidget *window)
{
    QCloseEvent event;
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

} // namespace zorvaks::test
