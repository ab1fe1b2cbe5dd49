// Ripped MP3 albums on the main window: the MP3 folders window, the import of a track list from
// the disc folders and the offer of the rip's folder.jpg as the album picture.
#include "cdcatalogue/albumdisplay.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/mp3files.h"
#include "cdcatalogue/mp3import.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/artwork.h"
#include "framework/dialogresults.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/mp3folderrecord.h"
#include "framework/recordslot.h"
#include "framework/refusedwrite.h"
#include "framework/windowseams.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

namespace zorvaks {

void MainMenu::connectMP3()
{
    tracksPage->createPlayer();
    connect(cdPage, &CDPage::mp3DirectoriesWanted, this, &MainMenu::cmdMP3Directories_Click);
}

int MainMenu::CheckForTracks(int folderCount, bool silent)
{
    try {
        if (!silent) {
            gReturnCode =
                Ask(QStringLiteral("Track information exists for this CD as created from a MP3 Rip process.") + CrLf +
                        QStringLiteral("Would you like to use this information in your application?"),
                    vbYesNo | vbQuestion | vbDefaultButton1);
        } else {
            gReturnCode = vbYes;
        }
        if (gReturnCode != vbYes)
            return 0;
        const RippedAlbum album{cdPage->cdNumber(), cdPage->upcCode()};
        for (int disc = 1; disc <= folderCount; ++disc) {
            const QString root = ImportMP3Disc(CatalogueConnection(), *rsMP3Directories, album, disc);
            if (root != gMP3RootDirectory) {
                cdPage->setCoverPictureName(PictureName(album.upcCode, album.cdNumber));
                gReturnCode = CheckForGraphic(gMP3RootDirectory, cdPage->mp3Folder(), album.cdNumber,
                                              cdPage->coverPictureName(), root);
            }
        }
        LoadTracks(album.cdNumber);
    } catch (const ProgramEnded &) {
        throw;
    } catch (const VbError &error) {
        // The silent import runs inside the replacement of the album's tracks, which is undone
        // whole and told by its caller.
        if (silent && IsCatalogueRefusal(error))
            throw;
        ReportRefusalOrFatal(gFormIndex, WindowLocation(this, QStringLiteral("CheckForTracks")));
    } catch (...) {
        ReportFatalError(WindowLocation(this, QStringLiteral("CheckForTracks")));
    }
    return 0;
}

int MainMenu::CheckForGraphic(const QString &root, const QString &folder, const QString &cdNumber,
                              const QString &pictureName, const QString &secondRoot)
{
    QStringList roots{root};
    if (!secondRoot.isEmpty())
        roots << secondRoot;
    for (const QString &base : roots) {
        if (folder.isEmpty() || !cdPage->ripped())
            continue;
        const QString picture = FolderPicture(MP3FolderPath(base, folder));
        if (picture.isEmpty())
            continue;
        gReturnCode = Ask(QStringLiteral("A Graphic exists for this CD as created from a MP3 Rip process.") + CrLf +
                              QStringLiteral("Would you like to use this graphic in your application?"),
                          vbYesNo | vbQuestion | vbDefaultButton1);
        if (gReturnCode != vbYes)
            continue;
        // A picture the album has already stays; the copy then fails without a word.
        CopyFolderPicture(picture, ArtworkFolder(), PictureName(cdPage->upcCode(), cdNumber));
        cdPage->setCoverPictureName(pictureName);
        cdPage->showCover(cdNumber);
    }
    return 0;
}

void MainMenu::offerRippedAlbumFiles()
{
    const QString folder = cdPage->mp3Folder();
    if (!cdPage->coverShown())
        gReturnCode =
            CheckForGraphic(gMP3RootDirectory, folder, cdPage->cdNumber(), cdPage->coverPictureName(), QString());
    // An album without tracks whose rip has a folder may take its track list from the files; one
    // whose tracks could not be read may have some.
    if (cdPage->ripped() && !folder.isEmpty() && tracksPage->tracksRead() && RecordCountOf(FormIndexTracks) < 1) {
        const int folders = LoadMP3Directories(*rsMP3Directories, CatalogueConnection(), cdPage->cdNumber());
        gReturnCode = CheckForTracks(folders, false);
    }
}

void MainMenu::cmdMP3Directories_Click()
{
    if (!cdPage->ripped())
        return;
    const SavedSlotState saved(gFormIndex);
    bool shownAgain = false;
    const bool opened = openWindow(QStringLiteral("cmdMP3Directories_Click"), [this, &shownAgain] {
        shownAgain = returnFromWindow([this] {
            OpenSeam(windowSeams().mp3Directories, QStringLiteral("View/Add/Edit MP3 Directories"), cdPage->cdNumber(),
                     cdPage->title(), cdPage->discCount());
            show();
        });
    });
    saved.restore();
    // A window the catalogue kept from opening changed nothing to show again.
    if (!opened)
        return;
    try {
        RecordBookmarkOf(gFormIndex) = rsZorvaks->Bookmark();
    } catch (const VbError &error) {
        if (error.number() != VbErr::NoCurrentRecord)
            throw;
    }
    // Without unsaved edits Cancel shows the album again with its new folders, unless the
    // activation has just shown it so: a second showing would make the ripped album's offers (its
    // folder.jpg, its track import) a second time for the one return.
    if (!gDataChanged && !shownAgain)
        mnuCancel_Click();
}

} // namespace zorvaks
