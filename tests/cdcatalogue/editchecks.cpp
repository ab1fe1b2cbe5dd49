/*
 * Tests editing through the main window on the current back end: new, changed, refused and deleted
 * albums, tracks and purchase rows, and saves racing another user of the same catalogue. Each test
 * loads the window through the fixture, moves to an album with showAlbum and to a page with
 * showPage, then fills boxes found by object name. It calls markChanged before the menu's Save and
 * queues answers with f.messages.answer, in the order the message boxes will appear. It then
 * checks the boxes shown, the page's record mode, gReturnCode and gDataChanged, and what
 * queryValue reads back. Another user is played by a second Connection opened on gConnectString.
 */
#include "editchecks.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/sqldialect.h"
#include "framework/frameworkglobals.h"
#include "framework/navigation.h"
#include "framework/toolbar.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "windowcontrols.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <cmath>

namespace zorvaks::test {

// Reads the first column of the first row the query returns, or a null QVariant when it returns no
// rows, so a test can tell an absent row apart from a stored empty text.
QVariant queryValue(const QString &sql, const QVariantList &values)
{
    // A static, read-only recordset on the window's own connection, so the test sees what the
    // window has written.
    Recordset rs;
    rs.Open(CleanSQL(sql), *cnZorvaks, adOpenStatic, adLockReadOnly, values);
    // Eof() right after Open means the result is empty; Fields(0) is read only when a row exists.
    return rs.Eof() ? QVariant() : rs.Fields(0);
}

// Brings the album with this CD number onto the screen by stepping through the albums in the
// current sort order.
void showAlbum(MainMenu &w, const QString &cdNumber)
{
    // Starting at the first album makes the search independent of which album was shown before.
    w.RecordData(DataActionFirst);
    // At most 20 steps, more than the fixture's albums need; the loop ends early once the number
    // box shows the wanted album.
    for (int i = 0; i < 20 && NamedChild<QLineEdit>(w, "txtCDNumber")->text() != cdNumber; ++i)
        w.RecordData(DataActionNext);
    // A failing QCOMPARE returns only from this helper, and the calling test goes on unless it
    // checks for the failure itself.
    QCOMPARE(NamedChild<QLineEdit>(w, "txtCDNumber")->text(), cdNumber);
}

// Switches the window's page tab and checks that the switch reached gFormIndex, which later calls
// use to pick the page they act on.
void showPage(MainMenu &w, int page)
{
    PageTabs(w)->setCurrentIndex(page);
    QCOMPARE(gFormIndex, page);
}

// Marks the current page as holding unsaved changes, the way a typed edit would. Every test calls
// it after filling boxes and before a save that should go through the changed-data path.
void markChanged(MainMenu &w)
{
    // The page is taken from gFormIndex, so showPage has to run before this when a test has
    // switched pages.
    SetToolbarState(&w, true, gFormIndex);
}

// The albums are added before the window loads, so its first read already holds them. Later counts
// rest on this: four albums, and a fifth after a new one is saved.
MainMenu &EditTests::loadWithAlbums()
{
    m_fixture->addAlbums();
    return m_fixture->load();
}

void EditTests::newAlbum()
{
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    // New clears the album page; the number box is checked empty before it is typed into.
    w.mnuNew_Click();
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeNew));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtCDNumber")->text(), QString());
    // A lower-case number with a dash and a space, stored as typed: the queries below look it up
    // by this exact text.
    NamedChild<QLineEdit>(w, "txtCDNumber")->setText(QStringLiteral("ab-12 3"));
    NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("The Wall"));
    NamedChild<QLineEdit>(w, "txtDiscs")->setText(QStringLiteral("2"));
    markChanged(w);
    f.messages.clear();
    // Queued for the question about reading the disc's ID. A second box, the reminder about
    // purchase data, needs no answer.
    f.messages.answer(vbNo); // no disc to read now
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    // Exactly two boxes: the disc question and the reminder. Any other box, such as a refusal,
    // would make this count differ.
    QCOMPARE(f.messages.boxes.size(), 2);
    QVERIFY(f.messages.boxes[0].text.startsWith(QStringLiteral("The DiscID from the actual CD is required")));
    QCOMPARE(f.messages.last().text, QStringLiteral("Be sure to add 'My CD' information for your new CD"));
    // The leading article is split off: the window shows "The Wall", but the Title column holds
    // only "Wall".
    QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = ?"), {"ab-12 3"}).toString(),
             QStringLiteral("Wall"));
    QCOMPARE(queryValue(QStringLiteral("SELECT ArticleTitle FROM ZORVAK WHERE CDNumber = ?"), {"ab-12 3"}).toInt(), 2);
    QCOMPARE(queryValue(QStringLiteral("SELECT [#Disks] FROM ZORVAK WHERE CDNumber = ?"), {"ab-12 3"}).toInt(), 2);
    QCOMPARE(queryValue(QStringLiteral("SELECT DiskID FROM ZORVAK WHERE CDNumber = ?"), {"ab-12 3"}).toString(),
             QString());
    // The new album is on display, in view mode, one more in the count.
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtCDNumber")->text(), QStringLiteral("ab-12 3"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("The Wall"));
    // The four albums from loadWithAlbums plus the one just saved.
    QCOMPARE(RecordCountOf(PageCD), 5);
    // After a successful save the changed flag that markChanged set is cleared again.
    QVERIFY(!gDataChanged);
}

