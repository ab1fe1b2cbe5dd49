// Keys typed through the main window's look-up question and its menus on a real X display, as a
// user meets them: the real program on a fresh copy of the delivered program folder, on an X server
// of the test's own (Xvfb, no window manager) with a keyboard that has dead keys (US international),
// xdotool typing with the display's own timing. The question shows only after the status pauses of
// leaving the UPC box, as it does for the user. The test reads back what was stored through a
// connection of its own. Skipped where Xvfb, xdotool or setxkbmap is not installed.
#include "programundertest.h"
#include "rowshard.h"
#include "testmain.h"
#include "virtualdisplay.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <memory>

using namespace zorvaks::test;

namespace {

const QString UPC = QStringLiteral("071234567890");
// How long a step may take on a busy machine: far longer than any takes there, so that only a
// step that never comes ends the wait.
constexpr int StepWaitMs = 60000;

// What happens at the look-up question once it shows.
enum class Meeting {
    TypeThenEscape, // the title typed on through it, a pause, then Escape (Cancel)
    EscapeThenType, // Escape 0.3 s after it shows, then the title
    TypeThenReturn, // the title typed on through it, a pause, then Return (OK); the boxes after it
                    // answered as soon as they show
};

const QString DVDTitle = QStringLiteral("Zorvaks Collection Catalogue - DVD/Blue Ray Library");

// The program on a display of its own, and what a user does to it there.
class ProgramOnDisplay {
public:
    ProgramOnDisplay()
    {
        if (m_display.name().isEmpty() || !run(QStringLiteral("setxkbmap"), {"-layout", "us", "-variant", "intl"}))
            return;
        QMap<QString, QString> settings = m_display.qtProgramSettings();
        // A UTF-8 locale gives the display's compose table, which makes the dead keys' letters.
        settings.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        settings.insert(QStringLiteral("HOME"), m_program.folder.filePath(QStringLiteral("home")));
        m_process = m_program.start(QString(), settings);
        m_mainWindow = waitForFocus(
            [](const QString &, const QString &title) { return title.startsWith("Zorvaks Collection Catalogue"); });
    }
    ~ProgramOnDisplay()
    {
        if (m_process) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
    ProgramOnDisplay(const ProgramOnDisplay &) = delete;
    ProgramOnDisplay &operator=(const ProgramOnDisplay &) = delete;

    bool started() const { return !m_mainWindow.isEmpty(); }

    // Runs xdotool on the display: keys go to the window that has the keyboard.
    bool xdotool(const QStringList &arguments) { return run(QStringLiteral("xdotool"), arguments); }

    // Waits until a message box (a window other than the main window and than the box `before`)
    // has the keyboard; returns it, or an empty text.
    QString waitForBox(const QString &before = QString())
    {
        return waitForFocus([this, before](const QString &window, const QString &) {
            return window != m_mainWindow && window != before;
        });
    }
    // Waits until the main window has the keyboard again.
    bool waitForMainWindow()
    {
        return !waitForFocus([this](const QString &window, const QString &) { return window == m_mainWindow; }).isEmpty();
    }
    // Waits until the window of this title has the keyboard.
    bool waitForWindow(const QString &title)
    {
        return !waitForFocus([title](const QString &, const QString &shown) { return shown == title; }).isEmpty();
    }
    // Waits until the log holds the text `count` times.
    bool waitForLog(const QString &text, int count = 1)
    {
        return QTest::qWaitFor([&] { return log().count(text) >= count; }, StepWaitMs);
    }
    bool ended() { return m_process->waitForFinished(StepWaitMs); }

    // New album: the CD number and the title typed into their boxes, the keyboard left in the title.
    bool newAlbum(const QString &cdNumber, const QString &title)
    {
        const int asked = log().count("Please enter the UPC Code");
        return xdotool({"key", "ctrl+n"}) && waitForLog("Please enter the UPC Code", asked + 1) &&
               xdotool({"key", "Tab", "type", "--delay", "60", cdNumber}) &&
               xdotool({"key", "Tab", "type", "--delay", "60", title});
    }
    // Ctrl+S; the disc identifier not read now ("n"), the reminder that follows acknowledged
    // (Space), each as soon as its box has the keyboard.
    bool saveAnsweringAtOnce()
    {
        if (!xdotool({"key", "ctrl+s"}))
            return false;
        const QString readDisc = waitForBox();
        if (readDisc.isEmpty() || !xdotool({"key", "n"}) || waitForBox(readDisc).isEmpty())
            return false;
        return xdotool({"key", "space"}) && waitForMainWindow();
    }
    // A command of the File menu chosen by its letter; its question answered 0.3 s after it shows,
    // and the keyboard back in the main window.
    bool fileCommandAnswered(const QString &letter, const QString &answer)
    {
        return xdotool({"sleep", "0.3", "key", "alt+f", "sleep", "0.3", "key", letter}) && !waitForBox().isEmpty() &&
               xdotool({"sleep", "0.3", "key", answer}) && waitForMainWindow();
    }
    // The DVD window from the File menu, its first item; its word that there are no DVDs yet
    // answered at once.
    bool openDVDWindow()
    {
        return xdotool({"key", "alt+f"}) && xdotool({"key", "Return"}) && !waitForBox().isEmpty() &&
               xdotool({"key", "Return"}) && waitForWindow(DVDTitle);
    }

    // What the display and the program show now, for a step that failed.
    QByteArray state()
    {
        const QString focus = run(QStringLiteral("xdotool"), {"getwindowfocus", "getwindowname"}) ? m_lastOutput
                                                                                                  : QStringLiteral("?");
        return (QStringLiteral("keyboard in '") + focus + QStringLiteral("'; the run log ends:\n") +
                log().right(1500) + output())
            .toUtf8();
    }

    QString log() const { return QString::fromUtf8(m_program.fileContent(QStringLiteral("zorvaks.log"))); }
    QString output() const
    {
        return m_process ? QString::fromUtf8(m_process->readAllStandardOutput() + m_process->readAllStandardError())
                         : QString();
    }

    // The title stored for the album, and for the DVD, read through a connection of the test's own.
    QString storedTitle(const QString &cdNumber)
    {
        return stored(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = ?"), cdNumber);
    }
    QString storedDVDTitle(const QString &upc)
    {
        return stored(QStringLiteral("SELECT Title FROM DVDs WHERE UPCCode = ?"), upc);
    }

private:
    QString stored(const QString &statement, const QString &key)
    {
        QString value;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("stored"));
            db.setDatabaseName(m_program.folder.filePath(QStringLiteral("ZorvaksDB.mdb")));
            if (db.open()) {
                QSqlQuery query(db);
                query.prepare(statement);
                query.addBindValue(key);
                if (query.exec() && query.next())
                    value = query.value(0).toString();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("stored"));
        return value;
    }

    bool run(const QString &tool, const QStringList &arguments)
    {
        return m_display.run(tool, arguments, &m_lastOutput);
    }

    // The program's window that has the keyboard once `wanted` holds of it and its title; empty
    // after StepWaitMs.
    // Between two boxes the keyboard may be with no window of the program (the display's root).
    template <typename Wanted>
    QString waitForFocus(Wanted wanted)
    {
        const QString program = QString::number(m_process->processId());
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < StepWaitMs) {
            if (run(QStringLiteral("xdotool"),
                    {"getwindowfocus", "getwindowgeometry", "--shell", "getwindowname", "getwindowpid"})) {
                const QStringList lines = m_lastOutput.split(QLatin1Char('\n'));
                const QString window = lines.first().section(QLatin1Char('='), 1);
                if (lines.size() > 2 && lines.last().trimmed() == program && wanted(window, lines.at(lines.size() - 2)))
                    return window;
            }
            QThread::msleep(20);
        }
        return QString();
    }

