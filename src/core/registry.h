#pragma once
// Registry values as the program knows them, kept in INI files through QSettings: the machine's
// values in a file beside the program that the installer writes and the program only reads, the
// user's in a file under the user's configuration folder. Keys and value names are found in any
// letter case, as the registry finds them.
//
// In the files a value is plain text (REG_SZ) or carries its type in front: "dword:000001F4",
// "expand:%HOME%/Music", "hex:01,02"; "sz:" keeps a text that begins like one of these a text.
#include <QString>
#include <QStringList>

namespace zorvaks {

enum RegistryRoot : int { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };

enum RegistryValueType : int { REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4 };

// True when the value was read into text: a text as it is, an expandable text with its
// %NAME% references replaced (its length + 1 goes to gReturnCode), a DWORD as "&h" and eight hex
// digits; other types leave text as it was. False and an empty text when there is no such value.
bool ReadRegistryValue(RegistryRoot root, const QString &subKey, const QString &valueName, QString &text);

// Writes a text (REG_SZ) or a 32-bit number (REG_DWORD; decimal or "&h" text); other types write
// nothing and succeed. False, with value emptied, when it cannot be written: the machine's values
// are read-only.
bool WriteRegistryValue(RegistryRoot root, const QString &subKey, const QString &valueName, QString &value, int type);

// "SOFTWARE\<maker word>\<program name>\<version>": where the installer leaves its values.
QString InstallationKey();

// The installer's value of that name, "" when missing; "Installation Source" and "Target
// Directory" end with "/".
QString GetRegSource(const QString &item);

// Fills pieces[1..] with the parts of text between delimiters; the part after the last delimiter
// only when its number is expectedCount. pieces[0] is not used; a part beyond the end of pieces
// raises error 9.
void SplitText(const QString &text, QStringList &pieces, int expectedCount, QChar delimiter);

// Paths have no short form here: the path itself.
QString GetShortFilePath(const QString &path);

// The file a root is kept in: gAppDir + gProgramName + "-machine.ini" and
// $XDG_CONFIG_HOME/<gProgramName>/registry.ini unless set otherwise.
QString RegistryFile(RegistryRoot root);
void SetRegistryFile(RegistryRoot root, const QString &path);

// Back to the default files (for tests, through ResetCoreGlobals).
void ResetRegistry();

} // namespace zorvaks
