// Find and Find Next of the main window on the delivered catalogue file.
#include "findchecks.h"

#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestMainMenuFind : public SearchTests {
    Q_OBJECT

private slots:
    void init() { m_fixture = std::make_unique<MainMenuFixture>(); }
    void cleanup() { m_fixture.reset(); }
};

QTEST_MAIN(TestMainMenuFind)
#include "tst_mainmenufind.moc"
