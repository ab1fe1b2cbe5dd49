#include "core/catalogueupgrade.h"
#include "core/runlog.h"
#include "platform/adodb.h"
#include "platform/dberror.h"
#include "platform/sqltokens.h"
#include "platform/vberror.h"

#include <QSqlIndex>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace zorvaks {

namespace {

// How the back end behind a connection spells the schema changes.
enum class SchemaKind { SQLite, MySQL, SqlServer, OtherOdbc };

SchemaKind schemaKindOf(Connection &cn)
{
    if (cn.backEnd() == BackEnd::Jet)
        return SchemaKind::SQLite;
    const QString dbms = cn.dbmsName();
    if (dbms.contains(QLatin1String("MySQL"), Qt::CaseInsensitive) ||
        dbms.contains(QLatin1String("MariaDB"), Qt::CaseInsensitive))
        return SchemaKind::MySQL;
    if (dbms.contains(QLatin1String("SQL Server"), Qt::CaseInsensitive))
        return SchemaKind::SqlServer;
    return SchemaKind::OtherOdbc;
}

// Yes/no columns hold -1 and 0 on every back end.
QString yesNoType(SchemaKind kind)
{
    return kind == SchemaKind::SQLite ? QStringLiteral("YESNO") : QStringLiteral("SMALLINT");
}

QString dateTimeType(SchemaKind kind)
{
    return kind == SchemaKind::OtherOdbc ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME");
}

QString upgradeFailed(const QString &table, const QString &reason)
{
    return QStringLiteral("The %1 table of the catalogue database could not be upgraded: %2").arg(table, reason);
}

// ---------------------------------------------------------------------------------------------
// Stage 1: DVDs

// The DVDs that stand in the way of a key on UPCCode, as "'123' (2 DVDs)" and "empty (1 DVD)".
QStringList blockingUpcCodes(Connection &cn)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT UPCCode, COUNT(*) AS DVDCount FROM DVDs GROUP BY UPCCode "
                           "HAVING COUNT(*) > 1 OR UPCCode IS NULL OR UPCCode = '' ORDER BY UPCCode"),
            cn, adOpenStatic, adLockReadOnly);
    QStringList blocking;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString code = rs.Fields(QStringLiteral("UPCCode")).toString();
        const int count = rs.Fields(QStringLiteral("DVDCount")).toInt();
        blocking << QStringLiteral("%1 (%2 %3)")
                        .arg(code.isEmpty() ? QStringLiteral("empty") : u'\'' + code + u'\'')
                        .arg(count)
                        .arg(count == 1 ? QStringLiteral("DVD") : QStringLiteral("DVDs"));
    }
    rs.Close();
    return blocking;
}

// True when the table has the column. A probe that fails for another reason (the table is
// missing, the connection is gone) is passed on.
bool hasColumn(Connection &cn, const QString &table, const QString &column)
{
    try {
        cn.Execute(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(column, table));
        return true;
    } catch (const VbError &e) {
        // Jet says "no value given" for an unknown name; the others name the column.
        if (e.description().contains(column, Qt::CaseInsensitive) ||
            e.description().contains(QLatin1String("no value given"), Qt::CaseInsensitive))
            return false;
        throw;
    }
}

QStringList missingColumns(Connection &cn, const QString &table, const QStringList &wanted)
{
    QStringList missing;
    for (const QString &column : wanted)
        if (!hasColumn(cn, table, column))
            missing << column;
    return missing;
}

// --- SQLite cannot change a table's key in place: the table is made anew with its rows. The
// statements are SQLite's own and go to the file as written (the Jet rewrite would restate the
// column types of the existing columns).

void runNative(Connection &cn, const QString &sql)
{
    QSqlQuery query(cn.database());
    if (!query.exec(sql))
        raiseDatabaseError(query.lastError(), BackEnd::Jet, QStringLiteral("SQLite"));
}

