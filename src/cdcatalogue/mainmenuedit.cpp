// The main window's editing commands: New, Modify, Save, Cancel and Delete of the page on display.
#include "cdcatalogue/albumview.h"
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "framework/fieldrulelogic.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/recordkeys.h"
#include "framework/validation.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

namespace zorvaks {

namespace {

// The bookmark of the recordset's current row; none when it has no current row.
QVariant currentBookmark(Recordset *records)
{
    try {
        return records ? records->Bookmark() : QVariant();
    } catch (const VbError &error) {
        if (error.number() != VbErr::NoCurrentRecord && error.number() != VbErr::ObjectClosed)
            throw;
        return QVariant();
    }
}

} // namespace

void MainMenu::mnuNew_Click()
{
    guardedWithRefusals(this, gFormIndex, QStringLiteral("mnuNew_Click"), [this] {
        if (AbandonChanges(this, gFormIndex))
            newRecord();
    });
}

void MainMenu::newRecord()
{
    const int page = gFormIndex;
    RecordModeOf(page) = RecordModeNew;
    QWidget *focus = nullptr;
    switch (page) {
    case PageCD:
        ClearFormFields(this, PageCD);
        mUnknownManufacturer = false;
        cdPage->chkMyList->setChecked(false);
        cdPage->imgMore[0]->hide();
        cdPage->lblMore[0]->setText(QString());
        cdPage->imgFrontCover->hide();
        cdPage->lblMore[1]->setText(QString());
        cdPage->imgMore[1]->hide();
        RecordBookmarkOf(PageCD) = currentBookmark(rsZorvaks.get());
        focus = cdPage->txtUPCCode;
        break;
    case PageTracks: {
        for (QLineEdit *box : {tracksPage->txtDisc, tracksPage->txtTrack, tracksPage->txtSelection, tracksPage->txtTime,
                               tracksPage->txtArtist})
            box->clear();
        ShowTrackEditRow(true);
        RecordBookmarkOf(PageTracks) = currentBookmark(rsCDTitles.get());
        if (RecordBookmarkOf(PageTracks).isNull())
            RecordCountOf(PageTracks) = 0;
        // The next track of the album's last disc.
        const bool hasTracks = RecordCountOf(PageTracks) > 0;
        tracksPage->txtDisc->setText(hasTracks ? QString::number(mLastDiscNumber) : QStringLiteral("1"));
        tracksPage->txtTrack->setText(hasTracks ? QString::number(mLastTrackNumber + 1) : QStringLiteral("1"));
        m_shownTrackTime.clear();
        focus = tracksPage->txtSelection;
        break;
    }
    case PageMyCDs:
        ClearFormFields(this, PageMyCDs);
        break;
    default:
        break;
    }
    EnableDisableFormFields(this, true, page);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void MainMenu::mnuModify_Click()
{
    guardedWithRefusals(this, gFormIndex, QStringLiteral(" mnuModify"), [this] {
        if (!AbandonChanges(this, gFormIndex))
            return;
        switch (gFormIndex) {
        case PageCD:
            modifyAlbum();
            break;
        case PageTracks:
            modifyTrack();
            break;
        case PageMyCDs:
            RecordModeOf(PageMyCDs) = RecordModeModify;
            EnableDisableFormFields(this, true, PageMyCDs);
            purchasePage->txtPurchaseDate->setFocus(Qt::OtherFocusReason);
            break;
        default:
            break;
        }
    });
}

void MainMenu::modifyAlbum()
{
    mUnknownManufacturer = false;
    RecordModeOf(PageCD) = RecordModeModify;
    cdPage->SetMP3DirectoryFields();
    EnableDisableFormFields(this, true, PageCD);
    RecordBookmarkOf(PageCD) = currentBookmark(rsZorvaks.get());
    const QString upcCode = cdPage->txtUPCCode->text();
    if (upcCode.isEmpty()) {
        cdPage->txtUPCCode->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The album's UPC code is its identity on line: it is not changed here.
    rtnEnableDisableField(this, cdPage->txtUPCCode, FieldStateLocked);
    cdPage->txtTitle->setFocus(Qt::OtherFocusReason);
    ModifyDiscLookup();
}

bool MainMenu::findSelectedTrack()
{
    const QString disc = tracksPage->currentCell(1);
    const QString track = tracksPage->currentCell(2);
    if (disc.isEmpty() || track.isEmpty() || rsCDTitles->State() != adStateOpen || rsCDTitles->RecordCount() == 0)
        return false;
    const int discNumber = int(Val(disc));
    rsCDTitles->MoveFirst();
    rsCDTitles->Find(QStringLiteral("DiscNumber = %1").arg(discNumber));
    if (rsCDTitles->Eof())
        return false;
    rsCDTitles->Find(QStringLiteral("TrackNumber = %1").arg(int(Val(track))));
    return !rsCDTitles->Eof() && rsCDTitles->Fields(QStringLiteral("DiscNumber")).toInt() == discNumber;
}

void MainMenu::modifyTrack()
{
    RecordBookmarkOf(PageTracks) = currentBookmark(rsCDTitles.get());
    if (!findSelectedTrack()) {
        Beep();
        return;
    }
    ShowTrackEditRow(true);
    tracksPage->txtDisc->setText(rsCDTitles->Fields(QStringLiteral("DiscNumber")).toString());
    tracksPage->txtTrack->setText(rsCDTitles->Fields(QStringLiteral("TrackNumber")).toString());
    tracksPage->txtSelection->setText(rsCDTitles->Fields(QStringLiteral("SelectionName")).toString());
    m_shownTrackTime = TrackTimeEntry(rsCDTitles->Fields(QStringLiteral("TrackTime")),
                                      rsCDTitles->Fields(QStringLiteral("NewTrackTime")));
    tracksPage->txtTime->setText(m_shownTrackTime);
    tracksPage->txtArtist->setText(rsCDTitles->Fields(QStringLiteral("SelectionArtist")).toString());
    RecordModeOf(PageTracks) = RecordModeModify;
    EnableDisableFormFields(this, true, PageTracks);
    tracksPage->txtSelection->setFocus(Qt::OtherFocusReason);
}

void MainMenu::mnuSave_Click()
{
    gReturnCode = -1;
    const QString cdNumber = cdPage->txtCDNumber->text();
    if (RecordModeOf(PageCD) == RecordModeNew && !cdNumber.isEmpty() && !IsValidCDNumber(cdNumber)) {
        gMessageText = QStringLiteral("The CD Number field, if used must be AlphaNumeric (A-Z, 0-9, -)");
        gReturnCode = MsgBox(gMessageText, vbOKOnly | vbExclamation, gMessageTitle);
        cdPage->txtCDNumber->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (ValidFields(this, gFormIndex))
        UpdateFields();
}

void MainMenu::mnuCancel_Click()
{
    guardedWithRefusals(this, gFormIndex, QStringLiteral("mnuCancel_Click"), [this] {
        if (!AbandonChanges(this, gFormIndex))
            return;
        int page = gFormIndex;
        if (RecordModeOf(page) == RecordModeNew && !RecordBookmarkOf(page).isNull()) {
            ClearFormFields(this, page);
            RecordModeOf(page) = RecordModeView;
            RecordBookmarkOf(page) = currentBookmark(pageRecordset(page));
        }
        DisplayFields(page);
    });
}

void MainMenu::mnuDelete_Click()
{
    int page = gFormIndex;
    switch (page) {
    case PageCD:
        deleteAlbum();
        break;
    case PageTracks:
        deleteTrack();
        break;
    case PageMyCDs:
        rtnDeleteRecord(*rsMyCDs, page, QString());
        break;
    default:
        break;
    }
    DisplayFields(page);
}

void MainMenu::deleteAlbum()
{
    QString cdNumber;
    try {
        cdNumber = rsZorvaks->Fields(QStringLiteral("CDNumber")).toString();
    } catch (const VbError &error) {
        if (error.number() != VbErr::NoCurrentRecord)
            throw;
        Beep();
        return;
    }
    // The album goes with its tracks, purchase data and MP3 folders, or nothing goes: an album
    // entered later under the same number must not inherit them.
    QString failure;
    {
        ScopedTransaction transaction(*cnZorvaks);
        int slot = PageCD;
        if (!rtnDeleteRecord(*rsZorvaks, slot, QString()))
            return;
        try {
            DeleteAlbumDependants(*cnZorvaks, cdNumber);
            transaction.commit();
            RecordCountOf(PageCD) = std::max(0, RecordCountOf(PageCD) - 1);
            return;
        } catch (const VbError &error) {
            failure = error.description();
        }
    }
    WriteLog(QStringLiteral("MainMenu:Delete of ") + cdNumber + QStringLiteral(" undone: ") + failure);
    gMessageText = QStringLiteral("The record could not be deleted.") + CrLf + failure;
    gReturnCode = MsgBox(gMessageText, vbOKOnly | vbExclamation, gMessageTitle);
    // The album is back in its table: the recordset reads it again and shows it.
    rsZorvaks->Requery();
    if (!rsZorvaks->Eof())
        rsZorvaks->Find(CDNumberCriterion(cdNumber));
    if (rsZorvaks->Eof() && rsZorvaks->RecordCount() > 0)
        rsZorvaks->MoveFirst();
    RecordModeOf(PageCD) = RecordModeView;
}

void MainMenu::deleteTrack()
{
    if (!findSelectedTrack()) {
        Beep();
        return;
    }
    int slot = PageTracks;
    const QString prompt = QStringLiteral("Are you sure you want to delete the track, '") +
                           rsCDTitles->Fields(QStringLiteral("SelectionName")).toString() + u'\'';
    rtnDeleteRecord(*rsCDTitles, slot, prompt);
}

} // namespace zorvaks
