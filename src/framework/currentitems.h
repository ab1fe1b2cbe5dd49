#pragma once
// The items the user is working on, handed from the main window to the windows it opens: the album
// on screen, the tape chosen last, the root of the MP3 folders and whether the disc look-up has
// already been offered for the UPC entered.
#include <QString>

namespace zorvaks {

extern QString gCurrentCDNumber;   // CD number of the album shown last
extern QString gCurrentUPCCode;    // UPC code of the item worked on
extern QString gCurrentTapeNumber; // tape chosen in the tape window ("" when none)
extern QString gMP3RootDirectory;  // music folder under which the MP3 folders lie, "/" at the end
extern bool gDiscLookupDone;

void ResetCurrentItems();

} // namespace zorvaks
