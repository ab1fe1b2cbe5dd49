#pragma once
// The MariaDB server that the test script starts on 127.0.0.1, as handed over in the environment.
#include <QSqlDatabase>
#include <QString>
#include <QtGlobal>

namespace zorvaks::test {

struct MariaDbServer {
    QString host, port, database, user, password, odbcDriver;

    static MariaDbServer fromEnvironment();
    bool configured() const { return !host.isEmpty() && !database.isEmpty(); }
    // A DSN-less ODBC connection string for the server (no trailing ";": the driver rejects it).
    QString odbcConnectString() const;
    // A connection of Qt's MariaDB driver to the server under this name, not opened yet.
    QSqlDatabase addQtDatabase(const QString &name) const;
    // The same server and database through the account whose every statement the server stops
    // after a second (MAX_STATEMENT_TIME 1, its password the same); no user when the test script
    // made none.
    MariaDbServer withStatementTimeLimit() const;
};

// In CI a test that needs the server fails when it is not there; elsewhere it is skipped (the
// test includes <QTest>).
#define ZV_REQUIRE_MARIADB(server)                                                                        \
    do {                                                                                                  \
        if (!(server).configured()) {                                                                     \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                     \
                QFAIL("the test MariaDB server is not configured (ZV_MARIADB_* variables)");              \
            QSKIP("no test MariaDB server (run the tests through scripts/test.sh)");                      \
        }                                                                                                 \
    } while (false)

} // namespace zorvaks::test
