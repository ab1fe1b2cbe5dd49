#pragma once
// Version texts: the catalogue database's version against the program's (the version gate), and
// the update site's version list against the program's (the update check).
#include <QString>
#include <QUrl>
#include <array>
#include <optional>

namespace zorvaks {

// Major, minor and revision read from a "M.mm.rrrr" text. Held wider than the 16 bits of old so
// that a part above 32767 reads as the large number it is.
using VersionParts = std::array<qint64, 3>;
VersionParts ReadVersionParts(const QString &versionText);

struct DatabaseVersionVerdict {
    bool older = false;      // by major or minor: the database is being upgraded
    bool newer = false;      // a newer program has been released
    bool forceSetup = false; // newer by major or minor
};
// The database's version against the program's; the revision never makes a database older.
DatabaseVersionVerdict CompareDatabaseVersion(const QString &databaseVersion, const QString &programVersion);

// Occurrences of the delimiter (letter case ignored) plus one.
int GetFieldCount(const QString &text, const QString &delimiter);

// version.txt: tab-separated fields; line breaks stay part of the field they follow.
struct VersionList {
    int fieldCount = 0;
    QString newestVersion;    // field 1
    QString downloadName;     // field 2: the full download, for the browser
    QString instructionsName; // field 3: a page whose text is shown before the download
    QString marker;           // field 7: present when the site offers the automatic route
};
constexpr int MaxVersionListFields = 7;
VersionList ParseVersionList(const QString &text);

// A page that says the list is not there ("File Not Found", "Page Not Found" after its first
// character; letter case ignored).
bool IsNotFoundPage(const QString &text);

// Versions on the site are compared as texts, character code by character code, as the site
// has always written them; "10.00.0000" is not newer than "9.99.9999".
bool IsNewerVersionText(const QString &newestVersion, const QString &programVersion);

// The update folder: the second web address, "/", the program name in capitals, "/".
QString UpdateFolderAddress(const QString &webAddress2, const QString &programName);

// Update files are fetched over https only; plain http only from the machine itself (tests).
bool IsTrustedUpdateSite(const QUrl &address);

// The address of a file named by the site's version list, or nothing when the name is not a plain
// file name (no folders, no other site, no query) or the folder is not a trusted site. Trailing
// line breaks of the last field are not part of the name.
std::optional<QUrl> UpdateFileAddress(const QString &folderAddress, const QString &fileName);

} // namespace zorvaks
