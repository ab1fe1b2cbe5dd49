#pragma once
// A statement cut into lexical pieces. Quoted text, quoted names, bracketed names and Jet date
// literals are single tokens, so the rewrites and the statement analysis never look inside them.
#include <QString>
#include <QVector>

namespace zorvaks {

struct SqlToken {
    enum Kind {
        Space, // blanks and comments
        Word,  // keyword, name or function name
        Number,
        String,       // '...' with doubled quotes inside
        QuotedName,   // "..."
        BracketName,  // [...]
        BacktickName, // `...`
        DateLiteral,  // #...#
        Symbol        // operators and punctuation; "<>", "<=", ">=", "||", "!=" as one token
    };
    Kind kind;
    QString text;

    bool is(Kind k) const { return kind == k; }
    // A "--" or "/* */" comment (a Space token that is more than blanks).
    bool isComment() const { return kind == Space && !text.at(0).isSpace(); }
    bool isSymbol(QStringView s) const { return kind == Symbol && text == s; }
    // A word compared without regard to case ("select" is the keyword SELECT).
    bool isWord(QStringView upper) const { return kind == Word && text.compare(upper, Qt::CaseInsensitive) == 0; }
    bool isName() const { return kind == Word || kind == QuotedName || kind == BracketName || kind == BacktickName; }
    // The name without its quotes or brackets.
    QString bareName() const;
};

using SqlTokens = QVector<SqlToken>;

SqlTokens tokenizeSql(const QString &sql);
// A name in MySQL's backquotes, a backquote inside it doubled.
QString backquotedName(const QString &name);
QString joinTokens(const SqlTokens &tokens, int begin = 0, int end = -1);

// Index of the next / previous token that is not Space, or -1.
int nextSolid(const SqlTokens &tokens, int from);
int previousSolid(const SqlTokens &tokens, int from);
// Index of the ")" that closes the "(" at open, or -1.
int matchingParen(const SqlTokens &tokens, int open);
// Index of the "(" that the ")" at close closes, or -1.
int matchingOpenParen(const SqlTokens &tokens, int close);

} // namespace zorvaks
