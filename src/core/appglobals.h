#pragma once
// The program's identity values and the values every message box goes through.
#include <QString>
#include <array>

namespace zorvaks {

// Identity (set once at start by InitAppGlobals and SplitCompanyName).
extern QString gAppDir;          // program folder, letter case kept, "/" at the end
extern QString gProgramName;     // the program's file name without extension
extern QString gProgramTitle;    // the program's title, a setting of the build
extern QString gProgramVersion;  // "2.03.0003"
extern QString gProgramDate;     // last change of the program file, "MM/DD/YYYY"
extern QString gCompanyWord;     // maker field up to its first blank
extern std::array<QString, 6> gCompanyAddressLine; // slots 1 to 5: the ";"-parts of the maker field
extern bool gDebugMode;

// Messages: title of every box, text built before it, answer of the last box.
extern QString gMessageTitle;
extern QString gMessageText;
extern int gReturnCode;

// "#0" major, "00" minor, "0000" revision joined by points.
QString FormatProgramVersion(int major, int minor, int revision);

// The maker field of this build: the maker's name, then its address lines, separated by ";".
QString CompanyField();

// Sets gCompanyWord and gCompanyAddressLine from a maker field.
void SplitCompanyName(const QString &companyField);
void SplitCompanyName();

// The folder the program works in: the executable's folder when it holds the control file (the
// first delivered file) and can be written; otherwise a per-user data folder, seeded with the
// delivered files on its first use (while it has no control file). Returns it with a trailing "/".
// A per-user folder that could not be made or seeded sets failure to the user's message, which
// says what failed and where; it is cleared otherwise.
QString ResolveProgramFolder(const QString &executableDir, const QString &perUserDir, const QString &installedDataDir,
                             const QStringList &deliveredFiles, QString *failure = nullptr);

// The home folder for the per-user files: HOME, else the account's home; "" when the one that
// counts is missing or is the root folder.
QString HomeFolder(const QString &homeVariable, const QString &accountHome);

// Files delivered with the program that must lie in its folder.
QStringList DeliveredFiles();

// Sets the identity values from the running executable; always returns 0.
int InitAppGlobals();

// The values above back to the state before InitAppGlobals (for tests, through ResetCoreGlobals).
void ResetAppGlobals();

} // namespace zorvaks
