#include "findchecks.h"
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/trackspage.h"
#include "core/cataloguedb.h"
#include "core/sqldialect.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/frmsearch.h"
#include "framework/statusbar.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "runlogtext.h"
#include "windowcontrols.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QQueue>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <utility>

namespace zorvaks::test {

namespace {

QString findNext(MainMenu &w)
{
    MainAction(w, "mnuFindNext")->trigger();
    return shownAlbum(w);
}

} // namespace

void SearchTests::addSearchAlbums()
{
    MainMenuFixture &f = *m_fixture;
    f.addAlbums();
    const QString track = QStringLiteral(
        "INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, SelectionArtist, NewTrackTime) "
        "VALUES (?, ?, ?, ?, ?, ?)");
    f.exec(track, {"A200", 1, 1, "Dawn Chorus", "Mira", "00:02:00"});
    f.exec(track, {"A300", 1, 1, "Daybreak", "Abel", "00:03:00"});
    f.exec(track, {"A400", 1, 1, "Dandelion", "Bo", "00:04:00"});
    f.exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], [#Disks], MP3File, HasArtwork) "
                          "VALUES (?, ?, ?, 1, 0, 0)"),
           {"B100", "Rock 'n Roll", "Lee"});
}

MainMenu &SearchTests::loadForSearching()
{
    addSearchAlbums();
    MainMenu &w = m_fixture->load();
    w.show();
    return w;
}

void SearchTests::answerSearches(const QList<QPair<int, QString>> &answers)
{
    AnswerSearches(m_fixture->windows, answers);
}

void AnswerSearches(RecordingWindows &windows, const QList<QPair<int, QString>> &answers)
{
    auto queue = std::make_shared<QQueue<QPair<int, QString>>>();
    for (const auto &answer : answers)
        queue->enqueue(answer);
    windows.onShowModal = [queue](QWidget *window) {
        auto *search = qobject_cast<frmSearch *>(window);
        if (!search)
            return 0;
        // The window fills the options afresh for every showing, the first one selected.
        if (search->cboSearchOption->count() != AlbumSearchOptions().size() || !search->SearchText->text().isEmpty())
            return 0;
        if (queue->isEmpty() || queue->head().second.isEmpty()) {
            if (!queue->isEmpty())
                queue->dequeue();
            search->cmdReturn->click();
            return 0;
        }
        const auto [option, text] = queue->dequeue();
        search->cboSearchOption->setCurrentIndex(search->cboSearchOption->findData(option));
        search->SearchText->setText(text);
        search->cmdOption[2]->click();
        return 1;
    };
}

