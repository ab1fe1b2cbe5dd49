// The tape window on a catalogue: the two modes and their tape lists, the side fields, Create
// Playlist writing a new or a continued tape in one transaction, and leaving the window.
#include "buttonnames.h"
#include "closebox.h"
#include "core/appglobals.h"
#include "framework/controls.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "keyboardtypist.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"
#include "recordings/frmcreatetape.h"
#include "menuglance.h"
#include "recordingsfixture.h"
#include "testmain.h"
#include "userslocale.h"
#include "virtualdisplay.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

const QString TapeRows = QStringLiteral("SELECT Side, TrackNumber, SelectionName, SelectionArtist, TrackTime, "
                                        "TapeIndex FROM TapeTitles WHERE TapeNumber = ? ORDER BY Side, TrackNumber");
const QString SideRows = QStringLiteral("SELECT Side, TapeManufacturer, SideTitle, DateRecorded, NoiseReduction, "
                                        "UseSongwriter FROM Tapes WHERE TapeNumber = ? ORDER BY Side");

int itemIndex(const QComboBox *combo, const QString &text)
{
    return combo->findText(text);
}

} // namespace

class TestTapeWindow : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<RecordingsFixture> f;
    QPointer<frmCreateTape> w;

    frmCreateTape &open(const QString &cdNumber)
    {
        gCurrentCDNumber = cdNumber;
        f->mainWindow().widget()->show();
        w = new frmCreateTape(f->mainWindow(), {QStringLiteral("Night Garden"), QStringLiteral("Zed")});
        w->Form_Load();
        w->showWindow();
        return *w;
    }

    // Chooses the mode and the tape and gives side 1 a title.
    void choose(int mode, const QString &tape)
    {
        w->optTapeMode[std::size_t(mode)]->click();
        const int index = itemIndex(w->cboTapeNumber, tape);
        QVERIFY2(index >= 0, qPrintable(ComboItems(w->cboTapeNumber).join(u',')));
        w->cboTapeNumber->setCurrentIndex(index);
        if (w->txtTitle[0]->text().isEmpty())
            w->txtTitle[0]->setText(QStringLiteral("Side one"));
    }

    // A tape of make 1 (30-minute sides, readings 120 and 220) with its side 1 row.
    void addTape(const QString &tape, int make = 1)
    {
        f->exec(QStringLiteral("INSERT INTO Tapes (TapeNumber, Side, TapeManufacturer) VALUES (?, 1, ?)"),
                {tape, make});
    }

    // Album A1 of one track in the window, with the new tape N1 chosen and side 1 titled.
    void openOnNewTape()
    {
        f->addAlbum("A1", {10});
        addTape("N1");
        open("A1");
        choose(0, "N1");
    }

    // The window made the user's, with the keyboard in the box.
    void keyboardIn(QLineEdit *box)
    {
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
    }

    void addTapeTitle(const QString &tape, int side, int track, const QString &name, const QString &time, int index)
    {
        f->exec(QStringLiteral("INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber, SelectionName, "
                               "SelectionArtist, TrackTime, TapeIndex) VALUES (?, ?, ?, ?, 'X', ?, ?)"),
                {tape, side, track, name, time, index});
    }

