// The update check against an update site on 127.0.0.1.
#include "controltables.h"
#include "core/appglobals.h"
#include "core/controldb.h"
#include "core/mainwindow.h"
#include "core/registry.h"
#include "core/settingsrow.h"
#include "core/updatecheck.h"
#include "core/versiongate.h"
#include "corewindows/corewindows.h"
#include "fakemainwindow.h"
#include "opencatalogue.h"
#include "framework/frameworkglobals.h"
#include "framework/menuitemhook.h"
#include "loopbackhttpserver.h"
#include "platform/inet.h"
#include "recordingstarter.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "standincommands.h"
#include "testmain.h"
#include "testprogramfolder.h"
#include "testsigner.h"

#include <QAction>
#include <QTest>
#include <memory>

using namespace zorvaks;

namespace {
// The one box expected whenever the check gets no usable answer and was not silent; a time-out, a
// refused connection, a malformed list and a server error all end here, and its lines are split by
// CRLF pairs.
const QString NoConnection =
    QStringLiteral("There was a problem accessing the internet update web site.\r\n\r\n"
                   "Make sure that you have an active internet connection and try again.\r\n\r\n"
                   "Should the problem persist, please contact Technical Support by going to our web site.\r\n");
} // namespace

class TestUpdateCheck : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestProgramFolder> folder;
    // Records each message box shown and hands out the answers queued with answer(), in the order
    // they were queued.
    std::unique_ptr<test::ScriptedMessages> boxes;
    // Records how the program would end; endedWith stays empty unless the check ended it, and 0 is
    // the code a started update ends with.
    std::unique_ptr<test::RecordingWindows> windowsRecord;
    std::unique_ptr<test::LoopbackHttpServer> site;
    std::unique_ptr<test::FakeMainWindowFactory> mainWindows;
    test::FakeMainWindow *mainWindow = nullptr;
    // One signer per test object, so every test signs with the same key; offerAutomaticUpdate
    // installs it as the update key.
    test::TestSigner signer;

    // Every path the check asks for lies below this folder, so responses are queued and requests
    // compared under it.
    QString siteFolder() const { return QStringLiteral("/ZORVAKS/"); }

    // Texts of the boxes in the order they were shown.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const test::ShownBox &box : boxes->boxes)
            texts << box.text;
        return texts;
    }

    QByteArray sign(const QByteArray &data) const { return signer.sign(data); }

    // A site offering version 2.03.0004 with a signed update program.
    void offerAutomaticUpdate(const QByteArray &program, const QByteArray &signature)
    {
        // Seven tab-separated fields with "auto" last; the browser rows give only two or three
        // fields, and the eight-field list in noUsableAnswerIsNoConnection counts as malformed.
        site->setResponse(siteFolder() + "version.txt", "2.03.0004\tfull.tar.gz\t\t\t\t\tauto");
        site->setResponse(siteFolder() + "Update", program);
        site->setResponse(siteFolder() + "Update.sig", signature);
        // withoutPublicKeyNothingIsStarted removes the machine registry file after this to take
        // the key away again.
        signer.installAsUpdateKey();
    }

