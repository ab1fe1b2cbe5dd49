/*
 * Drives two chooser dialogs, frmDirectory and frmCDROMDrive, with mouse clicks, key presses and
 * the close box, and tests the DriveListBox control on its own. Each test seeds globals such as
 * gSelectedDirectory, gSDir and gMessageTitle, builds the dialog, shows and activates it, then
 * checks what the dialog handed back. The results are read from those globals, the registry file,
 * the run log and the message boxes recorded by ScriptedMessages. The helpers leave, showActive
 * and tabbed share the ways of closing, activating and walking the Tab order. init resets the
 * framework globals so no chooser's result carries into the next test.
 */
#include "buttonnames.h"
#include "closebox.h"
#include "core/appglobals.h"
#include "core/registry.h"
#include "core/startup.h"
#include "core/usersettings.h"
#include "framework/controls.h"
#include "framework/dialogresults.h"
#include "framework/drives.h"
#include "framework/folderlists.h"
#include "framework/frameworkglobals.h"
#include "framework/frmcdromdrive.h"
#include "framework/frmdirectory.h"
#include "framework/validation.h"
#include "runlogtext.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// How a chooser is left without its own answer.
enum class Leave { Cancel, Escape, CloseBox };

// Closes the dialog without its own accepting button: by a click on cancel, by Escape, or by the
// window's close box. Every data row that uses it expects a rejection.
void leave(QDialog &dialog, QPushButton *cancel, Leave how)
{
    switch (how) {
    case Leave::Cancel:
        QTest::mouseClick(cancel, Qt::LeftButton);
        break;
    case Leave::Escape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        break;
    case Leave::CloseBox:
        // ClickCloseBox stands for the user pressing the title-bar close button rather than
        // calling reject directly.
        ClickCloseBox(&dialog);
        break;
    }
}

// Key clicks reach only the focus widget of the active window, so every keyboard test shows and
// activates the dialog first.
void showActive(QDialog &dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}

// The names of the controls the Tab key reaches from the one with the focus, count presses on.
QStringList tabbed(int count)
{
    // The count sets how many controls are read: each press moves on from the control the previous
    // press reached. At least one widget must already have focus, or focusWidget returns null.
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        names << QApplication::focusWidget()->objectName();
    }
    return names;
}

} // namespace

// Registering Leave lets it serve as a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(Leave)

class TestChoosers : public QObject {
    Q_OBJECT
private slots:
    // Framework globals such as gSelectedDirectory persist between tests, so each test starts from
    // the reset values.
    void init() { ResetFrameworkGlobals(); }

