// Connection strings of the catalogue, the dialect they name and the rewrite for that dialect.
#include "core/connectstring.h"
#include "core/sqldialect.h"

#include <QTest>

using namespace zorvaks;

class TestSqlDialect : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { ResetSqlDialect(); }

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

        QTest::newRow("jet 3.51, no password") << 1 << "/data/ZorvaksDB.mdb"
                                               << ""
                                               << "srv"
                                               << "me"
                                               << ""
                                               << "Provider=Microsoft.Jet.OLEDB.3.51;Persist Security Info=False;Data "
                                                  "Source=/data/ZorvaksDB.mdb;Mode=ReadWrite"
                                               << "/data/ZorvaksDB.mdb";
        QTest::newRow("jet 4.0 with password")
            << 2 << "/data/Z.mdb"
            << "pw"
            << ""
            << ""
            << ""
            << "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=/data/Z.mdb;"
               "JET OLEDB:Database Password=pw;Mode=ReadWrite"
            << "/data/Z.mdb";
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
        QTest::newRow("oracle ignores the data source")
            << 4 << "ignored"
            << "pw"
            << "orasrv"
            << "me"
            << ""
            << "Provider=MSDAORA.1;Password=pw;User ID=me;Data Source=orasrv;Persist Security Info=True"
            << "orasrv";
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
        QTest::newRow("server, any letter case") << sqlServer << "server="
                                                 << "srv1";
        QTest::newRow("server on jet") << jet << "Server="
                                       << "";
        QTest::newRow("data source") << jet << "data source="
                                     << "/d/Z.mdb";
        QTest::newRow("braces kept") << sqlServer << "driver="
                                     << "{SQL Server}";
        QTest::newRow("database") << sqlServer << "database="
                                  << "music";
        QTest::newRow("UID") << sqlServer << "UID="
                             << "me";
        QTest::newRow("ID is not inside UID") << sqlServer << "ID="
                                              << "";
        QTest::newRow("last value without semicolon") << jet << "mode="
                                                      << "ReadWrite";
        QTest::newRow("empty string") << ""
                                      << "provider="
                                      << "";
        QTest::newRow("blank kept") << "UID= me ;"
                                    << "UID="
                                    << " me ";
        QTest::newRow("braced value holding a key") << "UID=me;PWD={a;SERVER=evil};DRIVER={SQL Server};SERVER=good;"
                                                    << "server="
                                                    << "good";
        QTest::newRow("braced password") << "UID=me;PWD={a;b}}c};"
                                         << "pwd="
                                         << "{a;b}}c}";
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
        QTest::newRow("empty") << "";
    }
    void quotingRoundTrips()
    {
        QFETCH(QString, value);
        QString db = "db";
        const QString connect = BuildConnectionString(ProviderOdbc, db, value, "s", value, "D");
        QCOMPARE(UnquoteConnectValue(ParseDBConnect(connect, "PWD=")), value);
        QCOMPARE(UnquoteConnectValue(ParseDBConnect(connect, "UID=")), value);
        QCOMPARE(ParseDBConnect(connect, "OPTION="), QString("165932"));
    }

    void dialect_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<int>("dialect");
        QTest::newRow("no string") << "" << int(SQLDialectUnnamed);
        QTest::newRow("jet") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x;" << int(SQLDialectJet);
        QTest::newRow("jet in lower case")
            << "Provider=microsoft.jet.oledb.4.0;Data Source=x;" << int(SQLDialectUnnamed);
        QTest::newRow("oracle") << "Provider=MSDAORA.1;Password=p;" << int(SQLDialectOracle);
        QTest::newRow("mysql driver") << "DRIVER={MySQL ODBC 3.51 Driver};SERVER=s;" << int(SQLDialectMySQL);
        QTest::newRow("mysql any case") << "driver=mysql;" << int(SQLDialectMySQL);
        QTest::newRow("mariadb driver") << "DRIVER=MariaDB Unicode;SERVER=s;" << int(SQLDialectMySQL);
        QTest::newRow("sql server") << "UID=;PWD=;DRIVER={SQL Server};SERVER=s;" << int(SQLDialectUnnamed);
        QTest::newRow("provider wins over driver") << "Provider=MSDAORA;DRIVER=MySQL;" << int(SQLDialectOracle);
    }
    void dialect()
    {
        QFETCH(QString, connect);
        QFETCH(int, dialect);
        SetSQLGlobals(QStringLiteral("Provider=MSDAORA.1;")); // a stale value must not survive
        SetSQLGlobals(connect);
        QCOMPARE(gSQLDialect, dialect);
        QCOMPARE(gWildcardMany, QString("%"));
        QCOMPARE(gWildcardOne, QString("_"));
    }

    void cleanSql_data()
    {
        QTest::addColumn<int>("dialect");
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("expected");
        const int my = SQLDialectMySQL;

        QTest::newRow("before the dialect is known") << int(SQLDialectNone) << "SELECT 1"
                                                     << "";
        QTest::newRow("jet unchanged") << int(SQLDialectJet) << "SELECT [Title] FROM ZORVAK;"
                                       << "SELECT [Title] FROM ZORVAK;";
        QTest::newRow("unnamed unchanged") << int(SQLDialectUnnamed) << "SELECT [a] + 'b'"
                                           << "SELECT [a] + 'b'";

        QTest::newRow("oracle") << int(SQLDialectOracle) << "SELECT [SPAR Code] FROM CDSPAR;"
                                << "SELECT SPAR Code FROM CDSPAR";
        QTest::newRow("oracle keeps quoted text") << int(SQLDialectOracle) << "SELECT x FROM t WHERE a = '[x];'"
                                                  << "SELECT x FROM t WHERE a = '[x];'";

        QTest::newRow("mysql brackets and false") << my << "SELECT [Title] FROM ZORVAK WHERE IsInactive = FALSE"
                                                  << "SELECT Title FROM ZORVAK WHERE IsInactive = 0";
        QTest::newRow("mysql concat with alias") << my << "SELECT ID, Title + ' - ' + Label AS Name FROM ZORVAK"
                                                 << "SELECT ID, concat(Title , ' - ' , Label) AS Name FROM ZORVAK";
        QTest::newRow("mysql concat without alias") << my << "SELECT ID, Title & ' ' & Label FROM ZORVAK"
                                                    << "SELECT ID, concat(Title , ' ' , Label) FROM ZORVAK";
        QTest::newRow("mysql true") << my
                                    << "SELECT Title FROM [LP's] WHERE LEN(LPNumber)>0 AND OnCD = true ORDER BY Title"
                                    << "SELECT Title FROM `LP's` WHERE LEN(LPNumber)>0 AND OnCD = -1 ORDER BY Title";
        QTest::newRow("mysql words holding true") << my << "SELECT untrue, falsehood FROM t"
                                                  << "SELECT untrue, falsehood FROM t";
        QTest::newRow("mysql quoted text survives")
            << my << "SELECT x FROM t WHERE a = 'untrue [x] + 1 & y' AND b = \"false\""
            << "SELECT x FROM t WHERE a = 'untrue [x] + 1 & y' AND b = \"false\"";
        QTest::newRow("mysql doubled quote in text") << my << "SELECT x FROM t WHERE a = 'it''s true & more'"
                                                     << "SELECT x FROM t WHERE a = 'it''s true & more'";
        QTest::newRow("mysql addition stays") << my << "SELECT MAX(ID) + 1 AS MaxID FROM CDSTORE;"
                                              << "SELECT MAX(ID) + 1 AS MaxID FROM CDSTORE;";
        QTest::newRow("mysql date key range")
            << my << "SELECT MAX(ID) + 1 AS MaxID FROM CDSTORE WHERE ID > 2026010200 AND ID < 2026010299;"
            << "SELECT MAX(ID) + 1 AS MaxID FROM CDSTORE WHERE ID > 2026010200 AND ID < 2026010299;";
        QTest::newRow("mysql numeric function") << my << "SELECT Len(Title) + Count(x) AS n FROM t"
                                                << "SELECT Len(Title) + Count(x) AS n FROM t";
        QTest::newRow("mysql concat inside a function") << my << "SELECT Trim(First + ' ' + Last) AS Name FROM t"
                                                        << "SELECT Trim(concat(First , ' ' , Last)) AS Name FROM t";
        QTest::newRow("mysql concat of functions") << my << "SELECT Trim(a) & Trim(b) FROM t"
                                                   << "SELECT concat(Trim(a) , Trim(b)) FROM t";
        QTest::newRow("mysql concat in where") << my << "SELECT a FROM t WHERE a & b = 'xy'"
                                               << "SELECT a FROM t WHERE concat(a , b) = 'xy'";
        QTest::newRow("mysql odd names in backquotes")
            << my << "SELECT [SPAR Code], [Artist/Composer], [#Disks], [B&W] FROM CDSPAR"
            << "SELECT `SPAR Code`, `Artist/Composer`, `#Disks`, `B&W` FROM CDSPAR";
        QTest::newRow("mysql ampersand in a bracketed name is no operator") << my << "SELECT [B&W] + 1 AS x FROM DVDs"
                                                                            << "SELECT `B&W` + 1 AS x FROM DVDs";
        QTest::newRow("mysql version gate") << my << "SELECT * FROM INIFile WHERE ProgramName = 'zor&vaks'"
                                            << "SELECT * FROM INIFile WHERE ProgramName = 'zor&vaks'";
        QTest::newRow("mysql qualified names") << my
                                               << "SELECT DISTINCT CDTYPE.Type, CDTYPE.Description FROM CDTYPE LEFT "
                                                  "JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type"
                                               << "SELECT DISTINCT CDTYPE.Type, CDTYPE.Description FROM CDTYPE LEFT "
                                                  "JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type";
        QTest::newRow("mysql unterminated quote kept") << my << "SELECT 'a + b"
                                                       << "SELECT 'a + b";
    }
    void cleanSql()
    {
        QFETCH(int, dialect);
        QFETCH(QString, statement);
        QFETCH(QString, expected);
        gSQLDialect = dialect;
        QCOMPARE(CleanSQL(statement), expected);
    }
};

QTEST_GUILESS_MAIN(TestSqlDialect)
#include "tst_sqldialect.moc"
