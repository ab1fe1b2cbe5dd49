#include "core/appglobals.h"
#include "core/runlog.h"
#include "core/shell.h"
#include "core/upperlayers.h"
#include "scriptedmessages.h"
#include "standincommands.h"
#include "runlogtext.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {
// The texts of the log's entries, without their times.
QStringList logEntries()
{
    // Splits a line into its text and its trailing time: for "slow Process Complete: 1:02:03 PM
    // Elapsed: 00:00:01" group 1 is "slow Process Complete". The lazy group stops at the first ":
    // " that is followed by a time, so colons earlier in the text stay in it.
    static const QRegularExpression timed("^(.*?): +\\d+:\\d\\d:\\d\\d( [AP]M)?( Elapsed: \\d\\d:\\d\\d:\\d\\d)?$");
    QStringList entries;
    const QStringList lines = ReadRunLog().split("\r\n");
    for (qsizetype i = lines.indexOf(QRegularExpression("^Log started: .*")) + 1; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = timed.match(lines[i]);
        // A line indented by 49 blanks is skipped even when it ends in a time, so only less
        // indented lines count as entries.
        if (match.hasMatch() && !lines[i].startsWith(QString(49, ' ')))
            entries << match.captured(1);
        else if (lines[i].endsWith(": ")) // the time went to the next line
            entries << lines[i].chopped(2);
    }
    return entries;
}
} // namespace

class TestShell : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestProgramFolder> m_folder;
    std::unique_ptr<test::ScriptedMessages> m_messages;
    std::unique_ptr<test::StandInCommands> m_commands;

