// The window x command table (windowcommands.cpp) on a catalogue without its tables, or without
// the columns the upgrade adds, while the program has it open: another database or an older
// catalogue copied over the file, the tables renamed or the columns gone on the server.
#include "testmain.h"
#include "windowcommands.h"

using namespace zorvaks::test;

class TestRefusedReplacedCatalogue : public WindowCommandTests {
    Q_OBJECT
    QList<QPair<CatalogueRefusal, const char *>> refusals() const override
    {
        return {{CatalogueRefusal::FileReplaced, "replaced file"},
                {CatalogueRefusal::TablesRenamed, "tables renamed"},
                {CatalogueRefusal::FileOlder, "older catalogue"},
                {CatalogueRefusal::ColumnsGone, "columns gone"}};
    }
};

ZV_TEST_MAIN(TestRefusedReplacedCatalogue)
#include "tst_refusedreplacedcatalogue.moc"
