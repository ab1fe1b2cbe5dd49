/*
 * Checks that SchemaForMariaDb rewrites SQLite-style statement text into the MariaDB dialect, with
 * one data row per case pairing an input with the exact text expected back. The rows cover the
 * type rewrites, AUTOINCREMENT, dropped NOCASE collations and backtick quoting of bracketed or
 * double-quoted names. They also cover what must stay as it is: string literals, comments and
 * words that only contain a keyword.
 */
#include "platform/schemadialect.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

class TestSchemaDialect : public QObject {
    Q_OBJECT
private slots:
    void mariaDb_data()
    {
        QTest::addColumn<QString>("sqlite");
        QTest::addColumn<QString>("mariaDb");
        // Case and spacing around the size do not matter, so "text (5) collate nocase" becomes
        // VARCHAR(5) just as the upper-case form does.
        QTest::newRow("sized text without case")
            << "CREATE TABLE T (A TEXT(20) COLLATE NOCASE NOT NULL, B text (5) collate nocase)"
            << "CREATE TABLE T (A VARCHAR(20) NOT NULL, B VARCHAR(5))";
        // Only TEXT with a size turns into VARCHAR; bare TEXT keeps its type and loses just the
        // collation.
        QTest::newRow("long text stays text") << "CREATE TABLE T (Review TEXT COLLATE NOCASE)"
                                              << "CREATE TABLE T (Review TEXT)";
        QTest::newRow("counter") << "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, N SMALLINT)"
                                 << "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTO_INCREMENT, N SMALLINT)";
        QTest::newRow("yes/no and currency")
            << "CREATE TABLE T (Mono YESNO NOT NULL DEFAULT 0, Price CURRENCY)"
            << "CREATE TABLE T (Mono SMALLINT NOT NULL DEFAULT 0, Price DECIMAL(19,4))";
        QTest::newRow("dates and times unchanged") << "CREATE TABLE T (D DATE, T TIME, DT DATETIME)"
                                                   << "CREATE TABLE T (D DATE, T TIME, DT DATETIME)";
        QTest::newRow("bracketed names") << "CREATE TABLE [LP's] ([#Disks] SMALLINT, [Artist/Composer] TEXT(9))"
                                         << "CREATE TABLE `LP's` (`#Disks` SMALLINT, `Artist/Composer` VARCHAR(9))";
        QTest::newRow("double-quoted name") << "SELECT \"B&W\" FROM DVDs"
                                            << "SELECT `B&W` FROM DVDs";
        // A type word inside brackets is a name, so it is only quoted, while the bare type after
        // it is still rewritten.
        QTest::newRow("bracketed type word kept") << "CREATE TABLE T ([Currency] CURRENCY, [Yesno] YESNO)"
                                                  << "CREATE TABLE T (`Currency` DECIMAL(19,4), `Yesno` SMALLINT)";
        QTest::newRow("literal untouched")
            << "INSERT INTO T VALUES ('TEXT(5) COLLATE NOCASE [x] YESNO', 'Children''s', '')"
            << "INSERT INTO T VALUES ('TEXT(5) COLLATE NOCASE [x] YESNO', 'Children''s', '')";
        // The one change expected inside a literal is that each backslash is doubled.
        QTest::newRow("backslash in literal") << "INSERT INTO T VALUES ('Rock\\Album\\')"
                                              << "INSERT INTO T VALUES ('Rock\\\\Album\\\\')";
        QTest::newRow("comments untouched") << "-- [LP's] YESNO\nCREATE TABLE T (A YESNO) /* it's TEXT(5) */;"
                                            << "-- [LP's] YESNO\nCREATE TABLE T (A SMALLINT) /* it's TEXT(5) */;";
        // Rewrites match whole words only, so YESNOX, MYTEXT and NOCASEX come back unchanged.
        QTest::newRow("word parts untouched") << "CREATE TABLE T (YESNOX INTEGER, MYTEXT SMALLINT, NOCASEX INTEGER)"
                                              << "CREATE TABLE T (YESNOX INTEGER, MYTEXT SMALLINT, NOCASEX INTEGER)";
    }
    void mariaDb()
    {
        QFETCH(QString, sqlite);
        QFETCH(QString, mariaDb);
        QCOMPARE(SchemaForMariaDb(sqlite), mariaDb);
    }
};

ZV_TEST_GUILESS_MAIN(TestSchemaDialect)
#include "tst_schemadialect.moc"
