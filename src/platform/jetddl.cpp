/*
 * Maps Jet column types in CREATE TABLE and ALTER TABLE ... ADD/ALTER to SQLite types, working on
 * tokens. jetDdlToSqlite picks the path from the first two solid tokens. For CREATE, the
 * parenthesized list is split at top-level commas and each definition is mapped in place. For
 * ALTER, a shared head is copied in front of each column. mapColumnDefinition looks up the word
 * after the column name in kTypes and replaces it with one token. That token holds the SQLite
 * type, any kept arguments, and COLLATE NOCASE for text types. For counters, a PRIMARY KEY clause
 * the type now carries is dropped. All other tokens pass through unchanged.
 */
#include "platform/jetddl.h"

namespace zorvaks {

namespace {

struct TypeMapping {
    const char16_t *jet;
    const char16_t *sqlite;
    bool text = false;     // gets COLLATE NOCASE: Jet compares and sorts text without regard to case
    bool keepArgs = false; // TEXT(50), DECIMAL(10,2)
    bool counter = false;  // an autonumber: SQLite numbers only an INTEGER PRIMARY KEY
};

// Searched in order and the first match wins. For example "Name TEXT(50)" becomes "Name TEXT(50)
// COLLATE NOCASE", "DECIMAL(10,2)" becomes "NUMERIC(10,2)", and "CURRENCY" becomes "REAL".
const TypeMapping kTypes[] = {
    {u"YESNO", u"BOOLEAN"},
    {u"BIT", u"BOOLEAN"},
    {u"LOGICAL", u"BOOLEAN"},
    {u"LOGICAL1", u"BOOLEAN"},
    {u"BOOLEAN", u"BOOLEAN"},
    {u"CURRENCY", u"REAL"},
    {u"MONEY", u"REAL"},
    {u"MEMO", u"TEXT", true},
    {u"LONGTEXT", u"TEXT", true},
    {u"LONGCHAR", u"TEXT", true},
    {u"NOTE", u"TEXT", true},
    {u"NTEXT", u"TEXT", true},
    {u"TEXT", u"TEXT", true, true},
    {u"VARCHAR", u"VARCHAR", true, true},
    {u"NVARCHAR", u"VARCHAR", true, true},
    {u"CHAR", u"CHAR", true, true},
    {u"NCHAR", u"CHAR", true, true},
    {u"CHARACTER", u"CHAR", true, true},
    {u"STRING", u"TEXT", true, true},
    {u"ALPHANUMERIC", u"TEXT", true, true},
    {u"DATETIME", u"DATETIME"},
    {u"DATE", u"DATE"},
    {u"TIME", u"TIME"},
    {u"TIMESTAMP", u"DATETIME"},
    {u"LONG", u"INTEGER"},
    {u"INTEGER", u"INTEGER"},
    {u"INT", u"INTEGER"},
    {u"INTEGER4", u"INTEGER"},
    {u"INT4", u"INTEGER"},
    {u"SHORT", u"INTEGER"},
    {u"SMALLINT", u"INTEGER"},
    {u"INTEGER2", u"INTEGER"},
    {u"BYTE", u"INTEGER"},
    {u"TINYINT", u"INTEGER"},
    {u"INTEGER1", u"INTEGER"},
    {u"COUNTER", u"INTEGER PRIMARY KEY AUTOINCREMENT", false, false, true},
    {u"AUTOINCREMENT", u"INTEGER PRIMARY KEY AUTOINCREMENT", false, false, true},
    {u"IDENTITY", u"INTEGER PRIMARY KEY AUTOINCREMENT", false, false, true},
    {u"DOUBLE", u"DOUBLE"},
    {u"FLOAT", u"DOUBLE"},
    {u"FLOAT8", u"DOUBLE"},
    {u"NUMBER", u"DOUBLE"},
    {u"IEEEDOUBLE", u"DOUBLE"},
    {u"SINGLE", u"REAL"},
    {u"REAL", u"REAL"},
    {u"FLOAT4", u"REAL"},
    {u"IEEESINGLE", u"REAL"},
    {u"DECIMAL", u"NUMERIC", false, true},
    {u"NUMERIC", u"NUMERIC", false, true},
    {u"GUID", u"TEXT"},
    {u"UNIQUEIDENTIFIER", u"TEXT"},
    {u"BINARY", u"BLOB"},
    {u"VARBINARY", u"BLOB"},
    {u"LONGBINARY", u"BLOB"},
    {u"OLEOBJECT", u"BLOB"},
    {u"GENERAL", u"BLOB"},
    {u"IMAGE", u"BLOB"},
};

const TypeMapping *findType(const SqlToken &token)
{
    // Only a Word token is taken as a type name; anything else leaves the definition unchanged.
    if (token.kind != SqlToken::Word)
        return nullptr;
    for (const TypeMapping &t : kTypes)
        if (token.isWord(t.jet))
            return &t;
    return nullptr;
}

// A table-level piece such as "PRIMARY KEY (a, b)" or "CONSTRAINT pk ..." is not a column and
// passes through unmapped.
bool startsConstraint(const SqlToken &token)
{
    for (const char16_t *w : {u"CONSTRAINT", u"PRIMARY", u"UNIQUE", u"FOREIGN", u"CHECK"})
        if (token.isWord(w))
            return true;
    return false;
}

// Half-open range [begin, end).
SqlTokens slice(const SqlTokens &tokens, int begin, int end)
{
    return tokens.mid(begin, end - begin);
}

// Removes "[CONSTRAINT name] PRIMARY KEY" from a column definition whose type already says it.
void dropPrimaryKeyClause(SqlTokens &def)
{
    // nextSolid returns a negative index once no solid token remains, which ends the loop.
    for (int i = nextSolid(def, 0); i >= 0; i = nextSolid(def, i + 1)) {
        int start = i;
        int key = i;
        if (def[i].isWord(u"CONSTRAINT")) {
            const int name = nextSolid(def, i + 1);
            // With "CONSTRAINT name", the PRIMARY word is two solid tokens further on.
            key = name < 0 ? -1 : nextSolid(def, name + 1);
        }
        if (key < 0 || !def[key].isWord(u"PRIMARY"))
            continue;
        const int keyWord = nextSolid(def, key + 1);
        if (keyWord < 0 || !def[keyWord].isWord(u"KEY"))
            continue;
        // One preceding space goes with the clause, so no double blank is left behind.
        if (start > 0 && def[start - 1].is(SqlToken::Space))
            --start;
        def.remove(start, keyWord - start + 1);
        // Only the first PRIMARY KEY clause is removed.
        return;
    }
}

// One column definition "name type[(args)] constraints...", type mapped.
SqlTokens mapColumnDefinition(const SqlTokens &def)
{
    const int name = nextSolid(def, 0);
    // An empty piece or a table constraint comes back unchanged.
    if (name < 0 || startsConstraint(def[name]))
        return def;
    const int typeIndex = nextSolid(def, name + 1);
    const TypeMapping *type = typeIndex < 0 ? nullptr : findType(def[typeIndex]);
    // An unknown type leaves the whole definition as written.
    if (!type)
        return def;
    int after = typeIndex + 1;
    QString args;
    // Arguments count only when "(" directly follows the type and has a matching ")". They are
    // joined with their parentheses, so "TEXT(50)" keeps "(50)".
    if (const int open = nextSolid(def, after); open >= 0 && def[open].isSymbol(u"(")) {
        const int close = matchingParen(def, open);
        if (close > 0) {
            args = joinTokens(def, open, close + 1);
            after = close + 1;
        }
    }
    SqlTokens rest = slice(def, after, int(def.size()));
    // An explicit COLLATE in the definition wins; NOCASE is then not added, so the column never
    // gets two collations.
    bool hasCollate = false;
    for (const SqlToken &t : rest)
        hasCollate = hasCollate || t.isWord(u"COLLATE");
    QString replacement = QString::fromUtf16(type->sqlite);
    if (type->keepArgs)
        replacement += args;
    if (type->text && !hasCollate)
        replacement += QStringLiteral(" COLLATE NOCASE");
    // The replacement already reads "INTEGER PRIMARY KEY AUTOINCREMENT", and a second PRIMARY KEY
    // on the table is rejected by SQLite. So "ID COUNTER CONSTRAINT pk PRIMARY KEY" becomes "ID
    // INTEGER PRIMARY KEY AUTOINCREMENT".
    if (type->counter)
        dropPrimaryKeyClause(rest);
    SqlTokens out = slice(def, 0, typeIndex);
    // The whole replacement, spaces included, becomes one token, and the tokens after it keep
    // their own spacing.
    out.append({SqlToken::Word, replacement});
    out += rest;
    return out;
}

// Pieces of [begin, end) split at "," outside parentheses.
QVector<SqlTokens> splitAtCommas(const SqlTokens &tokens, int begin, int end)
{
    QVector<SqlTokens> pieces;
    int depth = 0, start = begin;
    // The depth count keeps the comma inside "DECIMAL(10,2)" from splitting a definition.
    for (int i = begin; i < end; ++i) {
        if (tokens[i].isSymbol(u"("))
            ++depth;
        else if (tokens[i].isSymbol(u")"))
            --depth;
        else if (depth == 0 && tokens[i].isSymbol(u",")) {
            pieces.append(slice(tokens, start, i));
            start = i + 1;
        }
    }
    // Always yields at least one piece, even for an empty range. The commas themselves are
    // dropped, and callers put them back.
    pieces.append(slice(tokens, start, end));
    return pieces;
}

SqlTokens mapCreateTable(const SqlTokens &tokens, int tableWord)
{
    int open = -1;
    // The column list is the first "(" after TABLE. If it is missing or unmatched, the statement
    // is returned untouched.
    for (int i = tableWord + 1; i < tokens.size() && open < 0; ++i)
        if (tokens[i].isSymbol(u"("))
            open = i;
    const int close = open < 0 ? -1 : matchingParen(tokens, open);
    if (close < 0)
        return tokens;
    // Everything up to and including "(" and everything from ")" on is copied unchanged; only the
    // pieces between them are mapped.
    SqlTokens out = slice(tokens, 0, open + 1);
    const QVector<SqlTokens> defs = splitAtCommas(tokens, open + 1, close);
    for (int i = 0; i < defs.size(); ++i) {
        if (i > 0)
            out.append({SqlToken::Symbol, QStringLiteral(",")});
        out += mapColumnDefinition(defs[i]);
    }
    out += slice(tokens, close, int(tokens.size()));
    return out;
}

QVector<SqlTokens> mapAlterTable(const SqlTokens &tokens, int tableWord)
{
    const int name = nextSolid(tokens, tableWord + 1);
    const int action = name < 0 ? -1 : nextSolid(tokens, name + 1);
    // Other actions (DROP, RENAME, ...) come back as a single unchanged statement.
    if (action < 0 || !(tokens[action].isWord(u"ADD") || tokens[action].isWord(u"ALTER")))
        return {tokens};
    int first = nextSolid(tokens, action + 1);
    // The head slice keeps an optional COLUMN word, so every generated statement keeps it too.
    if (first >= 0 && tokens[first].isWord(u"COLUMN"))
        first = nextSolid(tokens, first + 1);
    if (first < 0 || startsConstraint(tokens[first]))
        return {tokens};
    int end = int(tokens.size());
    // A trailing ";" is cut, so it does not end up inside the last column's definition.
    if (const int last = previousSolid(tokens, end - 1); last >= 0 && tokens[last].isSymbol(u";"))
        end = last;
    const SqlTokens head = slice(tokens, 0, first);
    // ADD may list several columns; ALTER changes one, so its remainder is one definition.
    const QVector<SqlTokens> defs = tokens[action].isWord(u"ADD") ? splitAtCommas(tokens, first, end)
                                                                  : QVector<SqlTokens>{slice(tokens, first, end)};
    QVector<SqlTokens> statements;
    for (const SqlTokens &def : defs) {
        SqlTokens statement = head;
        SqlTokens mapped = mapColumnDefinition(def);
        // A piece that followed a comma starts with a space; it is stripped because the head
        // already ends before the column. So "ALTER TABLE t ADD a MEMO, b LONG" gives "ALTER TABLE
        // t ADD a TEXT COLLATE NOCASE" and "ALTER TABLE t ADD b INTEGER".
        while (!mapped.isEmpty() && mapped.first().is(SqlToken::Space))
            mapped.removeFirst();
        statement += mapped;
        statements.append(statement);
    }
    return statements;
}

} // namespace

QVector<SqlTokens> jetDdlToSqlite(const SqlTokens &tokens)
{
    const int verb = nextSolid(tokens, 0);
    const int object = verb < 0 ? -1 : nextSolid(tokens, verb + 1);
    // Any statement whose second solid word is not TABLE is returned as one unchanged statement.
    if (object < 0 || !tokens[object].isWord(u"TABLE"))
        return {tokens};
    if (tokens[verb].isWord(u"CREATE"))
        return {mapCreateTable(tokens, object)};
    if (tokens[verb].isWord(u"ALTER"))
        return mapAlterTable(tokens, object);
    return {tokens};
}

} // namespace zorvaks
