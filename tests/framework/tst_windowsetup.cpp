// Window set-up, the status line, the help file and the shared questions.
#include "core/appglobals.h"
#include "core/runlog.h"
#include "framework/frameworkglobals.h"
#include "framework/setuplogic.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "framework/windowsetup.h"
#include "platform/iconstore.h"
#include "platform/vbformat.h"
#include "scriptedmessages.h"
#include "standincommands.h"
#include "testmain.h"
#include "testprogramfolder.h"
#include "testwindow.h"

#include <QLabel>
#include <QTest>

using namespace zorvaks;
using test::TestDataWindow;

// Each test builds its own window and its own ScriptedMessages, which record the message boxes,
// beeps, yields and hourglass that the code under test asks for, so no test sees another's boxes
// or answers.
class TestWindowSetup : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so the changed flag, bookmarks, record modes and help file
    // set by one test cannot reach the next. The titles are fixed here because presets expects
    // "Zorvaks Test - Tapes" in the caption and abandonChanges expects "Tapes" as the box title.
    void init()
    {
        ResetFrameworkGlobals();
        gFrameworkPauses = {0, 0};
        gMessageTitle = QStringLiteral("Tapes");
        gProgramTitle = QStringLiteral("Zorvaks Test");
    }

    // Each kind of line break shows as one blank in the status panel. A blank just before a break
    // still gives one blank ("end. \r\nNext" gives "end. Next"), not two. A run of three blanks
    // shows as two.
    void folding_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("CR LF") << "two\r\nwords"
                               << "two words";
        QTest::newRow("LF") << "two\nwords"
                            << "two words";
        QTest::newRow("CR") << "two\rwords"
                            << "two words";
        QTest::newRow("three blanks become two") << "two   words"
                                                 << "two  words";
        QTest::newRow("blank and CR LF") << "end. \r\nNext"
                                         << "end. Next";
        QTest::newRow("plain") << "Record 1 of 3"
                               << "Record 1 of 3";
    }
    void folding()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TestDataWindow window;
        test::ScriptedMessages messages;
        // Showing a status text also yields once, so the bar repaints before a long step goes on.
        ShowStatus(&window, text);
        QCOMPARE(window.StatusBar1->panelText(1), shown);
        QCOMPARE(messages.yields, 1);
    }

    // Status texts shown on a window with a status bar go to the run log, one line each, beginning
    // with the text and a colon. The default text, and texts shown on a window built without one,
    // are not logged.
    void statusTextsAreLogged()
    {
        test::TestProgramFolder folder;
        TestDataWindow window;
        // The default text comes from the help-file choice. The empty text shown next puts "Press
        // 'F1' for help" in the panel, but it is logged as empty.
        gDefaultStatusText = DefaultHelpStatusText();
        ShowStatus(&window, QStringLiteral("Saving\r\nalbum"));
        ShowStatus(&window, QString());
        QCOMPARE(window.StatusBar1->panelText(1),
                 QStringLiteral("Press 'F1' for help"));
        // The false argument builds the window without a status bar. The shown text then causes no
        // yield and no log line.
        TestDataWindow bare(QStringLiteral("frmDatabase"), false);
        test::ScriptedMessages messages;
        ShowStatus(&bare, QStringLiteral("Enter the Server Name"));
        QCOMPARE(messages.yields, 0);
        // The log is closed before it is read, so its whole contents are in the file.
        CloseRunLog();

        QFile log(RunLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
        const auto entry = [&lines](const QString &text) {
            return std::count_if(lines.cbegin(), lines.cend(),
                                 [&](const QString &line) { return line.startsWith(text + u':'); });
        };
        QCOMPARE(entry("Saving album"), 1);
        QCOMPARE(entry(QString()), 1); // the empty text, not the default one
        QCOMPARE(entry("Press 'F1'"), 0);
        QCOMPARE(entry("Enter the Server Name"), 0);
    }

    // Sizes are in twips. Preset 0 leaves the window at the size it was designed at.
    void presets_data()
    {
        QTest::addColumn<int>("preset");
        QTest::addColumn<QSize>("twips");
        QTest::newRow("0 keeps the designed size") << 0 << QSize(9465, 6720);
        QTest::newRow("1") << 1 << QSize(9630, 7260);
        QTest::newRow("2") << 2 << QSize(12030, 9060);
        QTest::newRow("3") << 3 << QSize(15390, 11580);
    }
    void presets()
    {
        QFETCH(int, preset);
        QFETCH(QSize, twips);
        TestDataWindow window;
        // The designed size is set here because the preset 0 row expects exactly this size back.
        window.resize(twipsToPixels(9465), twipsToPixels(6720));
        test::ScriptedMessages messages;
        SetupForm(&window, preset);
        QCOMPARE(window.size(), QSize(twipsToPixels(twips.width()), twipsToPixels(twips.height())));
        // Panel 1 takes the window's width less 3390 twips. With preset 1 that is 9630 − 3390 =
        // 6240, give or take the rounding between pixels and twips.
        QCOMPARE(window.StatusBar1->panelWidth(1), pixelsToTwips(window.width()) - 3390);
        QCOMPARE(window.windowTitle(), QStringLiteral("Zorvaks Test - Tapes"));
        QVERIFY(messages.hourglass); // the caller turns it back at the end of its load
    }

    // Preset 1 makes the window 7260 − 6720 = 540 twips taller. A label named CompanyName moves
    // down by the same 540 twips, so it keeps its place at the foot of the header.
    void splashHeaderFollowsTheSize()
    {
        TestDataWindow window;
        window.resize(twipsToPixels(9465), twipsToPixels(6720));
        auto *company = new QLabel(window.centralWidget());
        company->setObjectName("CompanyName");
        company->setGeometry(10, 400, 200, 20);
        test::ScriptedMessages messages;
        SetupForm(&window, 1);
        QCOMPARE(company->y(), 400 + twipsToPixels(540));
    }

    // Set-up gives five panels: panels 2 to 5 have the fixed twip widths listed, and the bar is
    // 375 twips high. Panel 1 shows the default status text that was set before SetupForm.
    void statusBarLayout()
    {
        TestDataWindow window;
        gDefaultStatusText = QStringLiteral("Ready");
        test::ScriptedMessages messages;
        SetupForm(&window, 0);
        QCOMPARE(window.StatusBar1->panelCount(), 5);
        const QList<int> widths{530, 570, 1000, 880};
        for (int panel = 2; panel <= 5; ++panel)
            QCOMPARE(window.StatusBar1->panelWidth(panel), widths.at(panel - 2));
        QCOMPARE(window.StatusBar1->height(), twipsToPixels(375));
        QCOMPARE(window.StatusBar1->panelText(1), QStringLiteral("Ready"));
    }

    // At the window's opened size: the date whole in a long form, and a long status text cut at
    // its own panel while the lock states, date and time stay in view.
    void statusBarKeepsItsPanels()
    {
        // The window is shown so that the bar is laid out at the size it opens at. The wait and
        // the processEvents call let that layout finish before any geometry is read.
        TestDataWindow window;
        test::ScriptedMessages messages;
        SetupForm(&window, 0);
        window.show();
        StatusBar &bar = *window.StatusBar1;
        bar.setPanelText(4, QStringLiteral("15 Dec 2026"));
        bar.setPanelText(1, QStringLiteral("A status text far longer than any window is wide ").repeated(6));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        // A text too long for panel 1 is cut on screen, but the label's tooltip still holds it
        // whole.
        QCOMPARE(bar.panelText(1), bar.findChild<QLabel *>(QStringLiteral("StatusPanel_1"))->toolTip());
        for (int panel = 2; panel <= 5; ++panel) {
            const auto *label = bar.findChild<QLabel *>(QStringLiteral("StatusPanel_%1").arg(panel));
            // Each of panels 2 to 5 must lie inside the bar and be wide enough for its own text,
            // so a long panel 1 cannot push them out of view.
            QVERIFY2(label->isVisible() && label->geometry().right() <= bar.width() && label->x() >= 0,
                     qPrintable(QStringLiteral("panel %1 at %2 in a bar %3 wide").arg(panel).arg(label->x()).arg(bar.width())));
            QVERIFY2(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()),
                     qPrintable(label->text()));
        }
    }

    // With no help file, the help items and the items named mnuD30 and mnuWeb1 are hidden, while
    // mnuWeb2 and mnuD31 show.
    void helpAndWebItems()
    {
        test::TestProgramFolder folder;
        TestDataWindow window;
        test::ScriptedMessages messages;
        SetupForm(&window, 0);
        for (const char *hidden : {"mnuContents", "mnuIndex", "mnuSearchHelp", "mnuD30", "mnuWeb1"})
            QVERIFY2(!window.item(hidden)->isVisible(), hidden);
        QVERIFY(window.item("mnuWeb2")->isVisible());
        QVERIFY(window.item("mnuD31")->isVisible());

        // An empty file with the help file's name is enough for it to be found.
        QFile help(folder.filePath("zorvaks.chm"));
        QVERIFY(help.open(QIODevice::WriteOnly));
        help.close();
        // The help file is chosen before the second window is set up, because set-up reads that
        // choice. mnuIndex stays hidden even once a help file is found.
        SetHelpFile();
        TestDataWindow helped;
        SetupForm(&helped, 0);
        QVERIFY(helped.item("mnuContents")->isVisible());
        QCOMPARE(helped.item("mnuContents")->text(), QStringLiteral("&Contents..."));
        QVERIFY(helped.item("mnuD30")->isVisible());
        QVERIFY(!helped.item("mnuIndex")->isVisible());
    }

    // Set-up empties every record bookmark except those whose slot is adding (RecordModeNew) or
    // changing (RecordModeModify) a record. In the second round, slot 1 is in neither mode and
    // loses its 5, while slots 0 and 2 keep theirs.
    void setupEmptiesTheBookmarks()
    {
        TestDataWindow window;
        gRecordBookmark[0] = 12;
        gRecordBookmark[4] = 3;
        test::ScriptedMessages messages;
        SetupForm(&window, 0);
        for (const QVariant &bookmark : gRecordBookmark)
            QVERIFY(bookmark.isNull());
        // A record being added or changed keeps the row it came from.
        gRecordBookmark[0] = 12;
        gRecordBookmark[1] = 5;
        gRecordBookmark[2] = 7;
        gRecordMode[0] = RecordModeModify;
        gRecordMode[2] = RecordModeNew;
        SetupForm(&window, 0);
        QCOMPARE(gRecordBookmark[0], QVariant(12));
        QVERIFY(gRecordBookmark[1].isNull());
        QCOMPARE(gRecordBookmark[2], QVariant(7));
    }

    // The rows set the order of choice: a chm beside the program comes before one in HelpFiles,
    // and a chm in HelpFiles comes before an hlp beside the program. Names are matched in any
    // case.
    void helpFile_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("none") << QStringList{} << "";
        QTest::newRow("chm beside the program") << QStringList{"HelpFiles/zorvaks.chm", "zorvaks.chm"} << "zorvaks.chm";
        QTest::newRow("chm in HelpFiles before hlp")
            << QStringList{"zorvaks.hlp", "HelpFiles/zorvaks.chm"} << "HelpFiles/zorvaks.chm";
        QTest::newRow("hlp in capitals") << QStringList{"ZORVAKS.HLP"} << "ZORVAKS.HLP";
        QTest::newRow("hlp in helpfiles") << QStringList{"helpfiles/Zorvaks.hlp"} << "helpfiles/Zorvaks.hlp";
    }
    void helpFile()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, chosen);
        test::TestProgramFolder folder;
        for (const QString &file : files) {
            // Makes the subfolder first, for rows whose file lies in HelpFiles.
            QDir().mkpath(QFileInfo(folder.filePath(file)).path());
            QFile f(folder.filePath(file));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        SetHelpFile();
        // The chosen file is held as a full path inside the program folder. With no file found,
        // both it and the default status text stay empty.
        QCOMPARE(gHelpFile, chosen.isEmpty() ? QString() : folder.filePath(chosen));
        QCOMPARE(gDefaultStatusText, chosen.isEmpty() ? QString() : DefaultHelpStatusText());
    }

    void help_data()
    {
        QTest::addColumn<bool>("helpFile");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("message"); // empty: the help file opens
        QTest::newRow("opens") << true << true << "";
        QTest::newRow("no viewer") << true << false
                                   << "There is no program on this computer that can show the help file";
        QTest::newRow("no help file") << false << true << "The help file for Zorvaks Test was not found";
    }
    void help()
    {
        QFETCH(bool, helpFile);
        QFETCH(bool, viewer);
        QFETCH(QString, message);
        test::TestProgramFolder folder;
        gProgramTitle = QStringLiteral("Zorvaks Test");
        test::ScriptedMessages messages;
        test::StandInCommands commands;
        commands.add("xdg-mime", viewer ? "echo help-viewer.desktop" : "exit 0");
        commands.add("xdg-open");
        if (helpFile) {
            QFile help(folder.filePath("zorvaks.chm"));
            QVERIFY(help.open(QIODevice::WriteOnly));
        }
        SetHelpFile();

        rtnHelpContents(); // a missing viewer or help file is a notice, not the end of the program

        if (message.isEmpty()) {
            QVERIFY(messages.boxes.isEmpty());
            QCOMPARE(commands.waitForCall("xdg-open"),
                     std::optional<QStringList>(QStringList{folder.filePath("zorvaks.chm")}));
        } else {
            QCOMPARE(messages.boxes.size(), 1);
            QVERIFY2(messages.last().text.startsWith(message), qPrintable(messages.last().text));
            // When a notice is shown, xdg-open is never called.
            QVERIFY(!commands.arguments("xdg-open"));
        }
    }

    // In the "default button" row no answer is scripted, so the box ends at its default, the
    // second button, No. Nothing is then abandoned.
    void abandonChanges_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<bool>("result");
        QTest::newRow("nothing changed") << false << QList<int>{} << true;
        QTest::newRow("Yes") << true << QList<int>{vbYes} << true;
        QTest::newRow("No") << true << QList<int>{vbNo} << false;
        QTest::newRow("default button") << true << QList<int>{} << false;
    }
    void abandonChanges()
    {
        QFETCH(bool, changed);
        QFETCH(QList<int>, answers);
        QFETCH(bool, result);
        TestDataWindow window;
        // The toolbars are built so that the save button exists. SetToolbarState then sets the
        // changed flag and enables that button to match.
        SetToolbars(IconStore(), &window, 0x6EB4, 32);
        gRecordMode[0] = RecordModeModify;
        test::ScriptedMessages messages;
        SetToolbarState(&window, changed, 0);
        for (int answer : answers)
            messages.answer(answer);

        QCOMPARE(AbandonChanges(&window, 0), result);

        QCOMPARE(messages.boxes.size(), changed ? 1 : 0);
        QCOMPARE(messages.beeps, changed ? 1 : 0);
        if (changed) {
            QCOMPARE(messages.last().text,
                     QStringLiteral("The changes that you are currently working on have not been saved\r\n"
                                    "Do you want to abandon the changes that you have made?"));
            QCOMPARE(messages.last().style, int(vbYesNo | vbExclamation | vbDefaultButton2));
            QCOMPARE(messages.last().title, QStringLiteral("Tapes"));
        }
        // Answering Yes clears the changed flag and disables save. No leaves both as they were.
        QCOMPARE(gDataChanged, changed && !result);
        QCOMPARE(ToolbarButton(&window, "save")->isEnabled(), changed && !result);
    }

    // A prompt given by the caller replaces the standard question and is also kept in
    // gMessageText.
    void abandonChangesWithOwnPrompt()
    {
        TestDataWindow window;
        gDataChanged = true;
        test::ScriptedMessages messages;
        messages.answer(vbYes);
        QVERIFY(AbandonChanges(&window, 0, QStringLiteral("Leave the tape unsaved?")));
        QCOMPARE(messages.last().text, QStringLiteral("Leave the tape unsaved?"));
        QCOMPARE(gMessageText, messages.last().text);
    }

    void noRecords()
    {
        test::ScriptedMessages messages;
        NoRecordsMessage();
        QCOMPARE(messages.last().text,
                 QStringLiteral("There are no matching records in the Database\rBegin by adding new records"));
        QCOMPARE(messages.last().style, int(vbOKOnly | vbInformation));
        // The OK answer is left in gReturnCode for the caller.
        QCOMPARE(gReturnCode, int(vbOK));
    }

    // The display labels are found by their object names, so a window can have none, one or both
    // of them.
    void programDisplay()
    {
        test::TestProgramFolder folder;
        TestDataWindow window;
        std::array<QLabel *, 2> display{new QLabel(&window), new QLabel(&window)};
        display[0]->setObjectName("ProgramDisplay_0");
        display[1]->setObjectName("ProgramDisplay_1");
        SetProgramDisplay(&window);
        QCOMPARE(display[0]->text(), gCompanyWord + " - Zorvaks Test");
        QVERIFY(display[1]->text().startsWith(QStringLiteral("2.03.0003 (01/02/2026) - ")));
        TestDataWindow plain;
        SetProgramDisplay(&plain); // no labels: nothing to do
    }

    // Centring works on the screen's full geometry. On a 1920×1080 screen at the origin, a 300×200
    // window goes to (810, 440).
    void centring()
    {
        TestDataWindow window;
        window.resize(300, 200);
        CenterForm(&window);
        const QRect screen = window.screen()->geometry();
        QCOMPARE(window.x(), screen.x() + (screen.width() - 300) / 2);
        QCOMPARE(window.y(), screen.y() + (screen.height() - 200) / 2);
    }
};

ZV_TEST_MAIN(TestWindowSetup)
#include "tst_windowsetup.moc"
