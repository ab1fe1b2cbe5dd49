/*
 * Tests browsing the main window's album catalogue: moving between albums, the two sort orders on
 * the View menu, filtering by category through the picker, a refresh keeping the shown album,
 * purchase data on the second page, and leaving the program while the type-ahead lists are still
 * being read. Each test fills the catalogue through m_fixture, loads the window, and reads the
 * result back from controls found by object name. The local CatalogueLock holds the albums and
 * tracks from another connection, so the exit can be tried while a read is blocked.
 */
#include "browsechecks.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "core/connectstring.h"
#include "framework/frameworkglobals.h"
#include "framework/frmselecttype.h"
#include "framework/statusbar.h"
#include "platform/adodb.h"
#include "platform/windowservice.h"
#include "windowcontrols.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>

namespace zorvaks::test {

// Albums are added before load, so the window opens on them.
MainMenu &BrowseTests::loadWithAlbums()
{
    m_fixture->addAlbums();
    return m_fixture->load();
}

// The album on screen is identified by the text of its CD number box.
QString shownAlbum(MainMenu &w)
{
    return NamedChild<QLineEdit>(w, "txtCDNumber")->text();
}

namespace {

// Another session holding the catalogue's albums and tracks locked against reading: the whole
// database file, or the two tables on a server. Released when it goes.
class CatalogueLock {
public:
    // The lock uses its own connection from the global connect string. A failed lock statement
    // records a test failure with the driver's error text.
    CatalogueLock()
    {
        m_cn.Open(gConnectString);
        QSqlQuery lock(m_cn.database());
        QVERIFY2(lock.exec(file() ? QStringLiteral("BEGIN EXCLUSIVE")
                                  : QStringLiteral("LOCK TABLES ZORVAK WRITE, CDTitles WRITE")),
                 qPrintable(lock.lastError().text()));
        // Counting connections right after locking lets othersWait on a file tell a later
        // connection from this one and those opened before.
        m_connections = QSqlDatabase::connectionNames().size();
    }
    ~CatalogueLock()
    {
        // Releases the lock the way it was taken: a rollback of the exclusive transaction on a
        // file, an unlock of the tables on a server.
        QSqlQuery(m_cn.database()).exec(file() ? QStringLiteral("ROLLBACK") : QStringLiteral("UNLOCK TABLES"));
    }
    // Copying is deleted so the lock is released by one destructor only.
    CatalogueLock(const CatalogueLock &) = delete;
    CatalogueLock &operator=(const CatalogueLock &) = delete;

