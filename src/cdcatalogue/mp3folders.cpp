/*
 * Reopens the caller's recordset on the album's MP3Directories rows, ordered by disc number, and
 * reads the first row's folder, with a Null folder read as "". FirstMP3Directory works on the set
 * LoadMP3Directories opened.
 */
#include "cdcatalogue/mp3folders.h"
#include "platform/adodb.h"

namespace zorvaks {

int LoadMP3Directories(Recordset &folders, Connection &connection, const QString &cdNumber)
{
    folders.Close();
    folders.Open(QStringLiteral("SELECT * FROM MP3Directories WHERE CDNumber = ? ORDER BY DiscNo"), connection,
                 adOpenKeyset, adLockOptimistic, {cdNumber});
    return folders.RecordCount();
}

QString FirstMP3Directory(Recordset &folders)
{
    if (folders.RecordCount() < 1)
        return QString();
    folders.MoveFirst();
    const QVariant folder = folders.Fields(QStringLiteral("MP3Directory"));
    return folder.isNull() ? QString() : folder.toString();
}

} // namespace zorvaks
