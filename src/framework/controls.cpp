/*
 * Maps a window's Qt widgets onto VB-style controls. ClassOf sorts each widget into a control
 * class, and nearly every other routine branches on that class. Object names are split at their
 * last underscore into an array name and an index, and FormControls walks the widget tree to
 * collect the named controls. VB properties that Qt lacks (Locked for combo, list and grid,
 * BackColor, the grid's original edit triggers) are stored as dynamic properties on the widget.
 * Locked combo and list boxes share one event filter that swallows the input that would change
 * their value.
 */
#include "framework/controls.h"
#include "platform/vbformat.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTextEdit>

namespace zorvaks {

namespace {

// Whether this property is valid also records that the filter has already been installed on the
// widget.
const char *const LockedProperty = "zvLocked";
// Holds the VB colour last set, so BackColor returns exactly that value instead of reading it back
// from the palette.
const char *const BackColorProperty = "zvBackColor";
// The grid's edit triggers from before its first lock, restored when it is unlocked.
const char *const EditTriggersProperty = "zvEditTriggers";

// Keeps the user from changing the value of a locked combo or list box while it still shows the
// value and takes the focus, as a locked VB box does.
class LockedInputFilter : public QObject {
public:
    static LockedInputFilter &instance()
    {
        // One filter serves every widget and keeps no state of its own: each decision reads the
        // watched widget's Locked property.
        static LockedInputFilter filter;
        return filter;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // An unlocked widget keeps the filter installed, but every event passes.
        if (!watched->property(LockedProperty).toBool())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Releases are filtered as well as presses, so both halves of a value-changing key are
            // eaten.
            return !keyLeavesValue(static_cast<QKeyEvent *>(event), watched);
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            // A press still moves the focus to the control itself (not its viewport or edit
            // field), so a locked box can be clicked into; all button events are then eaten, so no
            // item is picked and no list opens.
            if (event->type() == QEvent::MouseButtonPress)
                if (auto *control = owningControl(watched))
                    control->setFocus(Qt::MouseFocusReason);
            return true;
        case QEvent::Wheel:
            // Scrolling a list is fine; turning the wheel over a combo box would pick an item.
            return qobject_cast<QComboBox *>(owningControl(watched)) != nullptr;
        default:
            return false;
        }
    }

private:
    static QWidget *owningControl(QObject *watched)
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Events reach the inner widgets (a combo's edit field, a list's viewport), so these are
        // mapped one level up; a combo box or item view is returned as it is, and a non-widget
        // gives nullptr.
        if (widget && !qobject_cast<QComboBox *>(widget) && !qobject_cast<QAbstractItemView *>(widget))
            widget = widget->parentWidget();
        return widget;
    }

    // Keys that move on or ask for help, but do not pick a value.
    static bool keyLeavesValue(const QKeyEvent *event, QObject *watched)
    {
        switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return true;
        case Qt::Key_F4: // opens a combo box's list
            // F4 is held back only on combo boxes; anywhere else it passes like any other function
            // key.
            return qobject_cast<QComboBox *>(owningControl(watched)) == nullptr;
        default:
            // F1 to F35 pass; letters, arrows, space and every other key are eaten.
            return event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35;
        }
    }
};

void watchLockedInput(QWidget *widget, bool locked)
{
    if (!widget)
        return;
    // The filter is installed only on the first call; later calls just change the value, so
    // locking again and again never stacks filters.
    if (!widget->property(LockedProperty).isValid())
        widget->installEventFilter(&LockedInputFilter::instance());
    widget->setProperty(LockedProperty, locked);
}

// Controls whose inner widgets are their own business rather than controls of the window.
bool isWholeControl(const QWidget *widget)
{
    const ControlClass cls = ClassOf(widget);
    // Frames and unclassified widgets are containers whose children get searched; any classified
    // control is taken whole.
    return cls != ControlClass::Other && cls != ControlClass::Frame;
}

