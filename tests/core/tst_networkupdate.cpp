// The network update: the network folder's setup, started only with the publisher's signature.
#include "core/appglobals.h"
#include "core/networkupdate.h"
#include "core/registry.h"
#include "core/startup.h"
#include "core/versiongate.h"
#include "recordingstarter.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"
#include "testsigner.h"

#include <QTest>
#include <memory>

using namespace zorvaks;

// A fixture that runs one update per test in a fresh program folder, with scripted message-box
// answers, recorded program endings, and its own signing key installed as the update key.
class TestNetworkUpdate : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestProgramFolder> folder;
    // Returns the scripted answers in order and keeps every box shown, so a test can check the
    // box's text, buttons and icon.
    std::unique_ptr<test::ScriptedMessages> boxes;
    // Records how the program was ended instead of ending the test process; endedWith holds the
    // exit code it was given.
    std::unique_ptr<test::RecordingWindows> recorded;
    test::TestSigner signer;
    // networkFolder ends in a slash so relative setup paths can be appended to it directly; marker
    // is the file a placed setup creates when it runs.
    QString networkFolder, marker;

    // A failed open returns from this helper with the test marked failed. The owner-only read,
    // write and execute permissions let the setup be started as a program.
    void writeFile(const QString &path, const QByteArray &content)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    // A setup that leaves a mark when it runs, signed as given.
    void placeSetup(const QString &relativePath, bool tamper)
    {
        // A shell script whose only effect is to create the marker file, so the marker's existence
        // proves that this setup ran.
        const QByteArray setup = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n";
        const QString path = networkFolder + relativePath;
        // With tamper set, a line is added after the content is signed, so the signature no longer
        // matches the file's bytes.
        writeFile(path, tamper ? setup + "# changed\n" : setup);
        // The signature always covers the untampered script and lies beside it as the setup path
        // plus ".sig".
        writeFile(path + ".sig", signer.sign(setup));
    }

private slots:
    void init()
    {
        folder = std::make_unique<test::TestProgramFolder>();
        boxes = std::make_unique<test::ScriptedMessages>();
        recorded = std::make_unique<test::RecordingWindows>();
        networkFolder = folder->filePath("network share") + "/";
        marker = folder->filePath("setup ran");
        // Signatures from this signer must verify, so its key has to be installed before any setup
        // is placed or checked.
        signer.installAsUpdateKey();
        // Points the update at the test's share so that it looks for Setup there.
        gNDir = networkFolder;
    }
    // Objects are released in the reverse order of init. Clearing both globals matters because
    // networkFolderFromTheVersionRow depends on gNDir being rebuilt from gUpdateAppDir.
    void cleanup()
    {
        recorded.reset();
        boxes.reset();
        folder.reset();
        gNDir.clear();
        gUpdateAppDir.clear();
    }

    // Both layouts are accepted: a setup on the first disk or one directly in the Setup folder.
    void signedSetupRunsWhenTheUserAgrees_data()
    {
        QTest::addColumn<QString>("setupPath");
        QTest::newRow("first disk") << "Setup/Disk1/setup";
        QTest::newRow("setup folder") << "Setup/setup";
    }
    void signedSetupRunsWhenTheUserAgrees()
    {
        QFETCH(QString, setupPath);
        placeSetup(setupPath, false);
        boxes->answer(vbYes);
        bool forceSetup = false;
        // When the user agrees, the update starts the setup and ends the program by throwing
        // ProgramEnded, so control never comes back normally.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, UpdateApplication(forceSetup));
        QCOMPARE(boxes->boxes.size(), 1);
        QVERIFY(boxes->last().text.startsWith("Respond 'YES' to run Install Shield to re-install the application"));
        QVERIFY(boxes->last().text.endsWith("Contact Information Services if zorvaks fails to start properly\r\n"
                                            "zorvaks is terminating"));
        QCOMPARE(boxes->last().buttons(), int(vbYesNo));
        QCOMPARE(boxes->last().icon(), 0);
        // The ending is recorded with exit code 0.
        QCOMPARE(recorded->endedWith, 0);
        // The setup runs as a separate process, so QTRY_VERIFY polls until the marker appears.
        QTRY_VERIFY(QFile::exists(marker));
    }

    void setupNotStarted_data()
    {
        QTest::addColumn<int>("situation"); // 0 declined, 1 tampered, 2 missing
        QTest::addColumn<QString>("notice");
        QTest::newRow("declined") << 0 << "";
        QTest::newRow("tampered") << 1 << "Unable to verify the Setup Installation file at '";
        QTest::newRow("missing") << 2 << "Unable to locate the Setup Installation file at '";
    }
    void setupNotStarted()
    {
        QFETCH(int, situation);
        QFETCH(QString, notice);
        // The missing case places no setup, so neither the file nor its signature exists.
        if (situation != 2)
            placeSetup("Setup/setup", situation == 1);
        // Records setups that would be launched without starting them; the check at the end
        // requires that none was.
        test::RecordingStarter starter;
        boxes->answer(vbNo);
        // With forceSetup set and the answer No, the update returns normally instead of throwing
        // ProgramEnded.
        bool forceSetup = true;
        UpdateApplication(forceSetup);
        QVERIFY(!recorded->endedWith);
        // The declined row has no notice text, so for that row only the absence of a start and of
        // an ending is checked.
        if (!notice.isEmpty()) {
            QCOMPARE(boxes->boxes.size(), 1);
            // Both failure notices name the Setup/setup path under the network folder, even though
            // Setup/Disk1/setup is also accepted.
            QVERIFY(boxes->last().text.startsWith(notice + networkFolder + "Setup/setup'."));
            QVERIFY(boxes->last().text.endsWith("A full installation must be done manually."));
        }
        QCOMPARE(starter.started, QStringList());
    }

    // When gNDir is empty, NetworkUpdateFolder builds the folder from gUpdateAppDir, adds the
    // trailing slash and stores the result in gNDir.
    void networkFolderFromTheVersionRow()
    {
        gNDir.clear();
        gUpdateAppDir = "/srv/apps/catalogue";
        QCOMPARE(NetworkUpdateFolder(), "/srv/apps/catalogue/");
        QCOMPARE(gNDir, "/srv/apps/catalogue/");
    }
};

ZV_TEST_GUILESS_MAIN(TestNetworkUpdate)
#include "tst_networkupdate.moc"
