/*
 * Sets up a catalogue window for the tests of one back end. The constructor starts the window
 * framework in the fixture's folder, points the global connection at the given connect string or
 * at a Jet 4.0 file in that folder, opens it, and gives the global recordsets fresh objects.
 * AddFixtureAlbums fills the catalogue with a small known set through ExecOnCatalogue, and load()
 * then builds and activates the main window over it. The destructor drops the window before it
 * resets the seams and core globals.
 */
#include "mainmenufixture.h"
#include "app/startup.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/corereset.h"
#include "core/sqldialect.h"
#include "core/upperlayers.h"
#include "datawindowfixture.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/statusbar.h"
#include "framework/windowseams.h"
#include "platform/adodb.h"
#include "windowcontrols.h"

#include <QDir>
#include <QImage>

namespace zorvaks::test {

MainMenuFixture::MainMenuFixture(const QString &connectString)
{
    StartWindowFramework(m_folder);
    ConnectWindowSeams();
    QString file = m_folder.filePath(QStringLiteral("ZorvaksDB.mdb"));
    // An empty connect string means the file back end: a Jet 4.0 connection to ZorvaksDB.mdb with
    // no user, password or other parts.
    gConnectString = connectString.isEmpty()
                         ? BuildConnectionString(ProviderJet40, file, QString(), QString(), QString(), QString())
                         : connectString;
    SetSQLGlobals();
    cnZorvaks = std::make_unique<Connection>();
    cnZorvaks->Open(gConnectString);
    // Each of the five recordset globals gets a fresh object before any window code runs.
    for (auto *rs : {&rsZorvaks, &rsCDTitles, &rsMyCDs, &rsDVDs, &rsMP3Directories})
        *rs = std::make_unique<Recordset>();
    // AddFixtureAlbums saves its cover image into this Graphics folder.
    QDir(m_folder.path()).mkdir(QStringLiteral("Graphics"));
}

MainMenuFixture::~MainMenuFixture()
{
    // The window goes first, while the seams and globals it was built on still stand.
    m_window.reset();
    ResetWindowSeams();
    ResetCoreGlobals();
}

void MainMenuFixture::exec(const QString &sql, const QVariantList &values)
{
    ExecOnCatalogue(sql, values);
}

void MainMenuFixture::addAlbums()
{
    AddFixtureAlbums(m_folder.path());
}

LoadedMainWindow::LoadedMainWindow(MainMenu &window) : m_window(window)
{
    // The factory is in place before MainWindow() is called. The destructor clears it and calls
    // ForgetMainWindow.
    upperLayers().makeMainWindow = [this] { return this; };
    MainWindow();
}

LoadedMainWindow::~LoadedMainWindow()
{
    upperLayers().makeMainWindow = nullptr;
    ForgetMainWindow();
}

QString StatusText(const MainMenu &window)
{
    // Panel 1 holds the record text, such as "Record 2 of 3", or the default status text.
    return NamedChild<StatusBar>(window, QStringLiteral("StatusBar1"))->panelText(1);
}

QTabWidget *PageTabs(const MainMenu &window)
{
    return NamedChild<QTabWidget>(window, QStringLiteral("SSTab1"));
}

void ExecOnCatalogue(const QString &sql, const QVariantList &values)
{
    // Runs on the global connection, so the fixture must already have opened it. The text passes
    // through CleanSQL before it is executed with the bound values.
    cnZorvaks->Execute(CleanSQL(sql), values);
}

void AddFixtureAlbums(const QString &programFolder)
{
    const QString album = QStringLiteral(
        "INSERT INTO ZORVAK (CDNumber, UPCCode, ArticleTitle, Title, [Artist/Composer], Conductor, Label, Type, "
        "SPAR, [#Disks], ReleaseDate, MP3File, HasArtwork) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)");
    const QVariant null;
    // The albums are stored out of number order, A400 first and with no title, so storage, title
    // and number orders all differ.
    ExecOnCatalogue(album, {"A400", null, null, null, "Bo", "Karl", "Orbis", 2, null, 1, "1999"});
    ExecOnCatalogue(album, {"A200", null, 1, "Apple Orchard", "Mira", null, "Tin Roof", 10, 3, 1, "2004"});
    ExecOnCatalogue(album, {"A100", "012345678905", 2, "Night Garden", "Zed", null, "Blue Hour", 6, 2, 2, "2011"});
    ExecOnCatalogue(album, {"A300", null, 3, "Owl", "Abel", null, "Blue Hour", 6, null, 1, "2015"});
    const QString track = QStringLiteral(
        "INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, SelectionArtist, NewTrackTime) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    // Only A100 gets tracks and the purchase row, priced 12.5 at store 2, Mail Order.
    ExecOnCatalogue(track, {"A100", 1, 1, "Dusk", "Zed", "00:04:35"});
    ExecOnCatalogue(track, {"A100", 1, 2, "Moth", "Zed", "00:03:10"});
    ExecOnCatalogue(
        QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Records'), (2, 'Mail Order')"));
    ExecOnCatalogue(QStringLiteral("INSERT INTO MyCDs (CDNumber, UPCCode, Price, PurchaseDate, StoreID, Review) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {"A100", "012345678905", 12.5, QDate(2024, 3, 15), 2, "Quiet and fine."});
    QImage cover(40, 20, QImage::Format_RGB32);
    cover.fill(Qt::darkGreen);
    // The cover is named by A100's UPC.
    cover.save(programFolder + QStringLiteral("Graphics/012345678905.jpg"), "JPG");
}

MainMenu &MainMenuFixture::load()
{
    // A new window replaces any earlier one, which is destroyed here.
    m_window = std::make_unique<MainMenu>();
    m_window->Form_Load();
    // The start-up's first showing of the window.
    m_window->Form_Activate();
    return *m_window;
}

} // namespace zorvaks::test
