// The main window on the delivered catalogue file: make-up, load, browsing, search, display,
// purchase data and Exit, on the real widgets with scripted message boxes.
#include "cdcatalogue/albumdisplay.h"
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/albumview.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/purchaserow.h"
#include "cdcatalogue/trackspage.h"
#include "closebox.h"
#include "core/appglobals.h"
#include "findchecks.h"
#include "menukeys.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "framework/values.h"
#include "framework/windowseams.h"
#include "testmain.h"
#include "windowcontrols.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Runs a step at the widget's first paint after arm(): a paint that comes while a command is still
// under way shows that the window's loop runs meanwhile.
class PaintStep : public QObject {
public:
    PaintStep(QWidget *widget, std::function<void()> step) : m_step(std::move(step))
    {
        widget->installEventFilter(this);
    }
    void arm() { m_armed = true; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_armed && event->type() == QEvent::Paint) {
            m_armed = false;
            m_step();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_step;
    bool m_armed = false;
};

} // namespace

class TestMainMenu : public SearchTests {
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<MainMenuFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // A track search whose reading waits (here for another program's lock on the file) keeps
    // the window painting and its timers running: the lock's holder lets go only when the window
    // paints during the wait, and the album found shows. The list is then walked as ever.
    void trackSearchKeepsTheWindowPainting()
    {
        MainMenu &w = loadForSearching();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        {
            QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
            holder.setDatabaseName(m_fixture->folder().filePath("ZorvaksDB.mdb"));
            QVERIFY(holder.open());
            QVERIFY(QSqlQuery(holder).exec("BEGIN EXCLUSIVE"));
            // A wait that held the loop up would neither run the timer nor paint: the lock would
            // stay until the reading gave the catalogue up as in use.
            bool released = false;
            PaintStep paint(&w, [&] { released = QSqlQuery(holder).exec("COMMIT"); });
            QTimer ask;
            ask.setSingleShot(true);
            connect(&ask, &QTimer::timeout, &w, [&] {
                paint.arm();
                w.update();
            });
            ask.start(150);
            answerSearches({{SearchSelectionName, QStringLiteral("da")}});
            MainAction(w, "mnuFindFirst")->trigger();
            QVERIFY(released);
        }
        QSqlDatabase::removeDatabase("holder");
        const QString first = shownAlbum(w);
        QVERIFY2(QStringList({"A200", "A300", "A400"}).contains(first), qPrintable(first));
        QCOMPARE(m_fixture->messages.boxes.size(), 0);
        const QString second = (MainAction(w, "mnuFindNext")->trigger(), shownAlbum(w));
        QVERIFY(second != first);
        QCOMPARE(StatusText(w), QStringLiteral("Record 2 of 3"));
    }

