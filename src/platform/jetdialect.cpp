#include "platform/jetdialect.h"

#include "platform/jetddl.h"
#include "platform/sqltokens.h"
#include "platform/storageforms.h"

#include <QHash>

namespace zorvaks {

namespace {

// Words that end an operand of "&": Jet evaluates arithmetic before "&", comparisons and logic after.
bool isKeyword(const SqlToken &t)
{
    static const char16_t *const words[] = {
        u"SELECT", u"DISTINCT", u"DISTINCTROW", u"ALL",    u"TOP",  u"FROM",  u"WHERE",  u"AND",   u"OR",
        u"NOT",    u"XOR",      u"EQV",         u"IMP",    u"AS",   u"ON",    u"BY",     u"ORDER", u"GROUP",
        u"HAVING", u"THEN",     u"ELSE",        u"WHEN",   u"CASE", u"END",   u"IS",     u"LIKE",  u"BETWEEN",
        u"IN",     u"SET",      u"VALUES",      u"INTO",   u"JOIN", u"INNER", u"LEFT",   u"RIGHT", u"OUTER",
        u"UNION",  u"INSERT",   u"UPDATE",      u"DELETE", u"ASC",  u"DESC",  u"EXISTS", u"MOD"};
    if (t.kind != SqlToken::Word)
        return false;
    for (const char16_t *w : words)
        if (t.isWord(w))
            return true;
    return false;
}

bool isArithmetic(const SqlToken &t)
{
    if (t.kind == SqlToken::Word)
        return t.isWord(u"MOD");
    if (t.kind != SqlToken::Symbol)
        return false;
    return t.text == u"+" || t.text == u"-" || t.text == u"*" || t.text == u"/" || t.text == u"\\" || t.text == u"^" ||
           t.text == u"%";
}

bool isLiteral(const SqlToken &t)
{
    return t.kind == SqlToken::String || t.kind == SqlToken::Number || t.kind == SqlToken::DateLiteral ||
           t.isWord(u"NULL") || t.isWord(u"TRUE") || t.isWord(u"FALSE");
}

bool isPlainName(const SqlToken &t)
{
    return t.isName() && !isKeyword(t) && !isLiteral(t);
}

// A word that calls a function when "(" follows it (Left and Right are also join keywords).
bool isFunctionName(const SqlToken &t)
{
    return t.kind == SqlToken::Word && (isPlainName(t) || t.isWord(u"LEFT") || t.isWord(u"RIGHT"));
}

bool endsOperand(const SqlToken &t)
{
    return t.isSymbol(u")") || isPlainName(t) || isLiteral(t);
}

// A Jet date literal as ISO text, or the literal unchanged when it is no date.
QString isoLiteral(const SqlToken &t)
{
    QDate date;
    QTime time;
    bool hasDate = false, hasTime = false;
    if (!parseDateTimeText(t.text.mid(1, t.text.size() - 2), &date, &time, &hasDate, &hasTime))
        return t.text;
    if (hasDate && hasTime)
        return u'\'' + isoDateTimeText(QDateTime(date, time)) + u'\'';
    return u'\'' + (hasDate ? isoDateText(date) : isoTimeText(time)) + u'\'';
}

// A run of operands joined by "&": each operand a token range.
struct Chain {
    QVector<QPair<int, int>> operands;
};

class Rewriter {
public:
    explicit Rewriter(const SqlTokens &tokens) : t(tokens) { findChains(); }

    QString rewrite() { return rewriteRange(0, int(t.size())); }

private:
    const SqlTokens &t;
    QHash<int, Chain> chainAt; // by the first token of the chain's first operand
    QHash<int, int> chainOf;   // "&" token -> chain start

    int prev(int i) const { return previousSolid(t, i); }
    int next(int i) const { return nextSolid(t, i); }

    // Start of the operand unit (name, literal, call, parenthesis) that ends at i; -1 if none.
    int unitStartEndingAt(int i) const
    {
        if (t[i].isSymbol(u")")) {
            const int open = matchingOpenParen(t, i);
            if (open < 0)
                return -1;
            const int fn = prev(open - 1);
            return fn >= 0 && isFunctionName(t[fn]) ? fn : open;
        }
        if (isLiteral(t[i]))
            return i;
        if (!isPlainName(t[i]))
            return -1;
        int start = i;
        for (int dot = prev(start - 1); dot >= 0 && t[dot].isSymbol(u"."); dot = prev(start - 1)) {
            const int before = prev(dot - 1);
            if (before < 0 || !t[before].isName())
                break;
            start = before;
        }
        return start;
    }

    // One past the end of the operand unit starting at i; -1 if none.
    int unitEndStartingAt(int i) const
    {
        if (t[i].isSymbol(u"(")) {
            const int close = matchingParen(t, i);
            return close < 0 ? -1 : close + 1;
        }
        if (isLiteral(t[i]))
            return i + 1;
        if (const int open = next(i + 1); isFunctionName(t[i]) && open >= 0 && t[open].isSymbol(u"(")) {
            const int close = matchingParen(t, open);
            return close < 0 ? -1 : close + 1;
        }
        if (!isPlainName(t[i]))
            return -1;
        int end = i + 1;
        for (int dot = next(end); dot >= 0 && t[dot].isSymbol(u"."); dot = next(end)) {
            const int after = next(dot + 1);
            if (after < 0 || !t[after].isName())
                break;
            end = after + 1;
        }
        return end;
    }

    // Left operand of the "&" at amp: its first token, or -1.
    int operandStartBefore(int amp) const
    {
        int i = prev(amp - 1);
        while (i >= 0) {
            const int start = unitStartEndingAt(i);
            if (start < 0)
                return -1;
            const int op = prev(start - 1);
            if (op < 0 || !isArithmetic(t[op]))
                return start;
            const int before = prev(op - 1);
            if (before < 0 || !endsOperand(t[before]))
                return (t[op].isSymbol(u"-") || t[op].isSymbol(u"+")) ? op : start; // unary sign
            i = before;
        }
        return -1;
    }

