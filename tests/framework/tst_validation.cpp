// Field validation before Save: required fields by rule code and record mode, lengths, the
// messages with their article, and the first failure by sequence.
#include "core/appglobals.h"
#include "framework/controls.h"
#include "framework/frameworkglobals.h"
#include "framework/validation.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testwindow.h"

#include <QTest>

using namespace zorvaks;
using test::TestDataWindow;

namespace {

// Builds one ValidationRow in its member order: field name, rule code, tab number, size,
// description. The tab number defaults to page 0. fieldStateLowersRequired passes an invalid
// QVariant here for a row that applies on every page.
ValidationRow rule(const QString &field, QVariant code, QVariant size, const QString &description,
                   QVariant tabNumber = 0)
{
    return {field, code, tabNumber, size, description};
}

} // namespace

// Each test builds a fresh TestDataWindow and a test::ScriptedMessages, whose recorded boxes and
// beeps the assertions inspect, then calls ErrorField or CheckFields. init runs before every test,
// so record modes and colours set by one test start from a reset state in the next.
class TestValidation : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ResetFrameworkGlobals();
        SetFieldColors();
        // Every message box the tests check is expected to carry this caption.
        gMessageTitle = QStringLiteral("Album");
    }

    // Rows with an empty message must pass. The rows show that text of blanks only counts as
    // blank, and that the length limit applies whether or not the field is required. When a filled
    // field is too long, the length message is shown rather than the required one.
    void textBox_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("required");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("message"); // empty: passes
        QTest::newRow("required and blank") << "   " << true << 60 << "Title is a required field";
        QTest::newRow("required and filled") << "Kind of Blue" << true << 60 << "";
        QTest::newRow("blank, not required") << "" << false << 60 << "";
        QTest::newRow("too long") << QString(61, u'x') << false << 60 << "Title must be 60 characters or less";
        QTest::newRow("too long, required") << QString(61, u'x') << true << 60 << "Title must be 60 characters or less";
        // Seven characters with the blanks, three once trimmed, so a size of 3 passes: length is
        // measured on the trimmed text.
        QTest::newRow("blanks around do not count") << "  abc  " << true << 3 << "";
        // A size of 0 fails any text that is not blank.
        QTest::newRow("size 0") << "a" << false << 0 << "Title must be 0 characters or less";
        QTest::newRow("negative size fails even empty") << "" << false << -1 << "Title must be-1 characters or less";
    }
    // A failure must raise exactly one box and one beep. The box uses the OK-only, exclamation
    // style and the caption set in init, and it must leave gReturnCode at vbOK. A pass must raise
    // neither a box nor a beep.
    void textBox()
    {
        QFETCH(QString, text);
        QFETCH(bool, required);
        QFETCH(int, size);
        QFETCH(QString, message);
        TestDataWindow window;
        window.txtTitle->setText(text);
        test::ScriptedMessages messages;
        // ErrorField returns true when the field fails, which is why failed is compared with a
        // non-empty expected message.
        const bool failed = ErrorField(&window, window.txtTitle, required, QStringLiteral("Title"), size);
        QCOMPARE(failed, !message.isEmpty());
        QCOMPARE(messages.boxes.size(), message.isEmpty() ? 0 : 1);
        QCOMPARE(messages.beeps, message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(messages.last().text, message);
            QCOMPARE(messages.last().title, QStringLiteral("Album"));
            QCOMPARE(messages.last().style, int(vbOKOnly | vbExclamation));
            QCOMPARE(gReturnCode, int(vbOK));
        }
    }

    // Selection controls use a "Please select" message, and its article follows the first letter
    // of the description. Artist, artist and Owner take "an". Category, Year and an empty
    // description take "a".
    void article_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("message");
        QTest::newRow("Artist") << "Artist"
                                << "Please select an Artist";
        QTest::newRow("artist") << "artist"
                                << "Please select an artist";
        QTest::newRow("Owner") << "Owner"
                               << "Please select an Owner";
        QTest::newRow("Category") << "Category"
                                  << "Please select a Category";
        QTest::newRow("Year") << "Year"
                              << "Please select a Year";
        QTest::newRow("empty") << ""
                               << "Please select a ";
    }
    // A combo box and a list with nothing selected must both fail as required, with the same
    // message text.
    void article()
    {
        QFETCH(QString, description);
        QFETCH(QString, message);
        TestDataWindow window;
        test::ScriptedMessages messages;
        QVERIFY(ErrorField(&window, window.cboType, true, description, 10));
        QVERIFY(ErrorField(&window, window.lstStore, true, description, 10));
        QCOMPARE(messages.boxes.size(), 2);
        QCOMPARE(messages.boxes.at(0).text, message);
        QCOMPARE(messages.boxes.at(1).text, message);
    }

    // A combo and a list pass once an item is selected. The editable combo below still fails after
    // its text is replaced by one matching none of its items, even though an index was set before.
    void selectionPasses()
    {
        TestDataWindow window;
        test::ScriptedMessages messages;
        window.cboType->setCurrentIndex(2);
        window.lstStore->setCurrentRow(0);
        QVERIFY(!ErrorField(&window, window.cboType, true, "Category", 10));
        QVERIFY(!ErrorField(&window, window.lstStore, true, "Store", 10));
        window.cboType->setEditable(true);
        window.cboType->setEditText("Blues"); // typed, but no item of the list
        QVERIFY(ErrorField(&window, window.cboType, true, "Category", 10));
    }

    // A check box, the first option button of optFormat and the grid all pass without any box,
    // even when required. A command button is not a class that ErrorField validates: it does not
    // fail either, but it shows a box naming the control, copies that text into gMessageText, and
    // gives no beep.
    void classesWithoutACheck()
    {
        TestDataWindow window;
        test::ScriptedMessages messages;
        for (QWidget *control : {static_cast<QWidget *>(window.chkOwned), static_cast<QWidget *>(window.optFormat[0]),
                                 static_cast<QWidget *>(window.grdTracks)})
            QVERIFY(!ErrorField(&window, control, true, "Field", 0));
        QVERIFY(messages.boxes.isEmpty());
        QVERIFY(!ErrorField(&window, window.cmdLookup, true, "Look-up", 0));
        QCOMPARE(messages.last().text, QStringLiteral("Unable to Validate Data for cmdLookup"));
        QCOMPARE(gMessageText, messages.last().text);
        QCOMPARE(messages.beeps, 0);
    }

    // Only rule code and record mode vary here. In New mode, codes 0, 2 and 8 require the field,
    // and 1, 3, 4, 5, 6, 12 and 32 do not. In Modify mode, 0, 1 and 8 require it, and 2, 5 and 12
    // do not. A Null code and the View, Empty and CancelOnly modes never require it, even with
    // codes 0 or 8.
    void requiredByCodeAndMode_data()
    {
        QTest::addColumn<QVariant>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("required");
        const int added = RecordModeNew, modify = RecordModeModify;
        for (int code : {0, 2, 8})
            QTest::addRow("new, code %d", code) << QVariant(code) << added << true;
        for (int code : {1, 3, 4, 5, 6, 12, 32})
            QTest::addRow("new, code %d", code) << QVariant(code) << added << false;
        for (int code : {0, 1, 8})
            QTest::addRow("modify, code %d", code) << QVariant(code) << modify << true;
        for (int code : {2, 5, 12})
            QTest::addRow("modify, code %d", code) << QVariant(code) << modify << false;
        QTest::newRow("new, Null code") << QVariant() << added << false;
        QTest::newRow("view") << QVariant(0) << int(RecordModeView) << false;
        QTest::newRow("empty") << QVariant(8) << int(RecordModeEmpty) << false;
        QTest::newRow("cancel only") << QVariant(0) << int(RecordModeCancelOnly) << false;
    }
    // The title is left blank, and its colour is set to editable so that the field state cannot
    // lower the requirement. CheckFields returns true when every row passes, so a required field
    // must give false. gRecordMode is indexed by page, and page 0 matches the page passed to
    // CheckFields.
    void requiredByCodeAndMode()
    {
        QFETCH(QVariant, code);
        QFETCH(int, mode);
        QFETCH(bool, required);
        TestDataWindow window;
        SetBackColor(window.txtTitle, gEditableFieldColor);
        gRecordMode[0] = mode;
        test::ScriptedMessages messages;
        QCOMPARE(CheckFields(&window, 0, {rule("txtTitle", code, 60, "Title")}), !required);
    }

    // Code 0 in Modify mode requires the field. A blank title still passes when its colour is the
    // highlight or locked colour, or when it is hidden. The editable colour or any other colour
    // keeps the requirement. On an every-page row, being read-only is what lets it pass.
    void fieldStateLowersRequired_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("passes");
        QTest::newRow("editable") << "editable" << false;
        QTest::newRow("unknown colour") << "other colour" << false;
        QTest::newRow("highlighted") << "highlight" << true;
        QTest::newRow("locked colour") << "locked" << true;
        QTest::newRow("hidden") << "hidden" << true;
        QTest::newRow("locked, every-page row") << "every page locked" << true;
        QTest::newRow("unlocked, every-page row") << "every page" << false;
    }
    void fieldStateLowersRequired()
    {
        QFETCH(QString, state);
        QFETCH(bool, passes);
        TestDataWindow window;
        gRecordMode[0] = RecordModeModify;
        quint32 color = gEditableFieldColor;
        if (state == "highlight")
            color = gHighlightFieldColor;
        else if (state == "locked")
            color = gLockedFieldColor;
        else if (state == "other colour")
            color = 0x00FF00;
        SetBackColor(window.txtTitle, color);
        // Only the "hidden" state hides the field, and only the locked every-page state makes it
        // read-only.
        window.txtTitle->setVisible(state != "hidden");
        window.txtTitle->setReadOnly(state == "every page locked");
        // Rows whose state names "every page" get a null tab number; all the others are on page 0.
        const QVariant page = state.startsWith("every page") ? QVariant() : QVariant(0);
        test::ScriptedMessages messages;
        QCOMPARE(CheckFields(&window, 0, {rule("txtTitle", 0, 60, "Title", page)}), passes);
    }

    // Hiding a field does not exempt it from the length limit: 20 characters against a size of 10
    // still fail, with the length message.
    void hiddenFieldsLengthIsChecked()
    {
        TestDataWindow window;
        gRecordMode[0] = RecordModeNew;
        window.txtTitle->hide();
        window.txtTitle->setText(QString(20, u'x'));
        test::ScriptedMessages messages;
        QVERIFY(!CheckFields(&window, 0, {rule("txtTitle", 0, 10, "Title")}));
        QCOMPARE(messages.last().text, QStringLiteral("Title must be 10 characters or less"));
    }

    // The window is shown and exposed so that focus changes take effect. The Notes row raises
    // nothing. Both Category and Title are blank, editable and required in New mode, yet only
    // Category is reported, with a single box.
    void firstFailureBySequence()
    {
        TestDataWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        gRecordMode[0] = RecordModeNew;
        for (QWidget *field : {static_cast<QWidget *>(window.txtTitle), static_cast<QWidget *>(window.cboType)})
            SetBackColor(field, gEditableFieldColor);
        // Focus starts on the title, so the last comparison proves that CheckFields moved focus to
        // the failing combo.
        window.txtTitle->setFocus();
        test::ScriptedMessages messages;
        QVERIFY(!CheckFields(&window, 0,
                             {rule("txtNotes", 0, QVariant(), "Notes"), rule("cboType", 0, 10, "Category"),
                              rule("txtTitle", 0, 60, "Title")}));
        QCOMPARE(messages.boxes.size(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Please select a Category"));
        QCOMPARE(QApplication::focusWidget(), window.cboType);
    }

    // An empty row list passes. So do a Title row with a null size and a row for txtMissing, and
    // none of them raises a box.
    void pageWithoutCheckedRows()
    {
        TestDataWindow window;
        gRecordMode[0] = RecordModeNew;
        test::ScriptedMessages messages;
        QVERIFY(CheckFields(&window, 0, {}));
        QVERIFY(CheckFields(&window, 0, {rule("txtTitle", 0, QVariant(), "Title")}));
        QVERIFY(CheckFields(&window, 0, {rule("txtMissing", 0, 10, "Missing")}));
        QVERIFY(messages.boxes.isEmpty());
    }

    // A row names the txtTrack array as a whole. Element 0 is filled and element 1 is hidden.
    // While element 1 is hidden, the empty element 2 after it does not fail the row. Once element
    // 1 is shown, the row fails with the required message.
    void controlArrayElementsAfterAHiddenOne()
    {
        TestDataWindow window;
        gRecordMode[0] = RecordModeNew;
        for (QLineEdit *track : window.txtTrack)
            SetBackColor(track, gEditableFieldColor);
        window.txtTrack[0]->setText("Intro");
        window.txtTrack[1]->hide();
        test::ScriptedMessages messages;
        QVERIFY(CheckFields(&window, 0, {rule("txtTrack", 0, 40, "Track")})); // element 2 is empty
        window.txtTrack[1]->show();
        QVERIFY(!CheckFields(&window, 0, {rule("txtTrack", 0, 40, "Track")}));
        QCOMPARE(messages.last().text, QStringLiteral("Track is a required field"));
    }
};

ZV_TEST_MAIN(TestValidation)
#include "tst_validation.moc"
