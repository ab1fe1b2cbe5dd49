#pragma once
// The SQL dialect of the catalogue's back end. Statements are written in the Jet dialect; the
// few that must run on every back end go through CleanSQL, which rewrites them for the dialect
// of the current connection string.
#include <QString>
#include <QVariantList>

namespace zorvaks {

// Values of gSQLDialect.
enum SqlDialect : int {
    SQLDialectNone = 0,    // SetSQLGlobals has not run yet
    SQLDialectUnnamed = 1, // statements unchanged: no provider or driver named, or one we have no rule for
    SQLDialectJet = 2,
    SQLDialectOracle = 4,
    SQLDialectMySQL = 5,
};

extern int gSQLDialect;
extern QString gWildcardMany; // LIKE: any run of characters
extern QString gWildcardOne;  // LIKE: exactly one character

// The dialect a connection string names through its "provider=" value, else its "driver=" value.
// A back end that no rule names gets SQLDialectUnnamed.
int SqlDialectOf(const QString &connectString);

// Sets gSQLDialect and the wildcards from gConnectString.
void SetSQLGlobals();
// The same from a given connection string.
void SetSQLGlobals(const QString &connectString);

// The statement rewritten for gSQLDialect ("" before SetSQLGlobals has run).
QString CleanSQL(const QString &statement);
// The statement rewritten for the given dialect.
QString CleanSQL(const QString &statement, int dialect);

class Connection;
// Runs a statement of the catalogue's own dialect, rewritten for gSQLDialect, with bound values.
void ExecuteCleanSQL(Connection &connection, const QString &statement, const QVariantList &values);

// Back to the state before the first SetSQLGlobals (for tests).
void ResetSqlDialect();

} // namespace zorvaks
