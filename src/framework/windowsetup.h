#pragma once
// What every window shares when it is set up and when it talks to the user: size, caption,
// status bar and Help menu; the status line; the help file; the shared questions.
#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

namespace zorvaks {

// Sizes the window by a preset (0 keeps its size; 1 to 3 fixed sizes), gives it its caption,
// lays out its status bar, sets its Help menu and empties the saved record bookmarks (but those of
// records being added or changed).
void SetupForm(QWidget *window, int preset);
// The window SetupForm prepared last (null once it is gone).
QWidget *LastWindowSetUp();
// A status text of the core on the line of the window the user works in (the active window);
// src/app connects the core's status line here.
void ShowStatusOnUsersWindow(const QString &text);
// Puts a text, on one line, in the first panel of the window's status bar and in the run log.
void ShowStatus(QWidget *window, const QString &text);
// The same without the pause and the yield: for a command's last word, after which the user types
// on at once (a save that starts the next track).
void ShowStatusAtOnce(QWidget *window, const QString &text);
// "Loading <title> Screen", then the hint to choose from the menu bar, in the window's status line
// (with the hourglass shown).
void ShowLoadingStatus(QWidget *window, const QString &title);
// Keeps the text now on the active window's status line (a warning about the field just left)
// over the prompt of the next field entered, so that the user sees it; any other status text
// replaces it as usual.
void KeepStatusOverNextPrompt();
// A field's prompt on entry, through ShowStatus; left out once after KeepStatusOverNextPrompt.
void ShowEntryPrompt(QWidget *window, const QString &prompt);
// Fills the program display labels "ProgramDisplay_0" and "ProgramDisplay_1" where a window has them.
void SetProgramDisplay(QWidget *window);
void CenterForm(QWidget *window);
// Centres a window on the window it belongs to (its parent's window, else the program's active
// window, else the caller given), or on the screen when it has none. A caller hidden while the
// window shows (the main window hides behind some of its windows) still gives its place.
void CenterOnOwner(QWidget *window, QWidget *caller = nullptr);
// What Browse's open dialog shows: its title, the folder it opens in, its file type filters, the
// name proposed in its name box (none when empty) and the extension added to a name typed without.
struct OpenFileChoice {
    QString title;
    QString folder;
    QStringList filters;
    QString proposedName;
    QString defaultSuffix;
};
// Browse's open dialog (the window's "CommonDialog1"): shown modally through the window service
// for one existing file, which it returns; "" when the dialog was left without a choice. The
// dialog is made for this one choice and deleted at once after it: a dialog kept for the next
// Browse keeps its completion list, which Return typed straight after a name leaves on screen
// after the dialog has closed, holding the keyboard until Escape, and keeps the name typed last.
QString ChooseExistingFile(QWidget *owner, const OpenFileChoice &choice);
// Browse's end: the box it serves gets what its chooser handed back, and the keyboard. A chooser
// left without a choice (Cancel, Escape, its close box) hands back an empty text, which fills
// nothing: the box keeps what it held, stored or typed, and the record is not marked changed, so
// that a Save after it does not write an empty value over the stored one.
void ShowChosenIn(QLineEdit *box, const QString &chosen);
// Gives every button of the window that shows no words (a picture button, a "...") its tool tip's words as
// its accessible name, so that a screen reader can name it.
void NameButtonsByToolTips(QWidget *window);
// Chooses the program's help file (once, at start-up).
void SetHelpFile();
// Opens the help file with the desktop's viewer.
void rtnHelpContents(const QString &topic = QString());
void NoRecordsMessage();
// Asks whether unsaved changes may be abandoned (No is the default); true to go ahead.
bool AbandonChanges(QWidget *window, int slot, const QString &prompt = QString());

} // namespace zorvaks
