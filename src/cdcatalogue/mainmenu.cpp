/*
 * Builds the CD catalogue's main window and wires it up. It has two read-only header boxes, a tab
 * widget holding the CD, track and purchase pages, hidden type-ahead lists, database labels at the
 * foot, the menus, a toolbar and a status bar. The constructor's order of calls matters: the
 * widgets, lists and menu actions must exist before they are connected and before MainMenuFields
 * and the CD page's look-up take them. RegisterMainMenu installs the factory that creates each
 * main window.
 */
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenufields.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackalbums.h"
#include "cdcatalogue/trackplayer.h"
#include "cdcatalogue/trackspage.h"
#include "cdcatalogue/typeaheadlists.h"
#include "core/appglobals.h"
#include "core/upperlayers.h"
#include "corewindows/corewindows.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/menuitemhook.h"
#include "framework/pagecontrols.h"
#include "framework/statusbar.h"
#include "platform/inet.h"

#include <QAction>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace zorvaks {

namespace {

// Header boxes only show the album shown: they are read-only and take no focus, so the keyboard
// skips them.
QLineEdit *headerBox(QWidget *parent, const QString &name)
{
    auto *box = NamedControl<QLineEdit>(parent, name);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

} // namespace

// buildHeader, buildPages and buildFoot each append to the central vertical layout, so their call
// order is the window's top-to-bottom order. The toolbar, the lists and the menus must all be
// built before connectCommands, MainMenuFields and setLookupServices use them.
MainMenu::MainMenu(QWidget *parent) : MainWindowBase(parent)
{
    setObjectName(QStringLiteral("MainMenu"));
    // Fixed single border: no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(gProgramTitle);
    setWindowIcon(imgPicture.picture(99));

    // Created before setLookupServices, which is handed a reference to it at the end of the
    // constructor.
    Inet1 = new Inet(this);

    auto *central = new QWidget(this);
    // Constructed with central as parent, so it becomes central's layout; the build methods cast
    // central->layout() to QVBoxLayout relying on this.
    new QVBoxLayout(central);
    setCentralWidget(central);
    buildHeader();
    buildPages();
    buildTypeAheadLists();
    buildFoot();

    // Must exist before connectCommands connects its actionTriggered signal to
    // Toolbar1_ButtonClick.
    Toolbar1 = addToolbar();
    Toolbar1->setMovable(false);
    StatusBar1 = addStatusBar();
    // The close box is Exit; when the user keeps unsaved changes the window stays.
    frame().setAsksAboutChanges(true);
    frame().setCloseBox(WindowFrame::CloseBox::KeepsWindow);
    // Builds mnuSave, mnuNew, mnuCDLookup and mnuImport, which the next lines hand to
    // MainMenuFields and the CD page.
    buildMenus();
    connectCommands();
    connectMenuCommands();
    // Shared by all three pages: each page's wireFields gets this one object, which holds the
    // header boxes, the five type-ahead lists and the Save and New commands.
    m_fields = new MainMenuFields(*this, {txtTitleHdr, txtCompSortHdr, lstLabelName, lstTitle, lstCompSort,
                                          lstConductor, lstArtist, mnuSave, mnuNew});
    cdPage->wireFields(*m_fields);
    tracksPage->wireFields(*m_fields);
    purchasePage->wireFields(*m_fields);
    // The CD page takes the transfer control, the auto look-up toggle and the import command,
    // which carry out its UPC look-up and title import.
    cdPage->setLookupServices(*Inet1, mnuCDLookup, mnuImport);
    // The CD page's import request runs the same handler as the window's import button.
    connect(cdPage, &CDPage::importWanted, this, &MainMenu::cmdImport_Click);
    connectMP3();
    connectAlbumShown();
}

MainMenu::~MainMenu()
{
    delete m_listReader; // breaks the reading off
    ForgetMainWindow();
}

void MainMenu::buildHeader()
{
    QWidget *central = centralWidget();
    txtTitleHdr = headerBox(central, QStringLiteral("txtTitleHdr"));
    lblTitleHdr = FieldCaption(central, QStringLiteral("lblTitleHdr"), QStringLiteral("Title:"), txtTitleHdr);
    txtCompSortHdr = headerBox(central, QStringLiteral("txtCompSortHdr"));
    lblCompSortHdr =
        FieldCaption(central, QStringLiteral("lblCompSortHdr"), QStringLiteral("Artist/Composer:"), txtCompSortHdr);
    // Two rows, caption in column 0 and box in column 1.
    auto *grid = new QGridLayout;
    // Named apart from the CD page's boxes of the same captions, by their status texts.
    txtTitleHdr->setAccessibleName(QStringLiteral("CD Title"));
    txtCompSortHdr->setAccessibleName(QStringLiteral("Composer or Artist"));
    AddFieldRow(grid, 0, 0, lblTitleHdr, txtTitleHdr);
    AddFieldRow(grid, 1, 0, lblCompSortHdr, txtCompSortHdr);
    // Only the box column stretches, so captions keep their width and the boxes take the spare
    // width.
    grid->setColumnStretch(1, 1);
    static_cast<QVBoxLayout *>(central->layout())->addLayout(grid);
}

void MainMenu::buildPages()
{
    QWidget *central = centralWidget();
    SSTab1 = NamedControl<QTabWidget>(central, QStringLiteral("SSTab1"));
    cdPage = new CDPage(SSTab1);
    tracksPage = new TracksPage(SSTab1);
    purchasePage = new PurchasePage(SSTab1);
    // Every page is attached to the window and to the CD page, which serves UPC entry and the disc
    // look-up for all of them. Each page also gets its own entry in m_pageCommands, in the same
    // order as the tabs below.
    for (RecordPage *each : std::initializer_list<RecordPage *>{cdPage, tracksPage, purchasePage}) {
        each->attach(*this, *cdPage);
        m_pageCommands.emplace_back(*each);
    }
    SSTab1->addTab(cdPage, QStringLiteral("CD Information"));
    SSTab1->addTab(tracksPage, QStringLiteral("Track Information"));
    SSTab1->addTab(purchasePage, QStringLiteral("My CD's"));
    central->layout()->addWidget(SSTab1);
    // The tabs take all spare height; the header above and the foot below keep their natural
    // height.
    static_cast<QVBoxLayout *>(central->layout())->setStretchFactor(SSTab1, 1);

    fraImages = NamedControl<QFrame>(central, QStringLiteral("fraImages"));
    // Created but hidden, and never added to a layout here.
    fraImages->hide();
}

void MainMenu::buildTypeAheadLists()
{
    QWidget *central = centralWidget();
    // The lists are children of central but are not added to its layout, and they start hidden.
    auto list = [central](const QString &name) {
        auto *box = NamedControl<QListWidget>(central, name);
        box->hide();
        return box;
    };
    lstLabelName = list(QStringLiteral("lstLabelName"));
    lstTitle = list(QStringLiteral("lstTitle"));
    lstCompSort = list(QStringLiteral("lstCompSort"));
    lstConductor = list(QStringLiteral("lstConductor"));
    lstArtist = list(QStringLiteral("lstArtist"));
}

void MainMenu::buildFoot()
{
    auto *foot = new QWidget(centralWidget());
    auto *row = new QHBoxLayout(foot);
    row->setContentsMargins(0, 0, 0, 0);
    // One label per element of lblDatabase, each with stretch 1, so they share the foot's width
    // equally.
    for (std::size_t i = 0; i < lblDatabase.size(); ++i) {
        lblDatabase[i] = NamedControl<QLabel>(foot, QStringLiteral("lblDatabase_%1").arg(i));
        lblDatabase[i]->setAutoFillBackground(true);
        lblDatabase[i]->setStyleSheet(QStringLiteral("background: white"));
        lblDatabase[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        row->addWidget(lblDatabase[i], 1);
    }
    // The first label is right-aligned and the second left-aligned, so their texts meet at the
    // middle of the foot; this needs lblDatabase to have at least two elements.
    lblDatabase[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblDatabase[1]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    centralWidget()->layout()->addWidget(foot);
}

void MainMenu::buildMenus()
{
    buildFileMenu();
    mnuDatabase = AddMenuHeading(menuBar(), QStringLiteral("mnuDatabase"), QStringLiteral("&Database"));
    // Three options, indexed 0 to 2 in mnuDatabaseOption.
    const QStringList options = {QStringLiteral("Use &Local Database"), QStringLiteral("Use &Network Database"),
                                 QStringLiteral("&Refresh Local Database")};
    for (int i = 0; i < options.size(); ++i) {
        mnuDatabaseOption[std::size_t(i)] =
            AddMenuItem(mnuDatabase, QStringLiteral("mnuDatabaseOption_%1").arg(i), options.at(i), false);
        mnuDatabaseOption[std::size_t(i)]->setCheckable(true);
    }
    // Network is checked at start. The heading is hidden next, so the user cannot reach these
    // options, yet networkDatabaseOptionChecked still reads option 1.
    mnuDatabaseOption[1]->setChecked(true);
    mnuDatabase->menuAction()->setVisible(false);

    mnuFind = AddMenuHeading(menuBar(), QStringLiteral("mnuFind"), QStringLiteral("&Find"));
    mnuFindFirst = AddMenuItem(mnuFind, QStringLiteral("mnuFindFirst"), QStringLiteral("&Composer"));
    mnuFindNext = AddMenuItem(mnuFind, QStringLiteral("mnuFindNext"), QStringLiteral("Find &Next"));
    // The Find heading and its two items are built but hidden.
    mnuFind->menuAction()->setVisible(false);

    buildViewAndToolsMenus();
    buildHelpMenu();
}

void MainMenu::buildFileMenu()
{
    mnuFile = AddMenuHeading(menuBar(), QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuDVDs = AddMenuItem(mnuFile, QStringLiteral("mnuDVDs"), QStringLiteral("Enter DVD Library Information"));
    AddMenuSeparator(mnuFile, QStringLiteral("mnuD0"));
    // The toolbar set-up shows the record commands it has buttons for.
    mnuNew = AddMenuItem(mnuFile, QStringLiteral("mnuNew"), QStringLiteral("&New Record"), false);
    mnuModify = AddMenuItem(mnuFile, QStringLiteral("mnuModify"), QStringLiteral("&Modify Record"), false);
    mnuDelete = AddMenuItem(mnuFile, QStringLiteral("mnuDelete"), QStringLiteral("&Delete Record"), false);
    mnuSave = AddMenuItem(mnuFile, QStringLiteral("mnuSave"), QStringLiteral("&Save Changes"), false);
    mnuCancel = AddMenuItem(mnuFile, QStringLiteral("mnuCancel"), QStringLiteral("&Cancel Changes"), false);
    AddMenuSeparator(mnuFile, QStringLiteral("mnuD1"), false);
    mnuPrint = AddMenuItem(mnuFile, QStringLiteral("mnuPrint"), QStringLiteral("&Print"));
    AddMenuSeparator(mnuFile, QStringLiteral("mnuD2"));
    mnuReturn = AddMenuItem(mnuFile, QStringLiteral("mnuReturn"), QStringLiteral("&Return to Main Menu"), false);
    mnuExit = AddMenuItem(mnuFile, QStringLiteral("mnuExit"), QStringLiteral("E&xit"));
}

void MainMenu::buildViewAndToolsMenus()
{
    mnuViewHD = AddMenuHeading(menuBar(), QStringLiteral("mnuViewHD"), QStringLiteral("&View"));
    // Index 0 is an empty placeholder and the loop starts at 1, so mnuView[0] is never assigned.
    // Only items 1 and 2 get true as the last argument (i < 3).
    const QStringList sorts = {QString(), QStringLiteral("Sort by Title"), QStringLiteral("Sort by Artist/Composer"),
                               QStringLiteral("????")};
    for (int i = 1; i < sorts.size(); ++i) {
        mnuView[std::size_t(i)] = AddMenuItem(mnuViewHD, QStringLiteral("mnuView_%1").arg(i), sorts.at(i), i < 3);
        mnuView[std::size_t(i)]->setCheckable(true);
    }
    // Sort by Title is checked at start.
    mnuView[1]->setChecked(true);
    AddMenuSeparator(mnuViewHD, QStringLiteral("mnud5"));
    mnuViewType = AddMenuItem(mnuViewHD, QStringLiteral("mnuViewType"), QStringLiteral("View by Type..."));

    mnuTools = AddMenuHeading(menuBar(), QStringLiteral("mnuTools"), QStringLiteral("&Tools"));
    mnuCreateTape = AddMenuItem(mnuTools, QStringLiteral("mnuCreateTape"), QStringLiteral("Create a &Tape from this CD"));
    mnuCreateCD = AddMenuItem(mnuTools, QStringLiteral("mnuCreateCD"), QStringLiteral("Create a &CD from an LP"), false);
    mnuImport = AddMenuItem(mnuTools, QStringLiteral("mnuImport"), QStringLiteral("&Import Song Titles from Web"), false);
    mnuVendors = AddMenuItem(mnuTools, QStringLiteral("mnuVendors"), QStringLiteral("Maintain Vendor Information"));
    AddMenuSeparator(mnuTools, QStringLiteral("mnud10"));
    // Checkable and on by default; the CD page reads it through setLookupServices.
    mnuCDLookup = AddMenuItem(mnuTools, QStringLiteral("mnuCDLookup"), QStringLiteral("Auto &Lookup CD on UPC Entry"));
    mnuCDLookup->setCheckable(true);
    mnuCDLookup->setChecked(true);
    mnuD11 = AddMenuSeparator(mnuTools, QStringLiteral("mnuD11"), false);
    mnuDiscIDs = AddMenuItem(mnuTools, QStringLiteral("mnuDiscIDs"), QStringLiteral("Record Missing DiscIDs"), false);
    mnuDiscID = AddMenuItem(mnuTools, QStringLiteral("mnuDiscID"), QStringLiteral("Capture DiscID for current CD"), false);
}

void MainMenu::buildHelpMenu()
{
    mnuHelp = AddMenuHeading(menuBar(), QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuContents = AddMenuItem(mnuHelp, QStringLiteral("mnuContents"), QStringLiteral("Help &Topics"));
    // F1 opens the help topics.
    mnuContents->setShortcut(Qt::Key_F1);
    mnuIndex = AddMenuItem(mnuHelp, QStringLiteral("mnuIndex"), QStringLiteral("&Index..."), false);
    mnuSearchHelp = AddMenuItem(mnuHelp, QStringLiteral("mnuSearchHelp"), QStringLiteral("&Search..."), false);
    AddMenuSeparator(mnuHelp, QStringLiteral("mnuD30"));
    mnuUpdateCheck = AddMenuItem(mnuHelp, QStringLiteral("mnuUpdateCheck"), QStringLiteral("Check for updates"));
    mnuAutoUpdate = AddMenuItem(mnuHelp, QStringLiteral("mnuAutoUpdate"), QStringLiteral("Disable Automatic Updates"));
    mnuReleaseContents =
        AddMenuItem(mnuHelp, QStringLiteral("mnuReleaseContents"), QStringLiteral("View Release Contents Report"));
    mnuDocument = AddMenuItem(mnuHelp, QStringLiteral("mnuDocument"), QStringLiteral("View User Manual"));
    mnuWeb1 = AddMenuItem(mnuHelp, QStringLiteral("mnuWeb1"), QString(), false);
    mnuWeb2 = AddMenuItem(mnuHelp, QStringLiteral("mnuWeb2"), QString(), false);
    mnuSupport = AddMenuItem(mnuHelp, QStringLiteral("mnuSupport"), QStringLiteral("&Technical Support"), false);
    AddMenuSeparator(mnuHelp, QStringLiteral("mnuD31"));
    mnuAbout = AddMenuItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About Program"));
}

void MainMenu::connectCommands()
{
    connect(mnuExit, &QAction::triggered, this, &MainMenu::mnuExit_Click);
    // Only view items 1 and 2 are connected, each passing its own index to mnuView_Click; item 3
    // gets no handler here.
    for (int i = 1; i <= 2; ++i)
        connect(mnuView[std::size_t(i)], &QAction::triggered, this, [this, i] { mnuView_Click(i); });
    connect(mnuViewType, &QAction::triggered, this, &MainMenu::mnuViewType_Click);
    connect(mnuPrint, &QAction::triggered, this, &MainMenu::mnuPrint_Click);
    connect(Toolbar1, &QToolBar::actionTriggered, this, &MainMenu::Toolbar1_ButtonClick);
    // The new tab index is ignored: the handler gets gFormIndex instead.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) { SSTab1_Click(gFormIndex); });

    connect(mnuCreateTape, &QAction::triggered, this, &MainMenu::mnuCreateTape_Click);
    connect(mnuCreateCD, &QAction::triggered, this, &MainMenu::mnuCreateCD_Click);
    connect(mnuImport, &QAction::triggered, this, &MainMenu::mnuImport_Click);
    connect(mnuDiscIDs, &QAction::triggered, this, &MainMenu::mnuDiscIDs_Click);
    connect(mnuDiscID, &QAction::triggered, this, &MainMenu::mnuDiscID_Click);
    connect(mnuAbout, &QAction::triggered, this, [this] { returnFromWindow([] { ShowAboutBox(); }); });
    // The update check tests the catalogue's version first: a catalogue in use is told here.
    connect(mnuUpdateCheck, &QAction::triggered, this, [this] {
        // Runs the check under guardedWithRefusals, so a refusal of the catalogue thrown inside it
        // is reported rather than escaping the slot.
        guardedWithRefusals(this, gFormIndex, QStringLiteral("mnuUpdateCheck_Click"),
                            [] { mnuUpdateCheck_Click(false); });
    });
    connect(mnuAutoUpdate, &QAction::triggered, this, [this] {
        // The same guard covers the toggle of automatic updates, which is given the menu item
        // itself.
        guardedWithRefusals(this, gFormIndex, QStringLiteral("mnuAutoUpdate_Click"),
                            [this] { rtnSetAutoUpdates(mnuAutoUpdate); });
    });
    connectEditing();
}

void MainMenu::setDatabaseLabel(int index, const QString &caption)
{
    // at() throws std::out_of_range for an index outside lblDatabase instead of reading past the
    // array.
    lblDatabase.at(std::size_t(index))->setText(caption);
}

QString MainMenu::databaseLabel(int index) const
{
    return lblDatabase.at(std::size_t(index))->text();
}

bool MainMenu::networkDatabaseOptionChecked() const
{
    // Reads the network option's check state even though its menu is hidden, so it reports the
    // value set at start unless code elsewhere changes it.
    return mnuDatabaseOption[1]->isChecked();
}

void RegisterMainMenu()
{
    // Each call creates a new window. WA_DeleteOnClose makes a close that is allowed to complete
    // delete the window, which runs the destructor and so calls ForgetMainWindow. When the user
    // keeps unsaved changes, the close box keeps the window.
    upperLayers().makeMainWindow = []() -> IMainWindow * {
        auto *window = new MainMenu;
        window->setAttribute(Qt::WA_DeleteOnClose);
        return window;
    };
}

} // namespace zorvaks
