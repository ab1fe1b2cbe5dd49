#include "core/cataloguedb.h"
#include "core/appglobals.h"
#include "core/cataloguerefusal.h"
#include "core/catalogueupgrade.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/sqldialect.h"
#include "core/tellask.h"
#include "core/upperlayers.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

namespace zorvaks {

std::unique_ptr<Connection> cnZorvaks;
std::unique_ptr<Recordset> rsZorvaks;
std::unique_ptr<Recordset> rsCDTitles;
std::unique_ptr<Recordset> rsMyCDs;
std::unique_ptr<Recordset> rsDVDs;
std::unique_ptr<Recordset> rsMP3Directories;

Connection &CatalogueConnection()
{
    if (!cnZorvaks)
        throw VbError(91, QStringLiteral("Object variable or With block variable not set"),
                      QStringLiteral("cnZorvaks"));
    return *cnZorvaks;
}

namespace {

// The main window and the DVD window open these anew after every open; the MP3 folder
// recordset is opened by its users and kept.
void replaceSharedRecordsets()
{
    for (auto *rs : {&rsZorvaks, &rsCDTitles, &rsMyCDs, &rsDVDs})
        *rs = std::make_unique<Recordset>();
    if (!rsMP3Directories)
        rsMP3Directories = std::make_unique<Recordset>();
}

// Another program's lock on the catalogue file would hold every statement of the open for the
// whole connection time-out: the user is told at once, and the open gives up after a few seconds.
void waitWhileLocked(const Connection &cn)
{
    if (!cn.isLocked())
        return;
    const QString file = UnquoteConnectValue(ParseDBConnect(gConnectString, QStringLiteral("Data Source=")));
    ShowStatusOnActiveWindow(QStringLiteral("The catalogue database is in use by another program. Waiting..."));
    QElapsedTimer waited;
    waited.start();
    while (cn.isLocked()) {
        if (waited.elapsed() >= 5000) {
            ShowStatusOnActiveWindow(QString());
            throw VbError(VbErr::CannotOpenFile,
                          QStringLiteral("The catalogue database '") + file +
                              QStringLiteral("' is locked by another program."),
                          QStringLiteral("rtnOpenDatabase"));
        }
        DoEvents();
        QThread::msleep(200);
    }
    ShowStatusOnActiveWindow(QString());
}

QString connectValue(const char *key)
{
    return UnquoteConnectValue(ParseDBConnect(gConnectString, QLatin1String(key)));
}

// The error of an open as the user reads it: where the catalogue is, and what stopped it. A
// catalogue another session holds is only in use: the same one is to be tried again.
QString openFailure(const VbError &e)
{
    if (CatalogueHeldElsewhere(e.number())) {
        WriteLog(QStringLiteral("The catalogue is in use at its open: ") + e.description());
        return CatalogueInUseText();
    }
    QString cause = e.description();
    if (e.number() == VbErr::TableNotFound)
        cause += CrLf + QStringLiteral("The database does not hold the catalogue's tables.");
    else if (e.number() == VbErr::DatabaseDamaged)
        cause = QStringLiteral("The file '%1' is damaged or is not a catalogue database.").arg(connectValue("Data Source=")) +
                CrLf + QStringLiteral("Choose another catalogue, or restore this one from a backup.");
    if (connectValue("Server=").isEmpty()) {
        // A text that names no file says which one it is about (an empty file, say, opens as a
        // database without the catalogue's tables).
        if (cause.contains(connectValue("Data Source=")))
            return cause;
        return QStringLiteral("The catalogue file %1 cannot be used:").arg(CatalogueName()) + CrLf + cause;
    }
    return QStringLiteral("The catalogue database %1 cannot be used:").arg(CatalogueName()) + CrLf + cause;
}

void closeQuietly()
{
    try {
        if (cnZorvaks)
            cnZorvaks->Close();
    } catch (const VbError &) {
    }
}

int g_refusalsTold = 0;

} // namespace

bool CatalogueHeldElsewhere(int errorNumber)
{
    return errorNumber == VbErr::DatabaseLocked || errorNumber == VbErr::StatementStopped;
}

bool CatalogueInUse(const VbError &error)
{
    return CatalogueHeldElsewhere(error.number()) || error.number() == VbErr::ConnectionLost;
}

bool DoneUnlessInUse(const std::function<void()> &step, const QString &notDone)
{
    try {
        step();
        return true;
    } catch (const VbError &error) {
        if (!CatalogueInUse(error))
            throw;
        WriteLog(notDone + QStringLiteral(": ") + error.description());
        return false;
    }
}

int CatalogueRefusalsTold()
{
    return g_refusalsTold;
}

void NoteCatalogueRefusalTold()
{
    ++g_refusalsTold;
}

QString CatalogueName()
{
    const QString server = connectValue("Server=");
    if (server.isEmpty())
        return u'\'' + connectValue("Data Source=") + u'\'';
    return QStringLiteral("'%1' on the server '%2'").arg(connectValue("Database="), server);
}

bool CatalogueIsReadOnly()
{
    return cnZorvaks && cnZorvaks->isReadOnly();
}

void GetDatabaseVersion()
{
    // An unreadable version row is no failure: the version from the settings row stays.
    try {
        Recordset rs;
        rs.Open(QStringLiteral("INIFile"), *cnZorvaks, adOpenStatic, adLockReadOnly);
        if (!rs.Eof()) {
            const QVariant version = rs.Fields(QStringLiteral("Version"));
            if (!version.isNull())
                gDatabaseVersion = version.toString();
        }
        rs.Close();
    } catch (const VbError &) {
    }
}

void MigrateMP3Directories(int disc)
{
    const QString n = QString::number(disc);
    const QString legacy = QStringLiteral("ZORVAK.MP3Directory") + n;
    cnZorvaks->Execute(QStringLiteral("INSERT INTO MP3Directories ( DiscNo, CDNumber, MP3Directory ) ") +
                       QStringLiteral("SELECT ") + n + QStringLiteral(" AS DiscNo, ZORVAK.CDNumber, ") + legacy +
                       QStringLiteral(" FROM ZORVAK LEFT JOIN MP3Directories ") +
                       QStringLiteral("ON (ZORVAK.CDNumber = MP3Directories.CDNumber AND MP3Directories.DiscNo = ") +
                       n + QStringLiteral(") ") + QStringLiteral("WHERE ") + legacy +
                       QStringLiteral(" Is Not Null AND ") + legacy + QStringLiteral(" <> '' ") +
                       QStringLiteral("AND MP3Directories.CDNumber Is Null"));
}

void MigrateLegacyMP3Directories()
{
    if (cnZorvaks->isReadOnly()) {
        WriteLog(QStringLiteral("Catalogue database is read-only: nothing is written to it at start-up"));
        return;
    }
    // The version row's mark makes it once per catalogue: a folder row the user deletes later
    // must not come back from the old column, which stays as it was.
    auto count = [](const QString &where) {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT COUNT(*) AS N FROM INIFile") + where, *cnZorvaks, adOpenStatic,
                adLockReadOnly);
        return rs.Fields(QStringLiteral("N")).toInt();
    };
    if (count(QString()) > 0 && count(QStringLiteral(" WHERE MP3Migrated = 0")) == 0)
        return;
    ScopedTransaction transaction(*cnZorvaks);
    MigrateMP3Directories(1);
    MigrateMP3Directories(2);
    cnZorvaks->Execute(QStringLiteral("UPDATE INIFile SET MP3Migrated = -1"));
    transaction.commit();
}

