// The main window's save: the page on display written as one row, found again and shown.
#include "cdcatalogue/albumview.h"
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/dialogresults.h"
#include "framework/fieldkeys.h"
#include "framework/frameworkglobals.h"
#include "framework/refusedwrite.h"
#include "framework/upccodes.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace zorvaks {

// Longer UPC codes are refused before anything is written: a code of 12 characters passes, one of
// 13 does not.
constexpr int UPCCodeLength = 12;

void MainMenu::UpdateFields()
{
    // The page is read from gFormIndex once, and every step and handler below works on that page.
    int page = gFormIndex;
    try {
        if (cdPage->upcCode().size() > UPCCodeLength) {
            gMessageText = QStringLiteral("Invalid UPC Code entered.  UPC Code is limited to 12 digits.");
            gReturnCode = Ask(gMessageText, vbOKOnly | vbExclamation);
            cdPage->txtUPCCode->setFocus(Qt::OtherFocusReason);
            return;
        }
        gReturnCode = 0;
        // The mode and the CD number are taken before the write, so findSavedRow gets them as they
        // stood when the save began.
        const bool isNew = RecordModeOf(page) == RecordModeNew;
        const QString cdNumber = cdPage->cdNumber();
        RecordPage *shown = this->page(page);
        // A page index with no page, or a write that returns false, ends the save with the
        // recordset neither moved nor redisplayed.
        const bool written = shown && shown->write();
        if (!written)
            return;
        findSavedRow(page, isNew, cdNumber);
        DisplayFields(page);
        gReturnCode = 0;
    } catch (const ProgramEnded &) {
        throw;
    } catch (const VbError &error) {
        // The edit stays on screen, in its mode, unless the user asks for the stored record.
        if (!IsChangedByAnotherUser(error))
            ReportRefusalOrFatal(page, WindowLocation(this, QStringLiteral("UpdateFields")));
        else if (AskShowStoredRecord(error))
            showStoredRecord(page);
    } catch (...) {
        ReportFatalError(WindowLocation(this, QStringLiteral("UpdateFields")));
    }
}

void MainMenu::showStoredRecord(int page)
{
    // Stored values are reloaded only from an open recordset; the fields are redisplayed either
    // way.
    if (Recordset *records = pageRecordset(page); records && records->State() == adStateOpen)
        ReloadStoredRecord(*records, page);
    DisplayFields(page);
}

bool MainMenu::refused(const RowValues &row)
{
    // Without a refusal the caller goes on. A refusal beeps, shows its message and moves focus to
    // the child widget whose object name it gives, if there is one.
    if (!row.refusal)
        return false;
    Beep();
    gMessageText = row.refusal->message;
    gReturnCode = Ask(gMessageText, vbOKOnly | vbExclamation);
    if (auto *field = findChild<QWidget *>(row.refusal->control))
        field->setFocus(Qt::OtherFocusReason);
    return true;
}

bool MainMenu::writeRow(Recordset &records, const RowValues &row, bool isNew, const std::function<void()> &alsoWritten)
{
    try {
        WriteRow(records, CatalogueConnection(), row, isNew, alsoWritten);
        return true;
    } catch (const VbError &error) {
        // Only a duplicate key becomes a message and a false result; any other database error goes
        // on to the caller.
        if (error.number() != VbErr::DuplicateKey)
            throw;
        duplicateRefused();
        return false;
    }
}

void MainMenu::duplicateRefused()
{
    Beep();
    gMessageText = QStringLiteral("The record you are entering has already been added to the database");
    MsgBox(gMessageText, vbOKOnly | vbExclamation, gMessageTitle);
    // gReturnCode is set to -1 whatever the message box returned.
    gReturnCode = -1;
}

void MainMenu::findSavedRow(int page, bool wasNew, const QString &cdNumber)
{
    Recordset *records = pageRecordset(page);
    const QVariant bookmark = RecordBookmarkOf(page);
    try {
        // A modified row with a bookmark is found again by jumping to it, and the record count is
        // left as it was.
        if (!wasNew && !bookmark.isNull()) {
            records->setBookmark(bookmark);
            return;
        }
        // A Modify adds no row: only a New counts one more.
        if (wasNew)
            RecordCountOf(page) += 1;
        // Only a new CD is searched for by its number, from the first row. A new row on another
        // page, or a Modify without a bookmark, is left on the first row.
        if (page == PageCD && wasNew) {
            gSearchCriteria = CDNumberCriterion(cdNumber);
            records->MoveFirst();
            records->Find(gSearchCriteria);
        } else {
            records->MoveFirst();
        }
    } catch (const VbError &error) {
        if (error.number() != VbErr::ObjectClosed)
            throw;
    }
}

} // namespace zorvaks