    // True once a statement of another session waits for the lock; on a file, where the wait
    // cannot be seen from outside, once another connection has opened since the lock was taken.
    bool othersWait()
    {
        if (file())
            return QSqlDatabase::connectionNames().size() > m_connections;
        QSqlQuery list(m_cn.database());
        // A waiting statement shows in the process list with a State mentioning a lock; any row
        // whose State contains "lock", in any case, counts.
        list.exec(QStringLiteral("SHOW PROCESSLIST"));
        while (list.next())
            if (list.value(QStringLiteral("State")).toString().contains(QStringLiteral("lock"), Qt::CaseInsensitive))
                return true;
        return false;
    }

private:
    // Only the Jet back end is the file case; every other back end is treated as a server.
    bool file() const { return m_cn.backEnd() == BackEnd::Jet; }
    Connection m_cn;
    qsizetype m_connections = 0;
};

} // namespace

// Moves and returns the album then shown.
QString move(MainMenu &w, int action)
{
    // As the tests here use them, action 1 moves to the first album, 2 to the previous, 3 to the
    // next and 4 to the last.
    w.RecordData(action);
    return shownAlbum(w);
}

// Picks a category in the picker by its text; an empty text closes the picker without a choice.
void pickCategory(MainMenuFixture &f, const QString &category)
{
    // This handler stands in for the modal display. Any window other than the picker, or an empty
    // category, is answered Rejected untouched. A category not in the list makes findText give -1,
    // which clears the selection.
    f.windows.onShowModal = [category](QWidget *window) {
        auto *picker = qobject_cast<frmSelectType *>(window);
        if (!picker || category.isEmpty())
            return int(QDialog::Rejected);
        picker->cboType->setCurrentIndex(picker->cboType->findText(category));
        picker->cmdOkay->click();
        return picker->result();
    };
    // Opening the picker through the menu handler runs the handler installed above.
    f.window().mnuViewType_Click();
}

// Three identical rows repeat the same exit test.
void BrowseTests::exitWhileListsAreRead_data()
{
    QTest::addColumn<int>("run");
    for (int run = 1; run <= 3; ++run)
        QTest::addRow("run %d", run) << run;
}

void BrowseTests::exitWhileListsAreRead()
{
    MainMenu &w = loadWithAlbums();
    // The title list must hold its three entries before the lock is taken, so the lock blocks only
    // the reading started next.
    QTRY_COMPARE(NamedChild<QListWidget>(w, "lstTitle")->count(), 3);
    {
        CatalogueLock lock;
        // The reading blocks on the lock; the wait below gives it up to ten seconds to show as
        // waiting.
        w.readTypeAheadLists();
        // Unstopped, the reading would wait half a minute per list on a file, a day on a server.
        QTRY_VERIFY_WITH_TIMEOUT(lock.othersWait(), 10000);
        QVERIFY(w.typeAheadListsReading());
        QElapsedTimer clock;
        clock.start();
        // Exit must end the program by throwing ProgramEnded, stop the reading, and do so in under
        // ten seconds.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, w.mnuExit_Click());
        QVERIFY(!w.typeAheadListsReading());
        QVERIFY2(clock.elapsed() < 10000, qPrintable(QString::number(clock.elapsed())));
    }
    // The lists keep what they held.
    QCOMPARE(NamedChild<QListWidget>(w, "lstTitle")->count(), 3);
}

// The first order runs A400, A200, A100, A300. The second runs A300, A400, A200, A100, so A300
// stays shown and becomes record 1 of 4.
void BrowseTests::sortOrders()
{
    loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    MainMenu &w = f.window();
    QCOMPARE(NamedChild<QLabel>(w, "lblView")->text(), QStringLiteral("Viewing All CD's"));
    QVERIFY(MainAction(w, "mnuView_1")->isChecked());
    QVERIFY(!MainAction(w, "mnuView_2")->isChecked());
    QCOMPARE(shownAlbum(w), QStringLiteral("A400"));
    QCOMPARE(StatusText(w), QStringLiteral("Please select an item from the menu bar"));
    QCOMPARE(RecordPositionOf(FormIndexCD), 1);
    QCOMPARE(RecordCountOf(FormIndexCD), 4);
    QCOMPARE(move(w, 3), QStringLiteral("A200"));
    QCOMPARE(move(w, 3), QStringLiteral("A100"));
    QCOMPARE(move(w, 3), QStringLiteral("A300"));

    MainAction(w, "mnuView_2")->trigger();
    QVERIFY(!MainAction(w, "mnuView_1")->isChecked());
    QVERIFY(MainAction(w, "mnuView_2")->isChecked());
    // The album on screen stays, at its place in the new order.
    QCOMPARE(shownAlbum(w), QStringLiteral("A300"));
    // The status bar shows the position only once the order has changed; before that it shows the
    // menu prompt.
    QCOMPARE(StatusText(w), QStringLiteral("Record 1 of 4"));
    QCOMPARE(move(w, 3), QStringLiteral("A400"));
    QCOMPARE(move(w, 3), QStringLiteral("A200"));
    QCOMPARE(StatusText(w), QStringLiteral("Record 3 of 4"));
    QCOMPARE(move(w, 4), QStringLiteral("A100"));
}

// Previous at the first album and next at the last each stay put and beep once. A move that goes
// somewhere, such as first from the last, does not beep.
void BrowseTests::endsBeep()
{
    loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    MainMenu &w = f.window();
    f.messages.beeps = 0;
    QCOMPARE(move(w, 2), QStringLiteral("A400"));
    QCOMPARE(StatusText(w), QStringLiteral("Record 1 of 4"));
    QCOMPARE(f.messages.beeps, 1);
    QCOMPARE(move(w, 4), QStringLiteral("A300"));
    QCOMPARE(move(w, 3), QStringLiteral("A300"));
    QCOMPARE(StatusText(w), QStringLiteral("Record 4 of 4"));
    QCOMPARE(f.messages.beeps, 2);
    QCOMPARE(move(w, 1), QStringLiteral("A400"));
    QCOMPARE(f.messages.beeps, 2);
}

void BrowseTests::reloadKeepsAlbum()
{
    loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    MainMenu &w = f.window();
    MainAction(w, "mnuView_2")->trigger();
    QCOMPARE(move(w, 4), QStringLiteral("A100"));
    // Form_Activate refreshes the window. The album, the CD page and the second order all survive
    // it.
    w.Form_Activate();
    QCOMPARE(shownAlbum(w), QStringLiteral("A100"));
    QCOMPARE(PageTabs(w)->currentIndex(), int(PageCD));
    // The refresh keeps the order the View menu shows.
    QVERIFY(MainAction(w, "mnuView_2")->isChecked());
    // In the second order A300 is first, which proves the refresh did not fall back to the first
    // order.
    QCOMPARE(move(w, 1), QStringLiteral("A300"));
}

// Only A100 and A300 are Jazz, so the filtered view holds two records, A100 first.
void BrowseTests::categories()
{
    loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    MainMenu &w = f.window();
    QCOMPARE(move(w, 3), QStringLiteral("A200")); // Rock: not among the Jazz albums
    pickCategory(f, QStringLiteral("Jazz"));
    QCOMPARE(NamedChild<QLabel>(w, "lblView")->text(), QStringLiteral("Viewing All 'Jazz' CD's"));
    QCOMPARE(shownAlbum(w), QStringLiteral("A100"));
    QCOMPARE(StatusText(w), QStringLiteral("Record 1 of 2"));
    QCOMPARE(RecordCountOf(FormIndexCD), 2);
    QCOMPARE(move(w, 3), QStringLiteral("A300"));

    // A refresh keeps the category; closing the picker without a choice changes nothing.
    w.Form_Activate();
    QCOMPARE(NamedChild<QLabel>(w, "lblView")->text(), QStringLiteral("Viewing All 'Jazz' CD's"));
    QCOMPARE(shownAlbum(w), QStringLiteral("A300"));
    // Closing the picker keeps both the label and the count of two.
    pickCategory(f, QString());
    QCOMPARE(NamedChild<QLabel>(w, "lblView")->text(), QStringLiteral("Viewing All 'Jazz' CD's"));
    QCOMPARE(RecordCountOf(FormIndexCD), 2);

    // Leaving the category keeps A300, which is last of four in the first order.
    pickCategory(f, QStringLiteral("<All CD's>"));
    QCOMPARE(NamedChild<QLabel>(w, "lblView")->text(), QStringLiteral("Viewing All CD's"));
    QCOMPARE(shownAlbum(w), QStringLiteral("A300"));
    QCOMPARE(StatusText(w), QStringLiteral("Record 4 of 4"));

    // A sort change drops the category.
    pickCategory(f, QStringLiteral("Jazz"));
    // Changing the sort while Jazz is picked brings the count back to all four albums.
    MainAction(w, "mnuView_2")->trigger();
    QCOMPARE(NamedChild<QLabel>(w, "lblView")->text(), QStringLiteral("Viewing All CD's"));
    QCOMPARE(RecordCountOf(FormIndexCD), 4);
}

// A CD number containing an apostrophe must be found on a move, on a refresh, and on the purchase
// page.
void BrowseTests::quotedCDNumber()
{
    MainMenuFixture &f = *m_fixture;
    f.addAlbums();
    // Bound values keep the quote out of this statement's text, so any trouble with it comes from
    // the window's own statements.
    f.exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, MP3File, HasArtwork) VALUES (?, ?, 0, 0)"),
           {"O'B 1", "Zulu"});
    f.exec(QStringLiteral("INSERT INTO MyCDs (CDNumber, Price) VALUES (?, ?)"), {"O'B 1", -3});
    MainMenu &w = f.load();
    QCOMPARE(move(w, 4), QStringLiteral("O'B 1"));
    QVERIFY(NamedChild<QCheckBox>(w, "chkMyList")->isChecked());
    w.Form_Activate();
    QCOMPARE(shownAlbum(w), QStringLiteral("O'B 1"));
    // With the fifth album sorted last in the first order, the refresh keeps it at position 5.
    QCOMPARE(RecordPositionOf(FormIndexCD), 5);
    PageTabs(w)->setCurrentIndex(PageMyCDs);
    // The negative price of -3 is shown in parentheses.
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("($3.00)"));
}

