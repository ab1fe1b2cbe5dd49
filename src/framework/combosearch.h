#pragma once
// The incremental search of combo boxes: keys typed within a short gap of each other form one
// search text. One search is kept for the whole program; another combo box starts a new one.
#include <QString>
#include <functional>

namespace zorvaks {

// Seconds on a steady clock; tests install their own.
using SearchClock = std::function<double()>;
void SetSearchClock(SearchClock clock); // an empty function restores the steady clock

// The search text after the character typed into the combo box identified by combo, given the
// gap in seconds within which keys extend the text.
QString ExtendComboSearch(const void *combo, QChar typed, int gapSeconds);
// Part of ResetFrameworkGlobals.
void ResetComboSearch();

// The gap of the incremental search ("Key Press Time", whole seconds). value 0 reads it (and
// writes the default 1 when it is missing); another value writes it first.
int KeyPressTime(int &value);

} // namespace zorvaks
