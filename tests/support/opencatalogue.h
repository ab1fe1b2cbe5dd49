#pragma once
// The catalogue connection as the start-up leaves it, on a database file of the test.
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zorvaks::test {

// Sets gConnectString to the file, opens cnZorvaks on it and sets the SQL dialect.
void OpenCatalogue(const QString &path);

// Sets gConnectString, opens cnZorvaks on it and sets the SQL dialect (a server's connection, say).
void OpenCatalogueConnection(const QString &connectString);

// The counterpart of both: cnZorvaks closed, gConnectString empty, the SQL dialect reset.
void CloseCatalogue();

// The rows of a query (Jet dialect) as "a|b|c" texts, read through a connection of their own to
// gConnectString, so they tell what was committed: Null as <null>, a time as HH:mm:ss, a date as
// yyyy-MM-dd.
QStringList StoredRows(const QString &sql, const QVariantList &values = {});

} // namespace zorvaks::test
