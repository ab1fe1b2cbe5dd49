#pragma once
// The control database: the small file beside the program that holds the settings row, the list
// of catalogue back ends and the rule tables of the windows. It is opened once at start-up and
// stays open; only the settings row is ever written.
#include "core/openresources.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QList>
#include <QString>
#include <memory>

namespace zorvaks {

// The open control database; every reader of the control tables goes through it.
extern std::unique_ptr<Connection> gControlDB;
// gControlDB itself; error 91 while it is not open.
Connection &ControlDatabase();

// Keeps a program-wide connection open until the closing of all databases (of its kind) or the end
// of the program, whichever comes first.
void HoldUntilProgramEnd(std::unique_ptr<Connection> &connection, ResourceKind kind);

// <folder><program>.CFG, or <folder><program>.mdb when there is no .CFG file.
QString ControlDatabasePath(const QString &appDir, const QString &programName);
// The control database's password, a setting of the installation (never logged).
QString ControlDatabasePassword();
// The connection string the control database is opened with.
QString ControlDatabaseConnectString(const QString &path, const QString &password);

// Opens the control database, reads the settings row and prepares the catalogue connection
// values. 0 on success; errors end the program through the fatal-error path.
int OpenControlDatabase();

// Writes one group of settings (INIGroup, with an item 0 to 3 for the item groups) from the
// gINI variables into the row. Always 0.
int rtnSaveINIData(int group, int item);

// What the control file refused, in the user's words: what could not be done (the settings "could
// not be saved to", the report menu "could not be read from"), the file and why (another program's
// lock, a damaged, full or vanished file, one without its tables, a folder the user may not write).
// "" for an error that is no refusal of the file.
QString ControlFileRefusalText(const QString &what, const VbError &error);

// The control file's refusal of a reading while the program runs. Its description is
// ControlFileRefusalText's, its number the refusal's: told as the catalogue's refusals are
// (core/cataloguerefusal.h), it leaves the program and the user's work as they were.
class ControlFileRefusal : public VbError {
public:
    ControlFileRefusal(const QString &text, const VbError &cause);
};

// Tells a refusal's text (ControlFileRefusalText, a ControlFileRefusal's description) with a beep
// in an OK box, and writes it to the run log.
void TellControlFileRefusal(const QString &text);

// Runs a reading of the control tables. A refusal of the file goes on as a ControlFileRefusal that
// says what could not be read; any other error goes on as it was.
template <typename Read> auto ReadControlTables(const QString &what, Read read) -> decltype(read())
{
    try {
        return read();
    } catch (const ControlFileRefusal &) {
        throw;
    } catch (const VbError &error) {
        const QString text = ControlFileRefusalText(what, error);
        if (text.isEmpty())
            throw;
        throw ControlFileRefusal(text, error);
    }
}

// ProviderName of the DataProviders row with that ID; "" when there is none. A refusal of the
// control file goes on as a ControlFileRefusal.
QString GetProviderName(qint32 providerId);

struct ProviderChoice {
    int id;
    QString description;
};
// The supported providers that have a description, by description. A refusal of the control file
// goes on as a ControlFileRefusal.
QList<ProviderChoice> SupportedProviders();

} // namespace zorvaks
