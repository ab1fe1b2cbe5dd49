/*
 * Defines the catalogue connection globals, builds a connection string for each provider type and
 * reads single values back out of one. BuildConnectionString quotes the user's entries before use,
 * and LocalFileConnectString calls it with a path only.
 */
#include "core/connectstring.h"

namespace zorvaks {

QString gConnectString;
qint32 gProviderID = -1;
QString gDatabaseLocation;

QString ParseDBConnect(const QString &connectString, const QString &key)
{
    // Trimming the key and dropping one trailing "=" makes "Data Source=" and " Data Source" name
    // the same key for rawValue.
    QString wanted = key.trimmed();
    if (wanted.endsWith(u'='))
        wanted.chop(1);
    return ConnectString(connectString).rawValue(wanted);
}

QString BuildConnectionString(int providerId, QString &dataSource, const QString &password, const QString &server,
                              const QString &login, const QString &driverName)
{
    // Each entry is quoted once here, and every branch below uses only these quoted forms.
    const QString source = QuoteConnectValue(dataSource);
    const QString pwd = QuoteConnectValue(password);
    const QString srv = QuoteConnectValue(server);
    const QString uid = QuoteConnectValue(login);

    auto jet = [&](const QString &version) -> QString {
        return QStringLiteral("Provider=Microsoft.Jet.OLEDB.") + version +
               QStringLiteral(";Persist Security Info=False;") + QStringLiteral("Data Source=") + source +
               (password.isEmpty() ? QString() : QStringLiteral(";JET OLEDB:Database Password=") + pwd) +
               QStringLiteral(";Mode=ReadWrite");
    };

    switch (providerId) {
    case ProviderJet351:
        return jet(QStringLiteral("3.51"));
    case ProviderJet40:
        return jet(QStringLiteral("4.0"));
    case ProviderSqlServer:
        return QStringLiteral("UID=") + uid + u';' + QStringLiteral("PWD=") + pwd + u';' +
               QStringLiteral("DRIVER={SQL Server};") + QStringLiteral("SERVER=") + srv + u';' +
               QStringLiteral("DATABASE=") + source + u';';
    case ProviderOracle:
        // Oracle has no separate data source, so the caller's dataSource is overwritten with the
        // server name.
        dataSource = server;
        return QStringLiteral("Provider=MSDAORA.1;") + QStringLiteral("Password=") + pwd + u';' +
               QStringLiteral("User ID=") + uid + u';' + QStringLiteral("Data Source=") + srv + u';' +
               QStringLiteral("Persist Security Info=True");
    case ProviderOdbc:
        return QStringLiteral("DRIVER=") + QuoteConnectValue(driverName) + u';' + QStringLiteral("SERVER=") + srv +
               u';' + QStringLiteral("DATABASE=") + source + u';' + QStringLiteral("UID=") + uid + u';' +
               QStringLiteral("PWD=") + pwd + u';' + QStringLiteral("OPTION=") + QStringLiteral("165932");
    // An unknown provider ID, such as -1, gives the empty string.
    default:
        return QString();
    }
}

QString LocalFileConnectString(int providerId, const QString &path)
{
    // A copy is needed because BuildConnectionString may write to dataSource through its non-const
    // reference.
    QString dataSource = path;
    return BuildConnectionString(providerId, dataSource, QString(), QString(), QString(), QString());
}

} // namespace zorvaks
