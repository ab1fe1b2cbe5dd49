#pragma once
// The main window, home of the CD catalogue. It stays loaded for the program's whole life; its
// controls serve the whole program (the icon store, the web, mail and media controls, the
// database labels). Its three pages are classes of their own; the window holds the menus, the
// toolbar, the header and the foot, and steers the pages through the album recordset.
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/albumview.h"
#include "cdcatalogue/recordpage.h"
#include "core/mainwindow.h"
#include "framework/windowbase.h"
#include "platform/iconstore.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabWidget;
class QToolBar;

namespace zorvaks {

class CDPage;
class Inet;
class MainMenuFields;
class PurchasePage;
class Recordset;
struct AlbumFields;
struct RowValues;
class StatusBar;
struct TypeAheadRows;
class TypeAheadReader;
class TrackSearchAlbums;
class TracksPage;

// The pages, numbered as their tabs and record slots.
enum MainMenuPage : int { PageCD = 0, PageTracks = 1, PageMyCDs = 2 };

class MainMenu : public MainWindowBase, public IMainWindow, private PageHost {
    Q_OBJECT
public:
    explicit MainMenu(QWidget *parent = nullptr);
    ~MainMenu() override;

    // IMainWindow
    QWidget *widget() override { return this; }
    void load() override { Form_Load(); }
    void setDatabaseLabel(int index, const QString &caption) override;
    QString databaseLabel(int index) const override;
    void showMainWindow() override;
    void catalogueReplaced() override;
    void stopCatalogueReads() override;
    Inet &inet() override { return *Inet1; }
    bool networkDatabaseOptionChecked() const override;
    const IconStore &pictureStore() const override { return imgPicture; }

    // Load, activation (the window is the user's again) and Exit.
    void Form_Load();
    void Form_Activate();
    void mnuExit_Click();
    // Reads the type-ahead lists (again: a reading under way is broken off) and fills them once
    // read; true while they are read.
    void readTypeAheadLists();
    bool typeAheadListsReading() const;

    // The album recordset: views, sort order, category, moves.
    void LoadFields(int mode);
    void RecordData(int action);
    void mnuViewType_Click();

    // Shows the current record of a page.
    void DisplayFields(int &page);

    // The album's tracks (mainmenutracks.cpp): read by the tracks page, with the import of a rip's
    // missing discs before and the import offer of the Tools menu after.
    void LoadTracks(const QString &cdNumber);

    // The editing commands of the page on display (mainmenuedit.cpp).
    void mnuNew_Click();
    void mnuModify_Click();
    void mnuSave_Click();
    void mnuCancel_Click();
    void mnuDelete_Click();

    // The toolbar's buttons.
    void Toolbar1_ButtonClick(QAction *button);

    // The import from the web (mainmenulookup.cpp); the CD page serves the UPC entry and the
    // look-up of Modify itself.
    void cmdImport_Click();

    // Ripped MP3 albums: the track import from the disc folders and the MP3 folders window
    // (mainmenump3.cpp).
    int CheckForTracks(int folderCount, bool silent);
    void cmdMP3Directories_Click();

    // The album on display: its number and UPC code as read.
    QString albumNumber() const override { return mCDNumber; }
    QString albumUPCCode() const override { return mUPCCode; }

protected:
    // Return is Exit: the program ends.
    bool returnStep() override;

private:
    // Runs a command that shows another window of the program modally; when the user is back the
    // window is activated again and its messages carry its own title. True when that activation
    // showed the album again.
    bool returnFromWindow(const std::function<void()> &command);
    // An activation now reads the albums again and shows the current one: the page is in view mode.
    bool activationShowsAlbum() const;
    // Runs the handler of a command that opens another window of the program. A window whose load
    // the catalogue refused (locked, out of reach) does not open: the refusal is told here, under
    // this window's title, and this window stays as it was (false). Any other error ends the
    // program under the procedure.
    bool openWindow(const QString &procedure, const std::function<void()> &command);
    // The menus' and the tabs' handlers: the sort orders, the Tools menu's recording windows and
    // disc IDs, the import from the web, Print (the report menu of this window), Find and Find Next,
    // the page switch.
    void mnuView_Click(int index);
    void mnuCreateTape_Click();
    void mnuCreateCD_Click();
    void mnuImport_Click();
    void mnuDiscIDs_Click();
    void mnuDiscID_Click();
    void mnuPrint_Click();
    void mnuFindFirst_Click();
    void mnuFindNext_Click();
    void SSTab1_Click(int previousTab);
    // The offer of a rip's picture as the album's cover.
    int CheckForGraphic(const QString &root, const QString &folder, const QString &cdNumber,
                        const QString &pictureName, const QString &secondRoot);

