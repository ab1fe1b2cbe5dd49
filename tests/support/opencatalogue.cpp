#include "opencatalogue.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/sqldialect.h"
#include "core/upperlayers.h"

namespace zorvaks::test {

void OpenCatalogue(const QString &path)
{
    gConnectString = LocalFileConnectString(2, path);
    cnZorvaks = std::make_unique<Connection>();
    cnZorvaks->Open(gConnectString);
    SetSQLGlobals();
}

} // namespace zorvaks::test
