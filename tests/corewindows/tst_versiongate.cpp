// The version gate and its logoff warning, on a catalogue database in a test folder.
#include "core/appglobals.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/mainwindow.h"
#include "core/settingsrow.h"
#include "core/upperlayers.h"
#include "core/versiongate.h"
#include "corewindows/corewindows.h"
#include "corewindows/frmlogoff.h"
#include "fakemainwindow.h"
#include "framework/frameworkglobals.h"
#include "manualtimer.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "platform/vberror.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace zorvaks;

namespace {
// Closing sentence of every logoff notice; countdownEndsTheProgramAtThirtySeconds shows the 30
// seconds hold.
const QString Tail = QStringLiteral("Zorvaks Test will terminate automatically in 30 seconds.");
} // namespace

class TestVersionGate : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestProgramFolder> folder;
    std::unique_ptr<test::ScriptedMessages> boxes;
    std::unique_ptr<test::RecordingWindows> recorded;
    // Stands in for the program's timers so the countdown moves only when a test fires a tick.
    std::unique_ptr<test::ManualTimers> timers;
    std::unique_ptr<test::FakeMainWindowFactory> mainWindows;
    test::FakeMainWindow *mainWindow = nullptr;
    // The logoff window's message, captured when the window is shown.
    QString logoffText;

    // A statement on the test's catalogue database.
    void execute(const QString &sql, const QVariantList &values = {})
    {
        // A new connection per statement, on the catalogue that OpenCatalogue pointed
        // gConnectString at.
        Connection connection;
        connection.Open(gConnectString);
        connection.Execute(sql, values);
    }
    void setDatabaseVersion(const QString &version)
    {
        // A null string is stored as SQL NULL rather than as an empty string, so the "null" and
        // "empty" rows reach the gate differently.
        execute("UPDATE INIFile SET Version = ?", {version.isNull() ? QVariant() : QVariant(version)});
    }

    // The gate run: with no notice it returns passes and nothing logs off; with one the logoff
    // window shows that notice and the program ends.
    void checkGate(bool passes, const QString &notice)
    {
        // passes is checked only when nothing logs off; with a notice the gate never returns,
        // since the logoff throws ProgramEnded out of it.
        if (notice.isEmpty()) {
            QCOMPARE(TestDatabaseStatus(), passes);
            QVERIFY(recorded->shownModal.isEmpty());
            QVERIFY(!recorded->endedWith);
        } else {
            QVERIFY_THROWS_EXCEPTION(ProgramEnded, TestDatabaseStatus());
            QCOMPARE(recorded->shownModal, QStringList{"frmLogoff"});
            QCOMPARE(logoffText, notice + Tail);
            QCOMPARE(recorded->endedWith, 0);
        }
    }

