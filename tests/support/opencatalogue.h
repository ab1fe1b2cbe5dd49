#pragma once
// The catalogue connection as the start-up leaves it, on a database file of the test.
#include <QString>

namespace zorvaks::test {

// Sets gConnectString to the file, opens cnZorvaks on it and sets the SQL dialect.
void OpenCatalogue(const QString &path);

// Sets gConnectString, opens cnZorvaks on it and sets the SQL dialect (a server's connection, say).
void OpenCatalogueConnection(const QString &connectString);

// The counterpart of both: cnZorvaks closed, gConnectString empty, the SQL dialect reset.
void CloseCatalogue();

} // namespace zorvaks::test