// A new album under the number of a stored one: refused, and the user's entries kept for
// correction.
void EditTests::duplicateNewAlbum()
{
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    w.mnuNew_Click();
    // Lower case on purpose: it is still refused as a duplicate of the stored A100, so the
    // duplicate check does not depend on letter case.
    NamedChild<QLineEdit>(w, "txtCDNumber")->setText(QStringLiteral("a100"));
    NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Copy"));
    markChanged(w);
    f.messages.clear();
    w.mnuSave_Click();
    // -1 is the return code these tests expect for a duplicate; the other refusals below are
    // checked only as not 0.
    QCOMPARE(gReturnCode, -1);
    // Refused before the disc could be read for it.
    QCOMPARE(f.messages.boxes.size(), 1);
    QCOMPARE(f.messages.last().text,
             QStringLiteral("The record you are entering has already been added to the database"));
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeNew));
    QVERIFY(gDataChanged);
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("Copy"));
    // The stored album keeps its own title; the refused "Copy" wrote nothing.
    QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A100'")).toString(),
             QStringLiteral("Night Garden"));

    // Corrected, it is stored.
    NamedChild<QLineEdit>(w, "txtCDNumber")->setText(QStringLiteral("A500"));
    // No clear before this save, so this answer is used by the disc question, which is now asked.
    f.messages.answer(vbNo);
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A500'")).toString(),
             QStringLiteral("Copy"));
}

namespace {

// Album A300 in Modify; another user stores their title meanwhile; this screen's label change is
// saved: refused as another user's change, the edit kept on screen, neither title nor label
// written.
void saveLabelOverTheirTitle(MainMenuFixture &f, MainMenu &w, const QString &theirTitle)
{
    // The label as first read, so the end of the helper can show that the refused save left the
    // stored label as it was.
    const QString label = NamedChild<QLineEdit>(w, "txtLabelName")->text();
    // Modify comes before the other user's update, so the screen holds the older row when it
    // saves.
    w.mnuModify_Click();
    Connection other;
    other.Open(gConnectString);
    // The other user changes only the title, a column this screen did not touch. The conflict is
    // still found, so the check covers columns the save writes, not only the boxes the user
    // edited.
    other.Execute(CleanSQL(QStringLiteral("UPDATE ZORVAK SET Title = ? WHERE CDNumber = 'A300'")), {theirTitle});
    NamedChild<QLineEdit>(w, "txtLabelName")->setText(QStringLiteral("My Label"));
    markChanged(w);
    f.messages.clear();
    // Answers are used in order: first the disc question, then the question of replacing the edit
    // with the stored album.
    f.messages.answer(vbNo); // no disc to read now
    f.messages.answer(vbNo); // keep my edit on screen
    w.mnuSave_Click();
    QVERIFY2(
        f.messages.last().text.startsWith(QStringLiteral("Another user has changed this record in the catalogue '")),
        qPrintable(f.messages.last().text));
    QVERIFY(f.messages.last().text.contains(QStringLiteral("still on screen")));
    // Still in Modify, so the user can save again or take the other user's version.
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtLabelName")->text(), QStringLiteral("My Label"));
    QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(), theirTitle);
    // Neither column is written: the other user's title survives and this screen's label is not
    // stored.
    QCOMPARE(queryValue(QStringLiteral("SELECT Label FROM ZORVAK WHERE CDNumber = 'A300'")).toString(), label);
}

// Saves the album page as edited, answering No to reading the disc now.
void saveAlbum(MainMenuFixture &f, MainMenu &w)
{
    markChanged(w);
    f.messages.clear();
    // Without this queued No, the disc question would have no answer to take.
    f.messages.answer(vbNo);
    w.mnuSave_Click();
}

} // namespace

