// The record commands of one slot over a small form of stores: a refused Modify, rows that are
// empty or closed, and the count after a delete. (The saves are tried on the windows.)
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "datawindowfixture.h"
#include "fatalcheck.h"
#include "framework/frameworkglobals.h"
#include "framework/navigation.h"
#include "framework/recordcommands.h"
#include "framework/storerecord.h"
#include "platform/adodb.h"
#include "platform/vberror.h"
#include "testmain.h"

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace zorvaks;
using namespace zorvaks::test;

namespace recordcommandstest {

constexpr int StoreSlot = 3;

// The stores by name in one slot, the description their only field.
class StoreForm : public QWidget, public RecordFields {
public:
    StoreForm()
    {
        setObjectName(QStringLiteral("frmRecordCommandsTest"));
        txtDescription = new QLineEdit(this);
        txtDescription->setObjectName(QStringLiteral("txtDescription"));
        (new QVBoxLayout(this))->addWidget(txtDescription);
    }

    void open()
    {
        rows.Close();
        OpenStores(rows, CatalogueConnection());
        DataControl(DataActionReset, rows, StoreSlot);
        commands.display();
    }

    QWidget *form() override { return this; }
    int slot() const override { return StoreSlot; }
    Recordset *records() override { return &rows; }
    void DisplayFields() override
    {
        if (failDisplay)
            throw VbError(VbErr::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
        commands.display();
    }
    void showRecord(Recordset &shown) override
    {
        txtDescription->setText(shown.Fields(QStringLiteral("Description")).toString());
    }
    void showEmptyList() override { ++emptyLists; }
    void rowMissing() override { ++missingRows; }
    bool beginModify() override
    {
        if (failModify)
            throw VbError(VbErr::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
        return !refuseModify;
    }
    void editBegun(bool) override { ++editsBegun; }

    Recordset rows;
    RecordCommands commands{*this};
    QLineEdit *txtDescription = nullptr;
    bool refuseModify = false;
    bool failModify = false;
    bool failDisplay = false;
    int emptyLists = 0;
    int missingRows = 0;
    int editsBegun = 0;
};

} // namespace recordcommandstest

using recordcommandstest::StoreForm;
using recordcommandstest::StoreSlot;

class TestRecordCommands : public QObject {
    Q_OBJECT

    std::unique_ptr<DataWindowFixture> f;
    std::unique_ptr<StoreForm> form;

    // Stores "Store 1" to "Store 3" (IDs 1 to 3), shown from the first.
    void openStores(int count = 3)
    {
        for (int id = 1; id <= count; ++id)
            f->exec(QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (?, ?)"),
                    {id, QStringLiteral("Store %1").arg(id)});
        form = std::make_unique<StoreForm>();
        form->open();
    }
    QString shown() const { return form->txtDescription->text(); }
    int mode() const { return RecordModeOf(StoreSlot); }

private slots:
    void init()
    {
        f = std::make_unique<DataWindowFixture>();
        gMessageTitle = QStringLiteral("Stores");
    }
    void cleanup()
    {
        form.reset();
        f.reset();
    }

    void refusedModifyStaysInView()
    {
        openStores();
        form->refuseModify = true;
        form->commands.modifyRecord();
        QCOMPARE(mode(), int(RecordModeView));
        QCOMPARE(form->editsBegun, 0);
        form->refuseModify = false;
        form->commands.modifyRecord();
        QCOMPARE(mode(), int(RecordModeModify));
        QCOMPARE(form->editsBegun, 1);
    }

    // Support searches the run logs by these locations: Modify's and a move's keep the blank
    // after the colon.
    void failuresEndUnderTheirLocations()
    {
        openStores();
        form->failModify = true;
        QCOMPARE(FatalLocationOf([&] { form->commands.modifyRecord(); }),
                 QStringLiteral("frmRecordCommandsTest: mnuModify"));
        form->failDisplay = true;
        QCOMPARE(FatalLocationOf([&] { form->commands.move(DataActionNext); }),
                 QStringLiteral("frmRecordCommandsTest: RecordData"));
    }

    void emptyListIsNotRead()
    {
        openStores(0);
        QCOMPARE(mode(), int(RecordModeEmpty));
        QCOMPARE(form->emptyLists, 1);
        QCOMPARE(form->missingRows, 0);
    }

    // Rows closed under a view are missing like a list without a current row: the slot becomes
    // empty, and a New has no row to return to and counts the list empty.
    void closedRowsAreMissing()
    {
        openStores();
        QCOMPARE(mode(), int(RecordModeView));
        form->rows.Close();
        form->commands.display();
        QCOMPARE(form->missingRows, 1);
        QCOMPARE(mode(), int(RecordModeEmpty));
        RecordCountOf(StoreSlot) = 3;
        form->commands.newRecord();
        QCOMPARE(mode(), int(RecordModeNew));
        QVERIFY(RecordBookmarkOf(StoreSlot).isNull());
        QCOMPARE(RecordCountOf(StoreSlot), 0);
    }

    void deleteCounts()
    {
        openStores();
        f->messages.answer(vbNo);
        form->commands.deleteRecord();
        QCOMPARE(RecordCountOf(StoreSlot), 3);
        QCOMPARE(shown(), QStringLiteral("Store 1"));
        f->messages.answer(vbYes);
        form->commands.deleteRecord();
        QCOMPARE(RecordCountOf(StoreSlot), 2);
        QCOMPARE(shown(), QStringLiteral("Store 2"));
        QCOMPARE(mode(), int(RecordModeView));
    }
};

ZV_TEST_MAIN(TestRecordCommands)
#include "tst_recordcommands.moc"
