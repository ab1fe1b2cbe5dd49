#include "framework/fieldrules.h"
#include "core/appglobals.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "framework/frameworkglobals.h"
#include "framework/refusedwrite.h"
#include "framework/validation.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QThread>
#include <QWidget>

// Reading the window's rows of the control table FormFieldsDisabled, for the field rules and
// for the validation.

namespace zorvaks {

namespace {

// The rows of FormFieldsDisabled for the window.
QVector<FieldRuleRow> readFieldRules(QWidget *window)
{
    Recordset records;
    // The optional columns are looked for by name, so a control database without them loads.
    records.Open(QStringLiteral("SELECT * FROM FormFieldsDisabled WHERE FormName = ?"), ControlDatabase(), adOpenStatic,
                 adLockReadOnly, {window->objectName()});
    QVector<FieldRuleRow> rows;
    if (records.Bof() && records.Eof())
        return rows;
    const bool hasHelpContext = records.HasField(QStringLiteral("HelpContextID"));
    const bool hasToolTip = records.HasField(QStringLiteral("ToolTipText"));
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
    return rows;
}

// The rows of FormFieldsDisabled that the check of the slot's page reads, in FieldSequence order.
QVector<ValidationRow> readValidationRows(QWidget *window, int slot)
{
    Recordset records;
    records.Open(QStringLiteral("SELECT * FROM FormFieldsDisabled WHERE FormName = ? "
                                "AND (TabNumber = ? OR TabNumber IS NULL) ORDER BY FieldSequence"),
                 ControlDatabase(), adOpenStatic, adLockReadOnly, {window->objectName(), slot});
    QVector<ValidationRow> rows;
    if (!(records.Bof() && records.Eof())) {
        for (records.MoveFirst(); !records.Eof(); records.MoveNext())
            rows.append({records.Fields(QStringLiteral("FieldName")).toString(),
                         records.Fields(QStringLiteral("DisableOn")), records.Fields(QStringLiteral("TabNumber")),
                         records.Fields(QStringLiteral("FieldSize")), records.Fields(QStringLiteral("Description"))});
    }
    records.Close();
    return rows;
}

} // namespace

void LoadFieldsDisabled(QWidget *window)
{
    // A window that holds its rules already (read again as it becomes the user's window once more)
    // keeps them when the control file refuses them: nothing writes them while the program runs.
    // One that has none does not open, and the window that opens it tells why.
    const bool loaded = FieldRulesLoaded(window);
    // A window is named by its title, or before its set-up by the title of its messages.
    const QString title = window->windowTitle().isEmpty() ? gMessageTitle : window->windowTitle();
    const QString what = loaded ? QStringLiteral("The window \"%1\" could not read its field rules again from")
                                : QStringLiteral("The window \"%1\" cannot open: its field rules could not be read from");
    QVector<FieldRuleRow> rows;
    try {
        rows = ReadControlTables(what.arg(title), [window] { return readFieldRules(window); });
        SetFieldRules(window, rows);
    } catch (const ControlFileRefusal &refusal) {
        if (!loaded)
            throw;
        WriteLog(refusal.description() + QStringLiteral(" It keeps the rules it read before."));
        return;
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("LoadFieldsDisabled"));
    }
    // A window without rows is done at once, without the pause.
    if (rows.isEmpty())
        return;
    if (gFrameworkPauses.fieldRulesLoaded > 0)
        QThread::msleep(ulong(gFrameworkPauses.fieldRulesLoaded));
    DoEvents();
}

bool ValidFields(QWidget *window, int slot)
{
    try {
        RecordModeOf(slot);
        const QVector<ValidationRow> rows = ReadControlTables(
            QStringLiteral("The entries cannot be checked: the field rules could not be read from"),
            [&] { return readValidationRows(window, slot); });
        return CheckFields(window, slot, rows);
    } catch (const ControlFileRefusal &) {
        // The save stops, told; the entries stay on screen for the next Save.
        ReportRefusalOrFatal(slot, QStringLiteral("ValidFields"));
        return false;
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("ValidFields"));
    }
}

} // namespace zorvaks