    // Header over the pages.
    QLineEdit *txtTitleHdr = nullptr;
    QLineEdit *txtCompSortHdr = nullptr;
    QLabel *lblTitleHdr = nullptr;
    QLabel *lblCompSortHdr = nullptr;
    // The pages' tabs, the toolbar, the status bar and the database labels at the foot.
    QTabWidget *SSTab1 = nullptr;
    QToolBar *Toolbar1 = nullptr;
    StatusBar *StatusBar1 = nullptr;
    std::array<QLabel *, 2> lblDatabase{};
    // The hidden lists that typing in the album and track boxes is completed from.
    QListWidget *lstLabelName = nullptr;
    QListWidget *lstTitle = nullptr;
    QListWidget *lstCompSort = nullptr;
    QListWidget *lstConductor = nullptr;
    QListWidget *lstArtist = nullptr;

    CDPage *cdPage = nullptr;
    TracksPage *tracksPage = nullptr;
    PurchasePage *purchasePage = nullptr;

    // File menu.
    QMenu *mnuFile = nullptr;
    QAction *mnuDVDs = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuModify = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuCancel = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuReturn = nullptr;
    QAction *mnuExit = nullptr;
    // Hidden menu "Database".
    QMenu *mnuDatabase = nullptr;
    std::array<QAction *, 3> mnuDatabaseOption{};
    // Hidden Find menu.
    QMenu *mnuFind = nullptr;
    QAction *mnuFindFirst = nullptr;
    QAction *mnuFindNext = nullptr;
    // View menu: elements 1 and 2 are the sort orders, 3 is never shown.
    QMenu *mnuViewHD = nullptr;
    std::array<QAction *, 4> mnuView{};
    QAction *mnuViewType = nullptr;
    // Tools menu.
    QMenu *mnuTools = nullptr;
    QAction *mnuCreateTape = nullptr;
    QAction *mnuCreateCD = nullptr;
    QAction *mnuImport = nullptr;
    QAction *mnuVendors = nullptr;
    QAction *mnuCDLookup = nullptr;
    QAction *mnuD11 = nullptr;
    QAction *mnuDiscIDs = nullptr;
    QAction *mnuDiscID = nullptr;
    // Help menu.
    QMenu *mnuHelp = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuIndex = nullptr;
    QAction *mnuSearchHelp = nullptr;
    QAction *mnuUpdateCheck = nullptr;
    QAction *mnuAutoUpdate = nullptr;
    QAction *mnuReleaseContents = nullptr;
    QAction *mnuDocument = nullptr;
    QAction *mnuWeb1 = nullptr;
    QAction *mnuWeb2 = nullptr;
    QAction *mnuSupport = nullptr;
    QAction *mnuAbout = nullptr;

    // Hidden frame holding the program's picture store.
    QFrame *fraImages = nullptr;
    IconStore imgPicture;

    // Controls hosted for the whole program.
    Inet *Inet1 = nullptr;

    // Window-level values shared by the window's routines.
    QString mCDNumber;
    QString mUPCCode;
    QString mLastSQL;

    // The view last opened (category and order), which a refresh opens again.
    AlbumView mLastView;

    void buildHeader();
    void buildPages();
    void buildFoot();
    void buildMenus();
    void buildFileMenu();
    void buildViewAndToolsMenus();
    void buildHelpMenu();
    void buildTypeAheadLists();
    void connectCommands();
    void connectEditing();
    // What follows an album shown on the CD page, in this order: the header, the album's MP3
    // folders, its tracks, its purchase row and its cover.
    void connectAlbumShown();
    void showAlbumHeader(const AlbumFields &album);
    void offerMissingDiscs(const QString &cdNumber);
    // The record commands of a tab's page; nullptr for none. runOnPage runs one of them on the
    // page on display.
    RecordCommands *commands(int index);
    void runOnPage(void (RecordCommands::*command)());
    void fillTypeAheadLists(const TypeAheadRows &rows);
    void fillCombos();

    // PageHost
    QWidget *form() override { return this; }
    void showPage(int slot) override { DisplayFields(slot); }
    void loadAlbumTracks() override { LoadTracks(mCDNumber); }
    AlbumOrder checkedOrder() const;
    void connectMP3();
    void offerRippedAlbumFiles();

    // The menus' own commands (mainmenumenus.cpp).
    void connectMenuCommands();
    void mnuVendors_Click();
    void openDocument(const QString &name);
    // Find (mainmenufind.cpp).
    QString FindCDNumber(const QString &query, const QString &pattern);
    void findNextAlbum();
    void findNextAlbumOfTracks();
    void showFoundAlbum();
    // The last search, which Find Next goes on with; kept here so that no other window's search
    // can change it.
    LastSearch m_lastSearch;
    // The albums of the last track search, which Find Next walks.
    std::unique_ptr<TrackSearchAlbums> m_trackAlbums;
    MainMenuFields *m_fields = nullptr;

    // The record commands of the pages, in the order of their tabs.
    std::vector<RecordCommands> m_pageCommands;
    bool m_freshFromLoad = false; // loaded, not yet activated
    bool m_loadingRippedTracks = false; // the missing-disc import runs: no second offer
    TypeAheadReader *m_listReader = nullptr;
};

// Registers the main window with the core so that its first use creates it.
void RegisterMainMenu();

} // namespace zorvaks
