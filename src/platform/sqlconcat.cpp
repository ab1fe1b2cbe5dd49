/*
 * Finds chains of concatenation operators in a token list so they can be rewritten. The
 * constructor records each chain of "&", and of "+" when asked, in m_chainAt[0] and m_chainAt[1],
 * keyed by the first token of the chain's first operand. rewriteRange then copies tokens and
 * replaces each chain start with chainText's output. Operands are units joined by arithmetic
 * operators: dotted names, literals, calls and parenthesised groups. m_operator holds the symbol
 * being searched, so findChains must set it before the operand walks run.
 */
#include "platform/sqlconcat.h"

namespace zorvaks {

namespace {

bool isLiteral(const SqlToken &t)
{
    return t.kind == SqlToken::String || t.kind == SqlToken::Number || t.kind == SqlToken::DateLiteral ||
           t.isWord(u"NULL") || t.isWord(u"TRUE") || t.isWord(u"FALSE") || t.isSymbol(u"?"); // a bound value
}

bool isPlainName(const SqlToken &t)
{
    return t.isName() && !isSqlKeyword(t) && !isLiteral(t);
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

bool isSign(const SqlToken &t)
{
    return t.isSymbol(u"-") || t.isSymbol(u"+");
}

} // namespace

// Only Word tokens can be keywords, so a bracketed or quoted name never matches.
bool isSqlKeyword(const SqlToken &t)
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

ConcatRewriter::ConcatRewriter(const SqlTokens &tokens, ConcatOperators operators) : t(tokens)
{
    findChains(0, u"&");
    if (operators == ConcatOperators::AmpersandAndPlus)
        findChains(1, u"+");
}

// The searched operator is never counted as arithmetic, so it separates operands. While "&" is
// searched, "a + 1 & b" has the left operand "a + 1".
bool ConcatRewriter::isArithmetic(const SqlToken &tok) const
{
    if (tok.kind == SqlToken::Word)
        return tok.isWord(u"MOD");
    if (tok.kind != SqlToken::Symbol || tok.text == m_operator)
        return false;
    return tok.text == u"+" || tok.text == u"-" || tok.text == u"*" || tok.text == u"/" || tok.text == u"\\" ||
           tok.text == u"^" || tok.text == u"%";
}

// Start of the operand unit (name, literal, call, parenthesis) that ends at i; -1 if none.
int ConcatRewriter::unitStartEndingAt(int i) const
{
    // A closing parenthesis starts its unit at the matching "(", or at the function name just
    // before it, so "Left(x, 2)" starts at Left.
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
    // Walks left over "name." pairs, so "t.Name" ending at Name starts at t.
    for (int dot = prev(start - 1); dot >= 0 && t[dot].isSymbol(u"."); dot = prev(start - 1)) {
        const int before = prev(dot - 1);
        if (before < 0 || !t[before].isName())
            break;
        start = before;
    }
    return start;
}

// One past the end of the operand unit starting at i; -1 if none.
int ConcatRewriter::unitEndStartingAt(int i) const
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

// Left operand of the operator at op: its first token, or -1.
int ConcatRewriter::operandStartBefore(int op) const
{
    // Walks left over units joined by arithmetic. For "x * 2 & y" it finds 2, then *, then x, and
    // returns x.
    int i = prev(op - 1);
    while (i >= 0) {
        const int start = unitStartEndingAt(i);
        if (start < 0)
            return -1;
        const int arithmetic = prev(start - 1);
        if (arithmetic < 0 || !isArithmetic(t[arithmetic]))
            return start;
        const int before = prev(arithmetic - 1);
        // When the token before the arithmetic symbol cannot end an operand, as after "(", a sign
        // is taken as unary and included; any other symbol stops the operand.
        if (before < 0 || !endsOperand(t[before]))
            return isSign(t[arithmetic]) ? arithmetic : start; // unary sign
        i = before;
    }
    return -1;
}

// Right operand of the operator at op: one past its last token, or -1.
int ConcatRewriter::operandEndAfter(int op) const
{
    int i = next(op + 1);
    while (i >= 0) {
        // A sign right after the operator or after an arithmetic symbol is taken as unary and
        // skipped.
        if (isSign(t[i]))
            i = next(i + 1);
        if (i < 0)
            return -1;
        const int end = unitEndStartingAt(i);
        if (end < 0)
            return -1;
        const int arithmetic = next(end);
        if (arithmetic < 0 || !isArithmetic(t[arithmetic]))
            return end;
        i = next(arithmetic + 1);
    }
    return -1;
}

// An operator extends a chain when the token just before its left operand is an earlier operator
// of that chain, and the chain's last operand begins at the same token. For "a & b & c" the first
// "&" makes the chain [a, b], and the second "&" appends c. The first operand ends just after the
// last token before the operator.
void ConcatRewriter::findChains(int kind, QStringView symbol)
{
    m_operator = symbol;
    QHash<int, ConcatChain> &chainAt = m_chainAt[kind];
    QHash<int, int> chainOf; // operator token -> chain start
    for (int op = 0; op < t.size(); ++op) {
        if (!t[op].isSymbol(m_operator))
            continue;
        const int start = operandStartBefore(op);
        const int end = start < 0 ? -1 : operandEndAfter(op);
        if (start < 0 || end < 0)
            continue; // no operands: the operator is left to tokenText
        const TokenRange right{next(op + 1), end};
        const int joined = prev(start - 1);
        if (joined >= 0 && chainOf.contains(joined)) {
            ConcatChain &chain = chainAt[chainOf.value(joined)];
            if (chain.operands.last().begin == start) {
                chain.operands.append(right);
                chain.operators.append(op);
                chainOf.insert(op, chainOf.value(joined));
                continue;
            }
        }
        chainAt.insert(start, ConcatChain{{TokenRange{start, prev(op - 1) + 1}, right}, {op}});
        chainOf.insert(op, start);
    }
}

// Drops tokens at both ends that fall outside the first token next(begin) and the last token
// prev(end - 1). Gives "" when nothing is left between them.
QString ConcatRewriter::trimmedRange(int begin, int end)
{
    const int first = next(begin);
    const int last = prev(end - 1);
    if (first < 0 || last < first)
        return QString();
    return rewriteRange(first, last + 1);
}

QString ConcatRewriter::betweenText(const ConcatChain &chain, int operand) const
{
    return joinTokens(t, chain.operands[operand].end, chain.operands[operand + 1].begin);
}

QString ConcatRewriter::tokenText(int i, int, int *)
{
    return t[i].text;
}

// The first operand skips chains of this kind and lower, so the chain does not find itself again
// and recurse without end. An "&" chain (kind 0) can still hold a "+" chain that starts at the
// same token, but not the other way round.
QString ConcatRewriter::chainText(int kind, int start)
{
    const ConcatChain chain = m_chainAt[kind].value(start);
    QStringList operands;
    for (const TokenRange &operand : chain.operands)
        operands << rewriteRange(operand.begin, operand.end, operand.begin == start ? kind + 1 : 0);
    return chainText(chain, operands);
}

QString ConcatRewriter::rewriteRange(int begin, int end, int skip)
{
    QString out;
    for (int i = begin; i < end;) {
        // A chain that starts here, other than those this range is the first operand of.
        int kind = -1;
        // At the same token an "&" chain is preferred over a "+" chain.
        for (int k = i == begin ? skip : 0; k < 2 && kind < 0; ++k)
            if (m_chainAt[k].contains(i))
                kind = k;
        if (kind >= 0) {
            out += chainText(kind, i);
            i = m_chainAt[kind].value(i).operands.last().end;
            continue;
        }
        // tokenText may move next past i + 1 to consume more than one token.
        int next = i + 1;
        out += tokenText(i, end, &next);
        i = next;
    }
    return out;
}

} // namespace zorvaks
