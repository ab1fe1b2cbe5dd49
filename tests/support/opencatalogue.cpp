#include "opencatalogue.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/sqldialect.h"

namespace zorvaks::test {

void OpenCatalogue(const QString &path)
{
    OpenCatalogueConnection(LocalFileConnectString(2, path));
}

void OpenCatalogueConnection(const QString &connectString)
{
    gConnectString = connectString;
    cnZorvaks = std::make_unique<Connection>();
    cnZorvaks->Open(gConnectString);
    SetSQLGlobals();
}

void CloseCatalogue()
{
    cnZorvaks.reset();
    gConnectString.clear();
    ResetSqlDialect();
}

} // namespace zorvaks::test
