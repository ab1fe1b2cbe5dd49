// The main window's browsing and search on a server back end: MariaDB through ODBC, where the
// album query, the Find of the album on screen, the track search and the purchase row must work
// as on the local file.
#include "findchecks.h"
#include "serverfixture.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestMainMenuServer : public SearchTests {
    Q_OBJECT

    ServerFixture m_server;

private slots:
    void init()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        QString error;
        QVERIFY2(m_server.open(server, m_fixture, &error), qPrintable(error));
    }
    void cleanup() { m_server.close(m_fixture); }
};

ZV_TEST_MAIN(TestMainMenuServer)
#include "tst_mainmenuserver.moc"
