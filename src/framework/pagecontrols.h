#pragma once
// Making the named controls of the windows: each field gets its caption label as
// buddy, so it carries the caption as its accessible name and the caption's Alt+letter reaches it.
#include <QString>
#include <QWidget>
#include <initializer_list>

class QAction;
class QGridLayout;
class QLabel;
class QMainWindow;
class QMenu;
class QMenuBar;

namespace zorvaks {

template <typename Control> Control *NamedControl(QWidget *parent, const QString &name)
{
    auto *control = new Control(parent);
    control->setObjectName(name);
    return control;
}

// A caption label for a field; the caption may carry an "&" before its Alt letter.
QLabel *FieldCaption(QWidget *parent, const QString &name, const QString &caption, QWidget *field);

// The caption of a field as the user reads it: its caption label's text without the Alt marker and
// a closing ":" or "?" ("Purchase Price" for "Purchase &Price:"); else its accessible name.
QString FieldCaptionText(const QWidget *field);

// Puts a caption and its field into a grid row; the field spans the given columns.
void AddFieldRow(QGridLayout *grid, int row, int column, QLabel *caption, QWidget *field, int fieldSpan = 1);

// Tab order in the sequence given.
void SetTabSequence(std::initializer_list<QWidget *> controls);

// Menus of a window, named as the window's code names them ("mnuFile", "mnuPrint", ...).
QMenu *AddMenuHeading(QMenuBar *bar, const QString &name, const QString &caption);
QMenu *AddMenuHeading(QMainWindow *window, const QString &name, const QString &caption);
QAction *AddMenuItem(QMenu *menu, const QString &name, const QString &caption, bool visible = true);
QAction *AddMenuSeparator(QMenu *menu, const QString &name, bool visible = true);

// A box sized from the design's width in twips, as far as its font allows.
void SetDesignWidth(QWidget *control, int twips);

// A control shown only at times keeps its room in the layout while hidden, so showing it moves
// and squeezes nothing else.
void KeepRoomWhenHidden(QWidget *control);

} // namespace zorvaks
