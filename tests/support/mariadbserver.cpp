/*
 * Reads the test server's settings from ZV_MARIADB_* environment variables, with port 3306 and the
 * "MariaDB Unicode" ODBC driver as defaults. It turns them into an ODBC connection string or an
 * unopened QMYSQL connection.
 */
#include "mariadbserver.h"

namespace zorvaks::test {

MariaDbServer MariaDbServer::fromEnvironment()
{
    MariaDbServer s;
    s.host = qEnvironmentVariable("ZV_MARIADB_HOST");
    s.port = qEnvironmentVariable("ZV_MARIADB_PORT", QStringLiteral("3306"));
    s.database = qEnvironmentVariable("ZV_MARIADB_DATABASE");
    s.user = qEnvironmentVariable("ZV_MARIADB_USER");
    s.password = qEnvironmentVariable("ZV_MARIADB_PASSWORD");
    s.odbcDriver = qEnvironmentVariable("ZV_MARIADB_ODBC_DRIVER", QStringLiteral("MariaDB Unicode"));
    return s;
}

QString MariaDbServer::odbcConnectString() const
{
    // The braces around the password keep a ';' in it from ending the field.
    return QStringLiteral("DRIVER={%1};SERVER=%2;PORT=%3;DATABASE=%4;UID=%5;PWD={%6}")
        .arg(odbcDriver, host, port, database, user, password);
}

QSqlDatabase MariaDbServer::addQtDatabase(const QString &name) const
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
    db.setHostName(host);
    // The port is held as text; one that is not a number becomes 0.
    db.setPort(port.toInt());
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    return db;
}

MariaDbServer MariaDbServer::withStatementTimeLimit() const
{
    MariaDbServer limited = *this;
    // Empty when the variable is unset; host, database and password stay the same.
    limited.user = qEnvironmentVariable("ZV_MARIADB_TIMELIMIT_USER");
    return limited;
}

} // namespace zorvaks::test
