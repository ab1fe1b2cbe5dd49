#include "core/windows/corewindows.h"
#include "core/appglobals.h"
#include "core/frameworkservices.h"
#include "core/mainwindow.h"
#include "core/windows/frmabout.h"
#include "core/windows/frmlogoff.h"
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

class CoreWindowServices : public FrameworkServices {
public:
    bool abandonChangesOnActiveWindow() override
    {
        QWidget *window = workingWindow();
        return !window || AbandonChanges(window, gFormIndex, QString());
    }
    void showLogoffWarning() override { showModalAndUnload<frmLogoff>(); }
};
} // namespace

void ShowAboutBox()
{
    showModalAndUnload<frmAbout>();
}

void RegisterCoreWindows()
{
    static CoreWindowServices services;
    SetFrameworkServices(&services);
}

} // namespace zorvaks
