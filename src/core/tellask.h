#pragma once
// The program's messages. Every message box goes through Tell or Ask, titled gMessageTitle unless a
// title is given; a status text that is also a message goes through TellStatus. The text is kept in
// gMessageText (the program's messages are built there; the logoff warning and the tests read it).
// The answer is returned, not kept: a caller whose answer a later routine (or a test) reads from
// gReturnCode assigns it there itself.
#include <QString>

namespace zorvaks {

// Whether a message is also written to the run log (before it is shown).
enum class AlsoLogged : bool { No, Yes };

// An OK-only box with the icon given (vbInformation, vbExclamation or vbCritical).
void Tell(const QString &text, int icon, AlsoLogged logged = AlsoLogged::No);
void Tell(const QString &text, int icon, const QString &title);

// A box with the buttons, icon and default button of style; returns the button taken.
int Ask(const QString &text, int style, AlsoLogged logged = AlsoLogged::No);
int Ask(const QString &text, int style, const QString &title);

// A text on the status line of the user's active window (which writes it to the run log as well);
// logged once more of its own when asked.
void TellStatus(const QString &text, AlsoLogged logged = AlsoLogged::No);

} // namespace zorvaks