// Two users of one catalogue: the older screen never overwrites what the other saved.
void EditTests::albumChangedByAnotherUser()
{
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    showAlbum(w, QStringLiteral("A300"));
    saveLabelOverTheirTitle(f, w, QStringLiteral("Theirs"));
    // The helper's QCOMPAREs return only from the helper, so a failure is checked here before the
    // rest runs on the wrong state.
    if (QTest::currentTestFailed())
        return;

    // Asked again, the user takes the stored album, then makes the change on it.
    f.messages.clear();
    // The disc question comes first again, then Yes to taking the stored album in place of the
    // edit.
    f.messages.answer(vbNo);
    f.messages.answer(vbYes);
    w.mnuSave_Click();
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    // endsWith allows an article in front of the stored title, which the window shows in the same
    // box.
    QVERIFY2(NamedChild<QLineEdit>(w, "txtTitle")->text().endsWith(QStringLiteral("Theirs")),
             qPrintable(NamedChild<QLineEdit>(w, "txtTitle")->text()));
    // The album now on screen matches the stored row, so this edit saves with no conflict.
    w.mnuModify_Click();
    NamedChild<QLineEdit>(w, "txtLabelName")->setText(QStringLiteral("My Label"));
    markChanged(w);
    f.messages.clear();
    f.messages.answer(vbNo);
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
             QStringLiteral("Theirs"));
    QCOMPARE(queryValue(QStringLiteral("SELECT Label FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
             QStringLiteral("My Label"));

    // An album another user deleted meanwhile: shown again, the list goes on without it.
    const int albums = RecordCountOf(PageCD);
    // Modify reads the row before the other user deletes it, so the save works on a row that is
    // gone.
    w.mnuModify_Click();
    Connection other;
    other.Open(gConnectString);
    // Run without Open on the window's side: the window learns of the delete only when it saves.
    other.Execute(CleanSQL(QStringLiteral("DELETE FROM ZORVAK WHERE CDNumber = 'A300'")));
    markChanged(w);
    f.messages.clear();
    f.messages.answer(vbNo);
    // Queued as in the change case: No to the disc question, then Yes.
    f.messages.answer(vbYes);
    w.mnuSave_Click();
    QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("Another user has deleted this record")),
             qPrintable(f.messages.last().text));
    // The album count drops by one, and the window moves to another album rather than showing the
    // deleted one.
    QCOMPARE(RecordCountOf(PageCD), albums - 1);
    QVERIFY(NamedChild<QLineEdit>(w, "txtCDNumber")->text() != QStringLiteral("A300"));
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
}

// Another user's change of nothing but the letter case of a column the save writes is a change
// all the same: the save does not write the older text over it.
void EditTests::caseChangedByAnotherUser()
{
    MainMenu &w = loadWithAlbums();
    showAlbum(w, QStringLiteral("A300"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("An Owl"));
    saveLabelOverTheirTitle(*m_fixture, w, QStringLiteral("OWL"));
}

// A catalogue filled from elsewhere: texts longer than their boxes. A save of another field
// leaves them whole; a box the user changes is written as changed.
void EditTests::textsLongerThanTheirBoxesKept()
{
    MainMenuFixture &f = *m_fixture;
    // Only the file back end's columns take text longer than the window's boxes. Server back ends
    // skip the test.
    if (gSQLDialect != SQLDialectJet)
        QSKIP("a server's columns hold no text longer than the boxes");
    f.addAlbums();
    QString artist;
    // Appends numbered names until the text reaches 300 characters, then cuts it to exactly 300.
    for (int i = 0; artist.size() < 300; ++i)
        artist += QStringLiteral("Orchestra %1, ").arg(i);
    artist.truncate(300);
    const QString date = QStringLiteral("Recorded 1971, released 1972");
    // 7 + 302 = 309 characters, for the track's name column.
    QString name = QStringLiteral("Suite: ") + QString(302, u'a');
    // The title's box holds 259 characters, room for an article.
    const QString title = QStringLiteral("Night Garden ") + QString(280, u'z');
    // The label's box holds 255 units: its emoji, units 255 and 256, is left out whole.
    const QString label = QString(254, u'l') + QString::fromUcs4(U"\U0001F3B5") + QStringLiteral(" Records");
    f.exec(QStringLiteral("UPDATE ZORVAK SET [Artist/Composer] = ?, ReleaseDate = ?, Title = ?, ArticleTitle = NULL, "
                          "Label = ? WHERE CDNumber = 'A100'"),
           {artist, date, title, label});
    f.exec(QStringLiteral("UPDATE CDTitles SET SelectionName = ? WHERE CDNumber = 'A100' AND TrackNumber = 2"), {name});
    const auto stored = [](const char *column) {
        return queryValue(QStringLiteral("SELECT [%1] FROM ZORVAK WHERE CDNumber = 'A100'").arg(QLatin1String(column)))
            .toString();
    };
    MainMenu &w = f.load();
    showAlbum(w, QStringLiteral("A100"));
    // The box shows only the 254 letters. The emoji, which would cross the 255-unit limit, is left
    // out whole rather than split in half.
    QCOMPARE(NamedChild<QLineEdit>(w, "txtLabelName")->text(), QString(254, u'l'));
    w.mnuModify_Click();
    // The only box changed; every long value below must come back whole from the row, not as the
    // boxes cut it.
    NamedChild<QLineEdit>(w, "txtConductor")->setText(QStringLiteral("Karl"));
    saveAlbum(f, w);
    QCOMPARE(gReturnCode, 0);
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    QCOMPARE(stored("Conductor"), QStringLiteral("Karl"));
    QCOMPARE(stored("Artist/Composer"), artist);
    QCOMPARE(stored("ReleaseDate"), date);
    QCOMPARE(stored("Title"), title);
    // The test stored NULL there; the save keeps it empty and does not split an article out of the
    // long title.
    QCOMPARE(stored("ArticleTitle"), QString());
    QCOMPARE(stored("Label"), label);

    // The track's time changed, its long name kept.
    showPage(w, PageTracks);
    QTableView *grid = NamedChild<QTableView>(w, "grdTracks");
    // Row 1 is the album's second track, which the update above gave the 309-character name.
    // Column 3 is one of the grid's cells.
    grid->setCurrentIndex(grid->model()->index(1, 3));
    w.mnuModify_Click();
    NamedChild<QLineEdit>(w, "txtTime")->setText(QStringLiteral("3:20"));
    markChanged(w);
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    const QString track = QStringLiteral("SELECT %1 FROM CDTitles WHERE CDNumber = 'A100' AND TrackNumber = 2");
    // "3:20" is stored in NewTrackTime as 3 minutes 20 seconds.
    QCOMPARE(queryValue(track.arg(QStringLiteral("NewTrackTime"))).toTime(), QTime(0, 3, 20));
    QCOMPARE(queryValue(track.arg(QStringLiteral("SelectionName"))).toString(), name);

    // What the user types into such a box is what is stored.
    showPage(w, PageCD);
    w.mnuModify_Click();
    // This box writes the Artist/Composer column: the 300-character artist is replaced by what was
    // typed.
    NamedChild<QLineEdit>(w, "txtCompSort")->setText(QStringLiteral("Zed"));
    saveAlbum(f, w);
    QCOMPARE(gReturnCode, 0);
    QCOMPARE(stored("Artist/Composer"), QStringLiteral("Zed"));
    QCOMPARE(stored("ReleaseDate"), date);
    QCOMPARE(stored("Title"), title);

    // A title the user shortens is stored as typed; one still too long is refused, not cut.
    w.mnuModify_Click();
    // One character fewer than the box shows is still longer than the column holds, so the save
    // refuses it with a message instead of cutting it to fit.
    NamedChild<QLineEdit>(w, "txtTitle")->setText(NamedChild<QLineEdit>(w, "txtTitle")->text().chopped(1));
    saveAlbum(f, w);
    QVERIFY2(f.messages.last().text.contains(QStringLiteral("too long")), qPrintable(f.messages.last().text));
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
    // The refused save leaves the stored 293-character title as it was.
    QCOMPARE(stored("Title"), title);
    NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("The Night Garden"));
    saveAlbum(f, w);
    QCOMPARE(gReturnCode, 0);
    // The typed title is stored with its article split off.
    QCOMPARE(stored("Title"), QStringLiteral("Night Garden"));
}

