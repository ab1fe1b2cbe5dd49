/*
 * Works out the SQL dialect from the provider, or failing that the driver, of a connection string,
 * and rewrites statements written in Jet syntax for that dialect before they run. SetSQLGlobals
 * stores the dialect and the wildcards in globals that the one-argument CleanSQL and
 * ExecuteCleanSQL read, so it must run once the connection string is known. ResetSqlDialect goes
 * back to the state before that, where a dialect value other than the four handled makes CleanSQL
 * return an empty string. The Oracle and MySQL rewrites work on the tokens from tokenizeSql. MySQL
 * also passes its tokens to a ConcatRewriter subclass that decides, chain by chain, whether + and
 * & join text.
 */
#include "core/sqldialect.h"
#include "core/connectstring.h"
#include "platform/adodb.h"
#include "platform/sqlconcat.h"

#include <QRegularExpression>

namespace zorvaks {

int gSQLDialect = SQLDialectNone;
QString gWildcardMany;
QString gWildcardOne;

int SqlDialectOf(const QString &connectString)
{
    // The provider is looked up first, and the driver only when it is empty. MSDAORA and
    // Microsoft.Jet must begin the value and match case-sensitively; MySQL or MariaDB may appear
    // anywhere in the value, in any case.
    QString value = ParseDBConnect(connectString, QStringLiteral("provider="));
    if (value.isEmpty())
        value = ParseDBConnect(connectString, QStringLiteral("driver="));
    if (value.isEmpty())
        return SQLDialectUnnamed;
    if (value.startsWith(QLatin1String("MSDAORA")))
        return SQLDialectOracle;
    if (value.startsWith(QLatin1String("Microsoft.Jet")))
        return SQLDialectJet;
    // MariaDB is the MySQL server of this platform and speaks its dialect.
    if (value.contains(QLatin1String("MySQL"), Qt::CaseInsensitive) ||
        value.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive))
        return SQLDialectMySQL;
    return SQLDialectUnnamed;
}

void SetSQLGlobals(const QString &connectString)
{
    gSQLDialect = SqlDialectOf(connectString);
    // The wildcards are % and _ for every dialect, Jet included.
    gWildcardMany = QStringLiteral("%");
    gWildcardOne = QStringLiteral("_");
}

void ResetSqlDialect()
{
    gSQLDialect = SQLDialectNone;
    gWildcardMany.clear();
    gWildcardOne.clear();
}

// ---------------------------------------------------------------------------------------------
// Rewrites

namespace {

// Oracle: no brackets around names and no statement terminator.
QString oracleRewrite(const QString &statement)
{
    // A bracketed name that ends in ']' loses its brackets. Stray ']' and ';' symbol tokens are
    // dropped, and every other token is copied unchanged.
    QString out;
    for (const SqlToken &t : tokenizeSql(statement)) {
        if (t.kind == SqlToken::BracketName && t.text.endsWith(u']'))
            out += t.bareName();
        else if (!(t.kind == SqlToken::Symbol && (t.text == u";" || t.text == u"]")))
            out += t.text;
    }
    return out;
}

// Jet functions whose result is a number: "Len(x) + 1" is an addition.
bool isNumericFunction(const SqlToken &t)
{
    // The functions that make an operand numeric in isNumeric.
    static const char16_t *const functions[] = {u"COUNT",    u"SUM",  u"AVG",  u"LEN",    u"VAL",    u"YEAR",
                                                u"MONTH",    u"DAY",  u"HOUR", u"MINUTE", u"SECOND", u"WEEKDAY",
                                                u"INT",      u"FIX",  u"ABS",  u"ROUND",  u"SGN",    u"INSTR",
                                                u"DATEDIFF", u"CINT", u"CLNG", u"CDBL",   u"CSNG",   u"CCUR"};
    for (const char16_t *f : functions)
        if (t.isWord(f))
            return true;
    return false;
}

// Jet's "&" always joins text; its "+" joins text unless it adds numbers, which MySQL's "+" only
// ever does: a chain that joins text becomes concat().
class MySqlConcatRewriter : public ConcatRewriter {
public:
    // Collects chains that use both & and +; chainText decides what each chain becomes.
    explicit MySqlConcatRewriter(const SqlTokens &tokens) : ConcatRewriter(tokens, ConcatOperators::AmpersandAndPlus) {}

private:
    // Jet reads "..." as text as well.
    bool isText(const TokenRange &operand) const
    {
        // Only an operand that is a single string or double-quoted token counts as text.
        return operand.end == operand.begin + 1 &&
               (t[operand.begin].is(SqlToken::String) || t[operand.begin].is(SqlToken::QuotedName));
    }

