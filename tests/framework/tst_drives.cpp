/*
 * Tests the pure helpers behind the drive lists. They turn the kernel's CD-ROM information text
 * and device names into /dev paths, read a device's volume label from a folder of by-label links,
 * take the device out of a list entry, and find which mount root holds a path.
 */
#include "framework/drives.h"
#include "testmain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvaks;

class TestDrives : public QObject {
    Q_OBJECT
private slots:
    void opticalDevices()
    {
        // The information text lists sr1 before sr0; the result still comes back sorted.
        const QString info = QStringLiteral("CD-ROM information, Id: cdrom.c 3.20 2003/12/17\n\n"
                                            "drive name:\t\tsr1\tsr0\ndrive speed:\t\t24\t24\n");
        // The duplicate sr0 is merged, sda is not an optical device, and srx has no drive number,
        // so only sr0, sr1 and sr2 remain.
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
        // The \x20 in the link name is an escaped blank, which VolumeLabelOf turns back into a
        // space.
        QVERIFY(QFile::link(device, dir.filePath(QStringLiteral("by-label/Graphics\\x20Library"))));
        QCOMPARE(VolumeLabelOf(device, dir.filePath(QStringLiteral("by-label"))), QStringLiteral("Graphics Library"));
        // A device with no link in the folder has an empty label.
        QCOMPARE(VolumeLabelOf(dir.filePath(QStringLiteral("sr1")), dir.filePath(QStringLiteral("by-label"))),
                 QString());
        QCOMPARE(DriveOfListText(QStringLiteral("/dev/sr0 [Graphics Library]")), QStringLiteral("/dev/sr0"));
        QCOMPARE(DriveOfListText(QStringLiteral("/dev/sr1")), QStringLiteral("/dev/sr1"));
    }

    void rootOfPath()
    {
        const QStringList roots = {"/", "/media/ann/DISC", "/media/ann/DISC2"};
        // The longest root containing the path wins: /media/ann/DISC2/x matches DISC2, even though
        // the text also begins with /media/ann/DISC.
        QCOMPARE(RootOfPath(QStringLiteral("/media/ann/DISC2/x"), roots), QStringLiteral("/media/ann/DISC2"));
        QCOMPARE(RootOfPath(QStringLiteral("/media/ann/DISC"), roots), QStringLiteral("/media/ann/DISC"));
        // The path is normalised before matching, so DISC/../DISC2 resolves to the DISC2 root.
        QCOMPARE(RootOfPath(QStringLiteral("/media/ann/DISC/../DISC2"), roots), QStringLiteral("/media/ann/DISC2"));
        QCOMPARE(RootOfPath(QStringLiteral("/home/ann"), roots), QStringLiteral("/"));
        // When no root contains the path, the result is empty.
        QCOMPARE(RootOfPath(QStringLiteral("/home/ann"), {"/media"}), QString());
        // The filesystem root / is always the first drive root.
        QCOMPARE(DriveRoots().value(0), QStringLiteral("/"));
    }
};

ZV_TEST_MAIN(TestDrives)
#include "tst_drives.moc"
