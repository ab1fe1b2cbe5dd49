/*
 * Cuts a statement into tokens in one left-to-right scan: at each position the first matching rule
 * (blanks, comment, quoted text or name, date literal, number, word, else symbol) fixes the kind
 * and length. Each token's text is copied from the input and every step takes at least one
 * character, so joining all tokens gives back the input exactly. The helpers below then walk the
 * token list by index: skipping blanks, pairing parentheses and joining a range back into text.
 */
#include "platform/sqltokens.h"

namespace zorvaks {

namespace {

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}
bool isWordChar(QChar c)
{
    // "$" may continue a word but never start one.
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Jet date literals hold digits, separators, blanks and AM/PM; "#" anywhere else is a symbol.
int dateLiteralLength(const QString &sql, int start)
{
    const int n = int(sql.size());
    bool digit = false;
    // Example: "#1/2/20#" closes at index 7, length 8; in "# x#" the "x" gives 0 and the "#"
    // becomes a symbol. The scan gives up after 40 characters.
    for (int i = start + 1; i < n && i - start < 40; ++i) {
        const QChar c = sql[i];
        if (c == u'#')
            return digit ? i - start + 1 : 0;
        if (c.isDigit())
            digit = true;
        else if (!(c == u'/' || c == u'-' || c == u':' || c == u'.' || c == u' ' || c == u',' ||
                   QStringLiteral("AaPpMm").contains(c)))
            return 0;
    }
    return 0;
}

// Length of a quoted piece starting at start; a doubled closing character stays inside.
int quotedLength(const QString &sql, int start, QChar close, bool doubling)
{
    const int n = int(sql.size());
    for (int i = start + 1; i < n; ++i) {
        if (sql[i] != close)
            continue;
        // With doubling, "'it''s'" has length 7: the doubled quote is skipped. Brackets and
        // backquotes do not double, so "[a]]" ends at the first "]".
        if (doubling && i + 1 < n && sql[i + 1] == close) {
            ++i;
            continue;
        }
        return i - start + 1;
    }
    return n - start; // unterminated: the rest is quoted text and stays untouched
}

int numberLength(const QString &sql, int start)
{
    const int n = int(sql.size());
    int i = start;
    // Any run of digits and dots is taken, so "1.2.3" is one token.
    while (i < n && (sql[i].isDigit() || sql[i] == u'.'))
        ++i;
    if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
        int j = i + 1;
        if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
            ++j;
        // An exponent counts only with a digit after it: "2e5" is one number, while "2e" ends
        // before the "e", which then starts a word.
        if (j < n && sql[j].isDigit()) {
            while (j < n && sql[j].isDigit())
                ++j;
            i = j;
        }
    }
    return i - start;
}

} // namespace

QString SqlToken::bareName() const
{
    switch (kind) {
    case BracketName:
    case BacktickName:
        // Only the outer characters are stripped; inside brackets and backquotes nothing is
        // undoubled, unlike the double quotes below.
        return text.mid(1, text.size() - 2);
    case QuotedName:
        return text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    default:
        return text;
    }
}

SqlTokens tokenizeSql(const QString &sql)
{
    SqlTokens tokens;
    const int n = int(sql.size());
    int i = 0;
    auto push = [&](SqlToken::Kind kind, int length) {
        tokens.append({kind, sql.mid(i, length)});
        i += length;
    };
    while (i < n) {
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        // Comments become Space tokens too, so everything that skips blanks also skips comments.
        if (c.isSpace()) {
            int j = i;
            while (j < n && sql[j].isSpace())
                ++j;
            push(SqlToken::Space, j - i);
        } else if (c == u'-' && next == u'-') {
            // A line comment stops before its newline, which starts the next blank token; without
            // one it runs to the end.
            const int end = int(sql.indexOf(u'\n', i));
            push(SqlToken::Space, (end < 0 ? n : end) - i);
        } else if (c == u'/' && next == u'*') {
            const int end = int(sql.indexOf(QStringLiteral("*/"), i + 2));
            push(SqlToken::Space, (end < 0 ? n : end + 2) - i);
        } else if (c == u'\'') {
            push(SqlToken::String, quotedLength(sql, i, u'\'', true));
        } else if (c == u'"') {
            push(SqlToken::QuotedName, quotedLength(sql, i, u'"', true));
        } else if (c == u'[') {
            push(SqlToken::BracketName, quotedLength(sql, i, u']', false));
        } else if (c == u'`') {
            push(SqlToken::BacktickName, quotedLength(sql, i, u'`', false));
        } else if (c == u'#' && dateLiteralLength(sql, i) > 0) {
            push(SqlToken::DateLiteral, dateLiteralLength(sql, i));
        } else if (c.isDigit() || (c == u'.' && next.isDigit())) {
            push(SqlToken::Number, numberLength(sql, i));
        } else if (isWordStart(c)) {
            int j = i + 1;
            while (j < n && isWordChar(sql[j]))
                ++j;
            push(SqlToken::Word, j - i);
        } else {
            static const QString pairs[] = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                            QStringLiteral("||"), QStringLiteral("!=")};
            // Any character not listed above, such as "&", "+" or "(", is a symbol of one
            // character unless it starts one of the pairs.
            int length = 1;
            for (const QString &p : pairs)
                if (QStringView(sql).mid(i, 2) == p)
                    length = 2;
            push(SqlToken::Symbol, length);
        }
    }
    return tokens;
}

QString backquotedName(const QString &name)
{
    // Example: a`b becomes `a``b`.
    return u'`' + QString(name).replace(u'`', QStringLiteral("``")) + u'`';
}

QString joinTokens(const SqlTokens &tokens, int begin, int end)
{
    if (end < 0)
        end = int(tokens.size());
    QString out;
    for (int i = begin; i < end; ++i)
        out += tokens[i].text;
    return out;
}

int nextSolid(const SqlTokens &tokens, int from)
{
    // The search includes from itself and gives -1 when only blanks remain.
    for (int i = from; i < tokens.size(); ++i)
        if (tokens[i].kind != SqlToken::Space)
            return i;
    return -1;
}

int previousSolid(const SqlTokens &tokens, int from)
{
    for (int i = from; i >= 0; --i)
        if (tokens[i].kind != SqlToken::Space)
            return i;
    return -1;
}

int matchingParen(const SqlTokens &tokens, int open)
{
    int depth = 0;
    // open is expected to be "(": the depth reaches 1 there and the match is the ")" that brings
    // it back to 0; unbalanced input gives -1.
    for (int i = open; i < tokens.size(); ++i) {
        if (tokens[i].isSymbol(u"("))
            ++depth;
        else if (tokens[i].isSymbol(u")") && --depth == 0)
            return i;
    }
    return -1;
}

int matchingOpenParen(const SqlTokens &tokens, int close)
{
    int depth = 0;
    for (int i = close; i >= 0; --i) {
        if (tokens[i].isSymbol(u")"))
            ++depth;
        else if (tokens[i].isSymbol(u"(") && --depth == 0)
            return i;
    }
    return -1;
}

} // namespace zorvaks