// A title stored in Latin-1 by an older import (its bytes not UTF-8): a save of another field
// keeps its bytes, and a save of the title itself replaces them; neither is taken for another
// user's change.
void EditTests::titleNotUtf8Saved()
{
    MainMenuFixture &f = *m_fixture;
    if (gSQLDialect != SQLDialectJet)
        QSKIP("a server stores only texts of its character set");
    f.addAlbums();
    // The CAST stores the raw bytes as text, so the column holds the Latin-1 é as one byte, not as
    // UTF-8.
    f.exec(QStringLiteral("UPDATE ZORVAK SET Title = CAST(? AS TEXT) WHERE CDNumber = 'A300'"),
           {QByteArray("Caf\xe9 Society")});
    const auto storedBytes = [] {
        return queryValue(QStringLiteral("SELECT hex(Title) FROM ZORVAK WHERE CDNumber = 'A300'")).toString();
    };
    // The expected hex() result: the same bytes, hex-encoded in upper case.
    const QString latin1 = QString::fromLatin1(QByteArray("Caf\xe9 Society").toHex().toUpper());
    // Looks at every box of the current save; saveAlbum clears the list first, so boxes from
    // earlier saves do not count.
    const auto takenForAnotherUsersChange = [&f] {
        return std::any_of(f.messages.boxes.cbegin(), f.messages.boxes.cend(),
                           [](const auto &box) { return box.text.startsWith(QStringLiteral("Another user")); });
    };
    QCOMPARE(storedBytes(), latin1);
    MainMenu &w = f.load();
    showAlbum(w, QStringLiteral("A300"));
    // Two saves in a row: the second one compares against what the window read after the first,
    // and must also find no conflict.
    for (const QString &label : {QStringLiteral("Night Label"), QStringLiteral("Day Label")}) {
        w.mnuModify_Click();
        NamedChild<QLineEdit>(w, "txtLabelName")->setText(label);
        saveAlbum(f, w);
        QVERIFY2(!takenForAnotherUsersChange(), qPrintable(f.messages.last().text));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
        QCOMPARE(queryValue(QStringLiteral("SELECT Label FROM ZORVAK WHERE CDNumber = 'A300'")).toString(), label);
        // The label save leaves the title's bytes exactly as stored.
        QCOMPARE(storedBytes(), latin1);
    }

    w.mnuModify_Click();
    // Saving the title itself replaces the stored bytes, with its article split off as usual.
    NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("The Caf\u00e9 Society"));
    saveAlbum(f, w);
    QVERIFY2(!takenForAnotherUsersChange(), qPrintable(f.messages.last().text));
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
             QStringLiteral("Caf\u00e9 Society"));
}

