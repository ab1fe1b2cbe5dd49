/*
 * Defines the disc look-up's program-wide values with their start values.
 */
#include "disclookup/disclookupglobals.h"

namespace zorvaks {

bool gDiscLookupDone = false;
QString gFreedbAddress;
int gFreedbTimeout = DefaultFreedbTimeout;
QString gCrossRefServer;
int gCrossRefPort = 0;
QString gCrossRefDatabase;
QString gCrossRefAccount;
QString gCrossRefPassword;
QString gCrossRefDriver;

// Each value goes back to its definition's start value: the freedb time-out to its default, the
// port to 0, every text to empty.
void ResetDiscLookupGlobals()
{
    gDiscLookupDone = false;
    gFreedbAddress.clear();
    gFreedbTimeout = DefaultFreedbTimeout;
    gCrossRefServer.clear();
    gCrossRefPort = 0;
    gCrossRefDatabase.clear();
    gCrossRefAccount.clear();
    gCrossRefPassword.clear();
    gCrossRefDriver.clear();
}

} // namespace zorvaks
