/*
 * Defines the values the shared dialogs hand back and the current items, and sets each back to
 * zero or empty, so no earlier answer carries into the next dialog.
 */
#include "framework/dialogresults.h"

namespace zorvaks {

int gSearchOption = 0;
QString gSearchArgument;
QString gSearchCriteria;
int gSelectedTypeID = 0;
QString gSelectedTypeDescription;
QString gSelectedDirectory;
QString gCurrentCDNumber;
QString gCurrentUPCCode;
QString gCurrentTapeNumber;
QString gMP3RootDirectory;

void ResetDialogResults()
{
    gSearchOption = 0;
    gSearchArgument.clear();
    gSearchCriteria.clear();
    gSelectedTypeID = 0;
    gSelectedTypeDescription.clear();
    gSelectedDirectory.clear();
    gCurrentCDNumber.clear();
    gCurrentUPCCode.clear();
    gCurrentTapeNumber.clear();
    gMP3RootDirectory.clear();
}

} // namespace zorvaks
