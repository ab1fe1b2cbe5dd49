#include "platform/sqlscript.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zorvaks {

QStringList SplitSqlScript(const QString &script)
{
    QStringList statements;
    QString current;
    const int n = int(script.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = script[i];
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            while (i < n && script[i] != u'\n')
                ++i;
            current += u'\n';
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            const int end = int(script.indexOf(QStringLiteral("*/"), i + 2));
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            current += c;
            for (++i; i < n; ++i) {
                current += script[i];
                if (script[i] == close) {
                    // A doubled quote stays inside the literal.
                    if (close != u']' && i + 1 < n && script[i + 1] == close) {
                        current += script[++i];
                        continue;
                    }
                    break;
                }
            }
            continue;
        }
        if (c == u';') {
            if (!current.trimmed().isEmpty())
                statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    if (!current.trimmed().isEmpty())
        statements << current.trimmed();
    return statements;
}

bool RunSqlScript(QSqlDatabase &db, const QString &script, QString *errorText)
{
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
