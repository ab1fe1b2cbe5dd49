/*
 * Plays a media file on an MCI control and finds the user's music folder. GetMyMusicDirectory
 * reads XDG_MUSIC_DIR from user-dirs.dirs under the XDG config home. When that gives nothing, it
 * falls back to Qt's music location if that folder exists. It logs each attempt and sets
 * gReturnCode to -1 when a folder was found, 0 otherwise. MusicFolderFrom turns the choice into a
 * path that ends with a slash unless it is empty.
 */
#include "framework/playback.h"
#include "core/appglobals.h"
#include "core/runlog.h"
#include "framework/servicelinks.h"
#include "platform/mcicontrol.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace zorvaks {

namespace {

// XDG_MUSIC_DIR as the user's user-dirs.dirs sets it; "" when unset or disabled (the home folder).
QString userDirsMusicFolder()
{
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // The XDG default when the variable is unset or empty.
    if (configHome.isEmpty())
        configHome = QDir::homePath() + QStringLiteral("/.config");
    QFile file(configHome + QStringLiteral("/user-dirs.dirs"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    // Takes the value with or without quotes: XDG_MUSIC_DIR="$HOME/Music" captures $HOME/Music.
    static const QRegularExpression line(QStringLiteral("^\\s*XDG_MUSIC_DIR\\s*=\\s*\"?([^\"]*)\"?\\s*$"));
    while (!file.atEnd()) {
        const QRegularExpressionMatch match = line.match(QString::fromUtf8(file.readLine()).trimmed());
        if (!match.hasMatch())
            continue;
        QString folder = match.captured(1);
        // Only $HOME is expanded; any other variable stays as written.
        folder.replace(QStringLiteral("$HOME"), QDir::homePath());
        // A music folder equal to the home folder counts as disabled.
        if (QDir::cleanPath(folder) == QDir::cleanPath(QDir::homePath()))
            return QString();
        // The first matching line decides.
        return folder;
    }
    return QString();
}

} // namespace

void PlayMediaFile(MciControl &control, const QString &path)
{
    // Whatever the control held is stopped and closed, so Open acts on the new file.
    if (control.Mode() == MciControl::ModePlaying)
        control.Command(QStringLiteral("Stop"));
    if (control.Mode() != MciControl::ModeNotOpen)
        control.Command(QStringLiteral("Close"));
    control.FileName = path;
    control.Command(QStringLiteral("Open"));
    // Set just before Play so that Play's completion is notified.
    control.Notify = true;
    control.Command(QStringLiteral("Play"));
}

QString MusicFolderFrom(const QString &musicDir, const QString &scanFolder)
{
    QString folder = musicDir;
    // Only the scanned folder is shortened; a musicDir is taken as given.
    if (folder.isEmpty() && !scanFolder.isEmpty()) {
        folder = scanFolder;
        // A folder below "My Music" (an album being scanned) stands for the music folder itself.
        static const QRegularExpression myMusic(QStringLiteral("(^|/)My Music(/|$)"),
                                                QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch match = myMusic.match(folder);
        if (match.hasMatch())
            folder = folder.left(match.capturedEnd());
    }
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}

QString GetMyMusicDirectory()
{
    WriteLog(QStringLiteral("Looking for My Music Directory in Key 'XDG_MUSIC_DIR'"));
    const QString musicDir = userDirsMusicFolder();
    // -1 marks a folder found, 0 none, for the caller reading gReturnCode.
    gReturnCode = musicDir.isEmpty() ? 0 : -1;
    QString scanFolder;
    if (musicDir.isEmpty()) {
        WriteLog(QStringLiteral("Looking for My Music Directory in Key 'MusicLocation'"));
        const QString standard = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
        // The location Qt names may not exist; only an existing folder is taken.
        if (QFileInfo(standard).isDir())
            scanFolder = standard;
        gReturnCode = scanFolder.isEmpty() ? 0 : -1;
    }
    return MusicFolderFrom(musicDir, scanFolder);
}

} // namespace zorvaks
