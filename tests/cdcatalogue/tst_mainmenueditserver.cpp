// The main window's editing on a server back end: MariaDB through ODBC, where a new album, a
// duplicate, a refused entry, tracks, purchase data and the album's delete must work as on the
// local file.
#include "editchecks.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"

using namespace zorvaks;
using namespace zorvaks::test;

class TestMainMenuEditServer : public EditTests {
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

QTEST_MAIN(TestMainMenuEditServer)
#include "tst_mainmenueditserver.moc"
