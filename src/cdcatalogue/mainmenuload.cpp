// The main window's load, activation and the program's end from it.
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackalbums.h"
#include "cdcatalogue/trackspage.h"
#include "cdcatalogue/typeaheadlists.h"
#include "core/appglobals.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/openresources.h"
#include "core/programend.h"
#include "core/runlog.h"
#include "core/supportmail.h"
#include "framework/cdlookups.h"
#include "framework/dialogresults.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/menuitemhook.h"
#include "framework/playback.h"
#include "framework/setuplogic.h"
#include "framework/storerecord.h"
#include "framework/toolbar.h"
#include "framework/toolbarlogic.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QListWidget>
#include <QThread>
#include <utility>

namespace zorvaks {

namespace {

constexpr int MainMenuToolbarMask =
    tbModify | tbNew | tbSave | tbCancel | tbDelete | tbPrint | tbNavigate | tbFind | tbExit; // &H6EB4
constexpr int MainMenuDesignWidth = 9570;
constexpr int MainMenuDesignHeight = 6570;

// A load step; a control array element the window lacks (340) skips just that step.
template <typename Step> void loadStep(Step step)
{
    try {
        step();
    } catch (const VbError &error) {
        if (error.number() != 340)
            throw;
    }
}

// An activation step; whatever fails, the next one runs.
template <typename Step> void activationStep(Step step)
{
    try {
        step();
    } catch (const ProgramEnded &) {
        throw;
    } catch (...) {
    }
}

bool programFolderHas(const QString &name)
{
    return !FindFileIgnoringCase(gAppDir, name).isEmpty();
}

} // namespace

void MainMenu::Form_Load()
{
    // The load is one command: the automatic update check meets a refusal the albums' reading
    // has told already.
    const OneRefusalMessage oneMessage;
    guarded(this, QStringLiteral("Form_Load"), [&] {
        SetHourglass(true);
        gMessageTitle = QStringLiteral("Zorvak");
        try {
            loadStep([this] { LoadFieldsDisabled(this); });
        } catch (const ControlFileRefusal &refusal) {
            // The program's own window opens all the same; its activation reads the rules again.
            TellControlFileRefusal(
                ControlFileRefusalText(QStringLiteral("The field rules of the main window could not be read from"),
                                       refusal) +
                CrLf + QStringLiteral("Its fields stay locked until the rules can be read."));
        }
        loadStep([this] {
            resize(twipsToPixels(MainMenuDesignWidth), twipsToPixels(MainMenuDesignHeight));
            frame().setUp(1, MainMenuToolbarMask, &imgPicture);
        });
        loadStep([this] { SetProgramDisplay(this); });
        RecordModeOf(FormIndexTracks) = RecordModeEmpty;
        RecordModeOf(FormIndexMyCDs) = RecordModeEmpty;
        for (QAction *item : {mnuD11, mnuDiscIDs, mnuDiscID})
            item->setVisible(gDebugMode);
        loadStep([this] { fillCombos(); });
        tracksPage->hideGrid();
        cdPage->measureCover();
        mnuCreateCD->setVisible(gDebugMode);
        gMP3RootDirectory = GetMyMusicDirectory();
        LoadFields(LoadFieldsInitial);
        // The type-ahead lists only serve typing: they are read once the first album is shown.
        readTypeAheadLists();
        try {
            gReturnCode = rtnCheckAutoUpdates(mnuAutoUpdate) ? -1 : 0;
        } catch (...) {
            oneMessage.reportOrFatal(gFormIndex, WindowLocation(this, QStringLiteral("Form_Load")));
        }
        gErrorLogFile = ErrorLogPath();
        gReturnCode = OfferTroubleReport() ? -1 : 0;
        mnuReleaseContents->setVisible(programFolderHas(QStringLiteral("RELEASE.PDF")));
        mnuDocument->setVisible(programFolderHas(gProgramName + QStringLiteral(".PDF")));
        m_freshFromLoad = true;
        // Fixed border: the set-up size, unless the window's fonts need more.
        setFixedSize(size().expandedTo(minimumSizeHint()));
    });
}

void MainMenu::catalogueReplaced()
{
    guarded(this, QStringLiteral("catalogueReplaced"), [&] {
        loadStep([this] { fillCombos(); });
        LoadFields(LoadFieldsInitial);
        readTypeAheadLists();
    });
}

void MainMenu::stopCatalogueReads()
{
    delete std::exchange(m_listReader, nullptr);
    // Find Next does not walk the other catalogue's albums.
    m_trackAlbums.reset();
}

void MainMenu::readTypeAheadLists()
{
    delete m_listReader;
    m_listReader = new TypeAheadReader(this, [this](const TypeAheadRows &rows) { fillTypeAheadLists(rows); });
}

void MainMenu::fillTypeAheadLists(const TypeAheadRows &rows)
{
    guarded(this, QStringLiteral("Form_Load"), [&] {
        if (rows.error)
            std::rethrow_exception(rows.error);
        FillTypeAheadLists({lstLabelName, lstTitle, lstCompSort, lstConductor, lstArtist}, rows);
    });
}

void MainMenu::fillCombos()
{
    gReturnCode = cdPage->loadCategories();
    gReturnCode = purchasePage->loadStores();
    gReturnCode = cdPage->loadSPARCodes();
}

void MainMenu::showMainWindow()
{
    show();
    raise();
    activateWindow();
    Form_Activate();
}

void MainMenu::Form_Activate()
{
    const bool justLoaded = std::exchange(m_freshFromLoad, false);
    // Whatever the record mode, the messages are this window's again: an album being added or
    // changed keeps no title of the window that was open over it (a track import inside Save or
    // Modify, the tape, LP copy or disc-ID window).
    gMessageTitle = QStringLiteral("Zorvak");
    activationStep([this] { LoadFieldsDisabled(this); });
    if (activationShowsAlbum()) {
        // Right after the load the albums are those just opened: showing the album again picks up
        // what the start-up changed since (the MP3 folders it moves) without reading them twice.
        if (justLoaded)
            activationStep([this] { DisplayFields(gFormIndex); });
        else
            activationStep([this] { LoadFields(LoadFieldsRefresh); });
        gDefaultStatusText.clear();
        activationStep([this] { SetToolbarState(this, false, gFormIndex); });
        activationStep([this] { ShowLoadingStatus(this, gMessageTitle); });
        // A view left without albums stays empty: there is no album to change or delete.
        if (RecordModeOf(gFormIndex) != RecordModeEmpty)
            RecordModeOf(gFormIndex) = RecordModeView;
        activationStep([this] { EnableDisableFormFields(this, false, gFormIndex, false); });
        activationStep([this] { SSTab1->setCurrentIndex(PageCD); });
    }
    SetHourglass(false);
}

bool MainMenu::openWindow(const QString &procedure, const std::function<void()> &command)
{
    bool opened = false;
    guardedWithRefusals(this, gFormIndex, procedure, [&] {
        try {
            command();
        } catch (...) {
            // What the command raises is told under this window's title (a refusal: the other
            // window did not open, and this one is the user's again as it was).
            gMessageTitle = QStringLiteral("Zorvak");
            throw;
        }
        opened = true;
    });
    return opened;
}

bool MainMenu::activationShowsAlbum() const
{
    return RecordModeOf(gFormIndex) == RecordModeView;
}

bool MainMenu::returnFromWindow(const std::function<void()> &command)
{
    command();
    // The keyboard comes back here too, also where no window manager hands it back.
    if (isVisible())
        activateWindow();
    const bool showsAlbum = activationShowsAlbum();
    Form_Activate();
    return showsAlbum;
}

bool MainMenu::typeAheadListsReading() const
{
    return m_listReader && m_listReader->isReading();
}

void MainMenu::mnuExit_Click()
{
    frame().slot().setIndex(gFormIndex);
    Return();
}

bool MainMenu::returnStep()
{
    tracksPage->closePlayer();
    // The program ends now, however busy the type-ahead reading or a search's list is.
    if (m_listReader)
        m_listReader->finish();
    if (m_trackAlbums)
        m_trackAlbums->finish();
    DoEvents();
    // Files and the control database first, then the catalogue, then the windows.
    CloseAllDatabases();
    CloseOpenResources({ResourceKind::CatalogueRecordset, ResourceKind::CatalogueConnection});
    UnloadAllForms();
    windows().endProgram(ExitCodeUserStop);
    return true; // the service's end does not come back
}

} // namespace zorvaks
