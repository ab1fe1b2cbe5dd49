#pragma once
// A fresh program folder whose delivered catalogue is the open catalogue connection, as after
// start-up on the local database.
#include "testprogramfolder.h"

#include <QString>
#include <QVariant>

namespace zorvaks::test {

class CatalogueFixture {
public:
    CatalogueFixture();
    ~CatalogueFixture();
    CatalogueFixture(const CatalogueFixture &) = delete;
    CatalogueFixture &operator=(const CatalogueFixture &) = delete;

    const TestProgramFolder &folder() const { return m_folder; }
    // Runs a statement on the catalogue with bound values.
    void exec(const QString &sql, const QVariantList &values = {});
    // The first value of a query's first row (an invalid QVariant when there is none).
    QVariant value(const QString &sql, const QVariantList &values = {});

private:
    TestProgramFolder m_folder;
};

} // namespace zorvaks::test
