/*
 * Checks a window's controls against validation rows before a save. CheckFields walks the rows in
 * order, finds every control of a row's name, works out from the record mode and the control's
 * state whether it is required, and hands it to ErrorField. ErrorField tests text or selection by
 * control class and, on a failure, beeps, shows the message and moves the focus there. The first
 * failure ends the walk with false.
 */
#include "framework/validation.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/controls.h"
#include "framework/fieldrulelogic.h"
#include "framework/frameworkglobals.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QWidget>

namespace zorvaks {

namespace {

bool reportFailedField(QWidget *control, const QString &message)
{
    Beep();
    gReturnCode = Ask(message, vbOKOnly | vbExclamation);
    // A control that cannot take the focus (hidden, disabled) is still reported.
    control->setFocus(Qt::OtherFocusReason);
    // Always true, so ErrorField can return it directly as its failure flag.
    return true;
}

} // namespace

bool ErrorField(QWidget *, QWidget *control, bool required, const QString &description, int maxLength)
{
    try {
        switch (ClassOf(control)) {
        case ControlClass::TextBox: {
            // Both tests use the trimmed text: blanks alone count as empty, and the limit applies
            // after trimming, so with a limit of 5, "abcdef" fails.
            const QString text = TrimBlanks(ControlText(control));
            if (required && text.isEmpty())
                return reportFailedField(control, RequiredFieldMessage(description));
            if (text.size() > maxLength)
                return reportFailedField(control, TooLongMessage(description, maxLength));
            return false;
        }
        case ControlClass::ComboBox:
        case ControlClass::ListBox:
            // -1 means no item is chosen; a list that is not required always passes.
            if (required && ListIndex(control) == -1)
                return reportFailedField(control, SelectItemMessage(description));
            return false;
        case ControlClass::CheckBox:
        case ControlClass::OptionButton:
        case ControlClass::DataGrid:
            return false;
        default:
            // A control of any other class is named in a message but still passes, so the save
            // goes on.
            gReturnCode = Ask(CannotValidateMessage(ControlName(control)), vbOKOnly | vbExclamation);
            return false;
        }
    } catch (const VbError &) {
        // Any error reading a control ends the program.
        ReportFatalError(QStringLiteral("ErrorField"));
    }
}

bool CheckFields(QWidget *window, int slot, const QVector<ValidationRow> &rows)
{
    // The record mode is read once for every row.
    const int mode = RecordModeOf(slot);
    const QList<QWidget *> controls = FormControls(window);
    for (const ValidationRow &row : rows) {
        if (row.fieldSize.isNull())
            continue;
        bool required = RequiredByCode(row.disableOn, mode);
        for (QWidget *control : controls) {
            if (ControlName(control) != row.fieldName)
                continue;
            // Once one element of a control array is not required, neither are the later ones.
            if (!IsControlVisible(control))
                required = false;
            // A locked control stops being required only for a row with no tab number.
            if (row.tabNumber.isNull() && IsLocked(control))
                required = false;
            const quint32 color = BackColor(control);
            // A control showing the highlight or locked colour is not required.
            if (required && (color == gHighlightFieldColor || color == gLockedFieldColor))
                required = false;
            // A Null description throws even when the control would pass.
            if (row.description.isNull())
                throw VbError(94, QStringLiteral("Invalid use of Null"));
            // The field size, through ToInt16, is the text limit.
            if (ErrorField(window, control, required, row.description.toString(), ToInt16(row.fieldSize)))
                return false;
        }
    }
    return true;
}

} // namespace zorvaks
