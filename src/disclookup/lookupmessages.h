#pragma once
// The look-up's message boxes: the text goes to gMessageText and the run log, the answer to
// gReturnCode.
#include <QString>

namespace zorvaks {

// Lines of a message are joined by CR LF.
inline const QString MessageLineBreak = QStringLiteral("\r\n");

int ShowLookupMessage(const QString &text, int style);
// A warning box with the buttons given (OK alone by default).
int LookupWarning(const QString &text, int buttons = 0);

} // namespace zorvaks
