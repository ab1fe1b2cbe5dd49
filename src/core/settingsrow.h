#pragma once
// The settings row of the control database: its 35 positions, the program-wide variables that
// hold them, and the conversions between the variables and the stored forms. Reading and writing
// take the row through small accessors, so the layout can be checked without a database.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>

namespace zorvaks {

// The settings (a variable per column; booleans are -1 / 0). Each is empty, 0 or the zero date
// until the first load.
extern QString gINIVersion;          // version text of the installed data (copied to gDatabaseVersion)
extern qint16 gINIProviderIndex;     // DataProviders.ID of the stored catalogue connection
extern QString gINIdbConnect;        // connection string of the catalogue database
extern qint16 gINIOpt0;              // kept and saved, no other use
extern qint16 gINIOpt3;              // automatic update checks switched on
extern QString gINIWebsite;          // address of the Help menus' first web link
extern QString gINIWebName;          // caption of the first web link
extern QString gINITechSupportEmail; // address of the support mail and the trouble report
extern QString gINIMDACVersion;      // data-access version a server installation requires
extern qint16 gINIInterval;          // days between automatic update checks
extern bool gINIIntervalHeld;        // gINIInterval was read from the row, or set since
extern QDate gINILastDate;           // date of the last automatic update check
extern qint16 gINIIsServerProduct;   // server installation: the data-access version check applies
extern qint16 gINIUOpt0;             // kept and saved, no other use
extern qint16 gINIUOpt1;             // kept and saved, no other use
extern qint16 gINIUOpt2;             // kept and saved, no other use
extern qint16 gINIUOpt3;             // kept and saved, no other use
extern QString gINIUField0;          // CD drive chosen last in the disc look-up windows
extern QString gINIUField1;          // kept and saved, no other use
extern QString gINIUField2;          // kept and saved, no other use
extern QString gINIUField3;          // kept and saved, no other use
extern QString gINIWebSite2;         // second web link, also the base address of the update check
extern QString gINIWebName2;         // caption of the second web link
extern QString gINIProductFamily;    // product family, written to the run log at start-up

// Role copies made at the end of a load.
extern QString gDatabaseVersion; // version of the data: the settings', until the catalogue gives its own
extern QString gWebAddress1;     // first web link of the Help menus
extern QString gWebName1;        // its caption
extern QString gWebAddress2;     // second web link; base address of the update check
extern QString gWebName2;        // its caption
extern QString gSupportEMail;    // address of the support mail and the trouble report

// The control database holds the older table INIFile (named, plain values) instead of INI.
extern bool gUseINIFile;

constexpr int INIColumnCount = 35;

// Types of the INIFile columns.
enum class INIType { NotUsed, Text, Integer, Boolean, Date };

struct INIColumn {
    QString name;
    INIType type = INIType::NotUsed;
};

// Name and INIFile type of each position, filled by LoadINIFileArrays.
extern std::array<INIColumn, INIColumnCount> gINIColumns;
void LoadINIFileArrays();

// Groups of rtnSaveINIData (compared for equality: a sum of groups writes nothing).
enum INIGroup : int {
    INIGroupConnection = 1,
    INIGroupOptions = 2,
    INIGroupUpdateCheck = 4,
    INIGroupWebAddresses = 34,
    INIGroupUserOptions = 64,
    INIGroupUserFields = 128,
};

// "the start of the date scale": what a date setting holds before it is ever set.
QDate VbZeroDate();

// -1 for any non-zero value, else 0.
qint16 NormalizeBool(qint16 value);

// VB's CBool and CInt on a stored text (error 13 when the text is no such value, 6 on overflow).
qint16 TextToBool(const QString &text);
qint16 TextToInteger(const QString &text);
// A stored date: ISO text first, then MM/DD/YYYY; a date that cannot be read counts as never set.
QDate TextToDate(const QString &text);
// The stored text of a date.
QString DateToText(const QDate &date);

// Reads the row of INI: valueAt(position) gives the stored (scrambled) value, Null as a null
// QVariant. Positions that are read only when not empty or not Null are skipped then; a text that
// does not convert raises error 13.
void ReadINIRow(const std::function<QVariant(int position)> &valueAt);
// Reads the row of INIFile: valueOf(column) gives the plain value or raises 3265 for a missing
// column, which is tolerated from IsServerProduct on.
void ReadINIFileRow(const std::function<QVariant(const QString &column)> &valueOf);

// One value a group save writes.
struct INIWrite {
    int position = 0;
    QString column;
    QVariant value; // scrambled text for INI, the plain typed value for INIFile
};
// What a save of the group and item writes, in order; empty for an unknown group or item.
QList<INIWrite> INIGroupValues(int group, int item, bool iniFile);

// Role variables from the settings, as the end of a load fills them.
void CopyINIRoleValues();
// The maker's web site and name: the second web link when the row names none.
QString BuiltInWebAddress();
QString BuiltInWebName();

// Every setting back to its state before the first load.
void ResetSettingsRow();

} // namespace zorvaks
