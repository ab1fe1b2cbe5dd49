// The main window's browsing and search on a server back end: MariaDB through ODBC, where the
// album query, the Find of the album on screen, the track search and the purchase row must work
// as on the local file.
#include "findchecks.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"

using namespace zorvaks;
using namespace zorvaks::test;

class TestMainMenuServer : public SearchTests {
    Q_OBJECT

    std::unique_ptr<MariaDbCatalogue> m_catalogue;

private slots:
    void init()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        m_catalogue = std::make_unique<MariaDbCatalogue>(server);
        QString error;
        QVERIFY2(m_catalogue->load(&error), qPrintable(error));
        m_fixture = std::make_unique<MainMenuFixture>(server.odbcConnectString());
    }
    void cleanup()
    {
        m_fixture.reset();
        m_catalogue.reset();
    }
};

QTEST_MAIN(TestMainMenuServer)
#include "tst_mainmenuserver.moc"
