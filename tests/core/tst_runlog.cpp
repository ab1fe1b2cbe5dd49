/*
 * Checks the run log. WriteLog appends timed entries, and the first write of a run writes a
 * header. That header records an examination of the previous run's log, which is copied to the
 * error log when it holds an "Unexpected Error" block. The log clock is replaced through
 * SetLogClock so entry times and elapsed times are fixed, and nextRun imitates a restart of the
 * program with ResetRunLog. Several RunLogFile objects may append to one log at once, and the
 * tests check that their lines keep their order and stay whole.
 */
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "platform/vbformat.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QTest>
#include <thread>
#include <unistd.h>

using namespace zorvaks;

namespace {

// A missing or unreadable file reads as empty.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// What follows "Log started: ...\r\n" in the log.
QString entriesOf(const QString &log)
{
    // Returns the text after the "Log started" line. The +2 skips that line's CrLf, and a log
    // without the line gives an empty string.
    const qsizetype start = log.indexOf(QStringLiteral("Log started: "));
    return start < 0 ? QString() : log.mid(log.indexOf(CrLf, start) + 2);
}
} // namespace

class TestRunLog : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestProgramFolder> m_folder;
    // The time the test clock reports; tests move it between writes.
    QDateTime m_now;

    QString log() const { return QString::fromUtf8(readFile(RunLogPath())); }
    // The expected header. Its Time field is the test executable's modification time, so the
    // expectation follows whichever binary is being run.
    QString header(const QString &note) const
    {
        return "Program: zorvaks; Version: 2.03.0003; Date: 01/02/2026; Time: " +
               LongTimeText(QFileInfo(QCoreApplication::applicationFilePath()).lastModified().time()) + CrLf +
               "OS: " + GetOSDescription() + CrLf + note + CrLf;
    }
    void useTestClock()
    {
        // The lambda reads m_now when called, so later changes to m_now apply without installing
        // the clock again.
        SetLogClock([this] { return m_now; });
    }
    // A new run of the program in the same folder.
    void nextRun()
    {
        // The clock is installed again after ResetRunLog so the next run still uses the test's
        // time.
        ResetRunLog();
        useTestClock();
    }

