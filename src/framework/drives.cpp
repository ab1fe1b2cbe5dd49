/*
 * Finds the optical drives and mounted roots on Linux from the kernel's CD-ROM table, /dev, the
 * by-label links and the mounted volumes. OpticalDriveList turns the drives into list texts,
 * DriveOfListText turns one back into its device, and RootOfPath picks from DriveRoots the file
 * system that holds a folder.
 */
#include "framework/drives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>

namespace zorvaks {

QStringList OpticalDevicesFrom(const QString &cdromInfo, const QStringList &devEntries)
{
    QStringList devices;
    for (const QString &line : cdromInfo.split(u'\n')) {
        if (!line.startsWith(QStringLiteral("drive name:")))
            continue;
        // mid(11) skips "drive name:", leaving names such as "sr0 sr1" that are split on any
        // whitespace.
        for (const QString &name : line.mid(11).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            devices << QStringLiteral("/dev/") + name;
    }
    static const QRegularExpression sr(QStringLiteral("^sr\\d+$"));
    for (const QString &entry : devEntries) {
        if (sr.match(entry).hasMatch())
            devices << QStringLiteral("/dev/") + entry;
    }
    // A drive named in both sources would be listed twice; this keeps each device once.
    devices.removeDuplicates();
    std::sort(devices.begin(), devices.end());
    return devices;
}

QString VolumeLabelOf(const QString &device, const QString &byLabelFolder)
{
    const QDir folder(byLabelFolder);
    const QString target = QFileInfo(device).canonicalFilePath();
    for (const QFileInfo &link : folder.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        // An empty target means the device did not resolve; without the check, any link that also
        // fails to resolve would match it.
        if (link.canonicalFilePath() != target || target.isEmpty())
            continue;
        QString label = link.fileName();
        static const QRegularExpression escape(QStringLiteral("\\\\x([0-9a-fA-F]{2})"));
        // Each \xNN is replaced by the character of its hex digits, so "My\x20Disc" becomes "My
        // Disc"; the search starts again after each replace.
        for (QRegularExpressionMatch m = escape.match(label); m.hasMatch(); m = escape.match(label))
            label.replace(m.capturedStart(), m.capturedLength(), QChar(m.captured(1).toInt(nullptr, 16)));
        return label;
    }
    return QString();
}

QStringList OpticalDriveList()
{
    QString info;
    QFile table(QStringLiteral("/proc/sys/dev/cdrom/info"));
    if (table.open(QIODevice::ReadOnly | QIODevice::Text))
        info = QString::fromLocal8Bit(table.readAll());
    QStringList texts;
    const QStringList devices =
        OpticalDevicesFrom(info, QDir(QStringLiteral("/dev")).entryList({QStringLiteral("sr*")}, QDir::System));
    for (const QString &device : devices) {
        const QString label = VolumeLabelOf(device, QStringLiteral("/dev/disk/by-label"));
        // For example, /dev/sr0 holding a disc labelled Music gives "/dev/sr0 [Music]".
        texts << (label.isEmpty() ? device : device + QStringLiteral(" [") + label + u']');
    }
    return texts;
}

QString DriveOfListText(const QString &text)
{
    const qsizetype bracket = text.indexOf(u'[');
    return (bracket < 0 ? text : text.left(bracket)).trimmed();
}

QStringList DriveRoots()
{
    QStringList roots = {QStringLiteral("/")};
    for (const QStorageInfo &volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.device().startsWith("/dev/") && !roots.contains(volume.rootPath()))
            roots << volume.rootPath();
    }
    // The sort starts at the second entry, so "/" stays first.
    std::sort(roots.begin() + 1, roots.end());
    return roots;
}

QString RootOfPath(const QString &path, const QStringList &roots)
{
    QString best;
    const QString clean = QDir::cleanPath(path);
    for (const QString &root : roots) {
        const QString prefix = root.endsWith(u'/') ? root : root + u'/';
        // The longest match wins: with roots "/" and "/media/cd", the path "/media/cd/a" gives
        // "/media/cd". Because the prefix ends in "/", "/media/cdx" does not match it.
        if ((clean == root || clean.startsWith(prefix)) && root.size() > best.size())
            best = root;
    }
    return best;
}

} // namespace zorvaks
