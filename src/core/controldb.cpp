#include "core/controldb.h"
#include "core/appglobals.h"
#include "core/buildinfo.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/debugstop.h"
#include "core/fatalerror.h"
#include "core/openresources.h"
#include "core/programend.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/sqldialect.h"
#include "core/startup.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace zorvaks {

std::unique_ptr<Connection> gControlDB;

Connection &ControlDatabase()
{
    if (!gControlDB)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"),
                      QStringLiteral("gControlDB"));
    return *gControlDB;
}

namespace {

// A control file the user made read-only is opened read-only: the settings the program changes
// then last until it ends.
bool g_controlReadOnly = false;

// A control file that refuses the settings row (a full disk, a folder the user may not write,
// another program's lock, the file gone or damaged) is said once, and the program goes on with the
// settings it holds, as with a read-only file: the next start begins as this one did. False for
// any other error.
bool settingsNotSaved(const VbError &error)
{
    const QString refusal = ControlFileRefusalText(QStringLiteral("The settings could not be saved to"), error);
    if (refusal.isEmpty())
        return false;
    g_controlReadOnly = true;
    const QString text =
        refusal + CrLf + QStringLiteral("The program goes on with them, but they are not kept for its next start.");
    WriteLog(text);
    Tell(text, vbExclamation);
    return true;
}

// The settings row's file may hold a connection password: no one but the user may read it. Only
// the group's and the others' rights go; the user's own stay as they are (a file the user made
// read-only stays read-only).
void keepPrivate(const QString &path)
{
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto perms = QFile::permissions(path);
    // The "user" rights say what this process may do; setting them would grant them to the owner.
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (QFileInfo(path).isFile() && (perms & others))
        QFile::setPermissions(path, perms & owner);
}

// Another user's control file that this user may not read: it keeps its owner's settings and
// stored catalogue connection (password and all) to its owner, so the program folder is not this
// user's to start from. Said once, and the program ends without the fatal-error report.
[[noreturn]] void refuseAnotherUsersControlFile(const QString &path, const QFileInfo &info)
{
    const QString owner = info.owner().isEmpty() ? QString::number(info.ownerId()) : info.owner();
    Tell(QStringLiteral("The program folder '%1' belongs to %2: its control file '%3' holds that user's settings "
                        "and stored catalogue connection, and only %2 may read it.")
                 .arg(gAppDir, owner, path) +
             CrLf +
             QStringLiteral("Start the program from a folder of your own (the installed program keeps one for "
                            "each user); several users may share a catalogue, each choosing it in the database "
                            "window."),
         vbCritical, AlsoLogged::Yes);
    CloseAllDatabases();
    EndProgram(ExitCodeFatal);
}

// A control file that cannot serve is named with the reason, before the database engine gives a
// vaguer account of it.
void checkControlFile(const QString &path)
{
    const QFileInfo info(path);
    auto refuse = [&](int number, const QString &reason) {
        throw VbError(number, QStringLiteral("The control database '") + path + QStringLiteral("' cannot be opened: ") +
                                  reason,
                      QStringLiteral("OpenControlDatabase"));
    };
    if (!info.exists())
        refuse(VbErr::CouldNotFindFile, QStringLiteral("the file does not exist."));
    if (!info.isFile())
        refuse(VbErr::CannotOpenFile, QStringLiteral("it is a folder or a special file, not a database file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (info.ownerId() != uint(geteuid()) && !info.isReadable())
            refuseAnotherUsersControlFile(path, info);
        refuse(VbErr::CannotOpenFile, QStringLiteral("it cannot be read (") + file.errorString() + u')' + u'.');
    }
    static const QByteArray sqliteHeader("SQLite format 3\0", 16);
    if (file.read(sqliteHeader.size()) != sqliteHeader)
        refuse(VbErr::UnrecognizedFormat, QStringLiteral("it is not a database file (damaged or of another kind)."));
}

bool isMissingINITable(const VbError &error)
{
    return error.number() == VbErr::TableNotFound &&
           error.description().contains(QLatin1String("'INI'"), Qt::CaseInsensitive);
}

// The first row of INI (or of the older INIFile) into the settings.
void readSettingsRow()
{
    Recordset row;
    try {
        row.Open(QStringLiteral("INI"), *gControlDB, adOpenKeyset, adLockPessimistic);
    } catch (const VbError &error) {
        if (!isMissingINITable(error))
            throw;
        gUseINIFile = true;
        row.Open(QStringLiteral("INIFile"), *gControlDB, adOpenKeyset, adLockPessimistic);
    }
    gProviderID = -1;
    row.MoveFirst();
    if (row.Eof())
        throw VbError(VbErr::NoCurrentRecord, QStringLiteral("No current record."),
                      QStringLiteral("OpenControlDatabase"));
    if (gUseINIFile)
        ReadINIFileRow([&](const QString &column) { return row.Fields(column); });
    else
        ReadINIRow([&](int position) { return row.Fields(position); });
    row.Close();
}

// The catalogue connection as the settings give it, or the default database when they give none.
void prepareCatalogueConnection()
{
    gDatabaseLocation.clear();
    if (gINIdbConnect.isEmpty()) {
        gConnectString.clear();
        GetDefaultDatabase();
    } else {
        gConnectString = ResolveLocalDataSource(gINIdbConnect);
        gProviderID = gINIProviderIndex;
    }
    // A server back end names its database with "database="; that wins over "Data Source=".
    for (const QString &key : {QStringLiteral("Data Source="), QStringLiteral("database=")}) {
        const QString value = UnquoteConnectValue(ParseDBConnect(gConnectString, key));
        if (!value.isEmpty())
            gDatabaseLocation = value;
    }
}

struct HeldConnection {
    std::unique_ptr<Connection> *connection;
    std::unique_ptr<OpenResource> registration;
};

std::vector<HeldConnection> &heldConnections()
{
    static std::vector<HeldConnection> held;
    return held;
}

} // namespace

void HoldUntilProgramEnd(std::unique_ptr<Connection> &connection, ResourceKind kind)
{
    auto registration = std::make_unique<OpenResource>(kind, [&connection] { connection.reset(); });
    auto &held = heldConnections();
    const auto it =
        std::find_if(held.begin(), held.end(), [&](const HeldConnection &h) { return h.connection == &connection; });
    if (it != held.end())
        it->registration = std::move(registration);
    else
        held.push_back({&connection, std::move(registration)});
    // Registered once the drivers and the list of open resources exist, so it runs before their
    // own clean-up at the end of the program.
    static const bool closeAtExit = [] {
        std::atexit([] {
            for (HeldConnection &h : heldConnections()) {
                h.registration.reset();
                h.connection->reset();
            }
        });
        return true;
    }();
    Q_UNUSED(closeAtExit);
}

QString ControlDatabasePath(const QString &appDir, const QString &programName)
{
    const QString cfg = appDir + programName + QStringLiteral(".CFG");
    return QFileInfo::exists(cfg) ? cfg : appDir + programName + QStringLiteral(".mdb");
}

QString ControlFileRefusalText(const QString &what, const VbError &error)
{
    QString reason;
    switch (error.number()) {
    case VbErr::DiskFull: reason = QStringLiteral("There is not enough free disk space."); break;
    case VbErr::DatabaseReadOnly: reason = QStringLiteral("The file, or its folder, may not be written."); break;
    case VbErr::DatabaseLocked: reason = QStringLiteral("Another program holds the file locked."); break;
    case VbErr::CouldNotFindFile: reason = QStringLiteral("The file is no longer there."); break;
    // A file without the tables it holds (another database copied over it) is a damaged one.
    case VbErr::TableNotFound:
    case VbErr::DatabaseDamaged:
        reason = QStringLiteral("The file is damaged: restore it from a backup, or install the program again.");
        break;
    default: return QString();
    }
    return what + QStringLiteral(" the control file '") + ControlDatabasePath(gAppDir, gProgramName) +
           QStringLiteral("'. ") + reason;
}

ControlFileRefusal::ControlFileRefusal(const QString &text, const VbError &cause)
    : VbError(cause.number(), text, cause.source())
{
}

void TellControlFileRefusal(const QString &text)
{
    Beep();
    Tell(text, vbExclamation, AlsoLogged::Yes);
}

QString ControlDatabasePassword()
{
    return QStringLiteral(ZV_CONTROL_DB_PASSWORD);
}

QString ControlDatabaseConnectString(const QString &path, const QString &password)
{
    // Quoted as the catalogue's are: a folder's name may hold ";", and so may the password.
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + QStringLiteral("Persist Security Info=False;") +
           QStringLiteral("Data Source=") + QuoteConnectValue(path) + u';' +
           QStringLiteral("JET OLEDB:Database Password=") + QuoteConnectValue(password) + u';' +
           QStringLiteral("Mode=ReadWrite;");
}

int OpenControlDatabase()
{
    try {
        WriteLog(QStringLiteral("Opening Control Database"));
        LoadINIFileArrays();
        gMessageTitle = gProgramTitle + QStringLiteral(" - Initialization");
        const QString path = ControlDatabasePath(gAppDir, gProgramName);
        keepPrivate(path);
        checkControlFile(path);

        // A second call (the logoff window's "Use Local DB") opens the file afresh.
        gControlDB.reset();
        auto connection = std::make_unique<Connection>();
        connection->ConnectionTimeout = 30;
        connection->Open(ControlDatabaseConnectString(path, ControlDatabasePassword()));
        g_controlReadOnly = connection->isReadOnly();
        if (g_controlReadOnly)
            WriteLog(QStringLiteral("Control Database is read-only: changed settings are not saved"));
        gControlDB = std::move(connection);
        HoldUntilProgramEnd(gControlDB, ResourceKind::ControlDatabase);

        readSettingsRow();
        CopyINIRoleValues();
        if (DebugStopActive())
            DebugStop(QStringLiteral("OpenControlDatabase"));
        if (gWebAddress2.isEmpty()) {
            gWebAddress2 = BuiltInWebAddress();
            gWebName2 = BuiltInWebName();
        }
        prepareCatalogueConnection();
        SetSQLGlobals();
        WriteLog(QStringLiteral("Product Family: ") + gINIProductFamily);
        WriteLog(QStringLiteral("Control Database Opened Successfully"));
        return 0;
    } catch (const VbError &error) {
        // The file may be held by a copy of the program that is still running.
        if (error.number() == VbErr::ProviderFailure || error.number() == VbErr::DatabaseLocked)
            ActivatePrevInstance();
        // The back end's words for a damaged file name no file: support and the user need it.
        if (error.number() == VbErr::DatabaseDamaged)
            ReportFatalError(QStringLiteral("OpenControlDatabase"),
                             {error.number(), QStringLiteral("The control database '%1' is damaged (%2). Restore it "
                                                             "from a backup, or install the program again.")
                                                  .arg(ControlDatabasePath(gAppDir, gProgramName), error.description())});
        ReportFatalError(QStringLiteral("OpenControlDatabase"));
    }
}

int rtnSaveINIData(int group, int item)
{
    if (g_controlReadOnly)
        return 0;
    try {
        Recordset row;
        row.Open(gUseINIFile ? QStringLiteral("SELECT * FROM INIFIle") : QStringLiteral("SELECT * FROM INI"),
                 *gControlDB, adOpenKeyset, adLockPessimistic);
        row.MoveFirst();
        if (row.Eof())
            throw VbError(VbErr::NoCurrentRecord, QStringLiteral("No current record."),
                          QStringLiteral("rtnSaveINIData"));
        for (const INIWrite &value : INIGroupValues(group, item, gUseINIFile)) {
            try {
                if (gUseINIFile)
                    row.setField(value.column, value.value);
                else
                    row.setField(value.position, value.value);
            } catch (const VbError &error) {
                // An older INIFile may lack the column: the rest of the group is still written.
                if (!(gUseINIFile && error.number() == VbErr::ItemNotFound))
                    throw;
            }
        }
        row.Update();
        row.Close();
    } catch (const VbError &error) {
        if (!settingsNotSaved(error))
            ReportFatalError(QStringLiteral("modOpenControlDB:rtnSaveINIData"));
    }
    return 0;
}

QString GetProviderName(qint32 providerId)
{
    try {
        return ReadControlTables(QStringLiteral("The name of the chosen database driver could not be read from"), [&] {
            Recordset provider;
            provider.Open(QStringLiteral("SELECT * FROM DataProviders ") + QStringLiteral("WHERE ID = ") +
                              QString::number(providerId),
                          *gControlDB, adOpenStatic, adLockReadOnly);
            if (provider.Eof())
                return QString();
            // Rows without a driver name give the empty name as well.
            return provider.Fields(QStringLiteral("ProviderName")).toString();
        });
    } catch (const ControlFileRefusal &) {
        throw;
    } catch (const VbError &error) {
        if (error.number() == VbErr::NoCurrentRecord)
            return QString();
        ReportFatalError(QStringLiteral("GetProviderName"));
    }
}

QList<ProviderChoice> SupportedProviders()
{
    return ReadControlTables(QStringLiteral("The list of database drivers could not be read from"), [] {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, Description FROM DataProviders ") + QStringLiteral("WHERE IsSupported ") +
                    QStringLiteral("ORDER BY Description"),
                *gControlDB, adOpenStatic, adLockReadOnly);
        QList<ProviderChoice> providers;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            const QString description = rs.Fields(QStringLiteral("Description")).toString();
            if (!description.isEmpty())
                providers.append({rs.Fields(QStringLiteral("ID")).toInt(), description});
        }
        return providers;
    });
}

} // namespace zorvaks
