// Showing the current record of one of the main window's pages.
#include "cdcatalogue/albumdisplay.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/mp3folders.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "framework/refusedwrite.h"
#include "framework/artworkdisplay.h"
#include "framework/dialogresults.h"
#include "framework/fieldrulelogic.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "platform/adodb.h"
#include "platform/vberror.h"
#include "platform/windowservice.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace zorvaks {

void MainMenu::DisplayFields(int &page)
{
    const int slot = page;
    try {
        RecordModeOf(slot) = RecordModeView;
        ClearFormFields(this, slot);
        RecordBookmarkOf(slot) = QVariant();
        try {
            if (RecordPage *shown = this->page(slot))
                shown->display(page);
        } catch (const VbError &error) {
            // No current record: the page stays blank, in empty mode.
            if (error.number() != VbErr::NoCurrentRecord && error.number() != VbErr::ObjectClosed)
                throw;
            RecordModeOf(slot) = RecordModeEmpty;
            if (RecordPage *shown = this->page(slot))
                shown->showEmpty();
        }
        EnableDisableFormFields(this, false, slot, false);
        if (RecordPage *shown = this->page(slot); shown && RecordModeOf(slot) != RecordModeEmpty)
            shown->shown();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
        ReportRefusalOrFatal(slot, WindowLocation(this, QStringLiteral("DisplayFields, TabNumber:") + SignedNumberText(page)));
    }
}

void MainMenu::albumShown(const AlbumFields &album)
{
    mUPCCode = album.upcCode;
    // A placeholder number is shown but does not become the album to come back to.
    mCDNumber = album.cdNumber;
    if (!IsPlaceholderCDNumber(album.cdNumber))
        gCurrentCDNumber = album.cdNumber;
    txtTitleHdr->setText(album.titleHdr);
    txtCompSortHdr->setText(album.composer);

    const int folders = LoadMP3Directories(*rsMP3Directories, CatalogueConnection(), album.cdNumber);
    cdPage->showMP3Directories(folders, FirstMP3Directory(*rsMP3Directories));
    LoadTracks(album.cdNumber);
    purchasePage->LoadMyList(mCDNumber, cdPage->chkMyList);
    mPictureName = PictureName(album.upcCode, album.cdNumber);
    showCover(album.cdNumber);
}

void MainMenu::showCover(const QString &alternative)
{
    gReturnCode = DisplayGraphicFile(cdPage->imgFrontCover, mCoverHeight, mCoverWidth, mCoverLeft, mCoverTop,
                                     mPictureName, alternative)
                      ? -1
                      : 0;
}

} // namespace zorvaks
