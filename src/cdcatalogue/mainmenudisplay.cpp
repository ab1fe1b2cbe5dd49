// Showing the current record of one of the main window's pages.
#include "cdcatalogue/albumdisplay.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"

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

void MainMenu::connectAlbumShown()
{
    connect(cdPage, &CDPage::albumShown, this, &MainMenu::showAlbumHeader);
    connect(cdPage, &CDPage::albumShown, cdPage, &CDPage::showAlbumFolders);
    connect(cdPage, &CDPage::albumShown, this, [this](const AlbumFields &album) { LoadTracks(album.cdNumber); });
    connect(cdPage, &CDPage::albumShown, purchasePage,
            [this](const AlbumFields &album) { purchasePage->LoadMyList(album.cdNumber); });
    connect(cdPage, &CDPage::albumShown, cdPage, &CDPage::showAlbumCover);
    connect(cdPage, &CDPage::albumInView, this, &MainMenu::offerRippedAlbumFiles);
    connect(tracksPage, &TracksPage::tracksLoaded, cdPage, &CDPage::showTracks);
}

void MainMenu::showAlbumHeader(const AlbumFields &album)
{
    mUPCCode = album.upcCode;
    // A placeholder number is shown but does not become the album to come back to.
    mCDNumber = album.cdNumber;
    if (!IsPlaceholderCDNumber(album.cdNumber))
        gCurrentCDNumber = album.cdNumber;
    txtTitleHdr->setText(album.titleHdr);
    txtCompSortHdr->setText(album.composer);
}

} // namespace zorvaks
