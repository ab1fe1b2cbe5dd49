// The LP copy window: the LPs not yet on CD, the copy of an LP and its tracks into the CD
// catalogue as one disc, the checks of the new CD number, and the cover picture.
#include "buttonnames.h"
#include "cataloguefault.h"
#include "closebox.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "framework/frameworkglobals.h"
#include "platform/vberror.h"
#include "recordings/frmcreatecd.h"
#include "recordings/lpcopy.h"
#include "menuglance.h"
#include "recordingsfixture.h"
#include "testmain.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Creates or truncates the file and writes the bytes. If the open fails, QVERIFY fails the test
// and returns only from this helper, so the caller carries on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// Each test slot gets a fresh fixture from init, opens its own window, and leaves both to cleanup.
class TestLPCopy : public QObject {
    Q_OBJECT
private:
    // Built in init for every test and dropped in cleanup, so no catalogue rows or global state
    // carry over between tests.
    std::unique_ptr<RecordingsFixture> f;
    // Goes null if the window deletes itself, so cleanup can delete it unconditionally.
    QPointer<frmCreateCD> w;

    // Each entry of tracksPerSide is the track count of one side in play order. Entry i goes to
    // disc 1 + i/2 and side 1 + i%2, so {5, 4, 6, 3} gives disc 1 sides 1 and 2, then disc 2 sides
    // 1 and 2. Names read "D<disc>S<side>T<track>", and only track 1 of each side gets a
    // SelectionArtist. An empty list inserts an LP with no tracks.
    void addLP(const QString &number, const QString &title, const QList<int> &tracksPerSide = {})
    {
        // OnCD 0 keeps the LP in the window's list, and -1 is the value the copy itself writes, as
        // listsTheLPsNotOnCD and copiesTheLPAsOneDisc show. #Disks is 2 so that the copy's own
        // disc count of 1 can be told apart from it.
        f->exec("INSERT INTO [LP's] (LPNumber, Title, [Artist/Composer], Label, [#Disks], Conductor, Type, "
                "ReleaseDate, Mono, OnCD) VALUES (?, ?, 'Band', 'Vinyl Co', 2, 'Maestro', 6, '1977', -1, 0)",
                {number, title});
        // Written side by side from the last, so the order comes from the copy.
        for (int part = int(tracksPerSide.size()) - 1; part >= 0; --part)
            for (int t = tracksPerSide[part]; t >= 1; --t)
                f->exec("INSERT INTO LPTitles (RecordNumber, Disc, Side, TrackNumber, SelectionName, TrackTime, "
                        "SelectionArtist) VALUES (?, ?, ?, ?, ?, '04:35:00', ?)",
                        {number, 1 + part / 2, 1 + part % 2, t,
                         QStringLiteral("D%1S%2T%3").arg(1 + part / 2).arg(1 + part % 2).arg(t),
                         t == 1 ? QVariant("Guest") : QVariant()});
    }

    // The main window is shown first so the tests can see the CD window hide it. Form_Load fills
    // the list before showWindow displays the form.
    frmCreateCD &open()
    {
        f->mainWindow().widget()->show();
        w = new frmCreateCD(f->mainWindow());
        w->Form_Load();
        w->showWindow();
        return *w;
    }

    // The combo holds trimmed titles, so the title must be given as the list shows it. On a miss,
    // the failure message lists every item and the selection is left as it was.
    void enter(const QString &cdNumber, const QString &title)
    {
        w->txtCDRNumber->setText(cdNumber);
        const int index = w->cboLPNames->findText(title);
        QVERIFY2(index >= 0, qPrintable(ComboItems(w->cboLPNames).join(u',')));
        w->cboLPNames->setCurrentIndex(index);
    }

private slots:
    // Starting from the My CDs form lets the tests see gFormIndex move to the CD form on open and
    // back on return.
    void init() { f = std::make_unique<RecordingsFixture>(FormIndexMyCDs); }
    // The window goes before the fixture whose main window is its parent.
    void cleanup()
    {
        delete w;
        f.reset();
    }

