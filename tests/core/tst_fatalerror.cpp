/*
 * Covers the fatal-error path. ReportFatalError, called while an error is being handled, shows one
 * box built from that error and writes it to the run log. It then closes registered resources
 * newest first, unloads windows and ends by throwing ProgramEnded with an exit code. reportFatal
 * turns that throw into an optional exit code. FakeResources registers OpenResource entries that
 * record the order in which they close, and RefusingWindows makes one window's unload throw.
 * TerminatedByUser, the debug stop, and how the next start finds the previous report are covered
 * as well.
 */
#include "core/appglobals.h"
#include "core/debugstop.h"
#include "core/fatalerror.h"
#include "core/openresources.h"
#include "core/programend.h"
#include "core/runlog.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "recordingwindows.h"
#include "runlogtext.h"
#include "scriptedmessages.h"
#include "standincommands.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QWidget>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Runs a fatal-error report of the error thrown by raise; returns the exit code it ended with.
template <typename Raise>
std::optional<int> reportFatal(const QString &location, Raise raise)
{
    try {
        // The inner catch makes the raised error the one being handled while ReportFatalError
        // runs. The outer catch receives the ProgramEnded it throws, and a report that returns
        // instead gives nullopt.
        try {
            raise();
        } catch (...) {
            ReportFatalError(location);
        }
    } catch (const ProgramEnded &ended) {
        return ended.exitCode;
    }
    return std::nullopt;
}

// Records the order in which registered resources are closed.
struct FakeResources {
    // Names in the order in which their resources were closed.
    QStringList closed;
    // Keeps each OpenResource alive, so its registration lasts until it is closed or the struct is
    // destroyed.
    std::vector<std::unique_ptr<OpenResource>> held;
    void open(ResourceKind kind, const QString &name, std::function<void()> extra = {})
    {
        // The close callback captures this, so the FakeResources must outlive any close of its
        // entries. The name is recorded before extra runs.
        held.push_back(std::make_unique<OpenResource>(kind, [this, name, extra] {
            closed << name;
            if (extra)
                extra();
        }));
    }
};

// A window service on which one window refuses to be unloaded.
class RefusingWindows : public test::RecordingWindows {
public:
    QString refuses;
    void unload(QWidget *window) override
    {
        // Only the named window throws; every other window goes through the recording base, so it
        // appears in unloaded.
        if (window->objectName() == refuses)
            throw VbError(VbErr::InvalidArgument, "Cancel in Form_Unload");
        RecordingWindows::unload(window);
    }
};
} // namespace

class TestFatalError : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestProgramFolder> m_folder;
    std::unique_ptr<test::ScriptedMessages> m_messages;

