#include "platform/dberror.h"

#include "platform/adodb.h"
#include "platform/selectshape.h"
#include "platform/vberror.h"

#include <QRegularExpression>
#include <algorithm>
#include <optional>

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

// A column's name as a back end's text gives it, without the table or alias before it ("t.Mono").
QString unqualified(const QString &name)
{
    return name.mid(name.lastIndexOf(u'.') + 1).trimmed();
}

// The first name a server's message gives in quotes. Its messages come in the language the
// server is set up for (lc_messages), and each language's text of 1054 and 1146 names the column
// or the table first, in quotes, whatever words stand around it; a quote within a name ("LP's")
// is followed by a letter.
QString firstQuotedName(const QString &text)
{
    static const QRegularExpression quoted(QStringLiteral("'(.+?)'(?!\\w)"));
    return quoted.match(text).captured(1);
}

// The column a back end's text says the statement names but its table lacks ("" when the text
// does not say which), and that table when the text names it: SQLite's "no such column: X" and
// "table T has no column named X"; MariaDB's and MySQL's 1054, by its number, in English
// "Unknown column 'X' in 'SET'" (also through ODBC). Nothing for another error.
std::optional<QPair<QString, QString>> missingColumnIn(const QSqlError &error, BackEnd backEnd)
{
    const QString text = backEndText(error);
    if (backEnd == BackEnd::Jet) {
        static const QRegularExpression named(QStringLiteral("table (.+) has no column named (.+)$"));
        if (const auto m = named.match(text); m.hasMatch())
            return QPair<QString, QString>{m.captured(1).trimmed(), m.captured(2).trimmed()};
        static const QRegularExpression noSuch(QStringLiteral("no such column: (.+)$"));
        if (const auto m = noSuch.match(text); m.hasMatch())
            return QPair<QString, QString>{QString(), unqualified(m.captured(1))};
        return std::nullopt;
    }
    if (!nativeCodes(error).contains(QStringLiteral("1054")))
        return std::nullopt;
    static const QRegularExpression unknown(QStringLiteral("Unknown column '(.+)' in '"));
    const QRegularExpressionMatch english = unknown.match(text);
    return QPair<QString, QString>{QString(),
                                   unqualified(english.hasMatch() ? english.captured(1) : firstQuotedName(text))};
}

const QString ColumnNotFoundLead = QStringLiteral("Too few parameters");
const QString ItemNotFoundLead =
    QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal");
const QString TimeLimitLead = QStringLiteral("Execution stopped at the server's time limit for a statement.");

