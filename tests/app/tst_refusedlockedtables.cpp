// The window x command table (windowcommands.cpp) on a catalogue on the MariaDB server whose
// tables another session holds locked.
#include "testmain.h"
#include "windowcommands.h"

using namespace zorvaks::test;

class TestRefusedLockedTables : public WindowCommandTests {
    Q_OBJECT
    QList<QPair<CatalogueRefusal, const char *>> refusals() const override
    {
        return {{CatalogueRefusal::TablesLocked, "tables locked"}};
    }
};

ZV_TEST_MAIN(TestRefusedLockedTables)
#include "tst_refusedlockedtables.moc"
