// The window x command table (windowcommands.cpp) on a catalogue file damaged in place while the
// program has it open.
#include "testmain.h"
#include "windowcommands.h"

using namespace zorvaks::test;

class TestRefusedDamagedFile : public WindowCommandTests {
    Q_OBJECT
    QList<QPair<CatalogueRefusal, const char *>> refusals() const override
    {
        return {{CatalogueRefusal::FileDamaged, "damaged file"}};
    }
};

ZV_TEST_MAIN(TestRefusedDamagedFile)
#include "tst_refuseddamagedfile.moc"
