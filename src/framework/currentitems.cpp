/*
 * Defines the current-item globals and sets them back to empty, with the disc look-up marked not
 * done.
 */
#include "framework/currentitems.h"

namespace zorvaks {

QString gCurrentCDNumber;
QString gCurrentUPCCode;
QString gCurrentTapeNumber;
QString gMP3RootDirectory;
bool gDiscLookupDone = false;

void ResetCurrentItems()
{
    gCurrentCDNumber.clear();
    gCurrentUPCCode.clear();
    gCurrentTapeNumber.clear();
    gMP3RootDirectory.clear();
    gDiscLookupDone = false;
}

} // namespace zorvaks
