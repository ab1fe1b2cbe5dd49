/*
 * Parses a disc count and turns a chosen file's folder into a path below the music folder.
 */
#include "recordings/mp3directories.h"
#include "platform/vbformat.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace zorvaks {

int DiscCountOf(const QString &discs)
{
    const double count = std::nearbyint(Val(discs));
    // This catches NaN as well as 0 and negatives; "3.5" gives 4 and "2.5" gives 2.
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
    // The trailing "/" keeps "/musicx" from matching "/music", and a file in the root itself gives
    // nothing.
    if (!folder.startsWith(base) || folder.size() == base.size())
        return std::nullopt;
    return folder.mid(base.size());
}

} // namespace zorvaks
