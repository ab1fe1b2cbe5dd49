// Opening the catalogue: the upgrade and the MP3 folder migration on the older catalogue, the
// error message of a failed open, and a catalogue on the MariaDB server: the delivered server file,
// its upgrade, and the ODBC form.
#include "cataloguefault.h"
#include "controltables.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/mainwindow.h"
#include "core/settingsrow.h"
#include "core/sqldialect.h"
#include "core/upperlayers.h"
#include "fakemainwindow.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "oldcatalogue.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "tcprelay.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <optional>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

QStringList Rows(const QString &path, const QString &sql)
{
    const QString name = QUuid::createUuid().toString();
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        if (!query.exec(sql))
            rows << "<failed: " + query.lastError().text() + ">";
        while (query.next())
            rows << query.value(0).toString();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// The local file and the server back end both offered.
const QList<DataProvider> kChoiceOfBackEnds{{ProviderJet40, "Local Database File", true},
                                            {ProviderOdbc, "MariaDB Server", true, "MariaDB Unicode"}};

} // namespace

class TestCatalogueDb : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<RecordingWindows> m_windows;
    std::unique_ptr<FakeMainWindowFactory> m_mainWindow;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_messages = std::make_unique<ScriptedMessages>();
        m_windows = std::make_unique<RecordingWindows>();
        m_mainWindow = std::make_unique<FakeMainWindowFactory>();
        // The control database as the start-up leaves it on an installation that offers a choice
        // of back ends, where no default catalogue is taken.
        setProviders(kChoiceOfBackEnds);
        QCOMPARE(OpenControlDatabase(), 0);
        gMessageTitle = "Zorvaks Test - Initialization";
    }
    void cleanup()
    {
        CloseDatabase();
        m_mainWindow.reset();
        gControlDB.reset();
        m_windows.reset();
        m_messages.reset();
        m_folder.reset();
    }

    QString cfg() const { return m_folder->filePath("zorvaks.CFG"); }
    void setProviders(const QList<DataProvider> &providers)
    {
        QString error;
        QVERIFY2(WriteDataProviders(cfg(), providers, &error), qPrintable(error));
    }

    // The first open upgrades the older catalogue, labels (and so loads) the main window and moves
    // the legacy MP3 folders; opening the same catalogue again changes nothing.
    void openUpgradesAndMigratesOnce()
    {
        const QString path = m_folder->filePath("ZorvaksDB.mdb");
        QString error;
        QVERIFY2(MakeOlderCatalogue(path, &error), qPrintable(error));
        gConnectString = LocalFileConnectString(ProviderJet40, path);
        gDatabaseLocation = m_folder->path();
        gDatabaseVersion = "from the settings row";

        QCOMPARE(rtnOpenDatabase(), 0);
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        QCOMPARE(m_mainWindow->loads, 1);
        QCOMPARE(MainWindow().databaseLabel(0), QString("Server Database Location:"));
        QCOMPARE(MainWindow().databaseLabel(1), m_folder->path());
        QCOMPARE(gSQLDialect, int(SQLDialectJet));
        QVERIFY(gDatabaseVersion != "from the settings row");
        QVERIFY(cnZorvaks && cnZorvaks->State() == adStateOpen);
        for (const auto *rs : {&rsZorvaks, &rsCDTitles, &rsMyCDs, &rsDVDs, &rsMP3Directories})
            QVERIFY(*rs && (*rs)->State() == adStateClosed);

        const QString folders = "SELECT CDNumber || '/' || DiscNo || '/' || MP3Directory FROM MP3Directories "
                                "ORDER BY CDNumber, DiscNo";
        const QStringList migrated{"OLD-001/1/First Artist\\Double\\CD1\\", "OLD-001/2/First Artist\\Double\\CD2\\",
                                   "OLD-003/1/Third Artist\\Moved\\"};
        QCOMPARE(Rows(path, folders), migrated);
        QCOMPARE(Rows(path, "SELECT DISTINCT BlueRay || '/' || Mono FROM DVDs"), QStringList{"0/0"});
        QCOMPARE(Rows(path, "SELECT name FROM pragma_table_info('DVDs') WHERE pk > 0"), QStringList{"UPCCode"});
        QCOMPARE(Rows(path, "SELECT COUNT(*) FROM pragma_table_info('ZORVAK') WHERE name = 'HasArtwork'"),
                 QStringList{"1"});
        QCOMPARE(Rows(path, "SELECT COUNT(*) FROM pragma_table_info('CDSTORE') WHERE name = 'UpdateDate'"),
                 QStringList{"1"});

        // The same connection again keeps the open one and the recordsets opened on it.
        const Connection *opened = cnZorvaks.get();
        const Recordset *albums = rsZorvaks.get();
        QCOMPARE(rtnOpenDatabase(), 0);
        QCOMPARE(cnZorvaks.get(), opened);
        QCOMPARE(rsZorvaks.get(), albums);
        QCOMPARE(Rows(path, folders), migrated);
        QCOMPARE(m_mainWindow->loads, 1);

        // A folder row the user deleted stays deleted at the next open; the old column keeps its value.
        Rows(path, "DELETE FROM MP3Directories WHERE CDNumber = 'OLD-003'");
        CloseDatabase();
        QCOMPARE(rtnOpenDatabase(), 0);
        QCOMPARE(Rows(path, folders), migrated.mid(0, 2));
        QCOMPARE(Rows(path, "SELECT MP3Directory1 FROM ZORVAK WHERE CDNumber = 'OLD-003'"),
                 QStringList{"Third Artist\\Legacy\\"});
        QCOMPARE(Rows(path, "SELECT MP3Migrated FROM INIFile"), QStringList{"-1"});
    }

    // A write-protected catalogue opens without a write, also one whose folders are still to move.
    void readOnlyCatalogueOpensWithoutWriting()
    {
        const QString path = m_folder->filePath("ZorvaksDB.mdb");
        QString error;
        QVERIFY2(MakeOlderCatalogue(path, &error), qPrintable(error));
        gConnectString = LocalFileConnectString(ProviderJet40, path);
        gDatabaseLocation = m_folder->path();
        QCOMPARE(rtnOpenDatabase(), 0);
        CloseDatabase();
        Rows(path, "DELETE FROM MP3Directories");
        Rows(path, "UPDATE INIFile SET MP3Migrated = 0");
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        QCOMPARE(rtnOpenDatabase(), 0);
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        QVERIFY(cnZorvaks->isReadOnly());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
        QCOMPARE(Rows(path, "SELECT COUNT(*) FROM MP3Directories"), QStringList{"0"});
    }

    // Another program that takes the catalogue once it is open, while the main window loads (and
    // tells the user so), leaves the open standing: the start-up's own bookkeeping on it waits for
    // a later start rather than ask a second time to try again or end the program.
    void lockTakenWhileTheMainWindowLoads()
    {
        const QString path = m_folder->filePath("ZorvaksDB.mdb");
        gConnectString = LocalFileConnectString(ProviderJet40, path);
        gDatabaseLocation = m_folder->path();
        std::optional<CatalogueFault> other;
        FakeMainWindow main;
        upperLayers().makeMainWindow = [&other, &main, path]() -> IMainWindow * {
            other.emplace(QStringLiteral("locked"), path);
            return &main;
        };
        QCOMPARE(rtnOpenDatabase(), 0);
        QVERIFY2(other && other->error().isEmpty(), qPrintable(other ? other->error() : QString()));
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        QVERIFY(cnZorvaks && cnZorvaks->State() == adStateOpen);
        other.reset();
        ForgetMainWindow();
    }

    // The local default catalogue is taken only when it is the one sensible choice.
    void defaultDatabase_data()
    {
        QTest::addColumn<QList<int>>("supported");
        QTest::addColumn<bool>("filePresent");
        QTest::addColumn<QString>("provider"); // of the expected connection; "" for none
        QTest::newRow("one jet 4.0 provider") << QList<int>{2} << true << "Microsoft.Jet.OLEDB.4.0";
        QTest::newRow("one jet 3.51 provider") << QList<int>{1} << true << "Microsoft.Jet.OLEDB.3.51";
        QTest::newRow("two providers") << QList<int>{2, 5} << true << "";
        QTest::newRow("one sql server provider") << QList<int>{3} << true << "";
        QTest::newRow("one odbc provider") << QList<int>{5} << true << "";
        QTest::newRow("none supported") << QList<int>{} << true << "";
        QTest::newRow("no catalogue file") << QList<int>{2} << false << "";
    }
    void defaultDatabase()
    {
        QFETCH(QList<int>, supported);
        QFETCH(bool, filePresent);
        QFETCH(QString, provider);
        QList<DataProvider> providers;
        for (int id = 1; id <= 5; ++id)
            providers << DataProvider{id, "Type " + QString::number(id), supported.contains(id), "D"};
        setProviders(providers);
        if (!filePresent)
            QVERIFY(QFile::remove(m_folder->filePath("ZorvaksDB.mdb")));

        GetDefaultDatabase();
        QVERIFY(m_messages->boxes.isEmpty());
        if (provider.isEmpty()) {
            QCOMPARE(gConnectString, QString());
            QCOMPARE(gProviderID, -1);
            QCOMPARE(StoredSetting(cfg(), "dbConnect"), QString());
            QVERIFY(!cnZorvaks);
            return;
        }
        const QString expected = "Provider=" + provider +
                                 ";Persist Security Info=False;Data Source=" + m_folder->path() +
                                 "ZorvaksDB.mdb;Mode=ReadWrite";
        QCOMPARE(gConnectString, expected);
        QCOMPARE(gProviderID, supported.first());
        QCOMPARE(StoredSetting(cfg(), "dbConnect"), expected);
        QCOMPARE(StoredSetting(cfg(), "ProviderIndex"), QString::number(supported.first()));
        QCOMPARE(m_mainWindow->loads, 1);
    }

    // Only a connection that opened is stored for the next start.
    void builtConnectionIsStoredOnlyWhenItOpens()
    {
        QString missing = m_folder->filePath("Nowhere/ZorvaksDB.mdb");
        m_messages->answer(vbOK);
        QVERIFY(rtnBuildConnection(ProviderJet40, missing, "", "", "") != 0);
        QCOMPARE(StoredSetting(cfg(), "dbConnect"), QString());

        QString present = m_folder->filePath("ZorvaksDB.mdb");
        QCOMPARE(rtnBuildConnection(ProviderJet40, present, "", "", ""), 0);
        QCOMPARE(StoredSetting(cfg(), "dbConnect"), LocalFileConnectString(ProviderJet40, present));
        QCOMPARE(StoredSetting(cfg(), "ProviderIndex"), QString("2"));
    }

    // Another catalogue opened while the main window is loaded (the database window's choice): the
    // window stops its readings of the first while the first is still the one open; opening the
    // catalogue already open stops nothing.
    void otherCatalogueStopsTheWindowsReadings()
    {
        QString first = m_folder->filePath("ZorvaksDB.mdb");
        QString other = m_folder->filePath("Other.mdb");
        QVERIFY(QFile::copy(first, other));
        QCOMPARE(rtnBuildConnection(ProviderJet40, first, "", "", ""), 0);
        const QString firstConnect = gConnectString;
        QCOMPARE(m_mainWindow->loads, 1);
        QCOMPARE(rtnBuildConnection(ProviderJet40, first, "", "", ""), 0);
        QCOMPARE(m_mainWindow->window().readingsStoppedOn, QStringList());

        QCOMPARE(rtnBuildConnection(ProviderJet40, other, "", "", ""), 0);
        QCOMPARE(m_mainWindow->window().readingsStoppedOn, QStringList{firstConnect});
        QCOMPARE(cnZorvaks->ConnectionString, gConnectString);
        QVERIFY(gConnectString != firstConnect);
    }

    // A catalogue that cannot be opened ends in the open's own question, which names the server
    // and the cause and never the password; OK hands the error back (to the database window),
    // Cancel ends the program. A missing file is never made.
    void failedOpen_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("missing file") << "missing" << QStringList{"ZorvaksDB.mdb"};
        QTest::newRow("empty file") << "empty"
                                    << QStringList{"The catalogue file '", "Empty/ZorvaksDB.mdb' cannot be used:",
                                                   "The database does not hold the catalogue's tables."};
        QTest::newRow("server down") << "DRIVER=MariaDB Unicode;SERVER=127.0.0.1;PORT=1;DATABASE=none;UID=x;PWD=y"
                                     << QStringList{"The catalogue database 'none' on the server '127.0.0.1'"};
        MariaDbServer server = MariaDbServer::fromEnvironment();
        const QString onServer = "' on the server '" + server.host + "' cannot be used:";
        MariaDbServer wrong = server;
        wrong.password += "wrong";
        QTest::newRow("wrong password") << (server.configured() ? wrong.odbcConnectString() : QString())
                                        << QStringList{server.database + onServer, "Access denied"};
        MariaDbServer noRights = server;
        noRights.database = "mysql";
        QTest::newRow("account without rights") << (server.configured() ? noRights.odbcConnectString() : QString())
                                                << QStringList{"mysql" + onServer, "command denied"};
        QTest::newRow("database without the tables")
            << (server.configured() ? "fresh" : QString())
            << QStringList{onServer, "'DVDs'", "The database does not hold the catalogue's tables."};
    }
    void failedOpen()
    {
        QFETCH(QString, connect);
        QFETCH(QStringList, named);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        if (connect.isEmpty())
            ZV_REQUIRE_MARIADB(server);
        const QString path = m_folder->filePath("Elsewhere/ZorvaksDB.mdb");
        std::optional<FreshMariaDb> fresh;
        if (connect == "fresh") {
            fresh.emplace(server);
            QVERIFY(fresh->created());
            connect = fresh->server().odbcConnectString();
        }
        if (connect == "empty") {
            QVERIFY(QDir().mkpath(m_folder->filePath("Empty")));
            QFile empty(m_folder->filePath("Empty/ZorvaksDB.mdb"));
            QVERIFY(empty.open(QIODevice::WriteOnly));
            connect = LocalFileConnectString(ProviderJet40, empty.fileName());
        }
        gConnectString = connect == "missing" ? LocalFileConnectString(ProviderJet40, path) : connect;

        m_messages->answer(vbOK);
        const int result = rtnOpenDatabase();
        QVERIFY(result != 0);
        QCOMPARE(m_messages->boxes.size(), 1);
        const ShownBox box = m_messages->last();
        QVERIFY2(box.text.endsWith("\r\nRespond 'OK' to try again, or 'CANCEL' to exit program"), qPrintable(box.text));
        for (const QString &part : named)
            QVERIFY2(box.text.contains(part), qPrintable(box.text));
        if (!server.password.isEmpty())
            QVERIFY(!box.text.contains(server.password));
        QCOMPARE(box.style, vbOKCancel | vbExclamation);
        QCOMPARE(box.title, gMessageTitle);
        QCOMPARE(m_mainWindow->loads, 0);
        QVERIFY(!QFile::exists(path));

        m_messages->answer(vbCancel);
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, rtnOpenDatabase());
        QCOMPARE(m_messages->last().text, QString("Program terminated by user"));
        QVERIFY(!QFile::exists(path));
    }

    // The build's server catalogue, loaded with the MariaDB client into a new database as a user
    // does, opens as the program's catalogue; an older one is upgraded on its first open, and the
    // next open finds nothing to do.
    void deliveredServerCatalogueOpens_data()
    {
        QTest::addColumn<QStringList>("aging");
        QTest::newRow("as delivered") << QStringList();
        QTest::newRow("older") << QStringList{"ALTER TABLE DVDs DROP COLUMN BlueRay, DROP COLUMN Mono, DROP PRIMARY KEY, "
                                              "ADD CONSTRAINT PRIMARY KEY (Title)",
                                              "ALTER TABLE ZORVAK DROP COLUMN HasArtwork",
                                              "ALTER TABLE CDSTORE DROP COLUMN UpdateDate",
                                              "ALTER TABLE INIFile DROP COLUMN MP3Migrated"};
    }
    void deliveredServerCatalogueOpens()
    {
        QFETCH(QStringList, aging);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        FreshMariaDb fresh(server);
        QVERIFY(fresh.created());
        QString error;
        QVERIFY2(fresh.loadDeliveredCatalogue(&error), qPrintable(error));
        QVERIFY2(fresh.run(aging, &error), qPrintable(error));

        gConnectString = fresh.server().odbcConnectString();
        gDatabaseLocation = fresh.server().database;
        for (int open = 1; open <= 2; ++open) {
            QCOMPARE(rtnOpenDatabase(), 0);
            QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
            QCOMPARE(gSQLDialect, int(SQLDialectMySQL));
            Recordset rs;
            rs.Open("SELECT COUNT(*) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND "
                    "CONCAT(TABLE_NAME, '.', COLUMN_NAME) IN ('DVDs.BlueRay', 'DVDs.Mono', 'ZORVAK.HasArtwork', "
                    "'CDSTORE.UpdateDate', 'INIFile.MP3Migrated')",
                    *cnZorvaks, adOpenStatic, adLockReadOnly);
            QCOMPARE(rs.Fields(0).toInt(), 5);
            rs.Close();
            rs.Open(CleanSQL("SELECT [SPAR Code] FROM CDSPAR WHERE ID = 1"), *cnZorvaks, adOpenStatic, adLockReadOnly);
            QVERIFY(!rs.Eof());
            QVERIFY(!rs.Fields("SPAR Code").toString().isEmpty());
            rs.Close();
            CloseDatabase();
        }
    }

    // The delivered schema on the server, reached through the catalogue's ODBC connection form
    // (which names no port: the relay carries the driver's default port to the test server).
    void opensOnMariaDbThroughOdbcForm()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        TcpRelay relay(3306, server.host, server.port.toUShort());
        if (!relay.isListening() && server.port != "3306")
            QSKIP(qPrintable("the ODBC form needs the server's default port 3306: " + relay.errorString()));
        MariaDbCatalogue catalogue(server);
        QString error;
        QVERIFY2(catalogue.load(&error), qPrintable(error));

        setProviders({{2, "Local Database File", true}, {5, "MariaDB Server", true, server.odbcDriver}});
        QString database = catalogue.server().database;
        gDatabaseLocation = database;
        QCOMPARE(rtnBuildConnection(ProviderOdbc, database, server.password, server.host, server.user), 0);
        QCOMPARE(gConnectString, "DRIVER=" + server.odbcDriver + ";SERVER=" + server.host +
                                     ";DATABASE=" + catalogue.server().database + ";UID=" + server.user +
                                     ";PWD=" + server.password + ";OPTION=165932");
        QCOMPARE(StoredSetting(cfg(), "dbConnect"), gConnectString);
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        QCOMPARE(gSQLDialect, int(SQLDialectMySQL));
        QCOMPARE(MainWindow().databaseLabel(1), catalogue.server().database);
        Recordset rs;
        rs.Open(CleanSQL("SELECT [SPAR Code] FROM CDSPAR WHERE ID = 1"), *cnZorvaks, adOpenStatic, adLockReadOnly);
        QVERIFY(!rs.Eof());
        QVERIFY(!rs.Fields("SPAR Code").toString().isEmpty());
    }
};

ZV_TEST_MAIN(TestCatalogueDb)
#include "tst_cataloguedb.moc"
