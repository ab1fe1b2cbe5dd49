/*
 * Resolves a numbered picture to an icon, trying the desktop icon theme first and then the widget
 * style. The constructor has to run before any lookup: it adds each system "icons" data directory
 * to the theme search paths, names a theme and a fallback theme where the platform gives none, and
 * fills the index table. picture then tries the "-symbolic" variant of the entry's theme name,
 * then the plain name, and last the style's standard pixmap.
 */
#include "platform/iconstore.h"
#include "platform/vberror.h"

#include <QApplication>
#include <QStandardPaths>

namespace zorvaks {

IconStore::IconStore()
{
    // Platform plugins without a desktop theme (offscreen, minimal) search only Qt's resources.
    QStringList searchPaths = QIcon::themeSearchPaths();
    // Every "icons" directory under the generic data locations, so a platform plugin that searches
    // only Qt's resources still finds the installed themes.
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
    // The search paths are only reset when a directory was actually new.
    if (added)
        QIcon::setThemeSearchPaths(searchPaths);
    // Only fills a gap: a theme the platform already names is kept.
    if (QIcon::themeName().isEmpty())
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    // Desktops without a theme of their own (a bare X session names only "hicolor") and themes
    // that lack a name look in Adwaita next.
    const QString fallback = QIcon::fallbackThemeName();
    if (fallback.isEmpty() || fallback == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    using S = QStyle;
    // The keys are the indexes callers pass to picture: 0 to 25, and 99. Some standard pixmaps are
    // shared (0, 24 and 25 all use SP_FileIcon), so their last-resort pictures look the same.
    m_names = {
        {0, {QStringLiteral("document-new"), S::SP_FileIcon}},
        {1, {QStringLiteral("document-open"), S::SP_DialogOpenButton}},
        {2, {QStringLiteral("document-save"), S::SP_DialogSaveButton}},
        {3, {QStringLiteral("edit-delete"), S::SP_TrashIcon}},
        {4, {QStringLiteral("document-print"), S::SP_FileDialogDetailedView}},
        {5, {QStringLiteral("document-print-preview"), S::SP_FileDialogContentsView}},
        {6, {QStringLiteral("go-first"), S::SP_MediaSkipBackward}},
        {7, {QStringLiteral("go-previous"), S::SP_MediaSeekBackward}},
        {8, {QStringLiteral("go-next"), S::SP_MediaSeekForward}},
        {9, {QStringLiteral("go-last"), S::SP_MediaSkipForward}},
        {10, {QStringLiteral("edit-find"), S::SP_FileDialogContentsView}},
        {11, {QStringLiteral("edit-find-replace"), S::SP_ArrowForward}},
        {12, {QStringLiteral("go-jump"), S::SP_ArrowBack}},
        {13, {QStringLiteral("application-exit"), S::SP_DialogCloseButton}},
        {14, {QStringLiteral("help-browser"), S::SP_DialogHelpButton}},
        {15, {QStringLiteral("process-stop"), S::SP_DialogCancelButton}},
        {16, {QStringLiteral("document-properties"), S::SP_FileDialogInfoView}},
        {17, {QStringLiteral("edit-cut"), S::SP_DialogDiscardButton}},
        {18, {QStringLiteral("edit-copy"), S::SP_FileLinkIcon}},
        {19, {QStringLiteral("edit-paste"), S::SP_DialogApplyButton}},
        {20, {QStringLiteral("view-refresh"), S::SP_BrowserReload}},
        {21, {QStringLiteral("document-edit"), S::SP_FileDialogDetailedView}},
        {22, {QStringLiteral("x-office-calendar"), S::SP_FileDialogListView}},
        {23, {QStringLiteral("view-list"), S::SP_FileDialogListView}},
        // The report menu's file commands: a document for the PDF file, a text page for the text.
        {24, {QStringLiteral("x-office-document"), S::SP_FileIcon}},
        {25, {QStringLiteral("text-x-generic"), S::SP_FileIcon}},
        {99, {QStringLiteral("media-optical"), S::SP_DriveCDIcon}},
    };
}

QIcon IconStore::picture(int index) const
{
    const auto it = m_names.constFind(index);
    // An index outside the table raises 340 with "imgPicture" as its source, and no icon is built.
    if (it == m_names.constEnd())
        throw VbError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index),
                      QStringLiteral("imgPicture"));
    // For index 8 the lookups are "go-next-symbolic", then "go-next", then SP_MediaSeekForward.
    QIcon icon = QIcon::fromTheme(it->themeName + QStringLiteral("-symbolic"));
    if (icon.isNull())
        icon = QIcon::fromTheme(it->themeName);
    // The widget style exists only under a QApplication; without one, a name no theme holds yields
    // a null icon.
    if (icon.isNull() && qobject_cast<QApplication *>(QCoreApplication::instance()))
        icon = QApplication::style()->standardIcon(it->standard);
    return icon;
}

} // namespace zorvaks