    // The folder handed in shows on its drive; by keyboard alone a subfolder opens and Open hands
    // it back.
    void directoryOpensAFolderByKeyboard()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("Music/Rips"));
        // gSelectedDirectory is both the folder handed to frmDirectory and, after Open, the folder
        // it hands back.
        gSelectedDirectory = dir.filePath(QStringLiteral("Music"));
        frmDirectory dialog;
        // Building the dialog sets the shared message title, which later input boxes and messages
        // use.
        QCOMPARE(gMessageTitle, QStringLiteral("Open Directory"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Select Directory"));
        QCOMPARE(dialog.Dir1->path(), dir.filePath(QStringLiteral("Music")));
        // The drive shown is the root, among DriveRoots, that contains the temporary folder.
        QCOMPARE(dialog.Drive1->drive(), RootOfPath(dir.path(), DriveRoots()));
        showActive(dialog);
        // An empty join means every control in the dialog passed BadlyNamedControls.
        QCOMPARE(BadlyNamedControls(&dialog).join(u'\n'), QString());
        QCOMPARE(dialog.cmdCreateFolder->accessibleName(), QStringLiteral("Create a New Folder"));

        // Alt+L is the mnemonic that puts focus on the drive list.
        QTest::keyClick(&dialog, Qt::Key_L, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.Drive1);
        // Five Tabs return to Drive1, so the Tab order is a closed loop of these five controls.
        QCOMPARE(tabbed(5), (QStringList{"Dir1", "cmdCreateFolder", "cmdOpen", "cmdCancel", "Drive1"}));
        // One more Tab moves from Drive1 into the folder list.
        QTest::keyClick(dialog.Drive1, Qt::Key_Tab);
        const QList<QListWidgetItem *> rips = dialog.Dir1->findItems(QStringLiteral("Rips"), Qt::MatchEndsWith);
        QCOMPARE(rips.size(), 1);
        dialog.Dir1->setCurrentItem(rips.first());
        // Return on a folder item opens that folder in the list; the dialog stays open, which the
        // next check confirms.
        QTest::keyClick(dialog.Dir1, Qt::Key_Return);
        QCOMPARE(dialog.Dir1->path(), dir.filePath(QStringLiteral("Music/Rips")));
        QVERIFY(dialog.isVisible());
        // From Dir1, the second Tab lands on Open, after Create Folder.
        QCOMPARE(tabbed(2).last(), QStringLiteral("cmdOpen"));
        QTest::keyClick(dialog.cmdOpen, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Open writes the folder now shown, not the one handed in, back to gSelectedDirectory.
        QCOMPARE(gSelectedDirectory, dir.filePath(QStringLiteral("Music/Rips")));
    }

    // Each row hands in a folder the dialog cannot open: a drive-letter path, an empty string, a
    // relative name, or a folder that has been removed.
    void directoryStartsOnTheDefaults_data()
    {
        QTest::addColumn<QString>("handedIn");
        QTest::newRow("drive letter") << "D:\\Music";
        QTest::newRow("nothing") << "";
        QTest::newRow("relative") << "Music";
        // A folder no longer there: its drive, at the root.
        QTest::newRow("gone") << "<temporary>/gone";
    }
    void directoryStartsOnTheDefaults()
    {
        QFETCH(QString, handedIn);
        QTemporaryDir dir;
        handedIn.replace(QStringLiteral("<temporary>"), dir.path());
        gSelectedDirectory = handedIn;
        frmDirectory dialog;
        // Paths QDir takes as absolute should start on the temporary folder's drive, at its root.
        // Every other path starts at QDir::rootPath().
        const QString drive = QDir::isAbsolutePath(handedIn) ? RootOfPath(dir.path(), DriveRoots()) : QDir::rootPath();
        QCOMPARE(dialog.Drive1->drive(), drive);
        QCOMPARE(dialog.Dir1->path(), drive);
    }

    void directoryLeftWithoutOpenHandsBackNothing_data()
    {
        QTest::addColumn<Leave>("how");
        QTest::newRow("cancel") << Leave::Cancel;
        QTest::newRow("escape") << Leave::Escape;
        QTest::newRow("close box") << Leave::CloseBox;
    }
    // Whichever way the dialog is left, it rejects and clears gSelectedDirectory, even though that
    // global held a valid folder on entry.
    void directoryLeftWithoutOpenHandsBackNothing()
    {
        QFETCH(Leave, how);
        QTemporaryDir dir;
        gSelectedDirectory = dir.path();
        frmDirectory dialog;
        showActive(dialog);
        leave(dialog, dialog.cmdCancel, how);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(gSelectedDirectory, QString());
    }

    // A null answer stands for a cancelled input box, and an empty answer for one whose text was
    // cleared; both give the cancel message. The rows for an existing name, "..", and a name
    // inside a missing folder all create nothing and show no message.
    void createFolder_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<bool>("shownGone");
        QTest::addColumn<QString>("created"); // under the folder shown, which then shows it
        QTest::addColumn<QString>("message");
        QTest::newRow("created") << std::optional<QString>(QStringLiteral("New Rips")) << false << "New Rips" << "";
        QTest::newRow("cancelled") << std::optional<QString>() << false << "" << "Folder Creation Cancelled by user";
        QTest::newRow("emptied") << std::optional<QString>(QString()) << false << ""
                                 << "Folder Creation Cancelled by user";
        QTest::newRow("exists") << std::optional<QString>(QStringLiteral("Old")) << false << "" << "";
        QTest::newRow("parent") << std::optional<QString>(QStringLiteral("..")) << false << "" << "";
        QTest::newRow("in a missing folder") << std::optional<QString>(QStringLiteral("Gone/New")) << false << ""
                                             << "";
        QTest::newRow("shown folder gone") << std::optional<QString>(QStringLiteral("New")) << true << "" << "";
    }
    void createFolder()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(bool, shownGone);
        QFETCH(QString, created);
        QFETCH(QString, message);
        // ScriptedMessages captures the input boxes and message boxes, and supplies their answers,
        // so no real box waits for a user.
        ScriptedMessages messages;
        QTemporaryDir dir;
        const QString shown = dir.filePath(QStringLiteral("Shown"));
        QDir(dir.path()).mkpath(QStringLiteral("Shown/Old"));
        gSelectedDirectory = shown;
        frmDirectory dialog;
        // The shown folder is removed only after the dialog is built, so the dialog still shows a
        // path that no longer exists. In that case no input box may be asked.
        if (shownGone)
            QDir(shown).removeRecursively();
        // The queued answer is what the next input box returns.
        messages.answerInput(answer);
        QTest::mouseClick(dialog.cmdCreateFolder, Qt::LeftButton);
        QCOMPARE(messages.inputBoxes.size(), shownGone ? 0 : 1);
        if (!shownGone) {
            QCOMPARE(messages.inputBoxes.first().text, QStringLiteral("Enter New Folder Name"));
            QCOMPARE(messages.inputBoxes.first().title, QStringLiteral("Open Directory"));
        }
        // After a successful creation the folder list moves into the new folder; otherwise it
        // stays on Shown.
        QCOMPARE(dialog.Dir1->path(), created.isEmpty() ? shown : shown + u'/' + created);
        QCOMPARE(messages.boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(messages.last().text, message);
            QCOMPARE(messages.last().icon(), int(vbInformation));
            QCOMPARE(messages.last().title, QStringLiteral("Open Directory"));
        }
        // Walking every folder under the temporary directory proves nothing else was made. For
        // example, the ".." row must not create a folder beside Shown, and the "Gone/New" row must
        // not create Gone.
        QStringList folders;
        for (QDirIterator it(dir.path(), QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
            folders << QDir(dir.path()).relativeFilePath(it.next());
        QStringList expected;
        if (!shownGone)
            expected << QStringLiteral("Shown") << QStringLiteral("Shown/Old");
        if (!created.isEmpty())
            expected << QStringLiteral("Shown/") + created;
        // Both lists are sorted because QDirIterator gives no fixed order.
        folders.sort();
        expected.sort();
        QCOMPARE(folders, expected);
    }

    void cdromDriveStoresTheDevice_data()
    {
        QTest::addColumn<QString>("listText");
        QTest::addColumn<std::optional<Leave>>("leaving"); // none: OK
        QTest::addColumn<QString>("expected");
        // Only the device part of a list entry of the form device [label] is stored. An empty list
        // text leaves nothing selected, so nothing is stored.
        QTest::newRow("with label") << "/dev/sr0 [Graphics Library]" << std::optional<Leave>() << "/dev/sr0";
        QTest::newRow("without label") << "/dev/sr1" << std::optional<Leave>() << "/dev/sr1";
        QTest::newRow("nothing chosen") << "" << std::optional<Leave>() << "";
        QTest::newRow("cancel") << "/dev/sr0" << std::optional<Leave>(Leave::Cancel) << "";
        QTest::newRow("escape") << "/dev/sr0" << std::optional<Leave>(Leave::Escape) << "";
        QTest::newRow("close box") << "/dev/sr0" << std::optional<Leave>(Leave::CloseBox) << "";
    }
    void cdromDriveStoresTheDevice()
    {
        QFETCH(QString, listText);
        QFETCH(std::optional<Leave>, leaving);
        QFETCH(QString, expected);
        const TestProgramFolder folder;
        // Pointing HKEY_CURRENT_USER at a file in the temporary program folder keeps the SDIR
        // setting this test writes away from the real registry.
        SetRegistryFile(HKEY_CURRENT_USER, folder.filePath(QStringLiteral("registry.ini")));
        gMessageTitle = QStringLiteral("CD Catalogue");
        gSDir = QStringLiteral("before");
        frmCDROMDrive dialog;
        QCOMPARE(gMessageTitle, QStringLiteral("Find CDROM Drive"));
        // The drive combo opens with no selection, whatever drives are found.
        QCOMPARE(dialog.cboSourceDrive->currentIndex(), -1);
        if (!listText.isEmpty()) {
            dialog.cboSourceDrive->addItem(listText);
            // Selecting the newly added last item makes it the current choice.
            dialog.cboSourceDrive->setCurrentIndex(dialog.cboSourceDrive->count() - 1);
        }
        showActive(dialog);
        if (leaving)
            leave(dialog, dialog.cmdCancel, *leaving);
        else
            QTest::mouseClick(dialog.cmdOkay, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(gSDir, expected);
        // The setting is written only when OK is pressed. The default "none" shows that leaving by
        // cancel, Escape or the close box writes nothing.
        QCOMPARE(
            GetSetting(gProgramName, QStringLiteral("Directories"), QStringLiteral("SDIR"), QStringLiteral("none")),
            leaving ? QStringLiteral("none") : expected);
        // The run log records either the stored device or that no device was set.
        QVERIFY(ReadRunLog().contains(leaving ? QStringLiteral("frmCDROMDrive: SDir not set")
                                              : QStringLiteral("frmCDROMDrive: SDir set to: ") + expected + QStringLiteral(": ")));
        QCOMPARE(gMessageTitle, QStringLiteral("CD Catalogue"));
    }

    void cdromDriveByKeyboard()
    {
        const TestProgramFolder folder;
        SetRegistryFile(HKEY_CURRENT_USER, folder.filePath(QStringLiteral("registry.ini")));
        frmCDROMDrive dialog;
        // Clearing the detected drives gives the list known contents on any machine.
        dialog.cboSourceDrive->clear();
        dialog.cboSourceDrive->addItems({QStringLiteral("/dev/sr0"), QStringLiteral("/dev/sr1 [DISC]")});
        dialog.cboSourceDrive->setCurrentIndex(-1);
        showActive(dialog);
        QCOMPARE(BadlyNamedControls(&dialog).join(u'\n'), QString());
        // Alt+P puts focus on the drive combo.
        QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), dialog.cboSourceDrive);
        QCOMPARE(tabbed(3), (QStringList{"cmdOkay", "cmdCancel", "cboSourceDrive"}));
        // From no selection, the first Down selects /dev/sr0 and the second selects /dev/sr1
        // [DISC].
        QTest::keyClick(dialog.cboSourceDrive, Qt::Key_Down);
        QTest::keyClick(dialog.cboSourceDrive, Qt::Key_Down);
        QTest::keyClick(dialog.cboSourceDrive, Qt::Key_Tab);
        QTest::keyClick(dialog.cmdOkay, Qt::Key_Return);
        QVERIFY(!dialog.isVisible());
        // The label in brackets is stripped, leaving only the device in gSDir.
        QCOMPARE(gSDir, QStringLiteral("/dev/sr1"));
    }

    // The drive list is a field control locked like a list; the folder list is no field control.
    void driveListIsAFieldControl()
    {
        ScriptedMessages messages;
        QWidget window;
        // Created with two drive roots and the second one selected.
        auto *drives = new DriveListBox({QStringLiteral("/"), QStringLiteral("/media/DISC")}, &window);
        drives->setObjectName(QStringLiteral("Drive1"));
        drives->setCurrentIndex(1);
        auto *folders = new DirListBox(&window);
        QCOMPARE(ClassOf(drives), ControlClass::DriveListBox);
        // The drive list counts as a field control that is not enabled-only and has a background
        // colour.
        QVERIFY(IsFieldControl(drives) && !IsEnabledOnlyControl(drives) && rtnCtlBackColor(drives));
        SetLocked(drives, true);
        QVERIFY(IsLocked(drives));
        // ClearControl leaves a drive list's selection at index 1 rather than blanking it.
        ClearControl(drives);
        QCOMPARE(drives->currentIndex(), 1);
        QVERIFY(!ErrorField(&window, drives, true, QStringLiteral("Drive"), 10));
        QCOMPARE(messages.boxes.size(), 1);
        // The failure message names the control by its object name, Drive1, and not by the "Drive"
        // text passed to ErrorField.
        QCOMPARE(messages.last().text, QStringLiteral("Unable to Validate Data for Drive1"));
        QVERIFY(!IsFieldControl(folders));
    }
};

ZV_TEST_MAIN(TestChoosers)
#include "tst_choosers.moc"
