#pragma once
// The on-line cross-reference of UPC codes and disc identifiers (table zorvak on a MySQL or
// MariaDB server, reached through ODBC; a new connection for every call).
#include <QString>

namespace zorvaks {

enum CrossReferenceMode : int { CrossRefLookUp = 0, CrossRefRecord = 1 };

// Mode 0: the DiscID recorded for the UPC, "" when none. Mode 1: records the pair when the UPC
// has 10 characters or more and the disc identifier exactly 8; returns "". Any other mode only
// opens and closes the connection. A server that is not set up or cannot be used is told to the
// user and gives "".
QString CrossReferenceUPC(int mode, const QString &upcCode, const QString &discId);

} // namespace zorvaks
