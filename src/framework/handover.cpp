/*
 * Defines the dialogs' hand-over globals. ResetHandOverValues clears each one, setting
 * gSelectedTypeID to 0 rather than -1 (all).
 */
#include "framework/handover.h"

namespace zorvaks {

int gSearchOption = 0;
QString gSearchArgument;
QString gSearchCriteria;
int gSelectedTypeID = 0;
QString gSelectedTypeDescription;
QString gSelectedDirectory;

void ResetHandOverValues()
{
    gSearchOption = 0;
    gSearchArgument.clear();
    gSearchCriteria.clear();
    gSelectedTypeID = 0;
    gSelectedTypeDescription.clear();
    gSelectedDirectory.clear();
}

} // namespace zorvaks
