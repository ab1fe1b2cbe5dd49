#include "core/cataloguedb.h"
#include "core/appglobals.h"
#include "core/catalogueupgrade.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/settingsrow.h"
#include "core/sqldialect.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

namespace zorvaks {

std::unique_ptr<Connection> cnZorvaks;
std::unique_ptr<Recordset> rsZorvaks;
std::unique_ptr<Recordset> rsCDTitles;
std::unique_ptr<Recordset> rsMyCDs;
std::unique_ptr<Recordset> rsDVDs;
std::unique_ptr<Recordset> rsMP3Directories;
std::unique_ptr<Recordset> rsSearch;

namespace {

// The main window and the DVD window open these anew after every open; the MP3 folder and search
// recordsets are opened by their users and kept.
void replaceSharedRecordsets()
{
    for (auto *rs : {&rsZorvaks, &rsCDTitles, &rsMyCDs, &rsDVDs})
        *rs = std::make_unique<Recordset>();
    for (auto *rs : {&rsMP3Directories, &rsSearch})
        if (!*rs)
            *rs = std::make_unique<Recordset>();
}

} // namespace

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

int rtnOpenDatabase()
{
    try {
        SetSQLGlobals();
        cnZorvaks = std::make_unique<Connection>();
        // The fatal path and the end of the program close it.
        HoldUntilProgramEnd(cnZorvaks, ResourceKind::CatalogueConnection);
        cnZorvaks->ConnectionString = gConnectString;
        cnZorvaks->ConnectionTimeout = 30;
        cnZorvaks->Open();
        GetDatabaseVersion();
        try {
            VerifyDatabase(*cnZorvaks);
        } catch (const VbError &) {
            ReportFatalError(ModuleLocation(QStringLiteral("modOpenDatabases"), QStringLiteral("VerifyDatabase")));
        }
        replaceSharedRecordsets();
        MainWindow().setDatabaseLabel(0, QStringLiteral("Server Database Location:"));
        MainWindow().setDatabaseLabel(1, gDatabaseLocation);
        MigrateMP3Directories(1);
        MigrateMP3Directories(2);
        return 0;
    } catch (const VbError &e) {
        gMessageText = e.description() + CrLf +
                       QStringLiteral("Respond 'OK' to try again, or 'CANCEL' to exit program");
        gReturnCode = MsgBox(gMessageText, vbOKCancel + vbExclamation, gMessageTitle);
        if (gReturnCode == vbCancel)
            TerminatedByUser(ProgramCancelled);
        return e.number() != 0 ? e.number() : VbErr::ProviderFailure;
    }
}

void CloseDatabase()
{
    try {
        if (cnZorvaks)
            cnZorvaks->Close();
    } catch (const VbError &) {
    }
    cnZorvaks.reset();
}

void ResetCatalogueDatabase()
{
    for (auto *rs : {&rsZorvaks, &rsCDTitles, &rsMyCDs, &rsDVDs, &rsMP3Directories, &rsSearch})
        rs->reset();
    cnZorvaks.reset();
}

} // namespace zorvaks
