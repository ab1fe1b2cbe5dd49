#include "platform/iconstore.h"
#include "platform/vberror.h"

#include <QStandardPaths>

namespace zorvaks {

IconStore::IconStore()
{
    // Platform plugins without a desktop theme (offscreen, minimal) search only Qt's resources.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList systemIcons =
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                  QStandardPaths::LocateDirectory);
    bool added = false;
    for (const QString &path : systemIcons) {
        if (!searchPaths.contains(path)) {
            searchPaths.append(path);
            added = true;
        }
    }
    if (added)
        QIcon::setThemeSearchPaths(searchPaths);
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    m_names = {
        {0, QStringLiteral("document-new")},       {1, QStringLiteral("document-open")},
        {2, QStringLiteral("document-save")},      {3, QStringLiteral("edit-delete")},
        {4, QStringLiteral("document-print")},     {5, QStringLiteral("document-print-preview")},
        {6, QStringLiteral("go-first")},           {7, QStringLiteral("go-previous")},
        {8, QStringLiteral("go-next")},            {9, QStringLiteral("go-last")},
        {10, QStringLiteral("edit-find")},         {11, QStringLiteral("edit-find-replace")},
        {12, QStringLiteral("go-jump")},           {13, QStringLiteral("application-exit")},
        {14, QStringLiteral("help-browser")},      {15, QStringLiteral("process-stop")},
        {16, QStringLiteral("document-properties")}, {17, QStringLiteral("edit-cut")},
        {18, QStringLiteral("edit-copy")},         {19, QStringLiteral("edit-paste")},
        {20, QStringLiteral("view-refresh")},      {21, QStringLiteral("document-edit")},
        {22, QStringLiteral("x-office-calendar")}, {23, QStringLiteral("view-list")},
        {99, QStringLiteral("media-optical")},
    };
}

QIcon IconStore::picture(int index) const
{
    const auto it = m_names.constFind(index);
    if (it == m_names.constEnd())
        throw VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index),
                      QStringLiteral("imgPicture"));
    QIcon icon = QIcon::fromTheme(*it + QStringLiteral("-symbolic"));
    if (icon.isNull())
        icon = QIcon::fromTheme(*it);
    return icon;
}

} // namespace zorvaks
