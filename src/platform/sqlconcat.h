#pragma once
// Jet's text concatenation in a statement: the operands of "&" (and, for a back end that must tell
// joined text from a sum, of "+"), found once on the tokens and handed to a dialect's rewrite.
// Jet evaluates arithmetic ("+" included) before "&", and comparisons and logic after it, so an
// operand is a run of names, literals, calls and parentheses joined by arithmetic; a keyword, a
// comparison or a comma ends it.
#include "platform/sqltokens.h"

#include <QHash>
#include <QStringList>

namespace zorvaks {

// A word of the statement syntax (SELECT, AND, LIKE, ...), never a name or an operand.
bool isSqlKeyword(const SqlToken &t);

// Tokens [begin, end) of an operand, without blanks at either end.
struct TokenRange {
    int begin = 0;
    int end = 0;
};

// Operands joined by one concatenation operator ("&" or "+"); operators[i] stands between
// operands[i] and [i + 1].
struct ConcatChain {
    QVector<TokenRange> operands;
    QVector<int> operators;
};

enum class ConcatOperators {
    Ampersand,        // "+" is only arithmetic
    AmpersandAndPlus, // also the chains of "+" (inside the operands of "&", as "+" binds tighter)
};

// Rewrites a statement token by token; each chain is handed to chainText with its operands
// already rewritten, so chains inside an operand ("a + b & c", a call's parentheses) come out
// rewritten too.
class ConcatRewriter {
public:
    ConcatRewriter(const SqlTokens &tokens, ConcatOperators operators);
    virtual ~ConcatRewriter() = default;
    ConcatRewriter(const ConcatRewriter &) = delete;
    ConcatRewriter &operator=(const ConcatRewriter &) = delete;

    QString rewrite() { return rewriteRange(0, int(t.size())); }

protected:
    const SqlTokens &t;

    // The text of the tokens [begin, end) with their chains rewritten.
    QString rewriteRange(int begin, int end) { return rewriteRange(begin, end, 0); }
    // The same without the blanks at either end.
    QString trimmedRange(int begin, int end);
    // Text between two operands of a chain (blanks, the operator, blanks).
    QString betweenText(const ConcatChain &chain, int operand) const;

    virtual QString chainText(const ConcatChain &chain, const QStringList &operands) = 0;
    // The text of the token at i; a rewrite that takes further tokens with it sets *next past them.
    virtual QString tokenText(int i, int end, int *next);

    int prev(int i) const { return previousSolid(t, i); }
    int next(int i) const { return nextSolid(t, i); }

private:
    // Chains by the first token of their first operand: [0] of "&", [1] of "+".
    QHash<int, ConcatChain> m_chainAt[2];
    QStringView m_operator; // of the chains being found

    bool isArithmetic(const SqlToken &tok) const;
    int unitStartEndingAt(int i) const;
    int unitEndStartingAt(int i) const;
    int operandStartBefore(int op) const;
    int operandEndAfter(int op) const;
    void findChains(int kind, QStringView symbol);
    QString chainText(int kind, int start);
    // skip > 0: the range is the first operand of a chain of kind skip - 1 that starts where it
    // does; that chain (and one of "&" around a chain of "+") is not taken again.
    QString rewriteRange(int begin, int end, int skip);
};

} // namespace zorvaks