private slots:
    // Fixes month-first dates and 12-hour times with AM/PM, which the expected texts rely on.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void init()
    {
        m_folder = std::make_unique<test::TestProgramFolder>();
        m_now = QDateTime(QDate(2026, 3, 4), QTime(17, 36, 57));
        useTestClock();
    }
    void cleanup() { m_folder.reset(); }

    void firstRunEverHasOnlyTheExaminingLine()
    {
        // The OS variable has to be set while both the log and the expected header are produced,
        // since GetOSDescription includes it; it is unset only after the expectation is built.
        qputenv("OS", "Linux");
        WriteLog("Opening Network Database...");
        const QString expected = header("Examining Error File: '" + RunLogPath() + "'" + CrLf) +
                                 "Log started: 03/04/2026" + CrLf + "Opening Network Database...: " +
                                 QString(49 - 29, ' ') + "5:36:57 PM" + CrLf;
        qunsetenv("OS");
        QCOMPARE(log(), expected);
        QVERIFY(log().contains("\r\nOS: Linux\t"));
        // Every line break in the log is a CrLf; there are no bare LF characters.
        QCOMPARE(log().count('\n'), log().count(CrLf));
        QVERIFY(!QFileInfo::exists(ErrorLogPath()));
    }

    void entryPutsTheTimeAtColumn50_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        const QString time = "5:36:57 PM";
        // 47 characters plus ": " end at column 49, so the time still fits on the same line.
        QTest::newRow("47 characters: same line") << QString(47, 'x') << QString(47, 'x') + ": " + time;
        // 48 characters would put the time past column 50, so it moves to the next line after 49
        // blanks.
        QTest::newRow("48 characters: next line")
            << QString(48, 'x') << QString(48, 'x') + ": " + CrLf + QString(49, ' ') + time;
        QTest::newRow("short") << "short" << "short: " + QString(42, ' ') + time;
        QTest::newRow("empty") << "" << ": " + QString(47, ' ') + time;
        // Only the part after the last CrLf counts toward the column.
        QTest::newRow("counted from the last line break")
            << QString(60, 'a') + CrLf + QString(47, 'y') << QString(60, 'a') + CrLf + QString(47, 'y') + ": " + time;
        QTest::newRow("long last line of several")
            << "one" + CrLf + QString(48, 'y') << "one" + CrLf + QString(48, 'y') + ": " + CrLf + QString(49, ' ') + time;
        // Blanks in the text are kept and counted: 10+2+37=49.
        QTest::newRow("blanks kept") << "  padded  " << "  padded  : " + QString(37, ' ') + time;
    }
    void entryPutsTheTimeAtColumn50()
    {
        QFETCH(QString, text);
        QFETCH(QString, entry);
        WriteLog(text);
        QCOMPARE(entriesOf(log()), entry + CrLf);
    }

    void elapsedTimeFromThePreviousEntry_data()
    {
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("second");
        QTest::addColumn<QString>("elapsed");
        const QDate day(2026, 3, 4);
        // Elapsed time is shown as hh:mm:ss since the previous entry, and fractions of a second
        // are dropped: 10:02:03.900 minus 9:00:00 gives 01:02:03.
        QTest::newRow("same second") << QDateTime(day, QTime(9, 0, 0)) << QDateTime(day, QTime(9, 0, 0)) << "00:00:00";
        QTest::newRow("hours, minutes, seconds")
            << QDateTime(day, QTime(9, 0, 0)) << QDateTime(day, QTime(10, 2, 3, 900)) << "01:02:03";
        // Across midnight the real difference is used: 23:59:50 to 0:00:10 next day is 20 seconds.
        QTest::newRow("across midnight")
            << QDateTime(day, QTime(23, 59, 50)) << QDateTime(day.addDays(1), QTime(0, 0, 10)) << "00:00:20";
        // The hours wrap at 24, so 25 hours shows as 01:00:00.
        QTest::newRow("25 hours apart")
            << QDateTime(day, QTime(8, 0, 0)) << QDateTime(day.addDays(1), QTime(9, 0, 0)) << "01:00:00";
    }
    void elapsedTimeFromThePreviousEntry()
    {
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, second);
        QFETCH(QString, elapsed);
        m_now = first;
        WriteLog("first");
        m_now = second;
        WriteLog("second");
        const QStringList lines = entriesOf(log()).split(CrLf);
        // The final CrLf leaves an empty third piece after the two entries.
        QCOMPARE(lines.size(), 3);
        QVERIFY2(!lines[0].contains("Elapsed"), qPrintable(lines[0]));
        QVERIFY2(lines[1].endsWith(LongTimeText(second.time()) + " Elapsed: " + elapsed), qPrintable(lines[1]));
        // Both writes belong to one run, so there is a single "Log started" line.
        QCOMPARE(log().count("Log started: "), 1);
    }

    void scanAfterAFatalRunCopiesTheOldLog()
    {
        WriteLog("Opening Network Database...");
        // A fatal error report in this run is what the next run's examination finds.
        WriteLog(FatalErrorMessage("MAIN", {91, QString()}));
        const QByteArray previousRun = readFile(RunLogPath());

        nextRun();
        // A later day gives the new run's "Log started" line its own date.
        m_now = m_now.addDays(1);
        WriteLog("Opening Network Database...");

        const QString note = "Examining Error File: '" + RunLogPath() + "'" + CrLf + "Errors Found in Error Log " + CrLf +
                             "Copying '" + RunLogPath() + "' to '" + ErrorLogPath() + "'" + CrLf;
        QCOMPARE(log(), header(note) + "Log started: 03/05/2026" + CrLf + "Opening Network Database...: " +
                            QString(20, ' ') + "5:36:57 PM" + CrLf);
        // The whole previous log is copied byte for byte, not only its error block.
        QCOMPARE(readFile(ErrorLogPath()), previousRun);
        QCOMPARE(gErrorLogFile, ErrorLogPath());
        // The collected block lines are joined without line breaks.
        QCOMPARE(gErrorLogText,
                 QString("Unexpected Error in MAIN" "Error:  91;  Object variable or With block variable not set"));
    }

    void oldLogWithoutAReportLeavesTheErrorLogAlone()
    {
        // An old log without an error block produces the "No Errors Found" note, leaves the
        // existing error log untouched, and is replaced by the new run's log.
        writeFile(RunLogPath(), "Program: zorvaks\r\nLog started: 03/03/2026\r\nAll well: 5:00:00 PM\r\n");
        writeFile(ErrorLogPath(), "from an earlier run");
        WriteLog("Start");
        QVERIFY(log().contains("'" + CrLf + "No Errors Found in Error Log." + CrLf + CrLf + "Log started: "));
        QCOMPARE(readFile(ErrorLogPath()), QByteArray("from an earlier run"));
        QCOMPARE(gErrorLogText, QString());
        QVERIFY(!log().contains("All well"));
    }

    void reportBlockInAnOldLog_data()
    {
        QTest::addColumn<QString>("oldLog");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("collected");
        // A block starts at a line beginning "Unexpected Error in ", in any letter case, and it
        // ends before a line beginning "Terminating".
        QTest::newRow("any letter case")
            << "x\r\nunexpected error in Main\r\nerror: 5\r\nterminating Zorvaks\r\nlater\r\n" << true
            << "unexpected error in Mainerror: 5";
        // Without a terminating line, collection runs to the end of the text.
        QTest::newRow("no terminating line: to the end")
            << "Unexpected Error in A\r\nError:  1;  x\r\nPress 'OK': 1:00:00 PM\r\n" << true
            << "Unexpected Error in AError:  1;  xPress 'OK': 1:00:00 PM";
        // Collection stops after the first block, so a second block is ignored.
        QTest::newRow("only the first of two")
            << "Unexpected Error in A\r\nTerminating\r\nUnexpected Error in B\r\nTerminating\r\n" << true
            << "Unexpected Error in A";
        // The start text must open the line; leading text or even a single blank does not count.
        QTest::newRow("words later in a line do not start one")
            << "Note: Unexpected Error in A\r\n Unexpected Error in B\r\n" << false << "";
        QTest::newRow("blank of the start text required") << "Unexpected Error inA\r\n" << false << "";
        QTest::newRow("empty log") << "" << false << "";
    }
    void reportBlockInAnOldLog()
    {
        QFETCH(QString, oldLog);
        QFETCH(bool, found);
        QFETCH(QString, collected);
        QString text = "kept: ";
        QTextStream in(&oldLog);
        // Returns whether a block was found, and appends the collected text to what the caller
        // passed.
        QCOMPARE(CollectFatalErrorBlock(in, text), found);
        QCOMPARE(text, "kept: " + collected);
    }

    void errorLogThatCannotBeReplacedKeepsTheOldLog()
    {
        writeFile(RunLogPath(), "Unexpected Error in MAIN\r\nError:  5;  x\r\nTerminating Zorvaks\r\n");
        // A folder where the error log should go: it can be neither deleted nor written.
        QVERIFY(QDir().mkpath(ErrorLogPath() + "/busy"));
        WriteLog("Start");

        // The old log is kept instead under a name made from the test clock's date and time in
        // gAppDir.
        const QString kept = gAppDir + "zorvaks-20260304-173657.log";
        // The failed copy is reported as error 70, followed by the name of the kept file, and the
        // new run still starts its log.
        QVERIFY2(log().contains("Errors Found in Error Log " + CrLf + "TestForTermination Error Detected: 70" + CrLf +
                                "Previous log kept as '" + kept + "'" + CrLf + CrLf + "Log started: "),
                 qPrintable(log()));
        QCOMPARE(readFile(kept), QByteArray("Unexpected Error in MAIN\r\nError:  5;  x\r\nTerminating Zorvaks\r\n"));
        QVERIFY(log().endsWith("5:36:57 PM" + CrLf));
    }

    // A second user starting in a shared program folder continues the first user's log.
    void anotherUsersLogIsContinued()
    {
        writeFile(RunLogPath(), "Their run\r\n");
        // Only root can change the owner; other users skip the test.
        if (chown(QFile::encodeName(RunLogPath()).constData(), 65534, 65534) != 0)
            QSKIP("only root can give the log to another user");
        WriteLog("Start");
        // The other user's lines are kept and this run appends after them with a note, instead of
        // replacing the log.
        QVERIFY2(log().startsWith("Their run\r\n"), qPrintable(log()));
        QVERIFY(log().contains("Log of another user: this log continues it"));
        QVERIFY(log().endsWith("5:36:57 PM" + CrLf));
    }

    // Another copy (another user's, in a shared folder) has the log open: this run continues it,
    // and the lines of both land in the order written, none over another.
    void logOfACopyStillRunningIsContinued()
    {
        RunLogFile other;
        QVERIFY(other.open(RunLogPath(), true));
        // The first opener starts the log, so it is not marked as continued.
        QVERIFY(!other.continued());
        QVERIFY(other.append("other 1\r\n"));
        WriteLog("mine 1");
        QVERIFY(other.append("other 2\r\n"));
        WriteLog("mine 2");
        QVERIFY(other.append("other 3\r\n"));

        const QString text = log();
        qsizetype at = 0;
        // Each line is searched for from the previous match onward, so the lines must appear in
        // this order.
        for (const QString &line :
             QStringList{"other 1\r\n", "Log in use by another copy of the program: this log continues it",
                         "mine 1: ", "other 2\r\n", "mine 2: ", "other 3\r\n"}) {
            at = text.indexOf(line, at);
            QVERIFY2(at >= 0, qPrintable(line + "\n--- not in ---\n" + text));
        }
        // This run did not rewrite the file while the other copy held it open.
        QVERIFY(text.startsWith("other 1\r\n"));
        QVERIFY(text.endsWith("other 3\r\n"));

        // Once every copy has closed it, the next run starts it anew.
        other.close();
        // With no other copy holding it, the next run starts the log over with a header and drops
        // the earlier lines.
        nextRun();
        WriteLog("alone");
        QVERIFY(log().startsWith("Program: zorvaks"));
        QVERIFY(!log().contains("other"));
    }

    // Two copies writing at the same moment: every line arrives whole.
    void linesWrittenAtOnceStayWhole()
    {
        // Two threads, each with its own RunLogFile, append 2000 numbered lines of 200 repeated
        // marks.
        constexpr int Lines = 2000;
        auto writer = [](char mark) {
            RunLogFile file;
            file.open(RunLogPath(), false);
            for (int i = 0; i < Lines; ++i)
                file.append(QByteArray(200, mark) + QByteArray::number(i) + "\r\n");
        };
        std::thread a(writer, 'a'), b(writer, 'b');
        a.join();
        b.join();
        const QList<QByteArray> lines = readFile(RunLogPath()).split('\n');
        // Splitting on LF leaves one empty piece after the last CrLf, hence 2*Lines+1.
        QCOMPARE(lines.size(), 2 * Lines + 1);
        QMap<char, int> next{{'a', 0}, {'b', 0}};
        for (const QByteArray &line : lines.first(2 * Lines)) {
            const char mark = line.isEmpty() ? 0 : line.at(0);
            // Each line must be whole, and each writer's lines must arrive in the order it wrote
            // them through next[mark]. A torn or empty line fails the comparison.
            QVERIFY2(line == QByteArray(200, mark) + QByteArray::number(next[mark]++) + "\r", line.constData());
        }
    }

    void entriesAfterClosingEverythingContinueTheRunsLog()
    {
        WriteLog("Report started");
        WriteLog(FatalErrorMessage("rptList:Print", {13, QString()}));
        // Closing all databases does not end the run's log: later entries follow with no new
        // header and with elapsed time from the last entry.
        CloseAllDatabases();
        m_now = m_now.addSecs(5);
        WriteLog("Back in the main window");

        const QString text = log();
        QCOMPARE(text.count("Program: zorvaks"), 1);
        QCOMPARE(text.count("Log started: "), 1);
        QVERIFY(text.contains("Report started"));
        QVERIFY(text.endsWith("5:37:02 PM Elapsed: 00:00:05" + CrLf));
        // This run's own report is not the previous run's.
        QVERIFY(!QFileInfo::exists(ErrorLogPath()));
        QCOMPARE(gErrorLogText, QString());
    }
};

ZV_TEST_GUILESS_MAIN(TestRunLog)
#include "tst_runlog.moc"
