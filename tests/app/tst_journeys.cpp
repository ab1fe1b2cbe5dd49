// A user's journeys through the real program: each start is a copy of this executable, named as
// the program, in a fresh copy of the delivered program folder. It runs the program's own start-up
// under the program's application object and then one step of a journey on the real widgets
// (typing, the toolbar, the menus), with message boxes answered from a script. The test then reads
// what was stored through a connection of its own.
#include "app/application.h"
#include "app/programstart.h"
#include "app/startup.h"
#include "browsechecks.h"
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "closebox.h"
#include "controltables.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/mainwindow.h"
#include "core/programend.h"
#include "corewindows/frmdatabase.h"
#include "corewindows/frmlogoff.h"
#include "dvd/dvdrecord.h"
#include "dvd/frmdvdfile.h"
#include "dvd/frmvendors.h"
#include "editchecks.h"
#include "findchecks.h"
#include "framework/frameworkglobals.h"
#include "framework/frmsearch.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "hungsoundserver.h"
#include "keyboardtypist.h"
#include "leftdialog.h"
#include "mainmenufixture.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "mp3maker.h"
#include "opencatalogue.h"
#include "pdftext.h"
#include "platform/messages.h"
#include "platform/qtmessages.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"
#include "playerchecks.h"
#include "programundertest.h"
#include "recordings/frmcreatetape.h"
#include "recordings/frmmp3directories.h"
#include "recordingwindows.h"
#include "reports/frmreports.h"
#include "reports/modreports.h"
#include "scriptedmessages.h"
#include "tcprelay.h"
#include "windowcontrols.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QImage>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <cstdio>
#include <optional>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Runs a statement on a catalogue file through a connection of its own (never the program's); the
// first column of its rows.
QStringList storedRows(const QString &catalogue, const QString &sql)
{
    QStringList result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("journey"));
        db.setDatabaseName(catalogue);
        if (db.open()) {
            QSqlQuery query(sql, db);
            while (query.next())
                result << query.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("journey"));
    return result;
}

// The line a step writes when the test must act (another program's part of the journey) before
// the step goes on; the test answers with an empty line once it has.
constexpr char AskTest[] = "ZV_JOURNEY_ASK ";

// ---------------------------------------------------------------------------------------------
// In the program: the steps of the journeys.

struct Session {
    Session()
    {
        // A database window that no step expects would be asked again and again.
        windows.onShowModal = [](QWidget *shown) {
            if (qobject_cast<frmDatabase *>(shown))
                zorvaks::windows().endProgram(ExitCodeFatal);
            return 0;
        };
    }
    ScriptedMessages messages;
    RecordingWindows windows;
    MainMenu &main() { return *qobject_cast<MainMenu *>(MainWindow().widget()); }
    QString boxTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : messages.boxes)
            texts << box.text;
        return texts.join(u'\n');
    }
};

struct Step {
    // Scripts what the start-up will show (the database window, say); may be empty.
    std::function<void(Session &)> beforeStart;
    std::function<void(Session &)> afterStart;
};

// What the user types: into the field, replacing what it holds.
void type(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
}

// A toolbar button of the window, pressed by its caption.
void press(QWidget *window, const QString &caption)
{
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        for (QAction *action : bar->actions()) {
            if (action->text() != caption)
                continue;
            QVERIFY2(action->isEnabled(), qPrintable(caption + " is disabled"));
            QTest::mouseClick(bar->widgetForAction(action), Qt::LeftButton);
            return;
        }
    }
    QFAIL(qPrintable("no toolbar button " + caption));
}

// Saves what was entered, with the answers to the questions the save asks, in order.
void save(Session &s, std::initializer_list<int> answers = {})
{
    s.messages.clear();
    for (int answer : answers)
        s.messages.answer(answer);
    press(&s.main(), QStringLiteral("Save Record"));
}

// The new album of the add-album journey: album, a track on each of two discs, purchase data.
void addAlbum(Session &s)
{
    MainMenu &w = s.main();
    press(&w, QStringLiteral("New Record"));
    type(NamedChild<QLineEdit>(w, "txtCDNumber"), QStringLiteral("J-1"));
    type(NamedChild<QLineEdit>(w, "txtTitle"), QStringLiteral("First Light"));
    type(NamedChild<QLineEdit>(w, "txtCompSort"), QStringLiteral("Mira"));
    type(NamedChild<QLineEdit>(w, "txtDiscs"), QStringLiteral("2"));
    save(s, {vbNo}); // no disc in the drive to read its identifier from
    QCOMPARE(s.boxTexts().section(u'\n', -1), QStringLiteral("Be sure to add 'My CD' information for your new CD"));

    showPage(w, PageTracks);
    const QStringList tracks[] = {{"1", "Dawn", "4:35"}, {"2", "Noon", "3:10"}};
    for (const QStringList &track : tracks) {
        press(&w, QStringLiteral("New Record"));
        type(NamedChild<QLineEdit>(w, "txtDisc"), track[0]);
        type(NamedChild<QLineEdit>(w, "txtTrack"), QStringLiteral("1"));
        type(NamedChild<QLineEdit>(w, "txtSelection"), track[1]);
        type(NamedChild<QLineEdit>(w, "txtTime"), track[2]);
        save(s);
        QVERIFY2(s.messages.boxes.isEmpty(), qPrintable(s.boxTexts()));
    }
    showPage(w, PageMyCDs);
    press(&w, QStringLiteral("New Record"));
    type(NamedChild<QLineEdit>(w, "txtPrice"), QStringLiteral("$9.99"));
    type(NamedChild<QLineEdit>(w, "txtPurchaseDate"), QStringLiteral("06/01/2024"));
    save(s);
    QVERIFY2(s.messages.boxes.isEmpty(), qPrintable(s.boxTexts()));
}

// Browses with the toolbar from the first album to the one with the CD number, unless it shows.
void browseTo(MainMenu &w, const QString &cdNumber)
{
    if (shownAlbum(w) != cdNumber)
        press(&w, QStringLiteral("Move to First Record"));
    for (int moves = 0; shownAlbum(w) != cdNumber && moves < 10; ++moves)
        press(&w, QStringLiteral("Move to Next Record"));
    QCOMPARE(shownAlbum(w), cdNumber);
}

// The album of the add-album journey, browsed to after a restart.
void seeAlbum(Session &s)
{
    MainMenu &w = s.main();
    browseTo(w, QStringLiteral("J-1"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtCDNumber")->text(), QStringLiteral("J-1"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("First Light"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTotalTime_0")->text(), QStringLiteral("07:45"));
    showPage(w, PageMyCDs);
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("$9.99"));
}

