// Connection strings of the catalogue, the dialect they name and the rewrite for that dialect.
#include "core/connectstring.h"
#include "core/corereset.h"
#include "core/sqldialect.h"
#include "platform/jetdialect.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

class TestSqlDialect : public QObject {
    Q_OBJECT
private slots:
    // Several tests set gSQLDialect and the other SQL globals directly or through SetSQLGlobals;
    // resetting after each keeps one test's dialect out of the next.
    void cleanup() { ResetCoreGlobals(); }

    void connectionString_data()
    {
        QTest::addColumn<int>("provider");
        QTest::addColumn<QString>("dataSource");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("dataSourceAfter");

        // Provider 1 builds the older Jet string; server and login are ignored, and with no
        // password no password key is written.
        QTest::newRow("jet 3.51, no password") << 1 << "/data/ZorvaksDB.mdb"
                                               << ""
                                               << "srv"
                                               << "me"
                                               << ""
                                               << "Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data "
                                                  "Source=/data/ZorvaksDB.mdb;Mode=ReadWrite"
                                               << "/data/ZorvaksDB.mdb";
        // Provider 2 places the database password key between Data Source and Mode.
        QTest::newRow("jet 4.0 with password")
            << 2 << "/data/Z.mdb"
            << "pw"
            << ""
            << ""
            << ""
            << "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=/data/Z.mdb;"
               "JET OLEDB:Database Password=pw;Mode=ReadWrite"
            << "/data/Z.mdb";
        // Provider 3 puts UID and PWD first and ends with a semicolon; an empty login still writes
        // both keys with empty values, as the next row shows.
        QTest::newRow("sql server") << 3 << "music"
                                    << "pw"
                                    << "srv1"
                                    << "me"
                                    << ""
                                    << "UID=me;PWD=pw;DRIVER={SQL Server};SERVER=srv1;DATABASE=music;"
                                    << "music";
        QTest::newRow("sql server, empty login") << 3 << "music"
                                                 << ""
                                                 << "srv1"
                                                 << ""
                                                 << ""
                                                 << "UID=;PWD=;DRIVER={SQL Server};SERVER=srv1;DATABASE=music;"
                                                 << "music";
        // Provider 4 uses the server as its Data Source, and the call overwrites dataSource with
        // the server name, which dataSourceAfter checks.
        QTest::newRow("oracle ignores the data source")
            << 4 << "ignored"
            << "pw"
            << "orasrv"
            << "me"
            << ""
            << "Provider=MSDAORA.1;Password=pw;User ID=me;Data Source=orasrv;Persist Security Info=True"
            << "orasrv";
        // Provider 5 passes the driver text without braces and, in each row, appends the same
        // OPTION value, even when driver, login and password are empty.
        QTest::newRow("odbc driver")
            << 5 << "zvtest"
            << "pw"
            << "127.0.0.1"
            << "me"
            << "MariaDB Unicode"
            << "DRIVER=MariaDB Unicode;SERVER=127.0.0.1;DATABASE=zvtest;UID=me;PWD=pw;OPTION=165932"
            << "zvtest";
        QTest::newRow("odbc without a driver row") << 5 << "db"
                                                   << ""
                                                   << "s"
                                                   << ""
                                                   << ""
                                                   << "DRIVER=;SERVER=s;DATABASE=db;UID=;PWD=;OPTION=165932"
                                                   << "db";
        // Unknown providers, 0 included, give an empty string and leave dataSource as it was.
        QTest::newRow("unknown type") << 9 << "db"
                                      << "pw"
                                      << "s"
                                      << "me"
                                      << ""
                                      << ""
                                      << "db";
        QTest::newRow("type 0") << 0 << "db"
                                << ""
                                << ""
                                << ""
                                << ""
                                << ""
                                << "db";
        // A ";" in a password must not be able to add keys of its own.
        QTest::newRow("semicolon in password")
            << 5 << "db"
            << "a;SERVER=evil"
            << "s"
            << "me"
            << "D"
            << "DRIVER=D;SERVER=s;DATABASE=db;UID=me;PWD={a;SERVER=evil};OPTION=165932"
            << "db";
        // Values holding a brace or semicolon are wrapped in braces with each closing brace
        // doubled: "{x}y" becomes "{x}}y", then "{{x}}y}"; plain values such as pw stay bare.
        QTest::newRow("brace in password") << 3 << "db"
                                           << "{x}y"
                                           << "s"
                                           << "me"
                                           << ""
                                           << "UID=me;PWD={{x}}y};DRIVER={SQL Server};SERVER=s;DATABASE=db;"
                                           << "db";
    }
    void connectionString()
    {
        QFETCH(int, provider);
        QFETCH(QString, dataSource);
        QFETCH(QString, password);
        QFETCH(QString, server);
        QFETCH(QString, login);
        QFETCH(QString, driver);
        QFETCH(QString, expected);
        QFETCH(QString, dataSourceAfter);
        QCOMPARE(BuildConnectionString(provider, dataSource, password, server, login, driver), expected);
        // BuildConnectionString can rewrite dataSource, so it is compared after the call as well.
        QCOMPARE(dataSource, dataSourceAfter);
    }

