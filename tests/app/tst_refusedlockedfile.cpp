// The window x command table (windowcommands.cpp) on a catalogue file another program holds
// locked.
#include "testmain.h"
#include "windowcommands.h"

using namespace zorvaks::test;

class TestRefusedLockedFile : public WindowCommandTests {
    Q_OBJECT
    QList<QPair<CatalogueRefusal, const char *>> refusals() const override
    {
        return {{CatalogueRefusal::FileLocked, "locked file"}};
    }
};

ZV_TEST_MAIN(TestRefusedLockedFile)
#include "tst_refusedlockedfile.moc"