// The first album in title order of the fixture's catalogue, ready to change.
void seeFirstAlbum(Session &s)
{
    MainMenu &w = s.main();
    QCOMPARE(shownAlbum(w), QStringLiteral("A400"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtCompSort")->text(), QStringLiteral("Bo"));
    for (QAction *action : w.findChild<QToolBar *>()->actions())
        if (action->toolTip() == QStringLiteral("Modify Record") || action->toolTip() == QStringLiteral("Delete Record"))
            QVERIFY2(action->isEnabled(), qPrintable(action->toolTip()));
}

// Finds the albums with a track title, then deletes the first one found.
void findAndDelete(Session &s)
{
    MainMenu &w = s.main();
    AnswerSearches(s.windows, {{SearchSelectionName, QStringLiteral("dusk")}, {SearchSelectionName, QStringLiteral("dusk")}});
    press(&w, QStringLiteral("Search for Record"));
    QCOMPARE(shownAlbum(w), QStringLiteral("A100"));
    press(&w, QStringLiteral("Find Next Record"));
    QCOMPARE(shownAlbum(w), QStringLiteral("A200"));
    press(&w, QStringLiteral("Search for Record"));
    QCOMPARE(shownAlbum(w), QStringLiteral("A100"));
    s.messages.clear();
    s.messages.answer(vbYes);
    press(&w, QStringLiteral("Delete Record"));
    QCOMPARE(s.messages.boxes.size(), 1);
    QVERIFY(shownAlbum(w) != QStringLiteral("A100"));
}

// A window the main window's menu opens modally, worked while it is open.
template <typename Window> void inModalWindow(Session &s, QAction *menuItem, std::function<void(Window &)> work)
{
    bool worked = false;
    s.windows.onShowModal = [&](QWidget *shown) {
        if (auto *window = qobject_cast<Window *>(shown)) {
            window->show();
            work(*window);
            window->Return();
            worked = true;
        }
        return 0;
    };
    menuItem->trigger();
    QVERIFY(worked);
}

// A DVD with the date it was last viewed, and a store.
void dvdAndStore(Session &s)
{
    inModalWindow<frmDVDFile>(s, MainAction(s.main(), "mnuDVDs"), [](frmDVDFile &dvd) {
        press(&dvd, QStringLiteral("New Record"));
        type(dvd.txtUPCCode, QStringLiteral("555"));
        type(dvd.txtTitle, QStringLiteral("An Ideal Husband"));
        type(dvd.txtViewDate, QStringLiteral("05/06/2022"));
        press(&dvd, QStringLiteral("Save Record"));
    });
    inModalWindow<frmVendors>(s, MainAction(s.main(), "mnuVendors"), [](frmVendors &stores) {
        press(&stores, QStringLiteral("New Record"));
        type(stores.txtSource, QStringLiteral("Vinyl Barn"));
        press(&stores, QStringLiteral("Save Record"));
    });
}

// A store typed in the stores window, which is then left by its close box: No to the question
// keeps the window with the store, which Save stores; Yes closes it with the store dropped.
void closeStoresWindowWithAStoreTyped(Session &s, frmVendors &stores, int answer)
{
    stores.show();
    press(&stores, QStringLiteral("New Record"));
    type(stores.txtSource, answer == vbNo ? QStringLiteral("Kept Store") : QStringLiteral("Dropped Store"));
    s.messages.clear();
    s.messages.answer(answer);
    ClickCloseBox(&stores);
    QCOMPARE(s.messages.boxes.size(), 1);
    QVERIFY2(s.messages.last().text.contains(QStringLiteral("Do you want to abandon the changes")),
             qPrintable(s.boxTexts()));
    if (answer == vbNo) {
        QVERIFY(stores.isVisible());
        press(&stores, QStringLiteral("Save Record"));
        s.messages.clear();
        ClickCloseBox(&stores);
        QVERIFY2(s.messages.boxes.isEmpty(), qPrintable(s.boxTexts()));
    }
    QVERIFY(!stores.isVisible());
}

// The stores window opened twice, left by its close box each time: No, then Yes.
void storesWindowClosedWithAChange(Session &s)
{
    for (const int answer : {int(vbNo), int(vbYes)}) {
        bool worked = false;
        s.windows.onShowModal = [&](QWidget *shown) {
            if (auto *stores = qobject_cast<frmVendors *>(shown)) {
                closeStoresWindowWithAStoreTyped(s, *stores, answer);
                worked = true;
            }
            return 0;
        };
        MainAction(s.main(), "mnuVendors")->trigger();
        QVERIFY(worked);
        if (QTest::currentTestFailed())
            return;
    }
}

// Side A of the first tape recorded from the added album.
void recordTape(Session &s)
{
    MainMenu &w = s.main();
    browseTo(w, QStringLiteral("J-1"));
    MainAction(w, "mnuCreateTape")->trigger();
    QPointer<frmCreateTape> tape;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<frmCreateTape *>(top); window && window->isVisible())
            tape = window;
    QVERIFY(tape);
    tape->optTapeMode[0]->click();
    tape->cboTapeNumber->setCurrentIndex(tape->cboTapeNumber->findText(QStringLiteral("T001")));
    type(tape->txtTitle[0], QStringLiteral("Night drive"));
    s.messages.clear();
    QTest::mouseClick(tape->cmdCreate, Qt::LeftButton);
    QCOMPARE(s.messages.boxes.size(), 1);
    QVERIFY2(s.messages.last().text.startsWith(QStringLiteral("Total Time Recorded on side 'A' = 07:45.")),
             qPrintable(s.boxTexts()));
    s.messages.answer(vbYes);
    tape->Return();
    QVERIFY(w.isVisible());
}

// The play list of the album on screen, written to the PDF file the test names.
void playListToPdf(Session &s)
{
    MainMenu &w = s.main();
    browseTo(w, QStringLiteral("J-1"));
    const QString pdf = qEnvironmentVariable("ZV_JOURNEY_VALUE");
    SetPdfFileChooser([pdf](const QString &, const QString &) { return pdf; });
    s.messages.clear();
    bool chosen = false;
    s.windows.onShowModal = [&chosen](QWidget *shown) {
        if (auto *menu = qobject_cast<frmReports *>(shown)) {
            menu->cboReportNames->setCurrentIndex(
                menu->cboReportNames->findText(QStringLiteral("CD Play List - Current CD")));
            chosen = menu->cboReportNames->currentIndex() >= 0;
            menu->mnuPDF_Click();
            menu->mnuReturn_Click();
        }
        return 0;
    };
    press(&w, QStringLiteral("Print Reports"));
    QVERIFY(chosen);
    // The file is written without a word.
    QVERIFY2(s.messages.boxes.isEmpty(), qPrintable(s.boxTexts()));
}

// A page's tab, clicked.
void clickPage(MainMenu &w, int page)
{
    QTabBar *bar = PageTabs(w)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    QCOMPARE(PageTabs(w)->currentIndex(), page);
}

// Typed where the keyboard is, key by key, as a user types without looking; a Tab moves on, and
// another control character is Ctrl and its letter (0x13 Ctrl+S). A command key may close the
// window it was typed in: its release then goes nowhere.
void typeOn(const QString &text)
{
    for (const QChar c : text) {
        QPointer<QWidget> target = QApplication::focusWidget();
        QVERIFY2(target, "the keyboard is nowhere");
        if (c == u'\t') {
            QTest::keyClick(target, Qt::Key_Tab, Qt::NoModifier, 20);
        } else if (c.unicode() >= 1 && c.unicode() <= 26) {
            const auto key = Qt::Key(Qt::Key_A + c.unicode() - 1);
            QTest::keyPress(target, key, Qt::ControlModifier, 20);
            if (target)
                QTest::keyRelease(target, key, Qt::ControlModifier);
        } else {
            QTest::keyClicks(target, QString(c), Qt::NoModifier, 20);
        }
    }
}

// The text of a window's status line.
QString statusOf(QWidget *window)
{
    return window->findChild<StatusBar *>()->panelText(1);
}

// Deletes the record on screen, the user agreeing; the status line then shows the position.
void deleteShown(Session &s, QWidget *window, const QString &position)
{
    s.messages.clear();
    s.messages.answer(vbYes);
    press(window, QStringLiteral("Delete Record"));
    QCOMPARE(statusOf(window), position);
}

// Delete stays with the album and track pages however often the pages are switched; on the
// purchase page it is not offered.
void deleteAfterPageSwitches(Session &s)
{
    MainMenu &w = s.main();
    browseTo(w, QStringLiteral("A100"));
    QAction *button = ToolbarButton(&w, QStringLiteral("delete"));
    QAction *item = MainAction(w, "mnuDelete");
    const auto offered = [&] {
        return button->isVisible() && button->isEnabled() && item->isVisible() && item->isEnabled();
    };
    QVERIFY(offered());
    for (int page : {PageTracks, PageCD, PageMyCDs, PageCD, PageTracks, PageMyCDs, PageTracks, PageCD}) {
        clickPage(w, page);
        if (page == PageMyCDs)
            QVERIFY(!button->isVisible() && !item->isVisible());
        else
            QVERIFY2(offered(), qPrintable(QStringLiteral("page %1").arg(page)));
    }
    s.messages.clear();
    s.messages.answer(vbYes);
    press(&w, QStringLiteral("Delete Record"));
    QCOMPARE(s.messages.boxes.size(), 1);
    QVERIFY(shownAlbum(w) != QStringLiteral("A100"));
}

// A store added in the stores window while a purchase is changed or entered: the store chosen
// stays chosen, and the new one is offered.
void storeKeptOverStoresWindow(Session &s)
{
    MainMenu &w = s.main();
    QComboBox *store = NamedChild<QComboBox>(w, "cboStore");
    const auto addStore = [&s, &w](const QString &name) {
        inModalWindow<frmVendors>(s, MainAction(w, "mnuVendors"), [name](frmVendors &stores) {
            press(&stores, QStringLiteral("New Record"));
            type(stores.txtSource, name);
            press(&stores, QStringLiteral("Save Record"));
        });
    };
    browseTo(w, QStringLiteral("A100"));
    clickPage(w, PageMyCDs);
    QCOMPARE(store->currentText(), QStringLiteral("Mail Order"));
    press(&w, QStringLiteral("Modify Record"));
    addStore(QStringLiteral("Attic Sale"));
    QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeModify));
    QCOMPARE(store->currentText(), QStringLiteral("Mail Order"));
    QVERIFY(store->findText(QStringLiteral("Attic Sale")) >= 0);
    type(NamedChild<QLineEdit>(w, "txtPrice"), QStringLiteral("$11.00"));
    save(s);
    QVERIFY2(s.messages.boxes.isEmpty(), qPrintable(s.boxTexts()));

    clickPage(w, PageCD);
    browseTo(w, QStringLiteral("A300"));
    clickPage(w, PageMyCDs);
    press(&w, QStringLiteral("New Record"));
    type(NamedChild<QLineEdit>(w, "txtPurchaseDate"), QStringLiteral("07/04/2024"));
    store->setCurrentIndex(store->findText(QStringLiteral("Corner Records")));
    addStore(QStringLiteral("Bargain Bin"));
    QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeNew));
    QCOMPARE(store->currentText(), QStringLiteral("Corner Records"));
    QVERIFY(store->findText(QStringLiteral("Bargain Bin")) >= 0);
    save(s);
    QVERIFY2(s.messages.boxes.isEmpty(), qPrintable(s.boxTexts()));
}

