#include "core/sqldialect.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "platform/sqltokens.h"

#include <QRegularExpression>
#include <QSet>

namespace zorvaks {

int gSQLDialect = SQLDialectNone;
QString gWildcardMany;
QString gWildcardOne;

int SqlDialectOf(const QString &connectString)
{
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
    QString out;
    for (const SqlToken &t : tokenizeSql(statement)) {
        if (t.kind == SqlToken::BracketName && t.text.endsWith(u']'))
            out += t.bareName();
        else if (!(t.kind == SqlToken::Symbol && (t.text == u";" || t.text == u"]")))
            out += t.text;
    }
    return out;
}

// Words that end an expression: a concatenation never reaches across them.
bool isBoundaryWord(const QString &word)
{
    static const QSet<QString> words{
        QStringLiteral("SELECT"), QStringLiteral("DISTINCT"), QStringLiteral("DISTINCTROW"), QStringLiteral("TOP"),
        QStringLiteral("FROM"),   QStringLiteral("WHERE"),    QStringLiteral("AS"),          QStringLiteral("AND"),
        QStringLiteral("OR"),     QStringLiteral("NOT"),      QStringLiteral("ORDER"),       QStringLiteral("GROUP"),
        QStringLiteral("BY"),     QStringLiteral("HAVING"),   QStringLiteral("ON"),          QStringLiteral("JOIN"),
        QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),    QStringLiteral("INNER"),       QStringLiteral("OUTER"),
        QStringLiteral("UNION"),  QStringLiteral("ALL"),      QStringLiteral("LIKE"),        QStringLiteral("IS"),
        QStringLiteral("IN"),     QStringLiteral("BETWEEN"),  QStringLiteral("SET"),         QStringLiteral("VALUES"),
        QStringLiteral("INTO"),   QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),      QStringLiteral("DELETE"),
        QStringLiteral("ASC"),    QStringLiteral("DESC"),     QStringLiteral("CASE"),        QStringLiteral("WHEN"),
        QStringLiteral("THEN"),   QStringLiteral("ELSE"),     QStringLiteral("END")};
    return words.contains(word.toUpper());
}

bool isBoundary(const SqlToken &t)
{
    if (t.kind == SqlToken::Word)
        return isBoundaryWord(t.text);
    if (t.kind != SqlToken::Symbol)
        return false;
    static const QSet<QString> symbols{QStringLiteral(","),  QStringLiteral(";"),  QStringLiteral("="),
                                       QStringLiteral("<"),  QStringLiteral(">"),  QStringLiteral("<="),
                                       QStringLiteral(">="), QStringLiteral("<>"), QStringLiteral("!=")};
    return symbols.contains(t.text);
}

bool isConcatOperator(const SqlToken &t)
{
    return t.isSymbol(u"+") || t.isSymbol(u"&");
}

// Jet functions whose result is a number: "Len(x) + 1" is an addition.
bool isNumericFunction(const QString &word)
{
    static const QSet<QString> functions{
        QStringLiteral("COUNT"), QStringLiteral("SUM"),    QStringLiteral("AVG"),      QStringLiteral("LEN"),
        QStringLiteral("VAL"),   QStringLiteral("YEAR"),   QStringLiteral("MONTH"),    QStringLiteral("DAY"),
        QStringLiteral("HOUR"),  QStringLiteral("MINUTE"), QStringLiteral("SECOND"),   QStringLiteral("WEEKDAY"),
        QStringLiteral("INT"),   QStringLiteral("FIX"),    QStringLiteral("ABS"),      QStringLiteral("ROUND"),
        QStringLiteral("SGN"),   QStringLiteral("INSTR"),  QStringLiteral("DATEDIFF"), QStringLiteral("CINT"),
        QStringLiteral("CLNG"),  QStringLiteral("CDBL"),   QStringLiteral("CSNG"),     QStringLiteral("CCUR")};
    return functions.contains(word.toUpper());
}

// One operand of a "+" or "&" chain, as rewritten text with what we can tell of its type.
struct Operand {
    QString text;
    bool isText = false;    // a quoted literal
    bool isNumeric = false; // a number, a date, arithmetic or a numeric function
};

// A piece of one nesting level: an operand, a "+"/"&", a boundary, or blanks.
struct Piece {
    enum Kind { Term, Operator, Boundary, Blank } kind;
    Operand operand;
    QString text;
    bool ampersand = false;
};

class MySqlConcatRewriter {
public:
    explicit MySqlConcatRewriter(const SqlTokens &tokens) : m_tokens(tokens) {}

    QString run()
    {
        int pos = 0;
        return level(pos);
    }

private:
    const SqlTokens &m_tokens;

