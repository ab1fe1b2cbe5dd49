#include "buttonnames.h"
#include "core/appglobals.h"
#include "core/registry.h"
#include "core/runlog.h"
#include "core/startup.h"
#include "core/usersettings.h"
#include "framework/drives.h"
#include "framework/folderlists.h"
#include "framework/frmcdromdrive.h"
#include "framework/frmdirectory.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestChoosers : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetFrameworkGlobals(); }

    void opticalDevices()
    {
        const QString info = QStringLiteral("CD-ROM information, Id: cdrom.c 3.20 2003/12/17\n\n"
                                            "drive name:\t\tsr1\tsr0\ndrive speed:\t\t24\t24\n");
        QCOMPARE(OpticalDevicesFrom(info, {"sr0", "sda", "sr2", "srx"}),
                 (QStringList{"/dev/sr0", "/dev/sr1", "/dev/sr2"}));
        QCOMPARE(OpticalDevicesFrom(QString(), {}), QStringList());
    }

    void volumeLabels()
    {
        QTemporaryDir dir;
        const QString device = dir.filePath(QStringLiteral("sr0"));
        QFile(device).open(QIODevice::WriteOnly);
        QDir(dir.path()).mkdir(QStringLiteral("by-label"));
        QVERIFY(QFile::link(device, dir.filePath(QStringLiteral("by-label/Graphics\\x20Library"))));
        QCOMPARE(VolumeLabelOf(device, dir.filePath(QStringLiteral("by-label"))), QStringLiteral("Graphics Library"));
        QCOMPARE(VolumeLabelOf(dir.filePath(QStringLiteral("sr1")), dir.filePath(QStringLiteral("by-label"))),
                 QString());
        QCOMPARE(DriveOfListText(QStringLiteral("/dev/sr0 [Graphics Library]")), QStringLiteral("/dev/sr0"));
        QCOMPARE(DriveOfListText(QStringLiteral("/dev/sr1")), QStringLiteral("/dev/sr1"));
    }

    void rootOfPath()
    {
        const QStringList roots = {"/", "/media/ann/DISC", "/media/ann/DISC2"};
        QCOMPARE(RootOfPath(QStringLiteral("/media/ann/DISC2/x"), roots), QStringLiteral("/media/ann/DISC2"));
        QCOMPARE(RootOfPath(QStringLiteral("/media/ann/DISC"), roots), QStringLiteral("/media/ann/DISC"));
        QCOMPARE(RootOfPath(QStringLiteral("/home/ann"), roots), QStringLiteral("/"));
        QCOMPARE(RootOfPath(QStringLiteral("/home/ann"), {"/media"}), QString());
    }

    void directoryShowsTheFolderHandedIn()
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("Music/Rips"));
        gSelectedDirectory = dir.filePath(QStringLiteral("Music"));
        frmDirectory dialog;
        QCOMPARE(gMessageTitle, QStringLiteral("Open Directory"));
        QCOMPARE(dialog.Dir1->path(), dir.filePath(QStringLiteral("Music")));
        // Each control is named for a screen reader once the dialog shows.
        dialog.show();
        QCOMPARE(BadlyNamedControls(&dialog).join(u'\n'), QString());
        QCOMPARE(dialog.Drive1->drive(), RootOfPath(dir.path(), DriveRoots()));
        // The subfolder is listed below the open folder and opens on Enter.
        const QList<QListWidgetItem *> rips = dialog.Dir1->findItems(QStringLiteral("Rips"), Qt::MatchEndsWith);
        QCOMPARE(rips.size(), 1);
        dialog.Dir1->setCurrentItem(rips.first());
        QTest::keyClick(dialog.Dir1, Qt::Key_Return);
        QCOMPARE(dialog.Dir1->path(), dir.filePath(QStringLiteral("Music/Rips")));
        QTest::mouseClick(dialog.cmdOpen, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(gSelectedDirectory, dir.filePath(QStringLiteral("Music/Rips")));
    }

    void directoryClosedWithoutOpenHandsBackNothing_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("cancel") << false;
        QTest::newRow("title bar") << true;
    }
    void directoryClosedWithoutOpenHandsBackNothing()
    {
        QFETCH(bool, titleBar);
        gSelectedDirectory = QStringLiteral("D:\\Music");
        frmDirectory dialog;
        QCOMPARE(dialog.Dir1->path(), QDir::rootPath());
        dialog.show();
        if (titleBar)
            dialog.close();
        else
            QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(gSelectedDirectory, QString());
    }

    void createFolder_data()
    {
        QTest::addColumn<std::optional<QString>>("answer");
        QTest::addColumn<QString>("shownAfter");
        QTest::addColumn<QString>("message");
        QTest::newRow("created") << std::optional<QString>(QStringLiteral("New Rips")) << "New Rips"
                                 << "";
        QTest::newRow("cancelled") << std::optional<QString>() << ""
                                   << "Folder Creation Cancelled by user";
        QTest::newRow("exists") << std::optional<QString>(QStringLiteral("Old")) << ""
                                << "";
        QTest::newRow("no separators") << std::optional<QString>(QStringLiteral("a/b")) << ""
                                       << "";
        QTest::newRow("no parent") << std::optional<QString>(QStringLiteral("..")) << ""
                                   << "";
    }
    void createFolder()
    {
        QFETCH(std::optional<QString>, answer);
        QFETCH(QString, shownAfter);
        QFETCH(QString, message);
        ScriptedMessages messages;
        QTemporaryDir dir;
        QDir(dir.path()).mkdir(QStringLiteral("Old"));
        gSelectedDirectory = dir.path();
        frmDirectory dialog;
        messages.answerInput(answer);
        QTest::mouseClick(dialog.cmdCreateFolder, Qt::LeftButton);
        QCOMPARE(messages.inputBoxes.size(), 1);
        QCOMPARE(messages.inputBoxes.first().text, QStringLiteral("Enter New Folder Name"));
        QCOMPARE(messages.inputBoxes.first().title, QStringLiteral("Open Directory"));
        QCOMPARE(dialog.Dir1->path(), shownAfter.isEmpty() ? dir.path() : dir.filePath(shownAfter));
        QCOMPARE(messages.boxes.isEmpty() ? QString() : messages.last().text, message);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), shownAfter.isEmpty() ? 1 : 2);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("a"))));
    }

    void cdromDriveStoresTheDevice_data()
    {
        QTest::addColumn<QString>("listText");
        QTest::addColumn<bool>("okay");
        QTest::addColumn<QString>("expected");
        QTest::newRow("with label") << "/dev/sr0 [GRAPHICS]" << true << "/dev/sr0";
        QTest::newRow("without label") << "/dev/sr1" << true << "/dev/sr1";
        QTest::newRow("nothing chosen") << "" << true << "";
        QTest::newRow("cancel") << "/dev/sr0" << false << "";
    }
    void cdromDriveStoresTheDevice()
    {
        QFETCH(QString, listText);
        QFETCH(bool, okay);
        QFETCH(QString, expected);
        const TestProgramFolder folder;
        SetRegistryFile(HKEY_CURRENT_USER, folder.filePath(QStringLiteral("registry.ini")));
        gMessageTitle = QStringLiteral("CD Catalogue");
        frmCDROMDrive dialog;
        QCOMPARE(gMessageTitle, QStringLiteral("Find CDROM Drive"));
        QCOMPARE(dialog.cboSourceDrive->currentIndex(), -1);
        dialog.show();
        QCOMPARE(BadlyNamedControls(&dialog).join(u'\n'), QString());
        if (!listText.isEmpty()) {
            dialog.cboSourceDrive->addItem(listText);
            dialog.cboSourceDrive->setCurrentIndex(dialog.cboSourceDrive->count() - 1);
        }
        QTest::mouseClick(okay ? dialog.cmdOkay : dialog.cmdCancel, Qt::LeftButton);
        QCOMPARE(gSDir, expected);
        QCOMPARE(
            GetSetting(gProgramName, QStringLiteral("Directories"), QStringLiteral("SDIR"), QStringLiteral("none")),
            okay ? expected : QStringLiteral("none"));
        QFile log(RunLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromLocal8Bit(log.readAll())
                    .contains(okay ? QStringLiteral("frmCDROMDrive: SDir set to: ") + expected
                                   : QStringLiteral("frmCDROMDrive: SDir not set")));
        QCOMPARE(gMessageTitle, QStringLiteral("CD Catalogue"));
    }
};

ZV_TEST_MAIN(TestChoosers)
#include "tst_choosers.moc"