// New on the purchase page, then the purchase typed straight away: date, Tab, price.
void typePurchaseAfterNew(Session &s)
{
    MainMenu &w = s.main();
    // The user's window has the keyboard.
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    browseTo(w, QStringLiteral("A300"));
    clickPage(w, PageMyCDs);
    press(&w, QStringLiteral("New Record"));
    typeOn(QStringLiteral("06/01/2024\t$7.50"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPurchaseDate")->text(), QStringLiteral("06/01/2024"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("$7.50"));
    save(s);
    QVERIFY2(s.messages.boxes.isEmpty(), qPrintable(s.boxTexts()));
}

// Tracks typed one after another: one saved with Ctrl+S and the next started at once with Ctrl+N,
// the cursor still in the artist box; the next saved by leaving its artist box, which starts
// another, whose first field gets what is typed on.
void typeTracksOneAfterAnother(Session &s)
{
    MainMenu &w = s.main();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    browseTo(w, QStringLiteral("A200"));
    clickPage(w, PageTracks);
    press(&w, QStringLiteral("New Record"));
    typeOn(QStringLiteral("Dawn\t4:35\tZed\x13\x0eNoon\t3:10\tZed\tDusk"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtSelection")->text(), QStringLiteral("Dusk"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTrack")->text(), QStringLiteral("3"));
    QVERIFY2(s.messages.boxes.isEmpty(), qPrintable(s.boxTexts()));
}

// A liner note pasted as the review of a purchase, longer than the server's column holds (22,000
// Japanese letters): Save names the field and why, the purchase stays on screen in New; the note
// pasted again shorter is saved.
void pasteLongReview(Session &s)
{
    MainMenu &w = s.main();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    clickPage(w, PageMyCDs);
    press(&w, QStringLiteral("New Record"));
    typeOn(QStringLiteral("06/01/2024\t$7.50\t"));
    auto *review = NamedChild<QPlainTextEdit>(w, "txtReview");
    const auto paste = [review](const QString &note) {
        review->setFocus();
        review->selectAll();
        QApplication::clipboard()->setText(note);
        QTest::keyClick(review, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(review->toPlainText(), note);
    };
    const QString note(22000, QChar(0x65e5));
    paste(note);
    save(s);
    QCOMPARE(s.messages.boxes.size(), 1);
    const QString said = s.messages.last().text;
    QVERIFY2(said.startsWith(QStringLiteral("The Review entry cannot be stored: it is longer than the catalogue ")),
             qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("still on screen")), qPrintable(said));
    QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeNew));
    QCOMPARE(QApplication::focusWidget(), review);
    QCOMPARE(review->toPlainText(), note);
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("$7.50"));

    paste(note.left(21000));
    save(s);
    QVERIFY2(s.messages.boxes.isEmpty(), qPrintable(s.boxTexts()));
    QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeView));
}

// The status line's position and count after saves, page switches, moves, a find and a delete,
// on the album and purchase pages, from the delivered empty catalogue on.
void positionsAndCounts(Session &s)
{
    MainMenu &w = s.main();
    const QStringList titles{"Alpha", "Bravo", "Charlie"};
    for (int i = 0; i < titles.size(); ++i) {
        press(&w, QStringLiteral("New Record"));
        type(NamedChild<QLineEdit>(w, "txtCDNumber"), QStringLiteral("C-%1").arg(i + 1));
        type(NamedChild<QLineEdit>(w, "txtTitle"), titles.at(i));
        save(s, {vbNo}); // no disc to read now
        QCOMPARE(shownAlbum(w), QStringLiteral("C-%1").arg(i + 1));
        QCOMPARE(statusOf(&w), QStringLiteral("Record %1 of %1").arg(i + 1));
    }
    clickPage(w, PageTracks);
    clickPage(w, PageCD);
    QCOMPARE(statusOf(&w), QStringLiteral("Record 3 of 3"));
    press(&w, QStringLiteral("Move to Prior Record"));
    QCOMPARE(statusOf(&w), QStringLiteral("Record 2 of 3"));

    AnswerSearches(s.windows, {{SearchCDTitle, QStringLiteral("Alpha")}});
    press(&w, QStringLiteral("Search for Record"));
    QCOMPARE(shownAlbum(w), QStringLiteral("C-1"));
    press(&w, QStringLiteral("Move to Next Record"));
    QCOMPARE(statusOf(&w), QStringLiteral("Record 2 of 3"));

    MainAction(w, "mnuView_2")->trigger(); // by artist: none has one, the album stays
    QCOMPARE(shownAlbum(w), QStringLiteral("C-2"));
    press(&w, QStringLiteral("Move to Last Record"));
    QCOMPARE(statusOf(&w), QStringLiteral("Record 3 of 3"));
    const QString last = shownAlbum(w);
    deleteShown(s, &w, QStringLiteral("Record 2 of 2"));
    QVERIFY(shownAlbum(w) != last);
    press(&w, QStringLiteral("Move to First Record"));
    QCOMPARE(statusOf(&w), QStringLiteral("Record 1 of 2"));

    clickPage(w, PageMyCDs);
    QCOMPARE(statusOf(&w), QStringLiteral("Dataset is Empty"));
    press(&w, QStringLiteral("New Record"));
    type(NamedChild<QLineEdit>(w, "txtPurchaseDate"), QStringLiteral("06/01/2024"));
    save(s);
    QCOMPARE(statusOf(&w), QStringLiteral("Record 1 of 1"));
    clickPage(w, PageCD);
    clickPage(w, PageMyCDs);
    QCOMPARE(statusOf(&w), QStringLiteral("Record 1 of 1"));
}

// Moves, a find and a delete in the DVD window, over three DVDs.
void dvdPositions(Session &s, frmDVDFile &dvd)
{
    press(&dvd, QStringLiteral("Move to Next Record"));
    QCOMPARE(statusOf(&dvd), QStringLiteral("Record 2 of 3"));
    press(&dvd, QStringLiteral("Search for Record"));
    QCOMPARE(dvd.txtTitle->text(), QStringLiteral("Cobalt"));
    press(&dvd, QStringLiteral("Move to Prior Record"));
    QCOMPARE(statusOf(&dvd), QStringLiteral("Record 2 of 3"));
    press(&dvd, QStringLiteral("Move to Next Record"));
    QCOMPARE(statusOf(&dvd), QStringLiteral("Record 3 of 3"));
    deleteShown(s, &dvd, QStringLiteral("Record 2 of 2"));
}

// The same in the DVD window (three DVDs stored before the start) and the stores window.
void positionsInDvdAndStores(Session &s)
{
    MainMenu &w = s.main();
    bool worked = false;
    s.windows.onShowModal = [&](QWidget *shown) {
        if (auto *search = qobject_cast<frmSearch *>(shown)) {
            search->cboSearchOption->setCurrentIndex(search->cboSearchOption->findData(int(DvdSearchTitle)));
            search->SearchText->setText(QStringLiteral("Cobalt"));
            search->cmdOption[2]->click();
            return 1;
        }
        if (auto *dvd = qobject_cast<frmDVDFile *>(shown)) {
            dvd->show();
            dvdPositions(s, *dvd);
            dvd->Return();
            worked = true;
        }
        return 0;
    };
    MainAction(w, "mnuDVDs")->trigger();
    QVERIFY(worked);

    inModalWindow<frmVendors>(s, MainAction(w, "mnuVendors"), [&s](frmVendors &stores) {
        for (const char *name : {"Beta Shop", "Alpha Shop", "Gamma Shop"}) {
            press(&stores, QStringLiteral("New Record"));
            type(stores.txtSource, QLatin1String(name));
            press(&stores, QStringLiteral("Save Record"));
        }
        press(&stores, QStringLiteral("Move to Last Record"));
        QCOMPARE(statusOf(&stores), QStringLiteral("Record 3 of 3"));
        deleteShown(s, &stores, QStringLiteral("Record 2 of 2"));
    });
}

// Asks the test to act now and waits until it has.
void askTest(const char *request)
{
    std::printf("\n%s%s\n", AskTest, request);
    std::fflush(stdout);
    char answer[8];
    QVERIFY(std::fgets(answer, sizeof answer, stdin));
}

// The catalogue file in this copy's program folder, and its album's title and label as stored.
QString ownCatalogue()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("ZorvaksDB.mdb"));
}
QStringList storedTitleAndLabel(const QString &cdNumber)
{
    return storedRows(ownCatalogue(),
                      QStringLiteral("SELECT Title || '|' || IFNULL(Label, '') FROM ZORVAK WHERE CDNumber = '%1'")
                          .arg(cdNumber));
}

