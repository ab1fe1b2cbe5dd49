// The window x command table (windowcommands.cpp) on a catalogue without its tables, or without
// the columns the upgrade adds, while the program has it open: another database or an older
// catalogue copied over the file, the tables renamed or the columns gone on the server (also on a
// server that gives its messages in German); and without a column a command reads from a table it
// reads whole, renamed in the file or on the server.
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
                {CatalogueRefusal::ColumnsGone, "columns gone"},
                {CatalogueRefusal::ColumnsGoneInGerman, "columns gone, German messages"},
                {CatalogueRefusal::FileColumnRenamed, "a column renamed in the file"},
                {CatalogueRefusal::ServerColumnRenamed, "a column renamed on the server"}};
    }
};

ZV_TEST_MAIN(TestRefusedReplacedCatalogue)
#include "tst_refusedreplacedcatalogue.moc"
