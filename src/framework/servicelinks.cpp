#include "framework/servicelinks.h"
#include "core/controldb.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

// PENDING: the catalogue connection and the SQL dialect of the application core are not in this
// branch yet. Until they are, statements go to the back end as written, the connection is "not
// set" and the wildcard is the one every back end uses.

namespace zorvaks {

QString CatalogueSQL(const QString &jetStatement)
{
    return jetStatement;
}

QString CatalogueConnectString()
{
    return gConnectString;
}

Connection &CatalogueConnection()
{
    throw VbError(VbErr::ObjectRequired, QStringLiteral("No catalogue connection"),
                  QStringLiteral("CatalogueConnection"));
}

QString WildcardOne()
{
    return QStringLiteral("_");
}

} // namespace zorvaks