// The other user: a new title for the album A300.
void changeTitle(Session &s)
{
    MainMenu &w = s.main();
    browseTo(w, QStringLiteral("A300"));
    press(&w, QStringLiteral("Modify Record"));
    type(NamedChild<QLineEdit>(w, "txtTitle"), QStringLiteral("Their Title"));
    save(s, {vbNo}); // no disc to read now
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
}

// This user, whose screen shows the album since before the other user's save, changes only its
// label: the save is refused and said, the edit stays; on Yes the stored album shows, and the
// change made on it is saved with the other user's.
void olderScreenSavesLabel(Session &s)
{
    MainMenu &w = s.main();
    browseTo(w, QStringLiteral("A300"));
    press(&w, QStringLiteral("Modify Record"));
    askTest("the other user saves a new title");
    QCOMPARE(storedTitleAndLabel(QStringLiteral("A300")), QStringList{"Their Title|Blue Hour"});

    type(NamedChild<QLineEdit>(w, "txtLabelName"), QStringLiteral("My Label"));
    save(s, {vbNo, vbNo}); // no disc to read now; keep my changes on screen
    const QString text = s.messages.last().text;
    QVERIFY2(text.startsWith(QStringLiteral("Another user has changed this record in the catalogue '") +
                             ownCatalogue() + u'\''),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Do you want to see the record as it is stored now?")), qPrintable(text));
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtLabelName")->text(), QStringLiteral("My Label"));
    QCOMPARE(storedTitleAndLabel(QStringLiteral("A300")), QStringList{"Their Title|Blue Hour"});

    save(s, {vbNo, vbYes});
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("Their Title"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtLabelName")->text(), QStringLiteral("Blue Hour"));
    press(&w, QStringLiteral("Modify Record"));
    type(NamedChild<QLineEdit>(w, "txtLabelName"), QStringLiteral("My Label"));
    save(s, {vbNo});
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    QCOMPARE(storedTitleAndLabel(QStringLiteral("A300")), QStringList{"Their Title|My Label"});
}

// A read-only catalogue: nothing on the toolbar or the menu offers an edit.
void readOnlyOffersNoEdit(Session &s)
{
    MainMenu &w = s.main();
    for (const char *command : {"new", "modify", "delete", "save"})
        QVERIFY2(!ToolbarButton(&w, QLatin1String(command))->isEnabled(), command);
    for (QAction *item : {MainAction(w, "mnuNew"), MainAction(w, "mnuModify"), MainAction(w, "mnuDelete")})
        QVERIFY2(!item->isEnabled(), qPrintable(item->objectName()));
}

// A save the catalogue refuses (the test makes the fault the step's value names): the window, the
// mode and the entry stay, the message names the catalogue and what is wrong, nothing is written.
// Once the fault is gone, the same edit saves.
void saveRefused(Session &s)
{
    const QString fault = qEnvironmentVariable("ZV_JOURNEY_VALUE");
    MainMenu &w = s.main();
    browseTo(w, QStringLiteral("A300"));
    const QStringList stored = storedTitleAndLabel(QStringLiteral("A300"));
    // A read-only catalogue offers neither Modify nor Save: their commands, as a script would still
    // run them.
    const bool offered = fault != u"read-only";
    if (offered)
        press(&w, QStringLiteral("Modify Record"));
    else
        w.mnuModify_Click();
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
    if (offered)
        askTest("make the fault");
    type(NamedChild<QLineEdit>(w, "txtTitle"), QStringLiteral("Not stored"));
    if (offered) {
        save(s, {vbNo}); // no disc to read now
    } else {
        s.messages.clear();
        s.messages.answer(vbNo);
        w.mnuSave_Click();
    }
    const QString said = fault == u"read-only" ? QStringLiteral("' is read-only")
                         : fault == u"locked"  ? QStringLiteral("' is in use by another program")
                                               : QStringLiteral("' is no longer there");
    const QString text = s.messages.last().text;
    QVERIFY2(text.startsWith(QStringLiteral("The catalogue ")) && text.contains(ownCatalogue() + said),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("still on screen")), qPrintable(text));
    QCOMPARE(s.messages.boxes.size(), 2); // the disc question, then this
    QVERIFY(w.isVisible());
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("Not stored"));
    if (!offered)
        return;
    askTest("end the fault");
    QCOMPARE(storedTitleAndLabel(QStringLiteral("A300")), stored);
    if (fault != u"locked")
        return;
    save(s, {vbNo});
    QCOMPARE(gReturnCode, 0);
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
}

// The ripped album's tracks played, stopped and left, then the program ended by the window's close
// box, beside a sound output as ZV_JOURNEY_VALUE says: "hung", a server that takes the connection
// and never answers; anything else, a server address where none listens. Each step answers at once.
void playTracksThenEnd(Session &s)
{
    std::optional<HungSoundServer> hung;
    if (qEnvironmentVariable("ZV_JOURNEY_VALUE") == u"hung") {
        hung.emplace();
        QVERIFY2(hung->error().isEmpty(), qPrintable(hung->error()));
    } else {
        qputenv("PULSE_SERVER", "unix:" + QFile::encodeName(QCoreApplication::applicationDirPath()) + "/no-server");
    }
    MainMenu &w = s.main();
    CheckPlayerAnswersAtOnce(w, hung ? &*hung : nullptr);
    if (QTest::currentTestFailed())
        return;
    // The test times the end from here: the program's own, not the journey's recorded one.
    askTest("the program ends");
    setWindows(nullptr);
    ClickCloseBox(&w);
    QFAIL("the program went on after its window was closed");
}

// The MP3 folders window of the ripped album shown (Alt+D): its first row's Browse left without a
// choice (ZV_JOURNEY_VALUE: "cancel" for the dialog's Cancel button, "escape" for Escape; with
// "typed", a folder is typed into the row first), then Ctrl+S and Ctrl+W as the keys come.
void browseLeftThenSave(Session &s)
{
    const QStringList value = qEnvironmentVariable("ZV_JOURNEY_VALUE").split(u' ');
    LeftDialog user{value.value(0) == u"escape" ? DialogLeft::Escape : DialogLeft::CancelButton};
    const auto work = [&](QPointer<frmMP3Directories> folders) {
        folders->show();
        QApplication::setActiveWindow(folders);
        QVERIFY2(QTest::qWaitForWindowActive(folders), "the MP3 folders window has no keyboard");
        QLineEdit *row = folders->txtMP3Directory[0];
        if (value.contains(QStringLiteral("typed"))) {
            QTest::mouseClick(row, Qt::LeftButton);
            row->selectAll();
            typeOn(QStringLiteral("Typed/"));
        }
        QTest::mouseClick(folders->cmdBrowse[0], Qt::LeftButton);
        QVERIFY2(user.left, "the file dialog was not left by the user");
        QTRY_COMPARE(QApplication::activeWindow(), folders.data());
        typeOn(QStringLiteral("\x13")); // Ctrl+S
        // Nothing to save leaves the window open; Return then closes it without a question.
        if (folders && folders->isVisible())
            typeOn(QStringLiteral("\x17")); // Ctrl+W
        QVERIFY2(!folders || !folders->isVisible(), qPrintable(s.boxTexts()));
    };
    bool worked = false;
    s.windows.onShowModal = [&](QWidget *shown) {
        if (qobject_cast<QFileDialog *>(shown))
            return user(shown);
        if (auto *folders = qobject_cast<frmMP3Directories *>(shown)) {
            worked = true;
            work(folders);
        }
        return 0;
    };
    MainMenu &w = s.main();
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_D, Qt::AltModifier);
    QVERIFY(worked);
}

// The MP3 folders window of the ripped album shown (Alt+D): its first row's Browse answered by the
// cover file's name typed into the dialog and Return pressed at once, then Ctrl+S typed as the
// display types it. Back on the main window, the rip's picture is offered once, answered No.
void browseTypedThenSave(Session &s)
{
    TypedFileName user{QStringLiteral("Harbour/Lights/Folder.jpg")};
    s.messages.answer(vbNo);
    bool worked = false;
    s.windows.onShowModal = [&](QWidget *shown) {
        if (qobject_cast<QFileDialog *>(shown))
            return user(shown);
        if (QPointer<frmMP3Directories> folders = qobject_cast<frmMP3Directories *>(shown)) {
            worked = true;
            folders->show();
            QApplication::setActiveWindow(folders);
            [&] {
                QVERIFY2(QTest::qWaitForWindowActive(folders), "the MP3 folders window has no keyboard");
                QTest::mouseClick(folders->cmdBrowse[0], Qt::LeftButton);
                QVERIFY2(user.chosen, "no file was chosen in the file dialog");
                QTRY_COMPARE(QApplication::activeWindow(), folders.data());
                KeyboardTypist::type(QStringLiteral("\x13"), 0, 150); // Ctrl+S
                QTRY_VERIFY2(!folders || !folders->isVisible(), "Ctrl+S left the window open");
            }();
        }
        return 0;
    };
    MainMenu &w = s.main();
    QTRY_COMPARE(QApplication::activeWindow(), &w);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w, Qt::Key_D, Qt::AltModifier);
    QVERIFY(worked);
    QCOMPARE(s.boxTexts(), QStringLiteral("A Graphic exists for this CD as created from a MP3 Rip process.\r\n"
                                          "Would you like to use this graphic in your application?"));
}

