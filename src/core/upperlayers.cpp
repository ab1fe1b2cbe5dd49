#include "core/upperlayers.h"
#include "core/appglobals.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace zorvaks {

namespace {

// The catalogue connection the default open keeps.
std::unique_ptr<Connection> g_catalogue;

int defaultOpenDatabase()
{
    upperLayers().SetSQLGlobals();
    try {
        auto connection = std::make_unique<Connection>();
        connection->ConnectionTimeout = 30;
        connection->Open(gConnectString);
        g_catalogue = std::move(connection);
        HoldUntilProgramEnd(g_catalogue, ResourceKind::CatalogueConnection);
        IMainWindow &main = MainWindow();
        main.setDatabaseLabel(0, QStringLiteral("Server Database Location:"));
        main.setDatabaseLabel(1, gDatabaseLocation);
        return 0;
    } catch (const VbError &error) {
        gReturnCode = MsgBox(error.description() + CrLf +
                                 QStringLiteral("Respond 'OK' to try again, or 'CANCEL' to exit program"),
                             vbExclamation + vbOKCancel, gMessageTitle);
        if (gReturnCode == vbCancel)
            TerminatedByUser(ProgramCancelled);
        return error.number() != 0 ? error.number() : -1;
    }
}

void saveConnection(int providerId)
{
    gINIProviderIndex = qint16(providerId);
    gINIdbConnect = gConnectString;
    gReturnCode = rtnSaveINIData(INIGroupConnection, 0);
}

void defaultGetDefaultDatabase()
{
    try {
        int providerId = 0;
        {
            Recordset supported;
            supported.Open(QStringLiteral("SELECT ID FROM DataProviders WHERE IsSupported=True"), *gControlDB,
                           adOpenStatic, adLockReadOnly);
            if (supported.Eof())
                return;
            supported.MoveLast();
            if (supported.RecordCount() != 1)
                return;
            providerId = supported.Fields(QStringLiteral("ID")).toInt();
        }
        if (providerId != 1 && providerId != 2)
            return;
        const QString path = gAppDir + QStringLiteral("ZorvaksDB.mdb");
        if (!QFileInfo::exists(path))
            return;
        // The connection is saved before the open, so a failing one is kept as well.
        gConnectString = LocalFileConnectString(providerId, path);
        saveConnection(providerId);
        if (upperLayers().rtnOpenDatabase() != 0)
            return;
        gProviderID = providerId;
        saveConnection(providerId);
    } catch (const VbError &error) {
        if (error.number() == VbErr::NoCurrentRecord)
            return;
        ReportFatalError(QStringLiteral("GetDefaultDatabase"));
    }
}

void defaultLoadGraphicFiles()
{
    const QString folder = gAppDir + QStringLiteral("Graphics");
    if (QFileInfo(folder).isDir())
        return;
    WriteLog(QStringLiteral("Graphics Directory Does Not Exist"));
    QDir().mkpath(folder);
}

UpperLayers defaults()
{
    UpperLayers layers;
    layers.rtnOpenDatabase = defaultOpenDatabase;
    layers.showDatabaseWindow = [] {};
    layers.TestDatabaseStatus = [] {};
    layers.GetDefaultDatabase = defaultGetDefaultDatabase;
    layers.ParseDBConnect = ParseDBConnect;
    layers.SetSQLGlobals = [] {};
    layers.SetHelpFile = [] {};
    layers.LoadGraphicFiles = defaultLoadGraphicFiles;
    return layers;
}

UpperLayers &layers()
{
    static UpperLayers instance = defaults();
    return instance;
}

} // namespace

UpperLayers &upperLayers()
{
    return layers();
}

void ResetUpperLayers()
{
    layers() = defaults();
    g_catalogue.reset();
}

void ShowStatusOnActiveWindow(const QString &text)
{
    if (layers().showStatus)
        layers().showStatus(text);
    else
        WriteLog(text);
}

bool AbandonChangesOnActiveWindow()
{
    return layers().abandonChangesOnActiveWindow ? layers().abandonChangesOnActiveWindow() : true;
}

void ShowLogoffWarning()
{
    if (!layers().showLogoffWarning)
        throw VbError(VbErr::ObjectRequired, QStringLiteral("The logoff warning window is not available"),
                      QStringLiteral("UpperLayers"));
    layers().showLogoffWarning();
}

QString LocalFileConnectString(int providerId, const QString &path)
{
    QString dataSource = path;
    return BuildConnectionString(providerId, dataSource, QString(), QString(), QString(), QString());
}

} // namespace zorvaks
