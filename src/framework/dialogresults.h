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

// The album, DVD and tape the windows work on, for the reports that print one of them.
extern QString gCurrentCDNumber;
extern QString gCurrentUPCCode;
extern QString gCurrentTapeNumber;
// The music folder under which the albums' MP3 folders lie, "/" at the end; set by the main window.
extern QString gMP3RootDirectory;

// Part of ResetFrameworkGlobals.
void ResetDialogResults();

} // namespace zorvaks
