/*
 * Rewrites Jet SQL into SQLite SQL. JetToSqliteStatements tokenizes the text and passes it through
 * the DDL type mapping, which may split one statement into several. Each statement is then
 * rewritten by Rewriter, a ConcatRewriter set for "&". Its chainText override builds Null-tolerant
 * concatenations, and its tokenText override replaces single tokens or short runs: date literals,
 * TRUE/FALSE, DISTINCTROW, "DELETE * FROM", ISNULL(...), LEFT/RIGHT calls and "&". JetToSqlite
 * joins the statements with "; ".
 */
#include "platform/jetdialect.h"

#include "platform/jetddl.h"
#include "platform/sqlconcat.h"
#include "platform/storageforms.h"

namespace zorvaks {

namespace {

// A Jet date literal as ISO text, or the literal unchanged when it is no date.
QString isoLiteral(const SqlToken &t)
{
    QDate date;
    QTime time;
    bool hasDate = false, hasTime = false;
    // The first and last characters are the literal's delimiters and are stripped before parsing.
    if (!parseDateTimeText(t.text.mid(1, t.text.size() - 2), &date, &time, &hasDate, &hasTime))
        return t.text;
    // A literal with both parts becomes quoted date-time text. With one part it becomes quoted
    // date-only or time-only text.
    if (hasDate && hasTime)
        return u'\'' + isoDateTimeText(QDateTime(date, time)) + u'\'';
    return u'\'' + (hasDate ? isoDateText(date) : isoTimeText(time)) + u'\'';
}

class Rewriter : public ConcatRewriter {
public:
    explicit Rewriter(const SqlTokens &tokens) : ConcatRewriter(tokens, ConcatOperators::Ampersand) {}

private:
    // Jet's "&" takes Null for "": each operand that may be Null is wrapped.
    QString chainText(const ConcatChain &chain, const QStringList &operands) override
    {
        QStringList parts;
        for (int k = 0; k < operands.size(); ++k) {
            const TokenRange operand = chain.operands[k];
            // Only a lone string or number token is known to be non-Null. So "First & ' ' & Last"
            // becomes "(IFNULL(First, '') || ' ' || IFNULL(Last, ''))".
            const bool constant = operand.end == operand.begin + 1 &&
                                  (t[operand.begin].is(SqlToken::String) || t[operand.begin].is(SqlToken::Number));
            parts << (constant ? operands[k] : QStringLiteral("IFNULL(") + operands[k] + QStringLiteral(", '')"));
        }
        return u'(' + parts.join(QStringLiteral(" || ")) + u')';
    }

    // "DELETE * FROM" and "DELETE t.* FROM": the tokens to skip after DELETE, or 0.
    int deleteStarLength(int del) const
    {
        // A non-keyword name followed by "." covers the qualified "t.*" form. A bare name without
        // the dot means no star form.
        int i = next(del + 1);
        if (i >= 0 && t[i].isName() && !isSqlKeyword(t[i])) {
            const int dot = next(i + 1);
            if (dot < 0 || !t[dot].isSymbol(u"."))
                return 0;
            i = next(dot + 1);
        }
        if (i < 0 || !t[i].isSymbol(u"*"))
            return 0;
        const int from = next(i + 1);
        // The count of tokens strictly between DELETE and FROM. For "DELETE * FROM t" that is
        // space, "*", space, which gives 3.
        return from >= 0 && t[from].isWord(u"FROM") ? from - del - 1 : 0;
    }

    QString tokenText(int i, int end, int *after) override
    {
        const SqlToken &tok = t[i];
        const int before = prev(i - 1);
        // A preceding "." marks a qualified name, such as a column called TRUE, which is left as
        // written.
        const bool qualified = before >= 0 && t[before].isSymbol(u".");
        const int open = next(i + 1);
        const bool call = !qualified && open >= 0 && t[open].isSymbol(u"(");
        if (tok.kind == SqlToken::DateLiteral)
            return isoLiteral(tok);
        if ((tok.isWord(u"TRUE") || tok.isWord(u"FALSE")) && !qualified)
            return tok.isWord(u"TRUE") ? QStringLiteral("-1") : QStringLiteral("0");
        if (tok.isWord(u"DISTINCTROW"))
            return QStringLiteral("DISTINCT");
        if (tok.isWord(u"DELETE") && deleteStarLength(i) > 0) {
            *after = i + deleteStarLength(i) + 1;
            return tok.text + u' ';
        }
        if (tok.isWord(u"ISNULL") && call) {
            const int close = matchingParen(t, open);
            // The rewrite happens only when the closing parenthesis lies inside the range being
            // rewritten; otherwise ISNULL is kept as written. "ISNULL(x)" becomes "(x IS NULL)".
            if (close > 0 && close < end) {
                *after = close + 1;
                return u'(' + trimmedRange(open + 1, close) + QStringLiteral(" IS NULL)");
            }
        }
        // SQLite's grammar takes LEFT and RIGHT only as join words.
        if ((tok.isWord(u"LEFT") || tok.isWord(u"RIGHT")) && call)
            return tok.isWord(u"LEFT") ? QStringLiteral("JetLeft") : QStringLiteral("JetRight");
        // Any "&" that reaches this point becomes a plain "||", without the IFNULL wrapping
        // chainText adds.
        if (tok.isSymbol(u"&"))
            return QStringLiteral("||");
        return tok.text;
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
