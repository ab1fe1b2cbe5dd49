/*
 * Imports one disc of a ripped album into the catalogue. discFolder finds the disc's folder row,
 * rootWithFiles settles the root that holds its MP3 files, and ImportMP3Disc inserts one track per
 * usable file inside a single transaction. Numbers and titles come from file names; artist and
 * length come from the ID3 tags. Unusable files are collected and named once, after the commit.
 */
#include "cdcatalogue/mp3import.h"
#include "cdcatalogue/mp3files.h"
#include "core/appglobals.h"
#include "core/tellask.h"
#include "framework/dialogresults.h"
#include "framework/fieldrulelogic.h"
#include "framework/trackrecord.h"
#include "platform/adodb.h"
#include "platform/id3tagread.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QDir>
#include <QStringList>

namespace zorvaks {

namespace {

// The disc's folder as stored ("" when the disc has no row or an empty folder).
QString discFolder(Recordset &folders, int disc)
{
    // The criterion is stored before the open check, so gSearchCriteria holds it even when no
    // search is made.
    gSearchCriteria = QStringLiteral("DiscNo =") + SignedNumberText(disc);
    if (folders.State() != adStateOpen || folders.RecordCount() < 1)
        return QString();
    // Each search starts from the first row, so where an earlier disc left the recordset does not
    // matter; Eof afterwards means the disc has no row.
    folders.Find(gSearchCriteria, 0, adSearchForward, adBookmarkFirst);
    if (folders.Eof())
        return QString();
    return folders.Fields(QStringLiteral("MP3Directory")).toString();
}

QString withTrailingSlash(const QString &folder)
{
    // A typed root gets the "/" that joining needs; an empty answer stays empty and reads as a
    // cancel.
    return folder.isEmpty() || folder.endsWith(u'/') ? folder : folder + u'/';
}

// The root under which the disc's files lie: the music folder, or what the user names instead.
// "" when the user gives up.
QString rootWithFiles(const QString &folder)
{
    QString root = gMP3RootDirectory;
    // Asks again as long as the folder under the current root holds no MP3 file; each question
    // offers the music folder again, not the last answer.
    while (MP3FilesIn(MP3FolderPath(root, folder)).isEmpty()) {
        gMessageText = QStringLiteral("The MP3 Files could not be located at the default location of '") +
                       gMP3RootDirectory + QStringLiteral("'") + CrLf +
                       QStringLiteral("Please supply an alternate directory location to continue the ") +
                       QStringLiteral("import process (e.g., H:\\My Music\\)");
        root = withTrailingSlash(InputBox(gMessageText, gMessageTitle, gMP3RootDirectory));
        if (root.isEmpty()) {
            Tell(QStringLiteral("MP3 Track Import Canceled by User"), vbInformation);
            return QString();
        }
    }
    return root;
}

void reportSkipped(const QString &folder, const QStringList &skipped)
{
    if (skipped.isEmpty())
        return;
    Tell(QStringLiteral("These MP3 files of '") + folder + QStringLiteral("' were not imported:") + CrLf +
             skipped.join(CrLf),
         vbExclamation);
}

} // namespace

QString ImportMP3Disc(Connection &connection, Recordset &folders, const RippedAlbum &album, int disc)
{
    const QString folder = discFolder(folders, disc);
    // A disc without a folder imports nothing and returns the music folder.
    if (folder.isEmpty())
        return gMP3RootDirectory;
    const QString root = rootWithFiles(folder);
    // A cancel returns before any transaction is opened.
    if (root.isEmpty())
        return root;

    const QString folderPath = MP3FolderPath(root, folder);
    QStringList skipped;
    // All the disc's rows go into one transaction, committed after the loop, also when a "Track
    // nn" title breaks it off.
    ScopedTransaction transaction(connection);
    for (const QString &name : MP3FilesIn(folderPath)) {
        const ID3TagInfo tags = ReadID3Tags(QDir(folderPath).filePath(name));
        const MP3FileName file = SplitMP3FileName(name);
        // Such a title stops the whole disc, not just the file; the rows inserted before it are
        // still committed.
        if (IsTrackNumberTitle(file.title)) {
            Tell(QStringLiteral("Unable to import Track information from the MP3 Rip for ") + CrLf +
                     QStringLiteral("'") + folder + QStringLiteral("' ") + CrLf +
                     QStringLiteral(" because the file names are listed as 'Track nn'") + CrLf +
                     QStringLiteral("Please correct the MP3 File names and import at a later time."),
                 vbExclamation);
            break;
        }
        // For example, "Intro.mp3" splits into the number "In", which is not digits, so the file
        // is skipped.
        if (file.trackNumber < 1) {
            skipped << name + QStringLiteral(" (no track number before the title)");
            continue;
        }
        // A negative length means none was read; a length of zero is imported.
        if (tags.lengthSeconds < 0) {
            skipped << name + QStringLiteral(" (no playing time could be read)");
            continue;
        }
        try {
            // Only the true length: a rip's TrackTime stays Null.
            const TrackTimes times{QVariant(), PlayingTimeText(tags.lengthSeconds).rightJustified(8, u'0')};
            gReturnCode = InsertTrack(
                connection, {album.cdNumber, disc, file.trackNumber, file.title, tags.artist, times, album.upcCode});
        } catch (const VbError &error) {
            // A duplicate number is skipped and named. Any other database error leaves the loop
            // with the transaction uncommitted.
            if (error.number() != VbErr::DuplicateKey)
                throw;
            skipped << name + QStringLiteral(" (track %1 is there already)").arg(file.trackNumber);
        }
    }
    transaction.commit();
    reportSkipped(folder, skipped);
    return root;
}

} // namespace zorvaks
