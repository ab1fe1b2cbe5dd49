// The catalogue location loop, the saving of a working connection and the folder settings.
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/mainwindow.h"
#include "core/settingsrow.h"
#include "core/startup.h"
#include "core/upperlayers.h"
#include "core/usersettings.h"
#include "core/versiongate.h"
#include "platform/iconstore.h"
#include "platform/vberror.h"
#include "cataloguefault.h"
#include "fakemainwindow.h"
#include "recordingwindows.h"
#include "runlogtext.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <optional>

using namespace zorvaks;

namespace {

// The two database labels of the main window, without the window.
using test::FakeMainWindow;

// Per-user settings kept in memory, with every write recorded.
class MemorySettings : public UserSettingsStore {
public:
    // Registers this store as the global per-user settings store for as long as the object lives;
    // the destructor unregisters it, and init builds a fresh one for each test.
    MemorySettings() { setUserSettings(this); }
    ~MemorySettings() override { setUserSettings(nullptr); }
    // Values are keyed as "app/section/key", so a key never stored returns def; a key listed in
    // unreadable throws a VbError instead, which lets a test see how the caller copes with a
    // failing read.
    QString getSetting(const QString &app, const QString &section, const QString &key, const QString &def) override
    {
        if (unreadable.contains(key))
            throw VbError(VbErr::InvalidArgument, "Invalid procedure call or argument");
        return values.value(app + '/' + section + '/' + key, def);
    }
    // Each write is appended to writes as "key=value" in call order and also stored, so a later
    // getSetting on the same key sees it.
    void saveSetting(const QString &app, const QString &section, const QString &key, const QString &value) override
    {
        writes << key + '=' + value;
        values.insert(app + '/' + section + '/' + key, value);
    }
    QMap<QString, QString> values;
    QStringList writes;
    QStringList unreadable;
};

// Jet connection prefix that ends at "Data Source="; the tests append a file path and usually
// ";Mode=ReadWrite".
const QString kJet = "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=";

} // namespace

// Every slot runs between init and cleanup, which rebuild the program folder, the settings store,
// the scripted message boxes and the window recorder; main and the program globals are the only
// state that outlives a test.
class TestStartup : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::TestProgramFolder> folder;
    // Kept for the whole run rather than rebuilt, so init clears both of its labels and points the
    // main-window factory back at it.
    FakeMainWindow main;
    std::unique_ptr<MemorySettings> settings;
    std::unique_ptr<test::ScriptedMessages> boxes;
    std::unique_ptr<test::RecordingWindows> windowsShown;

