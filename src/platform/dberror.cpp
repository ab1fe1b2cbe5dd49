#include "platform/dberror.h"

#include "platform/adodb.h"
#include "platform/vberror.h"

#include <QRegularExpression>

namespace zorvaks {

namespace {

QStringList nativeCodes(const QSqlError &error)
{
    // ODBC drivers may report several diagnostic records at once.
    return error.nativeErrorCode().split(QRegularExpression(QStringLiteral("[;\\s]+")), Qt::SkipEmptyParts);
}

QString backEndText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

} // namespace

bool isDuplicateKeyError(const QSqlError &error, BackEnd backEnd)
{
    const QStringList codes = nativeCodes(error);
    if (backEnd == BackEnd::Jet) {
        if (codes.contains(QStringLiteral("2067")) || codes.contains(QStringLiteral("1555")))
            return true;
        const QString text = backEndText(error);
        return codes.contains(QStringLiteral("19")) &&
               (text.contains(QStringLiteral("UNIQUE constraint"), Qt::CaseInsensitive) ||
                text.contains(QStringLiteral("PRIMARY KEY"), Qt::CaseInsensitive) ||
                text.contains(QStringLiteral("not unique"), Qt::CaseInsensitive));
    }
    return codes.contains(QStringLiteral("1062"));
}

void raiseDatabaseError(const QSqlError &error, BackEnd backEnd, const QString &source)
{
    const QString text = backEndText(error);
    if (isDuplicateKeyError(error, backEnd))
        throw VbError(VbErr::DuplicateKey,
                      QStringLiteral("The changes you requested to the table were not successful because they "
                                     "would create duplicate values in the index, primary key, or relationship. (") +
                          text + u')',
                      source);
    const auto tableNotFound = [&](const QString &table) {
        return VbError(VbErr::TableNotFound,
                       QStringLiteral("The database engine cannot find the input table or query '%1'. Make "
                                      "sure it exists and that its name is spelled correctly. (%2)")
                           .arg(table, text),
                       source);
    };
    if (backEnd == BackEnd::Jet) {
        static const QRegularExpression table(QStringLiteral("no such table: (\\S+)"));
        if (const auto m = table.match(text); m.hasMatch())
            throw tableNotFound(m.captured(1));
        if (text.contains(QStringLiteral("no such column"), Qt::CaseInsensitive))
            throw VbError(VbErr::SyntaxError, QStringLiteral("Too few parameters. (%1)").arg(text), source);
    }
    // MariaDB / MySQL: 1146, "Table 'database.name' doesn't exist".
    if (nativeCodes(error).contains(QStringLiteral("1146"))) {
        static const QRegularExpression table(QStringLiteral("Table '(?:[^'.]*\\.)?([^']+)'"));
        throw tableNotFound(table.match(text).captured(1));
    }
    throw VbError(VbErr::ProviderFailure, text, source);
}

} // namespace zorvaks
