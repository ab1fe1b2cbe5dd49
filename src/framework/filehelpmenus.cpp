/*
 * Builds the File and Help menus on a window's menu bar and keeps every item in the struct's
 * members, so the window's code and the toolbar set-up can reach them by name. The record items of
 * File are added with a false flag, which keeps them hidden until the set-up shows the ones the
 * toolbar has. Return, Help Topics and About are wired last, once every item exists.
 */
#include "framework/filehelpmenus.h"
#include "framework/pagecontrols.h"
#include "framework/windowsetup.h"

#include <QAction>
#include <QMenu>

namespace zorvaks {

void FileHelpMenus::buildFileHelpMenus(QMenuBar *bar, const FileHelpMenuOptions &options, QObject *context,
                                       std::function<void()> onReturn, std::function<void()> onAbout)
{
    mnuFile = AddMenuHeading(bar, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    mnuNew = AddMenuItem(mnuFile, QStringLiteral("mnuNew"), QStringLiteral("&New"), false);
    mnuModify = AddMenuItem(mnuFile, QStringLiteral("mnuModify"), QStringLiteral("&Modify"), false);
    mnuSave = AddMenuItem(mnuFile, QStringLiteral("mnuSave"), QStringLiteral("&Save"), false);
    mnuCancel = AddMenuItem(mnuFile, QStringLiteral("mnuCancel"), QStringLiteral("&Cancel"), false);
    mnuDelete = AddMenuItem(mnuFile, QStringLiteral("mnuDelete"), QStringLiteral("Delete"), false);
    // This separator is added hidden like the record items around it, so a File menu whose record
    // items stay hidden shows no stray divider.
    AddMenuSeparator(mnuFile, QStringLiteral("mnuD1"), false);
    mnuPrint = AddMenuItem(mnuFile, QStringLiteral("mnuPrint"), QStringLiteral("&Print"), false);
    AddMenuSeparator(mnuFile, QStringLiteral("mnuD2"));
    mnuReturn = AddMenuItem(mnuFile, QStringLiteral("mnuReturn"), QStringLiteral("&Return to Main Menu"));
    mnuReturn->setShortcut(options.returnShortcut);

    mnuHelp = AddMenuHeading(bar, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    mnuContents = AddMenuItem(mnuHelp, QStringLiteral("mnuContents"), QStringLiteral("Help &Topics"));
    mnuContents->setShortcut(options.contentsShortcut);
    // The separator's name comes from the options, so each window's form set-up finds it under the
    // name it looks for.
    AddMenuSeparator(mnuHelp, options.helpSeparator);
    mnuAbout = AddMenuItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About Program"));

    // With context as the receiver, Qt drops the connection when context is destroyed, so the
    // callback never runs after its window is gone.
    QObject::connect(mnuReturn, &QAction::triggered, context, std::move(onReturn));
    // Help Topics needs nothing from the window, so it calls the help routine directly.
    QObject::connect(mnuContents, &QAction::triggered, context, [] { rtnHelpContents(); });
    QObject::connect(mnuAbout, &QAction::triggered, context, std::move(onAbout));
}

} // namespace zorvaks