private slots:
    void init()
    {
        folder = std::make_unique<test::TestProgramFolder>();
        settings = std::make_unique<MemorySettings>();
        boxes = std::make_unique<test::ScriptedMessages>();
        windowsShown = std::make_unique<test::RecordingWindows>();
        main.labels[0].clear();
        main.labels[1].clear();
        // Forgetting the main window first makes the next start build its window through
        // makeMainWindow, which returns this test's main.
        ForgetMainWindow();
        upperLayers().makeMainWindow = [this] { return &main; };
        gMessageTitle = "Zorvaks Test - Initialization";
        // The control database opens the program folder's catalogue by the default-database rule;
        // each test starts with no catalogue open.
        QCOMPARE(OpenControlDatabase(), 0);
        CloseDatabase();
        // Drops any box the control database open showed, so each test counts only the boxes its
        // own steps bring.
        boxes->clear();
    }
    // Tears down in the reverse order of init, so the settings store unregisters itself before the
    // program folder is removed.
    void cleanup()
    {
        ForgetMainWindow();
        upperLayers().makeMainWindow = nullptr;
        windowsShown.reset();
        boxes.reset();
        settings.reset();
        folder.reset();
    }

    void placeOfTheDatabase_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folder");
        QTest::newRow("server") << "UID=u;PWD=p;DRIVER={SQL Server};SERVER=dbhost;DATABASE=zorvaks;"
                                << int(DatabasePlace::Server) << "dbhost"
                                << "";
        QTest::newRow("network path") << kJet + "//nas/share/db/ZorvaksDB.mdb;Mode=ReadWrite"
                                      << int(DatabasePlace::NetworkPath) << "//nas/share/db/ZorvaksDB.mdb"
                                      << "//nas/share/db/";
        QTest::newRow("smb address") << kJet + "smb://nas/music/ZorvaksDB.mdb;Mode=ReadWrite"
                                     << int(DatabasePlace::NetworkPath) << "smb://nas/music/ZorvaksDB.mdb"
                                     << "smb://nas/music/";
        QTest::newRow("local path") << kJet + "/data/cat/ZorvaksDB.mdb;Mode=ReadWrite" << int(DatabasePlace::LocalFile)
                                    << "/data/cat/ZorvaksDB.mdb"
                                    << "/data/cat/";
        QTest::newRow("data source name") << "Provider=MSDAORA.1;Password=p;User ID=u;Data Source=orcl;"
                                          << int(DatabasePlace::DataSourceName) << "orcl"
                                          << "";
        QTest::newRow("nothing") << "" << int(DatabasePlace::DataSourceName) << ""
                                 << "";
    }
    void placeOfTheDatabase()
    {
        QFETCH(QString, connect);
        QFETCH(int, kind);
        QFETCH(QString, value);
        QFETCH(QString, folder);
        // The kind is compared as an int because the data column stores it as an int.
        const DatabasePlace place = DatabasePlaceOf(connect);
        QCOMPARE(int(place.kind), kind);
        QCOMPARE(place.value, value);
        QCOMPARE(place.folder, folder);
    }

    // label0 and label1 are the two captions SaveINIValues must set, location is gDatabaseLocation
    // after the save, and ndir is the network folder. For a server, ndir is the server name; for a
    // network path the location stays the full file path and ndir is its folder; for a local path
    // the location shrinks to its folder and ndir stays empty.
    void savingLabelsAndRemembersTheFolders_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("label0");
        QTest::addColumn<QString>("label1");
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("ndir");
        QTest::newRow("server")
            << "DRIVER=MariaDB Unicode;SERVER=dbhost;DATABASE=zorvaks;UID=u;PWD=secret;OPTION=165932"
            << "Using Network Database"
            << "dbhost"
            << "zorvaks"
            << "dbhost";
        QTest::newRow("network path") << kJet + "//nas/share/db/ZorvaksDB.mdb;Mode=ReadWrite"
                                      << "Using Network Database"
                                      << "//nas/share/db/ZorvaksDB.mdb"
                                      << "//nas/share/db/ZorvaksDB.mdb"
                                      << "//nas/share/db/";
        QTest::newRow("local path") << kJet + "/data/cat/ZorvaksDB.mdb;Mode=ReadWrite"
                                    << "Using Local Database"
                                    << "/data/cat/ZorvaksDB.mdb"
                                    << "/data/cat/"
                                    << "";
    }
    void savingLabelsAndRemembersTheFolders()
    {
        QFETCH(QString, connect);
        QFETCH(QString, label0);
        QFETCH(QString, label1);
        QFETCH(QString, location);
        QFETCH(QString, ndir);
        // Derives the location as the start does: the value after "database=" first, falling back
        // to "Data Source=" for Jet strings.
        gConnectString = connect;
        gProviderID = 5;
        gDatabaseLocation = ParseDBConnect(connect, "database=");
        if (gDatabaseLocation.isEmpty())
            gDatabaseLocation = ParseDBConnect(connect, "Data Source=");
        // Expected to set both labels, copy the connection and provider into the INI globals, and
        // write ADIR, DDIR and NDIR under zorvaks/Directories, but never SDIR.
        SaveINIValues();
        QCOMPARE(main.labels[0], label0);
        QCOMPARE(main.labels[1], label1);
        QCOMPARE(gDatabaseLocation, location);
        QCOMPARE(gNDir, ndir);
        QCOMPARE(gINIdbConnect, connect);
        QCOMPARE(gINIProviderIndex, qint16(5));
        QCOMPARE(settings->values.value("zorvaks/Directories/ADIR"), location);
        // DDIR is the program folder path in every row, whatever the connection.
        QCOMPARE(settings->values.value("zorvaks/Directories/DDIR"), folder->path());
        QCOMPARE(settings->values.value("zorvaks/Directories/NDIR"), ndir);
        QVERIFY(!settings->values.contains("zorvaks/Directories/SDIR"));
    }

    // A read-only catalogue says so at the foot of the main window, the reason the windows offer
    // no New, Modify or Delete.
    void readOnlyCatalogueIsLabelled()
    {
        // Keeping only the owner and group read bits makes the program folder's catalogue
        // read-only, so the open must still succeed but label the main window accordingly.
        const QString path = folder->filePath("ZorvaksDB.mdb");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        gConnectString = kJet + path + ";Mode=ReadWrite";
        gDatabaseLocation = path;
        QCOMPARE(rtnOpenNetworkDatabase(), 0);
        QCOMPARE(main.labels[0], "Using Local Database (read-only: it can be viewed, not changed)");
        // A read-only catalogue is told only through the label, never through a box.
        QVERIFY(boxes->boxes.isEmpty());
    }

    void folderSettingsAreWrittenOnlyWhenChanged()
    {
        // With an empty store, the first call writes all three keys in the order ADIR, DDIR, NDIR.
        gDatabaseLocation = folder->path();
        gNDir = "dbhost";
        WriteRegistryKeys("zorvaks", "Directories");
        QCOMPARE(settings->writes, QStringList({"ADIR=" + folder->path(), "DDIR=" + folder->path(), "NDIR=dbhost"}));

        // The same folders again: nothing to write.
        settings->writes.clear();
        WriteRegistryKeys("zorvaks", "Directories");
        QCOMPARE(settings->writes, QStringList());

        // Changed, cleared and unreadable keys.
        gNDir.clear();
        gDatabaseLocation = "/elsewhere/";
        // The unreadable DDIR throws on read and is written anyway, while the cleared NDIR is not
        // written, so the stored "dbhost" stays.
        settings->unreadable << "DDIR";
        WriteRegistryKeys("zorvaks", "Directories");
        QCOMPARE(settings->writes, QStringList({"ADIR=/elsewhere/", "DDIR=" + folder->path()}));
    }

    // The stored DDIR differs from the program folder only in letter case, and the comparison is
    // case-sensitive, so DDIR is rewritten in the folder's real case; with an empty location, ADIR
    // is not written.
    void letterCaseOfTheStoredFolderCounts()
    {
        gDatabaseLocation.clear();
        settings->values.insert("zorvaks/Directories/DDIR", folder->path().toUpper());
        WriteRegistryKeys("zorvaks", "Directories");
        QCOMPARE(settings->writes, QStringList({"DDIR=" + folder->path()}));
    }

    // The loop of the location: which windows and messages each case brings. The database window
    // (when it connects) chooses the program folder's catalogue.
    void locationLoop_data()
    {
        QTest::addColumn<QString>("location");
        QTest::addColumn<QString>("connect");
        QTest::addColumn<bool>("windowConnects");
        QTest::addColumn<QList<int>>("answers");
        // The open's own failure question varies with its error, so it is matched by its last
        // sentence and reduced to this placeholder.
        QTest::addColumn<QStringList>("shownBoxes"); // "<open failed>": the open's own question
        // How many times the database window is expected to be shown.
        QTest::addColumn<int>("databaseWindows");

        const QString noLocation =
            "You have not selected a database location\r\nRespond 'OK' to try again or 'CANCEL' to exit program";
        const QString unavailable =
            "Network Database is not available\r\nPlease supply the database connection information";
        // Points into a Nowhere subfolder that does not exist, so the open fails.
        const QString missing = kJet + "<folder>Nowhere/ZorvaksDB.mdb;Mode=ReadWrite";
        QTest::newRow("opens at once") << "<folder>ZorvaksDB.mdb" << kJet + "<folder>ZorvaksDB.mdb;Mode=ReadWrite"
                                       << true << QList<int>{} << QStringList{} << 0;
        // A local file's own message said why; a server is "not available".
        QTest::newRow("file missing, then chosen in the window")
            << "<folder>Nowhere/ZorvaksDB.mdb" << missing << true << QList<int>{vbOK}
            << QStringList{"<open failed>"} << 1;
        // Nothing answers on port 1 of the local host, so the open's question is followed by the
        // "not available" notice and then the window.
        QTest::newRow("server unavailable, then chosen in the window")
            << "zorvaks" << "DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=1;DATABASE=zorvaks;UID=u;PWD=p" << true
            << QList<int>{vbOK} << QStringList{"<open failed>", unavailable} << 1;
        QTest::newRow("failed open without a connection string")
            << "somewhere"
            << "" << true << QList<int>{vbOK} << QStringList{"<open failed>"} << 1;
        // No location and a window that never connects: two windows and two questions, where OK
        // goes round again and Cancel ends with "Program terminated by user".
        QTest::newRow("no location: OK, then cancel")
            << ""
            << "" << false << QList<int>{vbOK, vbCancel}
            << QStringList{noLocation, noLocation, "Program terminated by user"} << 2;
    }
    void locationLoop()
    {
        QFETCH(QString, location);
        QFETCH(QString, connect);
        QFETCH(bool, windowConnects);
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, shownBoxes);
        QFETCH(int, databaseWindows);

        // replace works in place on the fetched copies; the folder path ends in '/', so
        // "<folder>ZorvaksDB.mdb" becomes a file directly inside it.
        gDatabaseLocation = location.replace("<folder>", folder->path());
        gConnectString = connect.replace("<folder>", folder->path());
        // The connection the window leaves when it connects; the final check requires the
        // catalogue to be open on it unless the start ended.
        const QString chosen = kJet + folder->path() + "ZorvaksDB.mdb;Mode=ReadWrite";
        int windowsShownCount = 0;
        upperLayers().showDatabaseWindow = [&] {
            ++windowsShownCount;
            if (windowConnects)
                chooseInDatabaseWindow(chosen, folder->path() + "ZorvaksDB.mdb");
        };
        // Answers are queued before the start and consumed one per box, in order.
        for (int answer : answers)
            boxes->answer(answer);

        bool ended = false;
        // A Cancel ends the start by throwing ProgramEnded, so the QCOMPARE only runs when the
        // loop returns.
        try {
            QCOMPARE(rtnOpenNetworkDatabase(), 0);
        } catch (const ProgramEnded &) {
            ended = true;
        }
        QStringList texts;
        for (const auto &box : boxes->boxes) {
            // The comma after "again" tells this sentence apart from the no-location question,
            // which has none.
            const bool openFailed = box.text.endsWith("Respond 'OK' to try again, or 'CANCEL' to exit program");
            texts << (openFailed ? "<open failed>" : box.text);
            QCOMPARE(box.title, gMessageTitle);
        }
        QCOMPARE(texts, shownBoxes);
        QCOMPARE(windowsShownCount, databaseWindows);
        // The start ends exactly when a Cancel was queued.
        QCOMPARE(ended, answers.contains(vbCancel));
        QCOMPARE(CatalogueOpenOn(chosen), !ended);
    }

    // A first start on a damaged default catalogue says so once; "OK" leads to the database
    // window, not to the same file again.
    void damagedDefaultCatalogueIsToldOnce()
    {
        CloseDatabase();
        // The intact copy elsewhere must be made before the program folder's catalogue is
        // overwritten below.
        const QString elsewhere = placeCatalogueElsewhere();
        // A first start: no connection stored yet.
        gINIdbConnect.clear();
        // Saves the cleared connection group, so no connection is stored and the open counts as a
        // first start.
        rtnSaveINIData(INIGroupConnection, 0);
        {
            QFile file(folder->filePath("ZorvaksDB.mdb"));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // 8192 'x' bytes replace the program folder's catalogue with a file that cannot be
            // read as a database.
            file.write(QByteArray(8192, 'x'));
        }
        boxes->answer(vbOK);
        // The damage is told in a single box, answered OK, and the open still returns 0.
        QCOMPARE(OpenControlDatabase(), 0);
        QCOMPARE(boxes->boxes.size(), 1);
        QVERIFY2(boxes->last().text.contains("ZorvaksDB.mdb' is damaged"), qPrintable(boxes->last().text));
        int windows = 0;
        upperLayers().showDatabaseWindow = [&] {
            ++windows;
            chooseInDatabaseWindow(kJet + elsewhere + ";Mode=ReadWrite", elsewhere);
        };
        QCOMPARE(rtnOpenNetworkDatabase(), 0);
        QCOMPARE(windows, 1);
        // The second start goes straight to the window; the box count stays at the one from the
        // control database open.
        QCOMPARE(boxes->boxes.size(), 1);
        QVERIFY(CatalogueOpenOn(gConnectString));
    }

    void databaseWindowThatConnects()
    {
        const QString elsewhere = placeCatalogueElsewhere();
        // With no location, the start goes to the window, which sets the connection elsewhere and
        // provider 2.
        gDatabaseLocation.clear();
        upperLayers().showDatabaseWindow = [&] {
            chooseInDatabaseWindow(kJet + elsewhere + ";Mode=ReadWrite", elsewhere);
            gProviderID = 2;
        };
        QCOMPARE(rtnOpenNetworkDatabase(), 0);
        // Opened after the window, even when the window had opened it already.
        QVERIFY(CatalogueOpenOn(gConnectString));
        QCOMPARE(boxes->boxes.size(), 0);
        QCOMPARE(main.labels[0], "Using Local Database");
        // The saved location shrinks to the catalogue's folder with a trailing '/'.
        QCOMPARE(gDatabaseLocation, QFileInfo(elsewhere).path() + '/');
    }

    // A catalogue inside the program folder skips the version gate, even when its location differs
    // only in letter case; one elsewhere runs it.
    void versionGateOnlyOutsideTheProgramFolder_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("gate");
        QTest::newRow("program folder") << "<folder>ZorvaksDB.mdb" << false;
        QTest::newRow("program folder, other letter case") << "<FOLDER>ZorvaksDB.mdb" << false;
        QTest::newRow("elsewhere") << "<elsewhere>" << true;
    }
    void versionGateOnlyOutsideTheProgramFolder()
    {
        QFETCH(QString, file);
        QFETCH(bool, gate);
        const QString elsewhere = placeCatalogueElsewhere();
        file.replace("<folder>", folder->path())
            .replace("<FOLDER>", folder->path().toUpper())
            .replace("<elsewhere>", elsewhere);
        gDatabaseLocation = file;
        // The connection always carries the folder in its real case, so only gDatabaseLocation
        // carries the upper case and the gate's choice rests on the location.
        gConnectString = kJet + QString(file).replace(folder->path().toUpper(), folder->path()) + ";Mode=ReadWrite";
        rtnOpenNetworkDatabase();
        QVERIFY(CatalogueOpenOn(gConnectString));
        // "Testing Database Status..." in the run log marks that the gate ran.
        QCOMPARE(test::ReadRunLog().contains("Testing Database Status..."), gate);
    }

    // A catalogue elsewhere that another program takes, or that is damaged, once it has opened: the
    // version gate cannot read the version; the start says why, once (not when the main window's
    // load has said it already), in the gate's own words for a catalogue in use, and ends.
    void catalogueRefusingTheVersionGateEndsTheStart_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("atTheLoad"); // else once the connection is saved, before the gate
        QTest::addColumn<bool>("saidByTheLoad");
        QTest::addColumn<QString>("said"); // the start's box; "" for none
        // The fault is put on the catalogue when the main window is made, and the start's one box
        // uses the text DatabaseInUseNotice returns.
        QTest::newRow("taken at the load") << "locked" << true << false << DatabaseInUseNotice();
        // The load has already told the refusal, so the start shows no box.
        QTest::newRow("taken, said by the load already") << "locked" << true << true << "";
        // The fault comes when the saved connection sets the "Using Local Database" label, after
        // the load, and the box says the catalogue is damaged.
        QTest::newRow("damaged before the gate") << "damaged" << false << false << "is damaged.";
    }
    void catalogueRefusingTheVersionGateEndsTheStart()
    {
        QFETCH(QString, fault);
        QFETCH(bool, atTheLoad);
        QFETCH(bool, saidByTheLoad);
        QFETCH(QString, said);
        const QString path = placeCatalogueElsewhere();
        gDatabaseLocation = QFileInfo(path).path() + '/';
        gConnectString = kJet + path + ";Mode=ReadWrite";
        // Holds the fault on the catalogue from the chosen moment until the reset at the end of
        // the test.
        std::optional<test::CatalogueFault> other;
        // The labels the saved connection writes come right before the gate.
        struct LabelledMainWindow : FakeMainWindow {
            std::function<void()> labelled;
            // Passes every caption on to the fake and fires labelled only for the exact caption
            // "Using Local Database".
            void setDatabaseLabel(int index, const QString &caption) override
            {
                FakeMainWindow::setDatabaseLabel(index, caption);
                if (caption == QLatin1String("Using Local Database") && labelled)
                    labelled();
            }
        } window;
        if (!atTheLoad)
            window.labelled = [&] { other.emplace(fault, path); };
        ForgetMainWindow();
        upperLayers().makeMainWindow = [&]() -> IMainWindow * {
            if (atTheLoad)
                other.emplace(fault, path);
            if (saidByTheLoad)
                NoteCatalogueRefusalTold();
            return &window;
        };
        // The start must end by throwing ProgramEnded, and the recorder must show it ended with
        // code 0.
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, rtnOpenNetworkDatabase());
        QCOMPARE(windowsShown->endedWith, std::optional<int>(0));
        // The fault must have been placed and report no error of its own; on failure its error is
        // printed.
        QVERIFY2(other && other->error().isEmpty(), qPrintable(other ? other->error() : QString()));
        QStringList texts;
        for (const test::ShownBox &box : boxes->boxes)
            texts << box.text;
        QCOMPARE(texts.size(), said.isEmpty() ? 0 : 1);
        if (!said.isEmpty())
            QVERIFY2(texts.first().contains(said), qPrintable(texts.first()));
        // The run log must record that the gate did not test the database.
        QVERIFY(test::ReadRunLog().contains("Database status not tested at this start"));
        other.reset();
        ForgetMainWindow();
    }

private:
    // What the database window leaves after a connection.
    static void chooseInDatabaseWindow(const QString &connect, const QString &location)
    {
        gConnectString = connect;
        gDatabaseLocation = location;
    }
    // A copy of the delivered catalogue outside the program folder; its file path.
    QString placeCatalogueElsewhere()
    {
        const QString path = folder->path() + "shared/cat/ZorvaksDB.mdb";
        // Creates "shared/cat" under the program folder and copies the catalogue only when absent,
        // so repeated calls in one test reuse the same file.
        QDir().mkpath(QFileInfo(path).path());
        if (!QFileInfo::exists(path))
            QFile::copy(folder->filePath("ZorvaksDB.mdb"), path);
        return path;
    }
};

ZV_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
