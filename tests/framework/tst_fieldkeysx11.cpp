// Keys typed on a real display: an X server of the test's own (Xvfb), xdotool typing into the real
// widgets and through a real message box, with the display's own timing. The tests run offscreen,
// so each case runs its window in a child of this executable on that display (the case named by
// ZV_X_CASE), which says "ready" once its window has the keyboard and ends with the case's result;
// the test itself types, and says on the child's input when it has typed what a busy child waits
// for. Skipped where Xvfb or xdotool is not installed.
#include "core/registry.h"
#include "framework/frameworkglobals.h"
#include "entrywindow.h"
#include "rowshard.h"
#include "virtualdisplay.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QWindow>
#include <cstdio>
#include <memory>

using namespace zorvaks;
using zorvaks::test::EntryWindow;
using zorvaks::test::TestProgramFolder;
using zorvaks::test::VirtualDisplay;

namespace {

const char CaseVariable[] = "ZV_X_CASE";
// How long a step may take on a busy machine: far longer than any takes there, so that only a
// step that never comes ends the wait.
constexpr int StepWaitMs = 60000;
// How long the child waits for its boxes to be answered and the keys to reach the field; shorter
// than a step, so that a child whose keys were lost says so itself.
constexpr int HandOnWaitMs = 30000;

bool isChild()
{
    return qEnvironmentVariableIsSet(CaseVariable);
}

// The child's lines to the test.
void say(const char *line)
{
    std::printf("zv: %s\n", line);
    std::fflush(stdout);
}

// The child says "box" whenever a message box gets the keyboard; it says "ready" once the window's
// first field has it.
void sayBoxAndReady(EntryWindow &entry)
{
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &entry.window, [] {
        if (qobject_cast<QMessageBox *>(QApplication::activeWindow()))
            say("box");
    });
    if (!QTest::qWaitFor([&entry] { return entry.conductor->hasFocus(); }, StepWaitMs))
        qWarning("the first field did not get the keyboard");
    say("ready");
}

// The child busy, taking no events, until the test says that the user has typed what the case
// types meanwhile: however slow the machine, those keys are typed while it is busy.
void busyUntilTyped()
{
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        qWarning("the test ended without saying that the keys were typed");
}

// A case of this test run as the child on the display, and the keys typed to it. With an input
// method named, the display's keyboard has dead keys (US international) and the child the named
// input method ("none": none at all) and a UTF-8 locale, whose compose table makes the dead keys'
// letters.
class CaseOnDisplay {
public:
    // `function` names the case, and its data row after a colon.
    explicit CaseOnDisplay(const QString &function, const QString &inputMethod = QString())
    {
        QProcessEnvironment environment = m_display.environment(true);
        environment.insert(QString::fromLatin1(CaseVariable), function);
        if (!inputMethod.isEmpty()) {
            m_keyboardSet = m_display.run(QStringLiteral("setxkbmap"), {"-layout", "us", "-variant", "intl"});
            environment.insert(QStringLiteral("QT_IM_MODULE"), inputMethod);
            environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        }
        m_child.setProcessEnvironment(environment);
        m_child.setProcessChannelMode(QProcess::MergedChannels);
        const QString testName = QFileInfo(QStringLiteral(__FILE__)).completeBaseName();
        m_child.start(QCoreApplication::applicationFilePath(), {testName, function});
    }
    ~CaseOnDisplay()
    {
        if (m_child.state() != QProcess::NotRunning) {
            m_child.kill();
            m_child.waitForFinished();
        }
    }

    // Waits for the child to say the line.
    bool waitFor(const char *line)
    {
        const QByteArray wanted = QByteArray("zv: ") + line;
        for (;;) {
            while (m_child.canReadLine()) {
                const QByteArray read = m_child.readLine();
                m_output += read;
                if (read.trimmed() == wanted)
                    return true;
            }
            if (!m_child.waitForReadyRead(StepWaitMs))
                return false;
        }
    }

    // Tells the child that the keys it waits for, busy, have been typed.
    bool saidTyped() { return m_child.write("typed\n") > 0 && m_child.waitForBytesWritten(StepWaitMs); }

    // Runs xdotool on the display: its commands type to the window that has the keyboard.
    bool xdotool(const QStringList &commands) { return m_display.run(QStringLiteral("xdotool"), commands); }

    // Whether the child's case passed.
    bool passed()
    {
        const bool finished = m_child.waitForFinished(StepWaitMs);
        m_output += m_child.readAll();
        return finished && m_child.exitStatus() == QProcess::NormalExit && m_child.exitCode() == 0;
    }

    QByteArray output() const { return m_output; }
    bool displayStarted() const { return !m_display.name().isEmpty(); }
    bool keyboardSet() const { return m_keyboardSet; }

private:
    VirtualDisplay m_display;
    bool m_keyboardSet = false;
    QProcess m_child;
    QByteArray m_output;
};

} // namespace

class TestFieldKeysX11 : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;

