#pragma once
// How the framework sees a window's Qt widgets as the controls of a data window: by name, by
// class and through the few properties the field rules use (Locked, BackColor, TabStop, ...).
//
// Naming. A control is a descendant widget with an objectName; names compare exactly, case
// included. A control array is a set of widgets named "<name>_<index>" ("txtTrack_0",
// "txtTrack_1", ...): they all answer to the name "<name>" and carry the index after the last
// underscore. A widget without such a numeric suffix is no array element and counts as index 0.
// Menu items are QActions (or QMenus, for menu headings) found by objectName the same way.
//
// Classes. QLineEdit, QTextEdit and QPlainTextEdit are text boxes; QListView (and QListWidget) a
// list box; QComboBox a combo box; a DriveListBox a drive list; QTableView the data grid;
// QPushButton a command button; QCheckBox a check box; QRadioButton an option button; QGroupBox a
// frame. Everything else (a DirListBox too) is no field control.
//
// Locked. Text boxes become read-only; combo and list boxes keep showing their value and can take
// the focus but ignore the keys and clicks that would change it; the grid stops editing. Buttons,
// checks, options and frames have no Locked: they are switched through Enabled.
#include <QList>
#include <QString>

class QAction;
class QWidget;

namespace zorvaks {

enum class ControlClass {
    Other,
    TextBox,
    ListBox,
    ComboBox,
    DriveListBox,
    DataGrid,
    CommandButton,
    CheckBox,
    OptionButton,
    Frame,
};

ControlClass ClassOf(const QWidget *control);
bool IsFieldControl(const QWidget *control);
bool IsEnabledOnlyControl(const QWidget *control);
// True for the controls that show a field colour.
bool rtnCtlBackColor(const QWidget *control);

// The name a control answers to ("txtTrack" for "txtTrack_3") and its index (3; 0 when none).
QString ControlName(const QWidget *control);
int ControlIndex(const QWidget *control);
bool IsArrayElement(const QWidget *control);

// The window's controls in the order of its control collection: depth first in creation order,
// without the inner parts of a control (the edit field of a combo box, the viewport of a list).
QList<QWidget *> FormControls(QWidget *window);
// The window's controls that answer to a name, in collection order.
QList<QWidget *> ControlsNamed(QWidget *window, const QString &name);
// The window's menu item (or menu heading) of a name; nullptr when the window lacks it.
QAction *MenuItem(QWidget *window, const QString &name);

// The control's own Visible: false only when it was hidden itself, whether or not its window
// or a container around it is showing.
bool IsControlVisible(const QWidget *control);

// Locked; false for controls without it.
bool HasLocked(const QWidget *control);
bool IsLocked(const QWidget *control);
void SetLocked(QWidget *control, bool locked);

// BackColor as a VB colour (&HBBGGRR).
quint32 BackColor(const QWidget *control);
void SetBackColor(QWidget *control, quint32 color);

// TabStop: whether the Tab key reaches the control (it can still be clicked into). Frames have none.
bool TabStop(const QWidget *control);
void SetTabStop(QWidget *control, bool tabStop);

// The grid's TabAction: 0 the Tab key leaves the grid, 2 it moves between cells.
void SetTabAction(QWidget *grid, int tabAction);

// Text of a text box (or of an editable combo box).
QString ControlText(const QWidget *control);
// The selected item of a list or combo box; -1 when none (also for a combo box whose typed text
// matches no item).
int ListIndex(const QWidget *control);

// Blanks a control for a new record: text boxes and list boxes lose their text or selection,
// combo boxes their selection, check boxes and option buttons their check.
void ClearControl(QWidget *control);

} // namespace zorvaks
