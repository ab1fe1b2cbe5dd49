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

namespace {

constexpr int UPCCodeLength = 12;

// The selected item's key; Null when nothing is selected.
QVariant selectedKey(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? QVariant() : combo->currentData();
}

} // namespace

void MainMenu::UpdateFields()
{
    int page = gFormIndex;
    try {
        if (cdPage->txtUPCCode->text().size() > UPCCodeLength) {
            gMessageText = QStringLiteral("Invalid UPC Code entered.  UPC Code is limited to 12 digits.");
            gReturnCode = MsgBox(gMessageText, vbOKOnly | vbExclamation, gMessageTitle);
            cdPage->txtUPCCode->setFocus(Qt::OtherFocusReason);
            return;
        }
        gReturnCode = 0;
        const bool isNew = RecordModeOf(page) == RecordModeNew;
        const QString cdNumber = cdPage->txtCDNumber->text();
        bool written = false;
        switch (page) {
        case PageCD:
            written = writeAlbum();
            break;
        case PageTracks:
            written = writeTrack();
            break;
        case PageMyCDs:
            written = writePurchase();
            break;
        default:
            break;
        }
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
    if (Recordset *records = pageRecordset(page); records && records->State() == adStateOpen)
        ReloadStoredRecord(*records, page);
    DisplayFields(page);
}

bool MainMenu::refused(const RowValues &row)
{
    if (!row.refusal)
        return false;
    Beep();
    gMessageText = row.refusal->message;
    gReturnCode = MsgBox(gMessageText, vbOKOnly | vbExclamation, gMessageTitle);
    if (auto *field = findChild<QWidget *>(row.refusal->control))
        field->setFocus(Qt::OtherFocusReason);
    return true;
}

bool MainMenu::writeRow(Recordset &records, const RowValues &row, bool isNew, const std::function<void()> &alsoWritten)
{
    try {
        WriteRow(records, *cnZorvaks, row, isNew, alsoWritten);
        return true;
    } catch (const VbError &error) {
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
    gReturnCode = -1;
}

bool MainMenu::writeAlbum()
{
    const bool isNew = RecordModeOf(PageCD) == RecordModeNew;
    const auto entry = [this] {
        AlbumEntry album;
        album.cdNumber = cdPage->txtCDNumber->text();
        album.upcCode = cdPage->txtUPCCode->text();
        album.discId = cdPage->txtDiscID->text();
        album.label = cdPage->txtLabelName->text();
        album.title = cdPage->txtTitle->text();
        album.discs = cdPage->txtDiscs->text();
        album.releaseDate = cdPage->txtReleaseDate->text();
        album.conductor = cdPage->txtConductor->text();
        album.composer = cdPage->txtCompSort->text();
        album.spar = selectedKey(cdPage->cboSPAR);
        album.type = selectedKey(cdPage->cboType);
        album.mp3 = IsChecked(cdPage->chkMP3);
        return album;
    };
    // Entries and number are checked before the disc can be read: what the reader imports goes
    // under this number.
    if (refused(AlbumRow(entry(), isNew)))
        return false;
    if (isNew && AlbumExists(*cnZorvaks, cdPage->txtCDNumber->text())) {
        duplicateRefused();
        return false;
    }
    if (cdPage->txtDiscID->text().isEmpty()) {
        gMessageText = QStringLiteral("The DiscID from the actual CD is required in order to create a UPC Code to ") +
                       QStringLiteral("CD Audio Disc cross reference and to import CD Track information.") + CrLf +
                       QStringLiteral("Do you want to obtain the DiscID from the CD now?");
        gReturnCode = MsgBox(gMessageText, vbYesNo | vbQuestion | vbDefaultButton1, gMessageTitle);
        if (gReturnCode == vbYes)
            cmdImport_Click();
    }
    // The boxes as the import left them.
    const RowValues row = AlbumRow(entry(), isNew);
    if (refused(row))
        return false;
    const bool written = writeRow(*rsZorvaks, row, isNew, [this] {
        if (!cdPage->txtLabelName->text().isEmpty() && mUnknownManufacturer)
            SetManufacturer(cdPage->txtLabelName->text(), cdPage->txtUPCCode->text());
    });
    if (!written)
        return false;
    if (isNew) {
        gMessageText = QStringLiteral("Be sure to add 'My CD' information for your new CD");
        MsgBox(gMessageText, vbOKOnly | vbInformation, gMessageTitle);
    } else if (!IsChecked(cdPage->chkMyList)) {
        gMessageText = QStringLiteral("This CD does not contain any 'My CD' information");
        MsgBox(gMessageText, vbOKOnly | vbInformation, gMessageTitle);
    }
    return true;
}

bool MainMenu::writeTrack()
{
    const bool isNew = RecordModeOf(PageTracks) == RecordModeNew;
    TrackEntry track;
    track.cdNumber = mCDNumber;
    track.upcCode = mUPCCode;
    track.disc = tracksPage->txtDisc->text();
    track.track = tracksPage->txtTrack->text();
    track.selection = tracksPage->txtSelection->text();
    track.time = tracksPage->txtTime->text();
    track.artist = tracksPage->txtArtist->text();
    track.shownTime = m_shownTrackTime;
    const RowValues row = TrackRow(track, isNew);
    return !refused(row) && writeRow(*rsCDTitles, row, isNew);
}

bool MainMenu::writePurchase()
{
    const bool isNew = RecordModeOf(PageMyCDs) == RecordModeNew;
    PurchaseEntry purchase;
    purchase.cdNumber = cdPage->txtCDNumber->text();
    purchase.upcCode = cdPage->txtUPCCode->text();
    purchase.price = purchasePage->txtPrice->text();
    purchase.review = purchasePage->txtReview->toPlainText();
    purchase.purchaseDate = purchasePage->txtPurchaseDate->text();
    purchase.storeId = selectedKey(purchasePage->cboStore);
    purchase.shownPrice = purchasePage->shownPrice();
    const RowValues row = PurchaseRow(purchase, isNew);
    return !refused(row) && writeRow(*rsMyCDs, row, isNew);
}

void MainMenu::findSavedRow(int page, bool wasNew, const QString &cdNumber)
{
    Recordset *records = pageRecordset(page);
    const QVariant bookmark = RecordBookmarkOf(page);
    try {
        if (!wasNew && !bookmark.isNull()) {
            records->setBookmark(bookmark);
            return;
        }
        RecordCountOf(page) += 1;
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
