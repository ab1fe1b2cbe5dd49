// The window x command table (windowcommands.cpp) on a catalogue on the MariaDB server once the
// server is out of reach.
#include "testmain.h"
#include "windowcommands.h"

using namespace zorvaks::test;

class TestRefusedServerDown : public WindowCommandTests {
    Q_OBJECT
    QList<QPair<CatalogueRefusal, const char *>> refusals() const override
    {
        return {{CatalogueRefusal::ServerGone, "server gone"}};
    }
};

ZV_TEST_MAIN(TestRefusedServerDown)
#include "tst_refusedserverdown.moc"