// The database window the start-up shows: the provider picked and the fields typed as given, then
// the connection built. With useLocalDatabase, the logoff window's "use the local database" is
// pressed first.
std::function<void(Session &)> chooseInDatabaseWindow(int provider, QMap<QString, QString> fields,
                                                      bool useLocalDatabase = false)
{
    return [provider, fields, useLocalDatabase](Session &s) {
        s.windows.onShowModal = [provider, fields, useLocalDatabase](QWidget *shown) {
            if (auto *logoff = qobject_cast<frmLogoff *>(shown); logoff && useLocalDatabase)
                QTest::mouseClick(logoff->cmdLocalDB, Qt::LeftButton);
            auto *window = qobject_cast<frmDatabase *>(shown);
            if (!window)
                return 0;
            window->cboDataProvider->setCurrentIndex(window->cboDataProvider->findData(provider));
            for (auto it = fields.begin(); it != fields.end(); ++it)
                type(window->findChild<QLineEdit *>(it.key()), it.value());
            QTest::mouseClick(window->cmdBuildConnection, Qt::LeftButton);
            return 0;
        };
    };
}

// Real message boxes, each answered by a click on its button once it shows: the next scripted
// answer, else its default button. Every box's first line is written out as it shows, so that the
// test sees what was asked even where the program ends.
class ClickedBoxes : public Messages {
public:
    void answer(int vbAnswer) { m_answers.enqueue(vbAnswer); }

    int msgBox(const QString &text, int style, const QString &title) override
    {
        std::printf("box: %s\n", qPrintable(text.section(CrLf, 0, 0)));
        std::fflush(stdout);
        const QMessageBox::StandardButton button =
            (m_answers.isEmpty() ? defaultAnswerOfStyle(style) : m_answers.dequeue()) == vbCancel ? QMessageBox::Cancel
                                                                                                 : QMessageBox::Ok;
        auto *click = new QTimer(qApp);
        QObject::connect(click, &QTimer::timeout, click, [click, text, button] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || box->text() != text || !box->button(button))
                return;
            click->stop();
            click->deleteLater();
            QTest::mouseClick(box->button(button), Qt::LeftButton);
        });
        click->start(10);
        return m_real.msgBox(text, style, title);
    }
    std::optional<QString> inputBox(const QString &prompt, const QString &, const QString &) override
    {
        std::printf("input box: %s\n", qPrintable(prompt));
        return std::nullopt;
    }
    void beep() override {}
    void setHourglass(bool on) override { m_real.setHourglass(on); }
    void yield() override { m_real.yield(); }

private:
    QtMessages m_real;
    QQueue<int> m_answers;
};

// The program's own modal windows; a window it shows is handed to the test once it is up. The user
// is in another program meanwhile: none of this program's windows has the keyboard when one opens.
class WorkedWindows : public QtWindowService {
public:
    std::function<void(QWidget *)> onShown;

    int showModal(QWidget *window) override
    {
        QApplication::setActiveWindow(nullptr);
        QTimer::singleShot(0, window, [this, window] { onShown(window); });
        return QtWindowService::showModal(window);
    }
};

// No catalogue in the program folder: in the database window the user tries a file that is not
// there, then leaves the window (ZV_JOURNEY_VALUE: "escape", "button" or "menu", then the answer
// "OK" or "CANCEL" to "You have not selected a database location"). OK brings the window back,
// where the catalogue moved elsewhere is chosen.
void leaveDatabaseWindowAfterFailedAttempt(Session &)
{
    static ClickedBoxes boxes;
    static WorkedWindows windows;
    const QStringList value = qEnvironmentVariable("ZV_JOURNEY_VALUE").split(u' ');
    const QString way = value.value(0);
    const QDir folder(QCoreApplication::applicationDirPath());
    boxes.answer(vbOK); // to "Could not find file": the window stays for another try
    boxes.answer(value.value(1) == u"OK" ? vbOK : vbCancel);
    setMessages(&boxes);
    setWindows(&windows);
    windows.onShown = [way, folder, shown = 0](QWidget *window) mutable {
        auto *database = qobject_cast<frmDatabase *>(window);
        if (!database || !database->isVisible())
            return;
        // What goes amiss is written out as the windows shown are, so that the test sees it.
        const auto say = [](const QString &line) {
            std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
        };
        say(QStringLiteral("database window %1").arg(++shown));
        // The user works in the window: it has the keyboard.
        database->activateWindow();
        if (!QTest::qWaitForWindowActive(database))
            say(QStringLiteral("database window without the keyboard"));
        database->cboDataProvider->setCurrentIndex(database->cboDataProvider->findData(ProviderJet40));
        if (shown > 1) {
            type(database->txtDataSource, folder.filePath(QStringLiteral("elsewhere/Music.mdb")));
            QTest::mouseClick(database->cmdBuildConnection, Qt::LeftButton);
            return;
        }
        type(database->txtDataSource, folder.filePath(QStringLiteral("gone/Music.mdb")));
        QTest::mouseClick(database->cmdBuildConnection, Qt::LeftButton);
        if (!database->isVisible()) {
            say(QStringLiteral("database window closed by the failed attempt"));
            return;
        }
        if (way == u"escape")
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : database, Qt::Key_Escape);
        else if (way == u"button")
            QTest::mouseClick(database->cmdReturn, Qt::LeftButton);
        else
            database->mnuReturn->trigger();
    };
}

QMap<QString, Step> &steps()
{
    static QMap<QString, Step> all{
        {"addAlbum", {{}, addAlbum}},
        {"seeAlbum", {{}, seeAlbum}},
        {"seeFirstAlbum", {{}, seeFirstAlbum}},
        {"findAndDelete", {{}, findAndDelete}},
        {"dvdAndStore", {{}, dvdAndStore}},
        {"storesWindowClosedWithAChange", {{}, storesWindowClosedWithAChange}},
        {"recordTape", {{}, recordTape}},
        {"playListToPdf", {{}, playListToPdf}},
        {"playTracksThenEnd", {{}, playTracksThenEnd}},
        {"browseLeftThenSave", {{}, browseLeftThenSave}},
        {"browseTypedThenSave", {{}, browseTypedThenSave}},
        {"changeTitle", {{}, changeTitle}},
        {"olderScreenSavesLabel", {{}, olderScreenSavesLabel}},
        {"readOnlyOffersNoEdit", {{}, readOnlyOffersNoEdit}},
        {"saveRefused", {{}, saveRefused}},
        {"deleteAfterPageSwitches", {{}, deleteAfterPageSwitches}},
        {"storeKeptOverStoresWindow", {{}, storeKeptOverStoresWindow}},
        {"typePurchaseAfterNew", {{}, typePurchaseAfterNew}},
        {"typeTracksOneAfterAnother", {{}, typeTracksOneAfterAnother}},
        {"pasteLongReview", {{}, pasteLongReview}},
        {"positionsAndCounts", {{}, positionsAndCounts}},
        {"positionsInDvdAndStores", {{}, positionsInDvdAndStores}},
        {"chooseFileThenAddAlbum",
         {chooseInDatabaseWindow(ProviderJet40, {{"txtDataSource", qEnvironmentVariable("ZV_JOURNEY_VALUE")}}),
          addAlbum}},
        {"leaveOldCatalogueThenAddAlbum",
         {chooseInDatabaseWindow(ProviderJet40, {{"txtDataSource", qEnvironmentVariable("ZV_JOURNEY_VALUE")}}, true),
          addAlbum}},
        {"chooseServerThenAddAlbum",
         {chooseInDatabaseWindow(ProviderOdbc, {{"txtServer", qEnvironmentVariable("ZV_MARIADB_HOST")},
                                                {"txtDataSource", qEnvironmentVariable("ZV_JOURNEY_VALUE")},
                                                {"txtLoginID", qEnvironmentVariable("ZV_MARIADB_USER")},
                                                {"txtPassword", qEnvironmentVariable("ZV_MARIADB_PASSWORD")}}),
          addAlbum}},
        {"leaveDatabaseWindowAfterFailedAttempt",
         {leaveDatabaseWindowAfterFailedAttempt,
          [](Session &) {
              // CANCEL ends the program before its main window shows.
              QVERIFY2(qEnvironmentVariable("ZV_JOURNEY_VALUE").endsWith(u"OK"), "the program went on after CANCEL");
              QVERIFY2(gConnectString.contains(QDir(QCoreApplication::applicationDirPath())
                                                   .filePath(QStringLiteral("elsewhere/Music.mdb"))),
                       qPrintable(gConnectString));
          }}},
    };
    return all;
}

