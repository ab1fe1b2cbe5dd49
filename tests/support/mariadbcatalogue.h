#pragma once
// The delivered server catalogue (the build's ZorvaksDB-mariadb.sql) as real
// tables in the test server's database, for tests that open it as the program would: through a
// connection string of their own. The test database is shared, so the tables are held under a
// server lock for as long as this object lives and dropped again at its end.
#include <QString>
#include <QStringList>
#include <memory>

namespace zorvaks::test {

struct MariaDbServer;

class MariaDbCatalogue {
public:
    explicit MariaDbCatalogue(const MariaDbServer &server);
    ~MariaDbCatalogue();
    MariaDbCatalogue(const MariaDbCatalogue &) = delete;
    MariaDbCatalogue &operator=(const MariaDbCatalogue &) = delete;

    // Makes the tables with their delivered rows; false with the reason in error.
    bool load(QString *error);
    // Runs statements on the server (to age the schema, add rows, ...); false with the reason.
    bool run(const QStringList &statements, QString *error);
    // The first column of a query's rows.
    QStringList rows(const QString &sql);

private:
    void dropTables();
    QString m_connection;
    QStringList m_tables;
};

// An empty database of its own on the test server, as a user creates one for the catalogue;
// dropped again at its end.
class FreshMariaDb {
public:
    explicit FreshMariaDb(const MariaDbServer &server);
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

} // namespace zorvaks::test