// The purchase row with a price in cents and a date: a save of what was read is no conflict on
// either back end; a review another user saved meanwhile is.
void EditTests::purchaseChangedByAnotherUser()
{
    // A price with a fraction of a cent's worth of binary rounding, and a date. Reading them back
    // and comparing must not make them look changed.
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    f.exec(QStringLiteral("INSERT INTO MyCDs (CDNumber, UPCCode, Price, PurchaseDate, Review) "
                          "VALUES ('A200', '', ?, ?, 'Fine')"),
           {12.99, QDate(2024, 2, 28)});
    showAlbum(w, QStringLiteral("A200"));
    showPage(w, PageMyCDs);
    w.mnuModify_Click();
    NamedChild<QPlainTextEdit>(w, "txtReview")->setPlainText(QStringLiteral("Mine"));
    markChanged(w);
    f.messages.clear();
    // No disc question is asked on this page, so no answer is queued and no box is expected.
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    // value(0) gives an empty text when the list is empty, so the failure message is safe to build
    // in both cases.
    QVERIFY2(f.messages.boxes.isEmpty(), qPrintable(f.messages.boxes.value(0).text));
    QCOMPARE(queryValue(QStringLiteral("SELECT Review FROM MyCDs WHERE CDNumber = 'A200'")).toString(),
             QStringLiteral("Mine"));

    w.mnuModify_Click();
    Connection other;
    other.Open(gConnectString);
    other.Execute(CleanSQL(QStringLiteral("UPDATE MyCDs SET Review = 'Theirs' WHERE CDNumber = 'A200'")));
    NamedChild<QPlainTextEdit>(w, "txtReview")->setPlainText(QStringLiteral("Mine again"));
    markChanged(w);
    // The list is not cleared before this save, so the check below reads the last box; No keeps
    // the edit on screen.
    f.messages.answer(vbNo);
    w.mnuSave_Click();
    QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("Another user has changed this record")),
             qPrintable(f.messages.last().text));
    QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeModify));
    QCOMPARE(NamedChild<QPlainTextEdit>(w, "txtReview")->toPlainText(), QStringLiteral("Mine again"));
    // The other user's review stays stored; this screen's text is not written over it.
    QCOMPARE(queryValue(QStringLiteral("SELECT Review FROM MyCDs WHERE CDNumber = 'A200'")).toString(),
             QStringLiteral("Theirs"));
}

// A refused entry leaves the page in its mode, with the edits on screen and nothing stored.
void EditTests::refusedEntryKeepsMode()
{
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    showAlbum(w, QStringLiteral("A300"));
    w.mnuModify_Click();
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
    NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Changed"));
    // Not a number, so the save refuses the disc count before anything is written.
    NamedChild<QLineEdit>(w, "txtDiscs")->setText(QStringLiteral("two"));
    markChanged(w);
    f.messages.clear();
    w.mnuSave_Click();
    QVERIFY(gReturnCode != 0);
    // One box only: the refusal comes before the disc question.
    QCOMPARE(f.messages.boxes.size(), 1);
    QVERIFY2(f.messages.last().text.contains(QStringLiteral("Number of Discs")), qPrintable(f.messages.last().text));
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
    QVERIFY(gDataChanged);
    QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
             QStringLiteral("Owl"));

    // Corrected, the album is written and shown again; it has no purchase data, which it is told.
    NamedChild<QLineEdit>(w, "txtDiscs")->setText(QStringLiteral("3"));
    f.messages.clear();
    // The discs are corrected with no new markChanged: the changed flag is still set from the
    // refused save.
    f.messages.answer(vbNo);
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    // A300 has no purchase row, so the save ends with this notice.
    QCOMPARE(f.messages.last().text, QStringLiteral("This CD does not contain any 'My CD' information"));
    QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
             QStringLiteral("Changed"));
    QCOMPARE(queryValue(QStringLiteral("SELECT [#Disks] FROM ZORVAK WHERE CDNumber = 'A300'")).toInt(), 3);
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtCDNumber")->text(), QStringLiteral("A300"));
}