    // Right operand of the "&" at amp: one past its last token, or -1.
    int operandEndAfter(int amp) const
    {
        int i = next(amp + 1);
        while (i >= 0) {
            if (t[i].isSymbol(u"-") || t[i].isSymbol(u"+"))
                i = next(i + 1);
            if (i < 0)
                return -1;
            const int end = unitEndStartingAt(i);
            if (end < 0)
                return -1;
            const int op = next(end);
            if (op < 0 || !isArithmetic(t[op]))
                return end;
            i = next(op + 1);
        }
        return -1;
    }

    void findChains()
    {
        for (int amp = 0; amp < t.size(); ++amp) {
            if (!t[amp].isSymbol(u"&"))
                continue;
            const int start = operandStartBefore(amp);
            const int end = start < 0 ? -1 : operandEndAfter(amp);
            if (start < 0 || end < 0)
                continue; // left as a plain "||"
            const int joined = prev(start - 1);
            if (joined >= 0 && chainOf.contains(joined)) {
                Chain &chain = chainAt[chainOf.value(joined)];
                if (chain.operands.last().first == start) {
                    chain.operands.append({next(amp + 1), end});
                    chainOf.insert(amp, chainOf.value(joined));
                    continue;
                }
            }
            chainAt.insert(start, Chain{{{start, amp}, {next(amp + 1), end}}});
            chainOf.insert(amp, start);
        }
    }

    // The range without its outer blanks. An operand of a chain starts where the chain starts:
    // insideChain keeps it from being taken for the chain again.
    QString trimmedRange(int begin, int end, bool insideChain = false)
    {
        const int first = next(begin);
        const int last = prev(end - 1);
        if (first < 0 || last < first)
            return QString();
        return rewriteRange(first, last + 1, insideChain);
    }

    QString rewriteChain(const Chain &chain, int *end)
    {
        QStringList parts;
        for (const auto &operand : chain.operands) {
            const QString text = trimmedRange(operand.first, operand.second, true);
            const int only = next(operand.first);
            const bool constant =
                only == prev(operand.second - 1) && (t[only].is(SqlToken::String) || t[only].is(SqlToken::Number));
            parts << (constant ? text : QStringLiteral("IFNULL(") + text + QStringLiteral(", '')"));
        }
        *end = chain.operands.last().second;
        return u'(' + parts.join(QStringLiteral(" || ")) + u')';
    }

    // "DELETE * FROM" and "DELETE t.* FROM": the tokens to skip after DELETE, or 0.
    int deleteStarLength(int del) const
    {
        int i = next(del + 1);
        if (i >= 0 && t[i].isName() && !isKeyword(t[i])) {
            const int dot = next(i + 1);
            if (dot < 0 || !t[dot].isSymbol(u"."))
                return 0;
            i = next(dot + 1);
        }
        if (i < 0 || !t[i].isSymbol(u"*"))
            return 0;
        const int from = next(i + 1);
        return from >= 0 && t[from].isWord(u"FROM") ? from - del - 1 : 0;
    }

    QString rewriteRange(int begin, int end, bool insideChain = false)
    {
        QString out;
        for (int i = begin; i < end;) {
            if (const auto chain = chainAt.constFind(i); chain != chainAt.constEnd() && !(insideChain && i == begin)) {
                out += rewriteChain(*chain, &i);
                continue;
            }
            const SqlToken &tok = t[i];
            const int before = prev(i - 1);
            const bool qualified = before >= 0 && t[before].isSymbol(u".");
            if (tok.kind == SqlToken::DateLiteral) {
                out += isoLiteral(tok);
            } else if ((tok.isWord(u"TRUE") || tok.isWord(u"FALSE")) && !qualified) {
                out += tok.isWord(u"TRUE") ? QStringLiteral("-1") : QStringLiteral("0");
            } else if (tok.isWord(u"DISTINCTROW")) {
                out += QStringLiteral("DISTINCT");
            } else if (tok.isWord(u"DELETE") && deleteStarLength(i) > 0) {
                out += tok.text + u' ';
                i += deleteStarLength(i) + 1;
                continue;
            } else if (tok.isWord(u"ISNULL") && !qualified && next(i + 1) >= 0 && t[next(i + 1)].isSymbol(u"(")) {
                const int open = next(i + 1);
                const int close = matchingParen(t, open);
                if (close > 0 && close < end) {
                    out += u'(' + trimmedRange(open + 1, close) + QStringLiteral(" IS NULL)");
                    i = close + 1;
                    continue;
                }
                out += tok.text;
            } else if ((tok.isWord(u"LEFT") || tok.isWord(u"RIGHT")) && !qualified && next(i + 1) >= 0 &&
                       t[next(i + 1)].isSymbol(u"(")) {
                // SQLite's grammar takes LEFT and RIGHT only as join words.
                out += tok.isWord(u"LEFT") ? QStringLiteral("JetLeft") : QStringLiteral("JetRight");
            } else if (tok.isSymbol(u"&")) {
                out += QStringLiteral("||");
            } else {
                out += tok.text;
            }
            ++i;
        }
        return out;
    }
};

} // namespace

QStringList JetToSqliteStatements(const QString &sql)
{
    QStringList statements;
    for (const SqlTokens &tokens : jetDdlToSqlite(tokenizeSql(sql)))
        statements << Rewriter(tokens).rewrite();
    return statements;
}

QString JetToSqlite(const QString &sql)
{
    return JetToSqliteStatements(sql).join(QStringLiteral("; "));
}

} // namespace zorvaks