void collectControls(QWidget *parent, QList<QWidget *> &controls)
{
    for (QObject *child : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // A child that is a window of its own (a dialog parented to the form) is skipped together
        // with everything under it.
        if (!widget || widget->isWindow())
            continue;
        const QString name = widget->objectName();
        // Unnamed widgets and Qt's internal "qt_" children are not listed themselves, but the
        // recursion below still searches inside them.
        if (!name.isEmpty() && !name.startsWith(QLatin1String("qt_")))
            controls.append(widget);
        if (!isWholeControl(widget))
            collectControls(widget, controls);
    }
}

// "txtTrack_3" -> ("txtTrack", 3); no numeric suffix -> (name, -1).
std::pair<QString, int> splitName(const QString &objectName)
{
    // Uses the last underscore, so "txt_Track_2" splits into ("txt_Track", 2).
    const int underscore = objectName.lastIndexOf(u'_');
    // A leading underscore ("_3") or a trailing one ("txt_") makes no array element.
    if (underscore > 0 && underscore < objectName.size() - 1) {
        bool ok = false;
        const int index = objectName.mid(underscore + 1).toInt(&ok);
        // The first character after the underscore must be a digit, so a sign does not count as an
        // index; a non-number or one too large for int ("txt_3a") keeps the whole name.
        if (ok && index >= 0 && objectName.at(underscore + 1).isDigit())
            return {objectName.left(underscore), index};
    }
    return {objectName, -1};
}

} // namespace

ControlClass ClassOf(const QWidget *control)
{
    if (!control)
        return ControlClass::Other;
    // Checked by class name, and before the Qt classes below, so that a drive list, which
    // SetLocked and SetBackColor handle as a combo box, is not reported as a ComboBox.
    if (control->inherits("zorvaks::DriveListBox"))
        return ControlClass::DriveListBox;
    // Tested before the Qt classes so that, whatever it derives from, a DirListBox is never a
    // field control.
    if (control->inherits("zorvaks::DirListBox"))
        return ControlClass::Other;
    if (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QTextEdit *>(control) ||
        qobject_cast<const QPlainTextEdit *>(control))
        return ControlClass::TextBox;
    if (qobject_cast<const QComboBox *>(control))
        return ControlClass::ComboBox;
    if (qobject_cast<const QTableView *>(control))
        return ControlClass::DataGrid;
    if (qobject_cast<const QListView *>(control))
        return ControlClass::ListBox;
    if (qobject_cast<const QPushButton *>(control))
        return ControlClass::CommandButton;
    if (qobject_cast<const QCheckBox *>(control))
        return ControlClass::CheckBox;
    if (qobject_cast<const QRadioButton *>(control))
        return ControlClass::OptionButton;
    if (qobject_cast<const QGroupBox *>(control))
        return ControlClass::Frame;
    return ControlClass::Other;
}

bool IsFieldControl(const QWidget *control)
{
    // Frames count as field controls here, although they have no Locked.
    return ClassOf(control) != ControlClass::Other;
}

bool IsEnabledOnlyControl(const QWidget *control)
{
    // The classes without Locked, which are switched through Enabled instead.
    switch (ClassOf(control)) {
    case ControlClass::CommandButton:
    case ControlClass::CheckBox:
    case ControlClass::OptionButton:
    case ControlClass::Frame:
        return true;
    default:
        return false;
    }
}

bool rtnCtlBackColor(const QWidget *control)
{
    return HasLocked(control);
}

QString ControlName(const QWidget *control)
{
    return splitName(control->objectName()).first;
}

int ControlIndex(const QWidget *control)
{
    // Clamps the -1 of a plain name, so "txtTitle" and "txtTitle_0" both give 0; IsArrayElement
    // tells them apart.
    return std::max(0, splitName(control->objectName()).second);
}

bool IsArrayElement(const QWidget *control)
{
    return splitName(control->objectName()).second >= 0;
}

QList<QWidget *> FormControls(QWidget *window)
{
    QList<QWidget *> controls;
    // A null window gives an empty list.
    if (window)
        collectControls(window, controls);
    return controls;
}

