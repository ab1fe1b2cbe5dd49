// Field rules applied to the controls of a small window: the rule code x record mode table,
// control classes, control arrays, help contexts, tool tips, limits and clearing.
#include "fatalcheck.h"
#include "framework/controls.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "platform/vberror.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testwindow.h"

#include <QIntValidator>
#include <QTest>

using namespace zorvaks;
using test::TestDataWindow;

namespace {

// A background colour set before the rules run: a row that expects it back shows that the rule
// left the field's colour alone.
constexpr quint32 Untouched = 0x123456;
// The tab number that the rows named "every page" use; "0 every page modify" locks the field where
// "0 modify" leaves it editable.
constexpr int EveryPage = -1;
// A page other than slot 0: a rule on it is not applied by the calls below, which all switch slot
// 0.
constexpr int OtherPage = 2;

// Builds a rule for one control name with the given code and page, leaves the two members between
// value-initialised, and passes `size` as the length limit; a null QVariant sets no limit, as
// maxLength shows.
FieldRuleRow row(const QString &name, int code, int tabNumber = 0, QVariant size = QVariant())
{
    return {{name, code, tabNumber}, {}, {}, size};
}

} // namespace

class TestFieldRules : public QObject {
    Q_OBJECT
private slots:
    // Each case starts from reset globals, so that a record mode, a changed flag or colours left
    // by an earlier case cannot decide this one.
    void init()
    {
        ResetFrameworkGlobals();
        // Called with no arguments before any case; the rows below expect the Default colours as
        // the field colours.
        SetFieldColors();
        gFrameworkPauses = {0, 0};
    }

    // Each row sets one rule on txtTitle, a record mode in slot 0 and the call's flags, then reads
    // the field's read-only state, background colour and tab stop.
    void codeAndMode_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("tabNumber");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<bool>("keepTabStops");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<bool>("tabStop");

