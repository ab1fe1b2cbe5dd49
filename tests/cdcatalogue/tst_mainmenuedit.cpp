// The main window's track list and editing commands on the delivered catalogue file: play times,
// the markers and the import offers, New, Modify, Save, Cancel and Delete on each page.
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/tracklist.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/lookupservices.h"
#include "editchecks.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "framework/values.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "testmain.h"
#include "userslocale.h"
#include "windowcontrols.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

// Qt Test case for the catalogue's main window, built on EditTests; each private slot is one test,
// and init/cleanup give every test its own MainMenuFixture, so database rows, queued message
// answers and lookup services never carry from one test to the next.
class TestMainMenuEdit : public EditTests {
    Q_OBJECT

    void addTrack(const QString &cdNumber, int disc, int track, const QVariant &length)
    {
        // Inserts one CDTitles row named "Track <n>"; a null QVariant length leaves NewTrackTime
        // empty, and deleteTrackOfSecondDisc relies on that name in its confirmation text.
        m_fixture->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                       "NewTrackTime) VALUES (?, ?, ?, ?, ?)"),
                        {cdNumber, disc, track, QStringLiteral("Track %1").arg(track), length});
    }

    // The window as the user has it, so that keys typed reach its fields.
    MainMenu &loadShown()
    {
        // Same albums as the other tests, but the window must also be shown and active, or QTest
        // key clicks would not reach the focused line edit.
        MainMenu &w = loadWithAlbums();
        w.show();
        QApplication::setActiveWindow(&w);
        // QVERIFY returns from its function on failure, which only compiles in a void function, so
        // it sits in a lambda; on failure the test is still marked failed, and w is returned all
        // the same.
        [&] { QVERIFY(QTest::qWaitForWindowActive(&w)); }();
        return w;
    }

    // New purchase data begun for the album A200, which has none.
    static MainMenu &newPurchase(MainMenu &w)
    {
        // A200 is chosen because it has no MyCDs row, so New on the purchase page starts a first
        // purchase rather than a second one.
        showAlbum(w, QStringLiteral("A200"));
        showPage(w, PageMyCDs);
        w.mnuNew_Click();
        return w;
    }

