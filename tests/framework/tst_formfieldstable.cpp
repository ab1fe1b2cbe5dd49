// The field rules and the validation read from the control table FormFieldsDisabled of a copy of
// the delivered control database: the database window's delivered rows, rows a test adds, and a
// table without the optional columns.
#include "core/appglobals.h"
#include "core/controldb.h"
#include "fatalcheck.h"
#include "framework/controls.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/validation.h"
#include "framework/values.h"
#include "platform/adodb.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"
#include "testwindow.h"

#include <QTest>

using namespace zorvaks;
using test::TestDataWindow;

namespace {

// The database window's fields, as the window designs them.
class DatabaseWindow : public QWidget {
public:
    // Creates one child for each field the delivered frmDatabase rows name, using the object names
    // that the rules are matched against.
    DatabaseWindow()
    {
        setObjectName("frmDatabase");
        for (const char *name : {"txtDataSource", "txtLoginID", "txtPassword", "txtServer"})
            (new QLineEdit(this))->setObjectName(name);
        (new QComboBox(this))->setObjectName("cboDataProvider");
        for (const char *name : {"cmdBrowse", "cmdBuildConnection", "cmdReturn"})
            (new QPushButton(this))->setObjectName(name);
        // A designed tooltip, so the test can check that loading leaves it as it was.
        field("cmdBrowse")->setToolTip("Select a Database");
    }
    // findChild returns nullptr when no child has that name.
    QWidget *field(const char *name) const { return findChild<QWidget *>(name); }
};

} // namespace

class TestFormFieldsTable : public QObject {
    Q_OBJECT
private:
    // A fresh copy for each test, so added rows and a dropped table never reach the next test.
    std::unique_ptr<test::TestProgramFolder> folder;