QString ResolveLocalDataSource(const QString &connectString)
{
    if (!ParseDBConnect(connectString, QStringLiteral("Provider="))
             .startsWith(QLatin1String("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive))
        return connectString;
    const QString key = QStringLiteral("Data Source=");
    const QString stored = ParseDBConnect(connectString, key);
    QString path = UnquoteConnectValue(stored);
    if (path.isEmpty())
        return connectString;
    if (QDir::isRelativePath(path) && !path.startsWith(QLatin1String("smb:"), Qt::CaseInsensitive))
        path = QDir::cleanPath(gAppDir + path);
    const QString value = QuoteConnectValue(path);
    const qsizetype at = connectString.indexOf(key + stored, 0, Qt::CaseInsensitive);
    if (value == stored || at < 0)
        return connectString;
    return QString(connectString).replace(at + key.size(), stored.size(), value);
}

bool CatalogueOpenOn(const QString &connectString)
{
    return cnZorvaks && cnZorvaks->State() == adStateOpen &&
           cnZorvaks->ConnectionString == ResolveLocalDataSource(connectString);
}

int rtnOpenDatabase()
{
    try {
        gConnectString = ResolveLocalDataSource(gConnectString);
        SetSQLGlobals();
        // The default-database step and the database window open the catalogue they chose; the
        // start-up's own open of the same connection then keeps it, and with it the recordsets
        // the main window opened on it.
        if (CatalogueOpenOn(gConnectString))
            return 0;
        // A main window loaded on an earlier connection reads its recordsets again on this one.
        const bool replacing = MainWindowLoaded();
        if (replacing)
            MainWindow().stopCatalogueReads();
        cnZorvaks = std::make_unique<Connection>();
        // The fatal path and the end of the program close it.
        HoldUntilProgramEnd(cnZorvaks, ResourceKind::CatalogueConnection);
        cnZorvaks->ConnectionString = gConnectString;
        cnZorvaks->ConnectionTimeout = 30;
        cnZorvaks->Open();
        waitWhileLocked(*cnZorvaks);
        GetDatabaseVersion();
        // A catalogue that cannot be checked or upgraded is one the user can still replace in the
        // database window: its error is the open's own.
        VerifyDatabase(*cnZorvaks);
        replaceSharedRecordsets();
        MainWindow().setDatabaseLabel(0, QStringLiteral("Server Database Location:"));
        MainWindow().setDatabaseLabel(1, gDatabaseLocation);
        // The main window, loaded meanwhile, has told a catalogue in use; the catalogue stays open.
        DoneUnlessInUse(MigrateLegacyMP3Directories, QStringLiteral("The MP3 folders are not moved at this start"));
        if (replacing)
            MainWindow().catalogueReplaced();
        return 0;
    } catch (const VbError &e) {
        // A connection that opened on what is no usable catalogue does not count as open.
        closeQuietly();
        if (Ask(openFailure(e) + CrLf + QStringLiteral("Respond 'OK' to try again, or 'CANCEL' to exit program"),
                vbOKCancel + vbExclamation) == vbCancel)
            TerminatedByUser(ProgramCancelled);
        return e.number() != 0 ? e.number() : VbErr::ProviderFailure;
    }
}

void CloseDatabase()
{
    closeQuietly();
    cnZorvaks.reset();
}

void ResetCatalogueDatabase()
{
    for (auto *rs : {&rsZorvaks, &rsCDTitles, &rsMyCDs, &rsDVDs, &rsMP3Directories})
        rs->reset();
    cnZorvaks.reset();
}

} // namespace zorvaks