    void makeUp()
    {
        MainMenu &w = loadWithAlbums();
        QCOMPARE(w.windowTitle(), QStringLiteral("Zorvaks Test - Zorvak"));
        QCOMPARE(gMessageTitle, QStringLiteral("Zorvak"));
        QTabWidget *tabs = PageTabs(w);
        QCOMPARE(tabs->tabText(0), QStringLiteral("CD Information"));
        QCOMPARE(tabs->tabText(1), QStringLiteral("Track Information"));
        QCOMPARE(tabs->tabText(2), QStringLiteral("My CD's"));
        // The window keeps the set-up size unless its fonts need more, and never less than they need.
        QVERIFY(w.width() >= w.minimumSizeHint().width());
        QVERIFY(w.height() >= w.minimumSizeHint().height());
        QVERIFY(w.width() >= 9630 / 15);

        // Every field carries its caption; the caption's Alt letter reaches it.
        QCOMPARE(NamedChild<QLabel>(w, "lblTitle")->buddy(), NamedChild<QLineEdit>(w, "txtTitle"));
        QAccessibleInterface *title = QAccessible::queryAccessibleInterface(NamedChild<QLineEdit>(w, "txtTitle"));
        QCOMPARE(title->text(QAccessible::Name), QStringLiteral("Title:"));
        QAccessibleInterface *price = QAccessible::queryAccessibleInterface(NamedChild<QLineEdit>(w, "txtPrice"));
        QCOMPARE(price->text(QAccessible::Name), QStringLiteral("Purchase Price:"));

        // Tab order follows the fields' order.
        const QList<QWidget *> order{
            NamedChild<QLineEdit>(w, "txtUPCCode"),     NamedChild<QLineEdit>(w, "txtCDNumber"),
            NamedChild<QCheckBox>(w, "chkMyList"),      NamedChild<QLineEdit>(w, "txtTitle"),
            NamedChild<QLineEdit>(w, "txtCompSort"),    NamedChild<QLineEdit>(w, "txtConductor"),
            NamedChild<QLineEdit>(w, "txtLabelName"),   NamedChild<QComboBox>(w, "cboType"),
            NamedChild<QLineEdit>(w, "txtDiscs"),       NamedChild<QLineEdit>(w, "txtTotalTime_0"),
            NamedChild<QLineEdit>(w, "txtReleaseDate"), NamedChild<QLineEdit>(w, "txtTracks"),
            NamedChild<QComboBox>(w, "cboSPAR"),        NamedChild<QCheckBox>(w, "chkMP3")};
        // (Browsing locks the fields out of the Tab key; the chain keeps their order for editing.)
        QList<QWidget *> chain;
        for (QWidget *widget = order.first(); chain.size() < order.size(); widget = widget->nextInFocusChain())
            if (order.contains(widget))
                chain.append(widget);
        QCOMPARE(chain, order);

        // The toolbar of mask &H6EB4: no return, open, preview or help button.
        for (const char *key : {"new", "modify", "save", "cancel", "delete", "print", "movefirst", "moveprior",
                                "movenext", "movelast", "search", "findnext", "exit"})
            QVERIFY2(ToolbarButton(&w, QString::fromLatin1(key)), key);
        for (const char *key : {"return", "open", "preview", "help"})
            QVERIFY2(!ToolbarButton(&w, QString::fromLatin1(key)), key);
        // Debug-only items and documents that are not there stay hidden.
        QVERIFY(!MainAction(w, "mnuCreateCD")->isVisible());
        QVERIFY(!MainAction(w, "mnuDiscIDs")->isVisible());
        QVERIFY(!MainAction(w, "mnuReleaseContents")->isVisible());
        QVERIFY(!MainAction(w, "mnuDocument")->isVisible());
        // The type-ahead lists and the combos are filled; inactive categories are left out.
        QTRY_COMPARE(NamedChild<QListWidget>(w, "lstCompSort")->count(), 4);
        QCOMPARE(NamedChild<QListWidget>(w, "lstArtist")->count(), 1);
        QCOMPARE(NamedChild<QListWidget>(w, "lstTitle")->count(), 3);
        QCOMPARE(NamedChild<QComboBox>(w, "cboStore")->count(), 2);
    }

    void inactiveCategory()
    {
        m_fixture->addAlbums();
        m_fixture->exec(QStringLiteral("UPDATE CDTYPE SET IsInactive = -1 WHERE Type = 2"));
        MainMenu &w = m_fixture->load();
        QCOMPARE(NamedChild<QComboBox>(w, "cboType")->findText(QStringLiteral("Classical")), -1);
        QCOMPARE(shownAlbum(w), QStringLiteral("A400"));
        QCOMPARE(NamedChild<QComboBox>(w, "cboType")->currentIndex(), -1);
    }

