// The main window's track list as the window steers it: the tracks page reads it, the window offers
// the import of a rip's missing discs before and of the web's titles after; the editing commands.
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/tracklist.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/mp3folderrecord.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QScopedValueRollback>

namespace zorvaks {

void MainMenu::LoadTracks(const QString &cdNumber)
{
    // A catalogue that refuses the reading, or the re-import of the rip's discs, is told.
    guardedWithRefusals(this, gFormIndex, QStringLiteral("LoadTracks"), [&] {
        if (!m_loadingRippedTracks)
            offerMissingDiscs(cdNumber);
        const bool hasTracks = tracksPage->loadTracks(cdNumber) > 0;
        mnuImport->setVisible(!hasTracks);
        // The UPC entry enables the offer to import from the web.
        if (!hasTracks)
            mnuImport->setEnabled(false);
        gReturnCode = 0;
    });
}

void MainMenu::offerMissingDiscs(const QString &cdNumber)
{
    const std::optional<DiscCoverage> coverage = ReadDiscCoverage(CatalogueConnection(), cdNumber);
    if (!coverage || !coverage->lacksDiscs())
        return;
    gReturnCode = Ask(MissingDiscsQuestion(*coverage), vbYesNo | vbQuestion | vbDefaultButton1, gProgramTitle);
    if (gReturnCode != vbYes)
        return;
    // The album's tracks give way to the import only once it has brought every disc that had some.
    const QScopedValueRollback<bool> importing(m_loadingRippedTracks, true);
    const bool replaced = ReplaceTracks(CatalogueConnection(), cdNumber, [&] {
        WriteLog(QStringLiteral("Deleting existing Track information for ") + cdNumber);
        DeleteAlbumTracks(CatalogueConnection(), cdNumber);
        int folders = LoadMP3Directories(*rsMP3Directories, CatalogueConnection(), cdNumber);
        bool silent = true;
        gReturnCode = CheckForTracks(folders, silent);
    });
    if (!replaced) {
        gReturnCode = Ask(QStringLiteral("The MP3 Library did not hold the tracks of every disc that had them; ") +
                              QStringLiteral("the CD keeps the track information it had."),
                          vbOKOnly | vbInformation);
    }
}

void MainMenu::connectEditing()
{
    connect(mnuNew, &QAction::triggered, this, &MainMenu::mnuNew_Click);
    connect(mnuModify, &QAction::triggered, this, &MainMenu::mnuModify_Click);
    connect(mnuSave, &QAction::triggered, this, &MainMenu::mnuSave_Click);
    connect(mnuCancel, &QAction::triggered, this, &MainMenu::mnuCancel_Click);
    connect(mnuDelete, &QAction::triggered, this, &MainMenu::mnuDelete_Click);
    // A double click or Enter on a track edits it; the marker of the tracks leads to them.
    connect(tracksPage, &TracksPage::modifyWanted, this, &MainMenu::mnuModify_Click);
    cdPage->setTracksMarker(imgPicture.picture(23).pixmap(16, 16));
    connect(cdPage, &CDPage::tracksWanted, this, [this] { SSTab1->setCurrentIndex(PageTracks); });
}

} // namespace zorvaks