        // The three colours a switched field can take; a row expecting Untouched shows that the
        // colour was not set at all.
        const quint32 locked = DefaultLockedFieldColor, editable = DefaultEditableFieldColor,
                      highlight = DefaultHighlightFieldColor;
        // code, page, mode, enable flag, keep tab stops -> read-only, colour, tab stop
        QTest::newRow("0 view") << 0 << 0 << int(RecordModeView) << false << false << true << locked << false;
        // Code 0 follows the mode: locked in view and empty, editable in modify, new and cancel
        // only.
        QTest::newRow("0 empty") << 0 << 0 << int(RecordModeEmpty) << false << false << true << locked << false;
        QTest::newRow("0 modify") << 0 << 0 << int(RecordModeModify) << true << false << false << editable << true;
        QTest::newRow("0 new") << 0 << 0 << int(RecordModeNew) << true << false << false << editable << true;
        QTest::newRow("0 cancel only") << 0 << 0 << int(RecordModeCancelOnly) << true << false << false << editable
                                       << true;
        QTest::newRow("0 every page modify")
            << 0 << EveryPage << int(RecordModeModify) << true << false << true << locked << false;
        // Codes 1 and 2 mirror each other: 1 edits in modify and locks in new, 2 the reverse.
        QTest::newRow("1 modify") << 1 << 0 << int(RecordModeModify) << true << false << false << editable << true;
        QTest::newRow("1 new") << 1 << 0 << int(RecordModeNew) << true << false << true << locked << false;
        QTest::newRow("1 every page modify")
            << 1 << EveryPage << int(RecordModeModify) << true << false << false << editable << true;
        // Codes 5 and 6 act like 1 and 2, with the highlight colour in place of the editable one.
        QTest::newRow("5 modify") << 5 << 0 << int(RecordModeModify) << true << false << false << highlight << true;
        QTest::newRow("5 new") << 5 << 0 << int(RecordModeNew) << true << false << true << locked << false;
        QTest::newRow("2 new") << 2 << 0 << int(RecordModeNew) << true << false << false << editable << true;
        QTest::newRow("2 modify") << 2 << 0 << int(RecordModeModify) << true << false << true << locked << false;
        QTest::newRow("2 every page new")
            << 2 << EveryPage << int(RecordModeNew) << true << false << true << locked << false;
        QTest::newRow("6 new") << 6 << 0 << int(RecordModeNew) << true << false << false << highlight << true;
        QTest::newRow("6 every page new")
            << 6 << EveryPage << int(RecordModeNew) << true << false << true << locked << false;
        // Code 3 locks in new; with keepTabStops the field stays locked yet Tab still reaches it.
        QTest::newRow("3 new") << 3 << 0 << int(RecordModeNew) << true << false << true << locked << false;
        QTest::newRow("3 keeps tab stop") << 3 << 0 << int(RecordModeNew) << true << true << true << locked << true;
        // Code 4 follows the enable flag rather than the mode: view with the flag set is
        // highlighted, modify without it is locked.
        QTest::newRow("4 enabled") << 4 << 0 << int(RecordModeView) << true << false << false << highlight << true;
        QTest::newRow("4 not enabled") << 4 << 0 << int(RecordModeModify) << false << false << true << locked << false;
        QTest::newRow("4 not enabled, keep tab")
            << 4 << 0 << int(RecordModeModify) << false << true << true << locked << true;
        QTest::newRow("4 every page new")
            << 4 << EveryPage << int(RecordModeNew) << true << false << false << highlight << true;
        QTest::newRow("4 every page modify")
            << 4 << EveryPage << int(RecordModeModify) << true << false << true << locked << false;
        // Code 8 stays editable even in view and empty, and 12 is highlighted in view.
        QTest::newRow("8 view") << 8 << 0 << int(RecordModeView) << false << false << false << editable << true;
        QTest::newRow("8 empty") << 8 << 0 << int(RecordModeEmpty) << false << false << false << editable << true;
        QTest::newRow("12 view") << 12 << 0 << int(RecordModeView) << false << false << false << highlight << true;
        // Code 32 leaves the field read-only with its colour Untouched, yet makes it a tab stop.
        QTest::newRow("32 stays locked, Tab reaches it")
            << 32 << 0 << int(RecordModeModify) << true << false << true << Untouched << true;
        // Codes 7 and 16 set neither the colour nor the tab stop: the field keeps Untouched and
        // the ClickFocus set below.
        QTest::newRow("7 does nothing") << 7 << 0 << int(RecordModeModify) << true << false << true << Untouched
                                        << false;
        QTest::newRow("16 does nothing") << 16 << 0 << int(RecordModeNew) << true << false << true << Untouched
                                         << false;
        QTest::newRow("8 of another page")
            << 8 << OtherPage << int(RecordModeModify) << true << false << true << Untouched << false;
    }
    // Each expectation is read straight from the widget after one call, so a row checks only what
    // the rule and mode made of the field.
    void codeAndMode()
    {
        QFETCH(int, code);
        QFETCH(int, tabNumber);
        QFETCH(int, mode);
        QFETCH(bool, enable);
        QFETCH(bool, keepTabStops);
        QFETCH(bool, readOnly);
        QFETCH(quint32, color);
        QFETCH(bool, tabStop);

        TestDataWindow window;
        // An Untouched background lets a row tell a field the rule painted from one it left alone.
        SetBackColor(window.txtTitle, Untouched);
        // Without a tab stop before the call, a row that expects one proves the rule set it.
        window.txtTitle->setFocusPolicy(Qt::ClickFocus);
        SetFieldRules(&window, {row("txtTitle", code, tabNumber)});
        // Slot 0 is the slot the call below is given, so this is the mode the rule is read
        // against.
        gRecordMode[0] = mode;
        EnableDisableFormFields(&window, enable, 0, keepTabStops);

        QCOMPARE(window.txtTitle->isReadOnly(), readOnly);
        // Compared as hex strings so that a failure prints both colours as readable numbers.
        QCOMPARE(QString::number(BackColor(window.txtTitle), 16), QString::number(color, 16));
        QCOMPARE(TabStop(window.txtTitle), tabStop);
    }

    // Each control class is switched by its own property: combo and list box by their lock, text
    // box by read-only, check box and frame by enabled, grid by its edit triggers and Tab
    // navigation.
    void controlClassesAreSwitchedTheirOwnWay()
    {
        TestDataWindow window;
        // Disabled first, so that its staying disabled after an enabling call shows that buttons
        // without a rule keep their state.
        window.cmdLookup->setEnabled(false);
        SetFieldRules(&window, {row("cboType", 0), row("lstStore", 0), row("chkOwned", 0), row("grdTracks", 0),
                                row("fraExtra", 0), row("txtNotes", 0)});
        gRecordMode[0] = RecordModeModify;
        EnableDisableFormFields(&window, true, 0);
        QVERIFY(!IsLocked(window.cboType));
        QVERIFY(!IsLocked(window.lstStore));
        QVERIFY(!window.txtNotes->isReadOnly());
        QVERIFY(window.chkOwned->isEnabled());
        QVERIFY(window.fraExtra->isEnabled());
        QVERIFY(window.grdTracks->editTriggers() != QAbstractItemView::NoEditTriggers);
        QVERIFY(window.grdTracks->tabKeyNavigation()); // TabAction 2: Tab moves between cells
        QCOMPARE(BackColor(window.cboType), gEditableFieldColor);
        // Not listed: a text box is locked anyway, a button keeps its state.
        QVERIFY(window.txtExtra->isReadOnly());
        QVERIFY(!window.cmdLookup->isEnabled());

        // The same controls switched back in view mode with the flag off, to check the locked side
        // of each class.
        gRecordMode[0] = RecordModeView;
        EnableDisableFormFields(&window, false, 0);
        QVERIFY(IsLocked(window.cboType));
        QVERIFY(!window.chkOwned->isEnabled());
        QVERIFY(!window.fraExtra->isEnabled());
        QCOMPARE(window.grdTracks->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(!window.grdTracks->tabKeyNavigation());                   // TabAction 0: Tab leaves the grid
        QCOMPARE(BackColor(window.chkOwned) == gLockedFieldColor, false); // check boxes take no field colour
    }

    // Shown and exposed, so that the key and the mouse click below reach real widgets and a lock
    // has to stop them.
    void lockedComboAndListIgnoreTheUser()
    {
        TestDataWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Both start on the first item; a move to the second shows that the user's input got
        // through.
        window.cboType->setCurrentIndex(0);
        window.lstStore->setCurrentRow(0);
        SetFieldRules(&window, {row("cboType", 0), row("lstStore", 0)});

        gRecordMode[0] = RecordModeView;
        EnableDisableFormFields(&window, false, 0);
        window.cboType->setFocus();
        QTest::keyClick(window.cboType, Qt::Key_Down);
        QCOMPARE(window.cboType->currentIndex(), 0);
        // The second item's rect is taken once and clicked again after unlocking, so both clicks
        // aim at the same place.
        const QRect second = window.lstStore->visualItemRect(window.lstStore->item(1));
        QTest::mouseClick(window.lstStore->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(window.lstStore->currentRow(), 0);

        gRecordMode[0] = RecordModeModify;
        EnableDisableFormFields(&window, true, 0);
        window.cboType->setFocus();
        QTest::keyClick(window.cboType, Qt::Key_Down);
        QCOMPARE(window.cboType->currentIndex(), 1);
        QTest::mouseClick(window.lstStore->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(window.lstStore->currentRow(), 1);
    }

    // Two rules for one name: the first, of another page, is not applied, and the second, which
    // would make the field editable, is never used.
    void firstRuleOfANameCounts()
    {
        TestDataWindow window;
        SetBackColor(window.txtTitle, Untouched);
        SetFieldRules(&window, {row("txtTitle", 8, OtherPage), row("txtTitle", 8, 0)});
        EnableDisableFormFields(&window, false, 0);
        QVERIFY(window.txtTitle->isReadOnly());
        // The colour stays Untouched and the field read-only, as no rule of the two was applied.
        QCOMPARE(BackColor(window.txtTitle), Untouched);
    }

    // "TXTTITLE" with code 8 would leave the field editable; its staying read-only shows that the
    // name must match case for case.
    void namesMatchExactly()
    {
        TestDataWindow window;
        SetFieldRules(&window, {row("TXTTITLE", 8)});
        EnableDisableFormFields(&window, false, 0);
        QVERIFY(window.txtTitle->isReadOnly());
    }

    // One rule named "txtTrack" reaches every element of the txtTrack array: code 8 leaves each
    // one editable.
    void controlArrayShareOneRule()
    {
        TestDataWindow window;
        SetFieldRules(&window, {row("txtTrack", 8)});
        EnableDisableFormFields(&window, false, 0);
        for (QLineEdit *track : window.txtTrack)
            QVERIFY(!track->isReadOnly());
    }

    // With the changed flag set before the call, modify mode ends with the flag cleared, Save
    // disabled and Cancel enabled.
    void applyingRulesClearsTheChangedFlagAndSetsTheToolbar()
    {
        TestDataWindow window;
        gDataChanged = true;
        window.item("mnuSave")->setVisible(true); // a hidden QAction reads as disabled
        window.item("mnuCancel")->setVisible(true);
        // Save starts enabled, so that its being disabled afterwards is the call's doing.
        window.item("mnuSave")->setEnabled(true);
        gRecordMode[0] = RecordModeModify;
        EnableDisableFormFields(&window, true, 0);
        QVERIFY(!gDataChanged);
        QVERIFY(!window.item("mnuSave")->isEnabled());
        QVERIFY(window.item("mnuCancel")->isEnabled());
    }

    // Slot 21 ends in a fatal error, and the check reports that it was raised in
    // EnableDisableFormFields.
    void slotOutsideTheModesIsAnError()
    {
        TestDataWindow window;
        QCOMPARE(test::FatalLocationOf([&] { EnableDisableFormFields(&window, true, 21); }),
                 QStringLiteral("EnableDisableFormFields"));
    }

    // When element 0 is created first only it gets the rule's help context and tool tip; when
    // element 1 comes first all three elements get them; a lone control gets them too.
    void helpContextAndToolTip_data()
    {
        QTest::addColumn<QStringList>("order"); // object names in creation order
        QTest::addColumn<QStringList>("reached");
        QTest::newRow("element 0 first") << QStringList{"txtDisc_0", "txtDisc_1", "txtDisc_2"}
                                         << QStringList{"txtDisc_0"};
        QTest::newRow("element 1 first") << QStringList{"txtDisc_1", "txtDisc_0", "txtDisc_2"}
                                         << QStringList{"txtDisc_1", "txtDisc_0", "txtDisc_2"};
        QTest::newRow("single control") << QStringList{"txtDisc"} << QStringList{"txtDisc"};
    }
    // A plain window whose line edits are created in the row's order; a control not reached keeps
    // help context 0 and an empty tool tip.
    void helpContextAndToolTip()
    {
        QFETCH(QStringList, order);
        QFETCH(QStringList, reached);
        QWidget window;
        window.setObjectName("frmArray");
        for (const QString &name : order)
            (new QLineEdit(&window))->setObjectName(name);
        FieldRuleRow disc = row("txtDisc", 8);
        disc.helpContextID = 120;
        disc.toolTipText = QStringLiteral("Disc number");
        SetFieldRules(&window, {disc});
        for (const QString &name : order) {
            auto *edit = window.findChild<QLineEdit *>(name);
            QCOMPARE(HelpContextID(edit), reached.contains(name) ? 120 : 0);
            QCOMPARE(edit->toolTip(), reached.contains(name) ? QStringLiteral("Disc number") : QString());
        }
    }

    // A "<form>" rule sets the window's help context property even when it is 0, while a text box
    // rule with 0 sets no property and its tool tip does not replace the designed one.
    void helpContextOfTheWindow()
    {
        TestDataWindow window;
        window.txtTitle->setToolTip("Designed tip");
        FieldRuleRow form = row("<form>", 3);
        form.helpContextID = 0;
        FieldRuleRow title = row("txtTitle", 8);
        title.helpContextID = 0;
        title.toolTipText = QStringLiteral("Album title");
        FieldRuleRow notes = row("txtNotes", 8);
        notes.helpContextID = 77;
        SetFieldRules(&window, {form, title, notes});
        QVERIFY(window.property("HelpContextID").isValid());
        QCOMPARE(HelpContextID(&window), 0);
        QVERIFY(!window.txtTitle->property("HelpContextID").isValid());
        QCOMPARE(window.txtTitle->toolTip(), QStringLiteral("Designed tip"));
        // A non-zero help context on a text box rule is set on that control.
        QCOMPARE(HelpContextID(window.txtNotes), 77);
    }

    // Only a positive size limits the text box; 0, a negative size and a null size leave the
    // default limit of a new QLineEdit.
    void maxLength_data()
    {
        QTest::addColumn<QVariant>("size");
        QTest::addColumn<int>("expected");
        const int unlimited = QLineEdit().maxLength();
        QTest::newRow("60") << QVariant(60) << 60;
        QTest::newRow("0") << QVariant(0) << unlimited;
        QTest::newRow("negative") << QVariant(-5) << unlimited;
        QTest::newRow("null") << QVariant() << unlimited;
    }
    void maxLength()
    {
        QFETCH(QVariant, size);
        QFETCH(int, expected);
        TestDataWindow window;
        // Read before the rules, so that the second element can be checked against its own
        // untouched limit.
        const int unlimited = window.txtTrack[1]->maxLength();
        SetFieldRules(&window, {row("txtTrack", 8, 0, size)});
        QCOMPARE(window.txtTrack[0]->maxLength(), expected);
        QCOMPARE(window.txtTrack[1]->maxLength(), unlimited); // only the first text box of the name
    }

    // Typing, pasting or a validator's refusal: only what the limit cuts off beeps and says so.
    void typingPastTheLimitSaysSo_data()
    {
        // With a limit of 5: "one too many" types six characters, keeps "12345" and beeps once;
        // "paste cut" inserts "34567" after "12", seven in all, keeps "12345" and beeps once.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("paste");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<int>("beeps");
        QTest::newRow("fits") << "" << "12345" << false << "12345" << 0;
        QTest::newRow("one too many") << "" << "123456" << false << "12345" << 1;
        QTest::newRow("full box") << "12345" << "9" << false << "12345" << 1;
        QTest::newRow("paste cut") << "12" << "34567" << true << "12345" << 1;
        QTest::newRow("paste fits") << "1" << "2345" << true << "12345" << 0;
    }
    void typingPastTheLimitSaysSo()
    {
        QFETCH(QString, start);
        QFETCH(QString, typed);
        QFETCH(bool, paste);
        QFETCH(QString, kept);
        QFETCH(int, beeps);
        TestDataWindow window;
        test::ScriptedMessages messages;
        // The rules of each activation load again: the notice still comes once per refusal.
        SetFieldRules(&window, {row("txtTitle", 8, 0, 5)});
        SetFieldRules(&window, {row("txtTitle", 8, 0, 5)});
        window.txtTitle->setText(start);
        // The cursor goes to the end without selecting, so that typed or pasted text is added
        // after `start` rather than replacing it.
        window.txtTitle->end(false);
        // One insert stands for a paste: the whole text arrives at once and the limit cuts it in
        // one piece.
        if (paste)
            window.txtTitle->insert(typed);
        else
            QTest::keyClicks(window.txtTitle, typed);
        QCOMPARE(window.txtTitle->text(), kept);
        QCOMPARE(messages.beeps, beeps);
        // The status bar's panel 1 shows the notice for a limit of 5 exactly when a beep came.
        QCOMPARE(window.StatusBar1->panelText(1) == TextLengthNotice(5), beeps > 0);
    }

    // The validator refuses "x" after "1"; the field holds "1" without a beep, since the length
    // limit did not cut it.
    void aValidatorsRefusalIsNoLengthNotice()
    {
        TestDataWindow window;
        test::ScriptedMessages messages;
        SetFieldRules(&window, {row("txtTitle", 8, 0, 5)});
        window.txtTitle->setValidator(new QIntValidator(0, 999, window.txtTitle));
        QTest::keyClicks(window.txtTitle, "1x");
        QCOMPARE(window.txtTitle->text(), QStringLiteral("1"));
        QCOMPARE(messages.beeps, 0);
    }

    // A list of MaxRules rules is taken whole; one more makes SetFieldRules throw a VbError
    // numbered 9.
    void tooManyRules()
    {
        TestDataWindow window;
        QVector<FieldRuleRow> rows(FieldRuleList::MaxRules, row("txtTitle", 8));
        SetFieldRules(&window, rows);
        QCOMPARE(FieldRulesOf(&window).count(), FieldRuleList::MaxRules);
        rows.append(row("txtTitle", 8));
        try {
            SetFieldRules(&window, rows);
            QFAIL("a 501st rule was taken");
        } catch (const VbError &error) {
            QCOMPARE(error.number(), 9);
        }
    }

    // Each window keeps its own rules: the second window's code 3 rule does not reach the first,
    // whose code 8 rule leaves its field editable.
    void rulesBelongToTheirWindow()
    {
        TestDataWindow first("frmFirst");
        TestDataWindow second("frmSecond");
        SetFieldRules(&first, {row("txtTitle", 8)});
        SetFieldRules(&second, {row("txtTitle", 3)});
        EnableDisableFormFields(&first, false, 0);
        QVERIFY(!first.txtTitle->isReadOnly());
    }

    // Clearing empties fields with a rule of this slot, locked ones too, and skips the every-page
    // and other-page fields; combo and list end with no selection.
    void clearing()
    {
        TestDataWindow window;
        window.txtTitle->setText("Blue Train");
        window.txtTitle->setReadOnly(true);
        window.txtExtra->setText("every page");
        window.txtNotes->setText("other page");
        window.cboType->setCurrentIndex(1);
        window.lstStore->setCurrentRow(1);
        window.chkOwned->setChecked(true);
        window.optFormat[1]->setChecked(true);
        SetFieldRules(&window, {row("txtTitle", 0), row("txtExtra", 1, EveryPage), row("txtNotes", 0, OtherPage),
                                row("cboType", 0), row("lstStore", 0), row("chkOwned", 0), row("optFormat", 0)});
        gRecordMode[0] = RecordModeNew;
        QList<int> modesWhileClearing;
        // Records the mode at each text change during clearing; only txtTitle is expected to
        // change, as the one entry shows.
        connect(window.txtTitle, &QLineEdit::textChanged, this, [&] { modesWhileClearing << gRecordMode[0]; });

        ClearFormFields(&window, 0);

        QCOMPARE(window.txtTitle->text(), QString()); // locked fields are cleared too
        QCOMPARE(window.txtExtra->text(), QStringLiteral("every page"));
        QCOMPARE(window.txtNotes->toPlainText(), QStringLiteral("other page"));
        QCOMPARE(window.cboType->currentIndex(), -1);
        QCOMPARE(ListIndex(window.lstStore), -1);
        QVERIFY(!window.chkOwned->isChecked());
        QVERIFY(!window.optFormat[1]->isChecked());
        // While clearing, the mode reads view, and afterwards it is back to new with the changed
        // flag clear.
        QCOMPARE(modesWhileClearing, QList<int>{RecordModeView});
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QVERIFY(!gDataChanged);
    }

    // One field switched straight to a state: hidden locks, greys and hides it, and the unknown
    // state 2 leaves it read-only without a tab stop and with its colour Untouched.
    void oneField_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<quint32>("color");
        QTest::addColumn<bool>("tabStop");
        QTest::addColumn<bool>("visible");
        QTest::newRow("editable") << int(FieldStateEditable) << false << DefaultEditableFieldColor << true << true;
        QTest::newRow("locked") << int(FieldStateLocked) << true << DefaultLockedFieldColor << false << true;
        QTest::newRow("highlighted") << int(FieldStateHighlighted) << false << DefaultHighlightFieldColor << true
                                     << true;
        QTest::newRow("hidden") << int(FieldStateHidden) << true << DefaultLockedFieldColor << false << false;
        QTest::newRow("unknown state 2") << 2 << true << Untouched << false << true;
    }
    // Unlike the rule calls, this sets one given control without any rule or record mode.
    void oneField()
    {
        QFETCH(int, state);
        QFETCH(bool, readOnly);
        QFETCH(quint32, color);
        QFETCH(bool, tabStop);
        QFETCH(bool, visible);
        TestDataWindow window;
        SetBackColor(window.txtTitle, Untouched);
        rtnEnableDisableField(&window, window.txtTitle, state);
        QCOMPARE(window.txtTitle->isReadOnly(), readOnly);
        QCOMPARE(BackColor(window.txtTitle), color);
        QCOMPARE(TabStop(window.txtTitle), tabStop);
        QCOMPARE(IsControlVisible(window.txtTitle), visible);
    }

    // The control list keeps txtTitle before cboType and the frame before txtExtra, holds no
    // unnamed widget and leaves out the combo box's own line edit.
    void controlCollection()
    {
        TestDataWindow window;
        window.cboType->setEditable(true); // its edit field is part of the combo box, not a control
        const QList<QWidget *> controls = FormControls(&window);
        QStringList names;
        for (QWidget *control : controls)
            names << control->objectName();
        QVERIFY(names.indexOf("txtTitle") < names.indexOf("cboType"));
        QVERIFY(names.indexOf("fraExtra") < names.indexOf("txtExtra"));
        QCOMPARE(names.count(QString()), 0);
        QVERIFY(!controls.contains(window.cboType->lineEdit()));
        // An array element reports its name without the index and its index apart; a plain control
        // has index 0 and is not an array element.
        QCOMPARE(ControlName(window.txtTrack[2]), QStringLiteral("txtTrack"));
        QCOMPARE(ControlIndex(window.txtTrack[2]), 2);
        QCOMPARE(ControlIndex(window.txtTitle), 0);
        QVERIFY(!IsArrayElement(window.txtTitle));
    }
};

ZV_TEST_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"