    void display_data()
    {
        QTest::addColumn<int>("moves");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("composer");
        QTest::addColumn<QString>("category");
        QTest::newRow("no title") << 0 << ""
                                  << ""
                                  << "Bo"
                                  << "Classical";
        QTest::newRow("A") << 1 << "A Apple Orchard"
                           << "Apple Orchard"
                           << "Mira"
                           << "Rock";
        QTest::newRow("The") << 2 << "The Night Garden"
                             << "Night Garden"
                             << "Zed"
                             << "Jazz";
        QTest::newRow("An") << 3 << "An Owl"
                            << "Owl"
                            << "Abel"
                            << "Jazz";
    }
    void display()
    {
        QFETCH(int, moves);
        MainMenu &w = loadWithAlbums();
        for (int i = 0; i < moves; ++i)
            w.RecordData(3);
        QTEST(NamedChild<QLineEdit>(w, "txtTitle")->text(), "title");
        QTEST(NamedChild<QLineEdit>(w, "txtTitleHdr")->text(), "header");
        QTEST(NamedChild<QLineEdit>(w, "txtCompSort")->text(), "composer");
        QTEST(NamedChild<QLineEdit>(w, "txtCompSortHdr")->text(), "composer");
        QTEST(NamedChild<QComboBox>(w, "cboType")->currentText(), "category");
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeView));
        QVERIFY(NamedChild<QLineEdit>(w, "txtTitle")->isReadOnly());
    }

    void albumFields()
    {
        MainMenu &w = loadWithAlbums();
        w.RecordData(3);
        w.RecordData(3);
        QCOMPARE(NamedChild<QLineEdit>(w, "txtCDNumber")->text(), QStringLiteral("A100"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtUPCCode")->text(), QStringLiteral("012345678905"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtLabelName")->text(), QStringLiteral("Blue Hour"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtDiscs")->text(), QStringLiteral("2"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtReleaseDate")->text(), QStringLiteral("2011"));
        QCOMPARE(NamedChild<QComboBox>(w, "cboSPAR")->currentText(), QStringLiteral("ADD"));
        QCOMPARE(w.albumNumber(), QStringLiteral("A100"));
        QCOMPARE(w.albumUPCCode(), QStringLiteral("012345678905"));
        QCOMPARE(gCurrentCDNumber, QStringLiteral("A100"));
        // The cover of the UPC code, fitted into the cover box with its aspect kept.
        QCOMPARE(NamedChild<CDPage>(w, "PageCD")->coverPictureName(), QStringLiteral("012345678905"));
        QVERIFY(!NamedChild<QLabel>(w, "imgFrontCover")->isHidden());
        const QRect cover = NamedChild<QLabel>(w, "imgFrontCover")->geometry();
        QCOMPARE(cover.width(), NamedChild<QWidget>(w, "fraCover")->width());
        QVERIFY(qAbs(cover.height() - cover.width() / 2) <= 1);
        // The album's tracks are loaded with it.
        QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->rowCount(), 2);

        // An album without UPC and without a picture file: no cover.
        w.RecordData(2);
        QCOMPARE(NamedChild<CDPage>(w, "PageCD")->coverPictureName(), QStringLiteral("A200"));
        QVERIFY(NamedChild<QLabel>(w, "imgFrontCover")->isHidden());
        QVERIFY(NamedChild<QLineEdit>(w, "txtUPCCode")->text().isEmpty());
    }

    void mp3Folders()
    {
        m_fixture->addAlbums();
        m_fixture->exec(QStringLiteral("UPDATE ZORVAK SET MP3File = -1 WHERE CDNumber = 'A400'"));
        for (int disc = 1; disc <= 3; ++disc)
            m_fixture->exec(
                QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES (?, ?, ?)"),
                {"A400", disc, QStringLiteral("Bo/Disc %1/").arg(disc)});
        MainMenu &w = m_fixture->load();
        QVERIFY(NamedChild<QCheckBox>(w, "chkMP3")->isChecked());
        QVERIFY(!NamedChild<QLineEdit>(w, "txtMP3Directory_0")->isHidden());
        QCOMPARE(NamedChild<QLineEdit>(w, "txtMP3Directory_0")->text(), QStringLiteral("Bo/Disc 1/"));
        QCOMPARE(NamedChild<QLabel>(w, "lblMP3Directory_0")->text().remove(u'&'), QStringLiteral("MP3 Directory:"));
        QCOMPARE(NamedChild<QLabel>(w, "lblMoreMP3Directories")->text(),
                 QStringLiteral("Press the 'View/Add/Edit MP3 Directories' button to see more directories"));
        w.RecordData(3);
        QVERIFY(!NamedChild<QCheckBox>(w, "chkMP3")->isChecked());
        QVERIFY(NamedChild<QLineEdit>(w, "txtMP3Directory_0")->isHidden());
        QVERIFY(NamedChild<QPushButton>(w, "cmdMP3Directories")->isHidden());
        QVERIFY(NamedChild<QLabel>(w, "lblMoreMP3Directories")->text().isEmpty());
    }

    void placeholderNumber()
    {
        m_fixture->addAlbums();
        m_fixture->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, MP3File, HasArtwork) VALUES (?, ?, 0, 0)"),
                        {"@NEW", "Zzz"});
        MainMenu &w = m_fixture->load();
        w.RecordData(3);
        w.RecordData(3);
        QVERIFY(NamedChild<QCheckBox>(w, "chkMyList")->isChecked()); // A100
        w.RecordData(4);
        QCOMPARE(shownAlbum(w), QStringLiteral("@NEW"));
        // The page belongs to the album shown, though the album to come back to stays.
        QCOMPARE(w.albumNumber(), QStringLiteral("@NEW"));
        QVERIFY(!NamedChild<QCheckBox>(w, "chkMyList")->isChecked());
        QCOMPARE(gCurrentCDNumber, QStringLiteral("A100"));
    }

    void emptyCatalogue()
    {
        MainMenu &w = m_fixture->load();
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeEmpty));
        QCOMPARE(RecordCountOf(FormIndexCD), 0);
        QVERIFY(NamedChild<QLineEdit>(w, "txtCDNumber")->text().isEmpty());
        QCOMPARE(NamedChild<QLabel>(w, "lblView")->text(), QStringLiteral("Viewing All CD's"));
        QVERIFY(ToolbarButton(&w, QStringLiteral("new"))->isEnabled());
        QVERIFY(ToolbarButton(&w, QStringLiteral("exit"))->isEnabled());
        for (const char *key : {"modify", "save", "cancel", "delete", "movenext", "search"})
            QVERIFY2(!ToolbarButton(&w, QString::fromLatin1(key))->isEnabled(), key);
        // A move on an empty catalogue shows nothing and beeps once.
        m_fixture->messages.beeps = 0;
        w.RecordData(3);
        QCOMPARE(m_fixture->messages.beeps, 1);
    }

    void emptyCategoryAfterAlbums()
    {
        MainMenu &w = loadWithAlbums();
        m_fixture->exec(QStringLiteral("DELETE FROM ZORVAK WHERE Type = 6"));
        // The picker still offers Jazz from its own list when the albums went meanwhile.
        m_fixture->exec(
            QStringLiteral("INSERT INTO ZORVAK (CDNumber, Type, MP3File, HasArtwork) VALUES ('J', 6, 0, 0)"));
        pickCategory(*m_fixture, QStringLiteral("Jazz"));
        m_fixture->exec(QStringLiteral("DELETE FROM ZORVAK WHERE Type = 6"));
        w.Form_Activate();
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeEmpty));
        QVERIFY(NamedChild<QLineEdit>(w, "txtCDNumber")->text().isEmpty());
        QVERIFY(NamedChild<QLineEdit>(w, "txtTitleHdr")->text().isEmpty());
        QVERIFY(NamedChild<QLabel>(w, "imgFrontCover")->isHidden());
    }

    // Told that another catalogue opens, the window stops its readings and forgets the albums of
    // its track search, which belong to the catalogue left: Find Next beeps and the album stays.
    void otherCatalogueEndsTheTrackSearch()
    {
        MainMenu &w = loadForSearching();
        answerSearches({{SearchSelectionName, QStringLiteral("da")}});
        MainAction(w, "mnuFindFirst")->trigger();
        QTRY_COMPARE(RecordCountOf(FormIndexSearch), 3);
        const QString shown = shownAlbum(w);
        w.readTypeAheadLists();
        w.stopCatalogueReads();
        QVERIFY(!w.typeAheadListsReading());
        m_fixture->messages.beeps = 0;
        MainAction(w, "mnuFindNext")->trigger();
        QCOMPARE(m_fixture->messages.beeps, 1);
        QCOMPARE(shownAlbum(w), shown);
    }

    void exitAnsweredNo()
    {
        MainMenu &w = loadWithAlbums();
        w.show();
        gDataChanged = true;
        m_fixture->messages.answer(vbNo);
        ClickCloseBox(&w);
        QVERIFY(w.isVisible());
        QVERIFY(!m_fixture->windows.endedWith.has_value());
        QVERIFY(m_fixture->messages.last().text.contains(QStringLiteral("abandon")));
        MainAction(w, "mnuExit")->trigger();
        QVERIFY(!m_fixture->windows.endedWith.has_value());
    }

    // The main window's command items show the keys their toolbar buttons answer to, named by
    // their captions; Ctrl+N runs New once while New is enabled, and nothing once it is not.
    void menuItemsShowTheirKeys()
    {
        MainMenu &w = loadWithAlbums();
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const MenuKeys shown = MenuKeysOf(&w);
        QCOMPARE(shown.misnamed, QStringList());
        for (const auto &[item, key] : {std::pair{"mnuNew", QKeySequence::New}, {"mnuSave", QKeySequence::Save},
                                        {"mnuPrint", QKeySequence::Print}, {"mnuFindFirst", QKeySequence::Find},
                                        {"mnuFindNext", QKeySequence::FindNext}})
            QCOMPARE(shown.keys.value(QString::fromLatin1(item)), QKeySequence(key));
        QCOMPARE(shown.keys.value("mnuContents"), QKeySequence(Qt::Key_F1));

        int runs = 0;
        connect(WindowToolbar(&w), &QToolBar::actionTriggered, &w, [&runs] { ++runs; });
        QVERIFY(MainAction(w, "mnuNew")->isEnabled());
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(runs, 1);
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QVERIFY(!MainAction(w, "mnuNew")->isEnabled());
        QTest::keyClick(&w, Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(runs, 1);
    }

    // Alt+F opens the File menu every time: the hidden Find heading, which Qt's menu bar would
    // give every other press of its letter, has none.
    void altLetterOpensTheShownHeadingsMenu()
    {
        MainMenu &w = loadWithAlbums();
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QVERIFY(!MainAction(w, "mnuFind")->isVisible());
        QStringList opened;
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(&w, Qt::Key_F, Qt::AltModifier);
            const QWidget *menu = QApplication::activePopupWidget();
            const QAction *heading = w.menuBar()->activeAction();
            opened << (menu ? menu->objectName()
                            : (heading ? heading->objectName() : QStringLiteral("no heading")) + " (not shown)");
            // Escape closes the menu, a second one leaves the menu bar.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QCOMPARE(opened, (QStringList{"mnuFile", "mnuFile"}));
    }

    void printOpensTheReportMenu()
    {
        MainMenu &w = loadWithAlbums();
        w.show();
        gCurrentTapeNumber = QStringLiteral("T1");
        QStringList shown;
        windowSeams().reportMenu = [&] { shown << gReportForm + u'/' + gCurrentTapeNumber; };
        MainAction(w, "mnuPrint")->trigger();
        ToolbarButton(&w, QStringLiteral("print"))->trigger();
        windowSeams().reportMenu = nullptr;
        QCOMPARE(shown, (QStringList{"MainMenu/", "MainMenu/"}));
    }

    void exitAnsweredYes_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::newRow("unsaved changes, Yes") << true;
        QTest::newRow("nothing changed") << false;
    }
    void exitAnsweredYes()
    {
        QFETCH(bool, changed);
        MainMenu &w = loadWithAlbums();
        gDataChanged = changed;
        m_fixture->messages.clear();
        m_fixture->messages.answer(vbYes);
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, w.mnuExit_Click());
        QCOMPARE(m_fixture->windows.endedWith, std::optional<int>(0));
        QCOMPARE(m_fixture->messages.boxes.size(), changed ? 1 : 0);
        QVERIFY(m_fixture->windows.unloaded.contains(QStringLiteral("MainMenu")));
    }

    void logic_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("price") << PriceText(12.5) << "$12.50";
        QTest::newRow("negative price") << PriceText(-3) << "($3.00)";
        QTest::newRow("thousands") << PriceText(1234.5) << "$1,234.50";
        QTest::newRow("no price") << PriceText(QVariant()) << "";
        QTest::newRow("date") << PurchaseDateText(QDate(2024, 3, 5)) << "03/05/2024";
        QTest::newRow("sorted by title") << AlbumView{0, {}, AlbumOrder::ByTitle}.query()
                                         << "SELECT * FROM ZORVAK ORDER BY Title, [Artist/Composer]";
        QTest::newRow("category by artist") << AlbumView{5, "Folk", AlbumOrder::ByArtist}.query()
                                            << "SELECT * FROM ZORVAK WHERE Type = 5 ORDER BY [Artist/Composer], Title";
        QTest::newRow("category label") << AlbumView{5, "Folk", AlbumOrder::ByTitle}.label()
                                        << "Viewing All 'Folk' CD's";
        QTest::newRow("all label") << AlbumView{-1, "<All CD's>", AlbumOrder::ByTitle}.label() << "Viewing All CD's";
        QTest::newRow("criterion") << CDNumberCriterion("O'B") << "CDNumber = 'O''B'";
        QTest::newRow("article 4") << TitleArticle(4) << "";
        QTest::newRow("one folder") << MoreMP3DirectoriesText(1, "X") << "";
    }
    void logic()
    {
        QFETCH(QString, actual);
        QTEST(actual, "expected");
    }
};

ZV_TEST_MAIN(TestMainMenu)
#include "tst_mainmenu.moc"