    void listsTheLPsNotOnCD()
    {
        addLP("LP1", "Zebra Songs");
        addLP("LP2", "  apple tree  ");
        addLP("LP3", "On CD already");
        addLP("LP4", "");
        f->exec("UPDATE [LP's] SET OnCD = -1 WHERE LPNumber = 'LP3'");
        open();
        // LP3 is on CD and LP4 has an empty title, so neither is listed. "  apple tree  " is
        // trimmed and sorted before "Zebra Songs" without regard to letter case, although 'a'
        // comes after 'Z' in plain character order.
        QCOMPARE(ComboItems(w->cboLPNames), (QStringList{"apple tree", "Zebra Songs"}));
        QCOMPARE(w->cboLPNames->currentIndex(), -1);
        QCOMPARE(zorvaks::test::BadlyNamedControls(w.data()).join(u'\n'), QString());
        // Nothing is selected on open, so Create stays disabled until an LP is chosen.
        QVERIFY(!w->cmdCreate->isEnabled());
        QCOMPARE(gFormIndex, int(FormIndexCD));
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeNew));
        QVERIFY(f->mainWindow().widget()->isHidden());
        // Choosing an LP both enables Create and marks the entries as changed.
        w->cboLPNames->setCurrentIndex(0);
        QVERIFY(w->cmdCreate->isEnabled());
        QVERIFY(gDataChanged);
    }

    // Each field entered shows its prompt, worded as the window has always worded it.
    void fieldPrompts_data()
    {
        // The field is the control's object name, and the prompt is the text expected in status
        // bar panel 1.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("CD number") << "txtCDRNumber" << "Please enter the Enter CD Number";
        QTest::newRow("LP") << "cboLPNames" << "Please select a Select an LP Title";
        QTest::newRow("date") << "txtDateRecorded" << "Please enter the Enter Date CD Recorded";
    }
    void fieldPrompts()
    {
        QFETCH(QString, field);
        QFETCH(QString, prompt);
        addLP("LP1", "Zebra Songs");
        open();
        // Focus events only arrive in an active window, so the prompt would never appear without
        // this.
        QApplication::setActiveWindow(w.data());
        w->findChild<QWidget *>(field)->setFocus(Qt::TabFocusReason);
        // QTRY_COMPARE waits, since the status text is set only once the focus event has been
        // handled.
        QTRY_COMPARE(w->StatusBar1->panelText(1), prompt);
    }

    void copiesTheLPAsOneDisc()
    {
        addLP("LP1", "Four Sides", {5, 4, 6, 3});
        open();
        enter("cdr-7", "Four Sides");
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);

        // "cdr-7" is stored upper-cased as "CDR-7". #Disks becomes 1 although the LP has 2, SPAR
        // is 1, UPCCode is an empty string, and ArticleTitle and DiskID stay null.
        QCOMPARE(f->rows("SELECT CDNumber, Title, [Artist/Composer], Label, [#Disks], Conductor, Type, SPAR, "
                         "ReleaseDate, UPCCode, ArticleTitle, DiskID FROM ZORVAK"),
                 QStringList{"CDR-7|Four Sides|Band|Vinyl Co|1|Maestro|6|1|1977||<null>|<null>"});
        const QStringList tracks = f->rows("SELECT DiscNumber, TrackNumber, SelectionName, TrackTime, "
                                           "SelectionArtist FROM CDTitles WHERE CDNumber = 'CDR-7' "
                                           "ORDER BY TrackNumber");
        // The tracks of {5, 4, 6, 3} come to 18, numbered straight through on disc 1 in
        // disc-then-side order, although they were inserted last side first. Track 6 is D1S2T1 (5
        // + 1), track 10 is D2S1T1 (5 + 4 + 1) and track 16 is D2S2T1 (5 + 4 + 6 + 1).
        QCOMPARE(tracks.size(), 18);
        QCOMPARE(tracks.first(), QStringLiteral("1|1|D1S1T1|04:35:00|Guest"));
        QCOMPARE(tracks.at(4), QStringLiteral("1|5|D1S1T5|04:35:00|<null>"));
        QCOMPARE(tracks.at(5), QStringLiteral("1|6|D1S2T1|04:35:00|Guest"));
        QCOMPARE(tracks.at(9), QStringLiteral("1|10|D2S1T1|04:35:00|Guest"));
        QCOMPARE(tracks.at(15), QStringLiteral("1|16|D2S2T1|04:35:00|Guest"));
        QCOMPARE(tracks.last(), QStringLiteral("1|18|D2S2T3|04:35:00|<null>"));
        // The LP is marked as copied and points at the new CD number.
        QCOMPARE(f->rows("SELECT OnCD, CDNumber FROM [LP's] WHERE LPNumber = 'LP1'"), QStringList{"-1|CDR-7"});

        // Ready for the next LP.
        QVERIFY(w->cboLPNames->count() == 0 && w->txtCDRNumber->text().isEmpty());
        // After a copy the window is back to new-record mode with no pending change and no message
        // shown.
        QVERIFY(!w->cmdCreate->isEnabled());
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeNew));
        QVERIFY(!gDataChanged);
        QVERIFY(f->messages.boxes.isEmpty());
    }

    // The CD number and the date typed in two halves around a look at a menu, each left with
    // Tab: each kept whole as without the menu, and the CD stored under the number typed.
    void entriesTypedAroundAMenuKeptAsTyped()
    {
        // The US English locale makes "12/25/2012" a valid date, and the C locale is restored
        // below.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        addLP("LP1", "Four Sides", {2});
        open();
        // Typed keys and the menu glance both need an active window with focus.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        // The CD number starts empty so that the typed halves are its whole text.
        enter(QString(), "Four Sides");
        const struct {
            QLineEdit *box;
            QString first, second, kept;
        } entries[] = {{w->txtCDRNumber, "cdr", "-7", "CDR-7"}, {w->txtDateRecorded, "12/25", "/2012", "12/25/2012"}};
        for (const auto &entry : entries) {
            entry.box->setFocus(Qt::TabFocusReason);
            QTRY_VERIFY(entry.box->hasFocus());
            QTest::keyClicks(entry.box, entry.first);
            // The menu is looked at between the halves, and the second half must still append to
            // the first.
            GlanceAtMenu(w, Qt::Key_F);
            QTest::keyClicks(entry.box, entry.second);
            QTest::keyClick(entry.box, Qt::Key_Tab);
            QCOMPARE(entry.box->text(), entry.kept);
        }
        QLocale::setDefault(QLocale::c());
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QCOMPARE(f->rows("SELECT CDNumber FROM ZORVAK"), QStringList{"CDR-7"});
    }

    void lpWithoutTracksIsMarkedAllTheSame()
    {
        // An LP with no tracks still yields the CD row and is marked OnCD -1, with zero CDTitles
        // rows.
        addLP("LP1", "Silent");
        open();
        enter("E1", "Silent");
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QCOMPARE(f->rows("SELECT COUNT(*) FROM CDTitles"), QStringList{"0"});
        QCOMPARE(f->rows("SELECT OnCD FROM [LP's]"), QStringList{"-1"});
    }

    void apostropheTitleCopiesThatLP()
    {
        // Found by its number: a title that a pattern would also match is left alone.
        addLP("LP1", "Donat Stop", {1});
        // Both titles are listed, and only LP2 has two tracks, so the counts below show which LP
        // was copied.
        addLP("LP2", "Don't Stop", {2});
        open();
        enter("E2", "Don't Stop");
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QCOMPARE(f->rows("SELECT Title FROM ZORVAK"), QStringList{"Don't Stop"});
        QCOMPARE(f->rows("SELECT COUNT(*) FROM CDTitles WHERE CDNumber = 'E2'"), QStringList{"2"});
        QCOMPARE(f->rows("SELECT LPNumber FROM [LP's] WHERE OnCD = -1"), QStringList{"LP2"});
        // Only the copied LP leaves the list.
        QCOMPARE(ComboItems(w->cboLPNames), QStringList{"Donat Stop"});
    }

    void refusedNumbersWriteNothing_data()
    {
        QTest::addColumn<QString>("cdNumber");
        QTest::addColumn<QString>("message");
        // The message texts use a CR LF pair between the two lines.
        const QString taken = "An entry for this CD already exists.\r\nAdd operation canceled";
        const QString badCharacters =
            "A CD Number is made of the letters A to Z, digits, \"-\" and blanks.\r\nAdd operation canceled";
        QTest::newRow("taken") << "A100" << taken;
        // "a100" counts as taken because the number is compared after upper-casing to "A100".
        QTest::newRow("taken in other letters") << "a100" << taken;
        QTest::newRow("a path") << "../A1" << badCharacters;
        // A number made only of blanks is treated as empty and gets the required-field message,
        // not the character check.
        QTest::newRow("only blanks") << "   "
                                     << "CDR Number is a required field";
    }
    void refusedNumbersWriteNothing()
    {
        QFETCH(QString, cdNumber);
        QFETCH(QString, message);
        // A100 is already in the catalogue, so the "taken" rows collide with it.
        f->exec("INSERT INTO ZORVAK (CDNumber, Title) VALUES ('A100', 'Existing')");
        addLP("LP1", "Four Sides", {2});
        open();
        enter(cdNumber, "Four Sides");
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        // Every refused number writes no CD row and no tracks, leaves OnCD at 0, and keeps the LP
        // selected.
        QCOMPARE(f->messages.last().text, message);
        QCOMPARE(f->rows("SELECT CDNumber FROM ZORVAK"), QStringList{"A100"});
        QCOMPARE(f->rows("SELECT COUNT(*) FROM CDTitles"), QStringList{"0"});
        QCOMPARE(f->rows("SELECT OnCD FROM [LP's]"), QStringList{"0"});
        QCOMPARE(w->cboLPNames->currentText(), QStringLiteral("Four Sides"));
    }

    void failedCopyLeavesNothing()
    {
        addLP("LP1", "Four Sides", {3});
        // The trigger aborts the insert of the second track, after the CD row and track 1 are
        // already written.
        f->exec("CREATE TRIGGER refuse BEFORE INSERT ON CDTitles WHEN NEW.TrackNumber = 2 "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // The copy is called straight on the catalogue connection. The thrown VbError must leave
        // no CD row, no tracks and no change to OnCD, so all its writes are undone together.
        QVERIFY_THROWS_EXCEPTION(VbError, CopyLPToCD(*cnZorvaks, "LP1", "E3"));
        QCOMPARE(f->rows("SELECT COUNT(*) FROM ZORVAK"), QStringList{"0"});
        QCOMPARE(f->rows("SELECT COUNT(*) FROM CDTitles"), QStringList{"0"});
        QCOMPARE(f->rows("SELECT OnCD FROM [LP's]"), QStringList{"0"});
    }

    // A catalogue that refuses the copy is named; nothing of the copy stays, the entries do, and the
    // same copy goes through once the catalogue can be written.
    void refusedCopyKeepsEntries_data()
    {
        // Each fault name is passed to CatalogueFault, which sets up that condition on the
        // catalogue file.
        QTest::addColumn<QString>("fault");
        QTest::newRow("locked by another program") << "locked";
        QTest::newRow("another program writing") << "writing";
        QTest::newRow("file moved away") << "moved";
        QTest::newRow("folder not writable") << "read-only folder";
    }
    void refusedCopyKeepsEntries()
    {
        QFETCH(QString, fault);
        addLP("LP1", "Four Sides", {2});
        open();
        enter("E6", "Four Sides");
        {
            // The inner block confines the fault to the first click; the retry after it is
            // expected to succeed.
            const CatalogueFault other(fault, f->folder().filePath("ZorvaksDB.mdb"));
            // An empty error means the fault was really set up, so the refusal below comes from
            // it.
            QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
            QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        }
        QVERIFY(!w.isNull() && w->isVisible());
        // Exactly one message is shown, and it quotes the full path of the catalogue file.
        QCOMPARE(f->messages.boxes.size(), 1);
        QVERIFY2(f->messages.last().text.startsWith("The catalogue") &&
                     f->messages.last().text.contains("'" + f->folder().filePath("ZorvaksDB.mdb") + "'"),
                 qPrintable(f->messages.last().text));
        QCOMPARE(f->rows("SELECT COUNT(*) FROM ZORVAK"), QStringList{"0"});
        QCOMPARE(f->rows("SELECT COUNT(*) FROM CDTitles"), QStringList{"0"});
        // Both entries survive the refusal, so the second click retries the same copy and writes
        // its two tracks.
        QCOMPARE(w->txtCDRNumber->text(), QStringLiteral("E6"));
        QCOMPARE(w->cboLPNames->currentText(), QStringLiteral("Four Sides"));
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QCOMPARE(f->rows("SELECT COUNT(*) FROM CDTitles WHERE CDNumber = 'E6'"), QStringList{"2"});
    }

    void coverLandsWithTheArtwork()
    {
        addLP("LP1", "Four Sides", {1});
        const QDir folder(f->folder().path());
        // The LP's picture is found whatever the letter case of its folder and name.
        QVERIFY(folder.mkpath("Graphics/lps"));
        // The picture sits under lower-case "lps/lp1.JPG" while the LP number is "LP1".
        writeFile(folder.filePath("Graphics/lps/lp1.JPG"), "lp cover");
        // An earlier cover for E4 already exists and must be overwritten.
        writeFile(folder.filePath("Graphics/E4.JPG"), "old cover");
        open();
        enter("E4", "Four Sides");
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QFile cover(folder.filePath("Graphics/E4.JPG"));
        QVERIFY(cover.open(QIODevice::ReadOnly));
        // The new cover holds the LP picture's bytes.
        QCOMPARE(cover.readAll(), QByteArray("lp cover"));
        // The picture the artwork display found before is the one replaced.
        QCOMPARE(QDir(folder.filePath("Graphics")).entryList(QDir::Files), QStringList{"E4.JPG"});
    }

    void returnAsksAboutEntries()
    {
        addLP("LP1", "Four Sides");
        open();
        w->txtCDRNumber->setText("E5");
        // The close box asks about the typed number, and the answer No keeps the window and leaves
        // the main window hidden.
        f->messages.answer(vbNo);
        ClickCloseBox(w);
        QVERIFY(!w.isNull() && w->isVisible());
        QVERIFY(f->mainWindow().widget()->isHidden());
        // After Yes, Return unloads the form, shows the main window exactly once, returns to the
        // My CDs form and puts the CD form back into view mode.
        f->messages.answer(vbYes);
        w->Return();
        QVERIFY(f->windows.unloaded.contains("frmCreateCD"));
        QCOMPARE(f->mainWindow().shown, 1);
        QCOMPARE(gFormIndex, int(FormIndexMyCDs));
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeView));
    }
};

ZV_TEST_MAIN(TestLPCopy)
#include "tst_lpcopy.moc"