QList<QWidget *> ControlsNamed(QWidget *window, const QString &name)
{
    QList<QWidget *> named;
    const QList<QWidget *> controls = FormControls(window);
    // The comparison is exact and case-sensitive: "txtTrack" matches txtTrack_0, txtTrack_1 and a
    // plain "txtTrack", but not "TxtTrack_0".
    for (QWidget *control : controls)
        if (ControlName(control) == name)
            named.append(control);
    return named;
}

QAction *MenuItem(QWidget *window, const QString &name)
{
    if (!window || name.isEmpty())
        return nullptr;
    // findChild searches all descendants; an action wins over a menu of the same name, and a menu
    // heading is represented by the menu's own action.
    if (auto *action = window->findChild<QAction *>(name))
        return action;
    if (auto *menu = window->findChild<QMenu *>(name))
        return menu->menuAction();
    return nullptr;
}

bool IsControlVisible(const QWidget *control)
{
    const QWidget *parent = control->parentWidget();
    // isVisibleTo ignores whether the parent itself is shown, so a control on a hidden page still
    // reads as visible; a control without a parent falls back to its own hidden flag.
    return parent ? control->isVisibleTo(parent) : !control->isHidden();
}

bool HasLocked(const QWidget *control)
{
    switch (ClassOf(control)) {
    case ControlClass::TextBox:
    case ControlClass::ListBox:
    case ControlClass::ComboBox:
    case ControlClass::DriveListBox:
    case ControlClass::DataGrid:
        return true;
    default:
        return false;
    }
}

bool IsLocked(const QWidget *control)
{
    // Text boxes keep their lock as the read-only flag; the other classes keep it in the property
    // that SetLocked sets.
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->isReadOnly();
    if (auto *edit = qobject_cast<const QTextEdit *>(control))
        return edit->isReadOnly();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(control))
        return edit->isReadOnly();
    // The HasLocked test makes a control without Locked read as unlocked, even if it carries the
    // property.
    return HasLocked(control) && control->property(LockedProperty).toBool();
}

void SetLocked(QWidget *control, bool locked)
{
    switch (ClassOf(control)) {
    case ControlClass::TextBox:
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setReadOnly(locked);
        else if (auto *text = qobject_cast<QTextEdit *>(control))
            text->setReadOnly(locked);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
            plain->setReadOnly(locked);
        break;
    case ControlClass::ComboBox:
    case ControlClass::DriveListBox: {
        auto *combo = static_cast<QComboBox *>(control);
        // An editable combo sends its keys to its edit field, so both are watched, and the field
        // is also made read-only so typing cannot change the text.
        watchLockedInput(combo, locked);
        if (QLineEdit *edit = combo->lineEdit()) {
            watchLockedInput(edit, locked);
            edit->setReadOnly(locked);
        }
        break;
    }
    case ControlClass::ListBox: {
        auto *list = static_cast<QListView *>(control);
        // A list takes keys itself but mouse events through its viewport, so both are watched.
        watchLockedInput(list, locked);
        watchLockedInput(list->viewport(), locked);
        break;
    }
    case ControlClass::DataGrid: {
        auto *grid = static_cast<QTableView *>(control);
        // The triggers are saved only on the first call, so locking twice never stores
        // NoEditTriggers as the original.
        if (!grid->property(EditTriggersProperty).isValid())
            grid->setProperty(EditTriggersProperty, int(grid->editTriggers()));
        // The grid gets no event filter: the property only serves IsLocked, and NoEditTriggers is
        // what stops the editing.
        grid->setProperty(LockedProperty, locked);
        grid->setEditTriggers(locked ? QAbstractItemView::NoEditTriggers
                                     : QAbstractItemView::EditTriggers(grid->property(EditTriggersProperty).toInt()));
        break;
    }
    default:
        break;
    }
}

quint32 BackColor(const QWidget *control)
{
    const QVariant stored = control->property(BackColorProperty);
    if (stored.isValid())
        return stored.toUInt();
    // A colour never set is read from the palette's Base role and converted to VB form.
    return toVbColor(control->palette().color(QPalette::Base));
}

