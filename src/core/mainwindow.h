#pragma once
// What the core uses of the main window. The main window lives in a higher subsystem, which fills
// in upperLayers().makeMainWindow; the first use through MainWindow() creates and loads it, as the
// start-up relies on.
#include <QString>

class QWidget;

namespace zorvaks {

class Inet;
class IconStore;

class IMainWindow {
public:
    virtual ~IMainWindow() = default;
    virtual QWidget *widget() = 0;
    // The window's load step; runs once, right after the first use has created the window, so
    // that what it calls can already reach the window through MainWindow().
    virtual void load() {}
    // The pair of labels at the foot of the window (0: kind of database, 1: its location).
    virtual void setDatabaseLabel(int index, const QString &caption) = 0;
    virtual QString databaseLabel(int index) const = 0;
    // The catalogue connection was replaced by another: the window opens its recordsets and
    // lists again on the new one.
    virtual void catalogueReplaced() {}
    // Another catalogue is about to be opened: what the window still reads from the current one
    // on threads of its own is broken off, waited for and dropped, as it belongs to that one.
    virtual void stopCatalogueReads() {}
    // Shows the loaded window (not modal) and runs its activation step.
    virtual void showMainWindow() = 0;
    // The window's Internet transfer control (page fetches of the update check and disc lookup).
    virtual Inet &inet() = 0;
    // Whether the hidden database menu's "Use &Network Database" item is checked.
    virtual bool networkDatabaseOptionChecked() const = 0;
    // The program's picture store (toolbar icons of every window).
    virtual const IconStore &pictureStore() const = 0;
};

// The main window, created and loaded on first use.
IMainWindow &MainWindow();
bool MainWindowLoaded();
// Forgets the loaded main window (it has been destroyed).
void ForgetMainWindow();

} // namespace zorvaks