private slots:
    void init()
    {
        if (!isChild()) {
            // Each row starts an X server and a child on it, and types at a user's pace: the rows
            // are dealt out to tests that run side by side.
            if (!test::NextRowIsThisShards())
                QSKIP("run by another part of this test");
            if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() ||
                QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
                QSKIP("Xvfb or xdotool is not installed");
            return;
        }
        m_folder = std::make_unique<TestProgramFolder>();
        SetRegistryFile(HKEY_LOCAL_MACHINE, m_folder->filePath(QStringLiteral("machine.ini")));
        SetRegistryFile(HKEY_CURRENT_USER, m_folder->filePath(QStringLiteral("user.ini")));
        ResetFrameworkGlobals();
    }
    void cleanup() { m_folder.reset(); }

    void typingOnThroughAQuestionLandsInTheField_data()
    {
        QTest::addColumn<QStringList>("typing"); // what xdotool types after Tab
        QTest::addColumn<QString>("inputMethod");
        QTest::addColumn<QString>("typed");
        QTest::newRow("200 ms a key") << QStringList{"type", "--delay", "200", "Night Train Blues"} << ""
                                      << "Night Train Blues";
        // On a display without an input method a dead key or the compose key reaches the program
        // as a key of its own, without text, which the field takes for nothing: it is typing all
        // the same, and the blank after it does not press the question's button.
        QTest::newRow("a dead key without an input method")
            << QStringList{"key", "--delay", "150", "C", "a", "f", "dead_acute", "e", "space", "B", "l", "e", "u"}
            << "none"
            << "Cafe Bleu";
        QTest::newRow("the compose key without an input method")
            << QStringList{"key",        "--delay", "150",   "C", "a", "f", "Multi_key",
                           "apostrophe", "e",       "space", "B", "l", "e", "u"}
            << "none"
            << "Caf'e Bleu";
    }
    void typingOnThroughAQuestionLandsInTheField()
    {
        // Tab out of the conductor asks a question while the user types on into the label; a
        // pause, then Escape answers it.
        QFETCH(QStringList, typing);
        QFETCH(QString, inputMethod);
        QFETCH(QString, typed);
        if (isChild()) {
            EntryWindow entry;
            int answer = 0;
            entry.askOnLeavingConductor(&answer);
            sayBoxAndReady(entry);
            QTRY_VERIFY_WITH_TIMEOUT(answer != 0, HandOnWaitMs);
            QCOMPARE(answer, int(vbCancel));
            QTRY_COMPARE(entry.label->text(), typed);
            QVERIFY(entry.label->hasFocus());
            return;
        }
        if (!inputMethod.isEmpty() && QStandardPaths::findExecutable(QStringLiteral("setxkbmap")).isEmpty())
            QSKIP("setxkbmap is not installed");
        CaseOnDisplay run(QString::fromLatin1(QTest::currentTestFunction()) + u':' + QTest::currentDataTag(),
                          inputMethod);
        QVERIFY(run.displayStarted() && (inputMethod.isEmpty() || run.keyboardSet()));
        QVERIFY2(run.waitFor("ready"), run.output().constData());
        QVERIFY(run.xdotool(QStringList{"key", "Tab", "sleep", "0.2"} + typing));
        // On a busy machine the question may show only after the typing: Escape is meant for it.
        QVERIFY2(run.waitFor("box"), run.output().constData());
        // A key after "type" in the same run of xdotool may never arrive: each key runs on its own.
        QVERIFY(run.xdotool({"sleep", "1.5", "key", "Escape"}));
        QVERIFY2(run.passed(), run.output().constData());
    }

    void aKeySoonAfterACommandAnswersTheBox()
    {
        // "123" typed, then Ctrl+Q asks a question: the command ended the typing, so Return 300 ms
        // after the box has the keyboard answers it.
        if (isChild()) {
            EntryWindow entry;
            QList<int> answers;
            entry.askOnCtrlQ(&answers);
            entry.conductor->clear();
            sayBoxAndReady(entry);
            QTRY_VERIFY_WITH_TIMEOUT(!answers.isEmpty(), HandOnWaitMs);
            QCOMPARE(answers, QList<int>{vbYes});
            QCOMPARE(entry.conductor->text(), QStringLiteral("123"));
            QTRY_VERIFY(entry.conductor->hasFocus());
            return;
        }
        CaseOnDisplay run(QTest::currentTestFunction());
        QVERIFY(run.displayStarted());
        QVERIFY2(run.waitFor("ready"), run.output().constData());
        QVERIFY(run.xdotool({"type", "--delay", "100", "123"}));
        QVERIFY(run.xdotool({"key", "ctrl+q"}));
        QVERIFY2(run.waitFor("box"), run.output().constData());
        QVERIFY(run.xdotool({"sleep", "0.3", "key", "Return"}));
        QVERIFY2(run.passed(), run.output().constData());
    }

    void keysTypedThroughTwoBoxesReachTheField_data()
    {
        QTest::addColumn<QString>("atFirst");   // typed right after Tab, as the question opens
        QTest::addColumn<QString>("whileBusy"); // typed while the program is busy between the boxes
        QTest::addColumn<QString>("atSecond");  // typed on as the refusal opens
        QTest::newRow("typed only while busy between the boxes") << ""
                                                                 << "Lena Okafor"
                                                                 << "";
        QTest::newRow("typed through both boxes") << "Lena"
                                                  << " Oka"
                                                  << "for";
    }
    void keysTypedThroughTwoBoxesReachTheField()
    {
        // Tab out of the conductor asks twice (a question, answered with Escape, then a refusal);
        // between the two the program is busy and the user types on, and goes on as the second
        // box opens. The display has given the keyboard to no window of the program as it opens:
        // the keys typed meanwhile are the label's all the same, and the keys kept at the first
        // box go first.
        QFETCH(QString, atFirst);
        QFETCH(QString, whileBusy);
        QFETCH(QString, atSecond);
        if (isChild()) {
            EntryWindow entry;
            QList<int> answers;
            entry.askTwiceOnLeavingConductor(&answers, [] {
                say("busy");
                busyUntilTyped();
            });
            sayBoxAndReady(entry);
            QTRY_COMPARE_WITH_TIMEOUT(answers.size(), 2, HandOnWaitMs);
            QCOMPARE(answers, (QList<int>{vbCancel, vbOK}));
            QTRY_COMPARE_WITH_TIMEOUT(entry.label->text(), QStringLiteral("Lena Okafor"), HandOnWaitMs);
            QVERIFY(entry.label->hasFocus());
            return;
        }
        CaseOnDisplay run(QString::fromLatin1(QTest::currentTestFunction()) + u':' + QTest::currentDataTag());
        QVERIFY(run.displayStarted());
        QVERIFY2(run.waitFor("ready"), run.output().constData());
        QVERIFY(run.xdotool({"key", "Tab", "sleep", "0.1", "type", "--delay", "100", atFirst}));
        QVERIFY2(run.waitFor("box"), run.output().constData());
        QVERIFY(run.xdotool({"sleep", "0.3", "key", "Escape"}));
        QVERIFY2(run.waitFor("busy"), run.output().constData());
        QVERIFY(run.xdotool({"type", "--delay", "60", whileBusy}));
        QVERIFY(run.saidTyped());
        QVERIFY(run.xdotool({"sleep", "0.3", "type", "--delay", "100", atSecond}));
        QVERIFY2(run.waitFor("box"), run.output().constData());
        QVERIFY(run.xdotool({"sleep", "1.5", "key", "Return"}));
        QVERIFY2(run.passed(), run.output().constData());
    }

    void aKeyReleasedLateTypesOnce()
    {
        // A key held down for a second, as xdotool's release comes late on a busy machine, types
        // one letter: the display repeats no key, so what reaches the field is what was typed.
        if (isChild()) {
            EntryWindow entry;
            entry.conductor->clear();
            sayBoxAndReady(entry);
            QTRY_VERIFY_WITH_TIMEOUT(entry.conductor->text().endsWith(u'y'), HandOnWaitMs);
            QCOMPARE(entry.conductor->text(), QStringLiteral("xy"));
            return;
        }
        CaseOnDisplay run(QTest::currentTestFunction());
        QVERIFY(run.displayStarted());
        QVERIFY2(run.waitFor("ready"), run.output().constData());
        QVERIFY(run.xdotool({"keydown", "x", "sleep", "1.0", "keyup", "x", "key", "y"}));
        QVERIFY2(run.passed(), run.output().constData());
    }

    void aBoxAskedBeforeTheEventLoopHandsItsKeysOn()
    {
        // A start-up box, asked before the program's event loop runs: "Lena" typed while the
        // program was busy before it reaches the field once the loop runs, and so does the "x"
        // typed then.
        if (isChild()) {
            EntryWindow entry;
            entry.conductor->clear();
            sayBoxAndReady(entry);
            busyUntilTyped();
            QtMessages().msgBox(QStringLiteral("Welcome."), vbOKOnly, {});
            QEventLoop loop;
            QString typed;
            QTimer::singleShot(0, &loop, [&] {
                say("loop");
                QElapsedTimer waited;
                waited.start();
                while (entry.conductor->text() != QStringLiteral("Lenax") && waited.elapsed() < HandOnWaitMs)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
                typed = entry.conductor->text();
                loop.quit();
            });
            loop.exec();
            QCOMPARE(typed, QStringLiteral("Lenax"));
            return;
        }
        CaseOnDisplay run(QTest::currentTestFunction());
        QVERIFY(run.displayStarted());
        QVERIFY2(run.waitFor("ready"), run.output().constData());
        QVERIFY(run.xdotool({"type", "--delay", "50", "Lena"}));
        QVERIFY(run.saidTyped());
        QVERIFY2(run.waitFor("box"), run.output().constData());
        QVERIFY(run.xdotool({"sleep", "1.5", "key", "Escape"}));
        QVERIFY2(run.waitFor("loop"), run.output().constData());
        QVERIFY(run.xdotool({"type", "--delay", "50", "x"}));
        QVERIFY2(run.passed(), run.output().constData());
    }
};

ZV_TEST_MAIN(TestFieldKeysX11)
#include "tst_fieldkeysx11.moc"