void SetBackColor(QWidget *control, quint32 color)
{
    control->setProperty(BackColorProperty, color);
    QPalette palette = control->palette();
    const QColor qtColor = vbColor(color);
    palette.setColor(QPalette::Base, qtColor);
    // A closed combo box draws its face with the Button role, so that role is set as well.
    if (ClassOf(control) == ControlClass::ComboBox || ClassOf(control) == ControlClass::DriveListBox)
        palette.setColor(QPalette::Button, qtColor);
    control->setPalette(palette);
}

bool TabStop(const QWidget *control)
{
    // StrongFocus includes the tab bit, while ClickFocus does not.
    return (control->focusPolicy() & Qt::TabFocus) != 0;
}

void SetTabStop(QWidget *control, bool tabStop)
{
    // Frames keep their focus policy.
    if (ClassOf(control) == ControlClass::Frame)
        return;
    // A widget that never takes the focus (a label) does not start to when its tab stop goes.
    if (!tabStop && control->focusPolicy() == Qt::NoFocus)
        return;
    // Turning the tab stop off leaves ClickFocus, so the control can still be clicked into.
    control->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void SetTabAction(QWidget *grid, int tabAction)
{
    if (auto *view = qobject_cast<QTableView *>(grid))
        view->setTabKeyNavigation(tabAction == 2);
}

QString ControlText(const QWidget *control)
{
    if (auto *edit = qobject_cast<const QLineEdit *>(control))
        return edit->text();
    if (auto *edit = qobject_cast<const QTextEdit *>(control))
        return edit->toPlainText();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(control))
        return edit->toPlainText();
    if (auto *combo = qobject_cast<const QComboBox *>(control))
        return combo->currentText();
    return QString();
}

int ListIndex(const QWidget *control)
{
    if (auto *combo = qobject_cast<const QComboBox *>(control)) {
        const int index = combo->currentIndex();
        // Typed text that differs from the current item gives -1 even though currentIndex still
        // points at it: with "Rock" current and "Roc" typed, the result is -1.
        if (combo->isEditable() && index >= 0 && combo->itemText(index) != combo->currentText())
            return -1;
        return index;
    }
    if (auto *list = qobject_cast<const QListView *>(control)) {
        const QItemSelectionModel *selection = list->selectionModel();
        if (!selection)
            return -1;
        const QModelIndex current = selection->currentIndex();
        // The current row counts only while it is selected; otherwise the first index that the
        // selection model lists is used, and -1 when nothing is selected.
        if (current.isValid() && selection->isSelected(current))
            return current.row();
        const QModelIndexList selected = selection->selectedIndexes();
        return selected.isEmpty() ? -1 : selected.first().row();
    }
    return -1;
}

void ClearControl(QWidget *control)
{
    switch (ClassOf(control)) {
    case ControlClass::TextBox:
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->clear();
        else if (auto *text = qobject_cast<QTextEdit *>(control))
            text->clear();
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(control))
            plain->clear();
        break;
    case ControlClass::ListBox: {
        auto *list = static_cast<QListView *>(control);
        if (QItemSelectionModel *selection = list->selectionModel()) {
            selection->clearSelection();
            // The current index is cleared too, with NoUpdate so that the selection is not touched
            // again.
            selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
        break;
    }
    case ControlClass::ComboBox: {
        auto *combo = static_cast<QComboBox *>(control);
        // Index -1 only drops the selection; an editable combo keeps its typed text unless that
        // text is cleared separately.
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->clearEditText();
        break;
    }
    case ControlClass::CheckBox:
        static_cast<QCheckBox *>(control)->setCheckState(Qt::Unchecked);
        break;
    case ControlClass::OptionButton: {
        // An option of an exclusive group cannot be unchecked while it is exclusive.
        auto *option = static_cast<QRadioButton *>(control);
        const bool exclusive = option->autoExclusive();
        option->setAutoExclusive(false);
        option->setChecked(false);
        // Exclusivity is restored afterwards, which leaves the group with nothing checked.
        option->setAutoExclusive(exclusive);
        break;
    }
    default:
        // Buttons, frames, grids and drive lists are left as they are.
        break;
    }
}

} // namespace zorvaks