private slots:
    void init()
    {
        folder = std::make_unique<test::TestProgramFolder>();
        RegisterCoreWindows(); // after the folder, whose set-up resets the core
        boxes = std::make_unique<test::ScriptedMessages>();
        windowsRecord = std::make_unique<test::RecordingWindows>();
        test::OpenCatalogue(folder->filePath("ZorvaksDB.mdb"));
        site = std::make_unique<test::LoopbackHttpServer>();
        mainWindows = std::make_unique<test::FakeMainWindowFactory>();
        mainWindow = &mainWindows->window();
        // Kept short so the time-out rows end quickly instead of waiting on a longer limit.
        mainWindow->inet1.RequestTimeout = 2;
        // Every request the check makes lands on the loopback server through this address; the
        // refused-connection row points it elsewhere.
        gWebAddress2 = site->url();
    }
    void cleanup()
    {
        // Torn down in the reverse of init, with the program folder last.
        site.reset();
        mainWindow = nullptr;
        mainWindows.reset();
        windowsRecord.reset();
        boxes.reset();
        folder.reset();
    }
    void ownVersionShowsNothing_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("asked for") << false;
        QTest::newRow("silent") << true;
    }
    // The site offers 2.03.0003, which the new-version text shows is the program's own version, so
    // neither mode shows a box and only the list is fetched.
    void ownVersionShowsNothing()
    {
        QFETCH(bool, silent);
        site->setResponse(siteFolder() + "version.txt", "2.03.0003\tfull.tar.gz");
        mnuUpdateCheck_Click(silent);
        QVERIFY(boxTexts().isEmpty());
        QCOMPARE(site->requests, QStringList{siteFolder() + "version.txt"});
        QVERIFY(!windowsRecord->endedWith);
    }

    void newerVersionOpensTheDownloadInTheBrowser()
    {
        // Stands in for xdg-open so no browser is launched and the arguments it was given can be
        // checked.
        test::StandInCommands commands;
        commands.add("xdg-open");
        // Three fields: the version, the archive, and a text file whose contents are shown after a
        // Yes.
        site->setResponse(siteFolder() + "version.txt", "2.03.0010\tfull-2.03.0010.tar.gz\thowto.txt\r\n");
        site->setResponse(siteFolder() + "howto.txt", "Unpack the archive.\r\n");
        boxes->answer(vbYes);
        mnuUpdateCheck_Click(false);
        const QStringList texts = boxTexts();
        QCOMPARE(texts.size(), 2);
        // The two blanks after the closing bracket are part of the message.
        QCOMPARE(texts.at(0), "A new version (V2.03.0010)  of the Zorvaks Test has been released.\r\n\r\n"
                              "This program version is V2.03.0003.\r\n\r\n"
                              "Would you like to download an update for this application now?");
        QCOMPARE(boxes->boxes.at(0).title, "Zorvaks Test - Checking for Updates");
        // The second box is the instructions file's text followed by the suggested download
        // folder, the Updates folder inside the program folder.
        QCOMPARE(texts.at(1), "Unpack the archive.\r\nWe suggest using the following download directory: " +
                                  folder->path() + "Updates/\r\n");
        // The bare archive name is resolved to a full address under the update folder before it
        // goes to the browser.
        QCOMPARE(commands.waitForCall("xdg-open"),
                 std::optional<QStringList>(QStringList{site->url(siteFolder() + "full-2.03.0010.tar.gz")}));
        QVERIFY(!windowsRecord->endedWith);
    }

    void newerVersionDeclined()
    {
        test::StandInCommands commands;
        commands.add("xdg-open");
        site->setResponse(siteFolder() + "version.txt", "2.03.0010\tfull.tar.gz");
        // Records started programs; after a No nothing is started, not even the browser.
        test::RecordingStarter starter;
        boxes->answer(vbNo);
        mnuUpdateCheck_Click(false);
        QCOMPARE(boxTexts().size(), 1);
        QCOMPARE(starter.started, QStringList());
    }

    void addressesOutsideTheUpdateFolderAreRefused()
    {
        test::StandInCommands commands;
        commands.add("xdg-open");
        // An absolute address and a path leaving the folder: after the Yes neither is fetched or
        // opened, and the list stays the only request.
        site->setResponse(siteFolder() + "version.txt", "2.03.0010\thttps://elsewhere.example.com/x\t../secret");
        test::RecordingStarter starter;
        boxes->answer(vbYes);
        mnuUpdateCheck_Click(false);
        QCOMPARE(boxTexts().size(), 1);
        QCOMPARE(starter.started, QStringList());
        QCOMPARE(site->requests, QStringList{siteFolder() + "version.txt"});
    }

    void noUsableAnswerIsNoConnection_data()
    {
        QTest::addColumn<int>("kind"); // 0 time-out, 1 nobody listening, 2 malformed list, 3 server error
        QTest::addColumn<bool>("silent");
        QTest::newRow("time-out") << 0 << false;
        QTest::newRow("time-out, silent") << 0 << true;
        QTest::newRow("connection refused") << 1 << false;
        QTest::newRow("malformed list") << 2 << false;
        QTest::newRow("server error") << 3 << false;
        QTest::newRow("malformed list, silent") << 2 << true;
    }
    void noUsableAnswerIsNoConnection()
    {
        QFETCH(int, kind);
        QFETCH(bool, silent);
        if (kind == 0)
            site->setNoAnswer(siteFolder() + "version.txt");
        else if (kind == 1)
            gWebAddress2 = "http://127.0.0.1:1";
        else if (kind == 2)
            site->setResponse(siteFolder() + "version.txt", "2.09.0000\ta\tb\tc\td\te\tf\tg");
        else
            site->setResponse(siteFolder() + "version.txt", "<h1>Internal Server Error</h1>", 500);
        mnuUpdateCheck_Click(silent);
        // A silent check shows nothing at all on failure; an asked-for one shows only
        // NoConnection.
        QCOMPARE(boxTexts(), silent ? QStringList() : QStringList{NoConnection});
        QVERIFY(!windowsRecord->endedWith);
    }

    void listNotOnTheSite_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("page");
        QTest::newRow("404 page that says so") << 404 << QByteArray("<h1>404 File Not Found</h1>");
        QTest::newRow("404 page in other words") << 404 << QByteArray("<h1>404 Not Found</h1>");
        QTest::newRow("page that says so") << 200 << QByteArray("Sorry: Page Not Found");
    }
    // A 404 in either wording, or a normal page saying "Page Not Found", means there is no list,
    // which is reported as no updates rather than as a connection failure.
    void listNotOnTheSite()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, page);
        site->setResponse(siteFolder() + "version.txt", page, status);
        mnuUpdateCheck_Click(false);
        QCOMPARE(boxTexts(), QStringList{"There are no program updates available for Zorvaks Test.\r\n\r\n"
                                         "Please check back another time"});
    }

    void tamperedDownloadIsNotStarted()
    {
        test::StandInCommands commands;
        commands.add("xdg-open");
        const QString marker = folder->filePath("started");
        // The script touches a marker file, so a started update leaves a trace the test can look
        // for.
        const QByteArray program = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
        QByteArray tampered = program;
        // One changed letter makes the served bytes differ from the signed ones, so the signature
        // no longer matches.
        tampered.replace("touch", "tauch");
        offerAutomaticUpdate(tampered, sign(program));
        test::RecordingStarter starter;
        boxes->answer(vbYes);
        mnuUpdateCheck_Click(false);
        QVERIFY(!windowsRecord->endedWith);
        // The rejected download is not kept under Updates.
        QVERIFY(!QFile::exists(folder->filePath("Updates/Update")));
        // The browser route instead; the downloaded program was not started.
        QCOMPARE(starter.started, QStringList{"xdg-open"});
        QVERIFY(commands.waitForCall("xdg-open"));
    }

    void signedDownloadIsStartedAndTheProgramEnds()
    {
        const QString marker = folder->filePath("started");
        const QByteArray program = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
        offerAutomaticUpdate(program, sign(program));
        boxes->answer(vbYes);
        // A started update ends the program, which here surfaces as ProgramEnded thrown out of the
        // click handler, with end code 0.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, mnuUpdateCheck_Click(false));
        QCOMPARE(windowsRecord->endedWith, 0);
        // The script runs on its own, so the test waits for its marker rather than checking once.
        QTRY_VERIFY(QFile::exists(marker));
        // The program is fetched before its signature, both after the list.
        QCOMPARE(site->requests,
                 (QStringList{siteFolder() + "version.txt", siteFolder() + "Update", siteFolder() + "Update.sig"}));
    }

    void unsavedChangesKeepTheProgramRunning()
    {
        const QString marker = folder->filePath("started");
        const QByteArray program = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
        offerAutomaticUpdate(program, sign(program));
        // With unsaved data, the Yes to downloading is followed by a second box about the changes.
        gDataChanged = true;
        test::RecordingStarter starter;
        boxes->answer(vbYes); // download the update
        boxes->answer(vbNo);  // but keep the changes
        mnuUpdateCheck_Click(false);
        // Reset right after the call so a failing comparison below can't leave the flag set for
        // later tests.
        gDataChanged = false;
        QCOMPARE(boxes->boxes.size(), 2);
        QVERIFY(boxes->last().text.startsWith("The changes that you are currently working on have not been saved"));
        QVERIFY(!windowsRecord->endedWith);
        QCOMPARE(starter.started, QStringList());
    }

    void withoutPublicKeyNothingIsStarted()
    {
        test::StandInCommands commands;
        commands.add("xdg-open");
        const QByteArray program = "#!/bin/sh\nexit 0\n";
        offerAutomaticUpdate(program, sign(program));
        // Removing the machine registry file takes away the installed key, so the signature can't
        // be checked and the check falls back to the browser.
        QFile::remove(RegistryFile(HKEY_LOCAL_MACHINE));
        boxes->answer(vbYes);
        mnuUpdateCheck_Click(false);
        QVERIFY(!windowsRecord->endedWith);
        QVERIFY(commands.waitForCall("xdg-open"));
    }

    void automaticCheckSwitch()
    {
        // 0 is the success result; gWebAddress2 is set after the load so the loopback address is
        // the one in effect.
        QCOMPARE(OpenControlDatabase(), 0);
        gWebAddress2 = site->url();
        site->setResponse(siteFolder() + "version.txt", "2.03.0003");
        QAction item("Disable Automatic Updates");

        // Off: the item offers to switch them on, and nothing is fetched.
        gINIOpt3 = 0;
        QVERIFY(!rtnCheckAutoUpdates(&item));
        QCOMPARE(item.text(), "&Enable Automatic Updates");

        // Switched on with no check yet: a silent check at once, and today is saved as its date.
        gINILastDate = VbZeroDate();
        QVERIFY(rtnSetAutoUpdates(&item));
        QCOMPARE(item.text(), "&Disable Automatic Updates");
        QCOMPARE(site->requests.size(), 1);
        QCOMPARE(gINILastDate, QDate::currentDate());

        // Checked today: not due again.
        QVERIFY(rtnCheckAutoUpdates(&item));
        QCOMPARE(site->requests.size(), 1);

        // Switched off, and the saved settings say so at the next load.
        QVERIFY(!rtnSetAutoUpdates(&item));
        QCOMPARE(item.text(), "&Enable Automatic Updates");
        // Loading again reads back what the switch-off saved: off, with the date of the last check
        // kept.
        QCOMPARE(OpenControlDatabase(), 0);
        QCOMPARE(gINIOpt3, qint16(0));
        QCOMPARE(gINILastDate, QDate::currentDate());
        // Automatic checks are silent, so none of these steps showed a box.
        QVERIFY(boxTexts().isEmpty());
    }

    // A settings row that holds no interval is checked every 30 days, and the check stores that
    // interval for the next start.
    void rowWithoutIntervalChecksEveryThirtyDays_data()
    {
        QTest::addColumn<int>("daysAgo");
        QTest::addColumn<bool>("due");
        QTest::newRow("checked 29 days ago") << 29 << false;
        QTest::newRow("checked 30 days ago") << 30 << true;
    }
    void rowWithoutIntervalChecksEveryThirtyDays()
    {
        QFETCH(int, daysAgo);
        QFETCH(bool, due);
        const QString control = folder->filePath("zorvaks.CFG");
        // A null value stores no interval at all.
        QVERIFY(test::StoreSetting(control, "Interval", QVariant()));
        QVERIFY(test::StoreSetting(control, "LastDate", QDate::currentDate().addDays(-daysAgo).toString(Qt::ISODate)));
        QVERIFY(test::StoreSetting(control, "Opt3", "-1"));
        QCOMPARE(OpenControlDatabase(), 0);
        gWebAddress2 = site->url();
        site->setResponse(siteFolder() + "version.txt", "2.03.0003");
        QAction item("&Enable Automatic Updates");

        QVERIFY(rtnCheckAutoUpdates(&item));
        QCOMPARE(item.text(), "&Disable Automatic Updates");
        // 29 days is short of the 30-day default, so nothing is fetched; at 30 the check runs.
        QCOMPARE(site->requests.size(), due ? 1 : 0);
        // The interval is written only when a check ran; a start that isn't due leaves the row
        // empty.
        QCOMPARE(test::StoredSetting(control, "Interval"), due ? QStringLiteral("30") : QString());
        QVERIFY(boxTexts().isEmpty());
    }

    void missingMenuItemSwitchesTheChecksOff()
    {
        QCOMPARE(OpenControlDatabase(), 0);
        gINIOpt3 = -1;
        // With no menu item the checks are switched off and nothing is fetched.
        QVERIFY(!rtnCheckAutoUpdates(nullptr));
        QCOMPARE(gINIOpt3, qint16(0));
        QVERIFY(site->requests.isEmpty());
    }

    void automaticChecks_data()
    {
        QTest::addColumn<QDate>("lastCheck");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<bool>("due");
        // A null date is always due; 2025-12-20 plus 30 days is 2026-01-19, so the 18th is not due
        // and the 19th is; an interval of 0 is due on the day of the last check.
        QTest::newRow("never checked") << QDate() << 30 << QDate(2026, 1, 1) << true;
        QTest::newRow("the day before") << QDate(2025, 12, 20) << 30 << QDate(2026, 1, 18) << false;
        QTest::newRow("30 days after 12/20") << QDate(2025, 12, 20) << 30 << QDate(2026, 1, 19) << true;
        QTest::newRow("interval 0") << QDate(2026, 1, 1) << 0 << QDate(2026, 1, 1) << true;
    }
    void automaticChecks()
    {
        QFETCH(QDate, lastCheck);
        QFETCH(int, interval);
        QFETCH(QDate, today);
        QFETCH(bool, due);
        QCOMPARE(AutomaticCheckDue(lastCheck, interval, today), due);
    }
};

ZV_TEST_MAIN(TestUpdateCheck)
#include "tst_updatecheck.moc"
