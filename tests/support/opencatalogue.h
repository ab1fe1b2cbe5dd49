#pragma once
// The catalogue connection as the start-up leaves it, on a database file of the test.
#include <QString>

namespace zorvaks::test {

// Sets gConnectString to the file, opens cnZorvaks on it and sets the SQL dialect.
void OpenCatalogue(const QString &path);

} // namespace zorvaks::test
