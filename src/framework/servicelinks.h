#pragma once
// The services of the application core and of the window set-up that this part of the framework
// calls, reached through one place.
#include <QString>
#include <QVariant>

namespace zorvaks {

class Connection;

// Catalogue statements in the Jet dialect, rewritten for the connected back end.
QString CatalogueSQL(const QString &jetStatement);
QString CatalogueConnectString();
Connection &CatalogueConnection();
// The back end's LIKE wildcard for exactly one character.
QString WildcardOne();

} // namespace zorvaks
