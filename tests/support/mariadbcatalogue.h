#pragma once
// Databases on the test server for the tests: an empty one, as a user creates it for the
// catalogue, and one holding the delivered catalogue.
#include <QString>
#include <QStringList>
#include <memory>

namespace zorvaks::test {

struct MariaDbServer;

// An empty database of its own on the test server, as a user creates one for the catalogue (in
// the character set the set-up names, or another: an older server's utf8mb3, the latin1 of a
// server without a character-set setting); dropped again at its end.
class FreshMariaDb {
public:
    explicit FreshMariaDb(const MariaDbServer &server, const QString &characterSet = QStringLiteral("utf8mb4"));
    ~FreshMariaDb();
    FreshMariaDb(const FreshMariaDb &) = delete;
    FreshMariaDb &operator=(const FreshMariaDb &) = delete;

    bool created() const { return m_created; }
    // The server settings with this database in place of the test database.
    const MariaDbServer &server() const;
    // Loads the build's server catalogue (ZorvaksDB-mariadb.sql) with the MariaDB command-line
    // client, as a user does; false with the reason.
    bool loadDeliveredCatalogue(QString *error) const;
    // Runs statements in the database; false with the reason.
    bool run(const QStringList &statements, QString *error);
    // The first column of a query's rows, read in a session of its own: what others see committed.
    QStringList rows(const QString &sql);

private:
    std::unique_ptr<MariaDbServer> m_server;
    QString m_connection;
    bool m_created = false;
};

// The delivered server catalogue (the build's ZorvaksDB-mariadb.sql) as real tables in a database
// of its own on the test server, for tests that open it as the program would: through a connection
// string of their own (server()). Each catalogue has its own database, so that the tests on the
// server run side by side; it is dropped at its end.
class MariaDbCatalogue {
public:
    explicit MariaDbCatalogue(const MariaDbServer &server, const QString &characterSet = QStringLiteral("utf8mb4"))
        : m_database(server, characterSet)
    {
    }

    // Makes the tables with their delivered rows; false with the reason in error.
    bool load(QString *error);
    // Runs statements on the server (to age the schema, add rows, ...); false with the reason.
    bool run(const QStringList &statements, QString *error);
    // The first column of a query's rows.
    QStringList rows(const QString &sql);
    // The server settings with the catalogue's database in place of the test database.
    const MariaDbServer &server() const { return m_database.server(); }

private:
    FreshMariaDb m_database;
};

} // namespace zorvaks::test
