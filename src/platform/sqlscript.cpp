/*
 * Splits a script at its semicolon tokens, dropping comments, and runs the pieces in order on one
 * connection, inside a transaction when the connection starts one.
 */
#include "platform/sqlscript.h"
#include "platform/sqltokens.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zorvaks {

QStringList SplitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    auto finish = [&] {
        // Empty pieces, as from ";;" or a final ";", are skipped.
        if (!current.trimmed().isEmpty())
            statements << current.trimmed();
        current.clear();
    };
    // A semicolon inside quotes, a name or a comment is part of that token, so only a separator
    // matches here.
    for (const SqlToken &token : tokenizeSql(script)) {
        if (token.isSymbol(u";"))
            finish();
        else if (!token.isComment())
            current += token.text;
    }
    finish();
    return statements;
}

bool RunSqlScript(QSqlDatabase &db, const QString &script, QString *errorText)
{
    // When transaction() fails the script still runs, and a failure then leaves the earlier
    // statements done.
    const bool transaction = db.transaction();
    for (const QString &statement : SplitSqlScript(script)) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            if (errorText)
                *errorText = query.lastError().text() + QStringLiteral("\nin: ") + statement;
            if (transaction)
                db.rollback();
            return false;
        }
    }
    if (transaction && !db.commit()) {
        if (errorText)
            *errorText = db.lastError().text();
        return false;
    }
    return true;
}

} // namespace zorvaks
