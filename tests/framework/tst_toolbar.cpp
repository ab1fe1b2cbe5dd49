// Toolbars built from button masks and switched by the record modes, on a real QToolBar.
#include "core/appglobals.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "platform/iconstore.h"
#include "platform/vberror.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testwindow.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

using namespace zorvaks;
using test::TestDataWindow;

namespace {

// The toolbar left to right: button keys, "|" for a separator.
QStringList layoutOf(QToolBar *toolbar)
{
    // Each action becomes its object name, or "|" for a separator, in the order the toolbar holds
    // them, so a row's expected string is compared left to right after joining with commas.
    QStringList items;
    const QList<QAction *> actions = toolbar->actions();
    for (QAction *action : actions)
        items << (action->isSeparator() ? QStringLiteral("|") : action->objectName());
    return items;
}

// Separators are skipped and keys stay in toolbar order, so the modes rows list their enabled
// buttons in the order they appear on the bar, not by mode.
QStringList enabledButtons(QToolBar *toolbar)
{
    QStringList keys;
    const QList<QAction *> actions = toolbar->actions();
    for (QAction *action : actions)
        if (!action->isSeparator() && action->isEnabled())
            keys << action->objectName();
    return keys;
}

// The icon theme a desktop names, as its only theme and fallback, for the life of the object.
class DesktopTheme {
public:
    // The theme and its fallback are given the same name, so no other theme can supply a picture
    // while the object lives.
    explicit DesktopTheme(const QString &name)
    {
        QIcon::setThemeName(name);
        QIcon::setFallbackThemeName(name);
    }
    // Both names are put back on destruction, so a test that fails midway still leaves later tests
    // the theme the run started with.
    ~DesktopTheme()
    {
        QIcon::setThemeName(m_theme);
        QIcon::setFallbackThemeName(m_fallback);
    }
    // Copying is refused so the saved names are restored exactly once.
    DesktopTheme(const DesktopTheme &) = delete;
    DesktopTheme &operator=(const DesktopTheme &) = delete;

private:
    // Member initializers run before the constructor body, so the desktop's names are read here
    // before the constructor replaces them.
    const QString m_theme = QIcon::themeName();
    const QString m_fallback = QIcon::fallbackThemeName();
};

} // namespace

class TestToolbar : public QObject {
    Q_OBJECT
private slots:
    // Tests below write gRecordMode, gRecordCount and gDataChanged, so each starts from the reset
    // framework globals.
    void init()
    {
        ResetFrameworkGlobals();
        // The "exit" tool tip row expects this title: "Exit Zorvaks Test".
        gProgramTitle = QStringLiteral("Zorvaks Test");
    }

