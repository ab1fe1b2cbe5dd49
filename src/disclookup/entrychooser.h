#pragma once
// The chooser among several freedb entries, as the look-up calls it.
#include <QStringList>

namespace zorvaks {

// Shows the chooser window modally with one option per caption (the first ten) and returns the
// number (1 to 10) of the chosen entry, 0 when the user chose none (or the control file, told,
// refused the window's rules); gReturnCode holds the same.
int ChooseFreedbEntry(const QStringList &captions);

} // namespace zorvaks
