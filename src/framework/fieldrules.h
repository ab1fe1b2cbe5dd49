#pragma once
// The field rules of a data window: the window's rows of the control table FormFieldsDisabled
// lock or unlock, colour, limit and give tab stops, help contexts and tool tips to its controls
// (by name, see framework/controls.h) as the record mode of its slot changes.
//
// Each window keeps its own rules (loaded by LoadFieldsDisabled, owned by the window), so the
// rules of one window are never replaced by another window that loads its own while the first
// yields. The help context of a control or window is its dynamic property "HelpContextID".
#include "framework/fieldrulelogic.h"

#include <QString>
#include <QVariant>

class QLineEdit;
class QWidget;

namespace zorvaks {

// One row of FormFieldsDisabled as the window reads it.
struct FieldRuleRow {
    FieldRule rule;
    QVariant helpContextID; // Null: none
    QVariant toolTipText;   // Null: none
    QVariant fieldSize;     // Null: no limit
};

// Reads the window's rows of FormFieldsDisabled (by the window's objectName) and gives the named
// controls their help context, tool tip and maximum length. When the control file refuses the
// reading, a window that holds its rules already keeps them; one that has none gets a
// ControlFileRefusal (core/controldb.h) saying that it cannot open.
void LoadFieldsDisabled(QWidget *window);
// Makes rows the window's rules and gives the named controls their help context, tool tip and
// maximum length. More than FieldRuleList::MaxRules rows raise error 9.
void SetFieldRules(QWidget *window, const QVector<FieldRuleRow> &rows);
// Locks or unlocks, colours and gives tab stops to the window's controls by their rules and the
// record mode of the slot; then clears the changed flag and sets the toolbar for the mode.
void EnableDisableFormFields(QWidget *window, bool enable, int slot, bool keepTabStops = false);
// Puts one control into a field state (FieldStateEditable, ...Locked, ...Highlighted, ...Hidden).
void rtnEnableDisableField(QWidget *window, QWidget *control, int state);
// Blanks the controls of the slot's page for a new record, without marking the record changed.
void ClearFormFields(QWidget *window, int slot);

void SetHelpContextID(QWidget *window, const QString &fieldName, int helpContext);
void SetToolTipText(QWidget *window, const QString &fieldName, const QString &toolTip);
void SetMaxLength(QWidget *window, const QString &fieldName, const QVariant &fieldSize);
// Limits a one-line box to length characters, counted in UTF-16 units: a character that does not
// fit whole (an emoji in the last unit) is left out whole, never cut in two (the limit takes the
// box's validator for that). Typing or pasting past the limit beeps and says so on the status line
// of the box's window.
void LimitTextLength(QLineEdit *edit, int length);
// What the status line says then.
QString TextLengthNotice(int length);

// For a window whose rules name its own page 0 but that works in a borrowed slot: its page-0
// rules become rules of that slot (help contexts, tool tips and lengths stay as loaded).
void FollowRulesIntoSlot(QWidget *window, int slot);

// The rules the window loaded last (empty before its first load).
const FieldRuleList &FieldRulesOf(QWidget *window);
// Whether the window has loaded its rules (none among them, maybe).
bool FieldRulesLoaded(QWidget *window);
// The help context of a control or window; 0 when it has none.
int HelpContextID(const QWidget *control);

} // namespace zorvaks