    // Adds a row: form, page (Null for a QVariant()), field, code, size, sequence, description.
    void addRule(const QString &form, const QVariant &tabNumber, const QString &field, const QVariant &code,
                 const QVariant &size = QVariant(), int sequence = 0, const QString &description = QString(),
                 const QVariant &helpContext = QVariant(), const QVariant &toolTip = QVariant())
    {
        gControlDB->Execute(
            "INSERT INTO FormFieldsDisabled (FormName, TabNumber, FieldName, DisableOn, FieldSize, "
            "FieldSequence, Description, HelpContextID, ToolTipText) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {form, tabNumber, field, code, size, sequence, description, helpContext, toolTip});
    }

private slots:
    // The folder must exist before the control database is opened from its zorvaks.CFG.
    // SetFieldColors sets the colours that databaseWindowRows later compares against.
    void init()
    {
        folder = std::make_unique<test::TestProgramFolder>();
        ResetFrameworkGlobals();
        SetFieldColors();
        gFrameworkPauses = {0, 0};
        gControlDB = std::make_unique<Connection>();
        gControlDB->Open(ControlDatabaseConnectString(folder->filePath("zorvaks.CFG"), ControlDatabasePassword()));
    }
    // The connection is closed before the folder holding its database is deleted.
    void cleanup()
    {
        gControlDB.reset();
        folder.reset();
    }

    // The delivered frmDatabase rows give eight rules and one yield while loading, plus the
    // server's tooltip and a 255-character limit on the data source.
    void databaseWindowRows()
    {
        DatabaseWindow window;
        test::ScriptedMessages messages;
        LoadFieldsDisabled(&window);
        QCOMPARE(messages.yields, 1);
        QCOMPARE(FieldRulesOf(&window).count(), 8);
        QCOMPARE(window.field("txtServer")->toolTip(), QStringLiteral("Enter the Server Name"));
        QCOMPARE(window.field("cmdBrowse")->toolTip(), QStringLiteral("Select a Database")); // as designed
        QCOMPARE(static_cast<QLineEdit *>(window.field("txtDataSource"))->maxLength(), 255);

        // Whatever mode the program is in, the user can fill in every field.
        for (int mode : {int(RecordModeView), int(RecordModeEmpty), int(RecordModeNew)}) {
            // Sets slot 0, the slot passed as the last argument to EnableDisableFormFields.
            gRecordMode[0] = mode;
            EnableDisableFormFields(&window, false, 0);
            for (const char *name : {"txtDataSource", "txtServer", "txtLoginID", "txtPassword", "cboDataProvider"})
                QVERIFY2(!IsLocked(window.field(name)), name);
            QVERIFY(window.field("cmdBuildConnection")->isEnabled());
        }
        // Checked after the last mode, RecordModeNew: the login field is highlighted, while the
        // server field keeps the editable colour.
        QCOMPARE(BackColor(window.field("txtLoginID")), gHighlightFieldColor);
        QCOMPARE(BackColor(window.field("txtServer")), gEditableFieldColor);
    }

    void rulesOfATestWindow()
    {
        // This row's form name is upper case and still matches. The frmOther row does not match,
        // which leaves three rules. This row also carries a help context and a tooltip that
        // loading applies.
        addRule("FRMRULETEST", 0, "txtTitle", 0, 40, 1, "Title", 310, "Title of the album");
        addRule("frmRuleTest", 0, "cboType", 2, 10, 2, "Category");
        addRule("frmRuleTest", -1, "chkOwned", 8);
        addRule("frmOther", 0, "txtNotes", 8);
        TestDataWindow window;
        test::ScriptedMessages messages;
        LoadFieldsDisabled(&window);
        QCOMPARE(FieldRulesOf(&window).count(), 3); // the window's name is compared without regard to case
        QCOMPARE(HelpContextID(window.txtTitle), 310);
        QCOMPARE(window.txtTitle->toolTip(), QStringLiteral("Title of the album"));
        QCOMPARE(window.txtTitle->maxLength(), 40);

        gRecordMode[0] = RecordModeModify;
        // Under RecordModeModify, code 0 stays editable and code 2 is locked. chkOwned, on page -1
        // with code 8, stays enabled. txtNotes, whose only row names frmOther, ends read-only.
        EnableDisableFormFields(&window, true, 0);
        QVERIFY(!window.txtTitle->isReadOnly());
        QVERIFY(IsLocked(window.cboType)); // code 2 is locked while modifying
        QVERIFY(window.chkOwned->isEnabled());
        QVERIFY(window.txtNotes->isReadOnly());
    }

    void windowWithoutRows()
    {
        // A window whose name has no rows in the table.
        TestDataWindow window("frmNoRules");
        test::ScriptedMessages messages;
        LoadFieldsDisabled(&window);
        QCOMPARE(FieldRulesOf(&window).count(), 0);
        QCOMPARE(messages.yields, 0); // returns at once, without the pause
    }

    // Rebuilds the table without HelpContextID and ToolTipText. Loading still applies FieldSize
    // 25, and the code-8 row leaves the title editable when EnableDisableFormFields is called with
    // false.
    void tableWithoutTheOptionalColumns()
    {
        gControlDB->Execute("DROP TABLE FormFieldsDisabled");
        gControlDB->Execute("CREATE TABLE FormFieldsDisabled (FormName TEXT, TabNumber SMALLINT, FieldName TEXT, "
                            "DisableOn SMALLINT, FieldSize SMALLINT, FieldSequence SMALLINT, Description TEXT)");
        gControlDB->Execute("INSERT INTO FormFieldsDisabled VALUES ('frmRuleTest', 0, 'txtTitle', 8, 25, 1, 'Title')");
        TestDataWindow window;
        test::ScriptedMessages messages;
        LoadFieldsDisabled(&window);
        QCOMPARE(window.txtTitle->maxLength(), 25);
        EnableDisableFormFields(&window, false, 0);
        QVERIFY(!window.txtTitle->isReadOnly());
    }

    void brokenRowsEndTheProgram_data()
    {
        QTest::addColumn<QVariant>("tabNumber");
        QTest::addColumn<QVariant>("code");
        QTest::newRow("Null page") << QVariant() << QVariant(8);
        // 40000 and -40000 both lie outside the 16-bit SMALLINT range of -32768 to 32767.
        QTest::newRow("page out of range") << QVariant(40000) << QVariant(8);
        QTest::newRow("code out of range") << QVariant(0) << QVariant(-40000);
    }
    void brokenRowsEndTheProgram()
    {
        QFETCH(QVariant, tabNumber);
        QFETCH(QVariant, code);
        addRule("frmRuleTest", tabNumber, "txtTitle", code);
        TestDataWindow window;
        // Each broken row must end the program, with the fatal report naming LoadFieldsDisabled.
        QCOMPARE(test::FatalLocationOf([&] { LoadFieldsDisabled(&window); }), QStringLiteral("LoadFieldsDisabled"));
    }

    // Validation walks the page's rules by FieldSequence. The category (sequence 1, NULL page, so
    // it applies to every page) fails first, then the title (sequence 2). The notes field,
    // sequence 3, passes once it is filled.
    void validationReadsThePageInSequence()
    {
        addRule("frmRuleTest", 0, "txtNotes", 0, 200, 3, "Notes");
        addRule("frmRuleTest", 0, "txtTitle", 0, 40, 2, "Title");
        addRule("frmRuleTest", QVariant(), "cboType", 0, 10, 1, "Category"); // every page
        addRule("frmRuleTest", -1, "txtExtra", 0, 5, 0, "Extra");            // never checked
        addRule("frmRuleTest", 1, "txtTrack", 0, 5, 0, "Track");             // another page
        TestDataWindow window;
        // Twelve characters against a size of 5, yet the final validation still passes, because
        // the rule sits on page -1.
        window.txtExtra->setText("far too long");
        for (QWidget *field : FormControls(&window))
            SetBackColor(field, gEditableFieldColor);
        gRecordMode[0] = RecordModeNew;
        test::ScriptedMessages messages;

        QVERIFY(!ValidFields(&window, 0));
        QCOMPARE(messages.last().text, QStringLiteral("Please select a Category"));
        window.cboType->setCurrentIndex(0);
        QVERIFY(!ValidFields(&window, 0));
        QCOMPARE(messages.last().text, QStringLiteral("Title is a required field"));
        window.txtTitle->setText("Blue Train");
        window.txtNotes->setText("Mono");
        QVERIFY(ValidFields(&window, 0));
        // One box for each failing call, and none for the passing one.
        QCOMPARE(messages.boxes.size(), 2);
    }

    // No delivered limit cuts what its box shows of a value its column holds, and the purchase
    // date box takes a date written out in words.
    void deliveredLimitsHoldTheWidestValues_data()
    {
        // Each row names a delivered field and the widest text its column can hold. A title may
        // carry a leading "The ", so it needs 255 + 4 = 259 characters; "-32768" needs 6.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("widest");
        const QString text20(20, u'W'), text255(255, u'W');
        QTest::newRow("UPC code") << "MainMenu" << "txtUPCCode" << text20;
        QTest::newRow("CD number") << "MainMenu" << "txtCDNumber" << text20;
        QTest::newRow("title with its article") << "MainMenu" << "txtTitle" << "The " + text255;
        QTest::newRow("artist") << "MainMenu" << "txtCompSort" << text255;
        QTest::newRow("conductor") << "MainMenu" << "txtConductor" << text255;
        QTest::newRow("label") << "MainMenu" << "txtLabelName" << text255;
        QTest::newRow("discs") << "MainMenu" << "txtDiscs" << "-32768";
        QTest::newRow("release date") << "MainMenu" << "txtReleaseDate" << text20;
        QTest::newRow("disc") << "MainMenu" << "txtDisc" << "-32768";
        QTest::newRow("track") << "MainMenu" << "txtTrack" << "-32768";
        QTest::newRow("selection") << "MainMenu" << "txtSelection" << text255;
        QTest::newRow("time, a day less a second") << "MainMenu" << "txtTime" << "1439:59";
        QTest::newRow("track artist") << "MainMenu" << "txtArtist" << text255;
        QTest::newRow("purchase date in words") << "MainMenu" << "txtPurchaseDate" << "September 30, 2012";
        QTest::newRow("lowest price") << "MainMenu" << "txtPrice" << PriceText(-922337203685477.58);
        QTest::newRow("DVD title with its article") << "frmDVDFile" << "txtTitle" << "The " + text255;
        QTest::newRow("DVD UPC code") << "frmDVDFile" << "txtUPCCode" << text20;
        QTest::newRow("store") << "frmVendors" << "txtSource" << QString(100, u'W');
        QTest::newRow("tape side") << "frmCreateTape" << "txtTitle" << text255;
        QTest::newRow("CDR number") << "frmCreateCD" << "txtCDRNumber" << text20;
    }
    // Reads the delivered FieldSize. A missing row fails the test and a NULL size passes. Any
    // other size must be at least the widest text's length, and the size is printed on failure.
    void deliveredLimitsHoldTheWidestValues()
    {
        QFETCH(QString, form);
        QFETCH(QString, field);
        QFETCH(QString, widest);
        Recordset rows;
        rows.Open("SELECT FieldSize FROM FormFieldsDisabled WHERE FormName = ? AND FieldName = ?", *gControlDB,
                  adOpenStatic, adLockReadOnly, {form, field});
        QVERIFY(!rows.Eof());
        const QVariant size = rows.Fields("FieldSize");
        QVERIFY2(size.isNull() || size.toInt() >= widest.size(), qPrintable(size.toString()));
    }

    // Slot 21 lies outside the record modes, and validating it must end the program, with the
    // fatal report naming ValidFields.
    void validationOfASlotOutsideTheModes()
    {
        TestDataWindow window;
        QCOMPARE(test::FatalLocationOf([&] { ValidFields(&window, 21); }), QStringLiteral("ValidFields"));
    }
};

ZV_TEST_MAIN(TestFormFieldsTable)
#include "tst_formfieldstable.moc"