    VirtualDisplay m_display;
    ProgramUnderTest m_program;
    std::unique_ptr<QProcess> m_process;
    QString m_mainWindow;
    QString m_lastOutput;
};

bool haveTools()
{
    for (const char *tool : {"Xvfb", "xdotool", "setxkbmap"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

QString seconds(int ms)
{
    return QString::number(ms / 1000.0, 'f', 2);
}

} // namespace

class TestKeysX11 : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // Each row starts the program: the rows are dealt out to tests that run side by side.
        if (!NextRowIsThisShards())
            QSKIP("run by another part of this test");
        if (!haveTools())
            QSKIP("Xvfb, xdotool or setxkbmap is not installed");
    }

    void titleTypedThroughTheLookUpQuestion_data()
    {
        QTest::addColumn<QStringList>("title");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QString>("moveOn"); // the key that leaves the UPC box for the title
        QTest::addColumn<int>("pause");      // the user's, after that key
        QTest::addColumn<int>("meeting");
        QTest::addColumn<QString>("stored");
        // Accents on dead keys: the apostrophe and the grave accent begin the accented letter.
        const QStringList cafe{"C", "a", "f", "dead_acute", "e", "space", "dead_grave", "a",
                               "space", "P", "a", "r", "i", "s"};
        const QStringList quiet{"Q", "u", "i", "e", "t", "space", "H", "o", "u", "r", "s"};
        const QString accented = QStringLiteral("Caf\u00e9 \u00e0 Paris");
        QTest::newRow("dead keys, 60 ms a key") << cafe << 60 << "Tab" << 0 << int(Meeting::TypeThenEscape) << accented;
        QTest::newRow("dead keys, 150 ms a key")
            << cafe << 150 << "Tab" << 0 << int(Meeting::TypeThenEscape) << accented;
        // AltGr and Q make "ä" on this keyboard.
        QTest::newRow("AltGr letters, 100 ms a key")
            << QStringList{"M", "ISO_Level3_Shift+q", "d", "c", "h", "e", "n"} << 100 << "Tab" << 0
            << int(Meeting::TypeThenEscape) << QStringLiteral("M\u00e4dchen");
        QTest::newRow("begun 1.0 s after Tab")
            << quiet << 150 << "Tab" << 1000 << int(Meeting::TypeThenEscape) << "Quiet Hours";
        QTest::newRow("Escape 0.3 s after the question")
            << quiet << 100 << "Tab" << 0 << int(Meeting::EscapeThenType) << "Quiet Hours";
        QTest::newRow("Return after a pause, the boxes after it answered at once")
            << quiet << 100 << "Tab" << 0 << int(Meeting::TypeThenReturn) << "Quiet Hours";
        // The title caption's Alt+I moves on to the title as Tab does ("begun 1.0 s after Tab" above
        // is Tab's row for the longer pause).
        const QStringList lantern{"L", "a", "n", "t", "e", "r", "n", "space", "B", "a", "y"};
        QTest::newRow("begun 0.6 s after Tab")
            << lantern << 100 << "Tab" << 600 << int(Meeting::TypeThenEscape) << "Lantern Bay";
        QTest::newRow("begun 0.6 s after Alt+I")
            << lantern << 100 << "alt+i" << 600 << int(Meeting::TypeThenEscape) << "Lantern Bay";
        QTest::newRow("begun 1.0 s after Alt+I")
            << lantern << 100 << "alt+i" << 1000 << int(Meeting::TypeThenEscape) << "Lantern Bay";
    }
    void titleTypedThroughTheLookUpQuestion()
    {
        // New, a UPC, Tab (or the title caption's Alt+I): the look-up question shows once the UPC
        // box has been left, while the user goes on with the title. The title lands whole and the
        // question is answered only by the key meant for it; the album is then saved.
        QFETCH(QStringList, title);
        QFETCH(int, spacing);
        QFETCH(QString, moveOn);
        QFETCH(int, pause);
        QFETCH(int, meeting);
        QFETCH(QString, stored);
        ProgramOnDisplay user;
        QVERIFY2(user.started(), qPrintable(user.output()));
        const QStringList typeTitle = QStringList{"key", "--delay", QString::number(spacing)} + title;
        QVERIFY(user.xdotool({"key", "ctrl+n"}));
        QTRY_VERIFY_WITH_TIMEOUT(user.log().contains("Please enter the UPC Code"), StepWaitMs);
        QVERIFY(user.xdotool({"type", "--delay", "60", UPC}));
        // Tab, the user's pause and the title in one run of xdotool: the pause is the user's alone,
        // however long starting xdotool takes on a busy machine.
        const QStringList tab{"key", moveOn, "sleep", seconds(pause)};
        switch (Meeting(meeting)) {
        case Meeting::TypeThenEscape:
            QVERIFY(user.xdotool(tab + typeTitle));
            // On a busy machine the question may show only after the title: Escape is meant for it.
            QVERIFY2(!user.waitForBox().isEmpty(), user.state().constData());
            QVERIFY(user.xdotool({"sleep", "1.6", "key", "Escape"}));
            break;
        case Meeting::EscapeThenType:
            QVERIFY(user.xdotool(tab));
            QVERIFY(!user.waitForBox().isEmpty());
            QVERIFY(user.xdotool({"sleep", "0.3", "key", "Escape"}));
            QVERIFY(user.xdotool(typeTitle));
            break;
        case Meeting::TypeThenReturn: {
            QVERIFY(user.xdotool(tab + typeTitle));
            const QString question = user.waitForBox();
            QVERIFY(!question.isEmpty());
            QVERIFY(user.xdotool({"sleep", "1.6", "key", "Return"}));
            // The cross-reference is not set up: said in a box, then the offer to read the CD. The
            // key that answered the question ended the typing: each box takes the next key at once.
            const QString notSetUp = user.waitForBox(question);
            QVERIFY(!notSetUp.isEmpty());
            QVERIFY(user.xdotool({"key", "space"}));
            QVERIFY2(!user.waitForBox(notSetUp).isEmpty(), user.state().constData());
            QVERIFY(user.xdotool({"key", "Escape"}));
            break;
        }
        }
        QVERIFY2(user.waitForMainWindow(), user.state().constData());
        QCOMPARE(user.log().contains("Cross referencing UPC Code"), Meeting(meeting) == Meeting::TypeThenReturn);
        // Saved: no disc identifier is read now, and the reminder is acknowledged.
        QVERIFY(user.xdotool({"sleep", "0.5", "key", "ctrl+s"}));
        const QString readDisc = user.waitForBox();
        QVERIFY2(!readDisc.isEmpty(), user.state().constData());
        QVERIFY(user.xdotool({"key", "n"}));
        QVERIFY2(!user.waitForBox(readDisc).isEmpty(), user.state().constData());
        QVERIFY(user.xdotool({"key", "Return"}));
        QVERIFY2(user.waitForMainWindow(), user.state().constData());
        QTRY_COMPARE_WITH_TIMEOUT(user.storedTitle(UPC), stored, StepWaitMs);
    }

    void titleExtendedAfterAMenuLeftWithEscape_data()
    {
        QTest::addColumn<bool>("dvd");
        QTest::addColumn<QString>("menu");
        QTest::newRow("main window, View") << false << "alt+v";
        QTest::newRow("main window, File") << false << "alt+f";
        QTest::newRow("DVD window, View") << true << "alt+v";
    }
    void titleExtendedAfterAMenuLeftWithEscape()
    {
        // A menu opened from the keyboard and left with Escape, Escape gives the keyboard back to
        // the title as the user left it: what is typed next extends it.
        QFETCH(bool, dvd);
        QFETCH(QString, menu);
        ProgramOnDisplay user;
        QVERIFY2(user.started(), qPrintable(user.output()));
        const QString dvdUPC = QStringLiteral("012345678905");
        if (dvd) {
            QVERIFY2(user.openDVDWindow(), user.state().constData());
            // The UPC, then Tab past the Blue Ray box to the title.
            QVERIFY(user.xdotool({"key", "ctrl+n"}));
            QVERIFY(user.waitForLog("Please enter the UPC Code"));
            QVERIFY(user.xdotool({"type", "--delay", "60", dvdUPC}));
            QVERIFY(user.xdotool({"key", "--delay", "150", "Tab", "Tab", "type", "--delay", "60", "Kept Film"}));
        } else {
            QVERIFY2(user.newAlbum("CD1", "Kept Album"), user.state().constData());
        }
        QVERIFY(user.xdotool({"sleep", "0.3", "key", menu, "sleep", "0.3", "key", "Escape", "sleep", "0.3", "key",
                              "Escape", "sleep", "0.3"}));
        QVERIFY(user.xdotool({"type", "--delay", "60", " Vol 2"}));
        if (dvd) {
            QVERIFY(user.xdotool({"sleep", "0.3", "key", "ctrl+s"}));
            QTRY_COMPARE_WITH_TIMEOUT(user.storedDVDTitle(dvdUPC), QStringLiteral("Kept Film Vol 2"), StepWaitMs);
        } else {
            QVERIFY2(user.saveAnsweringAtOnce(), user.state().constData());
            QTRY_COMPARE_WITH_TIMEOUT(user.storedTitle("CD1"), QStringLiteral("Kept Album Vol 2"), StepWaitMs);
        }
    }

    void fileCommandTakesTheAnswerAtOnce_data()
    {
        QTest::addColumn<bool>("savedFirst");
        QTest::addColumn<QStringList>("commands"); // each the File menu's letter, then the answer
        QTest::addColumn<bool>("fromMenuBar");     // Ctrl+Q while the menu bar holds the keyboard
        QTest::newRow("Exit over an album being added") << false << QStringList{"x", "n"} << false;
        QTest::newRow("Delete Record, twice") << true << QStringList{"d", "n", "d", "Escape"} << false;
        QTest::newRow("Ctrl+Q after a menu left with Escape") << true << QStringList{} << true;
    }
    void fileCommandTakesTheAnswerAtOnce()
    {
        // A command of the File menu chosen from the keyboard (Alt+F, its letter): its question
        // takes "n" or Escape 0.3 s after it shows, and the album stays as typed. The menus and
        // the shortcuts work on: the next Alt+F and letter ask again, and Ctrl+Q ends the program,
        // also while the menu bar holds the keyboard (a menu left with a single Escape).
        QFETCH(bool, savedFirst);
        QFETCH(QStringList, commands);
        QFETCH(bool, fromMenuBar);
        ProgramOnDisplay user;
        QVERIFY2(user.started(), qPrintable(user.output()));
        QVERIFY2(user.newAlbum("CD1", "Kept Album"), user.state().constData());
        if (savedFirst)
            QVERIFY2(user.saveAnsweringAtOnce(), user.state().constData());
        for (qsizetype i = 0; i + 1 < commands.size(); i += 2)
            QVERIFY2(user.fileCommandAnswered(commands.at(i), commands.at(i + 1)), user.state().constData());
        if (!savedFirst)
            QVERIFY2(user.saveAnsweringAtOnce(), user.state().constData());
        if (fromMenuBar)
            QVERIFY(user.xdotool({"sleep", "0.3", "key", "alt+f", "sleep", "0.3", "key", "Escape"}));
        QVERIFY(user.xdotool({"sleep", "0.3", "key", "ctrl+q"}));
        QVERIFY2(user.ended(), user.state().constData());
        QCOMPARE(user.storedTitle("CD1"), QStringLiteral("Kept Album"));
    }
};

ZV_TEST_MAIN(TestKeysX11)
#include "tst_keysx11.moc"
