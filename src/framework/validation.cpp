#include "framework/validation.h"
#include "core/appglobals.h"
#include "framework/controls.h"
#include "framework/corelinks.h"
#include "framework/fieldrulelogic.h"
#include "framework/frameworkglobals.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QWidget>

namespace zorvaks {

namespace {

bool reportFailedField(QWidget *control, const QString &message)
{
    Beep();
    gReturnCode = MsgBox(message, vbOKOnly | vbExclamation, gMessageTitle);
    // A control that cannot take the focus (hidden, disabled) is still reported.
    control->setFocus(Qt::OtherFocusReason);
    return true;
}

int fieldSize16(const QVariant &size)
{
    bool ok = false;
    const qlonglong value = size.toLongLong(&ok);
    if (!ok || value < -32768 || value > 32767)
        throw VbError(6, QStringLiteral("Overflow"));
    return int(value);
}

} // namespace

bool ErrorField(QWidget *, QWidget *control, bool required, const QString &description, int maxLength)
{
    try {
        switch (ClassOf(control)) {
        case ControlClass::TextBox: {
            const QString text = TrimBlanks(ControlText(control));
            if (required && text.isEmpty())
                return reportFailedField(control, RequiredFieldMessage(description));
            if (text.size() > maxLength)
                return reportFailedField(control, TooLongMessage(description, maxLength));
            return false;
        }
        case ControlClass::ComboBox:
        case ControlClass::ListBox:
            if (required && ListIndex(control) == -1)
                return reportFailedField(control, SelectItemMessage(description));
            return false;
        case ControlClass::CheckBox:
        case ControlClass::OptionButton:
        case ControlClass::DataGrid:
            return false;
        default:
            gMessageText = CannotValidateMessage(ControlName(control));
            gReturnCode = MsgBox(gMessageText, vbOKOnly | vbExclamation, gMessageTitle);
            return false;
        }
    } catch (const VbError &) {
        framework::Fatal(QStringLiteral("ErrorField"));
    }
}

bool ValidFields(QWidget *window, int slot)
{
    try {
        const int mode = RecordModeOf(slot);
        Recordset rows;
        rows.Open(QStringLiteral("SELECT * FROM FormFieldsDisabled WHERE FormName = ? "
                                 "AND (TabNumber = ? OR TabNumber IS NULL) ORDER BY FieldSequence"),
                  framework::ControlDatabase(), adOpenStatic, adLockReadOnly, {window->objectName(), slot});
        if (rows.Bof() && rows.Eof())
            return true;
        const QList<QWidget *> controls = FormControls(window);
        for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
            const QVariant fieldSize = rows.Fields(QStringLiteral("FieldSize"));
            if (fieldSize.isNull())
                continue;
            bool required = RequiredByCode(rows.Fields(QStringLiteral("DisableOn")), mode);
            const bool everyPage = rows.Fields(QStringLiteral("TabNumber")).isNull();
            const QString fieldName = rows.Fields(QStringLiteral("FieldName")).toString();
            for (QWidget *control : controls) {
                if (ControlName(control) != fieldName)
                    continue;
                // Once one element of a control array is not required, neither are the later ones.
                if (!IsControlVisible(control))
                    required = false;
                if (everyPage && IsLocked(control))
                    required = false;
                const quint32 color = BackColor(control);
                if (required && (color == gHighlightFieldColor || color == gLockedFieldColor))
                    required = false;
                const QVariant description = rows.Fields(QStringLiteral("Description"));
                if (description.isNull())
                    throw VbError(94, QStringLiteral("Invalid use of Null"));
                if (ErrorField(window, control, required, description.toString(), fieldSize16(fieldSize)))
                    return false;
            }
        }
        return true;
    } catch (const VbError &) {
        framework::Fatal(QStringLiteral("ValidFields"));
    }
}

} // namespace zorvaks
