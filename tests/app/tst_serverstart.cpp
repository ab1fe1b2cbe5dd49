// The real program started on a catalogue on the MariaDB server through its stored connection:
// the delivered server catalogue opens, and a server database that cannot serve is named with
// its cause, without a fatal end.
#include "controltables.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "programundertest.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

using namespace zorvaks::test;

namespace {

// The delivered catalogue in the fresh database; the program's control file offers the server
// alone and holds the connection (to that database) as stored. False with the reason.
bool prepareServerStart(const FreshMariaDb &fresh, const ProgramUnderTest &program, const QString &connect,
                        QString *error)
{
    if (!fresh.created()) {
        *error = QStringLiteral("no database could be made on the test server");
        return false;
    }
    const QString cfg = program.folder.filePath("zorvaks.CFG");
    return fresh.loadDeliveredCatalogue(error) &&
           WriteDataProviders(cfg, {{5, "MySQL / MariaDB (ODBC)", true, fresh.server().odbcDriver}}, error) &&
           StoreConnection(cfg, 5, connect, error);
}

} // namespace

class TestServerStart : public QObject {
    Q_OBJECT
private slots:
    void startUp_data()
    {
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QStringList>("expectedLines");
        QTest::newRow("delivered server catalogue") << true << QStringList{"main window shown"};
        QTest::newRow("database without the tables")
            << false
            << QStringList{"' on the server '", "' cannot be used:",
                           "The database does not hold the catalogue's tables.", "message: Program terminated by user"};
    }
    void startUp()
    {
        QFETCH(bool, loaded);
        QFETCH(QStringList, expectedLines);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        FreshMariaDb fresh(server);
        QVERIFY(fresh.created());
        QString error;
        if (loaded)
            QVERIFY2(fresh.loadDeliveredCatalogue(&error), qPrintable(error));

        ProgramUnderTest program;
        const QString cfg = program.folder.filePath("zorvaks.CFG");
        QVERIFY2(WriteDataProviders(cfg,
                                    {{2, "Local Database File (Jet 4.0)", true},
                                     {5, "MySQL / MariaDB (ODBC)", true, server.odbcDriver}},
                                    &error),
                 qPrintable(error));
        const QString connect = fresh.server().odbcConnectString();
        QVERIFY2(StoreConnection(cfg, 5, connect, &error), qPrintable(error));

        auto run = program.start("1");
        QVERIFY(run->waitForFinished(60000));
        const QString out = QString::fromUtf8(run->readAllStandardOutput());
        QVERIFY2(run->exitStatus() == QProcess::NormalExit, qPrintable(out));
        QCOMPARE(run->exitCode(), 0);
        qsizetype at = 0;
        for (const QString &line : expectedLines) {
            at = out.indexOf(line, at);
            QVERIFY2(at >= 0, qPrintable(line + "\n--- not in ---\n" + out));
        }
        if (!loaded)
            QVERIFY2(out.contains("'" + fresh.server().database + "' on the server '" + server.host + "'"), qPrintable(out));
        QVERIFY(!out.contains(server.password));
        QVERIFY(!program.fileContent("zorvaks.log").contains(server.password.toUtf8()));
        // The stored connection stays what it was: the next start tries the same server.
        QCOMPARE(StoredSetting(cfg, "dbConnect"), connect);
    }

    // The program ends through its event loop (here the start-up tests' hook) while the type-ahead
    // lists are still read from the server: another session's lock on the tracks holds their
    // reading up. The reading is stopped and waited for before the application object goes, so the
    // program ends at once and cleanly instead of crashing in the database client afterwards.
    void endWhileAListIsRead()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        FreshMariaDb fresh(server);
        ProgramUnderTest program;
        QString error;
        QVERIFY2(prepareServerStart(fresh, program, fresh.server().odbcConnectString(), &error), qPrintable(error));

        QVERIFY2(fresh.run({"LOCK TABLES CDTitles WRITE"}, &error), qPrintable(error));
        const auto unlock = qScopeGuard([&fresh, &error] { fresh.run({"UNLOCK TABLES"}, &error); });
        QElapsedTimer clock;
        clock.start();
        auto run = program.start("1");
        QVERIFY(run->waitForFinished(60000));
        const QString out = QString::fromUtf8(run->readAllStandardOutput() + run->readAllStandardError());
        QVERIFY2(run->exitStatus() == QProcess::NormalExit, qPrintable(out));
        QCOMPARE(run->exitCode(), 0);
        QVERIFY2(out.contains("main window shown"), qPrintable(out));
        // Unstopped, the reading would wait for the lock until the test let it go.
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
    }

    // A start while another session holds the catalogue's tables, through an account whose
    // statements the server stops at its time limit before the wait for the lock is over: the
    // catalogue is in use, to be tried again later, and the start says so; it offers no other
    // catalogue and keeps the stored connection.
    void startWhileTheServerStopsStatements()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        FreshMariaDb fresh(server);
        const MariaDbServer limited = fresh.server().withStatementTimeLimit();
        QVERIFY2(!limited.user.isEmpty(), "the test server has no account with a time limit (scripts/mariadb.sh)");
        ProgramUnderTest program;
        const QString connect = limited.odbcConnectString();
        QString error;
        QVERIFY2(prepareServerStart(fresh, program, connect, &error), qPrintable(error));

        QVERIFY2(fresh.run({"LOCK TABLES ZORVAK WRITE, CDTitles WRITE, MyCDs WRITE, INIFile WRITE"}, &error),
                 qPrintable(error));
        const auto unlock = qScopeGuard([&fresh, &error] { fresh.run({"UNLOCK TABLES"}, &error); });
        auto run = program.start("1");
        QVERIFY(run->waitForFinished(60000));
        const QString out = QString::fromUtf8(run->readAllStandardOutput() + run->readAllStandardError());
        QVERIFY2(run->exitStatus() == QProcess::NormalExit, qPrintable(out));
        QVERIFY2(out.contains(" is in use by another program or user at the moment. Try again") &&
                     out.contains("Respond 'OK' to try again"),
                 qPrintable(out));
        QVERIFY2(!out.contains("window: frmDatabase") && !out.contains("' cannot be used:") &&
                     !out.contains("Unexpected Error"),
                 qPrintable(out));
        QCOMPARE(StoredSetting(program.folder.filePath("zorvaks.CFG"), "dbConnect"), connect);
    }
};

ZV_TEST_GUILESS_MAIN(TestServerStart)
#include "tst_serverstart.moc"