    void parseValue_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const QString sqlServer = "UID=me;PWD=pw;DRIVER={SQL Server};SERVER=srv1;DATABASE=music;";
        const QString jet =
            "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=/d/Z.mdb;Mode=ReadWrite";
        // The key is given with its "=" and matched in any letter case; a key absent from the
        // string, as Server on a Jet string, yields an empty string.
        QTest::newRow("server, any letter case") << sqlServer << "server="
                                                 << "srv1";
        QTest::newRow("server on jet") << jet << "Server="
                                       << "";
        QTest::newRow("data source") << jet << "data source="
                                     << "/d/Z.mdb";
        // Values come back as written, braces included; UnquoteConnectValue is the separate step
        // that removes them.
        QTest::newRow("braces kept") << sqlServer << "driver="
                                     << "{SQL Server}";
        QTest::newRow("database") << sqlServer << "database="
                                  << "music";
        QTest::newRow("UID") << sqlServer << "UID="
                             << "me";
        // A key matches only at the start of a field, so "ID=" is not found inside "UID=me".
        QTest::newRow("ID is not inside UID") << sqlServer << "ID="
                                              << "";
        // The last field runs to the end of the string when no semicolon follows it; blanks around
        // a bare value are kept.
        QTest::newRow("last value without semicolon") << jet << "mode="
                                                      << "ReadWrite";
        QTest::newRow("empty string") << ""
                                      << "provider="
                                      << "";
        QTest::newRow("blank kept") << "UID= me ;"
                                    << "UID="
                                    << " me ";
        // A braced value is read whole, so the SERVER= inside the password's braces is not taken
        // as a key and the real SERVER field is returned.
        QTest::newRow("braced value holding a key") << "UID=me;PWD={a;SERVER=evil};DRIVER={SQL Server};SERVER=good;"
                                                    << "server="
                                                    << "good";
        // Inside braces "}}" stands for one brace, so the value runs past the semicolon to the
        // lone brace after c.
        QTest::newRow("braced password") << "UID=me;PWD={a;b}}c};"
                                         << "pwd="
                                         << "{a;b}}c}";
        // Blanks before an opening brace are dropped and the braced value is still read whole,
        // unlike the bare value with blanks above.
        QTest::newRow("braces after a blank") << "PWD= {a;SERVER=evil};SERVER=good"
                                              << "pwd="
                                              << "{a;SERVER=evil}";
    }
    void parseValue()
    {
        QFETCH(QString, connect);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ParseDBConnect(connect, key), expected);
    }

    void quotingRoundTrips_data()
    {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "secret";
        QTest::newRow("semicolon") << "a;b";
        QTest::newRow("braces") << "{a}}b";
        QTest::newRow("blank and a brace") << " {a";
        QTest::newRow("empty") << "";
    }
    void quotingRoundTrips()
    {
        QFETCH(QString, value);
        QString db = "db";
        // The same value goes in as both password and login so both fields' quoting is checked;
        // the data source is a variable because the call can rewrite it.
        const QString connect = BuildConnectionString(ProviderOdbc, db, value, "s", value, "D");
        // UnquoteConnectValue must undo the wrapping braces and doubled braces exactly, an empty
        // value included.
        QCOMPARE(UnquoteConnectValue(ParseDBConnect(connect, "PWD=")), value);
        QCOMPARE(UnquoteConnectValue(ParseDBConnect(connect, "UID=")), value);
        // Finding OPTION after the quoted fields shows that no value, not even one holding a
        // semicolon, split the string into extra fields.
        QCOMPARE(ParseDBConnect(connect, "OPTION="), QString("165932"));
    }

    void dialect_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<int>("dialect");
        // An empty string, and strings naming no provider or driver it knows, give
        // SQLDialectUnnamed.
        QTest::newRow("no string") << "" << int(SQLDialectUnnamed);
        QTest::newRow("jet") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x;" << int(SQLDialectJet);
        // The Jet provider is matched with its letter case, so a lowercased provider text falls
        // back to unnamed.
        QTest::newRow("jet in lower case")
            << "Provider=microsoft.jet.oledb.4.0;Data Source=x;" << int(SQLDialectUnnamed);
        QTest::newRow("oracle") << "Provider=MSDAORA.1;Password=p;" << int(SQLDialectOracle);
        QTest::newRow("mysql driver") << "DRIVER={MySQL ODBC 3.51 Driver};SERVER=s;" << int(SQLDialectMySQL);
        // A driver holding mysql in any letter case, or a MariaDB driver, gives the MySQL dialect.
        QTest::newRow("mysql any case") << "driver=mysql;" << int(SQLDialectMySQL);
        QTest::newRow("mariadb driver") << "DRIVER=MariaDB Unicode;SERVER=s;" << int(SQLDialectMySQL);
        QTest::newRow("sql server") << "UID=;PWD=;DRIVER={SQL Server};SERVER=s;" << int(SQLDialectUnnamed);
        // The provider is looked at before the driver: an Oracle provider wins over a MySQL
        // driver.
        QTest::newRow("provider wins over driver") << "Provider=MSDAORA;DRIVER=MySQL;" << int(SQLDialectOracle);
    }
    void dialect()
    {
        QFETCH(QString, connect);
        QFETCH(int, dialect);
        SetSQLGlobals(QStringLiteral("Provider=MSDAORA.1;")); // a stale value must not survive
        SetSQLGlobals(connect);
        QCOMPARE(gSQLDialect, dialect);
        // The wildcards are % and _ in every row here, Jet included.
        QCOMPARE(gWildcardMany, QString("%"));
        QCOMPARE(gWildcardOne, QString("_"));
    }

    void cleanSql_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        const int my = SQLDialectMySQL;

        // With the dialect still unset CleanSQL returns an empty string rather than the statement;
        // Jet and unnamed get the statement back as written.
        QTest::newRow("before the dialect is known") << int(SQLDialectNone) << "SELECT 1"
                                                     << "";
        QTest::newRow("jet unchanged") << int(SQLDialectJet) << "SELECT [Title] FROM ZORVAK;"
                                       << "SELECT [Title] FROM ZORVAK;";
        QTest::newRow("unnamed unchanged") << int(SQLDialectUnnamed) << "SELECT [a] + 'b'"
                                           << "SELECT [a] + 'b'";

        // For Oracle brackets are removed, leaving the blank inside the name, and the trailing
        // semicolon is dropped.
        QTest::newRow("oracle") << int(SQLDialectOracle) << "SELECT [SPAR Code] FROM CDSPAR;"
                                << "SELECT SPAR Code FROM CDSPAR";
        // Brackets and semicolons inside a quoted literal are left alone; only text outside quotes
        // is rewritten.
        QTest::newRow("oracle keeps quoted text") << int(SQLDialectOracle) << "SELECT x FROM t WHERE a = '[x];'"
                                                  << "SELECT x FROM t WHERE a = '[x];'";

        // For MySQL FALSE becomes 0 and TRUE, in any letter case, becomes -1.
        QTest::newRow("mysql brackets and false") << my << "SELECT [Title] FROM ZORVAK WHERE IsInactive = FALSE"
                                                  << "SELECT Title FROM ZORVAK WHERE IsInactive = 0";
        // A bracketed name that is a plain word loses its brackets; one holding a quote, blank or
        // symbol is put in backquotes, as LP's is here.
        QTest::newRow("mysql true") << my
                                    << "SELECT Title FROM [LP's] WHERE LEN(LPNumber)>0 AND OnCD = true ORDER BY Title"
                                    << "SELECT Title FROM `LP's` WHERE LEN(LPNumber)>0 AND OnCD = -1 ORDER BY Title";
        // IIf in any letter case, with or without a blank before its parenthesis, becomes IF,
        // while 'iif(' inside quotes and the longer word iify stay; & becomes concat of its
        // operands.
        QTest::newRow("mysql iif") << my << "SELECT IIf([ArticleTitle]=1,'A ' & [Title],iif (x,'iif(',[Title])) AS t, iify FROM ZORVAK"
                                   << "SELECT IF(ArticleTitle=1,concat('A ' , Title),IF (x,'iif(',Title)) AS t, iify FROM ZORVAK";
        // True and false are replaced only as whole words, and dotted table.column names without
        // brackets pass through unchanged.
        QTest::newRow("mysql words holding true") << my << "SELECT untrue, falsehood FROM t"
                                                  << "SELECT untrue, falsehood FROM t";
        QTest::newRow("mysql odd names in backquotes")
            << my << "SELECT [SPAR Code], [Artist/Composer], [#Disks], [B&W] FROM CDSPAR"
            << "SELECT `SPAR Code`, `Artist/Composer`, `#Disks`, `B&W` FROM CDSPAR";
        QTest::newRow("mysql qualified names") << my
                                               << "SELECT DISTINCT CDTYPE.Type, CDTYPE.Description FROM CDTYPE LEFT "
                                                  "JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type"
                                               << "SELECT DISTINCT CDTYPE.Type, CDTYPE.Description FROM CDTYPE LEFT "
                                                  "JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type";
    }
    void cleanSql()
    {
        QFETCH(int, dialect);
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        // CleanSQL with one argument reads the dialect from gSQLDialect, so it is set directly
        // here.
        gSQLDialect = dialect;
        QCOMPARE(CleanSQL(statement), expected);
    }

    // Jet's text concatenation, found once on the tokens: the rewrite of each statement for the
    // local files (SQLite) and for a MySQL server.
    void concatenation_data()
    {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("mysql");
        const QString articleTitle = "IIf([ArticleTitle]=1,'A ' & [Title],IIf([ArticleTitle]=2,'The ' & [Title],"
                                     "(IIf([ArticleTitle]=3,'An ' & [Title],[Title]))))";
        // SQLite joins with || and wraps each non-literal operand in IFNULL so a NULL counts as
        // empty text; MySQL uses concat with the operands as written.
        QTest::newRow("two names") << "SELECT Title & Label FROM ZORVAK"
                                   << "SELECT (IFNULL(Title, '') || IFNULL(Label, '')) FROM ZORVAK"
                                   << "SELECT concat(Title , Label) FROM ZORVAK";
        // A chain of & becomes one group rather than nested pairs, and quoted literals are not
        // wrapped in IFNULL.
        QTest::newRow("chain with text") << "SELECT ID, Title & ' ' & Label FROM ZORVAK"
                                         << "SELECT ID, (IFNULL(Title, '') || ' ' || IFNULL(Label, '')) FROM ZORVAK"
                                         << "SELECT ID, concat(Title , ' ' , Label) FROM ZORVAK";
        // On SQLite the bracketed names are kept as written, and the alias after AS is not part of
        // the operand.
        QTest::newRow("qualified and bracketed names")
            << "SELECT [zorvak].[Artist/Composer] & ': ' & Title AS [Artist/Title] FROM ZORVAK"
            << "SELECT (IFNULL([zorvak].[Artist/Composer], '') || ': ' || IFNULL(Title, '')) AS [Artist/Title] FROM "
               "ZORVAK"
            << "SELECT concat(zorvak.`Artist/Composer` , ': ' , Title) AS `Artist/Title` FROM ZORVAK";
        // Each & inside nested IIf arguments is rewritten where it stands; on SQLite IIf itself
        // stays and each joined pair gets its own parentheses.
        QTest::newRow("in IIf") << "SELECT " + articleTitle + " AS FullTitle FROM ZORVAK"
                                << "SELECT IIf([ArticleTitle]=1,('A ' || IFNULL([Title], '')),IIf([ArticleTitle]=2,"
                                   "('The ' || IFNULL([Title], '')),(IIf([ArticleTitle]=3,('An ' || IFNULL([Title], "
                                   "'')),[Title])))) AS FullTitle FROM ZORVAK"
                                << "SELECT IF(ArticleTitle=1,concat('A ' , Title),IF(ArticleTitle=2,concat('The ' "
                                   ", Title),(IF(ArticleTitle=3,concat('An ' , Title),Title)))) AS FullTitle FROM "
                                   "ZORVAK";
        QTest::newRow("calls") << "SELECT Trim(a) & Trim(b) FROM t"
                               << "SELECT (IFNULL(Trim(a), '') || IFNULL(Trim(b), '')) FROM t"
                               << "SELECT concat(Trim(a) , Trim(b)) FROM t";
        // + binds tighter than &, so DiscNumber + 1 is one operand; on SQLite Left is also renamed
        // JetLeft while MySQL keeps Left.
        QTest::newRow("a sum binds tighter") << "SELECT Left(Title, 3) & DiscNumber + 1 FROM t"
                                             << "SELECT (IFNULL(JetLeft(Title, 3), '') || IFNULL(DiscNumber + 1, '')) "
                                                "FROM t"
                                             << "SELECT concat(Left(Title, 3) , DiscNumber + 1) FROM t";
        // On SQLite the + inside the operand stays; on MySQL the + next to text also becomes a
        // concat, nested inside the outer one.
        QTest::newRow("text joined by plus inside an operand")
            << "SELECT Title + ' - ' & Label FROM t"
            << "SELECT (IFNULL(Title + ' - ', '') || IFNULL(Label, '')) FROM t"
            << "SELECT concat(concat(Title , ' - ') , Label) FROM t";
        // A comparison ends the right operand, so only a & b is joined; logical words such as XOR
        // end it the same way.
        QTest::newRow("compared") << "SELECT a FROM t WHERE a & b = 'xy'"
                                  << "SELECT a FROM t WHERE (IFNULL(a, '') || IFNULL(b, '')) = 'xy'"
                                  << "SELECT a FROM t WHERE concat(a , b) = 'xy'";
        QTest::newRow("logic ends an operand") << "WHERE a & b XOR c"
                                               << "WHERE (IFNULL(a, '') || IFNULL(b, '')) XOR c"
                                               << "WHERE concat(a , b) XOR c";
        // On SQLite IsNull(x) becomes (x IS NULL) around the joined text; MySQL keeps IsNull.
        QTest::newRow("in isnull") << "WHERE IsNull(a & b)"
                                   << "WHERE ((IFNULL(a, '') || IFNULL(b, '')) IS NULL)"
                                   << "WHERE IsNull(concat(a , b))";
        // A ? placeholder counts as an operand and is wrapped like a name.
        QTest::newRow("a bound value") << "UPDATE t SET a = ? & b"
                                       << "UPDATE t SET a = (IFNULL(?, '') || IFNULL(b, ''))"
                                       << "UPDATE t SET a = concat(? , b)";
        // "+" joins text on the server only where Jet would not add numbers.
        QTest::newRow("plus joins text") << "SELECT ID, Title + ' - ' + Label AS Name FROM ZORVAK"
                                         << "SELECT ID, Title + ' - ' + Label AS Name FROM ZORVAK"
                                         << "SELECT ID, concat(Title , ' - ' , Label) AS Name FROM ZORVAK";
        // Inside a call the + chain is rewritten in place within the call's parentheses.
        QTest::newRow("plus inside a call") << "SELECT Trim(First + ' ' + Last) AS Name FROM t"
                                            << "SELECT Trim(First + ' ' + Last) AS Name FROM t"
                                            << "SELECT Trim(concat(First , ' ' , Last)) AS Name FROM t";
        // An & inside brackets is part of the name, not an operator, so + 1 stays an addition.
        QTest::newRow("bracketed name holding an ampersand") << "SELECT [B&W] + 1 AS x FROM DVDs"
                                                             << "SELECT [B&W] + 1 AS x FROM DVDs"
                                                             << "SELECT `B&W` + 1 AS x FROM DVDs";

        // Additions and quoted text stay as they are.
        const QStringList untouched = {
            "SELECT MAX(ID) + 1 AS MaxID FROM CDSTORE;",
            "SELECT MAX(ID) + 1 AS MaxID FROM CDSTORE WHERE ID > 2026010200 AND ID < 2026010299;",
            "SELECT Len(Title) + Count(x) AS n FROM t",
            "SELECT -a + b FROM t",
            "SELECT x FROM t WHERE a = 'untrue [x] + 1 & y' AND b = \"false\"",
            "SELECT x FROM t WHERE a = 'it''s true & more'",
            "SELECT * FROM INIFile WHERE ProgramName = 'zor&vaks'",
            "SELECT 'a + b",
            "SELECT 'a & b",
        };
        // Each row is named from the statement's first 40 characters and expects all three forms
        // to equal the input; the last two entries show that text after an unclosed quote is left
        // as it is.
        for (const QString &sql : untouched)
            QTest::newRow(qPrintable("keeps " + sql.left(40))) << sql << sql << sql;
    }
    void concatenation()
    {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        QFETCH(QString, mysql);
        QCOMPARE(JetToSqlite(jet), sqlite);
        // The two-argument CleanSQL is given the MySQL dialect directly rather than through
        // gSQLDialect.
        QCOMPARE(CleanSQL(jet, SQLDialectMySQL), mysql);
    }
};

ZV_TEST_GUILESS_MAIN(TestSqlDialect)
#include "tst_sqldialect.moc"