// The column and constraint definitions between the outer parentheses of a CREATE TABLE, each
// without its comments: a "--" comment would run on over whatever follows it in the new table.
QVector<SqlTokens> tableDefinitions(const QString &createSql)
{
    SqlTokens tokens;
    for (const SqlToken &token : tokenizeSql(createSql))
        tokens << (token.isComment() ? SqlToken{SqlToken::Space, QStringLiteral(" ")} : token);
    QVector<SqlTokens> items;
    int open = 0;
    while (open < tokens.size() && !tokens.at(open).isSymbol(u"("))
        ++open;
    const int close = open < tokens.size() ? matchingParen(tokens, open) : -1;
    if (close < 0)
        return items;
    int start = open + 1;
    for (int i = start; i < close; ++i) {
        if (tokens.at(i).isSymbol(u"(")) {
            i = matchingParen(tokens, i);
        } else if (tokens.at(i).isSymbol(u",")) {
            items << tokens.mid(start, i - start);
            start = i + 1;
        }
    }
    items << tokens.mid(start, close - start);
    return items;
}

// The tokens without the blanks at either end.
SqlTokens trimmed(const SqlTokens &tokens)
{
    const int first = nextSolid(tokens, 0);
    return first < 0 ? SqlTokens() : tokens.mid(first, previousSolid(tokens, int(tokens.size()) - 1) + 1 - first);
}

// The definition without any PRIMARY KEY of its own; empty when it is a table key constraint.
SqlTokens withoutPrimaryKey(const SqlTokens &item)
{
    const int first = nextSolid(item, 0);
    int keyStart = -1;
    for (int i = first; i >= 0; i = nextSolid(item, i + 1)) {
        const int key = nextSolid(item, i + 1);
        if (item.at(i).isWord(u"PRIMARY") && key >= 0 && item.at(key).isWord(u"KEY")) {
            keyStart = i;
            break;
        }
    }
    if (keyStart < 0)
        return trimmed(item);
    // "CONSTRAINT name" right before the key belongs to it.
    int cut = keyStart;
    const int beforeName = previousSolid(item, previousSolid(item, keyStart - 1) - 1);
    if (beforeName >= 0 && item.at(beforeName).isWord(u"CONSTRAINT"))
        cut = beforeName;
    if (cut == first)
        return SqlTokens(); // a table constraint: PRIMARY KEY (...)
    // A column key: PRIMARY KEY and what may follow it (ASC/DESC, ON CONFLICT x, AUTOINCREMENT).
    int end = nextSolid(item, keyStart + 1) + 1;
    auto skipWord = [&](const char16_t *word) {
        const int next = nextSolid(item, end);
        if (next < 0 || !item.at(next).isWord(word))
            return false;
        end = next + 1;
        return true;
    };
    if (!skipWord(u"ASC"))
        skipWord(u"DESC");
    if (skipWord(u"ON") && skipWord(u"CONFLICT"))
        end = nextSolid(item, end) + 1;
    skipWord(u"AUTOINCREMENT");
    return trimmed(item.mid(0, cut) + item.mid(end));
}

QString bracketed(const QString &name)
{
    return u'[' + name + u']';
}

// Reads one column of a statement's rows.
QStringList readColumn(Connection &cn, const QString &sql, const QVariantList &values)
{
    Recordset rs;
    rs.Open(sql, cn, adOpenStatic, adLockReadOnly, values);
    QStringList result;
    for (; !rs.Eof(); rs.MoveNext())
        result << rs.Fields(0).toString();
    rs.Close();
    return result;
}

