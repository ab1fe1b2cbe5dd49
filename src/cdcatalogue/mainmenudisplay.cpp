// Showing the current record of one of the main window's pages.
#include "cdcatalogue/albumdisplay.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "framework/artworkdisplay.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/mp3folderrecord.h"
#include "platform/adodb.h"

#include <QLabel>
#include <QLineEdit>

namespace zorvaks {

void MainMenu::DisplayFields(int &page)
{
    // A page is read even when it was empty (its rows follow the album), and in view mode from
    // the start, so that filling its fields marks nothing changed.
    RecordModeOf(page) = RecordModeView;
    if (RecordCommands *shown = commands(page))
        shown->display();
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
