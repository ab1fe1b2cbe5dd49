/*
 * Finds a ripped album's folders and files on disk and splits MP3 file names into track number and
 * title. Stored folders are resolved under a root by MP3FolderPath, which falls back to a walk
 * that ignores letter case. Every file list comes from sortedFiles, in name order that ignores
 * case. CopyFolderPicture copies only to a target ArtworkCopyTarget allows, and only where no
 * picture of that name exists.
 */
#include "cdcatalogue/mp3files.h"
#include "framework/artwork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace zorvaks {

namespace {

bool allDigits(const QString &text)
{
    // Empty text is not a number, so a name without digits before its title gives track 0.
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QStringList sortedFiles(const QString &folderPath)
{
    if (folderPath.isEmpty())
        return {};
    // Hidden files are listed too, and names are sorted ignoring case, so "b.mp3" follows "A.mp3".
    QStringList files = QDir(folderPath).entryList(QDir::Files | QDir::Hidden);
    std::sort(files.begin(), files.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return files;
}

// The entry of parent whose name equals name ignoring case; "" when none.
QString entryIgnoringCase(const QDir &parent, const QString &name)
{
    const QStringList entries = parent.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return QString();
}

} // namespace

MP3FileName SplitMP3FileName(const QString &fileName)
{
    // For example, "7 Intro.mp3" gives 7 and "Intro". "12Song.mp3" has no blank, so it gives 12
    // and "Song". "Side A.mp3" has its blank at 4, so the number is "Si"; that is not digits, so
    // the track is 0 and the title is "de A".
    const int blank = fileName.indexOf(u' ');
    const bool shortNumber = blank >= 0 && blank < 3;
    const QString number = shortNumber ? fileName.left(blank) : fileName.left(2);
    const int titleStart = shortNumber ? blank + 1 : 2;
    const int dot = fileName.lastIndexOf(u'.');
    MP3FileName result;
    // With no dot after the number, the title runs to the end of the name.
    result.title = fileName.mid(titleStart, (dot >= titleStart ? dot : fileName.size()) - titleStart);
    if (allDigits(number))
        result.trackNumber = number.toInt();
    return result;
}

bool IsTrackNumberTitle(const QString &title)
{
    return title.contains(QLatin1String("Track "), Qt::CaseInsensitive);
}

QString MP3FolderPath(const QString &root, const QString &folder)
{
    // Root and folder are joined with nothing between them, so root must end in a separator.
    const QString written = root + QString(folder).replace(u'\\', u'/');
    if (written.isEmpty() || QFileInfo(written).isDir())
        return written;
    // Folder names typed on a system that ignores case: walk down matching each part.
    const bool absolute = written.startsWith(u'/');
    QDir walked(absolute ? QStringLiteral("/") : QDir::currentPath());
    const QStringList parts = written.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        // An exact name is used first, then the first entry that is equal when case is ignored;
        // any part not found returns the path as written.
        const QString entry = walked.exists(part) ? part : entryIgnoringCase(walked, part);
        if (entry.isEmpty() || !walked.cd(entry))
            return written;
    }
    return walked.path() + u'/';
}

QStringList MP3FilesIn(const QString &folderPath)
{
    QStringList files = sortedFiles(folderPath);
    files.removeIf([](const QString &name) { return !name.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive); });
    return files;
}

bool FolderHoldsFile(const QString &folderPath)
{
    return !sortedFiles(folderPath).isEmpty();
}

QString MP3TrackFile(const QString &folderPath, int track)
{
    // Track 3 gives the prefix "03" and track 12 gives "12"; the first match in name order is
    // returned as a full path.
    const QString prefix = QStringLiteral("%1").arg(track, 2, 10, QLatin1Char('0'));
    for (const QString &name : MP3FilesIn(folderPath)) {
        if (name.startsWith(prefix))
            return QDir(folderPath).filePath(name);
    }
    return QString();
}

QString FolderPicture(const QString &folderPath)
{
    if (folderPath.isEmpty())
        return QString();
    return FindFileNoCase(folderPath, QStringLiteral("folder.jpg"));
}

QString ArtworkCopyTarget(const QString &artworkFolder, const QString &name)
{
    const QString trimmed = name.trimmed();
    // A separator or NUL anywhere in the name, or a name that trims to empty, "." or "..", gets no
    // target. The untrimmed name is what becomes the file name.
    if (artworkFolder.isEmpty() || trimmed.isEmpty() || name.contains(u'/') || name.contains(u'\\') ||
        name.contains(QChar(0)) || trimmed == QLatin1String(".") || trimmed == QLatin1String(".."))
        return QString();
    return QDir(artworkFolder).filePath(name + QStringLiteral(".jpg"));
}

bool CopyFolderPicture(const QString &picture, const QString &artworkFolder, const QString &name)
{
    const QString target = ArtworkCopyTarget(artworkFolder, name);
    // An existing picture of that name, in any letter case, is kept and nothing is copied.
    if (target.isEmpty() || !FindFileNoCase(artworkFolder, QFileInfo(target).fileName()).isEmpty())
        return false;
    if (!QFile::copy(picture, target))
        return false;
    // The copy ends with read-write for the owner and read-only for group and others.
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return true;
}

} // namespace zorvaks