// Foreign keys must be off while the table is replaced, or dropping it would reach its
// dependants. The setting cannot change inside a transaction, so this wraps the transaction.
class ForeignKeysOff {
public:
    explicit ForeignKeysOff(Connection &cn) : m_cn(cn)
    {
        m_wasOn = readColumn(cn, QStringLiteral("PRAGMA foreign_keys"), {}).value(0) == u"1";
        if (m_wasOn)
            runNative(m_cn, QStringLiteral("PRAGMA foreign_keys = OFF"));
    }
    ~ForeignKeysOff()
    {
        if (!m_wasOn)
            return;
        try {
            runNative(m_cn, QStringLiteral("PRAGMA foreign_keys = ON"));
        } catch (const VbError &) {
            // The connection is being given up; nothing to restore it on.
        }
    }
    ForeignKeysOff(const ForeignKeysOff &) = delete;
    ForeignKeysOff &operator=(const ForeignKeysOff &) = delete;

private:
    Connection &m_cn;
    bool m_wasOn = false;
};

void rebuildSqliteDvds(Connection &cn, const QStringList &addColumns)
{
    const QVariantList dvds{QStringLiteral("DVDs")};
    const QStringList names = readColumn(
        cn, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), dvds);
    const QString table = names.value(0, QStringLiteral("DVDs"));
    const QString createSql =
        readColumn(cn, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
            .value(0);
    // Indexes and triggers go with the old table and are made again on the new one.
    const QStringList dependants =
        readColumn(cn,
                   QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger') AND tbl_name = ? "
                                  "AND sql IS NOT NULL"),
                   {table});

    QVector<SqlTokens> definitions;
    for (const SqlTokens &item : tableDefinitions(createSql)) {
        const SqlTokens definition = withoutPrimaryKey(item);
        if (!definition.isEmpty())
            definitions << definition;
    }
    for (const QString &column : addColumns)
        definitions << tokenizeSql(column + u' ' + yesNoType(SchemaKind::SQLite) +
                                   QStringLiteral(" NOT NULL DEFAULT 0"));
    definitions << tokenizeSql(QStringLiteral("CONSTRAINT [Primary Key] PRIMARY KEY (UPCCode)"));
    SqlTokens create = tokenizeSql(QStringLiteral("CREATE TABLE %1 (").arg(bracketed(table)));
    for (const SqlTokens &definition : definitions) {
        if (&definition != &definitions.first())
            create << SqlToken{SqlToken::Symbol, QStringLiteral(",")} << SqlToken{SqlToken::Space, QStringLiteral(" ")};
        create += definition;
    }
    create << SqlToken{SqlToken::Symbol, QStringLiteral(")")};

    const QSqlRecord record = cn.database().record(table);
    QStringList columns;
    for (int i = 0; i < record.count(); ++i)
        columns << bracketed(record.fieldName(i));
    const QString columnList = columns.join(QStringLiteral(", "));
    const QString holding = bracketed(table + QStringLiteral("_upgrade"));

    ForeignKeysOff foreignKeysOff(cn);
    ScopedTransaction transaction(cn);
    runNative(cn, QStringLiteral("CREATE TABLE %1 AS SELECT * FROM %2").arg(holding, bracketed(table)));
    runNative(cn, QStringLiteral("DROP TABLE %1").arg(bracketed(table)));
    runNative(cn, joinTokens(create));
    runNative(cn, QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(bracketed(table), columnList, holding));
    runNative(cn, QStringLiteral("DROP TABLE %1").arg(holding));
    for (const QString &sql : dependants)
        runNative(cn, sql);
    transaction.commit();
}

