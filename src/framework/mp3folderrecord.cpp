/*
 * Reads and writes the MP3Directories rows of one album, keyed by CD number and disc number,
 * through parameterised statements on the caller's connection. LoadMP3Directories and
 * OpenMP3Directories reopen the caller's recordset, as a keyset or a dynamic cursor.
 * FirstMP3Directory and WriteMP3Directories then work on the recordset so opened.
 */
#include "framework/mp3folderrecord.h"
#include "platform/adodb.h"

namespace zorvaks {

int LoadMP3Directories(Recordset &folders, Connection &connection, const QString &cdNumber)
{
    // Rows whose folder is Null are no folders.
    Recordset count;
    // COUNT of the column counts only non-Null values: discs 1 and 2 with disc 2 Null give 1.
    count.Open(QStringLiteral("SELECT COUNT(MP3Directory) AS RCnt FROM MP3Directories WHERE CDNumber = ?"), connection,
               adOpenStatic, adLockReadOnly, {cdNumber});
    const int folderCount = count.Fields(QStringLiteral("RCnt")).toInt();
    count.Close();
    folders.Close();
    folders.Open(QStringLiteral("SELECT * FROM MP3Directories WHERE CDNumber = ? ORDER BY DiscNo"), connection,
                 adOpenKeyset, adLockOptimistic, {cdNumber});
    // With no rows there is no first record to move to.
    if (folders.RecordCount() > 0)
        folders.MoveFirst();
    return folderCount;
}

QString FirstMP3Directory(Recordset &folders)
{
    if (folders.RecordCount() < 1)
        return QString();
    folders.MoveFirst();
    const QVariant folder = folders.Fields(QStringLiteral("MP3Directory"));
    return folder.isNull() ? QString() : folder.toString();
}

void OpenMP3Directories(Recordset &folders, Connection &connection, const QString &cdNumber)
{
    folders.Close();
    folders.Open(QStringLiteral("SELECT CDNumber, DiscNo, MP3Directory FROM MP3Directories WHERE CDNumber = ? "
                                "ORDER BY DiscNo"),
                 connection, adOpenDynamic, adLockOptimistic, {cdNumber});
}

void WriteMP3Directories(Recordset &folders, const QString &cdNumber, const QStringList &discFolders,
                         int *discReached)
{
    for (int i = 0; i < discFolders.size(); ++i) {
        // Folders are listed from 0, discs numbered from 1: entry 0 is disc 1.
        const int disc = i + 1;
        // Set before the row is touched, so a failure in Find, AddNew or Update names this disc.
        if (discReached)
            *discReached = disc;
        bool found = false;
        if (folders.RecordCount() > 0) {
            // Each search starts at the first record, whatever the cursor's position; a miss
            // leaves the recordset at Eof, and the row is then added.
            folders.Find(QStringLiteral("DiscNo=%1").arg(disc), 0, adSearchForward, adBookmarkFirst);
            found = !folders.Eof();
        }
        if (!found) {
            folders.AddNew();
            folders.setField(QStringLiteral("CDNumber"), cdNumber);
            folders.setField(QStringLiteral("DiscNo"), disc);
        }
        folders.setField(QStringLiteral("MP3Directory"), discFolders.at(i));
        // Each disc is saved on its own, so a failure on disc 3 leaves discs 1 and 2 written.
        folders.Update();
    }
}

void DeleteAlbumMP3Directories(Connection &connection, const QString &cdNumber)
{
    connection.Execute(QStringLiteral("DELETE FROM MP3Directories WHERE CDNumber = ?"), {cdNumber});
}

} // namespace zorvaks
