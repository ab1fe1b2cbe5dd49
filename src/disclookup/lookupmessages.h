#pragma once
// The look-up's warnings: written to the run log, then shown; the answer is returned.
#include <QString>

namespace zorvaks {

// A warning box with the buttons given (OK alone by default).
int LookupWarning(const QString &text, int buttons = 0);

} // namespace zorvaks