void upgradeDvds(Connection &cn, SchemaKind kind)
{
    const QStringList blocking = blockingUpcCodes(cn);
    if (!blocking.isEmpty())
        throw VbError(VbErr::DuplicateKey,
                      upgradeFailed(QStringLiteral("DVDs"),
                                    QStringLiteral("UPCCode cannot become its key while these UPC codes are "
                                                   "duplicated or empty: ") +
                                        blocking.join(QStringLiteral(", "))),
                      QStringLiteral("VerifyDatabase"));

    // A catalogue may have one of the two columns already.
    const QStringList add =
        missingColumns(cn, QStringLiteral("DVDs"), {QStringLiteral("BlueRay"), QStringLiteral("Mono")});
    if (kind == SchemaKind::SQLite) {
        rebuildSqliteDvds(cn, add);
        return;
    }

    if (kind == SchemaKind::MySQL) {
        const bool hasKey =
            readColumn(cn,
                       QStringLiteral("SELECT CONSTRAINT_NAME FROM information_schema.TABLE_CONSTRAINTS WHERE "
                                      "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = 'DVDs' AND "
                                      "CONSTRAINT_TYPE = 'PRIMARY KEY'"),
                       {})
                .size() > 0;
        // One statement, so the server applies all of it or nothing.
        QStringList clauses;
        for (const QString &column : add)
            clauses << QStringLiteral("ADD %1 %2 NOT NULL DEFAULT 0").arg(column, yesNoType(kind));
        if (hasKey)
            clauses << QStringLiteral("DROP PRIMARY KEY");
        clauses << QStringLiteral("ADD PRIMARY KEY (UPCCode)");
        cn.Execute(QStringLiteral("ALTER TABLE DVDs ") + clauses.join(QStringLiteral(", ")));
        return;
    }
    const QSqlIndex oldKey = cn.database().primaryIndex(QStringLiteral("DVDs"));
    ScopedTransaction transaction(cn);
    for (const QString &column : add)
        cn.Execute(QStringLiteral("ALTER TABLE DVDs ADD %1 %2 DEFAULT 0 NOT NULL").arg(column, yesNoType(kind)));
    if (!oldKey.isEmpty())
        cn.Execute(QStringLiteral("ALTER TABLE DVDs DROP CONSTRAINT \"%1\"").arg(oldKey.name()));
    cn.Execute(QStringLiteral("ALTER TABLE DVDs ADD CONSTRAINT \"Primary Key\" PRIMARY KEY (UPCCode)"));
    transaction.commit();
}

// ---------------------------------------------------------------------------------------------
// Stages 2 and 3: one new column each

void addColumn(Connection &cn, SchemaKind kind, const QString &table, const QString &definition)
{
    ScopedTransaction transaction(cn);
    cn.Execute(QStringLiteral("ALTER TABLE %1 ADD %2%3")
                   .arg(table, kind == SchemaKind::SQLite ? QStringLiteral("COLUMN ") : QString(), definition));
    transaction.commit();
}

void upgradeZorvak(Connection &cn, SchemaKind kind)
{
    addColumn(cn, kind, QStringLiteral("ZORVAK"),
              QStringLiteral("HasArtwork ") + yesNoType(kind) + QStringLiteral(" NOT NULL DEFAULT 0"));
}

void upgradeStore(Connection &cn, SchemaKind kind)
{
    addColumn(cn, kind, QStringLiteral("CDSTORE"), QStringLiteral("UpdateDate ") + dateTimeType(kind));
}

// The mark of the one-time move of the album table's MP3 folders (done by the open).
void addMp3FolderMark(Connection &cn, SchemaKind kind)
{
    addColumn(cn, kind, QStringLiteral("INIFile"),
              QStringLiteral("MP3Migrated ") + yesNoType(kind) + QStringLiteral(" NOT NULL DEFAULT 0"));
}

// ---------------------------------------------------------------------------------------------
// The indexes of the type-ahead lists' columns (as in data/catalogue.sql and serverindexes.sql). They only make the
// lists quick to read, so a catalogue that cannot take one (a read-only file, an account without
// the right, an older server's shorter index keys) is opened without it and the log says why.

struct ListIndex {
    const char *name;
    const char *table;
    const char *column;
    bool serverOnly; // the file sorts the album list faster without it
};

const ListIndex listIndexes[] = {
    {"ZORVAK_Label", "ZORVAK", "Label", false},
    {"ZORVAK_Title", "ZORVAK", "Title", true},
    {"ZORVAK_ArtistComposer", "ZORVAK", "Artist/Composer", true},
    {"ZORVAK_Conductor", "ZORVAK", "Conductor", false},
    {"CDTitles_SelectionArtist", "CDTitles", "SelectionArtist", false},
};