private slots:
    // A new fixture per test means each test starts from the fixture's own catalogue, with no rows
    // left by an earlier test.
    void init() { m_fixture = std::make_unique<MainMenuFixture>(); }
    void cleanup()
    {
        // The fixture is destroyed first; resetting the lookup services to an empty set then
        // undoes the cross-reference stub that lookUpWithoutCrossReference installs.
        m_fixture.reset();
        SetLookupServices({});
    }

    // Disc 1 sums to 3:30 + 4:00 + 5:15 = 12:45 and disc 2 to 58:00, so the album total is 12:45 +
    // 58:00 = 70:45, shown as 1:10:45 on both pages.
    void playTimes()
    {
        m_fixture->addAlbums();
        addTrack(QStringLiteral("A300"), 1, 1, QTime(0, 3, 30));
        addTrack(QStringLiteral("A300"), 1, 2, QTime(0, 4, 0));
        addTrack(QStringLiteral("A300"), 1, 3, QTime(0, 5, 15));
        addTrack(QStringLiteral("A300"), 2, 1, QTime(0, 58, 0));
        MainMenu &w = m_fixture->load();
        w.show();
        showAlbum(w, QStringLiteral("A300"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTotalTime_0")->text(), QStringLiteral("1:10:45"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTotalTime_1")->text(), QStringLiteral("1:10:45"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtDiskTime_1")->text(), QStringLiteral("12:45"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtDiskTime_2")->text(), QStringLiteral("58:00"));
        // Only two discs have tracks, so the second disc's label shows and the third disc's label
        // and field stay hidden.
        QVERIFY(!NamedChild<QLabel>(w, "lblDiskTime_2")->isHidden());
        QVERIFY(NamedChild<QLabel>(w, "lblDiskTime_3")->isHidden());
        QVERIFY(NamedChild<QLineEdit>(w, "txtDiskTime_3")->isHidden());
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTracks")->text(), QStringLiteral("4"));
        QVERIFY(!NamedChild<QLabel>(w, "imgMore_0")->isHidden());
        QCOMPARE(NamedChild<QLabel>(w, "lblMore_0")->text(), QStringLiteral("(see tracks...)"));
        // With tracks loaded, the import button and menu entry are withdrawn; emptyTrackList shows
        // the opposite case.
        QVERIFY(NamedChild<QPushButton>(w, "cmdImport")->isHidden());
        QVERIFY(!MainAction(w, "mnuImport")->isVisible());
        // lastDisc and lastTrack come from the final row in disc-then-track order, which here is
        // disc 2, track 1, not the highest track number overall (3 on disc 1).
        QCOMPARE(NamedChild<TracksPage>(w, "PageTracks")->lastDisc(), 2);
        QCOMPARE(NamedChild<TracksPage>(w, "PageTracks")->lastTrack(), 1);
        QCOMPARE(RecordCountOf(PageTracks), 4);

        // The grid: seven columns with their captions, the length as h:mm:ss.
        const QAbstractItemModel *rows = NamedChild<QTableView>(w, "grdTracks")->model();
        const QStringList captions{"CDNumber", "Disc", "Track", "Selection Name", "Time", "Artist", "UPCCode"};
        for (int i = 0; i < captions.size(); ++i)
            QCOMPARE(rows->headerData(i, Qt::Horizontal).toString(), captions.at(i));
        QCOMPARE(rows->rowCount(), 4);
        // The fourth row is disc 2 track 1, so rows are ordered by disc before track.
        QCOMPARE(rows->index(3, 1).data().toString(), QStringLiteral("2"));
        // A 3:30 length is shown with its hour as 0:03:30, unlike the m:ss of the disc time
        // fields.
        QCOMPARE(rows->index(0, 4).data().toString(), QStringLiteral("0:03:30"));
        QVERIFY(!NamedChild<QTableView>(w, "grdTracks")->isHidden());

        // Clicking the marker or its words beside it shows the tracks.
        QVERIFY(!NamedChild<QLabel>(w, "imgMore_0")->pixmap().isNull());
        // The tab is put back on the CD page before each click, so each of the two labels is
        // proven to switch to the tracks page on its own.
        for (QLabel *marker : {NamedChild<QLabel>(w, "imgMore_0"), NamedChild<QLabel>(w, "lblMore_0")}) {
            PageTabs(w)->setCurrentIndex(PageCD);
            QTest::mouseClick(marker, Qt::LeftButton);
            QCOMPARE(PageTabs(w)->currentIndex(), int(PageTracks));
        }
    }

    void emptyTrackList()
    {
        // Loaded before the albums are added; LoadFields(0) then fills the fields again, and A300
        // has no tracks in this test.
        MainMenu &w = m_fixture->load();
        m_fixture->addAlbums();
        w.show();
        w.LoadFields(0);
        showAlbum(w, QStringLiteral("A300"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTotalTime_0")->text(), QString());
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTotalTime_1")->text(), QString());
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTracks")->text(), QString());
        // All four disc-time labels stay hidden when no disc has tracks.
        for (int disc = 1; disc <= 4; ++disc)
            QVERIFY(NamedChild<QLabel>(w, QStringLiteral("lblDiskTime_%1").arg(std::size_t(disc)))->isHidden());
        QVERIFY(NamedChild<QLabel>(w, "imgMore_0")->isHidden());
        QCOMPARE(NamedChild<QLabel>(w, "lblMore_0")->text(), QString());
        // With no tracks the import button is shown but disabled, and so is the menu entry;
        // lookUpWithoutCrossReference shows it enabled.
        QVERIFY(!NamedChild<QPushButton>(w, "cmdImport")->isHidden());
        QVERIFY(!NamedChild<QPushButton>(w, "cmdImport")->isEnabled());
        QVERIFY(!MainAction(w, "mnuImport")->isEnabled());
        QVERIFY(NamedChild<QTableView>(w, "grdTracks")->isHidden());
        QCOMPARE(RecordCountOf(PageTracks), 0);
        // An album without tracks puts the tracks page in its empty record mode, not View.
        QCOMPARE(RecordModeOf(PageTracks), int(RecordModeEmpty));
    }

    void newProposesNextTrack_data()
    {
        QTest::addColumn<QString>("album");
        QTest::addColumn<QString>("disc");
        QTest::addColumn<QString>("track");
        // With tracks at 1/1 and 2/14 the proposal is the last disc with the track after its last
        // one: disc 2, track 15.
        QTest::newRow("after disc 2 track 14") << "A300" << "2" << "15";
        // An album with no tracks starts at disc 1, track 1.
        QTest::newRow("without tracks") << "A200" << "1" << "1";
    }
    void newProposesNextTrack()
    {
        QFETCH(QString, album);
        QFETCH(QString, disc);
        QFETCH(QString, track);
        m_fixture->addAlbums();
        addTrack(QStringLiteral("A300"), 1, 1, QVariant());
        addTrack(QStringLiteral("A300"), 2, 14, QVariant());
        MainMenu &w = m_fixture->load();
        showAlbum(w, album);
        showPage(w, PageTracks);
        w.mnuNew_Click();
        QCOMPARE(NamedChild<QLineEdit>(w, "txtDisc")->text(), disc);
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTrack")->text(), track);
        QCOMPARE(NamedChild<QLineEdit>(w, "txtSelection")->text(), QString());
        // Disc and track are filled in, so the cursor goes straight to the selection name.
        QCOMPARE(w.focusWidget(), NamedChild<QLineEdit>(w, "txtSelection"));
    }

    void newWithUnsavedChanges()
    {
        MainMenu &w = loadWithAlbums();
        showAlbum(w, QStringLiteral("A300"));
        w.mnuModify_Click();
        NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Edited"));
        // markChanged flags the edit as unsaved, which is what makes New ask before it throws the
        // edit away.
        markChanged(w);
        // Answering No to the discard question keeps Modify mode and the typed title.
        m_fixture->messages.answer(vbNo);
        w.mnuNew_Click();
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("Edited"));
        // Yes discards the edit; the new album starts blank with the cursor in the UPC field.
        m_fixture->messages.answer(vbYes);
        w.mnuNew_Click();
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeNew));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QString());
        QCOMPARE(w.focusWidget(), NamedChild<QLineEdit>(w, "txtUPCCode"));
    }

    void cancelShowsRowBefore_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("album") << int(PageCD);
        QTest::newRow("track") << int(PageTracks);
        QTest::newRow("purchase") << int(PageMyCDs);
    }
    void cancelShowsRowBefore()
    {
        QFETCH(int, page);
        MainMenu &w = loadWithAlbums();
        showAlbum(w, QStringLiteral("A100"));
        showPage(w, page);
        w.mnuNew_Click();
        QCOMPARE(RecordModeOf(page), int(RecordModeNew));
        // One field per page is filled so that Cancel has real unsaved input to drop.
        if (page == PageCD)
            NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Scratch"));
        else if (page == PageTracks)
            NamedChild<QLineEdit>(w, "txtSelection")->setText(QStringLiteral("Scratch"));
        else
            NamedChild<QLineEdit>(w, "txtPrice")->setText(QStringLiteral("1.00"));
        w.mnuCancel_Click();
        QCOMPARE(RecordModeOf(page), int(RecordModeView));
        // Cancel goes back to A100, the row shown before New, on every page, and the album,
        // purchase and track fields all show its stored values.
        QCOMPARE(NamedChild<QLineEdit>(w, "txtCDNumber")->text(), QStringLiteral("A100"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("The Night Garden"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("$12.50"));
        QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->rowCount(), 2);
        // Still two CDTitles rows, so no scratch track was written.
        QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM CDTitles")).toInt(), 2);
    }

    void cdNumberRule_data()
    {
        QTest::addColumn<QString>("cdNumber");
        QTest::addColumn<bool>("refused");
        // The underscore and the accented capital are outside A-Z, 0-9 and "-", so the save is
        // refused.
        QTest::newRow("underscore") << "AB_12" << true;
        QTest::newRow("accented") << QStringLiteral("\u00c91") << true;
        // Lower case and a blank pass, and the number is stored exactly as typed.
        QTest::newRow("lower case kept") << "ab-12 3" << false;
    }
    void cdNumberRule()
    {
        QFETCH(QString, cdNumber);
        QFETCH(bool, refused);
        MainMenu &w = loadWithAlbums();
        w.mnuNew_Click();
        NamedChild<QLineEdit>(w, "txtCDNumber")->setText(cdNumber);
        NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Rule"));
        markChanged(w);
        m_fixture->messages.clear();
        // When the number is accepted, this No answers whatever question the save asks first, so
        // the first recorded box is not the rule message.
        m_fixture->messages.answer(vbNo);
        w.mnuSave_Click();
        const QString rule = QStringLiteral("The CD Number field, if used must be AlphaNumeric (A-Z, 0-9, -)");
        // Only the first box is checked: it holds the rule message exactly when the number is
        // refused.
        QCOMPARE(m_fixture->messages.boxes.first().text == rule, refused);
        // A refused save stays in New mode and writes no album with the title "Rule".
        QCOMPARE(RecordModeOf(PageCD), int(refused ? RecordModeNew : RecordModeView));
        QCOMPARE(queryValue(QStringLiteral("SELECT CDNumber FROM ZORVAK WHERE Title = 'Rule'")),
                 refused ? QVariant() : QVariant(cdNumber));
    }

    // A purchase price typed in the user's locale: a decimal comma in Germany; where the decimal
    // sign is ".", a comma that does not stand between thousands is refused, not dropped.
    void priceTypedInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QVariant>("stored"); // Null: refused
        QTest::newRow("de_DE decimal comma") << "de_DE" << "12,50" << QVariant(12.5);
        // In de_DE "." groups thousands and "," marks decimals, so 1.234,56 becomes 1234.56.
        QTest::newRow("de_DE thousands") << "de_DE" << "1.234,56" << QVariant(1234.56);
        // The price as the field itself displays it, with "$", "," and ".", is read back in de_DE
        // too.
        QTest::newRow("de_DE as shown") << "de_DE" << "$1,250.00" << QVariant(1250.0);
        // Where "." is the decimal sign, the comma in 12,50 does not separate groups of three
        // digits, so the entry is refused.
        QTest::newRow("C decimal comma") << "C" << "12,50" << QVariant();
        QTest::newRow("C thousands") << "C" << "1,234.56" << QVariant(1234.56);
    }
    void priceTypedInTheUsersLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QVariant, stored);
        // Kept alive for the whole test, since how the typed price is read depends on the locale
        // it names.
        const UsersLocale usersLocale(locale);
        MainMenu &w = newPurchase(loadWithAlbums());
        NamedChild<QLineEdit>(w, "txtPrice")->setText(typed);
        markChanged(w);
        m_fixture->messages.clear();
        w.mnuSave_Click();
        const QVariant price = queryValue(QStringLiteral("SELECT Price FROM MyCDs WHERE CDNumber = 'A200'"));
        if (stored.isNull()) {
            // A refused price raises exactly one box naming the entry, keeps New mode and leaves
            // no price in MyCDs.
            QCOMPARE(m_fixture->messages.boxes.size(), 1);
            QCOMPARE(m_fixture->messages.last().text,
                     QStringLiteral("The Purchase Price entry '%1' cannot be stored: it is not an amount of money.")
                         .arg(typed));
            QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeNew));
            QVERIFY(price.isNull());
            return;
        }
        QCOMPARE(gReturnCode, 0);
        QCOMPARE(price.toDouble(), stored.toDouble());
        // After a save the field shows the stored amount again in PriceText's form, not the text
        // that was typed.
        QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), PriceText(stored));
    }

    // A purchase date typed key by key as the user's locale writes it is stored as that date; an
    // entry without a separator of the locale is emptied as the box is left, and saved without one.
    void purchaseDateTypedInTheUsersLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("stored"); // invalid: none
        QTest::newRow("de_DE") << "de_DE" << "14.03.2021" << QDate(2021, 3, 14);
        // Short day, month and two-digit year in de_DE still give 4 March 2021.
        QTest::newRow("de_DE short") << "de_DE" << "4.3.21" << QDate(2021, 3, 4);
        QTest::newRow("en_US") << "en_US" << "3/14/2021" << QDate(2021, 3, 14);
        // en_US writes dates with "/", so 3.14.2021 has no separator of the locale and the box is
        // emptied when it is left.
        QTest::newRow("en_US points") << "en_US" << "3.14.2021" << QDate();
    }
    void purchaseDateTypedInTheUsersLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, stored);
        const UsersLocale usersLocale(locale);
        // Key clicks are used here, so the window must be shown and active.
        MainMenu &w = newPurchase(loadShown());
        QLineEdit *date = NamedChild<QLineEdit>(w, "txtPurchaseDate");
        // QTRY_VERIFY waits for the focus to reach the date box before any key is sent.
        QTRY_VERIFY(date->hasFocus());
        QTest::keyClicks(date, typed);
        QTest::keyClick(date, Qt::Key_Tab);
        // Whatever the locale, a date that is accepted is shown as MM/dd/yyyy once Tab leaves the
        // box.
        QCOMPARE(date->text(), stored.isValid() ? stored.toString(QStringLiteral("MM/dd/yyyy")) : QString());
        m_fixture->messages.clear();
        w.mnuSave_Click();
        QCOMPARE(gReturnCode, 0);
        QCOMPARE(m_fixture->messages.boxes.size(), 0);
        // The purchase row is saved with no box even when the date was emptied, and its
        // PurchaseDate is then null, matching the invalid QDate.
        QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM MyCDs WHERE CDNumber = 'A200'")).toInt(), 1);
        QCOMPARE(queryValue(QStringLiteral("SELECT PurchaseDate FROM MyCDs WHERE CDNumber = 'A200'")).toDate(), stored);
    }

    // A number of discs is a whole number, however it is written: "3.0" and "+3" are 3, "1e1" is
    // 10. One typed with a fraction, a negative one or two numbers are refused with the box's
    // message, as an entry that is no number is, and the album keeps its stored count; nothing is
    // rounded into a count the user did not type.
    void discsTypedAsAWholeNumber_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("stored"); // 1, as before: refused
        // A count with a fraction is refused whichever way it would round.
        QTest::newRow("2.5") << "2.5" << 1;
        QTest::newRow("3.5") << "3.5" << 1;
        QTest::newRow("0.5") << "0.5" << 1;
        QTest::newRow("decimal comma") << "1,5" << 1;
        QTest::newRow("no number") << "two" << 1;
        QTest::newRow("whole") << "3" << 3;
        QTest::newRow("whole with a point") << "3.0" << 3;
        QTest::newRow("plus sign") << "+3" << 3;
        QTest::newRow("blanks around") << " 3 " << 3;
        // 1e1 is the whole number 10, so it is stored even though it contains no digit 0.
        QTest::newRow("exponent") << "1e1" << 10;
        QTest::newRow("negative") << "-3" << 1;
        QTest::newRow("blank inside") << "1 3" << 1;
        // The limit is 32767, so 32768 is refused rather than wrapped.
        QTest::newRow("beyond the range") << "32768" << 1;
    }
    void discsTypedAsAWholeNumber()
    {
        QFETCH(QString, typed);
        QFETCH(int, stored);
        MainMenu &w = loadShown();
        showAlbum(w, QStringLiteral("A300"));
        w.mnuModify_Click();
        // The box gets focus and Ctrl+A selects the stored count, so the keys typed replace it
        // instead of being appended.
        QLineEdit *discs = NamedChild<QLineEdit>(w, "txtDiscs");
        discs->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(discs->hasFocus());
        QTest::keyClick(discs, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(discs, typed);
        // Typing alone marks the record changed, so markChanged is not called here.
        QVERIFY(gDataChanged);
        m_fixture->messages.clear();
        m_fixture->messages.answer(vbNo); // no disc to read now
        // The count read back from ZORVAK is 1 after a refused save, as the data column notes.
        w.mnuSave_Click();
        const int count = queryValue(QStringLiteral("SELECT [#Disks] FROM ZORVAK WHERE CDNumber = 'A300'")).toInt();
        QCOMPARE(count, stored);
        if (stored != 1) {
            QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
            // An accepted count is rewritten in the box as a plain number: "3.0", "+3" and " 3 "
            // show 3, "1e1" shows 10.
            QCOMPARE(discs->text(), QString::number(stored));
            return;
        }
        // A refused count raises exactly one box naming the entry, stays in Modify and leaves the
        // typed text in the box with the focus on it.
        QCOMPARE(m_fixture->messages.boxes.size(), 1);
        QCOMPARE(m_fixture->messages.last().text,
                 QStringLiteral("The Number of Discs entry '%1' cannot be stored: it must be a whole number from 0 "
                                "to 32767.")
                     .arg(typed));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
        QCOMPARE(discs->text(), typed);
        QVERIFY(discs->hasFocus());
    }

    void longUPCBlocksEveryPage()
    {
        MainMenu &w = loadWithAlbums();
        showAlbum(w, QStringLiteral("A100"));
        // The 13-digit UPC is typed on the album page, but the save is tried from the tracks page.
        NamedChild<QLineEdit>(w, "txtUPCCode")->setText(QStringLiteral("0123456789012"));
        showPage(w, PageTracks);
        w.mnuNew_Click();
        NamedChild<QLineEdit>(w, "txtSelection")->setText(QStringLiteral("Blocked"));
        markChanged(w);
        m_fixture->messages.clear();
        w.mnuSave_Click();
        // The save stops with the UPC message, answered with OK.
        QCOMPARE(gReturnCode, int(vbOK));
        QCOMPARE(m_fixture->messages.last().text,
                 QStringLiteral("Invalid UPC Code entered.  UPC Code is limited to 12 digits."));
        // The new track stays unsaved in New mode, and CDTitles keeps its two rows.
        QCOMPARE(RecordModeOf(PageTracks), int(RecordModeNew));
        QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM CDTitles")).toInt(), 2);
    }

    void modifyOffersLookUp_data()
    {
        QTest::addColumn<QString>("upcCode");
        QTest::addColumn<bool>("withTracks");
        QTest::addColumn<bool>("lookUpChecked");
        QTest::addColumn<bool>("asked");
        // The look-up is offered only when the UPC has 12 digits, the album has no tracks and the
        // look-up menu entry is checked; each other row breaks one of the three.
        QTest::newRow("12 digits, no tracks") << "012345678912" << false << true << true;
        QTest::newRow("look-up unchecked") << "012345678912" << false << false << false;
        QTest::newRow("with tracks") << "012345678912" << true << true << false;
        QTest::newRow("11 digits") << "01234567891" << false << true << false;
    }
    void modifyOffersLookUp()
    {
        QFETCH(QString, upcCode);
        QFETCH(bool, withTracks);
        QFETCH(bool, lookUpChecked);
        QFETCH(bool, asked);
        m_fixture->addAlbums();
        m_fixture->exec(QStringLiteral("UPDATE ZORVAK SET UPCCode = ? WHERE CDNumber = 'A300'"), {upcCode});
        if (withTracks)
            addTrack(QStringLiteral("A300"), 1, 1, QVariant());
        MainMenu &w = m_fixture->load();
        MainAction(w, "mnuCDLookup")->setChecked(lookUpChecked);
        showAlbum(w, QStringLiteral("A300"));
        m_fixture->messages.clear();
        // Cancel declines the offer; Modify must go on all the same.
        m_fixture->messages.answer(vbCancel);
        w.mnuModify_Click();
        QCOMPARE(m_fixture->messages.boxes.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(m_fixture->messages.last().text,
                     QStringLiteral("Look up Disc Information for this UPC '") + upcCode + QStringLiteral("'?"));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
        // Whether asked or not, Modify ends with the cursor in the title.
        QCOMPARE(w.focusWidget(), NamedChild<QLineEdit>(w, "txtTitle"));
    }

    void lookUpWithoutCrossReference()
    {
        m_fixture->addAlbums();
        m_fixture->exec(QStringLiteral("UPDATE ZORVAK SET UPCCode = '012345678912' WHERE CDNumber = 'A300'"));
        LookupServices services;
        // A cross-reference that returns an empty string leaves the look-up with nothing to find.
        services.crossReference = [](int, const QString &, const QString &) { return QString(); };
        SetLookupServices(services);
        MainMenu &w = m_fixture->load();
        showAlbum(w, QStringLiteral("A300"));
        // Cleared first, so the later check proves this Modify set it.
        gDiscLookupDone = false;
        m_fixture->messages.clear();
        // Answers are used in order: OK accepts the look-up offer, Cancel closes the not-found
        // box, making two boxes in all.
        m_fixture->messages.answer(vbOK);
        m_fixture->messages.answer(vbCancel);
        w.mnuModify_Click();
        QCOMPARE(m_fixture->messages.boxes.size(), 2);
        QVERIFY(m_fixture->messages.last().text.startsWith(QStringLiteral("UPC Information for this Disc was not found.")));
        // After a failed look-up the import button is shown and enabled, as another way to fetch
        // the tracks.
        QVERIFY(!NamedChild<QPushButton>(w, "cmdImport")->isHidden());
        QVERIFY(NamedChild<QPushButton>(w, "cmdImport")->isEnabled());
        QVERIFY(gDiscLookupDone);
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
    }

    void modifyTrackNotFound()
    {
        MainMenu &w = loadWithAlbums();
        showAlbum(w, QStringLiteral("A100"));
        showPage(w, PageTracks);
        // The row on screen went from the table behind the list's back.
        m_fixture->exec(QStringLiteral("DELETE FROM CDTitles WHERE TrackNumber = 1"));
        // Requery reloads the recordset, yet the grid row that is selected next no longer matches
        // a table row.
        rsCDTitles->Requery();
        NamedChild<QTableView>(w, "grdTracks")
            ->setCurrentIndex(NamedChild<QTableView>(w, "grdTracks")->model()->index(0, 3));
        // The beep count is zeroed so that exactly one beep from Modify is counted.
        m_fixture->messages.beeps = 0;
        w.mnuModify_Click();
        QCOMPARE(m_fixture->messages.beeps, 1);
        // A track that cannot be found is not opened for editing.
        QCOMPARE(RecordModeOf(PageTracks), int(RecordModeView));
    }

    // A Modify saved without a bookmark goes back to the first album and keeps the count.
    void modifyWithoutBookmarkKeepsCount()
    {
        MainMenu &w = loadWithAlbums();
        showAlbum(w, QStringLiteral("A100"));
        const int albums = RecordCountOf(PageCD);
        w.mnuModify_Click();
        // The bookmark is cleared after Modify, before the save that would use it.
        RecordBookmarkOf(PageCD) = QVariant();
        NamedChild<QLineEdit>(w, "txtLabelName")->setText(QStringLiteral("My Label"));
        markChanged(w);
        m_fixture->messages.answer(vbNo); // no disc to read now
        w.mnuSave_Click();
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
        QCOMPARE(RecordCountOf(PageCD), albums);
    }

    void gridClickMarksChange()
    {
        MainMenu &w = loadWithAlbums();
        w.show();
        showAlbum(w, QStringLiteral("A100"));
        showPage(w, PageTracks);
        // In View mode a grid click marks nothing as changed.
        NamedChild<TracksPage>(w, "PageTracks")->grdTracks_Click();
        QVERIFY(!gDataChanged);
        w.mnuNew_Click();
        // In New mode the same click marks the record changed and so enables the Save button.
        NamedChild<TracksPage>(w, "PageTracks")->grdTracks_Click();
        QVERIFY(gDataChanged);
        QVERIFY(ToolbarButton(&w, QStringLiteral("save"))->isEnabled());
    }

    void deleteTrackOfSecondDisc()
    {
        m_fixture->addAlbums();
        // A100's own two tracks are on disc 1, so row 3 of the grid below is disc 2, track 2.
        addTrack(QStringLiteral("A100"), 2, 1, QVariant());
        addTrack(QStringLiteral("A100"), 2, 2, QVariant());
        MainMenu &w = m_fixture->load();
        showAlbum(w, QStringLiteral("A100"));
        showPage(w, PageTracks);
        NamedChild<QTableView>(w, "grdTracks")
            ->setCurrentIndex(NamedChild<QTableView>(w, "grdTracks")->model()->index(3, 3));
        m_fixture->messages.clear();
        m_fixture->messages.answer(vbYes);
        w.mnuDelete_Click();
        // The confirmation names the selected track.
        QCOMPARE(m_fixture->messages.last().text,
                 QStringLiteral("Are you sure you want to delete the track, 'Track 2'"));
        // Only the disc 2 row is checked, so the test fails if a track on another disc was deleted
        // instead.
        QVERIFY(queryValue(QStringLiteral("SELECT SelectionName FROM CDTitles WHERE DiscNumber = 2 AND TrackNumber = 2"))
                    .isNull());
        // Three rows left, in the table and the grid, so exactly one track was removed.
        QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM CDTitles WHERE CDNumber = 'A100'")).toInt(), 3);
        QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->rowCount(), 3);
        QCOMPARE(RecordModeOf(PageTracks), int(RecordModeView));
    }

    // A dependant that cannot be deleted keeps the album whole.
    void deleteAlbumRollsBack()
    {
        MainMenu &w = loadWithAlbums();
        // RAISE(ABORT) in this trigger makes any delete on MyCDs fail, so the album's purchase
        // rows cannot go.
        m_fixture->exec(QStringLiteral("CREATE TRIGGER KeepFolders BEFORE DELETE ON MyCDs "
                                       "BEGIN SELECT RAISE(ABORT, 'purchase rows are kept'); END"));
        showAlbum(w, QStringLiteral("A100"));
        m_fixture->messages.clear();
        m_fixture->messages.answer(vbYes);
        w.mnuDelete_Click();
        QVERIFY2(m_fixture->messages.last().text.startsWith(QStringLiteral("The record could not be deleted.")),
                 qPrintable(m_fixture->messages.last().text));
        // A100 still has rows in all three tables, so the album and track rows were not deleted
        // either.
        for (const char *table : {"ZORVAK", "CDTitles", "MyCDs"})
            QVERIFY(queryValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDNumber = 'A100'")
                                   .arg(QLatin1String(table)))
                        .toInt() > 0);
        // The album stays on screen in View mode.
        QCOMPARE(NamedChild<QLineEdit>(w, "txtCDNumber")->text(), QStringLiteral("A100"));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    }

    // The missing-disc offer replaces the album's tracks only by an import that brings every disc
    // that had tracks.
    void missingDiscImportIsStaged()
    {
        m_fixture->addAlbums();
        // MP3File -1 and two discs make A100 an album with a disc that still lacks tracks; its
        // existing tracks are on disc 1.
        m_fixture->exec(QStringLiteral("UPDATE ZORVAK SET MP3File = -1, [#Disks] = 2 WHERE CDNumber = 'A100'"));
        const QString tracks = QStringLiteral("SELECT COUNT(*) FROM CDTitles WHERE CDNumber = 'A100'");
        // An import that only deletes leaves no disc with tracks, so ReplaceTracks returns false
        // and the two original rows are back.
        QVERIFY(!ReplaceTracks(*cnZorvaks, QStringLiteral("A100"), [] {
            cnZorvaks->Execute(QStringLiteral("DELETE FROM CDTitles WHERE CDNumber = 'A100'"));
        }));
        QCOMPARE(queryValue(tracks).toInt(), 2);
        // Bringing disc 2 alone loses disc 1, which had tracks, so this import is refused too and
        // the count is 2 again.
        QVERIFY(!ReplaceTracks(*cnZorvaks, QStringLiteral("A100"), [this] {
            cnZorvaks->Execute(QStringLiteral("DELETE FROM CDTitles WHERE CDNumber = 'A100'"));
            addTrack(QStringLiteral("A100"), 2, 1, QVariant());
        }));
        QCOMPARE(queryValue(tracks).toInt(), 2);
        // Discs 1 and 2 both come back, so the replacement is kept: 1 + 2 = 3 rows.
        QVERIFY(ReplaceTracks(*cnZorvaks, QStringLiteral("A100"), [this] {
            cnZorvaks->Execute(QStringLiteral("DELETE FROM CDTitles WHERE CDNumber = 'A100'"));
            addTrack(QStringLiteral("A100"), 1, 1, QVariant());
            addTrack(QStringLiteral("A100"), 2, 1, QVariant());
            addTrack(QStringLiteral("A100"), 2, 2, QVariant());
        }));
        QCOMPARE(queryValue(tracks).toInt(), 3);
    }

    void missingDiscOffer()
    {
        m_fixture->addAlbums();
        // Only MP3File is set, so the two discs in the message come from the fixture's own A100
        // row.
        m_fixture->exec(QStringLiteral("UPDATE ZORVAK SET MP3File = -1 WHERE CDNumber = 'A100'"));
        MainMenu &w = m_fixture->load();
        m_fixture->messages.clear();
        // No declines the offer raised when the album is shown, and the two loaded tracks stay in
        // the grid.
        m_fixture->messages.answer(vbNo);
        showAlbum(w, QStringLiteral("A100"));
        QCOMPARE(m_fixture->messages.boxes.size(), 1);
        QCOMPARE(m_fixture->messages.last().title, gProgramTitle);
        QVERIFY(m_fixture->messages.last().text.startsWith(
            QStringLiteral("This CD contains 2 disc(s), but only 1 disc(s) have had tracks loaded.")));
        QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->rowCount(), 2);

        // Yes with an import that brings nothing: the album keeps its tracks.
        m_fixture->messages.clear();
        m_fixture->messages.answer(vbYes);
        // LoadTracks asks again, and this time Yes is the answer.
        w.LoadTracks(QStringLiteral("A100"));
        // The table and the grid keep the two tracks.
        QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM CDTitles WHERE CDNumber = 'A100'")).toInt(), 2);
        QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->rowCount(), 2);
    }
};

ZV_TEST_MAIN(TestMainMenuEdit)
#include "tst_mainmenuedit.moc"