// What MissingColumn reads back: the column (which may be unknown, "") and its table.
QString columnNotFoundText(const QString &lead, const QString &table, const QString &column)
{
    const QString of = table.isEmpty() ? QString() : QStringLiteral(" of the table '%1'").arg(table);
    return lead + QStringLiteral(": the column '") + column + u'\'' + of + QStringLiteral(" cannot be found.");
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

int refusalOf(const QSqlError &error, BackEnd backEnd)
{
    const QStringList codes = nativeCodes(error);
    const auto any = [&](std::initializer_list<int> wanted) {
        return std::any_of(codes.cbegin(), codes.cend(), [&](const QString &code) {
            bool ok = false;
            const int n = code.toInt(&ok);
            return ok && std::find(wanted.begin(), wanted.end(), n) != wanted.end();
        });
    };
    if (backEnd == BackEnd::Jet) {
        // SQLITE_READONLY_DBMOVED: the file was deleted or renamed under the open connection.
        if (any({1032}))
            return VbErr::CouldNotFindFile;
        for (const QString &code : codes) {
            switch (code.toInt() & 0xff) {
            case 5: // SQLITE_BUSY
            case 6: // SQLITE_LOCKED
                return VbErr::DatabaseLocked;
            case 8:  // SQLITE_READONLY
            case 14: // SQLITE_CANTOPEN: on an open file, the journal beside it (a folder the user may not write)
                return VbErr::DatabaseReadOnly;
            case 13: // SQLITE_FULL
                return VbErr::DiskFull;
            case 11: // SQLITE_CORRUPT
            case 26: // SQLITE_NOTADB
                return VbErr::DatabaseDamaged;
            default:
                break;
            }
        }
        return 0;
    }
    // Client: server gone away, lost during a query, lost (extended), cannot connect (socket,
    // TCP), network read or write failed (MariaDB's client); server: connection killed,
    // disconnected for inactivity.
    if (any({2006, 2013, 2055, 2002, 2003, 5013, 5014, 1927, 4031}))
        return VbErr::ConnectionLost;
    // Lock wait time-out, deadlock.
    if (any({1205, 1213}))
        return VbErr::DatabaseLocked;
    // The server's time limit for a statement (MariaDB's max_statement_time, MySQL's
    // max_execution_time), a statement killed (KILL QUERY).
    if (any({1969, 3024, 1317}))
        return VbErr::StatementStopped;
    // A server running read-only, a table opened read-only, an account without the right.
    if (any({1290, 1036, 1142}))
        return VbErr::DatabaseReadOnly;
    // Disk full, table full.
    if (any({1021, 1114}))
        return VbErr::DiskFull;
    // A value its column does not store (a strict server refuses what a lax one would cut):
    // data too long; out of range; an incorrect value for the column's type or character set
    // (string, integer, decimal, date), data truncated.
    if (any({1406}))
        return VbErr::FieldTooSmall;
    if (any({1264}))
        return VbErr::NumericOverflow;
    if (any({1366, 1292, 1265}))
        return VbErr::DataTypeConversion;
    // A comparison of texts whose character sets the server does not reconcile (a text holding a
    // character outside a column's set, columns of two sets): "Illegal mix of collations" of two,
    // three or more operands.
    if (any({1267, 1270, 1271}))
        return VbErr::TextNotComparable;
    return 0;
}

QString RefusedColumn(const QString &backEndText)
{
    // The value refused stands before the column and may hold anything, the words too.
    const QString marker = QStringLiteral(" for column ");
    const qsizetype at = backEndText.lastIndexOf(marker);
    if (at < 0)
        return QString();
    QString name = backEndText.mid(at + marker.size());
    if (const qsizetype row = name.lastIndexOf(QLatin1String(" at row ")); row >= 0)
        name.truncate(row);
    name = name.trimmed();
    // A qualified name: the last of its parts, each in quotes of either kind.
    static const QRegularExpression lastPart(QStringLiteral("(?:`([^`]*)`|'([^']*)'|([^.`']+))$"));
    const QRegularExpressionMatch match = lastPart.match(name);
    if (!match.hasMatch())
        return QString();
    for (int i = 1; i <= 3; ++i)
        if (!match.captured(i).isEmpty())
            return match.captured(i);
    return QString();
}

void raiseColumnNotFound(const QString &table, const QString &column, const QString &backEndText, const QString &source)
{
    throw VbError(VbErr::ColumnNotFound,
                  columnNotFoundText(ColumnNotFoundLead, table, column) + QStringLiteral(" (%1)").arg(backEndText),
                  source);
}

void raiseItemNotFound(const QString &name, const QString &wholeTable, const QString &source)
{
    if (wholeTable.isEmpty())
        throw VbError(VbErr::ItemNotFound, ItemNotFoundLead + QStringLiteral(". (%1)").arg(name), source);
    throw VbError(VbErr::ItemNotFound, columnNotFoundText(ItemNotFoundLead, wholeTable, name), source);
}

void raiseDatabaseError(const QSqlError &error, BackEnd backEnd, const QString &source, const QString &statement)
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
    }
    if (const auto missing = missingColumnIn(error, backEnd))
        raiseColumnNotFound(missing->first.isEmpty() ? StatementTable(statement) : missing->first, missing->second,
                            text, source);
    // MariaDB / MySQL: 1146, in English "Table 'database.name' doesn't exist".
    if (nativeCodes(error).contains(QStringLiteral("1146")))
        throw tableNotFound(unqualified(firstQuotedName(text)));
    if (const int refusal = refusalOf(error, backEnd)) {
        if (refusal == VbErr::StatementStopped && !nativeCodes(error).contains(QStringLiteral("1317")))
            throw VbError(refusal, TimeLimitLead + QStringLiteral(" (%1)").arg(text), source);
        throw VbError(refusal, text, source);
    }
    throw VbError(VbErr::ProviderFailure, text, source);
}

QString MissingTable(const QString &description)
{
    static const QRegularExpression table(QStringLiteral("cannot find the input table or query '([^']*)'"));
    return table.match(description).captured(1);
}

QPair<QString, QString> MissingColumn(const QString &description)
{
    static const QRegularExpression missing(QStringLiteral("^(?:%1|%2): the column '(.*?)'(?: of the table '(.*?)')? "
                                                           "cannot be found\\.")
                                                .arg(QRegularExpression::escape(ColumnNotFoundLead),
                                                     QRegularExpression::escape(ItemNotFoundLead)));
    const QRegularExpressionMatch m = missing.match(description);
    return {m.captured(2), m.captured(1)};
}

bool StoppedAtTimeLimit(const QString &description)
{
    return description.startsWith(TimeLimitLead);
}

} // namespace zorvaks