    // A number, a date, arithmetic or a numeric function outside the operand's parentheses.
    bool isNumeric(const TokenRange &operand) const
    {
        // Besides a lone number or date literal, the operand is scanned at its top level. At each
        // '(' the token before it decides whether it is a numeric function, and the parenthesised
        // part is then skipped, so "(a - b)" is not numeric but "Len(a)" is. qMax keeps the loop
        // moving forward whatever matchingParen returns.
        if (operand.end == operand.begin + 1 &&
            (t[operand.begin].is(SqlToken::Number) || t[operand.begin].is(SqlToken::DateLiteral)))
            return true;
        for (int i = operand.begin; i < operand.end; ++i) {
            const SqlToken &tok = t[i];
            if (tok.isSymbol(u"(")) {
                const int fn = prev(i - 1);
                if (fn >= operand.begin && isNumericFunction(t[fn]))
                    return true;
                i = qMax(i, matchingParen(t, i));
            } else if ((tok.kind == SqlToken::Symbol && QStringView(u"-*/\\^").contains(tok.text)) ||
                       tok.isWord(u"MOD")) {
                return true;
            }
        }
        return false;
    }

    QString chainText(const ConcatChain &chain, const QStringList &operands) override
    {
        // A chain becomes concat() when any operator is &, any operand is text, or no operand is
        // numeric. So "Len(a) + 1" stays as written, while "a + b" becomes a concat() of a and b.
        // Inside concat() each operator is replaced by a comma and the blanks on either side are
        // kept; otherwise betweenText restores the original text between operands.
        bool concat = false, numeric = false;
        for (int op : chain.operators)
            concat = concat || t[op].isSymbol(u"&");
        for (const TokenRange &operand : chain.operands) {
            concat = concat || isText(operand);
            numeric = numeric || isNumeric(operand);
        }
        concat = concat || !numeric;
        QString out = concat ? QStringLiteral("concat(") + operands.first() : operands.first();
        for (int k = 1; k < operands.size(); ++k) {
            const int op = chain.operators[k - 1];
            out += concat ? joinTokens(t, chain.operands[k - 1].end, op) + u',' +
                                joinTokens(t, op + 1, chain.operands[k].begin)
                          : betweenText(chain, k - 1);
            out += operands[k];
        }
        return concat ? out + u')' : out;
    }
};

bool isPlainName(const QString &name)
{
    // Letters, digits and underscores, not starting with a digit; any other name is passed to
    // backquotedName.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// Whether the token at index is a call of the named function ("name" then "(").
bool isCallOf(const SqlTokens &tokens, qsizetype index, QLatin1StringView name)
{
    // The name matches in any case and only Space tokens may stand before the '(', so "IIf (" is a
    // call but a column named IIf is not.
    if (tokens.at(index).kind != SqlToken::Word || tokens.at(index).text.compare(name, Qt::CaseInsensitive) != 0)
        return false;
    qsizetype next = index + 1;
    while (next < tokens.size() && tokens.at(next).kind == SqlToken::Space)
        ++next;
    return next < tokens.size() && tokens.at(next).isSymbol(u"(");
}

// MySQL: names out of their brackets (in backquotes when they are not plain words), TRUE and
// FALSE as -1 and 0, Jet's IIf as IF, and Jet's text concatenation as concat(). Quoted text is
// never touched.
QString mySqlRewrite(const QString &statement)
{
    SqlTokens tokens;
    const SqlTokens input = tokenizeSql(statement);
    // TRUE and FALSE become the numbers -1 and 0. Because the concat rewriter works on these
    // rewritten tokens, they count as numbers there and unbracketed names count as words.
    // Semicolons are kept here, unlike in the Oracle rewrite.
    for (qsizetype i = 0; i < input.size(); ++i) {
        SqlToken t = input.at(i);
        if (isCallOf(input, i, QLatin1StringView("IIf"))) {
            t.text = QStringLiteral("IF");
        } else if (t.kind == SqlToken::BracketName && t.text.endsWith(u']')) {
            const QString name = t.bareName();
            t = {SqlToken::Word, isPlainName(name) ? name : backquotedName(name)};
        } else if (t.kind == SqlToken::Word && t.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            t = {SqlToken::Number, QStringLiteral("-1")};
        } else if (t.kind == SqlToken::Word && t.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            t = {SqlToken::Number, QStringLiteral("0")};
        } else if (t.isSymbol(u"]")) {
            continue;
        }
        tokens.append(t);
    }
    return MySqlConcatRewriter(tokens).rewrite();
}

} // namespace

QString CleanSQL(const QString &statement, int dialect)
{
    // Unnamed and Jet statements pass through unchanged.
    switch (dialect) {
    case SQLDialectUnnamed:
    case SQLDialectJet:
        return statement;
    case SQLDialectOracle:
        return oracleRewrite(statement);
    case SQLDialectMySQL:
        return mySqlRewrite(statement);
    default:
        return QString();
    }
}

void SetSQLGlobals()
{
    // Reads gConnectString as it is now, so this must run again whenever that string changes.
    SetSQLGlobals(gConnectString);
}

QString CleanSQL(const QString &statement)
{
    return CleanSQL(statement, gSQLDialect);
}

void ExecuteCleanSQL(Connection &connection, const QString &statement, const QVariantList &values)
{
    // Cleaned with the dialect stored at the last SetSQLGlobals, then run with the values passed
    // alongside.
    connection.Execute(CleanSQL(statement), values);
}

} // namespace zorvaks
