#include "platform/schemadialect.h"
#include "platform/sqltokens.h"

namespace zorvaks {

namespace {

bool isBlank(const SqlTokens &tokens, int i)
{
    return i >= 0 && i < tokens.size() && tokens[i].is(SqlToken::Space) && !tokens[i].isComment();
}

// Index of the next token after i, stepping over one run of blanks; comments are not stepped over.
int afterBlanks(const SqlTokens &tokens, int i)
{
    return isBlank(tokens, i + 1) ? i + 2 : i + 1;
}

// "TEXT ( 20 )" starting at i: the size, and *end one past the ")"; "" when it is not one.
QString textSize(const SqlTokens &tokens, int i, int *end)
{
    const int open = afterBlanks(tokens, i);
    const int size = open < tokens.size() && tokens[open].isSymbol(u"(") ? afterBlanks(tokens, open) : -1;
    if (size < 0 || size >= tokens.size() || !tokens[size].is(SqlToken::Number))
        return QString();
    for (const QChar c : tokens[size].text)
        if (!c.isDigit())
            return QString();
    const int close = afterBlanks(tokens, size);
    if (close >= tokens.size() || !tokens[close].isSymbol(u")"))
        return QString();
    *end = close + 1;
    return tokens[size].text;
}

} // namespace

QString SchemaForMariaDb(const QString &sqliteScript)
{
    const SqlTokens tokens = tokenizeSql(sqliteScript);
    QString out;
    for (int i = 0; i < tokens.size(); ++i) {
        const SqlToken &t = tokens[i];
        int end = -1;
        if (t.isWord(u"COLLATE") && isBlank(tokens, i + 1) && i + 2 < tokens.size() &&
            tokens[i + 2].isWord(u"NOCASE")) {
            // The server's default collation ignores case already.
            if (isBlank(tokens, i - 1))
                out.chop(tokens[i - 1].text.size());
            i += 2;
        } else if (t.isWord(u"TEXT") && !textSize(tokens, i, &end).isEmpty()) {
            out += QStringLiteral("VARCHAR(") + textSize(tokens, i, &end) + u')';
            i = end - 1;
        } else if (t.isWord(u"AUTOINCREMENT")) {
            out += QStringLiteral("AUTO_INCREMENT");
        } else if (t.isWord(u"YESNO")) {
            out += QStringLiteral("SMALLINT");
        } else if (t.isWord(u"CURRENCY")) {
            out += QStringLiteral("DECIMAL(19,4)");
        } else if (t.is(SqlToken::BracketName) || t.is(SqlToken::QuotedName)) {
            const QChar close = t.is(SqlToken::BracketName) ? u']' : u'"';
            const bool closed = t.text.size() > 1 && t.text.back() == close;
            out += backquotedName(closed ? t.bareName() : t.text.mid(1)); // an unclosed name runs to the end
        } else if (t.is(SqlToken::String)) {
            // The server reads a backslash in a literal as an escape.
            out += QString(t.text).replace(u'\\', QStringLiteral("\\\\"));
        } else {
            out += t.text;
        }
    }
    return out;
}

} // namespace zorvaks