// One step in the program, as a test of its own so that the checks report as usual.
class JourneyStep : public QObject {
    Q_OBJECT
public:
    explicit JourneyStep(QString name) : m_name(std::move(name)) {}

private slots:
    void step()
    {
        QVERIFY2(steps().contains(m_name), qPrintable("no step " + m_name));
        const Step &step = steps()[m_name];
        Session session;
        try {
            if (step.beforeStart)
                step.beforeStart(session);
            ConnectSubsystems();
            Main();
            QVERIFY2(MainWindowLoaded() && session.main().isVisible(), qPrintable(session.boxTexts()));
            step.afterStart(session);
        } catch (const ProgramEnded &e) {
            QFAIL(qPrintable(QStringLiteral("the program ended with %1 after these messages:\n").arg(e.exitCode) +
                             session.boxTexts()));
        }
        if (MainWindowLoaded())
            delete MainWindow().widget();
    }

private:
    QString m_name;
};

// ---------------------------------------------------------------------------------------------
// The test: the journeys.

// A fresh copy of the delivered program folder with this executable as the program.
class Journey {
public:
    Journey() : m_program(QCoreApplication::applicationFilePath()) {}

    QString folder() const { return m_program.folder.path(); }
    QString file(const QString &name) const { return m_program.folder.filePath(name); }
    QString catalogue() const { return file(QStringLiteral("ZorvaksDB.mdb")); }

    // Starts the program and runs a step in it, doing what the step asks of the test on the way;
    // false with what it wrote.
    bool start(QString *output, const QString &step, const QString &value = QString(),
               const std::function<void(const QString &request)> &act = {})
    {
        auto run = m_program.start(QString(), {{"ZV_JOURNEY_STEP", step}, {"ZV_JOURNEY_VALUE", value}});
        const QDeadlineTimer deadline(120000);
        QByteArray written;
        qsizetype answered = 0;
        bool running = true;
        while (running && !deadline.hasExpired()) {
            running = run->waitForReadyRead(int(deadline.remainingTime())) || run->state() != QProcess::NotRunning;
            written += run->readAllStandardOutput();
            for (qsizetype ask; (ask = written.indexOf(AskTest, answered)) >= 0;) {
                const qsizetype end = written.indexOf('\n', ask);
                if (end < 0)
                    break;
                const qsizetype from = ask + qsizetype(sizeof AskTest) - 1;
                if (act)
                    act(QString::fromUtf8(written.mid(from, end - from)));
                run->write("\n");
                run->waitForBytesWritten();
                answered = end + 1;
            }
        }
        const bool ended = run->state() == QProcess::NotRunning || run->waitForFinished(int(deadline.remainingTime()));
        *output = step + ": " + QString::fromUtf8(written + run->readAllStandardOutput() + run->readAllStandardError());
        return ended && run->exitStatus() == QProcess::NormalExit && run->exitCode() == 0;
    }

    // The albums of the test fixture in a catalogue file.
    static void addAlbums(const QString &catalogue, const QString &programFolder)
    {
        QDir(programFolder).mkdir(QStringLiteral("Graphics"));
        OpenCatalogue(catalogue);
        AddFixtureAlbums(programFolder);
        CloseCatalogue();
    }

    // Runs a statement on a catalogue file through a connection of the test's own.
    static QStringList rows(const QString &catalogue, const QString &sql) { return storedRows(catalogue, sql); }
    QStringList rows(const QString &sql) const { return rows(catalogue(), sql); }

    // The folder "music" of the program folder as the user's music folder, the desktop's own.
    bool setMusicFolder() const
    {
        QFile dirs(file(QStringLiteral("config/user-dirs.dirs")));
        return QDir().mkpath(file(QStringLiteral("music"))) && QDir().mkpath(file(QStringLiteral("config"))) &&
               dirs.open(QIODevice::WriteOnly) &&
               dirs.write("XDG_MUSIC_DIR=\"" + QFile::encodeName(file(QStringLiteral("music"))) + "\"\n") > 0;
    }

private:
    ProgramUnderTest m_program;
};

// Also ends the test function when what the test did for the step failed.
#define START(journey, ...)                                                                                       \
    do {                                                                                                          \
        QString output_;                                                                                          \
        const bool started_ = (journey).start(&output_, __VA_ARGS__);                                             \
        QVERIFY2(started_, qPrintable(output_));                                                                  \
        if (QTest::currentTestFailed())                                                                           \
            return;                                                                                               \
    } while (false)

// Another program writing to a catalogue file, from construction to destruction.
class OtherWriter {
public:
    explicit OtherWriter(const QString &path)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(path);
        m_locked = db.open() && QSqlQuery(db).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    }
    ~OtherWriter()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(QStringLiteral("other"), false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    bool locked() const { return m_locked; }

private:
    bool m_locked = false;
};

// The delivered catalogue on a fresh database of the test server, which the journey's program is
// offered among its data providers; with storeConnection, its connection is the program's stored
// one as well. False with the reason.
bool catalogueOnServer(const FreshMariaDb &fresh, const Journey &journey, bool storeConnection, QString *error)
{
    if (!fresh.created()) {
        *error = QStringLiteral("no database made on the server");
        return false;
    }
    const QString cfg = journey.file("zorvaks.CFG");
    return fresh.loadDeliveredCatalogue(error) &&
           WriteDataProviders(cfg,
                              {{2, "Local Database File (Jet 4.0)", true},
                               {5, "MySQL / MariaDB (ODBC)", true, fresh.server().odbcDriver}},
                              error) &&
           (!storeConnection || StoreConnection(cfg, ProviderOdbc, fresh.server().odbcConnectString(), error));
}

const QString AlbumRow = QStringLiteral("SELECT IFNULL(ArticleTitle, '') || '|' || Title || '|' || [Artist/Composer] || '|' || "
                                        "[#Disks] FROM ZORVAK WHERE CDNumber = 'J-1'");
const QString TrackRows = QStringLiteral("SELECT DiscNumber || '|' || TrackNumber || '|' || SelectionName FROM "
                                         "CDTitles WHERE CDNumber = 'J-1' ORDER BY DiscNumber, TrackNumber");
const QStringList StoredTracks{"1|1|Dawn", "2|1|Noon"};

} // namespace

class TestJourneys : public QObject {
    Q_OBJECT
private slots:
    // First start on the delivered, empty catalogue: the album is saved, and seen after a restart.
    void addAlbumOnTheDeliveredCatalogue()
    {
        Journey journey;
        START(journey, "addAlbum");
        QCOMPARE(journey.rows(AlbumRow), QStringList{"|First Light|Mira|2"});
        QCOMPARE(journey.rows(TrackRows), StoredTracks);
        QCOMPARE(journey.rows("SELECT Price FROM MyCDs WHERE CDNumber = 'J-1'"), QStringList{"9.99"});
        START(journey, "seeAlbum");
    }

    // A user who brings a catalogue: its first album shows from the first start on.
    void catalogueWithAlbumsShowsTheFirst()
    {
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        START(journey, "seeFirstAlbum");
        START(journey, "seeFirstAlbum");
    }

    // A stored catalogue elsewhere of an older version: the notice offers the local catalogue,
    // which the user picks in the database window; the main window, loaded on the old catalogue,
    // now works on the chosen one.
    void olderCatalogueLeftForTheLocalOne()
    {
        Journey journey;
        const QString old = journey.file("elsewhere/Old.mdb");
        QVERIFY(QDir().mkpath(journey.file("elsewhere")));
        QVERIFY(QFile::copy(journey.catalogue(), old));
        Journey::addAlbums(old, journey.folder());
        journey.rows(old, "UPDATE INIFile SET Version = '1.00.0000'");
        QString error;
        QVERIFY2(StoreConnection(journey.file("zorvaks.CFG"), ProviderJet40, LocalFileConnectString(ProviderJet40, old),
                                 &error),
                 qPrintable(error));
        START(journey, "leaveOldCatalogueThenAddAlbum", journey.catalogue());
        QCOMPARE(journey.rows(AlbumRow), QStringList{"|First Light|Mira|2"});
        QCOMPARE(Journey::rows(old, AlbumRow), QStringList());
        START(journey, "seeAlbum");
    }

