#include "corewindows/corewindows.h"
#include "core/appglobals.h"
#include "core/upperlayers.h"
#include "core/mainwindow.h"
#include "corewindows/frmabout.h"
#include "corewindows/frmlogoff.h"
#include "framework/frameworkglobals.h"
#include "framework/windowsetup.h"
#include "platform/windowservice.h"

#include <QApplication>
#include <QPointer>

namespace zorvaks {

namespace {
// The window the user is working in: the active one, else the main window once it is loaded.
QWidget *workingWindow()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return MainWindowLoaded() ? MainWindow().widget() : nullptr;
}

template <typename Window> void showModalAndUnload()
{
    // On the heap: the program's end may unload every window while this one is still shown.
    QPointer<Window> window(new Window);
    windows().showModal(window);
    if (window)
        windows().unload(window);
}

} // namespace

void ShowAboutBox()
{
    showModalAndUnload<frmAbout>();
}

void RegisterCoreWindows()
{
    UpperLayers &layers = upperLayers();
    layers.abandonChangesOnActiveWindow = [] {
        QWidget *window = workingWindow();
        return !window || AbandonChanges(window, gFormIndex, QString());
    };
    layers.showLogoffWarning = [] { showModalAndUnload<frmLogoff>(); };
}

} // namespace zorvaks