// Tracks are added and changed on album A100, which starts with two tracks.
void EditTests::newAndChangedTrack()
{
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    showAlbum(w, QStringLiteral("A100"));
    showPage(w, PageTracks);
    w.mnuNew_Click();
    QCOMPARE(RecordModeOf(PageTracks), int(RecordModeNew));
    QVERIFY(!NamedChild<QLineEdit>(w, "txtSelection")->isHidden());
    // A new track defaults to disc 1 and to the next number on the disc: 3 after tracks 1 and 2.
    QCOMPARE(NamedChild<QLineEdit>(w, "txtDisc")->text(), QStringLiteral("1"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTrack")->text(), QStringLiteral("3"));
    NamedChild<QLineEdit>(w, "txtSelection")->setText(QStringLiteral("Owl's Song"));
    NamedChild<QLineEdit>(w, "txtTime")->setText(QStringLiteral("3:45"));
    markChanged(w);
    f.messages.clear();
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    // Saving a track asks no question and shows no box.
    QCOMPARE(f.messages.boxes.size(), 0);
    const QString track = QStringLiteral("SELECT %1 FROM CDTitles WHERE CDNumber = 'A100' AND TrackNumber = 3");
    QCOMPARE(queryValue(track.arg(QStringLiteral("SelectionName"))).toString(), QStringLiteral("Owl's Song"));
    // The same "3:45" lands in two columns: TrackTime holds 3 hours 45 minutes, NewTrackTime 3
    // minutes 45 seconds.
    QCOMPARE(queryValue(track.arg(QStringLiteral("TrackTime"))).toTime(), QTime(3, 45));
    QCOMPARE(queryValue(track.arg(QStringLiteral("NewTrackTime"))).toTime(), QTime(0, 3, 45));
    QCOMPARE(queryValue(track.arg(QStringLiteral("SelectionArtist"))).toString(), QString());
    // The track takes the album's UPC code without the user typing one.
    QCOMPARE(queryValue(track.arg(QStringLiteral("UPCCode"))).toString(), QStringLiteral("012345678905"));
    QCOMPARE(RecordModeOf(PageTracks), int(RecordModeView));
    QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->rowCount(), 3);
    // The grid and the album's track count both move from 2 to 3.
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTracks")->text(), QStringLiteral("3"));

    // Changed without touching its time, the track keeps both stored times.
    QTableView *grid = NamedChild<QTableView>(w, "grdTracks");
    // Row 2 is the track just added.
    grid->setCurrentIndex(grid->model()->index(2, 3));
    w.mnuModify_Click();
    QCOMPARE(RecordModeOf(PageTracks), int(RecordModeModify));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtSelection")->text(), QStringLiteral("Owl's Song"));
    // The stored time is shown again with two digits for the minutes.
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTime")->text(), QStringLiteral("03:45"));
    NamedChild<QLineEdit>(w, "txtArtist")->setText(QStringLiteral("Zed"));
    markChanged(w);
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    QCOMPARE(queryValue(track.arg(QStringLiteral("SelectionArtist"))).toString(), QStringLiteral("Zed"));
    // Both times stay as stored when the save does not touch the time box.
    QCOMPARE(queryValue(track.arg(QStringLiteral("NewTrackTime"))).toTime(), QTime(0, 3, 45));

    // A new track under a number the disc has: the duplicate message, the entries kept.
    w.mnuNew_Click();
    // Track 2 already exists on disc 1, so this is a duplicate.
    NamedChild<QLineEdit>(w, "txtTrack")->setText(QStringLiteral("2"));
    NamedChild<QLineEdit>(w, "txtSelection")->setText(QStringLiteral("Again"));
    markChanged(w);
    f.messages.clear();
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, -1);
    QCOMPARE(f.messages.last().text,
             QStringLiteral("The record you are entering has already been added to the database"));
    QCOMPARE(RecordModeOf(PageTracks), int(RecordModeNew));
    // Still three tracks: the duplicate was not written.
    QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM CDTitles WHERE CDNumber = 'A100'")).toInt(), 3);
}

// A purchase row for A200, which starts without one: refused, corrected, stored, then changed to a
// negative price.
void EditTests::purchaseRow()
{
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    showAlbum(w, QStringLiteral("A200"));
    showPage(w, PageMyCDs);
    w.mnuNew_Click();
    QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeNew));
    // A currency text with a symbol and a thousands separator, which the page reads as 1234.5.
    NamedChild<QLineEdit>(w, "txtPrice")->setText(QStringLiteral("$1,234.50"));
    // Read as month/day/year: February 30 does not exist, so the date is refused.
    NamedChild<QLineEdit>(w, "txtPurchaseDate")->setText(QStringLiteral("02/30/2024"));
    markChanged(w);
    f.messages.clear();
    w.mnuSave_Click();
    QVERIFY(gReturnCode != 0);
    QVERIFY2(f.messages.last().text.contains(QStringLiteral("Purchase Date")), qPrintable(f.messages.last().text));
    QVERIFY(queryValue(QStringLiteral("SELECT CDNumber FROM MyCDs WHERE CDNumber = 'A200'")).isNull());

    // Saved again without a new markChanged, since the refused save left the changed flag set.
    NamedChild<QLineEdit>(w, "txtPurchaseDate")->setText(QStringLiteral("02/28/2024"));
    NamedChild<QPlainTextEdit>(w, "txtReview")->setPlainText(QStringLiteral("Good"));
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    QCOMPARE(queryValue(QStringLiteral("SELECT Price FROM MyCDs WHERE CDNumber = 'A200'")).toDouble(), 1234.5);
    QCOMPARE(queryValue(QStringLiteral("SELECT PurchaseDate FROM MyCDs WHERE CDNumber = 'A200'")).toDate(),
             QDate(2024, 2, 28));
    QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeView));
    // The stored price is shown back in the same currency form in which it was typed.
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("$1,234.50"));

    // The price read back from the page keeps its value and its sign.
    w.mnuModify_Click();
    // Parentheses mark a negative price: stored as -3.0, and shown back the same way.
    NamedChild<QLineEdit>(w, "txtPrice")->setText(QStringLiteral("($3.00)"));
    markChanged(w);
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    QCOMPARE(queryValue(QStringLiteral("SELECT Price FROM MyCDs WHERE CDNumber = 'A200'")).toDouble(), -3.0);
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("($3.00)"));
}

