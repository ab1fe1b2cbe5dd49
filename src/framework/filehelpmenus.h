#pragma once
// The File and Help menus of the windows whose record commands stay hidden: File with New, Modify,
// Save, Cancel, Delete and Print, each hidden until the toolbar set-up shows the ones the window's
// toolbar has, then Return to Main Menu; Help with Help Topics and About Program. A window derives
// from FileHelpMenus, so that its code and the set-up reach the items by their names.
#include <QKeySequence>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

namespace zorvaks {

// Where the windows' menus differ.
struct FileHelpMenuOptions {
    // The separator above About; the form set-up shows and hides "mnuD30" with Help Topics.
    QString helpSeparator;
    QKeySequence returnShortcut;
    QKeySequence contentsShortcut;
};

struct FileHelpMenus {
    QMenu *mnuFile = nullptr;
    QAction *mnuNew = nullptr;
    QAction *mnuModify = nullptr;
    QAction *mnuSave = nullptr;
    QAction *mnuCancel = nullptr;
    QAction *mnuDelete = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuReturn = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuAbout = nullptr;

    // Puts both menus on the bar. Return to Main Menu runs onReturn and About onAbout, for as long
    // as context lives; Help Topics opens the help file.
    void buildFileHelpMenus(QMenuBar *bar, const FileHelpMenuOptions &options, QObject *context,
                            std::function<void()> onReturn, std::function<void()> onAbout);
};

} // namespace zorvaks
