// Find and Find Next of the main window on a server back end: MariaDB through ODBC, where the
// track query runs on the server with its text bound.
#include "findchecks.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"

#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestMainMenuFindServer : public SearchTests {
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

QTEST_MAIN(TestMainMenuFindServer)
#include "tst_mainmenufindserver.moc"
