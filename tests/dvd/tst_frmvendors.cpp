// The stores window on an empty and on a filled store table: new numbers, the update date, the
// duplicate name, what is shown after a save, Return, and deleting a store still in use.
#include "buttonnames.h"
#include "closebox.h"
#include "core/appglobals.h"
#include "core/settingsrow.h"
#include "dvd/frmvendors.h"
#include "dvdfixture.h"
#include "standincommands.h"
#include "framework/setuplogic.h"
#include "framework/toolbar.h"
#include "platform/adodb.h"
#include "keyboardtypist.h"
#include "testmain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestFrmVendors : public QObject {
    Q_OBJECT

    std::unique_ptr<DvdFixture> f;
    std::unique_ptr<frmVendors> w;

    void open()
    {
        w = std::make_unique<frmVendors>();
        w->show();
        QCOMPARE(zorvaks::test::UnnamedButtons(w.get()).join(u','), QString());
        QCOMPARE(zorvaks::test::BadlyNamedControls(w.get()).join(u'\n'), QString());
    }
    bool enabled(const char *key) { return ToolbarButton(w.get(), QString::fromLatin1(key))->isEnabled(); }
    QString today() const { return QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")); }

private slots:
    void init() { f = std::make_unique<DvdFixture>(); }
    void cleanup()
    {
        w.reset();
        f.reset();
    }

    void emptyTable()
    {
        open();
        QCOMPARE(gRecordMode[0], int(RecordModeEmpty));
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Dataset is Empty"));
        QVERIFY(enabled("new") && enabled("return"));
        QVERIFY(!enabled("modify") && !enabled("save") && !enabled("cancel") && !enabled("delete") &&
                !enabled("movenext"));
        QVERIFY(w->txtSource->text().isEmpty());
        // Cancel while adding leaves the window empty.
        w->mnuNew_Click();
        w->txtSource->setText("Corner Video");
        f->messages.answer(vbYes);
        w->mnuCancel_Click();
        QCOMPARE(gRecordMode[0], int(RecordModeEmpty));
        // The first store gets number 1.
        w->mnuNew_Click();
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        w->txtSource->setText("Corner Video");
        QVERIFY(enabled("save"));
        w->mnuSave_Click();
        QCOMPARE(f->value("SELECT ID FROM CDSTORE").toInt(), 1);
        QCOMPARE(gRecordMode[0], int(RecordModeView));
        QCOMPARE(gRecordCount[0], 1);
        QCOMPARE(w->txtID->text(), QStringLiteral("1"));
        QCOMPARE(w->txtUpdateDate->text(), today());
    }

    void keysTypedRightAfterTabLand()
    {
        f->exec("INSERT INTO CDSTORE (ID, Description, UpdateDate) VALUES (2, 'Mail Order', '2020-01-02 00:00:00')");
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->mnuModify_Click();
        // The user clicks into the locked number, then tabs to the name and types at 60 ms a key,
        // through the pause after the prompt.
        w->txtID->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w->txtID->hasFocus());
        f->pauseAsDelivered();
        KeyboardTypist::type(QStringLiteral("\tCorner Video"), 0, 60);
        QTRY_COMPARE(w->txtSource->text(), QStringLiteral("Corner Video"));
        QCOMPARE(w->txtID->text(), QStringLiteral("2"));
    }

    // Adding a store: the number and the update date are the program's, locked and out of the
    // Tab order, so Tab keeps the keyboard in the name, the one open field.
    void tabStaysInTheOnlyOpenField()
    {
        open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->mnuNew_Click();
        QTRY_VERIFY(w->txtSource->hasFocus());
        KeyboardTypist::type(QStringLiteral("Corner\t Video"), 0, 60);
        QTRY_COMPARE(w->txtSource->text(), QStringLiteral("Corner Video"));
        QVERIFY(w->txtSource->hasFocus());
        QVERIFY(w->txtUpdateDate->text().isEmpty());
    }

    // Another user renamed the store since it was shown: said, the edit kept until the user asks
    // for the stored store.
    void storeChangedByAnotherUser()
    {
        f->exec("INSERT INTO CDSTORE (ID, Description, UpdateDate) VALUES (2, 'Mail Order', '2020-01-02 00:00:00')");
        open();
        w->mnuModify_Click();
        w->txtSource->setText("Mine");
        Connection other;
        other.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") +
                   f->folder.filePath(QStringLiteral("ZorvaksDB.mdb")));
        other.Execute(QStringLiteral("UPDATE CDSTORE SET Description = 'Theirs' WHERE ID = 2"));
        f->messages.clear();
        f->messages.answer(vbNo);
        w->mnuSave_Click();
        QVERIFY2(f->messages.last().text.startsWith(QStringLiteral("Another user has changed this record")),
                 qPrintable(f->messages.last().text));
        QCOMPARE(gRecordMode[0], int(RecordModeModify));
        QCOMPARE(w->txtSource->text(), QStringLiteral("Mine"));
        f->messages.answer(vbYes);
        w->mnuSave_Click();
        QCOMPARE(gRecordMode[0], int(RecordModeView));
        QCOMPARE(w->txtSource->text(), QStringLiteral("Theirs"));
        QCOMPARE(f->value("SELECT Description FROM CDSTORE WHERE ID = 2").toString(), QStringLiteral("Theirs"));
    }

    // Entering a text box selects its text, however the focus came; the web items of the Help menu
    // open their addresses.
    void fieldEntryAndWebItems()
    {
        f->exec("INSERT INTO CDSTORE (ID, Description, UpdateDate) VALUES (2, 'Mail Order', '2020-01-02 00:00:00')");
        gWebAddress2 = QStringLiteral("https://www.example.org/stores");
        StandInCommands commands;
        commands.add(QStringLiteral("xdg-open"));
        open();
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->mnuModify_Click();
        w->txtSource->setFocus(Qt::MouseFocusReason);
        QCOMPARE(w->txtSource->selectedText(), QStringLiteral("Mail Order"));
        auto *web = w->findChild<QAction *>(QStringLiteral("mnuWeb2"));
        QVERIFY(web && web->isVisible());
        web->trigger();
        const std::optional<QStringList> opened = commands.waitForCall(QStringLiteral("xdg-open"));
        QVERIFY(opened);
        QCOMPARE(opened->value(0), gWebAddress2);
    }

    // A Modify adds no row: without a row to return to, the save shows the first store and the
    // count stays.
    void modifyWithoutBookmarkKeepsCount()
    {
        f->exec("INSERT INTO CDSTORE (ID, Description, UpdateDate) VALUES (2, 'Mail Order', '2020-01-02 00:00:00'), "
                "(7, 'Corner Video', '2019-05-06 00:00:00')");
        open();
        w->RecordData(3);
        w->mnuModify_Click();
        gRecordBookmark[0] = QVariant();
        w->txtSource->setText("Mail Order Club");
        w->mnuSave_Click();
        QCOMPARE(f->value("SELECT COUNT(*) FROM CDSTORE WHERE Description = 'Mail Order Club'").toInt(), 1);
        QCOMPARE(gRecordMode[0], int(RecordModeView));
        QCOMPARE(gRecordCount[0], 2);
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Record 1 of 2"));
        QCOMPARE(w->txtSource->text(), QStringLiteral("Corner Video"));
    }

    void filledTable()
    {
        f->exec("INSERT INTO CDSTORE (ID, Description, UpdateDate) VALUES (2, 'Mail Order', '2020-01-02 00:00:00'), "
                "(7, 'Corner Video', '2019-05-06 00:00:00')");
        open();
        QCOMPARE(w->txtSource->text(), QStringLiteral("Corner Video"));
        QCOMPARE(w->txtUpdateDate->text(), QStringLiteral("05/06/2019"));
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Record 1 of 2"));
        // Clicking into a field while browsing marks nothing.
        QVERIFY(!enabled("save"));

        // A new store: MAX(ID) + 1 though lower numbers are free; then the first store is shown,
        // counted as the first.
        w->RecordData(3);
        w->mnuNew_Click();
        w->txtSource->setText("Video Barn");
        w->mnuSave_Click();
        QCOMPARE(f->value("SELECT ID FROM CDSTORE WHERE Description = 'Video Barn'").toInt(), 8);
        QCOMPARE(w->txtSource->text(), QStringLiteral("Corner Video"));
        QCOMPARE(gRecordCount[0], 3);
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Record 1 of 3"));

        // A changed store is shown again, with today's date.
        w->RecordData(4);
        QCOMPARE(w->txtSource->text(), QStringLiteral("Video Barn"));
        w->RecordData(2);
        QCOMPARE(w->txtSource->text(), QStringLiteral("Mail Order"));
        w->mnuModify_Click();
        w->txtSource->setText("Mail Order Club");
        w->mnuSave_Click();
        QCOMPARE(w->txtSource->text(), QStringLiteral("Mail Order Club"));
        QCOMPARE(w->txtUpdateDate->text(), today());

        // A duplicate name: the three lines, the typed name kept, still in new mode; Cancel goes back.
        w->mnuNew_Click();
        w->txtSource->setText("corner video");
        w->mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 1);
        QCOMPARE(f->messages.last().text,
                 QStringLiteral("This record already exists in the database.\r\nEither use another Name for your "
                                "entry -or-\r\nCancel this ADD And modify The original record"));
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QCOMPARE(w->txtSource->text(), QStringLiteral("corner video"));
        f->messages.answer(vbYes);
        w->mnuCancel_Click();
        QCOMPARE(w->txtSource->text(), QStringLiteral("Mail Order Club"));
        QCOMPARE(f->value("SELECT COUNT(*) FROM CDSTORE").toInt(), 3);
    }

    void returnAsks()
    {
        f->exec("INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Video')");
        gFormIndex = FormIndexMyCDs;
        gRecordMode[0] = RecordModeModify;
        gRecordCount[0] = 12;
        open();
        w->mnuModify_Click();
        w->txtSource->setText("Changed");
        f->messages.answer(vbNo);
        w->Return();
        QVERIFY(f->windows.unloaded.isEmpty());
        QCOMPARE(w->txtSource->text(), QStringLiteral("Changed"));
        f->messages.answer(vbYes);
        w->Return();
        QCOMPARE(f->windows.unloaded, QStringList{"frmVendors"});
        // Slot 0 is the main window's again.
        QCOMPARE(gRecordMode[0], int(RecordModeModify));
        QCOMPARE(gRecordCount[0], 12);
        QCOMPARE(gFormIndex, int(FormIndexMyCDs));
    }

    // The close box with a store being added or renamed asks, as Return does: No keeps the window
    // and the name typed, which Save then stores; Yes closes it with nothing stored. Either way the
    // main window finds slot 0 and its changed flag as it left them.
    void closeBoxAsksAboutAChange_data()
    {
        QTest::addColumn<bool>("modify");
        QTest::addColumn<int>("answer");
        QTest::newRow("New, No, then Save") << false << int(vbNo);
        QTest::newRow("New, Yes") << false << int(vbYes);
        QTest::newRow("Modify, No, then Save") << true << int(vbNo);
        QTest::newRow("Modify, Yes") << true << int(vbYes);
    }
    void closeBoxAsksAboutAChange()
    {
        QFETCH(bool, modify);
        QFETCH(int, answer);
        f->exec("INSERT INTO CDSTORE (ID, Description, UpdateDate) VALUES (2, 'Mail Order', '2020-01-02 00:00:00')");
        gRecordMode[0] = RecordModeModify;
        gRecordCount[0] = 12;
        gDataChanged = true;
        open();
        modify ? w->mnuModify_Click() : w->mnuNew_Click();
        w->txtSource->selectAll();
        QTest::keyClicks(w->txtSource, QStringLiteral("Video Barn"));
        QVERIFY(enabled("save"));
        f->messages.clear();
        f->messages.answer(answer);
        ClickCloseBox(w.get());
        QCOMPARE(f->messages.texts(), QStringList{AbandonChangesText()});
        if (answer == vbNo) {
            QVERIFY(w->isVisible());
            QVERIFY(f->windows.unloaded.isEmpty());
            QCOMPARE(gRecordMode[0], int(modify ? RecordModeModify : RecordModeNew));
            QCOMPARE(w->txtSource->text(), QStringLiteral("Video Barn"));
            w->mnuSave_Click();
            QCOMPARE(f->value("SELECT COUNT(*) FROM CDSTORE").toInt(), modify ? 1 : 2);
            QCOMPARE(f->value("SELECT ID FROM CDSTORE WHERE Description = 'Video Barn'").toInt(), modify ? 2 : 3);
            // Nothing left to ask about: the close box closes at once.
            f->messages.clear();
            ClickCloseBox(w.get());
            QVERIFY(f->messages.boxes.isEmpty());
        } else {
            QCOMPARE(f->value("SELECT Description FROM CDSTORE").toString(), QStringLiteral("Mail Order"));
            QCOMPARE(f->value("SELECT COUNT(*) FROM CDSTORE").toInt(), 1);
        }
        QCOMPARE(f->windows.unloaded, QStringList{"frmVendors"});
        QCOMPARE(gRecordMode[0], int(RecordModeModify));
        QCOMPARE(gRecordCount[0], 12);
        QVERIFY(gDataChanged);
    }

    // A store still named by purchases or DVDs: asked, then cleared with the delete, or kept.
    void deleteStoreInUse()
    {
        f->addDvds();
        f->exec("INSERT INTO ZORVAK (CDNumber, Title) VALUES ('CD1', 'Album')");
        f->exec("INSERT INTO MyCDs (CDNumber, StoreID) VALUES ('CD1', 1)");
        open();
        QCOMPARE(w->txtSource->text(), QStringLiteral("Corner Video"));
        f->messages.answer(vbNo);
        w->mnuDelete_Click();
        QVERIFY(f->messages.last().text.startsWith("This store is named by 1 CD purchase(s) and 1 DVD(s)."));
        QCOMPARE(f->value("SELECT COUNT(*) FROM CDSTORE").toInt(), 2);
        QCOMPARE(f->value("SELECT StoreID FROM MyCDs").toInt(), 1);
        QCOMPARE(f->value("SELECT COUNT(*) FROM DVDs WHERE StoreID = 1").toInt(), 1);
        f->messages.answer(vbYes);
        w->mnuDelete_Click();
        QCOMPARE(f->value("SELECT COUNT(*) FROM CDSTORE").toInt(), 1);
        QVERIFY(f->value("SELECT StoreID FROM MyCDs").isNull());
        QCOMPARE(f->value("SELECT COUNT(*) FROM DVDs WHERE StoreID = 1").toInt(), 0);
        QCOMPARE(f->value("SELECT COUNT(*) FROM DVDs WHERE StoreID = 2").toInt(), 1);
        QCOMPARE(w->txtSource->text(), QStringLiteral("Mail Order"));
        QCOMPARE(w->StatusBar1->panelText(1), QStringLiteral("Record 1 of 1"));
        // A store nobody names gets the plain question.
        f->messages.answer(vbYes);
        f->exec("UPDATE DVDs SET StoreID = NULL");
        w->mnuDelete_Click();
        QCOMPARE(f->messages.last().text, QStringLiteral("Are you sure you want to delete this record?"));
        QCOMPARE(gRecordMode[0], int(RecordModeEmpty));
    }
};

ZV_TEST_MAIN(TestFrmVendors)
#include "tst_frmvendors.moc"
