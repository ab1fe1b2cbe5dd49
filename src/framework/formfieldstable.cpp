#include "framework/fieldrules.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "framework/frameworkglobals.h"
#include "framework/validation.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QThread>
#include <QWidget>

// Reading the window's rows of the control table FormFieldsDisabled, for the field rules and
// for the validation.

namespace zorvaks {

void LoadFieldsDisabled(QWidget *window)
{
    try {
        Recordset records;
        // The optional columns are looked for by name, so a control database without them loads.
        records.Open(QStringLiteral("SELECT * FROM FormFieldsDisabled WHERE FormName = ?"),
                     ControlDatabase(), adOpenStatic, adLockReadOnly, {window->objectName()});
        if (records.Bof() && records.Eof()) {
            SetFieldRules(window, {});
            return;
        }
        const bool hasHelpContext = records.HasField(QStringLiteral("HelpContextID"));
        const bool hasToolTip = records.HasField(QStringLiteral("ToolTipText"));
        QVector<FieldRuleRow> rows;
        for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
            const QVariant fieldName = records.Fields(QStringLiteral("FieldName"));
            if (fieldName.isNull())
                throw VbError(94, QStringLiteral("Invalid use of Null"));
            FieldRuleRow row{{fieldName.toString(), ToInt16(records.Fields(QStringLiteral("DisableOn"))),
                              ToInt16(records.Fields(QStringLiteral("TabNumber")))},
                             {},
                             {},
                             records.Fields(QStringLiteral("FieldSize"))};
            if (hasHelpContext && !records.Fields(QStringLiteral("HelpContextID")).isNull())
                row.helpContextID = ToInt16(records.Fields(QStringLiteral("HelpContextID")));
            if (hasToolTip)
                row.toolTipText = records.Fields(QStringLiteral("ToolTipText"));
            rows.append(row);
        }
        records.Close();
        SetFieldRules(window, rows);
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("LoadFieldsDisabled"));
    }
    if (gFrameworkPauses.fieldRulesLoaded > 0)
        QThread::msleep(ulong(gFrameworkPauses.fieldRulesLoaded));
    DoEvents();
}

bool ValidFields(QWidget *window, int slot)
{
    try {
        RecordModeOf(slot);
        Recordset records;
        records.Open(QStringLiteral("SELECT * FROM FormFieldsDisabled WHERE FormName = ? "
                                    "AND (TabNumber = ? OR TabNumber IS NULL) ORDER BY FieldSequence"),
                     ControlDatabase(), adOpenStatic, adLockReadOnly, {window->objectName(), slot});
        QVector<ValidationRow> rows;
        if (!(records.Bof() && records.Eof())) {
            for (records.MoveFirst(); !records.Eof(); records.MoveNext())
                rows.append({records.Fields(QStringLiteral("FieldName")).toString(),
                             records.Fields(QStringLiteral("DisableOn")), records.Fields(QStringLiteral("TabNumber")),
                             records.Fields(QStringLiteral("FieldSize")),
                             records.Fields(QStringLiteral("Description"))});
        }
        records.Close();
        return CheckFields(window, slot, rows);
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("ValidFields"));
    }
}

} // namespace zorvaks
