// The window x command table (windowcommands.cpp) on a catalogue on the MariaDB server that stops
// the program's statements at its time limit.
#include "testmain.h"
#include "windowcommands.h"

using namespace zorvaks::test;

class TestRefusedTimeLimit : public WindowCommandTests {
    Q_OBJECT
    QList<QPair<CatalogueRefusal, const char *>> refusals() const override
    {
        return {{CatalogueRefusal::TimeLimit, "time limit"}};
    }
};

ZV_TEST_MAIN(TestRefusedTimeLimit)
#include "tst_refusedtimelimit.moc"
