/*
 * Checks JetToSqlite, which rewrites Jet SQL text into SQLite SQL, through one data-driven pair of
 * slots: rewrite_data adds rows of input and expected output, and rewrite runs once per row and
 * compares the whole result. The rows cover date and time literals between hashes, TRUE and FALSE,
 * Left and Right calls, DISTINCTROW, DELETE with a star, isnull and DDL type names. A last slot
 * checks that JetToSqliteStatements gives one statement per added column.
 */
#include "platform/jetdialect.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

// The Jet-to-SQLite rewrite, case by case; the second half are texts it must leave alone.
class TestJetDialect : public QObject {
    Q_OBJECT
private slots:
    void rewrite_data()
    {
        QTest::addColumn<QString>("jet");
        QTest::addColumn<QString>("sqlite");
        // The literal is read month first, so 03/07/2026 is the 7th of March and comes out in ISO
        // order as a quoted text.
        QTest::newRow("date literal") << "SELECT * FROM MyCDs WHERE PurchaseDate >= #03/07/2026#"
                                      << "SELECT * FROM MyCDs WHERE PurchaseDate >= '2026-03-07'";
        // The two-digit year 26 becomes 2026, and the one-digit month and day gain a leading zero.
        QTest::newRow("date literal short") << "WHERE d = #3/7/26#"
                                            << "WHERE d = '2026-03-07'";
        QTest::newRow("date and time literal") << "WHERE d < #12/31/1999 23:59:58#"
                                               << "WHERE d < '1999-12-31 23:59:58'";
        // 2:05 PM gains 12 hours to become 14:05, and the missing seconds are written as :00.
        QTest::newRow("date and time pm") << "WHERE d = #03/07/2026 2:05 PM#"
                                          << "WHERE d = '2026-03-07 14:05:00'";
        // A time with no date stays a time alone, and the hour 0 is padded to 00.
        QTest::newRow("time literal") << "WHERE t = #0:04:35#"
                                      << "WHERE t = '00:04:35'";
        QTest::newRow("between dates") << "WHERE d BETWEEN #1/1/2026# AND #1/31/2026#"
                                       << "WHERE d BETWEEN '2026-01-01' AND '2026-01-31'";
        // FALSE becomes 0, and True in any letter case becomes -1, as the next row shows.
        QTest::newRow("false") << "SELECT Type, Description FROM CDType WHERE IsInactive = FALSE ORDER BY Description"
                               << "SELECT Type, Description FROM CDType WHERE IsInactive = 0 ORDER BY Description";
        QTest::newRow("true any case") << "WHERE IsSupported=True"
                                       << "WHERE IsSupported=-1";
        // Only calls are renamed, even with a blank before the parenthesis, and the LEFT of LEFT
        // JOIN is kept.
        QTest::newRow("left and right calls")
            << "SELECT Right(a, 2), Left (b, 1) FROM x LEFT JOIN y ON x.k = y.k"
            << "SELECT JetRight(a, 2), JetLeft (b, 1) FROM x LEFT JOIN y ON x.k = y.k";
        QTest::newRow("distinctrow") << "SELECT DISTINCTROW [Artist/Composer] AS Artist FROM ZORVAK"
                                     << "SELECT DISTINCT [Artist/Composer] AS Artist FROM ZORVAK";
        // The trailing blank survives, so only the star is dropped and nothing else is touched.
        QTest::newRow("delete star") << "DELETE * FROM CDTitles WHERE CDNUMBER = 'A1' "
                                     << "DELETE FROM CDTitles WHERE CDNUMBER = 'A1' ";
        QTest::newRow("delete table star") << "DELETE CDTitles.* FROM CDTitles"
                                           << "DELETE FROM CDTitles";
        // isnull(x) becomes (x IS NULL), in parentheses so that it stays one term inside the OR.
        QTest::newRow("isnull") << "SELECT * FROM FormFieldsDisabled WHERE FormName='MainMenu' AND (TabNumber= 1 OR "
                                   "isnull(TabNumber)) ORDER BY FieldSequence;"
                                << "SELECT * FROM FormFieldsDisabled WHERE FormName='MainMenu' AND (TabNumber= 1 OR "
                                   "(TabNumber IS NULL)) ORDER BY FieldSequence;";
        // COUNTER becomes INTEGER PRIMARY KEY AUTOINCREMENT, and TEXT and MEMO gain COLLATE
        // NOCASE, placed before NOT NULL. YESNO becomes BOOLEAN, CURRENCY and SINGLE become REAL,
        // LONG, SHORT and BYTE become INTEGER, and DATETIME and DOUBLE stay as they are.
        QTest::newRow("ddl create") << "CREATE TABLE T (ID COUNTER PRIMARY KEY, Name TEXT(50) NOT NULL, Notes MEMO, "
                                       "Flag YESNO, Price CURRENCY, D DATETIME, N LONG, S SHORT, B BYTE, X DOUBLE, "
                                       "Y SINGLE, CONSTRAINT u UNIQUE (Name))"
                                    << "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT(50) COLLATE "
                                       "NOCASE NOT NULL, Notes TEXT COLLATE NOCASE, Flag BOOLEAN, Price REAL, D "
                                       "DATETIME, N INTEGER, S INTEGER, B INTEGER, X DOUBLE, Y REAL, CONSTRAINT u "
                                       "UNIQUE (Name))";
        // The named primary key constraint is folded into SQLite's own key clause, and the name pk
        // is lost.
        QTest::newRow("ddl counter constraint") << "CREATE TABLE T (ID AUTOINCREMENT CONSTRAINT pk PRIMARY KEY)"
                                                << "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT)";
        QTest::newRow("ddl yes/no default") << "CREATE TABLE T (Flag YESNO DEFAULT False)"
                                            << "CREATE TABLE T (Flag BOOLEAN DEFAULT 0)";
        QTest::newRow("alter add yesno") << "ALTER TABLE [ZORVAK] ADD HasArtwork YESNO "
                                         << "ALTER TABLE [ZORVAK] ADD HasArtwork BOOLEAN ";
        QTest::newRow("alter add datetime") << "ALTER TABLE [CDSTORE] ADD UpdateDate DATETIME "
                                            << "ALTER TABLE [CDSTORE] ADD UpdateDate DATETIME ";
        // SQLite's ALTER TABLE adds one column per statement, so two added columns become two
        // statements joined by a semicolon.
        QTest::newRow("alter add two columns") << "ALTER TABLE [DVDs] ADD BlueRay YESNO, Mono YESNO"
                                               << "ALTER TABLE [DVDs] ADD BlueRay BOOLEAN; ALTER TABLE [DVDs] ADD "
                                                  "Mono BOOLEAN";
        QTest::newRow("alter add column text") << "ALTER TABLE t ADD COLUMN Note TEXT(20)"
                                               << "ALTER TABLE t ADD COLUMN Note TEXT(20) COLLATE NOCASE";

        // Left alone.
        const QStringList untouched = {
            "SELECT * FROM t WHERE a = 'True & False'",
            "SELECT * FROM t WHERE a = 'It''s #1/2/2000# & true'",
            "SELECT * FROM t WHERE a = 'DELETE * FROM x' OR b = 'isnull(c)'",
            "SELECT * FROM t WHERE a = 'C:\\Music\\' AND b = '\\'",
            "SELECT [B&W], [True], \"False\" FROM DVDs",
            "SELECT t.True, untrue, falsehood FROM t",
            "SELECT [#Disks] FROM ZORVAK WHERE [SPAR Code] = 'DDD'",
            "SELECT Text, Date, Long FROM t",
            "SELECT MAX(ID) + 1 AS MaxID FROM CDSTORE;",
            "SELECT DISTINCT CDTYPE.Type FROM CDTYPE LEFT JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type WHERE Zorvak.Type "
            "Is Not Null ORDER BY CDTYPE.Description",
            "INSERT INTO \"t\" (\"a\", \"b\") VALUES (?, ?)",
            "SELECT * FROM t WHERE a = 'unterminated & true",
            "SELECT a FROM t WHERE b = #not a date#",
        };
        // Each kept text is its own row and expects itself back. The texts cover quoted text with
        // doubled quotes, backslashes that do not escape, bracketed and double-quoted names, words
        // that only contain true or false, an unterminated quote and a hash pair that holds no
        // date. Row names are cut to 40 characters.
        for (const QString &sql : untouched)
            QTest::newRow(qPrintable(QStringLiteral("keeps ") + sql.left(40))) << sql << sql;
    }
    void rewrite()
    {
        QFETCH(QString, jet);
        QFETCH(QString, sqlite);
        // The compare is exact, so a changed blank or letter case fails the row.
        QCOMPARE(JetToSqlite(jet), sqlite);
    }

    void severalStatementsForSeveralColumns()
    {
        // A trailing semicolon and blank do not count as a second, empty statement.
        QCOMPARE(JetToSqliteStatements(QStringLiteral("ALTER TABLE [DVDs] ADD BlueRay YESNO, Mono YESNO")).size(), 2);
        QCOMPARE(JetToSqliteStatements(QStringLiteral("SELECT 1; ")).size(), 1);
    }
};

ZV_TEST_GUILESS_MAIN(TestJetDialect)
#include "tst_jetdialect.moc"
