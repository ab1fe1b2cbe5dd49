#pragma once
// Values the shared dialogs of the framework hand back to the window that showed them.
#include <QString>

namespace zorvaks {

// Search dialog: the code of the chosen option, the search text (empty = cancelled) and the
// criteria text a window builds from them for its Find Next.
extern int gSearchOption;
extern QString gSearchArgument;
extern QString gSearchCriteria;

// Category picker: the chosen category number (-1 = all categories) and its description.
extern int gSelectedTypeID;
extern QString gSelectedTypeDescription;

// Folder chooser: the folder to show first, and the chosen folder afterwards ("" = cancelled).
extern QString gSelectedDirectory;

// The album the main window shows, as the windows opened from it (import, tape, cover) take it.
extern QString gCurrentCDNumber;
extern QString gCurrentUPCCode;
// Set when a UPC was not found in the on-line cross-reference and the user was sent to (or
// declined) the track import, so that the next successful freedb import records the pair on line.
extern bool gDiscLookupDone;

void ResetHandOverValues();

} // namespace zorvaks
