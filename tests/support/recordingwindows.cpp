/*
 * Stands in for the window service while it lives, noting each modal showing and each unload by
 * object name, or by class name when that is empty, and noting the program's end.
 */
#include "recordingwindows.h"

namespace zorvaks::test {

namespace {
QString nameOf(QWidget *window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}
} // namespace

RecordingWindows::RecordingWindows()
{
    setWindows(this);
}

RecordingWindows::~RecordingWindows()
{
    setWindows(nullptr);
}

int RecordingWindows::showModal(QWidget *window)
{
    shownModal << nameOf(window);
    // With no script set, a modal showing returns 0 at once.
    return onShowModal ? onShowModal(window) : 0;
}

void RecordingWindows::unload(QWidget *window)
{
    if (!window)
        return;
    unloaded << nameOf(window);
    window->hide();
    window->deleteLater();
}

void RecordingWindows::endProgram(int exitCode)
{
    endedWith = exitCode;
    // The exception stops the code under test at the point where it ends the program and carries
    // the exit code to whoever catches it.
    throw ProgramEnded{exitCode};
}

} // namespace zorvaks::test