bool hasIndex(Connection &cn, SchemaKind kind, const ListIndex &index)
{
    const QVariantList values{QLatin1String(index.table), QLatin1String(index.name)};
    if (kind == SchemaKind::SQLite)
        return !readColumn(cn,
                           QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND "
                                          "tbl_name = ? COLLATE NOCASE AND name = ? COLLATE NOCASE"),
                           values)
                    .isEmpty();
    return !readColumn(cn,
                       QStringLiteral("SELECT INDEX_NAME FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = "
                                      "DATABASE() AND TABLE_NAME = ? AND INDEX_NAME = ?"),
                       values)
                .isEmpty();
}

void addListIndexes(Connection &cn, SchemaKind kind)
{
    // Other servers list their indexes each in its own way; theirs are left to their keepers.
    if (cn.isReadOnly() || (kind != SchemaKind::SQLite && kind != SchemaKind::MySQL))
        return;
    for (const ListIndex &index : listIndexes) {
        if (index.serverOnly && kind == SchemaKind::SQLite)
            continue;
        try {
            if (hasIndex(cn, kind, index))
                continue;
            // Written as the delivered script has it: a plain name bare, an odd one quoted.
            QString column = QLatin1String(index.column);
            if (column.contains(u'/'))
                column = kind == SchemaKind::MySQL ? u'`' + column + u'`' : bracketed(column);
            cn.Execute(QStringLiteral("CREATE INDEX %1 ON %2 (%3)")
                           .arg(QLatin1String(index.name), QLatin1String(index.table), column));
        } catch (const VbError &e) {
            WriteLog(QStringLiteral("The catalogue database goes without the index %1: %2")
                         .arg(QLatin1String(index.name), e.description()));
        }
    }
}

// ---------------------------------------------------------------------------------------------

struct Stage {
    UpgradeStage number;
    const char *table;
    const char *column; // the column whose absence calls for the stage
    void (*apply)(Connection &, SchemaKind);
};

const Stage stages[] = {
    {StageDvdFlags, "DVDs", "BlueRay", upgradeDvds},
    {StageArtworkFlag, "ZORVAK", "HasArtwork", upgradeZorvak},
    {StageStoreUpdateDate, "CDSTORE", "UpdateDate", upgradeStore},
    {StageMp3FolderMark, "INIFile", "MP3Migrated", addMp3FolderMark},
};

} // namespace

void VerifyDatabase(Connection &connection)
{
    // Stage 0 made Jet's DiskID accept the empty text; SQLite and the server back ends accept it
    // as they are.
    const SchemaKind kind = schemaKindOf(connection);
    const bool readOnly = connection.isReadOnly();
    for (const Stage &stage : stages) {
        if (hasColumn(connection, QLatin1String(stage.table), QLatin1String(stage.column)))
            continue;
        // A read-only catalogue can go without the mark (its folders stay unmoved), not without
        // the other columns.
        if (readOnly && stage.number == StageMp3FolderMark)
            continue;
        if (readOnly)
            throw VbError(VbErr::CannotOpenFile,
                          upgradeFailed(QLatin1String(stage.table),
                                        QStringLiteral("the catalogue database is read-only. Make it writable "
                                                       "for this version of the program to upgrade it.")),
                          QStringLiteral("VerifyDatabase"));
        try {
            stage.apply(connection, kind);
        } catch (const VbError &e) {
            if (e.source() == u"VerifyDatabase") // already says which table and why
                throw;
            throw VbError(e.number(), upgradeFailed(QLatin1String(stage.table), e.description()),
                          QStringLiteral("VerifyDatabase"));
        }
        if (!hasColumn(connection, QLatin1String(stage.table), QLatin1String(stage.column)))
            throw VbError(
                VbErr::ItemNotFound,
                upgradeFailed(QLatin1String(stage.table),
                              QStringLiteral("the column %1 is still missing").arg(QLatin1String(stage.column))),
                QStringLiteral("VerifyDatabase"));
    }
    addListIndexes(connection, kind);
}

} // namespace zorvaks
