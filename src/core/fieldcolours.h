#pragma once
// The three colours of data-entry fields (VB colours, &HBBGGRR), set once at start-up.
#include <QtGlobal>

namespace zorvaks {

extern quint32 gLockedFieldColor;    // a field that cannot be changed
extern quint32 gEditableFieldColor;  // a field the user may change
extern quint32 gHighlightFieldColor; // a field that is filled for the user but may be changed

} // namespace zorvaks