private slots:
    void init()
    {
        folder = std::make_unique<test::TestProgramFolder>();
        RegisterCoreWindows(); // after the folder, whose set-up resets the core
        mainWindows = std::make_unique<test::FakeMainWindowFactory>();
        mainWindow = &mainWindows->window();
        boxes = std::make_unique<test::ScriptedMessages>();
        recorded = std::make_unique<test::RecordingWindows>();
        timers = std::make_unique<test::ManualTimers>();
        test::OpenCatalogue(folder->filePath("ZorvaksDB.mdb"));
        // Fixed so the notices can quote V2.05.0010 and the rows can sit on either side of it.
        gProgramVersion = "2.05.0010";
        logoffText.clear();
        // Read the notice, then let the window be closed by the user's LOGOFF.
        recorded->onShowModal = [this](QWidget *window) {
            // The only modal window the gate shows in these tests is the logoff window.
            auto *logoff = qobject_cast<frmLogoff *>(window);
            logoffText = logoff->lblMessage->text();
            logoff->cmdLogoff_Click(); // ends the call chain (recorded program end)
            return 0;
        };
    }
    void cleanup()
    {
        timers.reset();
        recorded.reset();
        boxes.reset();
        mainWindow = nullptr;
        mainWindows.reset();
        folder.reset();
    }

    void gate_data()
    {
        QTest::addColumn<QString>("databaseVersion");
        QTest::addColumn<QString>("notice"); // "" when the program goes on
        const QString maintenance = "Maintenance is currently being performed on the Network Database.\r\n\r\n"
                                    "Please try again later.  If you continue to experience problems, please "
                                    "contact Information Services.\r\n\r\n";
        // Same major and minor: a database revision at or below the program's lets the program go
        // on.
        QTest::newRow("older revision passes") << "2.05.0003"
                                               << "";
        QTest::newRow("equal passes") << "2.05.0010"
                                      << "";
        // A newer database revision tells of a new release.
        QTest::newRow("newer revision") << "2.05.0020"
                                        << "A new version (V2.05.0020)  of the Zorvaks Test has been released.\r\n\r\n"
                                           "This program version is V2.05.0010.\r\n\r\n";
        // An older minor version, an empty version and a null version all get the maintenance
        // notice.
        QTest::newRow("older minor") << "2.04.0099" << maintenance;
        QTest::newRow("empty") << "" << maintenance;
        QTest::newRow("null") << QString() << maintenance;
        // 40000 doesn't fit a 16-bit part, yet the database still counts as newer rather than
        // getting the maintenance notice.
        QTest::newRow("part above 32767") << "2.40000.0000"
                                          << "A new version (V2.40000.0000)  of the Zorvaks Test has been released."
                                             "\r\n\r\nThis program version is V2.05.0010.\r\n\r\n";
    }
    void gate()
    {
        QFETCH(QString, databaseVersion);
        QFETCH(QString, notice);
        setDatabaseVersion(databaseVersion);
        checkGate(true, notice);
        // A null version is kept as an empty string.
        QCOMPARE(gDatabaseVersion, databaseVersion.isNull() ? QString("") : databaseVersion);
        // The Updates folder is made whether the gate passes or logs off.
        QVERIFY(QFileInfo(folder->filePath("Updates")).isDir());
    }

    // What keeps the gate from reading the version row gets the gate's own notice where it has
    // one, the start telling it as the gate does: a catalogue in use, one not there (its file
    // vanished too); any other refusal has none and is told in the program's words.
    void gateNotices_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("notice"); // %1: the program's name
        const QString inUse = "Database currently in use by someone else.  Please try again later.";
        const QString notThere = "Database not currently available.  \r\nYour %1 Registry settings may be "
                                 "incorrect.  Please verify that the proper directory is specified for the Back "
                                 "End database.";
        QTest::newRow("file held by another user") << 3051 << inUse;
        QTest::newRow("locked") << int(VbErr::DatabaseLocked) << inUse;
        QTest::newRow("stopped by the server while another session held the tables")
            << int(VbErr::StatementStopped) << inUse;
        QTest::newRow("file vanished") << int(VbErr::CouldNotFindFile) << notThere;
        QTest::newRow("invalid path") << 3044 << notThere;
        QTest::newRow("object not set") << 91 << notThere;
        QTest::newRow("damaged") << int(VbErr::DatabaseDamaged) << "";
        QTest::newRow("read-only") << int(VbErr::DatabaseReadOnly) << "";
        QTest::newRow("connection lost") << int(VbErr::ConnectionLost) << "";
    }
    void gateNotices()
    {
        QFETCH(int, number);
        QFETCH(QString, notice);
        // Notices holding %1 are filled with gProgramName before comparing; an empty notice means
        // the gate has none of its own.
        QCOMPARE(VersionGateNotice(VbError(number, QStringLiteral("refused"))),
                 notice.contains(u'%') ? notice.arg(gProgramName) : notice);
    }

    void maintenanceOfALocalDatabase()
    {
        // With no network option the maintenance notice says "the Database" instead of "the
        // Network Database".
        mainWindow->networkOption = false;
        setDatabaseVersion("1.00.0000");
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, TestDatabaseStatus());
        // Restored after the throw; only the start of the notice is checked.
        mainWindow->networkOption = true;
        QVERIFY(logoffText.startsWith("Maintenance is currently being performed on the Database.\r\n"));
    }

    void missingOrEmptyVersionTablePasses_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("no table") << "DROP TABLE INIFile";
        QTest::newRow("no rows") << "DELETE FROM INIFile";
    }
    void missingOrEmptyVersionTablePasses()
    {
        QFETCH(QString, statement);
        // A leftover folder in the row and in the global; neither may survive once the table or
        // its rows are gone.
        execute("UPDATE INIFile SET UpdateAppDir = 'somewhere'");
        gUpdateAppDir = "left over";
        execute(statement);
        // With no version row to compare against, the program goes on, gUpdateAppDir is cleared
        // and the Updates folder is still made.
        QVERIFY(TestDatabaseStatus());
        QVERIFY(gUpdateAppDir.isEmpty());
        QVERIFY(recorded->shownModal.isEmpty());
        QVERIFY(QFileInfo(folder->filePath("Updates")).isDir());
    }

    void versionRowGivesTheNetworkFolder()
    {
        execute("UPDATE INIFile SET Version = '2.05.0010', UpdateAppDir = '/srv/apps/zorvaks'");
        QVERIFY(TestDatabaseStatus());
        // The row's UpdateAppDir becomes gUpdateAppDir.
        QCOMPARE(gUpdateAppDir, "/srv/apps/zorvaks");
    }

    void countdownEndsTheProgramAtThirtySeconds()
    {
        // An older minor version gives the maintenance notice, so the countdown starts.
        setDatabaseVersion("2.04.0000");
        struct Seen {
            int interval = 0, maximum = 0, valueAfter29 = -1, ticksToEnd = 0;
            bool localDbHidden = false, endedEarly = false;
            QString labelAfter29;
        } seen;
        recorded->onShowModal = [&](QWidget *window) -> int {
            auto *logoff = qobject_cast<frmLogoff *>(window);
            // The logoff window's timer is the last one created.
            test::ManualTimer *timer = timers->last();
            seen.interval = timer->interval();
            seen.maximum = logoff->ProgressBar1->maximum();
            seen.localDbHidden = logoff->cmdLocalDB->isHidden();
            // Ticks 1 to 29; each adds 1000 to the bar, so it reads 29000 afterwards while the
            // notice still ends with Tail.
            for (int tick = 1; tick < 30; ++tick) {
                ++seen.ticksToEnd;
                timer->fire(); // the 30th tick ends the program by throwing out of here
            }
            seen.valueAfter29 = logoff->ProgressBar1->value();
            seen.labelAfter29 = logoff->lblMessage->text();
            ++seen.ticksToEnd;
            // The 30th tick, reaching 30000 of 30000, ends the program by throwing, so the lines
            // after it never run.
            timer->fire();
            seen.endedEarly = true; // not reached when the program ended
            return 0;
        };
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, TestDatabaseStatus());
        QCOMPARE(seen.interval, 1000);
        QCOMPARE(seen.maximum, 30000);
        // The local database button stays hidden here; useLocalDatabaseReturnsToTheProgram shows
        // it after setting gUserLevel to 9.
        QVERIFY(seen.localDbHidden);
        QCOMPARE(seen.valueAfter29, 29000);
        QVERIFY(seen.labelAfter29.endsWith(Tail));
        QCOMPARE(seen.ticksToEnd, 30);
        QVERIFY(!seen.endedEarly);
        QCOMPARE(recorded->endedWith, 0);
    }

    void useLocalDatabaseReturnsToTheProgram()
    {
        QCOMPARE(OpenControlDatabase(), 0);
        test::OpenCatalogue(folder->filePath("ZorvaksDB.mdb"));
        setDatabaseVersion("2.04.0000");
        // At this level the logoff window offers the local database.
        gUserLevel = 9;
        bool databaseWindowShown = false;
        // Replaces the upper layer's hook so the call can be seen without opening a real window.
        upperLayers().showDatabaseWindow = [&] { databaseWindowShown = true; };
        bool offered = false;
        recorded->onShowModal = [&](QWidget *window) -> int {
            auto *logoff = qobject_cast<frmLogoff *>(window);
            offered = !logoff->cmdLocalDB->isHidden();
            logoff->cmdLocalDB_Click();
            return 0;
        };
        // Choosing the local database makes the gate pass: the database window and the main window
        // are each shown, the return code stays 0 and nothing ends.
        QVERIFY(TestDatabaseStatus());
        QVERIFY(offered);
        QVERIFY(databaseWindowShown);
        QCOMPARE(mainWindow->shown, 1);
        QCOMPARE(gReturnCode, 0);
        QVERIFY(!recorded->endedWith);
    }

    // An edit on screen when the gate fires: the question comes first. Kept, nothing logs off;
    // abandoned, the logoff window tells why the program ends, not the question.
    void unsavedChangesAtTheGate_data()
    {
        QTest::addColumn<QString>("databaseVersion");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("notice"); // "" when nothing logs off
        // No keeps the edit, so the gate returns false and nothing logs off even though the
        // version is older.
        QTest::newRow("kept") << "2.04.0000" << int(vbNo) << "";
        QTest::newRow("abandoned, newer") << "2.05.0020" << int(vbYes)
                                          << "A new version (V2.05.0020)  of the Zorvaks Test has been released.\r\n\r\n"
                                             "This program version is V2.05.0010.\r\n\r\n";
        QTest::newRow("abandoned, older") << "2.04.0000" << int(vbYes)
                                          << "Maintenance is currently being performed on the Network Database.\r\n\r\n"
                                             "Please try again later.  If you continue to experience problems, please "
                                             "contact Information Services.\r\n\r\n";
    }
    void unsavedChangesAtTheGate()
    {
        QFETCH(QString, databaseVersion);
        QFETCH(int, answer);
        QFETCH(QString, notice);
        setDatabaseVersion(databaseVersion);
        gDataChanged = true;
        boxes->answer(answer);
        checkGate(false, notice);
        // Reset before the checks so a failing comparison can't leave the flag set for later
        // tests.
        gDataChanged = false;
        // Only the question is a box; the logoff notice appears in the logoff window instead.
        QCOMPARE(boxes->boxes.size(), 1);
        QVERIFY(boxes->last().text.startsWith("The changes that you are currently working on have not been saved"));
    }
};

ZV_TEST_MAIN(TestVersionGate)
#include "tst_versiongate.moc"
