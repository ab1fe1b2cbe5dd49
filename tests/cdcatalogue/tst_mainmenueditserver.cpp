// The main window's editing on a server back end: MariaDB through ODBC, where a new album, a
// duplicate, a refused entry, tracks, purchase data and the album's delete must work as on the
// local file.
#include "editchecks.h"
#include "serverfixture.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestMainMenuEditServer : public EditTests {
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

ZV_TEST_MAIN(TestMainMenuEditServer)
#include "tst_mainmenueditserver.moc"
