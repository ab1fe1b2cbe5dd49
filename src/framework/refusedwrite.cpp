#include "framework/refusedwrite.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/frameworkglobals.h"
#include "framework/recordkeys.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

namespace zorvaks {

namespace {

bool editing(int slot)
{
    if (slot == NoRecordSlot)
        return false;
    return RecordModeOf(slot) == RecordModeNew || RecordModeOf(slot) == RecordModeModify;
}

// What happened, in the user's words; "" for an error that is no refusal.
QString refusalText(const VbError &error)
{
    const QString name = CatalogueName();
    switch (error.number()) {
    case VbErr::RowNotFound:
        return QStringLiteral("Another user has changed this record in the catalogue %1 since it was shown here.")
            .arg(name);
    case VbErr::RowDeleted:
        return QStringLiteral("Another user has deleted this record from the catalogue %1 since it was shown here.")
            .arg(name);
    case VbErr::DatabaseLocked:
        return QStringLiteral("The catalogue %1 is in use by another program or user at the moment. Try again in "
                              "a moment.")
            .arg(name);
    case VbErr::DatabaseReadOnly:
        return QStringLiteral("The catalogue %1 is read-only: nothing can be saved to it.").arg(name);
    case VbErr::DiskFull:
        return QStringLiteral("There is not enough free disk space to save to the catalogue %1. Make room on the "
                              "disk and try again.")
            .arg(name);
    case VbErr::CouldNotFindFile:
        return QStringLiteral("The catalogue file %1 is no longer there: it was deleted or moved while the program "
                              "was using it. Put it back, or restart the program to choose a catalogue.")
            .arg(name);
    case VbErr::DatabaseDamaged:
        return QStringLiteral("The catalogue %1 is damaged. Restore it from a backup, or restart the program to "
                              "choose another catalogue.")
            .arg(name);
    case VbErr::ConnectionLost:
        return QStringLiteral("The connection to the catalogue %1 was lost and could not be made again. Try again "
                              "once the server can be reached.")
            .arg(name);
    default:
        return QString();
    }
}

const QString KeptOnScreen = QStringLiteral("Your changes have not been saved; they are still on screen.");

} // namespace

void WriteRecord(Recordset &records, Connection &connection, bool isNew, const std::function<void()> &setFields,
                 const std::function<void()> &alsoWritten)
{
    ScopedTransaction transaction(connection);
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
    gReturnCode = Ask(refusalText(error) + CrLf + KeptOnScreen + CrLf + CrLf + question + CrLf +
                          QStringLiteral("(Yes discards your changes; No keeps them on screen.)"),
                      vbYesNo | vbExclamation | vbDefaultButton2);
    return gReturnCode == vbYes;
}

void ReloadStoredRecord(Recordset &records, int slot)
{
    if (records.Resync())
        return;
    if (RecordCountOf(slot) > 0)
        RecordCountOf(slot) -= 1;
    StepOffDeletedRecord(records, slot);
}

bool IsCatalogueRefusal(const VbError &error)
{
    return !refusalText(error).isEmpty();
}

bool ReportCatalogueRefusal(const VbError &error, int slot)
{
    QString text = refusalText(error);
    if (text.isEmpty())
        return false;
    if (editing(slot))
        text += CrLf + KeptOnScreen;
    Beep();
    gReturnCode = Ask(text, vbOKOnly | vbExclamation);
    NoteCatalogueRefusalTold();
    return true;
}

void ReportRefusalOrFatal(int slot, const QString &location)
{
    try {
        throw;
    } catch (const ProgramEnded &) {
        throw;
    } catch (const VbError &error) {
        if (ReportCatalogueRefusal(error, slot))
            return;
    } catch (...) {
    }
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
        if (IsCatalogueRefusal(error))
            throw;
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
    }
    ReportFatalError(location);
}

} // namespace zorvaks
