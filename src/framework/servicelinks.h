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

// The first status panel of a window (and the run log).
void StatusLine(QWidget *window, const QString &text);
void CentreWindow(QWidget *window);

// The record mode and the saved bookmark of a window slot.
int &SlotRecordMode(int slot);
QVariant &SlotBookmark(int slot);

// The drive of the graphics media, and saving it as the per-user setting SDIR of "Directories".
QString &SourceDrive();
void SaveDirectorySetting(const QString &key, const QString &value);

} // namespace zorvaks