void SearchTests::albumSearchWalk()
{
    MainMenu &w = loadForSearching();
    MainMenuFixture &f = *m_fixture;
    // Title order: A400 (no title), A200 Apple Orchard, A100 Night Garden, A300 Owl, B100 Rock 'n Roll.
    answerSearches({{SearchCDTitle, QStringLiteral("R")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(gSearchCriteria, QStringLiteral("Title LIKE '%R%'"));
    QCOMPARE(shownAlbum(w), QStringLiteral("A200"));
    QCOMPARE(StatusText(w), gDefaultStatusText);
    QVERIFY(f.messages.boxes.isEmpty());
    f.messages.beeps = 0;
    QCOMPARE(findNext(w), QStringLiteral("A100"));
    QCOMPARE(findNext(w), QStringLiteral("B100"));
    QCOMPARE(f.messages.beeps, 0);
    // No album after the last match: a beep, and the album stays.
    QCOMPARE(findNext(w), QStringLiteral("B100"));
    QCOMPARE(f.messages.beeps, 1);
    QCOMPARE(findNext(w), QStringLiteral("B100"));
    QCOMPARE(f.messages.beeps, 2);

    answerSearches({{SearchArtistComposer, QStringLiteral("e")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(gSearchCriteria, QStringLiteral("[Artist/Composer] LIKE '%e%'"));
    QCOMPARE(shownAlbum(w), QStringLiteral("A100")); // Zed
    QCOMPARE(findNext(w), QStringLiteral("A300"));   // Abel
    QCOMPARE(findNext(w), QStringLiteral("B100"));   // Lee
}

void SearchTests::trackSearchWalk()
{
    MainMenu &w = loadForSearching();
    MainMenuFixture &f = *m_fixture;
    answerSearches({{SearchSelectionName, QStringLiteral("da")}});
    MainAction(w, "mnuFindFirst")->trigger();
    // The albums come in the back end's order; the walk visits each of them once. The first shows
    // at once; the whole list follows while the window answers.
    QStringList seen{shownAlbum(w)};
    QTRY_COMPARE(RecordCountOf(FormIndexSearch), 3);
    QCOMPARE(RecordPositionOf(FormIndexSearch), 1);
    f.messages.beeps = 0;
    for (int position = 2; position <= 3; ++position) {
        seen << findNext(w);
        QCOMPARE(StatusText(w), QStringLiteral("Record %1 of 3").arg(position));
    }
    const QStringList walk = seen;
    seen.sort();
    QCOMPARE(seen, QStringList({"A200", "A300", "A400"}));
    QCOMPARE(f.messages.beeps, 0);
    const QString last = shownAlbum(w);
    QCOMPARE(findNext(w), last);
    QCOMPARE(f.messages.beeps, 1);
    QCOMPARE(StatusText(w), QStringLiteral("Record 3 of 3"));

    // Find Next at once after Find waits for the rest of the list and goes on from the first.
    answerSearches({{SearchSelectionName, QStringLiteral("da")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), walk.first());
    QCOMPARE(findNext(w), walk.at(1));
    QCOMPARE(StatusText(w), QStringLiteral("Record 2 of 3"));

    // The artist of a track finds its album.
    answerSearches({{SearchSelectionArtist, QStringLiteral("abe")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), QStringLiteral("A300"));
    QCOMPARE(findNext(w), QStringLiteral("A300"));
    QCOMPARE(f.messages.beeps, 2);
}

// The statements of a back end the program has no dialect for find the same albums, and the walk is
// the same. The file hands its rows over as it finds them, so the whole list follows the first
// album while the window answers (not at once, on a busy machine).
void SearchTests::trackSearchWithoutFirstRowStop()
{
    MainMenu &w = loadForSearching();
    // The file's statements read alike without their dialect; a server's do not.
    if (gSQLDialect != SQLDialectJet)
        QSKIP("the catalogue file stands in for such a back end");
    const int dialect = std::exchange(gSQLDialect, int(SQLDialectUnnamed));
    const auto restore = qScopeGuard([dialect] { gSQLDialect = dialect; });
    answerSearches({{SearchSelectionName, QStringLiteral("da")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QTRY_COMPARE(RecordCountOf(FormIndexSearch), 3);
    const QString first = shownAlbum(w);
    QVERIFY(findNext(w) != first);
    QCOMPARE(StatusText(w), QStringLiteral("Record 2 of 3"));
}

// The albums a track search finds come in the order of their numbers, whatever order their
// tracks were stored in: Find shows the first, Find Next each other one once, and the run log
// has the list's position once the list is known.
void SearchTests::trackSearchInAlbumOrder()
{
    MainMenu &w = loadForSearching();
    MainMenuFixture &f = *m_fixture;
    const QString track = QStringLiteral(
        "INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, SelectionArtist) VALUES (?, 1, 8, ?, '')");
    for (const char *cdNumber : {"A400", "B100", "A100", "A300"})
        f.exec(track, {cdNumber, QStringLiteral("Zephyr %1").arg(QLatin1String(cdNumber))});
    const qsizetype logged = ReadRunLog().count(QStringLiteral("Record 1 of 4"));
    answerSearches({{SearchSelectionName, QStringLiteral("zephyr")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), QStringLiteral("A100"));
    QTRY_COMPARE(RecordCountOf(FormIndexSearch), 4);
    QCOMPARE(ReadRunLog().count(QStringLiteral("Record 1 of 4")), logged + 1);
    f.messages.beeps = 0;
    QCOMPARE(findNext(w), QStringLiteral("A300"));
    QCOMPARE(StatusText(w), QStringLiteral("Record 2 of 4"));
    QCOMPARE(findNext(w), QStringLiteral("A400"));
    QCOMPARE(findNext(w), QStringLiteral("B100"));
    QCOMPARE(f.messages.beeps, 0);
    QCOMPARE(findNext(w), QStringLiteral("B100"));
    QCOMPARE(f.messages.beeps, 1);
}

// A track search takes what is typed as it stands on every back end: a backslash or an
// exclamation mark is a plain character, "%" and "_" stay the wildcards of a search.
void SearchTests::trackSearchTakesTextAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found"); // "" for nothing found
    QTest::newRow("backslash") << "h\\t" << "A100";
    QTest::newRow("backslash before the end") << "to\\song" << "A100";
    QTest::newRow("two backslashes") << "h\\\\t" << "";
    QTest::newRow("exclamation mark") << "w!n" << "B100";
    QTest::newRow("two exclamation marks") << "w!!n" << "";
    QTest::newRow("one-character wildcard") << "p_th" << "A100";
}
void SearchTests::trackSearchTakesTextAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, found);
    MainMenu &w = loadForSearching();
    MainMenuFixture &f = *m_fixture;
    const QString track = QStringLiteral(
        "INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, SelectionArtist) VALUES (?, 1, 9, ?, '')");
    f.exec(track, {"A100", "path\\to\\song"});
    f.exec(track, {"B100", "Wow!Now"});
    w.RecordData(3);
    QCOMPARE(shownAlbum(w), QStringLiteral("A200"));
    f.messages.clear();
    answerSearches({{SearchSelectionName, typed}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), found.isEmpty() ? QStringLiteral("A200") : found);
    QCOMPARE(f.messages.boxes.isEmpty(), !found.isEmpty());
}

// A character beyond the first 65,536 (an emoji, a CJK extension B character) in the text finds
// the album that holds it, by each option that compares an album column and through the tracks;
// the apostrophe's wildcard stands for such a character whole.
void SearchTests::charactersBeyondTheFirstPlane_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::newRow("title, emoji") << int(SearchCDTitle) << "🎸" << true;
    QTest::newRow("title, text and emoji") << int(SearchCDTitle) << "rock 🎸" << true;
    QTest::newRow("title, apostrophe for the emoji") << int(SearchCDTitle) << "Rock ' On" << true;
    QTest::newRow("title, another emoji") << int(SearchCDTitle) << "🎹" << false;
    QTest::newRow("artist/composer, CJK extension B") << int(SearchArtistComposer) << "𠮷 Trio" << true;
    QTest::newRow("conductor, emoji") << int(SearchConductor) << "🎻" << true;
    QTest::newRow("track name, emoji") << int(SearchSelectionName) << "🎸" << true;
    QTest::newRow("track artist, CJK extension B") << int(SearchSelectionArtist) << "𠮷" << true;
}
void SearchTests::charactersBeyondTheFirstPlane()
{
    QFETCH(int, option);
    QFETCH(QString, typed);
    QFETCH(bool, found);
    MainMenuFixture &f = *m_fixture;
    addSearchAlbums();
    f.exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], Conductor, [#Disks], MP3File, "
                          "HasArtwork) VALUES (?, ?, ?, ?, 1, 0, 0)"),
           {"C100", QStringLiteral("Rock 🎸 On"), QStringLiteral("The 𠮷 Trio"), QStringLiteral("Ann 🎻 Lee")});
    f.exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, SelectionArtist) "
                          "VALUES (?, 1, 1, ?, ?)"),
           {"C100", QStringLiteral("Song 🎸 One"), QStringLiteral("𠮷野")});
    MainMenu &w = f.load();
    w.show();
    w.RecordData(3);
    QCOMPARE(shownAlbum(w), QStringLiteral("A200"));
    f.messages.clear();
    answerSearches({{option, typed}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), found ? QStringLiteral("C100") : QStringLiteral("A200"));
    QCOMPARE(f.messages.boxes.size(), found ? 0 : 1);
    if (!found)
        QCOMPARE(f.messages.last().text, "No information found for '" + typed +
                                             "'\r\nBe sure the correct key and search function were specified");
}

void SearchTests::nothingFound()
{
    MainMenu &w = loadForSearching();
    MainMenuFixture &f = *m_fixture;
    w.RecordData(3);
    QCOMPARE(shownAlbum(w), QStringLiteral("A200"));
    for (int option : {int(SearchCDTitle), int(SearchSelectionName)}) {
        f.messages.clear();
        f.windows.shownModal.clear();
        answerSearches({{option, QStringLiteral("xyz")}, {SearchCDTitle, QString()}});
        MainAction(w, "mnuFindFirst")->trigger();
        QCOMPARE(f.messages.boxes.size(), 1);
        QCOMPARE(f.messages.last().text, QStringLiteral("No information found for 'xyz'\r\n"
                                                        "Be sure the correct key and search function were specified"));
        QCOMPARE(f.messages.beeps, 1);
        // The dialog came up again and was cancelled; the album shown before stays.
        QCOMPARE(f.windows.shownModal.count(QStringLiteral("frmSearch")), 2);
        QCOMPARE(shownAlbum(w), QStringLiteral("A200"));
        QCOMPARE(rsZorvaks->Fields(QStringLiteral("CDNumber")).toString(), QStringLiteral("A200"));
    }
    // Find Next on the empty track list only beeps.
    f.messages.beeps = 0;
    QCOMPARE(findNext(w), QStringLiteral("A200"));
    QCOMPARE(f.messages.beeps, 1);
}

void SearchTests::cancelledSearchKeepsLast()
{
    MainMenu &w = loadForSearching();
    MainMenuFixture &f = *m_fixture;
    answerSearches({{SearchCDTitle, QStringLiteral("r")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), QStringLiteral("A200"));
    answerSearches({{SearchConductor, QString()}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(StatusText(w), gDefaultStatusText);
    QVERIFY(f.messages.boxes.isEmpty());
    QCOMPARE(shownAlbum(w), QStringLiteral("A200"));
    QCOMPARE(findNext(w), QStringLiteral("A100"));
}

void SearchTests::exactUPC()
{
    MainMenu &w = loadForSearching();
    answerSearches({{SearchUPCCode, QStringLiteral("0123")}, {SearchUPCCode, QStringLiteral("012345678905")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(m_fixture->messages.boxes.size(), 1);
    QCOMPARE(gSearchCriteria, QStringLiteral("UPCCode = '012345678905'"));
    QCOMPARE(shownAlbum(w), QStringLiteral("A100"));
}

void SearchTests::apostropheMatchesAnyCharacter()
{
    MainMenu &w = loadForSearching();
    m_fixture->exec(QStringLiteral("UPDATE CDTitles SET SelectionName = ? WHERE CDNumber = ?"),
                    {QStringLiteral("Rock \u2019n Reel"), "A300"});
    answerSearches({{SearchCDTitle, QStringLiteral("rock 'n")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(gSearchCriteria, QStringLiteral("Title LIKE '%rock _n%'"));
    QCOMPARE(shownAlbum(w), QStringLiteral("B100"));
    // The same text through the track query, where it is a bound value: the typed apostrophe
    // stands for the typographic one.
    answerSearches({{SearchSelectionName, QStringLiteral("Rock 'n")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), QStringLiteral("A300"));
    QVERIFY(m_fixture->messages.boxes.isEmpty());
}

void SearchTests::lastSearchIsTheWindows()
{
    MainMenu &w = loadForSearching();
    answerSearches({{SearchCDTitle, QStringLiteral("r")}});
    MainAction(w, "mnuFindFirst")->trigger();
    // Another window's search writes the shared criterion; Find Next goes on with this window's.
    gSearchCriteria = QStringLiteral("Title LIKE '%Owl%'");
    gSearchOption = SearchSelectionName;
    QCOMPARE(findNext(w), QStringLiteral("A100"));
}

void SearchTests::shownThroughCDPage()
{
    MainMenu &w = loadForSearching();
    PageTabs(w)->setCurrentIndex(PageTracks);
    QCOMPARE(gFormIndex, int(PageTracks));
    answerSearches({{SearchCDTitle, QStringLiteral("night")}, {SearchSelectionName, QStringLiteral("daybreak")}});
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), QStringLiteral("A100"));
    QCOMPARE(NamedChild<QLineEdit>(w, "txtTitleHdr")->text(), QStringLiteral("Night Garden"));
    // The tracks page in front shows the album found.
    QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->rowCount(), 2);
    QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->index(0, 3).data().toString(), QStringLiteral("Dusk"));
    QCOMPARE(PageTabs(w)->currentIndex(), int(PageTracks));
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), QStringLiteral("A300"));
    QCOMPARE(NamedChild<QTableView>(w, "grdTracks")->model()->index(0, 3).data().toString(),
             QStringLiteral("Daybreak"));
}

void SearchTests::keptChangesStopTheSearch()
{
    MainMenu &w = loadForSearching();
    MainMenuFixture &f = *m_fixture;
    answerSearches({{SearchCDTitle, QStringLiteral("owl")}});
    gDataChanged = true;
    f.messages.answer(vbNo);
    MainAction(w, "mnuFindFirst")->trigger();
    QVERIFY(f.messages.last().text.contains(QStringLiteral("abandon")));
    QVERIFY(!f.windows.shownModal.contains(QStringLiteral("frmSearch")));
    QCOMPARE(shownAlbum(w), QStringLiteral("A400"));
    QVERIFY(gDataChanged);
    f.messages.answer(vbYes);
    MainAction(w, "mnuFindFirst")->trigger();
    QCOMPARE(shownAlbum(w), QStringLiteral("A300"));
}

} // namespace zorvaks::test
