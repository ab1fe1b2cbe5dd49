#pragma once
// What the tape window and the LP copy window share: a data window opened from the main window's
// Tools menu, which hides the main window while it is open and shows it again on Return. It has
// the toolbar buttons "print" and "return", the File menu with Print and Return (the record
// commands stay hidden) and the Help menu.
//
// It works in the main window's CD page slot (FormIndexCD) and puts back what the main window
// had there, and in its own current slot, when it is unloaded.
#include "framework/filehelpmenus.h"
#include "framework/windowbase.h"

class QAction;
class QToolBar;
class QVBoxLayout;

namespace zorvaks {

class IMainWindow;
class StatusBar;

class RecordingWindow : public MainWindowBase, public FileHelpMenus {
    Q_OBJECT
public:
    // sizeCode: the window's size preset of the set-up.
    RecordingWindow(IMainWindow &mainWindow, const QString &name, int sizeCode, QWidget *parent = nullptr);

    // The window's own title, gMessageTitle while it is the user's window.
    virtual QString messageTitle() const = 0;
    // The load: field rules, size and caption, toolbar, the window's own fields; then the main
    // window steps aside. A refusal of the catalogue is raised to the opener (the window is not
    // to be shown); any other error ends the program.
    void Form_Load();
    // The window becomes the user's window again.
    virtual void Form_Activate() = 0;

    // Shows the loaded window, not modal, as the user's window; it is deleted when unloaded.
    void showWindow();

    void Toolbar1_ButtonClick(QAction *button);
    void mnuPrint_Click();

    QToolBar *Toolbar1 = nullptr;
    StatusBar *StatusBar1 = nullptr;

protected:
    // The window's fields go into this layout, top to bottom.
    QVBoxLayout *body() const { return m_body; }
    // The window's own part of the load: its record mode and its lists.
    virtual void loadFields() = 0;
    // Print is offered again (the field set-up leaves it off in the new-record mode).
    void enablePrint();
    // A field change of the record, as the window's change events report it.
    void markChanged();
    // Whether the user is entering a record: the window shows and its slot is neither viewed nor empty.
    bool editing();

    bool returnStep() override;

private:
    IMainWindow &m_mainWindow;
    int m_sizeCode;
    QVBoxLayout *m_body = nullptr;
};

} // namespace zorvaks
