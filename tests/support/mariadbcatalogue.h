#pragma once
// The delivered catalogue schema (data/catalogue.sql, translated by SchemaForMariaDb) as real
// tables in the test server's database, for tests that open it as the program would: through a
// connection string of their own. The test database is shared, so the tables are held under a
// server lock for as long as this object lives and dropped again at its end.
#include <QString>
#include <QStringList>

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

} // namespace zorvaks::test