private slots:
    void init()
    {
        m_folder = std::make_unique<test::TestProgramFolder>();
        m_messages = std::make_unique<test::ScriptedMessages>();
        m_commands = std::make_unique<test::StandInCommands>();
        gMessageTitle = "Zorvaks Test - Updates";
    }
    void cleanup()
    {
        m_commands.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void argumentsArriveUnchanged_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("path with blanks")
            << QStringList{"/home/jo/My Music/a b.txt"} << " \"/home/jo/My Music/a b.txt\"";
        // Each shell character must reach the program as literal text; the logged command line
        // quotes only the argument that holds a blank.
        QTest::newRow("shell characters stay text")
            << QStringList{"$(touch pwned)", "a;b", "it's", "*"} << " \"$(touch pwned)\" a;b it's *";
        QTest::newRow("no arguments") << QStringList{} << " ";
    }
    void argumentsArriveUnchanged()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, commandLine);
        const QString program = m_commands->add("recorder");
        QVERIFY(program.contains(' '));

        QVERIFY(ShellAndWait(program, arguments, vbNormalFocus, false) != 0);

        QCOMPARE(m_commands->arguments("recorder"), std::optional<QStringList>(arguments));
        // Had a shell read the arguments, "$(touch pwned)" would have run touch; no such file may
        // exist.
        QVERIFY(!QFileInfo::exists(m_commands->folder() + "/pwned"));
        // A waited run logs four entries in this order: start, the command line, the status text
        // and completion.
        QCOMPARE(logEntries(), QStringList({program + " Process Started", '"' + program + '"' + commandLine,
                                            "Processing...", program + " Process Complete"}));
    }

    void waitsForTheProgramUnlessTold_data()
    {
        QTest::addColumn<bool>("noWait");
        QTest::newRow("waiting") << false;
        QTest::newRow("not waiting") << true;
    }
    void waitsForTheProgramUnlessTold()
    {
        QFETCH(bool, noWait);
        m_commands->add("slow", "sleep 1; touch \"$0.done\"");
        QString shownStatus;
        upperLayers().showStatus = [&](const QString &text) { shownStatus = text; };

        const qint64 taskId = ShellAndWait("slow", {}, vbNormalFocus, noWait);
        QVERIFY(taskId != 0);

        // When waiting, the one-second sleep is over before ShellAndWait returns; without waiting
        // the call comes back first, so slow.done is not there yet.
        QCOMPARE(QFileInfo::exists(m_commands->folder() + "/slow.done"), !noWait);
        // Waiting here lets the unwaited run finish too, so the completion entry is in the log for
        // both rows, and only the waiting path has shown "Processing...".
        programStarter().waitForEnd(taskId);
        QCOMPARE(shownStatus, noWait ? QString() : QString("Processing..."));
        QCOMPARE(logEntries().last(), QString("slow Process Complete"));
    }

    void programThatCannotStart()
    {
        QCOMPARE(ShellAndWait("zv-no-such-program", {"x"}, vbNormalFocus, false), 0);
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text, QString("Error trying to launch application zv-no-such-program"));
        QCOMPARE(m_messages->last().icon(), int(vbCritical));
        QCOMPARE(m_messages->last().buttons(), int(vbOKOnly));
        QCOMPARE(m_messages->last().title, gMessageTitle);
        // The failed start is still logged as started and complete, but with no "Processing..."
        // entry, and with the command line unquoted because the name holds no blank.
        QCOMPARE(logEntries(), QStringList({"zv-no-such-program Process Started", "zv-no-such-program x",
                                            "zv-no-such-program Process Complete"}));
    }

    void emptyProgramStartsNothing()
    {
        // An empty program name is refused before anything is logged: no run log file is created
        // and no box is shown.
        QCOMPARE(ShellAndWait("", {"x"}, vbNormalFocus, false), 0);
        QVERIFY(!QFileInfo::exists(RunLogPath()));
        QVERIFY(m_messages->boxes.isEmpty());
    }

    void documentsOpenByAssociation_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("document");
        QTest::addColumn<bool>("result");
        QTest::addColumn<bool>("opened");
        const QString licence = "License file.txt";
        // The extension matches in any letter case: "TXT" finds the same text/plain association as
        // "txt". With an empty path the association alone decides the result and nothing is
        // opened.
        QTest::newRow("associated") << "TXT" << licence << true << true;
        QTest::newRow("association only") << "txt" << "" << true << false;
        QTest::newRow("no program for the type") << "PDF" << "manual.PDF" << false << false;
        QTest::newRow("unknown extension") << "zvq" << "a.zvq" << false << false;
    }
    void documentsOpenByAssociation()
    {
        QFETCH(QString, extension);
        QFETCH(QString, document);
        QFETCH(bool, result);
        QFETCH(bool, opened);
        m_commands->add("xdg-mime", "[ \"$3\" = text/plain ] && echo text-viewer.desktop; exit 0");
        m_commands->add("xdg-open");
        const QString path = document.isEmpty() ? QString() : gAppDir + document;

        QCOMPARE(ShellByAssociation(extension, path, false), result);

        // xdg-open must get the whole path, blanks included, as its single argument, or not be
        // called at all.
        QCOMPARE(m_commands->arguments("xdg-open"), opened ? std::optional<QStringList>(QStringList{path}) : std::nullopt);
        QVERIFY(m_messages->boxes.isEmpty());
    }

    void associationWithoutAnOpenerTellsTheUser()
    {
        m_commands->add("xdg-mime", "echo text-viewer.desktop");
        qputenv("PATH", QFile::encodeName(m_commands->folder()));
        const bool result = ShellByAssociation("txt", gAppDir + "License.txt", true);
        QVERIFY(!result);
        QCOMPARE(m_messages->boxes.size(), 2);
        QCOMPARE(m_messages->boxes[0].text, QString("Error trying to launch application xdg-open"));
        QCOMPARE(m_messages->boxes[1].text, QString("Error trying to launch application xdg-open"));
    }

    void programFileOnTheSearchPath_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("quiet");
        QTest::addColumn<QString>("found");
        QTest::addColumn<bool>("message");
        QTest::newRow("first folder wins") << "tool" << false << "first/tool" << false;
        QTest::newRow("later folder") << "other" << false << "second/other" << false;
        QTest::newRow("missing") << "nowhere" << false << "" << true;
        QTest::newRow("missing, quiet") << "nowhere" << true << "" << false;
    }
    void programFileOnTheSearchPath()
    {
        QFETCH(QString, name);
        QFETCH(bool, quiet);
        QFETCH(QString, found);
        QFETCH(bool, message);
        for (const char *file : {"first/tool", "second/tool", "second/other"}) {
            QDir().mkpath(QFileInfo(gAppDir + file).path());
            QVERIFY(QFile(gAppDir + file).open(QIODevice::WriteOnly));
        }
        qputenv("PATH", QFile::encodeName(gAppDir + "first:" + gAppDir + "second"));

        // The result is the full path of the first match in PATH order, so tool comes from first,
        // not second; a miss gives an empty string and, unless quiet, one critical box naming the
        // file.
        QCOMPARE(FindWindowsFile(name, quiet), found.isEmpty() ? QString() : gAppDir + found);
        QCOMPARE(m_messages->boxes.size(), message ? 1 : 0);
        if (message) {
            QCOMPARE(m_messages->last().text,
                     QString("Unable to locate 'nowhere' in the Windows Directory\r\nProcess terminated"));
            QCOMPARE(m_messages->last().icon(), int(vbCritical));
        }
    }

    void onlyWebAddressesAndDocumentsAreOpened_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("opened");
        // Accepted web addresses come back normalised: blanks percent-encoded, scheme and host
        // lowercased, and a bare www name given http.
        QTest::newRow("https") << "https://example.com/zorvaks/a b" << "https://example.com/zorvaks/a%20b";
        QTest::newRow("http, any case") << "HTTP://Example.com" << "http://example.com";
        QTest::newRow("without scheme") << "www.example.com" << "http://www.example.com";
        // Everything else returns an empty string: other schemes, option-like text, empty input, a
        // file URL to a program, and a document that does not exist.
        QTest::newRow("script") << "javascript:alert(1)" << "";
        QTest::newRow("other scheme") << "smb://server/share" << "";
        QTest::newRow("option") << "--help" << "";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("program file") << "file:///bin/sh" << "";
        QTest::newRow("missing document") << "/nonexistent/zv/manual.pdf" << "";
    }
    void onlyWebAddressesAndDocumentsAreOpened()
    {
        QFETCH(QString, target);
        QFETCH(QString, opened);
        QCOMPARE(ShellTarget(target), opened);
    }

    void localDocumentIsOpened()
    {
        const QString document = gAppDir + "RELEASE NOTES.pdf";
        QFile(document).open(QIODevice::WriteOnly);
        QCOMPARE(ShellTarget(document), document);
        // A file URL to an existing document comes back as the unencoded local path, blank
        // included.
        QCOMPARE(ShellTarget(QUrl::fromLocalFile(document).toString()), document);
    }

    void openWithShellHandsTheAddressToTheDesktop()
    {
        m_commands->add("xdg-open");
        OpenWithShell("https://example.com/help", nullptr);
        QCOMPARE(m_commands->waitForCall("xdg-open"), std::optional<QStringList>(QStringList{"https://example.com/help"}));
    }

    void openWithShellRefusesQuietly()
    {
        m_commands->add("xdg-open");
        OpenWithShell("javascript:alert(1)", nullptr);
        QVERIFY(m_messages->boxes.isEmpty());
        // A refused target is only logged with the reason; no box is shown and xdg-open is never
        // run.
        QCOMPARE(logEntries(), QStringList{"Not opened: 'javascript:alert(1)' is neither a web address nor a document"});
        QVERIFY(!m_commands->arguments("xdg-open"));
    }
};

ZV_TEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
