#include "recordings/mp3directories.h"
#include "platform/adodb.h"
#include "platform/vbformat.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace zorvaks {

int DiscCountOf(const QString &discs)
{
    const double count = std::nearbyint(Val(discs));
    if (!(count > 0))
        return 0;
    return count >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max() : int(count);
}

std::optional<QString> RelativeMP3Folder(const QString &root, const QString &chosenFile)
{
    const QString folder = QDir::cleanPath(QFileInfo(chosenFile).absolutePath()) + u'/';
    if (root.isEmpty())
        return folder;
    QString base = QDir::cleanPath(root);
    if (!base.endsWith(u'/'))
        base += u'/';
    if (!folder.startsWith(base) || folder.size() == base.size())
        return std::nullopt;
    return folder.mid(base.size());
}

void OpenMP3Directories(Recordset &folders, Connection &connection, const QString &cdNumber)
{
    folders.Close();
    folders.Open(QStringLiteral("SELECT CDNumber, DiscNo, MP3Directory FROM MP3Directories WHERE CDNumber = ? "
                                "ORDER BY DiscNo"),
                 connection, adOpenDynamic, adLockOptimistic, {cdNumber});
}

void WriteMP3Directories(Recordset &folders, const QString &cdNumber, const QStringList &discFolders)
{
    for (int i = 0; i < discFolders.size(); ++i) {
        const int disc = i + 1;
        bool found = false;
        if (folders.RecordCount() > 0) {
            folders.Find(QStringLiteral("DiscNo=%1").arg(disc), 0, adSearchForward, adBookmarkFirst);
            found = !folders.Eof();
        }
        if (!found) {
            folders.AddNew();
            folders.setField(QStringLiteral("CDNumber"), cdNumber);
            folders.setField(QStringLiteral("DiscNo"), disc);
        }
        folders.setField(QStringLiteral("MP3Directory"), discFolders.at(i));
        folders.Update();
    }
}

} // namespace zorvaks
