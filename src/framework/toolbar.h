#pragma once
// A data window's toolbar and the record modes: building the toolbar "Toolbar1" from a button
// mask, and switching its buttons and the matching menu items with the slot's record mode, the
// changed flag and the slot's record count.
//
// The window creates an empty QToolBar named "Toolbar1" (and its menu items, QActions named
// "mnuNew", "mnuSave", ...); SetToolbars fills the toolbar. Each button is a QAction whose
// objectName is its key ("new", "modify", "save", "movefirst", ...), so a window dispatches on
// QToolBar::actionTriggered by the action's objectName.
#include <QString>

class QAction;
class QToolBar;
class QWidget;

namespace zorvaks {

class IconStore;

// Builds the target window's toolbar from a mask, with the icons of the picture store.
void SetToolbars(const IconStore &iconSource, QWidget *target, int mask, int imageSize = 32);
// Stores the changed flag and sets the toolbar and menus for the slot's record mode.
void SetToolbarState(QWidget *window, bool dataChanged, int slot);
// Sets the toolbar and menus for a record mode.
void SetToolbarMode(QWidget *window, int recordMode, int slot);
// Sets the buttons and menu items of every bit of the mask to their enabled state for the
// requested state.
void EnableDisableToolbars(QWidget *window, bool state, int mask, int slot);

// The window's toolbar and one of its buttons by key; nullptr when missing.
QToolBar *WindowToolbar(QWidget *window);
QAction *ToolbarButton(QWidget *window, const QString &key);

} // namespace zorvaks
