#pragma once
// A fresh catalogue on the CI MariaDB server with the main window's fixture on it, for the tests
// that run the window's checks on the server back end.
#include "mainmenufixture.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"

#include <memory>

namespace zorvaks::test {

class ServerFixture {
public:
    // False, with the reason, when the catalogue could not be made.
    bool open(const MariaDbServer &server, std::unique_ptr<MainMenuFixture> &fixture, QString *error,
              const QString &characterSet = QStringLiteral("utf8mb4"))
    {
        m_catalogue = std::make_unique<MariaDbCatalogue>(server, characterSet);
        if (!m_catalogue->load(error))
            return false;
        fixture = std::make_unique<MainMenuFixture>(m_catalogue->server().odbcConnectString());
        return true;
    }
    // The server settings with the catalogue's database.
    const MariaDbServer &server() const { return m_catalogue->server(); }
    void close(std::unique_ptr<MainMenuFixture> &fixture)
    {
        fixture.reset();
        m_catalogue.reset();
    }

private:
    std::unique_ptr<MariaDbCatalogue> m_catalogue;
};

} // namespace zorvaks::test