    // The same on the catalogue on a MariaDB server: reached through the connection stored in the
    // control file, or chosen in the database window at the first start (the window's connection
    // names no port: a relay carries the driver's default port to the test server).
    void addAlbumOnTheServer_data()
    {
        QTest::addColumn<bool>("databaseWindow");
        QTest::newRow("stored connection") << false;
        QTest::newRow("database window") << true;
    }
    void addAlbumOnTheServer()
    {
        QFETCH(bool, databaseWindow);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        std::unique_ptr<TcpRelay> relay;
        if (databaseWindow && server.port != QLatin1String("3306")) {
            relay = std::make_unique<TcpRelay>(3306, server.host, server.port.toUShort());
            if (!relay->isListening())
                QSKIP(qPrintable("the database window's connection needs the port 3306: " + relay->errorString()));
        }
        FreshMariaDb fresh(server);
        Journey journey;
        QString error;
        QVERIFY2(catalogueOnServer(fresh, journey, !databaseWindow, &error), qPrintable(error));
        if (databaseWindow)
            START(journey, "chooseServerThenAddAlbum", fresh.server().database);
        else
            START(journey, "addAlbum");
        QCOMPARE(fresh.rows("SELECT CONCAT_WS('|', IFNULL(ArticleTitle, ''), Title, `Artist/Composer`, `#Disks`) "
                            "FROM ZORVAK WHERE CDNumber = 'J-1'"),
                 QStringList{"|First Light|Mira|2"});
        QCOMPARE(fresh.rows("SELECT CONCAT_WS('|', DiscNumber, TrackNumber, SelectionName) FROM CDTitles "
                            "WHERE CDNumber = 'J-1' ORDER BY DiscNumber, TrackNumber"),
                 StoredTracks);
        START(journey, "seeAlbum");
    }

