/*
 * Turns errors met in a window's commands into messages or a program end. WriteRecord wraps a save
 * in a transaction and, on any error, undoes the recordset's pending change before rethrowing. The
 * Report and Pass helpers run inside catch blocks and rethrow the error in flight to sort it: a
 * catalogue refusal is told, with the kept-on-screen note while the slot edits, or passed up;
 * anything else goes to ReportFatalError. OneRefusalMessage skips a refusal once the command has
 * told one.
 */
#include "framework/refusedwrite.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/cataloguerefusal.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/frameworkglobals.h"
#include "framework/pagecontrols.h"
#include "framework/recordkeys.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QWidget>

namespace zorvaks {

namespace {

bool editing(int slot)
{
    // NoRecordSlot has no mode to read, so it counts as not editing.
    if (slot == NoRecordSlot)
        return false;
    return RecordModeOf(slot) == RecordModeNew || RecordModeOf(slot) == RecordModeModify;
}

const QString KeptOnScreen = QStringLiteral("Your changes have not been saved; they are still on screen.");

} // namespace

void WriteRecord(Recordset &records, Connection &connection, bool isNew, const std::function<void()> &setFields,
                 const std::function<void()> &alsoWritten)
{
    ScopedTransaction transaction(connection);
    // This is set only after Update succeeds, so the handler knows a row reached the recordset
    // even when alsoWritten or the commit fails.
    bool written = false;
    try {
        if (isNew)
            records.AddNew();
        setFields();
        records.Update();
        written = true;
        if (alsoWritten)
            alsoWritten();
        transaction.commit();
    } catch (...) {
        // A pending AddNew or edit is cancelled so the recordset does not keep it after the error.
        if (records.EditMode() != adEditNone)
            records.CancelUpdate();
        // The recordset holds the row as written; the table, after the rollback, does not.
        if (written) {
            try {
                records.Resync();
            } catch (const VbError &) {
                // The error in flight says more than this one.
            }
        }
        throw;
    }
}

bool IsChangedByAnotherUser(const VbError &error)
{
    return error.number() == VbErr::RowNotFound || error.number() == VbErr::RowDeleted;
}

bool AskShowStoredRecord(const VbError &error)
{
    const QString question = error.number() == VbErr::RowDeleted
                                 ? QStringLiteral("Do you want to see the records as they are stored now?")
                                 : QStringLiteral("Do you want to see the record as it is stored now?");
    gReturnCode = Ask(CatalogueRefusalText(error) + CrLf + KeptOnScreen + CrLf + CrLf + question + CrLf +
                          QStringLiteral("(Yes discards your changes; No keeps them on screen.)"),
                      vbYesNo | vbExclamation | vbDefaultButton2);
    return gReturnCode == vbYes;
}

void ReloadStoredRecord(Recordset &records, int slot)
{
    // When Resync gives false the row is gone: the count drops, never below zero, and the
    // recordset steps to a neighbouring row.
    if (records.Resync())
        return;
    if (RecordCountOf(slot) > 0)
        RecordCountOf(slot) -= 1;
    StepOffDeletedRecord(records, slot);
}

bool ReportCatalogueRefusal(const VbError &error, int slot)
{
    return TellCatalogueRefusal(error, editing(slot) ? KeptOnScreen : QString());
}

void ReportRefusedEntry(const VbError &error, const QString &field, int slot)
{
    QString text = RefusedEntryText(error, field);
    if (editing(slot))
        text += CrLf + KeptOnScreen;
    TellRefusal(text);
}

bool ReportRefusedField(const VbError &error, const TypedFields &typed, int slot)
{
    const QString control = typed.controls.value(RefusedEntryColumn(error));
    // An unmapped column or a missing window gives no field, so the caller falls back to the
    // general refusal handling.
    QWidget *field = control.isEmpty() || !typed.window ? nullptr : typed.window->findChild<QWidget *>(control);
    if (!field)
        return false;
    ReportRefusedEntry(error, FieldCaptionText(field), slot);
    field->setFocus(Qt::OtherFocusReason);
    return true;
}

void ReportRefusalOrFatal(int slot, const QString &location, const TypedFields &typed)
{
    try {
        // Rethrows the error being handled so that the catch clauses below can sort it by type.
        throw;
    } catch (const ProgramEnded &) {
        throw;
    } catch (const VbError &error) {
        if (ReportRefusedField(error, typed, slot) || ReportCatalogueRefusal(error, slot))
            return;
    } catch (...) {
    }
    // Reached for anything other than a VbError, or for a VbError that is neither a typed-field
    // entry nor a catalogue refusal.
    ReportFatalError(location);
}

OneRefusalMessage::OneRefusalMessage() : m_toldBefore(CatalogueRefusalsTold())
{
}

void OneRefusalMessage::reportOrFatal(int slot, const QString &location) const
{
    try {
        throw;
    } catch (const VbError &error) {
        // A refusal is skipped only when the count of told refusals has changed since this object
        // was made.
        if (IsCatalogueRefusal(error) && CatalogueRefusalsTold() != m_toldBefore)
            return;
    } catch (...) {
    }
    ReportRefusalOrFatal(slot, location);
}

void PassRefusalOrFatal(const QString &location)
{
    try {
        throw;
    } catch (const VbError &error) {
        // Only a catalogue refusal or ProgramEnded propagates; every other error ends the program.
        if (IsCatalogueRefusal(error))
            throw;
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
    }
    ReportFatalError(location);
}

} // namespace zorvaks
