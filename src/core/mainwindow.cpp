/*
 * Creates the main window on the first MainWindow() call through upperLayers().makeMainWindow and
 * keeps the pointer, which it does not own, until ForgetMainWindow.
 */
#include "core/mainwindow.h"
#include "core/upperlayers.h"
#include "platform/vberror.h"

namespace zorvaks {

namespace {
IMainWindow *g_mainWindow = nullptr;
} // namespace

IMainWindow &MainWindow()
{
    if (!g_mainWindow) {
        const auto &make = upperLayers().makeMainWindow;
        if (!make)
            throw VbError(VbErr::ObjectRequired, QStringLiteral("The main window is not available"),
                          QStringLiteral("MainWindow"));
        // The pointer is stored before load() runs, so MainWindow() calls made during loading get
        // this window.
        g_mainWindow = make();
        g_mainWindow->load();
    }
    return *g_mainWindow;
}

bool MainWindowLoaded()
{
    return g_mainWindow != nullptr;
}

void ForgetMainWindow()
{
    g_mainWindow = nullptr;
}

} // namespace zorvaks