private slots:
    void init() { f = std::make_unique<RecordingsFixture>(FormIndexTracks); }
    void cleanup()
    {
        delete w;
        f.reset();
    }

    void opensInTheCDSlotWithNoModeChosen()
    {
        f->addAlbum("A1", {5});
        open("A1");
        QCOMPARE(zorvaks::test::UnnamedButtons(w.data()).join(u','), QString());
        // The sides' boxes and buttons are told apart by side.
        QCOMPARE(zorvaks::test::BadlyNamedControls(w.data()).join(u'\n'), QString());
        QCOMPARE(gFormIndex, int(FormIndexCD));
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeNew));
        QCOMPARE(gMessageTitle, QStringLiteral("Create a Tape Playlist from a CD"));
        QVERIFY(f->mainWindow().widget()->isHidden());
        QVERIFY(!w->optTapeMode[0]->isChecked() && !w->optTapeMode[1]->isChecked());
        QVERIFY(IsLocked(w->cboTapeNumber));
        QCOMPARE(BackColor(w->cboTapeNumber), gLockedFieldColor);
        QVERIFY(!w->cmdCreate->isEnabled());
        QCOMPARE(BackColor(w->txtTitle[1]), gHighlightFieldColor);
        QVERIFY(!IsLocked(w->txtTitle[0]));
        QCOMPARE(w->cboNoiseReduction[0]->count(), 5);
        QCOMPARE(w->cboNoiseReduction[0]->currentIndex(), -1);
        QVERIFY(w->mnuPrint->isVisible() && w->mnuPrint->isEnabled());
    }

    // Each field entered shows its prompt, worded as the window has always worded it.
    void fieldPrompts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("tape number") << "cboTapeNumber" << "Please select a Select an Available Tape";
        for (const char *side : {"0", "1"}) {
            QTest::addRow("title %s", side) << QStringLiteral("txtTitle_") + side
                                            << "Please enter the Tape Title Information";
            QTest::addRow("date %s", side) << QStringLiteral("txtDateRecorded_") + side
                                           << "Please enter the Date Recorded";
            QTest::addRow("noise reduction %s", side) << QStringLiteral("cboNoiseReduction_") + side
                                                      << "Please select a Noise Reduction Used";
        }
    }
    void fieldPrompts()
    {
        QFETCH(QString, field);
        QFETCH(QString, prompt);
        f->addAlbum("A1", {5});
        open("A1");
        QApplication::setActiveWindow(w.data());
        w->findChild<QWidget *>(field)->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(w->StatusBar1->panelText(1), prompt);
    }

    void modesOfferTheirTapes()
    {
        f->addAlbum("A1", {5});
        addTape("N1");
        addTape("C1");
        addTapeTitle("C1", 1, 1, "Song", "05:00:00", 0);
        addTapeTitle("C1", 1, 2, "Blank Tape", "10:00:00", 53);
        addTape("F1"); // played to the end: no filler row
        addTapeTitle("F1", 1, 1, "Song", "05:00:00", 0);
        f->exec("UPDATE Tapes SET SideTitle = NULL, DateRecorded = '2003-07-04', NoiseReduction = 3 "
                "WHERE TapeNumber = 'C1'");
        open("A1");

        w->optTapeMode[0]->click();
        QVERIFY(!IsLocked(w->cboTapeNumber));
        QVERIFY(ComboItems(w->cboTapeNumber).contains("N1"));
        QVERIFY(!ComboItems(w->cboTapeNumber).contains("C1") && !ComboItems(w->cboTapeNumber).contains("F1"));
        QVERIFY(gDataChanged);
        w->cboTapeNumber->setCurrentIndex(itemIndex(w->cboTapeNumber, "N1"));
        QVERIFY(w->cmdCreate->isEnabled());
        QCOMPARE(gCurrentTapeNumber, QStringLiteral("N1"));
        QCOMPARE(w->txtDateRecorded[0]->text(), QString()); // a new tape shows nothing

        // Switching the mode empties the choice.
        w->optTapeMode[1]->click();
        QCOMPARE(ComboItems(w->cboTapeNumber), QStringList{"C1"});
        QVERIFY(!w->cmdCreate->isEnabled());
        QCOMPARE(gCurrentTapeNumber, QString());
        w->txtTitle[0]->setText("typed");
        w->cboTapeNumber->setCurrentIndex(0);
        // A Null side title shows empty.
        QCOMPARE(w->txtTitle[0]->text(), QString());
        QCOMPARE(w->txtDateRecorded[0]->text(), QStringLiteral("07/04/2003"));
        QCOMPARE(w->cboNoiseReduction[0]->currentText(), QStringLiteral("Dolby C"));
        QVERIFY(!w->mnuPrint->isEnabled());

        // Coming back to the window locks the list again and keeps the choice.
        w->Form_Activate();
        QVERIFY(IsLocked(w->cboTapeNumber));
        QCOMPARE(w->cboTapeNumber->currentText(), QStringLiteral("C1"));
    }

    void titleFromCDAndDates()
    {
        f->addAlbum("A1", {5});
        open("A1");
        QTest::mouseClick(w->cmdTitle[1], Qt::LeftButton);
        QCOMPARE(w->txtTitle[1]->text(), QStringLiteral("Zed: Night Garden"));
        QCOMPARE(w->txtDateRecorded[1]->text(), QDate::currentDate().toString(u"MM/dd/yyyy"));
        QVERIFY(gDataChanged);

        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        w->txtDateRecorded[0]->setFocus();
        w->txtDateRecorded[0]->setText("7/4/2003");
        w->txtTitle[0]->setFocus();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(w->txtDateRecorded[0]->text(), QStringLiteral("07/04/2003"));
    }

    void newTapeIsLaidOntoTwoSides()
    {
        f->addAlbum("A1", {10, 10, 15, 5}, "Guest");
        addTape("N1");
        open("A1");
        choose(0, "N1");
        w->txtDateRecorded[0]->setText("03/15/2024");
        w->cboNoiseReduction[0]->setCurrentIndex(itemIndex(w->cboNoiseReduction[0], "Dolby B"));
        w->cboNoiseReduction[1]->setCurrentIndex(itemIndex(w->cboNoiseReduction[1], "dbx"));
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);

        QCOMPARE(f->rows(TapeRows, {"N1"}),
                 (QStringList{"1|1|Track 1|Guest|10:00:00|0", "1|2|Track 2|Guest|10:00:00|120",
                              "1|3|Blank Tape||10:00:00|220", "2|1|Track 3|Guest|15:00:00|0",
                              "2|2|Track 4|Guest|05:00:00|172", "2|3|Blank Tape||10:00:00|220"}));
        // Side 2 had no title: it is "Blank Tape" without a method; its row is added with side 1's make.
        QCOMPARE(f->rows(SideRows, {"N1"}),
                 (QStringList{"1|1|Side one|2024-03-15|2|-1", "2|1|Blank Tape|<null>|<null>|-1"}));
        QCOMPARE(f->printer.jobs.size(), 1);
        QCOMPARE(gCurrentTapeNumber, QStringLiteral("N1"));
        // The window has gone and the main window has its slot back.
        QVERIFY(f->windows.unloaded.contains("frmCreateTape"));
        QCOMPARE(f->mainWindow().shown, 1);
        QCOMPARE(gFormIndex, int(FormIndexTracks));
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeView));
        QVERIFY(!gDataChanged);
    }

    // A date typed in two halves around a look at a menu, then left with Tab: kept whole and
    // stored with the side, as without the menu.
    void dateTypedAroundAMenuStoredAsTyped_data()
    {
        QTest::addColumn<int>("heading");
        QTest::newRow("File") << int(Qt::Key_F);
        QTest::newRow("Help") << int(Qt::Key_H);
    }
    void dateTypedAroundAMenuStoredAsTyped()
    {
        QFETCH(int, heading);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        openOnNewTape();
        QLineEdit *date = w->txtDateRecorded[0];
        keyboardIn(date);
        QTest::keyClicks(date, "03/15");
        GlanceAtMenu(w, Qt::Key(heading));
        QTest::keyClicks(date, "/2024");
        QTest::keyClick(date, Qt::Key_Tab);
        QLocale::setDefault(QLocale::c());
        QCOMPARE(date->text(), QStringLiteral("03/15/2024"));
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QCOMPARE(f->rows(SideRows, {"N1"}).value(0).section(u'|', 3, 3), QStringLiteral("2024-03-15"));
    }

    // Side 1's title, its date (reached by its caption's Alt+D) and Create Playlist's Alt+C typed on
    // at once: Alt+C leaves the date box first, as a click on the button does, so the date is tidied
    // and stored with the side.
    void dateTypedThenCreatePlaylistByItsAltLetter_data()
    {
        QTest::addColumn<int>("spacing"); // milliseconds between keys; 0: all queued at once
        QTest::newRow("queued at once") << 0;
        QTest::newRow("100 ms a key") << 100;
    }
    void dateTypedThenCreatePlaylistByItsAltLetter()
    {
        QFETCH(int, spacing);
        const UsersLocale unitedStates(QStringLiteral("en_US"));
        openOnNewTape();
        w->txtTitle[0]->clear();
        keyboardIn(w->txtTitle[0]);
        const QString keys = QStringLiteral("Side one") + KeyboardTypist::altLetter('d') +
                             QStringLiteral("3/14/2021") + KeyboardTypist::altLetter('c');
        KeyboardTypist::type(keys, spacing == 0 ? int(keys.size()) : 0, spacing);
        QTRY_VERIFY(f->windows.unloaded.contains("frmCreateTape"));
        QCOMPARE(f->rows(SideRows, {"N1"}).value(0).section(u'|', 2, 3), QStringLiteral("Side one|2021-03-14"));
    }

    // A date typed that is no date, then Create Playlist pressed: its leave empties the box, and the
    // command does not run as if no date had been typed; the keyboard is back in the box with the
    // word, and a date typed there then goes with the side.
    void noDateThenCreatePlaylistStopsInTheBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("byClick"); // else by its Alt+letter, typed on at once
        QTest::newRow("no such day, Alt+C") << "13/45/2021" << false;
        QTest::newRow("no such day, a click") << "13/45/2021" << true;
        QTest::newRow("no separator, Alt+C") << "14 March" << false;
    }
    void noDateThenCreatePlaylistStopsInTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(bool, byClick);
        const UsersLocale unitedStates(QStringLiteral("en_US"));
        openOnNewTape();
        keyboardIn(w->txtDateRecorded[0]);
        const QString keys = typed + (byClick ? QString() : QString(KeyboardTypist::altLetter('c')));
        KeyboardTypist::type(keys, int(keys.size()), 0);
        if (byClick) {
            QTRY_COMPARE(w->txtDateRecorded[0]->text(), typed);
            QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        }
        QTRY_VERIFY(!w || w->StatusBar1->panelText(1) == QStringLiteral("Invalid Date Entered. Please try again."));
        QTest::qWait(200);
        QVERIFY2(w && !f->windows.unloaded.contains("frmCreateTape"), "the tape was created without its date");
        QVERIFY(w->txtDateRecorded[0]->hasFocus());
        QCOMPARE(w->txtDateRecorded[0]->text(), QString());
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Invalid Date Entered. Please try again."));
        QCOMPARE(f->rows(SideRows, {"N1"}), QStringList{"1|1|<null>|<null>|<null>|0"});
        const QString again = QStringLiteral("3/14/2021") + KeyboardTypist::altLetter('c');
        KeyboardTypist::type(again, int(again.size()), 0);
        QTRY_VERIFY(f->windows.unloaded.contains("frmCreateTape"));
        QCOMPARE(f->rows(SideRows, {"N1"}).value(0).section(u'|', 3, 3), QStringLiteral("2021-03-14"));
    }

    // Create Playlist run by the program, with the keyboard never in the date box: the date is
    // read as the box's leave reads it, and a text that is no date stops the building with a
    // word, nothing written.
    void dateNotLeftReadAsItsLeaveReadsIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // empty: refused
        QTest::newRow("month first") << "3/14/2021" << "2021-03-14";
        QTest::newRow("year first") << "2021-03-14" << "2021-03-14";
        QTest::newRow("as the box shows it") << "03/14/2021" << "2021-03-14";
        QTest::newRow("no such day") << "13/45/2021" << "";
        QTest::newRow("month by its name") << "14 March 2021" << "2021-03-14";
        QTest::newRow("words") << "last spring" << "";
    }
    void dateNotLeftReadAsItsLeaveReadsIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const UsersLocale unitedStates(QStringLiteral("en_US"));
        openOnNewTape();
        w->txtDateRecorded[1]->setText(typed);
        w->cmdCreate->click();
        if (!stored.isEmpty()) {
            QCOMPARE(f->rows(SideRows, {"N1"}).value(1).section(u'|', 3, 3), stored);
            return;
        }
        QCOMPARE(f->messages.last().text, QStringLiteral("The Date Recorded of Side 2 must be a date (MM/DD/YYYY).") +
                                              CrLf + QStringLiteral("Creation of Tape Play List canceled"));
        QCOMPARE(f->rows(TapeRows, {"N1"}), QStringList());
        QCOMPARE(f->rows(SideRows, {"N1"}), QStringList{"1|1|<null>|<null>|<null>|0"});
        QVERIFY(!f->windows.unloaded.contains("frmCreateTape"));
        QCOMPARE(w->txtDateRecorded[1]->text(), typed);
        QVERIFY(w->txtTitle[1]->text().isEmpty());
    }

    // A track without a name (recorded from an album track that has none) is counted as the
    // others: in the middle its reading is recomputed and the readings after it include its time;
    // as the last track the new ones follow it.
    void continuedTapeRecountsItsLastSide_data()
    {
        QTest::addColumn<int>("nameless");
        QTest::newRow("all named") << 0;
        QTest::newRow("nameless in the middle") << 4;
        QTest::newRow("nameless last") << 7;
    }
    void continuedTapeRecountsItsLastSide()
    {
        QFETCH(int, nameless);
        f->addAlbum("A1", {10, 5});
        addTape("C1", 2); // 45-minute sides, readings 100 and 180
        f->exec("INSERT INTO Tapes (TapeNumber, Side, TapeManufacturer, SideTitle, UseSongwriter) "
                "VALUES ('C1', 2, 2, 'Old side', -1)");
        for (int t = 1; t <= 3; ++t)
            addTapeTitle("C1", 1, t, "Old", "10:00:00", 999);
        addTapeTitle("C1", 1, 4, "Blank Tape", "15:00:00", 999);
        // Side 2: seven tracks, 20 minutes in all.
        const QStringList lengths = {"03:00:00", "03:00:00", "04:00:00", "02:00:00",
                                     "03:00:00", "03:00:00", "02:00:00"};
        for (int t = 1; t <= 7; ++t)
            addTapeTitle("C1", 2, t, "Older", lengths[t - 1], 999);
        addTapeTitle("C1", 2, 8, "Blank Tape", "25:00:00", 999);
        f->exec("UPDATE TapeTitles SET SelectionName = NULL WHERE Side = 2 AND TrackNumber = ?", {nameless});
        open("A1");
        choose(1, "C1");
        QCOMPARE(w->txtTitle[1]->text(), QStringLiteral("Old side"));
        try {
            QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        } catch (const ProgramEnded &) { // a new track written onto a recorded one's place
            QFAIL(qPrintable(f->messages.boxes.first().text));
        }

        const QStringList rows = f->rows(TapeRows, {"C1"});
        // Side 1 keeps its rows and indexes and gets no filler back.
        QCOMPARE(rows.mid(0, 3),
                 (QStringList{"1|1|Old|X|10:00:00|999", "1|2|Old|X|10:00:00|999", "1|3|Old|X|10:00:00|999"}));
        // Side 2's tracks are counted afresh with the make's readings (100 and 180), the new ones after them.
        QStringList side2 = {"2|1|Older|X|03:00:00|0",          "2|2|Older|X|03:00:00|33",
                             "2|3|Older|X|04:00:00|63",         "2|4|Older|X|02:00:00|100",
                             "2|5|Older|X|03:00:00|117",        "2|6|Older|X|03:00:00|142",
                             "2|7|Older|X|02:00:00|165",        "2|8|Track 1|<null>|10:00:00|180",
                             "2|9|Track 2|<null>|05:00:00|249", "2|10|Blank Tape||10:00:00|280"};
        if (nameless > 0)
            side2[nameless - 1].replace(QStringLiteral("|Older|"), QStringLiteral("|<null>|"));
        QCOMPARE(rows.mid(3), side2);
        // The album's tracks have no artist: the flag is cleared on both sides.
        QCOMPARE(f->rows(SideRows, {"C1"}),
                 (QStringList{"1|2|Side one|<null>|<null>|0", "2|2|Old side|<null>|<null>|0"}));
    }

    // Another user changed or deleted a side row of the continued tape since the window showed it:
    // said, nothing written, the window and its entries stay.
    void sideChangedByAnotherUser_data()
    {
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<QString>("said");
        QTest::newRow("only a column the write leaves") << "UPDATE Tapes SET TapeManufacturer = 2 WHERE Side = 2" << "";
        QTest::newRow("changed") << "UPDATE Tapes SET SideTitle = 'Theirs' WHERE TapeNumber = 'C1' AND Side = 2"
                                 << "Another user has changed this record";
        QTest::newRow("Null column set") << "UPDATE Tapes SET NoiseReduction = 1 WHERE TapeNumber = 'C1' AND Side = 2"
                                         << "Another user has changed this record";
        QTest::newRow("deleted") << "DELETE FROM Tapes WHERE TapeNumber = 'C1' AND Side = 2"
                                 << "Another user has deleted this record";
    }
    void sideChangedByAnotherUser()
    {
        QFETCH(QString, otherUser);
        QFETCH(QString, said);
        f->addAlbum("A1", {5, 5});
        addTape("C1");
        f->exec("INSERT INTO Tapes (TapeNumber, Side, TapeManufacturer, SideTitle, DateRecorded) "
                "VALUES ('C1', 2, 1, 'Mine', '2025-05-05')");
        addTapeTitle("C1", 1, 1, "Song", "05:00:00", 7);
        addTapeTitle("C1", 1, 2, "Blank Tape", "25:00:00", 53);
        open("A1");
        choose(1, "C1");
        QCOMPARE(w->txtTitle[1]->text(), QStringLiteral("Mine"));
        f->exec(otherUser);
        const QStringList before = f->rows(TapeRows, {"C1"});
        const QStringList sidesBefore = f->rows(SideRows, {"C1"});
        f->messages.clear();
        f->messages.answer(vbNo); // keep the entries on screen
        w->cmdCreate_Click();
        if (said.isEmpty()) {
            for (const ShownBox &box : std::as_const(f->messages.boxes))
                QVERIFY2(!box.text.startsWith(QStringLiteral("Another user")), qPrintable(box.text));
            QVERIFY(f->rows(TapeRows, {"C1"}) != before);
            return;
        }
        QVERIFY2(f->messages.last().text.startsWith(said), qPrintable(f->messages.last().text));
        QCOMPARE(f->rows(TapeRows, {"C1"}), before);
        QCOMPARE(f->rows(SideRows, {"C1"}), sidesBefore);
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->txtTitle[0]->text(), QStringLiteral("Side one"));
    }

    void failedWriteLeavesTheTapeAsItWas()
    {
        f->addAlbum("A1", {5, 5, 5});
        f->exec("UPDATE CDTitles SET SelectionName = 'Refused' WHERE TrackNumber = 3");
        f->exec("CREATE TRIGGER refuse BEFORE INSERT ON TapeTitles WHEN NEW.SelectionName = 'Refused' "
                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
        addTape("C1");
        addTapeTitle("C1", 1, 1, "Song", "05:00:00", 7);
        addTapeTitle("C1", 1, 2, "Blank Tape", "25:00:00", 53);
        const QStringList before = f->rows(TapeRows, {"C1"});
        const QStringList sidesBefore = f->rows(SideRows, {"C1"});
        open("A1");
        choose(1, "C1");
        f->messages.answer(vbNo); // the fatal error's offer to show the log
        QString location;
        try {
            w->cmdCreate_Click();
        } catch (const ProgramEnded &) {
            location = f->messages.boxes.first().text.section(u'\r', 0, 0);
        }
        QCOMPARE(location, QStringLiteral("Unexpected Error in frmCreateTape:cmdCreate_Click"));
        QCOMPARE(f->rows(TapeRows, {"C1"}), before);
        QCOMPARE(f->rows(SideRows, {"C1"}), sidesBefore);
    }

    void stopsWithNothingWritten_data()
    {
        QTest::addColumn<QString>("album");
        QTest::addColumn<int>("make");
        QTest::addColumn<QString>("message");
        QTest::newRow("album without tracks")
            << "A0" << 1 << "There are no CD Titles recorded for this CD.\r\nCreation of Tape Play List canceled";
        QTest::newRow("make without a size")
            << "A1" << 99
            << "The make or the length of tape T1 is not recorded.\r\nCreation of Tape Play List canceled";
    }
    void stopsWithNothingWritten()
    {
        QFETCH(QString, album);
        QFETCH(int, make);
        QFETCH(QString, message);
        f->addAlbum("A0", {});
        f->addAlbum("A1", {5});
        f->exec("INSERT INTO TapeManufacturers (ID, Description, TapeSize) VALUES (99, 'No size', NULL)");
        addTape("T1", make);
        open(album);
        choose(0, "T1");
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QCOMPARE(f->messages.last().text, message);
        QCOMPARE(f->rows(TapeRows, {"T1"}), QStringList());
        QCOMPARE(f->rows("SELECT COUNT(*) FROM Tapes WHERE TapeNumber = 'T1'"), QStringList{"1"});
        QVERIFY(!w.isNull() && w->isVisible());
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeNew));
        QCOMPARE(w->txtTitle[1]->text(), QStringLiteral("Blank Tape"));
    }

    void moreThanTwoSidesAreLaidOutUnasked()
    {
        // Three 20-minute tracks on 23-minute sides need three sides: the play list takes the
        // third as it takes the others, without a question, and the liner is printed.
        f->exec("INSERT INTO TapeManufacturers (ID, Description, TapeSize, Counter10MinReading, "
                "Counter20MinReading) VALUES (98, 'Short', 'C-46', 130, 240)");
        f->addAlbum("A1", {20, 20, 20});
        addTape("T1", 98);
        open("A1");
        choose(0, "T1");
        f->messages.clear();
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        // Nothing is asked: the one box is the liner's account of the time left on sides 1 and 2.
        QCOMPARE(f->messages.boxes.size(), 1);
        QCOMPARE(f->messages.last().buttons(), int(vbOKOnly));
        QVERIFY(f->messages.last().text.startsWith(QStringLiteral("Total Time Recorded on side 'A'")));
        QVERIFY(f->windows.unloaded.contains("frmCreateTape"));
        QCOMPARE(f->rows("SELECT Side, TrackNumber, SelectionName FROM TapeTitles WHERE TapeNumber = 'T1' "
                         "ORDER BY Side, TrackNumber"),
                 (QStringList{"1|1|Track 1", "1|2|Blank Tape", "2|1|Track 2", "2|2|Blank Tape", "3|1|Track 3",
                              "3|2|Blank Tape"}));
        // Sides beyond the second get no side row, so the liner lists sides 1 and 2.
        QCOMPARE(f->rows("SELECT Side FROM Tapes WHERE TapeNumber = 'T1' ORDER BY Side"), (QStringList{"1", "2"}));
        QCOMPARE(f->printer.jobs.size(), 1);
        const QString liner = f->printer.texts.first();
        QVERIFY2(liner.contains(QStringLiteral("Track 2")) && !liner.contains(QStringLiteral("Track 3")),
                 qPrintable(liner));
    }

    // Opened from the main window, which steps aside, the window has the keyboard at once: its first
    // field takes the typing and Ctrl+W returns.
    void opensWithTheKeyboard()
    {
        f->addAlbum("A1", {5});
        gCurrentCDNumber = QStringLiteral("A1");
        QWidget *main = f->mainWindow().widget();
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        ShowCreateTape(f->mainWindow(), {QStringLiteral("Night Garden"), QStringLiteral("Zed")});
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *tape = qobject_cast<frmCreateTape *>(window))
                w = tape;
        QVERIFY(w);
        QTRY_COMPARE(QApplication::activeWindow(), w.data());
        QCOMPARE(QApplication::focusWidget(), w->txtTitle[0]);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Side"));
        QCOMPARE(w->txtTitle[0]->text(), QStringLiteral("Side"));
        f->messages.answer(vbYes);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier);
        QVERIFY(f->windows.unloaded.contains("frmCreateTape"));
    }

    // Without a window manager, as on a bare X display, nobody else gives the window the keyboard:
    // the cases above, run there.
    void onARealDisplay_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("opened with the keyboard") << "opensWithTheKeyboard";
        QTest::newRow("a date, then Create Playlist's Alt+C") << "dateTypedThenCreatePlaylistByItsAltLetter";
    }
    void onARealDisplay()
    {
        QFETCH(QString, function);
        if (!HaveVirtualDisplay())
            QSKIP("Xvfb is not installed");
        const VirtualDisplay display;
        QVERIFY(!display.name().isEmpty());
        bool passed = false;
        const QByteArray output = RunOnDisplay(display, QStringLiteral("tst_tapewindow"), function, &passed);
        QVERIFY2(passed, output.constData());
    }

    void closeBoxAsksAboutChanges()
    {
        f->addAlbum("A1", {5});
        addTape("N1");
        open("A1");
        choose(0, "N1");
        f->messages.answer(vbNo);
        ClickCloseBox(w);
        QVERIFY(!w.isNull() && w->isVisible());
        QVERIFY(f->mainWindow().widget()->isHidden());
        QVERIFY(
            f->messages.last().text.startsWith("The changes that you are currently working on have not been saved"));

        f->messages.answer(vbYes);
        ClickCloseBox(w);
        QVERIFY(f->windows.unloaded.contains("frmCreateTape"));
        QCOMPARE(f->mainWindow().shown, 1);
        QCOMPARE(gFormIndex, int(FormIndexTracks));
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeView));
    }
};

ZV_TEST_MAIN(TestTapeWindow)
#include "tst_tapewindow.moc"
