#pragma once
// The program's message boxes: titled gMessageTitle unless a title is given, their text kept in
// gMessageText. The answer is returned, not kept: a caller whose answer a later routine (or a test)
// reads from gReturnCode assigns it there itself.
#include <QString>

namespace zorvaks {

// An OK-only box with the icon given (vbInformation, vbExclamation or vbCritical).
void Tell(const QString &text, int icon);
void Tell(const QString &text, int icon, const QString &title);

// A box with the buttons, icon and default button of style; returns the button taken.
int Ask(const QString &text, int style);
int Ask(const QString &text, int style, const QString &title);

} // namespace zorvaks
