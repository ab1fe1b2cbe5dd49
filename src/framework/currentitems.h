#pragma once
// The items the user is working on, handed from the main window to the windows it opens: the album
// on screen, the tape chosen last and the root of the MP3 folders.
#include <QString>

namespace zorvaks {

extern QString gCurrentCDNumber;   // CD number of the album shown last
extern QString gCurrentUPCCode;    // UPC code of the item worked on
extern QString gCurrentTapeNumber; // tape chosen in the tape window ("" when none)
extern QString gMP3RootDirectory;  // music folder under which the MP3 folders lie, "/" at the end

void ResetCurrentItems();

} // namespace zorvaks
