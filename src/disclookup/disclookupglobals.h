#pragma once
// Program-wide values of the disc look-up: the hand-over flag between the UPC entry and the freedb
// import, and the settings of the two on-line services.
#include <QString>

namespace zorvaks {

// Set when the album's UPC was not found on line; the next successful freedb import then records
// the UPC and disc identifier in the cross-reference and clears it.
extern bool gDiscLookupDone;

// freedb: the site's address with its scheme and a trailing "/" ("" when not set up), and the
// seconds a page request may take.
extern QString gFreedbAddress;
extern int gFreedbTimeout;
constexpr int DefaultFreedbTimeout = 60;

// The on-line cross-reference server (a MySQL or MariaDB server reached through ODBC).
extern QString gCrossRefServer;
extern int gCrossRefPort; // 0: the driver's default
extern QString gCrossRefDatabase;
extern QString gCrossRefAccount;
extern QString gCrossRefPassword;
extern QString gCrossRefDriver; // the ODBC driver's name
// Seconds the cross-reference connection may take to open.
constexpr int CrossRefConnectionTimeout = 120;

// Back to the values at program start (for tests).
void ResetDiscLookupGlobals();

} // namespace zorvaks