    // Rewrites one nesting level from pos up to its closing ")" (consumed, not included) or the end.
    QString level(int &pos)
    {
        QVector<Piece> pieces;
        SqlTokens run; // tokens of the operand being collected, nested groups rewritten
        bool runNumeric = false;

        auto flush = [&] {
            // Blanks around an operand stay outside it, so "concat(" and ")" hug the operands.
            int first = 0, last = run.size();
            while (first < last && run.at(first).kind == SqlToken::Space)
                ++first;
            while (last > first && run.at(last - 1).kind == SqlToken::Space)
                --last;
            if (first > 0)
                pieces.append({Piece::Blank, {}, joinTokens(run, 0, first)});
            if (first < last) {
                const QString body = joinTokens(run, first, last);
                Operand op{body, false, runNumeric};
                const bool single = last - first == 1;
                // Jet reads "..." as text as well.
                op.isText =
                    single && (run.at(first).kind == SqlToken::String || run.at(first).kind == SqlToken::QuotedName);
                if (single && (run.at(first).kind == SqlToken::Number || run.at(first).kind == SqlToken::DateLiteral))
                    op.isNumeric = true;
                pieces.append({Piece::Term, op, body});
            }
            if (last < run.size())
                pieces.append({Piece::Blank, {}, joinTokens(run, last, run.size())});
            run.clear();
            runNumeric = false;
        };

        while (pos < m_tokens.size()) {
            const SqlToken &t = m_tokens.at(pos);
            if (t.isSymbol(u")")) {
                ++pos;
                flush();
                return joinPieces(pieces);
            }
            if (t.isSymbol(u"(")) {
                ++pos;
                int name = run.size() - 1;
                while (name >= 0 && run.at(name).kind == SqlToken::Space)
                    --name;
                if (name >= 0 && run.at(name).kind == SqlToken::Word && isNumericFunction(run.at(name).text))
                    runNumeric = true;
                const QString inner = level(pos);
                // The group stands in the run as one token.
                run.append({SqlToken::Symbol, u'(' + inner + u')'});
                continue;
            }
            ++pos;
            if (isConcatOperator(t)) {
                flush();
                pieces.append({Piece::Operator, {}, t.text, t.text == u"&"});
            } else if (isBoundary(t)) {
                flush();
                pieces.append({Piece::Boundary, {}, t.text});
            } else {
                if (t.kind == SqlToken::Symbol && QStringView(u"-*/\\^").contains(t.text))
                    runNumeric = true;
                if (t.kind == SqlToken::Word && t.text.compare(QLatin1String("MOD"), Qt::CaseInsensitive) == 0)
                    runNumeric = true;
                run.append(t);
            }
        }
        flush();
        return joinPieces(pieces);
    }

    // Joins the pieces of a level, turning each concatenation chain into concat(...).
    static QString joinPieces(const QVector<Piece> &pieces)
    {
        QString out;
        int i = 0;
        while (i < pieces.size()) {
            if (pieces.at(i).kind != Piece::Term) {
                out += pieces.at(i).text;
                ++i;
                continue;
            }
            // A chain: term (blank* operator blank* term)+
            int end = i + 1; // one past the last term of the chain
            int j = i + 1;
            while (true) {
                int k = j;
                while (k < pieces.size() && pieces.at(k).kind == Piece::Blank)
                    ++k;
                if (k >= pieces.size() || pieces.at(k).kind != Piece::Operator)
                    break;
                ++k;
                while (k < pieces.size() && pieces.at(k).kind == Piece::Blank)
                    ++k;
                if (k >= pieces.size() || pieces.at(k).kind != Piece::Term)
                    break;
                end = k + 1;
                j = end;
            }
            bool ampersand = false, text = false, numeric = false;
            for (int k = i; k < end; ++k) {
                const Piece &p = pieces.at(k);
                ampersand |= p.kind == Piece::Operator && p.ampersand;
                text |= p.kind == Piece::Term && p.operand.isText;
                numeric |= p.kind == Piece::Term && p.operand.isNumeric;
            }
            // Jet's "&" always joins text; its "+" joins text unless it adds numbers.
            const bool concat = end > i + 1 && (ampersand || text || !numeric);
            if (concat)
                out += QStringLiteral("concat(");
            for (int k = i; k < end; ++k) {
                const Piece &p = pieces.at(k);
                out += concat && p.kind == Piece::Operator ? QStringLiteral(",") : p.text;
            }
            if (concat)
                out += u')';
            i = end;
        }
        return out;
    }
};

bool isPlainName(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

// Whether the token at index is a call of the named function ("name" then "(").
bool isCallOf(const SqlTokens &tokens, qsizetype index, QLatin1StringView name)
{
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
    for (qsizetype i = 0; i < input.size(); ++i) {
        SqlToken t = input.at(i);
        if (isCallOf(input, i, QLatin1StringView("IIf"))) {
            t.text = QStringLiteral("IF");
        } else if (t.kind == SqlToken::BracketName && t.text.endsWith(u']')) {
            const QString name = t.bareName();
            t = {SqlToken::Word, isPlainName(name)
                                     ? name
                                     : u'`' + QString(name).replace(QStringLiteral("`"), QStringLiteral("``")) + u'`'};
        } else if (t.kind == SqlToken::Word && t.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
            t = {SqlToken::Number, QStringLiteral("-1")};
        } else if (t.kind == SqlToken::Word && t.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
            t = {SqlToken::Number, QStringLiteral("0")};
        } else if (t.isSymbol(u"]")) {
            continue;
        }
        tokens.append(t);
    }
    return MySqlConcatRewriter(tokens).run();
}

} // namespace

QString CleanSQL(const QString &statement, int dialect)
{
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
    SetSQLGlobals(gConnectString);
}

QString CleanSQL(const QString &statement)
{
    return CleanSQL(statement, gSQLDialect);
}

} // namespace zorvaks