    // A review longer than the server's column, pasted in and saved, on a catalogue on the server.
    void reviewTooLongForTheServerKeptToCorrect()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        FreshMariaDb fresh(server);
        Journey journey;
        QString error;
        QVERIFY2(catalogueOnServer(fresh, journey, true, &error) &&
                     fresh.run({QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, MP3File, HasArtwork) "
                                               "VALUES ('J-2', 'Liner Notes', 0, 0)")},
                               &error),
                 qPrintable(error));
        START(journey, "pasteLongReview");
        QCOMPARE(fresh.rows("SELECT CONCAT_WS('|', CHAR_LENGTH(Review), Price, PurchaseDate) FROM MyCDs "
                            "WHERE CDNumber = 'J-2'"),
                 QStringList{"21000|7.5000|2024-06-01"});
    }

    void findByTrackTitleAndDelete()
    {
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        journey.rows("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) "
                     "VALUES ('A200', 1, 1, 'Dusk Till Dawn')");
        START(journey, "findAndDelete");
        for (const char *table : {"ZORVAK", "CDTitles", "MyCDs"})
            QVERIFY2(journey.rows(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDNumber = 'A100'").arg(table)) ==
                         QStringList{"0"},
                     table);
        QCOMPARE(journey.rows("SELECT COUNT(*) FROM ZORVAK"), QStringList{"3"});
    }

    void dvdAndStoreThroughTheirWindows()
    {
        Journey journey;
        START(journey, "dvdAndStore");
        QCOMPARE(journey.rows("SELECT Title || '|' || IFNULL(ArticleTitle, '') FROM DVDs WHERE UPCCode = '555'"),
                 QStringList{"Ideal Husband|3"});
        QCOMPARE(journey.rows("SELECT substr(LastViewed, 1, 10) FROM LastViewed WHERE UPCCode = '555'"),
                 QStringList{"2022-05-06"});
        QCOMPARE(journey.rows("SELECT Description FROM CDSTORE"), QStringList{"Vinyl Barn"});
    }

    // The stores window's close box with a store typed asks first: No, then Save, stores it; Yes
    // drops it.
    void storesWindowClosedByItsCloseBox()
    {
        Journey journey;
        START(journey, "storesWindowClosedWithAChange");
        QCOMPARE(journey.rows("SELECT Description FROM CDSTORE WHERE Description IN ('Kept Store', 'Dropped Store')"),
                 QStringList{"Kept Store"});
    }

    // An added album's tracks recorded on a tape, then its play list printed to a PDF file.
    void tapeAndPlayList()
    {
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        START(journey, "addAlbum");
        START(journey, "recordTape");
        QCOMPARE(journey.rows("SELECT Side || '|' || TrackNumber || '|' || SelectionName FROM TapeTitles "
                              "WHERE TapeNumber = 'T001' ORDER BY Side, TrackNumber"),
                 (QStringList{"1|1|Dawn", "1|2|Noon"}));
        QCOMPARE(journey.rows("SELECT SideTitle FROM Tapes WHERE TapeNumber = 'T001' AND Side = 1"),
                 QStringList{"Night drive"});

        if (!PdfToolsInstalled())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString pdf = journey.file("play list.pdf");
        START(journey, "playListToPdf", pdf);
        const QString text = ReadPdfFile(pdf).text;
        // The album's tracks, then the report's own footer.
        for (const char *expected : {"First Light", "Dawn", "Noon", "Report Period Totals"})
            QVERIFY2(text.contains(expected), qPrintable(expected + ("\n--- not in ---\n" + text)));
        QVERIFY2(!text.contains("Owl"), qPrintable(text));
    }

    // A ripped album in the user's music folder played: the window answers each step at once, and
    // the program ends at once when its window is closed, also beside a sound server that takes
    // the connection and never answers.
    void playRippedAlbumThenEnd_data()
    {
        QTest::addColumn<QString>("output");
        QTest::newRow("no sound server") << QString();
        QTest::newRow("hung sound server") << QStringLiteral("hung");
    }
    void playRippedAlbumThenEnd()
    {
        QFETCH(QString, output);
        if (!output.isEmpty()) {
            const HungSoundServer server;
            if (!server.error().isEmpty())
                QSKIP(qPrintable(server.error()));
        }
        Journey journey;
        const QString album = journey.file("music/Play/Album");
        QVERIFY(QDir().mkpath(album));
        for (const char *name : {"01 One.mp3", "02 Two.mp3", "03 Three.mp3"})
            WriteSilentMP3(album + u'/' + QString::fromLatin1(name), 20000);
        QVERIFY(journey.setMusicFolder());
        journey.rows("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], [#Disks], MP3File, HasArtwork) "
                     "VALUES ('R100', 'Morning', 'Ann', 1, -1, 0)");
        for (int track = 1; track <= 3; ++track)
            journey.rows(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) "
                                        "VALUES ('R100', 1, %1, 'Track %1')")
                             .arg(track));
        journey.rows("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('R100', 1, 'Play/Album/')");
        QElapsedTimer ending;
        START(journey, "playTracksThenEnd", output, [&ending](const QString &) { ending.start(); });
        // Far below what a hung output holds a stop (half a minute and more).
        QVERIFY(ending.isValid());
        QVERIFY2(ending.elapsed() < 10000, qPrintable(QString::number(ending.elapsed())));
    }

    // A ripped album's MP3 folder, stored or typed over, kept through a Browse left without a
    // choice and the Save after it.
    void mp3FolderKeptThroughABrowseLeftWithoutAChoice_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("stored");
        QTest::newRow("stored folder, Cancel") << "cancel" << "Harbour/Lights/";
        QTest::newRow("typed folder, Escape") << "escape typed" << "Typed/";
    }
    void mp3FolderKeptThroughABrowseLeftWithoutAChoice()
    {
        QFETCH(QString, value);
        QFETCH(QString, stored);
        Journey journey;
        QVERIFY(journey.setMusicFolder());
        journey.rows("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], [#Disks], MP3File, HasArtwork) "
                     "VALUES ('R200', 'Harbour Lights', 'Ann', 1, -1, 0)");
        journey.rows("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) "
                     "VALUES ('R200', 1, 1, 'Quay')");
        journey.rows("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('R200', 1, 'Harbour/Lights/')");
        START(journey, "browseLeftThenSave", value);
        QCOMPARE(journey.rows("SELECT DiscNo || '=' || MP3Directory FROM MP3Directories WHERE CDNumber = 'R200'"),
                 QStringList{"1=" + stored});
    }

    // A ripped album's MP3 folder chosen by its cover file's name typed into Browse's dialog, saved
    // with the Ctrl+S typed next; the rip's picture offered once back on the main window.
    void mp3FolderChosenByTypedName()
    {
        Journey journey;
        QVERIFY(journey.setMusicFolder());
        QVERIFY(QDir().mkpath(journey.file("music/Harbour/Lights")));
        QImage picture(30, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(journey.file("music/Harbour/Lights/Folder.jpg"), "JPG"));
        journey.rows("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], [#Disks], MP3File, HasArtwork) "
                     "VALUES ('R200', 'Harbour Lights', 'Ann', 1, -1, 0)");
        journey.rows("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) "
                     "VALUES ('R200', 1, 1, 'Quay')");
        START(journey, "browseTypedThenSave");
        QCOMPARE(journey.rows("SELECT DiscNo || '=' || MP3Directory FROM MP3Directories WHERE CDNumber = 'R200'"),
                 QStringList{"1=Harbour/Lights/"});
    }

    // No catalogue in the program folder, or a stored connection to one that is gone: the
    // catalogue is chosen in the database window, then used to the end.
    void catalogueChosenInTheDatabaseWindow_data()
    {
        QTest::addColumn<bool>("storedConnectionFails");
        QTest::newRow("catalogue missing from the program folder") << false;
        QTest::newRow("stored connection fails") << true;
    }
    void catalogueChosenInTheDatabaseWindow()
    {
        QFETCH(bool, storedConnectionFails);
        Journey journey;
        const QString chosen = journey.file("elsewhere/Music.mdb");
        QVERIFY(QDir().mkpath(journey.file("elsewhere")));
        QVERIFY(QFile::rename(journey.catalogue(), chosen));
        if (storedConnectionFails) {
            QString error;
            QVERIFY2(StoreConnection(journey.file("zorvaks.CFG"), ProviderJet40,
                                     LocalFileConnectString(ProviderJet40, journey.file("gone/Music.mdb")), &error),
                     qPrintable(error));
        }
        START(journey, "chooseFileThenAddAlbum", chosen);
        QCOMPARE(Journey::rows(chosen, AlbumRow), QStringList{"|First Light|Mira|2"});
        QCOMPARE(Journey::rows(chosen, TrackRows), StoredTracks);
        START(journey, "seeAlbum");
    }

    // No catalogue in the program folder: a file that is not there is tried in the database window,
    // which is then left without a catalogue, each way it can be. The start asks whether to try
    // again: OK brings the window back and the catalogue chosen there opens the main window; CANCEL
    // ends the program as the question says.
    void databaseWindowLeftAfterAFailedAttempt_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("answer");
        QTest::newRow("Escape, then OK") << "escape" << "OK";
        QTest::newRow("CANCEL button, then OK") << "button" << "OK";
        QTest::newRow("File > Return to Main Menu, then OK") << "menu" << "OK";
        QTest::newRow("Escape, then CANCEL") << "escape" << "CANCEL";
    }
    void databaseWindowLeftAfterAFailedAttempt()
    {
        QFETCH(QString, way);
        QFETCH(QString, answer);
        Journey journey;
        QVERIFY(QDir().mkpath(journey.file("elsewhere")));
        QVERIFY(QFile::rename(journey.catalogue(), journey.file("elsewhere/Music.mdb")));
        QString output;
        const bool ended = journey.start(&output, "leaveDatabaseWindowAfterFailedAttempt", way + u' ' + answer);
        QVERIFY2(ended, qPrintable(output));
        QStringList shown;
        for (const QString &line : output.split(u'\n'))
            if (line.startsWith(u"box: ") || line.startsWith(u"database window "))
                shown << line;
        QStringList expected{"database window 1",
                             "box: Could not find file '" + journey.file("gone/Music.mdb") + "'.",
                             "box: You have not selected a database location"};
        expected << (answer == u"OK" ? QStringList{"database window 2"}
                                     : QStringList{"box: Program terminated by user"});
        QCOMPARE(shown, expected);
    }

    // Two users of one catalogue file, each with a copy of the program in a folder of its own (the
    // other's stored connection names this catalogue). Both show the same album; the other saves
    // a new title; this one, opened earlier, then changes only the label: never lost unseen.
    void twoUsersSaveOneAlbum()
    {
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        Journey other;
        QString error;
        QVERIFY2(StoreConnection(other.file("zorvaks.CFG"), ProviderJet40,
                                 LocalFileConnectString(ProviderJet40, journey.catalogue()), &error),
                 qPrintable(error));
        START(journey, "olderScreenSavesLabel", QString(), [&other](const QString &) { START(other, "changeTitle"); });
        QCOMPARE(journey.rows("SELECT Title || '|' || Label FROM ZORVAK WHERE CDNumber = 'A300'"),
                 QStringList{"Their Title|My Label"});
    }

    // Delete on the album page after the pages were switched back and forth: still offered, and
    // the album goes.
    void deleteFollowsPageSwitches()
    {
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        START(journey, "deleteAfterPageSwitches");
        QCOMPARE(journey.rows("SELECT COUNT(*) FROM ZORVAK WHERE CDNumber = 'A100'"), QStringList{"0"});
        QCOMPARE(journey.rows("SELECT COUNT(*) FROM ZORVAK"), QStringList{"3"});
    }

    // The stores window opened over a purchase being changed or entered: the purchase keeps its
    // store.
    void purchaseKeepsStoreOverStoresWindow()
    {
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        START(journey, "storeKeptOverStoresWindow");
        QCOMPARE(journey.rows("SELECT CDNumber || '|' || StoreID || '|' || IFNULL(Price, '') FROM MyCDs ORDER BY CDNumber"),
                 (QStringList{"A100|2|11", "A300|1|"}));
        QCOMPARE(journey.rows("SELECT Description FROM CDSTORE ORDER BY ID"),
                 (QStringList{"Corner Records", "Mail Order", "Attic Sale", "Bargain Bin"}));
    }

    // New on the purchase page takes what is typed next.
    void purchaseTypedAfterNew()
    {
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        START(journey, "typePurchaseAfterNew");
        QCOMPARE(journey.rows("SELECT substr(PurchaseDate, 1, 10) || '|' || Price FROM MyCDs WHERE CDNumber = 'A300'"),
                 QStringList{"2024-06-01|7.5"});
    }

    // Tracks typed one after another, by Save and New and by leaving the artist box.
    void tracksTypedOneAfterAnother()
    {
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        START(journey, "typeTracksOneAfterAnother");
        QCOMPARE(journey.rows("SELECT DiscNumber || '|' || TrackNumber || '|' || SelectionName FROM CDTitles "
                              "WHERE CDNumber = 'A200' ORDER BY TrackNumber"),
                 (QStringList{"1|1|Dawn", "1|2|Noon"}));
    }

    // Position and count in the status line, in the main window and the DVD and stores windows.
    void positionsAndCountsShown()
    {
        Journey journey;
        START(journey, "positionsAndCounts");
        QCOMPARE(journey.rows("SELECT COUNT(*) FROM ZORVAK"), QStringList{"2"});
        journey.rows("INSERT INTO DVDs (UPCCode, Title) VALUES ('11', 'Amber'), ('12', 'Birch'), ('13', 'Cobalt')");
        START(journey, "positionsInDvdAndStores");
        QCOMPARE(journey.rows("SELECT UPCCode FROM DVDs ORDER BY UPCCode"), (QStringList{"11", "12"}));
        QCOMPARE(journey.rows("SELECT COUNT(*) FROM CDSTORE"), QStringList{"2"});
    }

    // A catalogue file that is read-only from the first start on: no edit is offered.
    void readOnlyCatalogueOffersNoEdit()
    {
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        QVERIFY(QFile::setPermissions(journey.catalogue(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        START(journey, "readOnlyOffersNoEdit");
    }

    // A save the catalogue file refuses: read-only, held by another program, or deleted while the
    // program has it open (the test makes the fault when the step asks, and ends it when asked).
    void saveRefused_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("locked by another program") << "locked";
        QTest::newRow("file deleted while open") << "deleted";
    }
    void saveRefused()
    {
        QFETCH(QString, fault);
        Journey journey;
        Journey::addAlbums(journey.catalogue(), journey.folder());
        const QStringList stored = journey.rows("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'");
        const QString moved = journey.catalogue() + QStringLiteral(".moved");
        if (fault == u"read-only")
            QVERIFY(QFile::setPermissions(journey.catalogue(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        std::optional<OtherWriter> other;
        START(journey, "saveRefused", fault, [&](const QString &request) {
            if (request == u"end the fault") {
                other.reset();
                QVERIFY(fault != u"deleted" || QFile::rename(moved, journey.catalogue()));
            } else if (fault == u"locked") {
                other.emplace(journey.catalogue());
                QVERIFY(other->locked());
            } else {
                QVERIFY(QFile::rename(journey.catalogue(), moved));
            }
        });
        QCOMPARE(journey.rows("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'"),
                 fault == u"locked" ? QStringList{"Not stored"} : stored);
    }
};

// With ZV_JOURNEY_SHARD=n/m, only every m-th journey from the n-th on runs, so that m tests
// share the journeys out and run side by side; without it, all (or those named as arguments).
QStringList journeysOfShard(const QObject &test, const QStringList &arguments)
{
    const QStringList shard = qEnvironmentVariable("ZV_JOURNEY_SHARD").split(u'/');
    const int index = shard.value(0).toInt() - 1;
    const int count = shard.value(1).toInt();
    if (arguments.size() > 1 || count < 1 || index < 0)
        return arguments;
    QStringList chosen{arguments.value(0)};
    const QMetaObject *meta = test.metaObject();
    for (int i = meta->methodOffset(), journey = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot || method.name().endsWith("_data"))
            continue;
        if (journey++ % count == index)
            chosen << QString::fromLatin1(method.name());
    }
    return chosen;
}

int main(int argc, char **argv)
{
    const QString step = qEnvironmentVariable("ZV_JOURNEY_STEP");
    if (step.isEmpty()) {
        QApplication app(argc, argv);
        TestJourneys test;
        return QTest::qExec(&test, journeysOfShard(test, QCoreApplication::arguments()));
    }
    ZorvaksApplication app(argc, argv);
    NameApplication();
    JourneyStep run(step);
    return QTest::qExec(&run, QStringList{QCoreApplication::arguments().value(0)});
}

#include "tst_journeys.moc"