    void layout_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("expected");
        QTest::newRow("main window &H6EB4")
            << 0x6EB4
            << "|,new,modify,save,cancel,delete,|,print,|,movefirst,moveprior,movenext,movelast,|,search,"
               "findnext,|,exit";
        QTest::newRow("DVD window &H6EB8")
            << 0x6EB8
            << "|,new,modify,save,cancel,delete,|,print,|,movefirst,moveprior,movenext,movelast,|,search,"
               "findnext,|,return";
        QTest::newRow("store window &H6E28")
            << 0x6E28 << "|,new,modify,save,cancel,delete,|,movefirst,moveprior,movenext,movelast,|,return";
        // Bits 0x80 and 0x08 give print and return, yet the bar opens with two separators: an
        // empty group still leaves its separator, and adjacent ones are kept, not merged.
        QTest::newRow("&H88: two separators in a row") << 0x88 << "|,|,print,|,return";
        QTest::newRow("&H0C08") << 0x0C08 << "|,save,cancel,|,return";
        // With no return or exit button, the bar ends on a separator.
        QTest::newRow("&H0800") << 0x0800 << "|,save,|";
        QTest::newRow("every bit") << 0x7FFE
                                   << "|,new,open,modify,save,cancel,delete,|,cut,copy,paste,|,print,preview,|,"
                                      "movefirst,moveprior,movenext,movelast,|,search,findnext,|,return,exit,|,help";
    }
    void layout()
    {
        QFETCH(int, mask);
        QFETCH(QString, expected);
        TestDataWindow window;
        const IconStore icons;
        // The last argument sets the icon edge, checked below as a 32 by 32 size.
        SetToolbars(icons, &window, mask, 32);
        QCOMPARE(layoutOf(window.Toolbar1).join(u','), expected);
        QCOMPARE(window.Toolbar1->iconSize(), QSize(32, 32));
        QVERIFY(!window.Toolbar1->isMovable());
    }

    void mainWindowButtonsCarryTheStoreIcons()
    {
        TestDataWindow window;
        const IconStore icons;
        SetToolbars(icons, &window, 0x6EB4, 32);
        // The store indexes the buttons of mask 0x6EB4 take, in toolbar order.
        const QList<int> indexes{0, 21, 2, 15, 3, 4, 6, 7, 8, 9, 10, 11, 13};
        QList<int> built;
        const QList<QAction *> actions = window.Toolbar1->actions();
        for (QAction *action : actions) {
            if (action->isSeparator())
                continue;
            // A theme may answer with the "-symbolic" variant of a name, so both spellings count
            // as a match below.
            const QString name = action->icon().name();
            for (int index : indexes)
                if (name == icons.iconName(index) || name == icons.iconName(index) + QStringLiteral("-symbolic"))
                    built << index;
        }
        // The skip comes after the scan because with no theme no name matches and the list would
        // simply be empty.
        if (icons.picture(0).isNull())
            QSKIP("no icon theme installed");
        // Comparing whole lists checks both that each button found its picture and that the
        // pictures appear in the expected order.
        QCOMPARE(built, indexes);
    }

    // A desktop naming a theme that no installed folder holds, and no fallback theme either: the
    // style's own pictures stand in, so no button of any mask is left blank.
    void picturesWithoutAnyTheme()
    {
        const DesktopTheme desktop(QStringLiteral("zv-no-such-theme"));
        TestDataWindow window;
        SetToolbars(IconStore(), &window, 0x7FFE, 32);
        const QList<QAction *> actions = window.Toolbar1->actions();
        for (QAction *action : actions)
            if (!action->isSeparator())
                QVERIFY2(!action->icon().pixmap(32).isNull(), qPrintable(action->objectName()));
    }

    // A bare X session names only "hicolor", which holds none of the pictures: they come from the
    // fallback theme.
    void bareDisplayUsesTheFallbackTheme()
    {
        const DesktopTheme desktop(QStringLiteral("hicolor"));
        const IconStore icons;
        // The desktop set the fallback to "hicolor", so building the store replaced it with
        // "Adwaita".
        QCOMPARE(QIcon::fallbackThemeName(), QStringLiteral("Adwaita"));
        if (QStandardPaths::locate(QStandardPaths::GenericDataLocation, QStringLiteral("icons/Adwaita/index.theme"))
                .isEmpty())
            QSKIP("Adwaita is not installed");
        // startsWith accepts the picture whether the fallback gives the plain or the "-symbolic"
        // name.
        QVERIFY(icons.picture(0).name().startsWith(icons.iconName(0)));
    }

    // The commands with a standard key of the desktop take it, and their tool tips say it; a key
    // that a menu item of the window holds stays the menu item's.
    void standardKeys()
    {
        TestDataWindow window;
        // This action takes the Print key before the toolbars are built, so the print button must
        // get no shortcut and a tool tip with no key in parentheses.
        auto *taken = new QAction(&window);
        taken->setShortcut(QKeySequence::Print);
        SetToolbars(IconStore(), &window, 0x6EB4, 32);
        // The tool tip shows the key in its native text, as the platform writes it, after the
        // label.
        const QKeySequence find(QKeySequence::Find);
        QCOMPARE(ToolbarButton(&window, "search")->shortcut(), find);
        QCOMPARE(ToolbarButton(&window, "search")->toolTip(),
                 QStringLiteral("Search for Record (%1)").arg(find.toString(QKeySequence::NativeText)));
        QCOMPARE(ToolbarButton(&window, "new")->shortcut(), QKeySequence(QKeySequence::New));
        QCOMPARE(ToolbarButton(&window, "findnext")->shortcut(), QKeySequence(QKeySequence::FindNext));
        QVERIFY(ToolbarButton(&window, "print")->shortcut().isEmpty());
        QCOMPARE(ToolbarButton(&window, "print")->toolTip(), QStringLiteral("Print Reports"));
        QVERIFY(ToolbarButton(&window, "movefirst")->shortcut().isEmpty());
    }

    // A menu opened from the keyboard and left with Escape leaves the menu bar holding the keyboard:
    // a command's key then matches its button and its menu item alike, and still runs the command,
    // once.
    void commandKeyWhileTheMenuBarHasTheKeyboard()
    {
        TestDataWindow window;
        SetToolbars(IconStore(), &window, 0x6EB4, 32);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        int runs = 0;
        // The same counter is hooked to the button and its menu item, so a count rising by exactly
        // one per key press shows only one of the two ran.
        for (QAction *command : {ToolbarButton(&window, "new"), window.item("mnuNew")})
            connect(command, &QAction::triggered, &window, [&runs] { ++runs; });
        // Alt+F opens a menu from the keyboard; Escape then closes the popup but leaves focus in
        // the menu bar.
        QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(QApplication::focusWidget(), window.menuBar());
        QTest::keyClick(window.menuBar(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(runs, 1);
        // A second press checks the key keeps working after the first and still runs the command
        // only once.
        QTest::keyClick(window.menuBar(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(runs, 2);
    }

    void toolTips_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("toolTip");
        QTest::newRow("new record") << 0x6EB4 << "new"
                                    << "New Record";
        QTest::newRow("modify record") << 0x6EB4 << "modify"
                                       << "Modify Record";
        QTest::newRow("save record") << 0x6EB4 << "save"
                                     << "Save Record";
        // The same key reads as a file command under mask 0x7800 and as a record command under
        // 0x6EB4, so the wording follows the mask.
        QTest::newRow("new file") << 0x7800 << "new"
                                  << "New File";
        QTest::newRow("open file") << 0x7800 << "open"
                                   << "Open File";
        QTest::newRow("save file") << 0x7800 << "save"
                                   << "Save File";
        QTest::newRow("cancel") << 0x0400 << "cancel"
                                << "Cancel Changes";
        QTest::newRow("exit") << 0x0004 << "exit"
                              << "Exit Zorvaks Test";
        QTest::newRow("move prior") << 0x0020 << "moveprior"
                                    << "Move to Prior Record";
    }
    void toolTips()
    {
        QFETCH(int, mask);
        QFETCH(QString, key);
        QFETCH(QString, toolTip);
        TestDataWindow window;
        SetToolbars(IconStore(), &window, mask, 32);
        QAction *button = ToolbarButton(&window, key);
        QVERIFY(button);
        // Everything from " (" on is dropped, so a label with a standard key such as "Search for
        // Record (Ctrl+F)" compares as "Search for Record".
        QCOMPARE(button->toolTip().section(QStringLiteral(" ("), 0, 0), toolTip);
    }

    void buildingShowsTheMenuItems()
    {
        TestDataWindow window;
        SetToolbars(IconStore(), &window, 0x6E28, 32);
        // Mask 0x6E28 has the record buttons but no print, search or exit, and the matching menu
        // items are shown or hidden to agree.
        for (const char *shown : {"mnuNew", "mnuModify", "mnuSave", "mnuCancel", "mnuDelete"})
            QVERIFY2(window.item(shown)->isVisible(), shown);
        for (const char *hidden : {"mnuPrint", "mnuFind", "mnuExit"})
            QVERIFY2(!window.item(hidden)->isVisible(), hidden);
    }

    void modes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("recordCount");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("enabled");
        const int view = RecordModeView, modify = RecordModeModify, add = RecordModeNew;
        QTest::newRow("view, 1 record") << view << 1 << false << 0 << "new,modify,delete,print,exit";
        QTest::newRow("view, 2 records") << view << 2 << false << 0
                                         << "new,modify,delete,print,movefirst,moveprior,movenext,movelast,search,"
                                            "findnext,exit";
        // In slot 5 the same view mode with two records leaves navigation and search off, unlike
        // the same row in slot 0.
        QTest::newRow("view, slot 5") << view << 2 << false << 5 << "new,modify,delete,print,exit";
        QTest::newRow("modify, unchanged") << modify << 2 << false << 0 << "cancel,exit";
        QTest::newRow("modify, changed") << modify << 2 << true << 0 << "save,cancel,exit";
        // A new record starts with no records counted yet, and only save and cancel apply once it
        // has changed.
        QTest::newRow("new, changed") << add << 0 << true << 0 << "save,cancel,exit";
        QTest::newRow("cancel only") << int(RecordModeCancelOnly) << 2 << true << 0 << "cancel,exit";
        QTest::newRow("empty") << int(RecordModeEmpty) << 0 << false << 0 << "new,exit";
    }
    void modes()
    {
        QFETCH(int, mode);
        QFETCH(int, recordCount);
        QFETCH(bool, changed);
        QFETCH(int, slot);
        QFETCH(QString, enabled);
        TestDataWindow window;
        SetToolbars(IconStore(), &window, 0x6EB4, 32);
        // The mode is written for any slot, but the count only for slots below RecordDataSlots.
        gRecordMode[std::size_t(slot)] = mode;
        if (slot < RecordDataSlots)
            gRecordCount[std::size_t(slot)] = recordCount;
        // The scripted messages are created just before the call so that yields counts only what
        // SetToolbarState does, which is one yield.
        test::ScriptedMessages messages;
        SetToolbarState(&window, changed, slot);
        QCOMPARE(gDataChanged, changed);
        QCOMPARE(messages.yields, 1);
        QCOMPARE(enabledButtons(window.Toolbar1).join(u','), enabled);
        // The menu items follow the save and new buttons' enabled state.
        QCOMPARE(window.item("mnuSave")->isEnabled(), enabled.contains("save"));
        QCOMPARE(window.item("mnuNew")->isEnabled(), enabled.contains("new"));
    }

    void unknownModeChangesNothing()
    {
        TestDataWindow window;
        SetToolbars(IconStore(), &window, 0x6EB4, 32);
        // The Empty pass fixes a known state to compare against after the unlisted mode 5.
        gRecordMode[0] = RecordModeEmpty;
        SetToolbarState(&window, false, 0);
        const QStringList before = enabledButtons(window.Toolbar1);
        gRecordMode[0] = 5;
        // Neither the unlisted mode nor the changed flag moves any button.
        SetToolbarState(&window, true, 0);
        QCOMPARE(enabledButtons(window.Toolbar1), before);
    }

    void menuItemWithoutItsButton()
    {
        TestDataWindow window;
        SetToolbars(IconStore(), &window, 0x6E28, 32); // the store window has no print button
        gRecordCount[0] = 3;
        // The menu item is disabled beforehand and shown afterwards, so its final enabled state
        // comes from SetToolbarState alone.
        window.item("mnuPrint")->setEnabled(false);
        SetToolbarState(&window, false, 0);
        window.item("mnuPrint")->setVisible(true);
        // Three records enable print on the menu even though no print button exists to follow.
        QVERIFY(window.item("mnuPrint")->isEnabled());
    }

    void slotOutsideTheModes()
    {
        TestDataWindow window;
        SetToolbars(IconStore(), &window, 0x6EB4, 32);
        gRecordMode[0] = RecordModeEmpty;
        SetToolbarState(&window, false, 0);
        // Slot 21 is outside the modes and throws VbError partway through the call.
        QVERIFY_THROWS_EXCEPTION(VbError, SetToolbarState(&window, true, 21));
        QVERIFY(gDataChanged); // stored before the slot was looked at
        // The buttons still show the state the Empty pass left, so the throw comes before any
        // button changes.
        QCOMPARE(enabledButtons(window.Toolbar1).join(u','), QStringLiteral("new,exit"));
    }
};

ZV_TEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
