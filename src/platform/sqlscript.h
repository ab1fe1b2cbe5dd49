#pragma once
// SQL scripts (the delivered databases are made from them): splitting into statements and
// running them on a connection.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace zorvaks {

// Statements of a script, split at ";" outside quotes, brackets and comments; comments dropped.
QStringList SplitSqlScript(const QString &script);

// Runs every statement inside one transaction; on failure rolls back and returns the
// statement and the back end's text in errorText.
bool RunSqlScript(QSqlDatabase &db, const QString &script, QString *errorText = nullptr);

} // namespace zorvaks
