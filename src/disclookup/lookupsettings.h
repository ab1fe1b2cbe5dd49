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
// Narrows the settings file to the user alone (mode 0600) when others have any right to it; run
// when the program starts and before each read. False when others keep a right to it.
bool KeepCrossRefSettingsPrivate();
// Why settings that others can read are not used, for the user.
QString CrossRefSettingsOpenText();
// Reads the gCrossRef* values, narrowing the file first. False, with every value cleared, for a
// file that others keep a right to.
bool LoadCrossRefSettings();
// Whether the server, its database and the account are all set.
bool CrossRefConfigured();

// The ODBC driver used when the settings name none (Debian's MariaDB connector).
QString DefaultCrossRefDriver();

} // namespace zorvaks