// Of the albums, A100 has purchase data and A200 has none; the purchase record count follows the
// album shown.
void BrowseTests::purchaseData()
{
    loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    MainMenu &w = f.window();
    QCOMPARE(move(w, 3), QStringLiteral("A200"));
    QVERIFY(!NamedChild<QCheckBox>(w, "chkMyList")->isChecked());
    QCOMPARE(RecordCountOf(FormIndexMyCDs), 0);
    QCOMPARE(move(w, 3), QStringLiteral("A100"));
    QVERIFY(NamedChild<QCheckBox>(w, "chkMyList")->isChecked());
    QCOMPARE(RecordCountOf(FormIndexMyCDs), 1);

    PageTabs(w)->setCurrentIndex(PageMyCDs);
    // Switching to the purchase tab makes it the current form and shows its record in view mode.
    QCOMPARE(gFormIndex, int(FormIndexMyCDs));
    QCOMPARE(RecordModeOf(FormIndexMyCDs), int(RecordModeView));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("$12.50"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPurchaseDate")->text(), QStringLiteral("03/15/2024"));
    QCOMPARE(NamedChild<QComboBox>(w, "cboStore")->currentText(), QStringLiteral("Mail Order"));
    QCOMPARE(NamedChild<QPlainTextEdit>(w, "txtReview")->toPlainText(), QStringLiteral("Quiet and fine."));

    // An album without purchase data leaves the page blank and empty.
    PageTabs(w)->setCurrentIndex(PageCD);
    // Previous from A100 in the first order goes back to A200.
    QCOMPARE(move(w, 2), QStringLiteral("A200"));
    PageTabs(w)->setCurrentIndex(PageMyCDs);
    QCOMPARE(RecordModeOf(FormIndexMyCDs), int(RecordModeEmpty));
    QVERIFY(NamedChild<QLineEdit>(w, "txtPrice")->text().isEmpty());
    // An index of -1 means no store is selected.
    QCOMPARE(NamedChild<QComboBox>(w, "cboStore")->currentIndex(), -1);
}

} // namespace zorvaks::test
