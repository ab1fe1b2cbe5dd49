/*
 * Gives the framework its catalogue services from the core's globals: Jet statements rewritten for
 * the back end, the connect string, the open connection and the one-character wildcard.
 */
#include "framework/servicelinks.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/sqldialect.h"
#include "platform/adodb.h"
#include "platform/vberror.h"

namespace zorvaks {

QString CatalogueSQL(const QString &jetStatement)
{
    return CleanSQL(jetStatement);
}

QString CatalogueConnectString()
{
    return gConnectString;
}

Connection &CatalogueConnection()
{
    // Without an open connection the caller gets an ObjectRequired error rather than a null
    // reference.
    if (!cnZorvaks)
        throw VbError(VbErr::ObjectRequired, QStringLiteral("No catalogue connection"),
                      QStringLiteral("CatalogueConnection"));
    return *cnZorvaks;
}

QString WildcardOne()
{
    return gWildcardOne.isEmpty() ? QStringLiteral("_") : gWildcardOne;
}

} // namespace zorvaks
