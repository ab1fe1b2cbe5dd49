#pragma once
// The services of the application core and of the window set-up that this part of the framework
// calls, reached through one place.
#include <QString>
#include <QVariant>

class QWidget;

namespace zorvaks {

class Connection;

// Catalogue statements in the Jet dialect, rewritten for the connected back end.
QString CatalogueSQL(const QString &jetStatement);
QString CatalogueConnectString();
Connection &CatalogueConnection();
// The back end's LIKE wildcard for exactly one character.
QString WildcardOne();

void LogLine(const QString &text);
// Reports the exception being handled as unexpected at location and ends the program.
[[noreturn]] void FatalError(const QString &location);
// Where an error is passed over, a failed start-up in a debug build stops at once instead.
void DebugStopIfActive(const QString &location);

// "Key Press Time" and the like, under the installation's key: the machine's value, else the
// user's; written as the user's.
bool ReadInstallationValue(const QString &name, QString &value);
bool WriteInstallationValue(const QString &name, QString &value);

// The first status panel of a window (and the run log).
void StatusLine(QWidget *window, const QString &text);
// The same on the window that is active at that moment.
void StatusLineOfActiveWindow(const QString &text);
void CentreWindow(QWidget *window);

// The record mode and the saved bookmark of a window slot.
int &SlotRecordMode(int slot);
QVariant &SlotBookmark(int slot);

// The drive of the graphics media, and saving it as the per-user setting SDIR of "Directories".
QString &SourceDrive();
void SaveDirectorySetting(const QString &key, const QString &value);

} // namespace zorvaks
