#pragma once
// The look-up's message boxes: the text goes to gMessageText and the run log; the answer is
// returned.
#include "platform/vbformat.h"

#include <QString>

namespace zorvaks {

int ShowLookupMessage(const QString &text, int style);
// A warning box with the buttons given (OK alone by default).
int LookupWarning(const QString &text, int buttons = 0);

} // namespace zorvaks
