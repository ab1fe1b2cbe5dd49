#include "cdcatalogue/mp3folders.h"
#include "platform/adodb.h"

namespace zorvaks {

int LoadMP3Directories(Recordset &folders, Connection &connection, const QString &cdNumber)
{
    // Rows whose folder is Null are no folders.
    Recordset count;
    count.Open(QStringLiteral("SELECT COUNT(MP3Directory) AS RCnt FROM MP3Directories WHERE CDNumber = ?"), connection,
               adOpenStatic, adLockReadOnly, {cdNumber});
    const int folderCount = count.Fields(QStringLiteral("RCnt")).toInt();
    count.Close();
    folders.Close();
    folders.Open(QStringLiteral("SELECT * FROM MP3Directories WHERE CDNumber = ? ORDER BY DiscNo"), connection,
                 adOpenKeyset, adLockOptimistic, {cdNumber});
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

} // namespace zorvaks