private slots:
    void init()
    {
        m_folder = std::make_unique<test::TestProgramFolder>();
        m_messages = std::make_unique<test::ScriptedMessages>();
        // A known title, so that box titles can be compared.
        gMessageTitle = "Zorvaks Test - Main";
    }
    void cleanup()
    {
        m_messages.reset();
        m_folder.reset();
    }

    void fatalBoxTellsTheError_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("errorLine");
        // Error 91 uses the standard text and ignores the given description, while the others keep
        // their own. A positive number gets a second space where a minus sign would stand.
        QTest::newRow("standard text") << 91 << "ignored" << "Error:  91;  Object variable or With block variable not set";
        QTest::newRow("negative driver error")
            << VbErr::ProviderFailure << "[MariaDB] Lost connection" << "Error: -2147467259;  [MariaDB] Lost connection";
        QTest::newRow("own description") << 3021 << "No current record." << "Error:  3021;  No current record.";
    }
    void fatalBoxTellsTheError()
    {
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(QString, errorLine);
        test::RecordingWindows windows;
        const auto ended = reportFatal("MAIN", [&] { throw VbError(number, description); });

        QCOMPARE(ended, std::optional<int>(ExitCodeFatal));
        QCOMPARE(m_messages->boxes.size(), 1);
        const test::ShownBox box = m_messages->last();
        const QString expected = "Unexpected Error in MAIN" + CrLf + errorLine + CrLf + "Terminating Zorvaks Test" + CrLf +
                                 "Record this error information and contact Tech Support" + CrLf + CrLf +
                                 "Press 'OK' to display the Error Log before terminating, or press 'CANCEL' to "
                                 "terminate the application without viewing the log.";
        QCOMPARE(box.text, expected);
        QCOMPARE(box.title, QString("Zorvaks Test - Main"));
        QCOMPARE(box.buttons(), int(vbOKCancel));
        QCOMPARE(box.icon(), int(vbCritical));
        QCOMPARE(box.defaultAnswer(), int(vbCancel));
        // The last entry of the log is the message, timed after its last line.
        const QString log = ReadRunLog();
        // The log entry is the full message followed by ": " and a CRLF.
        QVERIFY2(log.contains(CrLf + expected + ": " + CrLf), qPrintable(log));
    }

    void exceptionsOtherThanVbErrorsKeepTheirText()
    {
        test::RecordingWindows windows;
        // An exception that is not a VbError is reported as error 51, with its what() text as the
        // description.
        reportFatal("MainMenu:Form_Load", [] { throw std::runtime_error("vector::at"); });
        QVERIFY(m_messages->last().text.startsWith("Unexpected Error in MainMenu:Form_Load" + CrLf +
                                                   "Error:  51;  vector::at" + CrLf));
    }

    void cancelClosesEverythingAndEndsTheProgram()
    {
        test::RecordingWindows windows;
        test::StandInCommands commands;
        commands.add("xdg-open");
        FakeResources resources;
        QStringList logStateWhenClosing;
        resources.open(ResourceKind::CatalogueConnection, "cnZorvaks");
        resources.open(ResourceKind::CatalogueRecordset, "rsZorvaks");
        resources.open(ResourceKind::ControlDatabase, "control database");
        resources.open(ResourceKind::ControlRecordset, "INI");
        // Records the run log as it stands at the moment the "update list" file is closed.
        resources.open(ResourceKind::File, "update list", [&] { logStateWhenClosing << ReadRunLog(); });
        resources.open(ResourceKind::File, "copy list");
        QWidget first, second, third;
        first.setObjectName("MainMenu");
        second.setObjectName("frmDVD");
        third.setObjectName("frmStores");
        for (QWidget *window : {&first, &second, &third})
            window->show();
        // Cancel ends the program without showing the log.
        m_messages->answer(vbCancel);

        const auto ended = reportFatal("frmDVD:cmdSave_Click", [] { throw VbError(VbErr::DuplicateKey, "dup"); });

        QCOMPARE(ended, std::optional<int>(ExitCodeFatal));
        QCOMPARE(m_messages->boxes.size(), 1);
        // Resources close newest first, whatever their kind.
        QCOMPARE(resources.closed, QStringList({"copy list", "update list", "INI", "control database", "rsZorvaks",
                                                "cnZorvaks"}));
        // The report was in the log before anything was closed.
        QVERIFY(logStateWhenClosing.value(0).contains("Unexpected Error in frmDVD:cmdSave_Click"));
        // Only the three test windows are kept from unloaded. They are unloaded in the reverse of
        // the order in which they were shown.
        const QStringList unloaded = windows.unloaded.filter(QRegularExpression("^(MainMenu|frmDVD|frmStores)$"));
        QCOMPARE(unloaded, QStringList({"frmStores", "frmDVD", "MainMenu"}));
        QVERIFY(!commands.arguments("xdg-open"));
    }

    void okShowsTheLogBeforeTheEnd()
    {
        test::RecordingWindows windows;
        test::StandInCommands commands;
        commands.add("xdg-open");
        // OK brings a second, information box, and then the run log opens in the viewer.
        m_messages->answer(vbOK);
        reportFatal("SaveINIValues", [] { throw VbError(VbErr::FileNotFound, "File not found"); });

        QCOMPARE(m_messages->boxes.size(), 2);
        QCOMPARE(m_messages->last().text,
                 "Opening Error Log for viewing." + CrLf + "Be sure to print the log for future reference.");
        QCOMPARE(m_messages->last().icon(), int(vbInformation));
        QCOMPARE(m_messages->last().buttons(), int(vbOKOnly));
        QCOMPARE(m_messages->last().title, gMessageTitle);
        QCOMPARE(commands.waitForCall("xdg-open"), std::optional<QStringList>(QStringList{RunLogPath()}));
        QVERIFY(ReadRunLog().contains("Unexpected Error in SaveINIValues"));
    }

    void nextRunFindsTheReport()
    {
        {
            test::RecordingWindows windows;
            // The block closes the window recorder before the next start is simulated.
            reportFatal("MAIN", [] { throw VbError(91, QString()); });
        }
        // A new run begins. Its first WriteLog picks up the previous report into gErrorLogText,
        // with the first two lines joined without a separator.
        ResetRunLog();
        WriteLog("Opening Network Database...");
        QCOMPARE(gErrorLogText,
                 QString("Unexpected Error in MAIN" "Error:  91;  Object variable or With block variable not set"));
        QVERIFY(QFileInfo::exists(ErrorLogPath()));
    }

    // A timer's handler that fails again while the fatal box waits: no second box, both reports in
    // the log, the first one first, so that the next start's trouble report names the cause.
    void errorWhileTheBoxIsUpLogsBothReports()
    {
        test::RecordingWindows windows;
        struct FailingAgain : test::ScriptedMessages {
            // Shows its box, then reports a second fatal error before answering, as a timer firing
            // while the box is up would.
            int msgBox(const QString &text, int style, const QString &title) override
            {
                const int answer = ScriptedMessages::msgBox(text, style, title);
                try {
                    throw VbError(VbErr::FileNotFound, "File not found");
                } catch (const VbError &) {
                    ReportFatalError("frmLogoff:Timer1_Timer");
                }
                return answer;
            }
        } messages;

        const auto ended = reportFatal("MainMenu:mnuSave_Click", [] { throw VbError(91, QString()); });

        QCOMPARE(ended, std::optional<int>(ExitCodeFatal));
        // Two reports, but only the first shows a box.
        QCOMPARE(messages.boxes.size(), 1);
        const QString log = ReadRunLog();
        const qsizetype first = log.indexOf("Unexpected Error in MainMenu:mnuSave_Click");
        const qsizetype second = log.indexOf("Unexpected Error in frmLogoff:Timer1_Timer");
        QVERIFY2(first >= 0 && second > first, qPrintable(log));
        ResetRunLog();
        WriteLog("Opening Network Database...");
        // The next start's trouble report begins with the first cause, not the later timer error.
        QVERIFY2(gErrorLogText.startsWith("Unexpected Error in MainMenu:mnuSave_Click"), qPrintable(gErrorLogText));
    }

    void windowThatRefusesToCloseDoesNotStopTheEnd()
    {
        RefusingWindows windows;
        // The refusal from frmDVD stops neither the other unloads nor the end of the program.
        windows.refuses = "frmDVD";
        QWidget main, dvd, stores;
        main.setObjectName("MainMenu");
        dvd.setObjectName("frmDVD");
        stores.setObjectName("frmStores");
        const auto ended = reportFatal("MAIN", [] { throw VbError(5, QString()); });
        QCOMPARE(ended, std::optional<int>(ExitCodeFatal));
        QVERIFY(windows.unloaded.contains("frmStores"));
        QVERIFY(windows.unloaded.contains("MainMenu"));
    }

    void terminatedByUser_data()
    {
        QTest::addColumn<int>("reason");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("icon");
        QTest::addColumn<std::optional<int>>("endedWith");
        // Reason 1 returns without ending and sets gReturnCode to 999. Reason 2 ends with
        // ExitCodeUserStop. Reason 3 ends with ExitCodeFatal and a critical icon.
        QTest::newRow("report cancelled") << 1 << "Report terminated by user" << int(vbExclamation) << std::optional<int>();
        QTest::newRow("program cancelled")
            << 2 << "Program terminated by user" << int(vbExclamation) << std::optional<int>(ExitCodeUserStop);
        QTest::newRow("security stop") << 3 << "A security problem has been encountered Zorvaks Test will terminate"
                                       << int(vbCritical) << std::optional<int>(ExitCodeFatal);
    }
    void terminatedByUser()
    {
        QFETCH(int, reason);
        QFETCH(QString, text);
        QFETCH(int, icon);
        QFETCH(std::optional<int>, endedWith);
        test::RecordingWindows windows;
        FakeResources resources;
        resources.open(ResourceKind::ControlDatabase, "control database");
        resources.open(ResourceKind::CatalogueConnection, "cnZorvaks");
        WriteLog("Printing");

        std::optional<int> ended;
        try {
            TerminatedByUser(reason);
        } catch (const ProgramEnded &e) {
            ended = e.exitCode;
        }
        QCOMPARE(ended, endedWith);
        // One beep before the box.
        QCOMPARE(m_messages->beeps, 1);
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text, text);
        QCOMPARE(m_messages->last().icon(), icon);
        QCOMPARE(m_messages->last().buttons(), int(vbOKOnly));
        // Only the control database is closed; the catalogue connection stays registered.
        QCOMPARE(resources.closed, QStringList{"control database"});
        if (!endedWith)
            QCOMPARE(gReturnCode, 999);
    }

    void terminatedByUserForAnotherReasonIsFatal()
    {
        test::RecordingWindows windows;
        FakeResources resources;
        qsizetype boxesWhenClosed = -1;
        resources.open(ResourceKind::File, "file", [&] { boxesWhenClosed = m_messages->boxes.size(); });
        std::optional<int> ended;
        try {
            // A reason outside 1 to 3 goes through the fatal-error path with the location
            // "TerminatedByUser", and there is no beep.
            TerminatedByUser(7);
        } catch (const ProgramEnded &e) {
            ended = e.exitCode;
        }
        QCOMPARE(ended, std::optional<int>(ExitCodeFatal));
        QCOMPARE(m_messages->beeps, 0);
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY(m_messages->last().text.startsWith("Unexpected Error in TerminatedByUser" + CrLf));
        // The resource was closed before any box was shown.
        QCOMPARE(boxesWhenClosed, 0);
    }

    void debugStopOnlyWhenAskedFor_data()
    {
        QTest::addColumn<bool>("debugStop");
        QTest::addColumn<bool>("startFailed");
        QTest::addColumn<bool>("userTold");
        // The debug stop takes the place of the box only when the option is on and a start-up step
        // has failed.
        QTest::newRow("failed start, no option: reported") << false << true << true;
        QTest::newRow("option, start went well: reported") << true << false << true;
        QTest::newRow("option and failed start: stop") << true << true << false;
    }
    void debugStopOnlyWhenAskedFor()
    {
        QFETCH(bool, debugStop);
        QFETCH(bool, startFailed);
        QFETCH(bool, userTold);
        test::RecordingWindows windows;
        SetDebugStopEnabled(debugStop);
        if (startFailed) {
            try {
                throw VbError(VbErr::PathNotFound, "Path not found");
            } catch (...) {
                // Records the failed start-up step and its error, and sets gDebugMode.
                NoteStartupFailure("InitAppGlobals");
            }
        }
        QCOMPARE(gDebugMode, startFailed);
        const auto ended = reportFatal("MAIN", [] { throw VbError(5, QString()); });
        QCOMPARE(ended, std::optional<int>(ExitCodeFatal));
        QCOMPARE(m_messages->boxes.size(), userTold ? 1 : 0);
        const QString log = ReadRunLog();
        QVERIFY(log.contains("Unexpected Error in MAIN"));
        // The start-up failure line is in the log only when a step failed.
        QCOMPARE(log.contains("Start-up step InitAppGlobals failed: Error 76;  Path not found"), startFailed);
    }

    void resourcesCloseOnceNewestFirst()
    {
        FakeResources resources;
        // Three file resources; closing the middle one throws.
        resources.open(ResourceKind::File, "older");
        resources.open(ResourceKind::File, "throws", [] { throw VbError(VbErr::FileAlreadyOpen, "busy"); });
        resources.open(ResourceKind::File, "newer");
        {
            // Destroyed before the closing; its callback never runs, so its name is missing from
            // the closing order.
            OpenResource closedByItsOwner(ResourceKind::File, [&] { resources.closed << "closed by its owner"; });
        }
        // Called twice: each resource still closes once, and the throwing close does not stop the
        // older one from closing.
        CloseOpenResources({ResourceKind::File});
        CloseOpenResources({ResourceKind::File});
        QCOMPARE(resources.closed, QStringList({"newer", "throws", "older"}));
        QCOMPARE(OpenResourceCount(ResourceKind::File), 0);
        // The first entry, though still held, no longer counts as registered once it has been
        // closed.
        QVERIFY(!resources.held.front()->isRegistered());
    }
};

ZV_TEST_MAIN(TestFatalError)
#include "tst_fatalerror.moc"