void EditTests::priceShownWholeAndKept()
{
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    // A price beyond what a box of 14 characters shows, to a fraction of a cent.
    const double price = 12345678901.2345;
    f.exec(QStringLiteral("INSERT INTO MyCDs (CDNumber, UPCCode, Price, Review) VALUES ('A200', '', ?, 'Fine')"),
           {price});
    showAlbum(w, QStringLiteral("A200"));
    showPage(w, PageMyCDs);
    // The box shows the price rounded to cents, with separators.
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("$12,345,678,901.23"));

    // Only the review changes: the stored price stays as it was, not as the box rounds it.
    w.mnuModify_Click();
    NamedChild<QPlainTextEdit>(w, "txtReview")->setPlainText(QStringLiteral("Better"));
    markChanged(w);
    w.mnuSave_Click();
    QCOMPARE(gReturnCode, 0);
    QCOMPARE(queryValue(QStringLiteral("SELECT Review FROM MyCDs WHERE CDNumber = 'A200'")).toString(),
             QStringLiteral("Better"));
    // The save writes back the stored value, not the rounded text from the box, so the fraction of
    // a cent survives.
    QCOMPARE(queryValue(QStringLiteral("SELECT Price FROM MyCDs WHERE CDNumber = 'A200'")).toDouble(), price);
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), QStringLiteral("$12,345,678,901.23"));
}

namespace {

// Where an entry ends: stored, refused by the window before it is written, or refused by a
// server's column (a file stores it).
enum class EntryEnd : int { Stored, RefusedByTheWindow, RefusedByAServer };

} // namespace

// A purchase typed with an entry at the edge of what its column holds, then saved: what fits is
// stored; what does not is a message naming the field and why, the purchase still on screen in
// New to correct, nothing stored.
void EditTests::purchaseEntriesAgainstTheColumns_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("review");
    QTest::addColumn<int>("end");
    // 21845 copies of a three-byte character: 21845 × 3 = 65,535 bytes, so one more one-byte
    // letter makes 65,536.
    const QString threeByte(21845, QChar(0x65e5)); // 65,535 bytes in UTF-8
    const auto stored = int(EntryEnd::Stored);
    const auto byServer = int(EntryEnd::RefusedByAServer);
    // The highest price the window's own message allows; "above the limit" is one more than this.
    QTest::newRow("price at the limit") << "922337203685477"
                                        << "" << stored;
    QTest::newRow("price at the limit below zero") << "($922,337,203,685,477.00)"
                                                   << "" << stored;
    // Refused by the window before any write, so the result is the same on every back end.
    QTest::newRow("price above the limit") << "922337203685478"
                                           << "" << int(EntryEnd::RefusedByTheWindow);
    QTest::newRow("price of 16 digits") << "1000000000000000"
                                        << "" << int(EntryEnd::RefusedByTheWindow);
    // An empty price in the review rows, so they test only the review's length.
    QTest::newRow("review of 65,535 bytes") << "" << QString(65535, u'r') << stored;
    QTest::newRow("review of 65,536 bytes") << "" << QString(65536, u'r') << byServer;
    QTest::newRow("review of 65,535 bytes, 3-byte letters") << "" << threeByte << stored;
    QTest::newRow("review of 65,536 bytes, 3-byte letters") << "" << threeByte + u'r' << byServer;
}

