// Connecting to a catalogue: the connection the database window asks for, and the local default
// catalogue when nothing is configured.
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "core/settingsrow.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QFileInfo>

namespace zorvaks {

int rtnBuildConnection(int providerId, QString &dataSource, const QString &password, const QString &server,
                       const QString &login)
{
    QString driver;
    try {
        if (providerId == ProviderOdbc)
            driver = GetProviderName(providerId);
    } catch (const ControlFileRefusal &refusal) {
        // Nothing is tried without the driver; the database window stays for another try.
        TellControlFileRefusal(refusal.description());
        return refusal.number();
    }
    gConnectString = BuildConnectionString(providerId, dataSource, password, server, login, driver);
    const int result = rtnOpenDatabase();
    // Only a connection that opened becomes the stored one: a failed attempt must not be what
    // the next start tries first.
    if (result == 0) {
        gINIProviderIndex = qint16(providerId);
        gINIdbConnect = gConnectString;
        gReturnCode = rtnSaveINIData(INIGroupConnection, 0);
    }
    return result;
}

void GetDefaultDatabase()
{
    try {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT ID ") + QStringLiteral("FROM DataProviders ") +
                    QStringLiteral("WHERE IsSupported=True"),
                *gControlDB, adOpenStatic, adLockReadOnly);
        rs.MoveLast(); // no supported provider: 3021, and nothing to choose from
        if (rs.RecordCount() != 1)
            return;
        const int id = rs.Fields(QStringLiteral("ID")).toInt();
        rs.Close();
        if (id != ProviderJet351 && id != ProviderJet40)
            return;
        QString path = gAppDir + QLatin1String(DefaultDatabaseFile);
        if (!QFileInfo::exists(path))
            return;
        if (rtnBuildConnection(id, path, QString(), QString(), QString()) != 0) {
            // Its failure has been told, and "OK" leads to the database window, not to the same
            // file again.
            gConnectString.clear();
            return;
        }
        gProviderID = id;
        gINIProviderIndex = qint16(id);
        gINIdbConnect = gConnectString;
        gReturnCode = rtnSaveINIData(INIGroupConnection, 0);
    } catch (const VbError &e) {
        if (e.number() == VbErr::NoCurrentRecord)
            return;
        ReportFatalError(QStringLiteral("GetDefaultDatabase"));
    }
}

} // namespace zorvaks
