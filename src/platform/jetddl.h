#pragma once
// Jet column types in CREATE TABLE and ALTER TABLE, as SQLite types in the stored forms. Part of
// the Jet rewrite (jetdialect.h); the expression rewrite runs over each statement afterwards.
#include "platform/sqltokens.h"

namespace zorvaks {

// The statement with its column types mapped; a Jet "ALTER TABLE t ADD a T1, b T2" gives one
// statement per column (SQLite adds one column at a time). Any other statement comes back as is.
QVector<SqlTokens> jetDdlToSqlite(const SqlTokens &tokens);

} // namespace zorvaks