// Types one row's entries into a new purchase for A200, saves, and checks either the stored values
// or a single refusal that leaves the entries on screen.
void EditTests::purchaseEntriesAgainstTheColumns()
{
    QFETCH(QString, price);
    QFETCH(QString, review);
    QFETCH(int, end);
    const bool onServer = gSQLDialect != SQLDialectJet;
    // Window refusals count on every back end, but server refusals only when a server is in use.
    // For example, the 65,536-byte review is stored by the file back end and refused by a server.
    const bool refused =
        end == int(EntryEnd::RefusedByTheWindow) || (end == int(EntryEnd::RefusedByAServer) && onServer);
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    showAlbum(w, QStringLiteral("A200"));
    showPage(w, PageMyCDs);
    w.mnuNew_Click();
    NamedChild<QLineEdit>(w, "txtPrice")->setText(price);
    NamedChild<QPlainTextEdit>(w, "txtReview")->setPlainText(review);
    NamedChild<QLineEdit>(w, "txtPurchaseDate")->setText(QStringLiteral("03/14/2021"));
    markChanged(w);
    f.messages.clear();
    w.mnuSave_Click();
    // Read right after the save, and null when no purchase row was written.
    const QVariant storedPrice = queryValue(QStringLiteral("SELECT Price FROM MyCDs WHERE CDNumber = 'A200'"));
    if (!refused) {
        QVERIFY2(f.messages.boxes.isEmpty(), qPrintable(f.messages.boxes.value(0).text));
        QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeView));
        // An empty price box stores NULL; any price typed is stored.
        QCOMPARE(storedPrice.isNull(), price.isEmpty());
        if (!price.isEmpty())
            QCOMPARE(std::abs(storedPrice.toDouble()), 922337203685477.0);
        QCOMPARE(queryValue(QStringLiteral("SELECT Review FROM MyCDs WHERE CDNumber = 'A200'")).toString(), review);
        return;
    }
    // Exactly one box, the refusal itself, with no question before it.
    QCOMPARE(f.messages.boxes.size(), 1);
    const QString text = f.messages.last().text;
    if (end == int(EntryEnd::RefusedByTheWindow)) {
        // The window's message quotes the entry as typed and names the allowed range.
        QCOMPARE(text, QStringLiteral("The Purchase Price entry '%1' cannot be stored: a price lies between "
                                      "($922,337,203,685,477.00) and $922,337,203,685,477.00.")
                           .arg(price));
    } else {
        QVERIFY2(
            text.startsWith(QStringLiteral("The Review entry cannot be stored: it is longer than the catalogue '")),
            qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("Your changes have not been saved; they are still on screen.")),
                 qPrintable(text));
    }
    // Focus is moved to the field the refusal names, so the user can correct it at once.
    const char *field = end == int(EntryEnd::RefusedByTheWindow) ? "txtPrice" : "txtReview";
    QCOMPARE(w.focusWidget(), NamedChild<QWidget>(w, field));
    QCOMPARE(RecordModeOf(PageMyCDs), int(RecordModeNew));
    QVERIFY(gDataChanged);
    QCOMPARE(NamedChild<QLineEdit>(w, "txtPrice")->text(), price);
    QCOMPARE(NamedChild<QPlainTextEdit>(w, "txtReview")->toPlainText(), review);
    // The refused entry wrote no purchase row.
    QVERIFY(queryValue(QStringLiteral("SELECT CDNumber FROM MyCDs WHERE CDNumber = 'A200'")).isNull());
}

// Deleting an album also deletes its rows in the other tables; a No to the question keeps
// everything.
void EditTests::deleteAlbumWithDependants()
{
    MainMenu &w = loadWithAlbums();
    MainMenuFixture &f = *m_fixture;
    // An MP3 folder row, so that all four dependent tables are touched by the delete.
    f.exec(QStringLiteral("INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES (?, ?, ?)"),
           {"A100", 1, "Zed\\"});
    showAlbum(w, QStringLiteral("A100"));
    f.messages.clear();
    // No to the question: nothing is deleted and the album stays on screen.
    f.messages.answer(vbNo);
    w.mnuDelete_Click();
    QCOMPARE(f.messages.last().text, QStringLiteral("Its tracks, purchase data and MP3 folders are deleted with it.\r\n"
                                                    "Are you sure you want to delete this record?"));
    QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM ZORVAK WHERE CDNumber = 'A100'")).toInt(), 1);
    QCOMPARE(NamedChild<QLineEdit>(w, "txtCDNumber")->text(), QStringLiteral("A100"));

    // The list is not cleared, so this Yes is the next answer the delete question uses.
    f.messages.answer(vbYes);
    w.mnuDelete_Click();
    // No row for A100 is left in the album table or in any of its dependent tables.
    for (const char *table : {"ZORVAK", "CDTitles", "MyCDs", "MP3Directories"})
        QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDNumber = 'A100'").arg(QLatin1String(table)))
                     .toInt(),
                 0);
    // Four albums less the deleted one; the window's count agrees, and it shows another album in
    // view mode.
    QCOMPARE(queryValue(QStringLiteral("SELECT COUNT(*) FROM ZORVAK")).toInt(), 3);
    QCOMPARE(RecordCountOf(PageCD), 3);
    QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
    QVERIFY(NamedChild<QLineEdit>(w, "txtCDNumber")->text() != QStringLiteral("A100"));
}

} // namespace zorvaks::test
