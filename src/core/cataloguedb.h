#pragma once
// The catalogue database: its one connection, the shared recordsets, and the routines that open,
// check and close it.
#include "platform/adodb.h"

#include <QString>
#include <functional>
#include <memory>

namespace zorvaks {

class VbError;

// The open catalogue connection; replaced by every open. Everything outside this module reaches
// it through CatalogueConnection().
extern std::unique_ptr<Connection> cnZorvaks;
// The open catalogue connection; error 91 while no catalogue is open.
Connection &CatalogueConnection();
// The shared recordsets. Every open replaces the first four by new, closed ones; the windows open
// them with their own statements.
extern std::unique_ptr<Recordset> rsZorvaks;
extern std::unique_ptr<Recordset> rsCDTitles;
extern std::unique_ptr<Recordset> rsMyCDs;
extern std::unique_ptr<Recordset> rsDVDs;
extern std::unique_ptr<Recordset> rsMP3Directories;

// Whether the catalogue connection is open on this connection string.
bool CatalogueOpenOn(const QString &connectString);

// Opens the catalogue database of gConnectString, unless it is open on it already: version row,
// schema upgrade, shared recordsets, the main window's database labels (whose first use loads the
// main window), MP3 folder migration; a main window loaded before the open reads its recordsets
// again. Returns 0, or the error number after the user answered OK to the error message (Cancel
// ends the program); a catalogue held elsewhere is told as in use, OK being to try again.
int rtnOpenDatabase();

// The open catalogue as messages name it: its file, or its database and server, in quotes.
QString CatalogueName();

// Another program or user holds the catalogue (a file, or a server's tables): the wait for it ran
// out, or the server stopped the statement that waited (its time limit for a statement, or killed
// by its administrator). To be tried again as it is, no reason to choose another catalogue.
bool CatalogueHeldElsewhere(int errorNumber);
// The catalogue is held elsewhere, or the server went out of reach, since it opened.
bool CatalogueInUse(const VbError &error);

// A step of the start on the open catalogue; a catalogue in use leaves it for a later start, with
// notDone and the reason in the run log (false).
bool DoneUnlessInUse(const std::function<void()> &step, const QString &notDone);

// Refusals of the catalogue (in use by another program or user, the server out of reach, ...)
// told to the user in this run: a command, or the start, whose later step meets the refusal it
// has told already says it once.
int CatalogueRefusalsTold();
void NoteCatalogueRefusalTold();

// The open catalogue refuses every write (a write-protected file, or one opened read-only).
bool CatalogueIsReadOnly();

// gDatabaseVersion from the catalogue's own version row, when it can be read.
void GetDatabaseVersion();

// Copies the legacy MP3 folder column of disc 1 or 2 of every album into MP3Directories, where
// the album has no row for that disc yet.
void MigrateMP3Directories(int disc);

// The connection string with a local database file's Data Source as the program uses it: without
// braces it does not need, and a relative path made absolute against the program folder (never
// the working folder). Other connection strings come back unchanged.
QString ResolveLocalDataSource(const QString &connectString);

// Both discs' legacy folders, once per catalogue: the version row's MP3Migrated marks it done in
// the same transaction. A read-only catalogue is left as it is.
void MigrateLegacyMP3Directories();

// Closes and releases the catalogue connection; errors are ignored.
void CloseDatabase();

// The connection string's pieces as the database window and the default-database rule need
// them: builds the string of a provider type, opens it, and saves it as the stored connection
// when the open succeeded. Returns rtnOpenDatabase's result, or the error number, told, when the
// control file refuses the ODBC driver's name.
int rtnBuildConnection(int providerId, QString &dataSource, const QString &password, const QString &server,
                       const QString &login);

// Connects to the local default catalogue file when it is the only sensible choice: exactly one
// supported provider, of a Jet type, and the file in the program folder.
void GetDefaultDatabase();

// Back to the state before the first open (for tests).
void ResetCatalogueDatabase();

} // namespace zorvaks
