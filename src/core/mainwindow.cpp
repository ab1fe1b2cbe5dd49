#include "core/mainwindow.h"
#include "platform/vberror.h"

namespace zorvaks {

namespace {
MainWindowFactory g_factory;
IMainWindow *g_mainWindow = nullptr;
} // namespace

void SetMainWindowFactory(MainWindowFactory factory)
{
    g_factory = std::move(factory);
}

IMainWindow &MainWindow()
{
    if (!g_mainWindow) {
        if (!g_factory)
            throw VbError(VbErr::ObjectRequired, QStringLiteral("The main window is not available"),
                          QStringLiteral("MainWindow"));
        g_mainWindow = g_factory();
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
