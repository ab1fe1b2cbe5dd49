/*
 * Decides from a statement's tokens whether its rows can be written back, and to which table.
 * analyseSelect splits the select list at commas and at FROM outside parentheses, and passes each
 * piece to analyseItem. It then requires the FROM part to be a single name with an optional alias,
 * and no GROUP, HAVING or UNION after it. Any failure goes through readOnly, which clears the
 * table and records the reason. bareTableName accepts a source that is exactly one name, and
 * StatementTable finds the table after INSERT INTO, DELETE [*] FROM or UPDATE, or defers to
 * analyseSelect for a SELECT.
 */
#include "platform/selectshape.h"

#include "platform/sqltokens.h"

namespace zorvaks {

namespace {

bool isAggregate(const SqlToken &t)
{
    for (const char16_t *w : {u"COUNT", u"SUM", u"AVG", u"MIN", u"MAX", u"FIRST", u"LAST", u"STDEV", u"STDEVP", u"VAR",
                              u"VARP", u"TOTAL", u"GROUP_CONCAT"})
        if (t.isWord(w))
            return true;
    return false;
}

bool endsFromClause(const SqlToken &t)
{
    for (const char16_t *w : {u"WHERE", u"ORDER", u"GROUP", u"HAVING", u"UNION", u"LIMIT"})
        if (t.isWord(w))
            return true;
    return t.isSymbol(u";");
}

// Solid tokens of [begin, end).
QVector<int> solidIn(const SqlTokens &tokens, int begin, int end)
{
    QVector<int> solid;
    for (int i = begin; i < end; ++i)
        if (!tokens[i].is(SqlToken::Space))
            solid << i;
    return solid;
}

// An aggregate word directly followed by "(" anywhere in the item sets *reason, which makes the
// whole statement read-only, but the item is still classified. For "t.Name AS N" the solid tokens
// are t . Name AS N, so k becomes 2 and rest is 2 with AS and then a name, giving the column Name.
SelectShape::Item analyseItem(const SqlTokens &tokens, int begin, int end, QString *reason)
{
    SelectShape::Item item;
    const QVector<int> s = solidIn(tokens, begin, end);
    for (int k = 0; k + 1 < s.size(); ++k)
        if (isAggregate(tokens[s[k]]) && tokens[s[k + 1]].isSymbol(u"("))
            *reason = QStringLiteral("its select list holds an aggregate");
    auto tok = [&](int k) -> const SqlToken & { return tokens[s[k]]; };
    if (s.size() == 1 && tok(0).isSymbol(u"*")) {
        item.star = true;
    } else if (s.size() == 3 && tok(0).isName() && tok(1).isSymbol(u".") && tok(2).isSymbol(u"*")) {
        item.star = true;
    } else {
        // name, t.name, each optionally followed by [AS] alias
        int k = 0;
        if (s.size() >= 3 && tok(0).isName() && tok(1).isSymbol(u".") && tok(2).isName())
            k = 2;
        else if (s.isEmpty() || !tok(0).isName() || tok(0).isWord(u"NULL"))
            return item;
        const int rest = int(s.size()) - k - 1;
        const bool plain = rest == 0 || (rest == 1 && tok(k + 1).isName()) ||
                           (rest == 2 && tok(k + 1).isWord(u"AS") && tok(k + 2).isName());
        if (plain && !(k + 1 < s.size() && tok(k + 1).isSymbol(u"(")))
            item.column = tok(k).bareName();
    }
    return item;
}

} // namespace

SelectShape analyseSelect(const QString &sql)
{
    SelectShape shape;
    const SqlTokens t = tokenizeSql(sql);
    auto readOnly = [&](const QString &reason) {
        shape.table.clear();
        shape.readOnlyReason = reason;
        return shape;
    };
    int i = nextSolid(t, 0);
    if (i < 0 || !t[i].isWord(u"SELECT"))
        return readOnly(QStringLiteral("it is not a SELECT statement"));
    i = nextSolid(t, i + 1);
    if (i >= 0 && (t[i].isWord(u"ALL") || t[i].isWord(u"DISTINCTROW")))
        i = nextSolid(t, i + 1);
    if (i < 0 || t[i].isWord(u"DISTINCT") || t[i].isWord(u"TOP"))
        return readOnly(QStringLiteral("it selects distinct or top rows"));
    // The select list runs to FROM outside parentheses.
    int from = -1, depth = 0, itemStart = i;
    QString reason;
    // depth keeps a comma or FROM inside a call or subquery from splitting items. For "SELECT a,
    // Max(b) FROM T" the items are "a" and "Max(b)", and the second one sets the aggregate reason.
    for (int k = i; k < t.size() && from < 0; ++k) {
        if (t[k].isSymbol(u"("))
            ++depth;
        else if (t[k].isSymbol(u")"))
            --depth;
        else if (depth == 0 && (t[k].isSymbol(u",") || t[k].isWord(u"FROM"))) {
            shape.items << analyseItem(t, itemStart, k, &reason);
            itemStart = k + 1;
            if (t[k].isWord(u"FROM"))
                from = k;
        }
    }
    if (from < 0)
        return readOnly(QStringLiteral("it reads no table"));
    // The reason is checked only after the whole list is read, so an aggregate in any item makes
    // the statement read-only.
    if (!reason.isEmpty())
        return readOnly(reason);
    shape.selectList = joinTokens(t, i, from).trimmed();
    // The FROM clause runs to the first WHERE, ORDER, GROUP, HAVING, UNION, LIMIT or ";". "T AS x"
    // gives three solid tokens and passes; "T, U" or a join gives other counts and fails.
    int end = from + 1;
    while (end < t.size() && !endsFromClause(t[end]))
        ++end;
    const QVector<int> fromTokens = solidIn(t, from + 1, end);
    const bool oneTable = !fromTokens.isEmpty() && t[fromTokens[0]].isName() &&
                          (fromTokens.size() == 1 || (fromTokens.size() == 2 && t[fromTokens[1]].isName()) ||
                           (fromTokens.size() == 3 && t[fromTokens[1]].isWord(u"AS") && t[fromTokens[2]].isName()));
    if (!oneTable)
        return readOnly(QStringLiteral("it reads more than one table"));
    // Any GROUP, HAVING or UNION token anywhere after the FROM clause counts, not only one at the
    // top level.
    for (int k = end; k < t.size(); ++k)
        if (t[k].isWord(u"GROUP") || t[k].isWord(u"HAVING") || t[k].isWord(u"UNION"))
            return readOnly(QStringLiteral("it groups or unites rows"));
    shape.fromText = joinTokens(t, from + 1, end).trimmed();
    shape.table = t[fromTokens[0]].bareName();
    return shape;
}

QString bareTableName(const QString &source)
{
    const SqlTokens t = tokenizeSql(source);
    const int first = nextSolid(t, 0);
    // The source must hold exactly one solid token, and that token must be a name. SELECT and
    // TABLE are refused even though they pass as names.
    if (first < 0 || nextSolid(t, first + 1) >= 0 || !t[first].isName())
        return QString();
    if (t[first].isWord(u"SELECT") || t[first].isWord(u"TABLE"))
        return QString();
    return t[first].bareName();
}

QString StatementTable(const QString &sql)
{
    const SqlTokens t = tokenizeSql(sql);
    int i = nextSolid(t, 0);
    if (i < 0)
        return QString();
    if (t[i].isWord(u"SELECT"))
        return analyseSelect(sql).table;
    if (t[i].isWord(u"INSERT") || t[i].isWord(u"DELETE")) {
        i = nextSolid(t, i + 1);
        if (i >= 0 && t[i].isSymbol(u"*")) // Jet's DELETE * FROM
            i = nextSolid(t, i + 1);
        if (i < 0 || !(t[i].isWord(u"INTO") || t[i].isWord(u"FROM")))
            return QString();
    } else if (!t[i].isWord(u"UPDATE")) {
        return QString();
    }
    // The token after INTO, FROM or UPDATE must be a name; anything else gives "".
    i = nextSolid(t, i + 1);
    return i >= 0 && t[i].isName() ? t[i].bareName() : QString();
}

} // namespace zorvaks
