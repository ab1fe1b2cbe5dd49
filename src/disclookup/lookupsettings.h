#pragma once
// Where the on-line services' settings are kept. The freedb address and time-out belong to the
// installation: values "FreeDB Address" and "FreeDB Timeout" under the installation key of the
// machine's values file. The cross-reference server belongs to the user, password included, so
// it lives in a file of its own under the user's configuration folder that only the user may
// read ("crossreference.ini", section [CrossReference]: Server, Port, Database, Account,
// Password, Driver).
#include <QString>

namespace zorvaks {

// Reads gFreedbAddress (a "/" added when it lacks one) and gFreedbTimeout (the default when the
// value is missing or not a positive number of seconds).
void LoadFreedbSettings();

// The user's cross-reference settings file.
QString CrossReferenceSettingsFile();
// Reads the gCrossRef* values. A file that others may read is narrowed to the user alone first.
void LoadCrossRefSettings();
// Whether the server, its database and the account are all set.
bool CrossRefConfigured();

// The ODBC driver used when the settings name none (Debian's MariaDB connector).
QString DefaultCrossRefDriver();

} // namespace zorvaks
