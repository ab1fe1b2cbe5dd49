#pragma once
// Connection strings of the catalogue database: the connection the program works on, building one
// from a provider type and the user's entries, and reading single values back out of one.
#include "platform/connectstring.h"

#include <QString>

namespace zorvaks {

// The ID column of the control table DataProviders: the form of the connection string.
enum ProviderType : int {
    ProviderJet351 = 1,
    ProviderJet40 = 2,
    ProviderSqlServer = 3, // SQL Server through its ODBC driver
    ProviderOracle = 4,    // MSDAORA; not available on this platform
    ProviderOdbc = 5,      // the ODBC driver named in DataProviders.ProviderName
};

// The catalogue connection as the settings know it.
extern QString gConnectString;    // empty when none is known
extern qint32 gProviderID;        // DataProviders.ID of the connection's back end, -1 when unknown
extern QString gDatabaseLocation; // data source (later: its folder) of the catalogue; empty: none

// The local default catalogue database in the program folder.
inline constexpr const char *DefaultDatabaseFile = "ZorvaksDB.mdb";

// The value that follows key ("Data Source=", "server=", ...; any letter case) up to the next ";"
// or the end of the string; "" when the key is absent. Only whole keys count: "ID=" is not found
// inside "UID=". A value in braces is returned with its braces and may hold ";".
QString ParseDBConnect(const QString &connectString, const QString &key);

// The connection string of a provider type. For Oracle the data source is handed back holding
// the server name. driverName is the ODBC driver of type 5.
QString BuildConnectionString(int providerId, QString &dataSource, const QString &password, const QString &server,
                              const QString &login, const QString &driverName);

// The connection string of a local database file for the Jet provider types 1 and 2.
QString LocalFileConnectString(int providerId, const QString &path);

} // namespace zorvaks
