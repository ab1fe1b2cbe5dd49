/*
 * Tests Connection and Recordset over a SQLite file that is opened through a Jet connection
 * string. They cover connection-string parsing, strings that are refused, how back-end failures
 * map to VB error numbers, Jet syntax and functions run on SQLite, bound values, nested
 * transactions and side connections. Each test gets a fresh fixture from init, built from kSchema,
 * and cleanup drops it along with its folder. Results are checked through the layer, or through
 * fixture->scalar, which reads the file on its own connection so that only what reached the file
 * counts.
 */
#include "platform/adodb.h"
#include "platform/connectstring.h"
#include "platform/dberror.h"
#include "platform/vberror.h"
#include "sqlitefixture.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace zorvaks;
using zorvaks::test::SqliteFixture;
using zorvaks::test::vbErrorOf;

namespace {

// Text columns use COLLATE NOCASE so compares ignore case. The duplicate-key case ('a1' against
// 'A1') and the 'WALL' lookup depend on this. HasArtwork stores true as -1. B2 has no artist and
// C3 has no Type, which the Null, isnull and right-join cases rely on. The quote in [LP's]
// exercises bracketed names.
const char *const kSchema = R"(
CREATE TABLE ZORVAK (CDNumber TEXT COLLATE NOCASE PRIMARY KEY, Title TEXT COLLATE NOCASE,
    [Artist/Composer] TEXT COLLATE NOCASE, ArticleTitle INTEGER, Type INTEGER, HasArtwork BOOLEAN);
INSERT INTO ZORVAK VALUES ('A1', 'Wall', 'Pink Floyd', 2, 1, -1);
INSERT INTO ZORVAK VALUES ('B2', 'Blue', NULL, NULL, 1, 0);
INSERT INTO ZORVAK VALUES ('C3', 'Rainbow', 'Judy', 1, NULL, 0);
CREATE TABLE CDTYPE (Type INTEGER PRIMARY KEY, Description TEXT COLLATE NOCASE);
INSERT INTO CDTYPE VALUES (1, 'Rock');
INSERT INTO CDTYPE VALUES (2, 'Jazz');
CREATE TABLE [LP's] (LPNumber TEXT, Title TEXT, OnCD BOOLEAN);
INSERT INTO [LP's] VALUES ('L1', 'Vinyl', 0);
)";

// Returns the first field of the row the recordset is on right after opening, which is the first
// row of the result.
QVariant scalar(Connection &cn, const QString &sql)
{
    Recordset rs;
    rs.Open(sql, cn);
    return rs.Fields(0);
}

} // namespace

class TestConnection : public QObject {
    Q_OBJECT

    std::unique_ptr<SqliteFixture> fixture;

private slots:
    // Several tests change rows, so every test starts again from the three ZORVAK rows.
    void init()
    {
        fixture = std::make_unique<SqliteFixture>(QString::fromUtf8(kSchema));
        QVERIFY(fixture->isValid());
    }
    void cleanup() { fixture.reset(); }

    // Keys match whole and ignore case, so "ID" does not find UID. A braced value keeps its
    // semicolons, and "}}" inside braces becomes one "}". Spaces around a value are trimmed, so "
    // box " gives "box". A part with no "=", such as junk, is not stored.
    void connectStringKeysInAnyCase()
    {
        const ConnectString cs(QStringLiteral("UID=me;PWD={se;cr}}et};DRIVER={SQL Server};SERVER= box ;"
                                              "DATABASE=cat;junk;Data Source=/x y/z.mdb"));
        QCOMPARE(cs.value(QStringLiteral("pwd")), QStringLiteral("se;cr}et"));
        QCOMPARE(cs.value(QStringLiteral("Driver")), QStringLiteral("SQL Server"));
        QCOMPARE(cs.value(QStringLiteral("server")), QStringLiteral("box"));
        QCOMPARE(cs.value(QStringLiteral("data source")), QStringLiteral("/x y/z.mdb"));
        QCOMPARE(cs.value(QStringLiteral("ID")), QString());
        QVERIFY(!cs.contains(QStringLiteral("junk")));
        QCOMPARE(withoutTrailingSemicolon(QStringLiteral("A=1;B=2; ")), QStringLiteral("A=1;B=2"));
    }

    // The update counts two changed rows because A1 and B2 have Type 1. The count is then read
    // through the fixture, to show the change reached the file. Opening an open connection gives
    // ObjectOpen, and Execute after Close gives ObjectClosed.
    void opensTheJetFileReadWrite()
    {
        Connection cn;
        cn.ConnectionTimeout = 30;
        cn.Open(fixture->connectString());
        QCOMPARE(cn.State(), int(adStateOpen));
        QCOMPARE(cn.backEnd(), BackEnd::Jet);
        QCOMPARE(cn.Execute(QStringLiteral("UPDATE ZORVAK SET Type = 2 WHERE Type = 1")), 2);
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ZORVAK WHERE Type = 2")).toInt(), 2);
        QCOMPARE(vbErrorOf([&] { cn.Open(); }), VbErr::ObjectOpen);
        cn.Close();
        QCOMPARE(cn.State(), int(adStateClosed));
        QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("DELETE FROM ZORVAK")); }), VbErr::ObjectClosed);
    }

    // A plain SQLite open would create a missing file. Here the open must fail with
    // CouldNotFindFile, quote the path in its text, leave no file behind and leave the connection
    // closed.
    void missingFileIsNamedAndNotCreated()
    {
        const QString missing = fixture->folder() + QStringLiteral("/Gone Away.mdb");
        Connection cn;
        QString text;
        QCOMPARE(vbErrorOf(
                     [&] {
                         cn.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;"
                                                "Data Source=%1;Mode=ReadWrite")
                                     .arg(missing));
                     },
                     &text),
                 VbErr::CouldNotFindFile);
        QVERIFY2(text.contains(missing), qPrintable(text));
        QVERIFY(!QFile::exists(missing));
        QCOMPARE(cn.State(), int(adStateClosed));
    }

    // Every row must fail with ProviderFailure. The last column is a piece the error text must
    // contain. The ODBC row's empty piece checks only the number, since every text contains the
    // empty string.
    void refusedConnectionStrings_data()
    {
        QTest::addColumn<QString>("connectString");
        QTest::addColumn<QString>("inText");
        QTest::newRow("oracle") << "Provider=MSDAORA.1;Password=p;User ID=u;Data Source=srv;Persist Security Info=True"
                                << "not available on Linux";
        QTest::newRow("unknown provider") << "Provider=SQLOLEDB;Data Source=x"
                                          << "SQLOLEDB";
        QTest::newRow("empty") << ""
                               << "no provider";
        QTest::newRow("jet without file") << "Provider=Microsoft.Jet.OLEDB.4.0;Mode=ReadWrite"
                                          << "Data Source";
        QTest::newRow("missing odbc driver") << "DRIVER={No Such Driver};SERVER=127.0.0.1;DATABASE=x;"
                                             << "";
    }
    void refusedConnectionStrings()
    {
        QFETCH(QString, connectString);
        QFETCH(QString, inText);
        Connection cn;
        QString text;
        QCOMPARE(vbErrorOf([&] { cn.Open(connectString); }, &text), VbErr::ProviderFailure);
        QVERIFY2(text.contains(inText, Qt::CaseInsensitive), qPrintable(text));
        QCOMPARE(cn.State(), int(adStateClosed));
    }

    // With Mode=Read, reads still work and see all three rows, while a write gives
    // DatabaseReadOnly instead of changing the file.
    void readOnlyMode()
    {
        Connection cn;
        cn.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Mode=Read").arg(fixture->path()));
        QCOMPARE(scalar(cn, QStringLiteral("SELECT COUNT(*) FROM ZORVAK")).toInt(), 3);
        QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("DELETE FROM ZORVAK")); }), VbErr::DatabaseReadOnly);
    }

    // What stops a write or a read of a catalogue file in daily use arrives as its own number, so
    // that the windows can say it in words instead of ending the program.
    void refusalsOfTheFile_data()
    {
        // Each row names a fault to stage and the VB number the layer must report for the same
        // UPDATE, or for a read in the damaged-file cases.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("number");
        QTest::newRow("locked by another program") << "locked" << VbErr::DatabaseLocked;
        QTest::newRow("write-protected file") << "read-only" << VbErr::DatabaseReadOnly;
        // As in a folder the user may not write: the journal beside the file cannot be made.
        QTest::newRow("no journal in the folder") << "no journal" << VbErr::DatabaseReadOnly;
        QTest::newRow("disk full") << "full" << VbErr::DiskFull;
        QTest::newRow("file deleted while open") << "deleted" << VbErr::CouldNotFindFile;
        QTest::newRow("garbage pages") << "garbage" << VbErr::DatabaseDamaged;
        QTest::newRow("truncated") << "truncated" << VbErr::DatabaseDamaged;
        QTest::newRow("constraint is no refusal") << "not null" << VbErr::ProviderFailure;
    }
    // holder is a second Qt connection on the same file. It takes the exclusive lock, or creates a
    // table, without going through the layer.
    void refusalsOfTheFile()
    {
        QFETCH(QString, fault);
        QFETCH(int, number);
        const QString write = QStringLiteral("UPDATE ZORVAK SET Title = 'New' WHERE CDNumber = 'A1'");
        QString sql = write;
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(fixture->path());
        QVERIFY(holder.open());
        {
            QSqlQuery lock(holder);
            Connection cn;
            cn.ConnectionTimeout = 30; // the catalogue's: a lock is still waited for only briefly
            // Permissions are removed before cn.Open, so the layer opens a file that is already
            // read-only.
            if (fault == u"read-only")
                QVERIFY(QFile::setPermissions(fixture->path(), QFile::ReadOwner | QFile::ReadGroup));
            cn.Open(fixture->connectString());
            if (fault == u"locked") {
                QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
            } else if (fault == u"full") {
                // Capping max_page_count at the current page count stops the file from growing.
                // Three titles of 20000 characters each then need pages it cannot get, which gives
                // DiskFull.
                QSqlQuery pragma(cn.database());
                QVERIFY(pragma.exec(QStringLiteral("PRAGMA page_count")) && pragma.next());
                QVERIFY(pragma.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pragma.value(0).toInt())));
                sql = QStringLiteral("UPDATE ZORVAK SET Title = '%1'").arg(QString(20000, u'x'));
            } else if (fault == u"no journal") {
                // A link to nowhere in its place refuses the journal to any user, root too.
                QVERIFY(QFile::link(fixture->path() + QStringLiteral(".nowhere/journal"),
                                    fixture->path() + QStringLiteral("-journal")));
            } else if (fault == u"deleted") {
                // The file is removed while cn is still open on it, and the next write must report
                // CouldNotFindFile.
                QVERIFY(QFile::remove(fixture->path()));
            } else if (fault == u"garbage" || fault == u"truncated") {
                // Both connections are closed before the bytes change. The file is then
                // overwritten with the same number of bytes, or cut to 600 bytes, and opened
                // again. The damage shows on the read that follows.
                holder.close();
                cn.Close();
                QFile file(fixture->path());
                QVERIFY(file.open(QIODevice::ReadWrite));
                if (fault == u"garbage") {
                    file.write(QByteArray(int(file.size()), '\x5a'));
                } else {
                    QVERIFY(file.resize(600));
                }
                file.close();
                cn.Open(fixture->connectString());
                sql = QStringLiteral("SELECT COUNT(*) FROM ZORVAK");
            } else if (fault == u"not null") {
                // A constraint failure must stay ProviderFailure, so it is not taken for a refusal
                // of the file.
                QVERIFY(holder.exec(QStringLiteral("CREATE TABLE Strict (A TEXT NOT NULL)")).lastError().type() ==
                        QSqlError::NoError);
                sql = QStringLiteral("INSERT INTO Strict (A) VALUES (NULL)");
            }
            // Whatever the fault, the error must arrive in well under the 30 s time-out, because
            // the 15 s bound would fail a full wait.
            QElapsedTimer waited;
            waited.start();
            QCOMPARE(vbErrorOf([&] { cn.Execute(sql); }), number);
            // Never the window frozen for the 30 s of the connection time-out.
            QVERIFY2(waited.elapsed() < 15000, qPrintable(QString::number(waited.elapsed())));
            // Rolling back frees the lock before lock, cn and holder go away.
            if (fault == u"locked")
                lock.exec(QStringLiteral("ROLLBACK"));
        }
        // The holder handle is dropped first because removeDatabase expects no QSqlDatabase to
        // still refer to the connection.
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }

    // Each row gives a statement, the VB number it must raise and a piece of the back end's text
    // that must survive in the description. The NOCASE key makes 'a1' collide with 'A1'.
    void statementErrorsCarryTheBackEndText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("inText");
        QTest::newRow("missing table") << "SELECT * FROM INI" << int(VbErr::TableNotFound) << "'INI'";
        QTest::newRow("missing column") << "SELECT BlueRay FROM [ZORVAK]" << int(VbErr::ColumnNotFound) << "BlueRay";
        QTest::newRow("syntax") << "SELECT FROM WHERE" << int(VbErr::ProviderFailure) << "syntax error";
        QTest::newRow("duplicate") << "INSERT INTO ZORVAK (CDNumber) VALUES ('a1')" << int(VbErr::DuplicateKey)
                                   << "duplicate values";
        QTest::newRow("not null is no duplicate")
            << "CREATE TABLE t (a TEXT NOT NULL); INSERT INTO t VALUES (NULL)" << int(VbErr::ProviderFailure) << "";
    }
    void statementErrorsCarryTheBackEndText()
    {
        QFETCH(QString, sql);
        QFETCH(int, number);
        QFETCH(QString, inText);
        Connection cn;
        cn.Open(fixture->connectString());
        // The SQL is split on "; ". The parts before the last run as setup, and only the last
        // statement is checked.
        const QStringList statements = sql.split(QStringLiteral("; "));
        for (int i = 0; i + 1 < statements.size(); ++i)
            cn.Execute(statements[i]);
        QString text;
        QCOMPARE(vbErrorOf([&] { cn.Execute(statements.last()); }, &text), number);
        QVERIFY2(text.contains(inText, Qt::CaseInsensitive), qPrintable(text));
    }

    // A column the statement names and its table lacks (an older catalogue in place of the file) is
    // named with its table: the one the back end's text names, else the statement's one table.
    void missingColumnNamesItsTable_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("table");
        QTest::newRow("read") << "SELECT BlueRay FROM [ZORVAK] WHERE CDNumber = 'a1'"
                              << "ZORVAK";
        QTest::newRow("read by an alias") << "SELECT Z.CDNumber FROM ZORVAK AS Z ORDER BY Z.BlueRay"
                                          << "ZORVAK";
        QTest::newRow("changed") << "UPDATE [ZORVAK] SET Title = 'x', BlueRay = True WHERE CDNumber = 'a1'"
                                 << "ZORVAK";
        QTest::newRow("added") << "INSERT INTO [LP's] (LPNumber, BlueRay) VALUES ('L1', True)"
                               << "LP's";
        QTest::newRow("deleted") << "DELETE * FROM ZORVAK WHERE BlueRay = True"
                                 << "ZORVAK";
        QTest::newRow("two tables: the column alone")
            << "SELECT ZORVAK.CDNumber FROM ZORVAK INNER JOIN [LP's] ON ZORVAK.CDNumber = [LP's].BlueRay"
            << "";
    }
    // Both Execute and Recordset.Open must report ColumnNotFound. MissingColumn must recover the
    // table and the column from the error text.
    void missingColumnNamesItsTable()
    {
        QFETCH(QString, sql);
        QFETCH(QString, table);
        Connection cn;
        cn.Open(fixture->connectString());
        QString text;
        QCOMPARE(vbErrorOf([&] { cn.Execute(sql); }, &text), VbErr::ColumnNotFound);
        // The extra parentheses keep the comma in the QPair type from splitting the macro's
        // arguments.
        QCOMPARE(MissingColumn(text), (QPair<QString, QString>(table, QStringLiteral("BlueRay"))));
        QCOMPARE(vbErrorOf([&] {
                     Recordset rs;
                     rs.Open(sql, cn);
                 }),
                 VbErr::ColumnNotFound);
    }

    // Bound values with quotes, &, backslashes, #date# and Jet keywords must reach the file
    // unchanged. So the statement rewriting never touches values passed apart from the SQL.
    void valuesNeverChangeTheStatement()
    {
        Connection cn;
        cn.Open(fixture->connectString());
        const QString value = QStringLiteral("It's True & False \\ #1/1/2000# isnull(x) DISTINCTROW");
        // Execute returns the number of rows changed, here one inserted row.
        QCOMPARE(cn.Execute(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title) VALUES (?, ?)"),
                            {QStringLiteral("Q1"), value}),
                 1);
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'Q1'")).toString(), value);
        // The same text as a quoted literal with its quote doubled.
        QCOMPARE(cn.Execute(QStringLiteral("UPDATE ZORVAK SET Title = 'It''s True & False \\ #1/1/2000#' WHERE "
                                           "CDNumber = 'Q1'")),
                 1);
        // Inside a literal, the doubled quote is stored as one quote, and the &, backslash and #…#
        // text are left as typed.
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'Q1'")).toString(),
                 QStringLiteral("It's True & False \\ #1/1/2000#"));
    }

    // Worked cases. B2 has a NULL artist, so & gives ": Blue". ArticleTitle 2 on A1 adds "The ".
    // True matches only A1's -1. The right join keeps C3 despite its NULL Type, so the count is 3.
    // #03/07/2026# reads month first. 'WALL' and '%AIN%' match without case ("Wall" and
    // "Rainbow").
    void jetStatementsRunOnSqlite_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("concatenation ignores Null")
            << "SELECT [Artist/Composer] & ': ' & Title FROM ZORVAK WHERE CDNumber = 'B2'"
            << ": Blue";
        QTest::newRow("article title")
            << "SELECT IIf([ArticleTitle]=1,'A ' & [Title],IIf([ArticleTitle]=2,'The ' & [Title],(IIf([ArticleTitle]=3,"
               "'An ' & [Title],[Title])))) AS FullTitle FROM ZORVAK WHERE CDNumber = 'A1'"
            << "The Wall";
        QTest::newRow("true") << "SELECT COUNT(*) FROM ZORVAK WHERE HasArtwork = True"
                              << "1";
        QTest::newRow("false and len") << "SELECT Title FROM [LP's] WHERE LEN(LPNumber)>0 AND OnCD = FALSE ORDER BY "
                                          "Title"
                                       << "Vinyl";
        QTest::newRow("isnull") << "SELECT COUNT(*) FROM ZORVAK WHERE isnull([Artist/Composer])"
                                << "1";
        QTest::newRow("distinctrow") << "SELECT DISTINCTROW COUNT(*) FROM ZORVAK"
                                     << "3";
        QTest::newRow("right join")
            << "SELECT DISTINCTROW COUNT(*) FROM CDTYPE RIGHT JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type"
            << "3";
        QTest::newRow("date literal") << "SELECT #03/07/2026#"
                                      << "2026-03-07";
        QTest::newRow("text compared without case") << "SELECT COUNT(*) FROM ZORVAK WHERE Title = 'WALL'"
                                                    << "1";
        QTest::newRow("like without case") << "SELECT COUNT(*) FROM ZORVAK WHERE Title LIKE '%AIN%'"
                                           << "1";
    }
    void jetStatementsRunOnSqlite()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        Connection cn;
        cn.Open(fixture->connectString());
        QCOMPARE(scalar(cn, sql).toString(), expected);
    }

    // Worked cases. CInt rounds a half to even (2.5 gives 2, 3.5 gives 4). Int rounds down (-2.5
    // gives -3) and Fix cuts toward zero (-2). Str leaves a leading space for the sign. InStr
    // ignores case and counts from 1. Weekday counts Sunday as 1, so Saturday 2026-03-07 gives 7.
    // DateSerial carries month 13 into the next year. CBool gives -1.
    void jetFunctions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("Len") << "Len('abc')" << QVariant(3);
        QTest::newRow("Len Null") << "Len(NULL)" << QVariant();
        QTest::newRow("Left") << "Left('abcdef', 2)" << QVariant("ab");
        QTest::newRow("Right") << "Right('abcdef', 2)" << QVariant("ef");
        QTest::newRow("Mid") << "Mid('abcdef', 2, 3)" << QVariant("bcd");
        QTest::newRow("Mid to end") << "Mid('abcdef', 3)" << QVariant("cdef");
        QTest::newRow("UCase") << "UCase('Grün')" << QVariant("GRÜN");
        QTest::newRow("LCase") << "LCase('ABC')" << QVariant("abc");
        QTest::newRow("Trim") << "Trim('  a b  ')" << QVariant("a b");
        QTest::newRow("IIf true") << "IIf(True, 'y', 'n')" << QVariant("y");
        QTest::newRow("IIf false") << "IIf(1 = 2, 'y', 'n')" << QVariant("n");
        QTest::newRow("Nz") << "Nz(NULL, 'x')" << QVariant("x");
        QTest::newRow("Nz empty") << "Nz(NULL)" << QVariant("");
        QTest::newRow("Nz value") << "Nz(5, 0)" << QVariant(5);
        QTest::newRow("Val") << "Val('12abc')" << QVariant(12);
        QTest::newRow("CStr") << "CStr(12)" << QVariant("12");
        QTest::newRow("CInt half to even") << "CInt(2.5)" << QVariant(2);
        QTest::newRow("CInt half up") << "CInt(3.5)" << QVariant(4);
        QTest::newRow("CLng text") << "CLng('42')" << QVariant(42);
        QTest::newRow("Int") << "Int(-2.5)" << QVariant(-3);
        QTest::newRow("Fix") << "Fix(-2.5)" << QVariant(-2);
        QTest::newRow("Str") << "Str(5)" << QVariant(" 5");
        QTest::newRow("InStr") << "InStr('Hello', 'LL')" << QVariant(3);
        QTest::newRow("InStr from") << "InStr(4, 'abcabc', 'a')" << QVariant(4);
        QTest::newRow("Year") << "Year('2026-03-07')" << QVariant(2026);
        QTest::newRow("Month") << "Month(#3/7/2026#)" << QVariant(3);
        QTest::newRow("Day") << "Day('2026-03-07 10:00:00')" << QVariant(7);
        QTest::newRow("Hour") << "Hour('14:05:09')" << QVariant(14);
        QTest::newRow("Minute") << "Minute('14:05:09')" << QVariant(5);
        QTest::newRow("Second") << "Second('14:05:09')" << QVariant(9);
        QTest::newRow("Weekday") << "Weekday('2026-03-07')" << QVariant(7);
        QTest::newRow("Format money") << "Format(1234.5, '$#,##0.00;($#,##0.00)')" << QVariant("$1,234.50");
        QTest::newRow("Format date") << "Format('2026-03-07', 'MM/DD/YYYY')" << QVariant("03/07/2026");
        QTest::newRow("Format no format") << "Format(2.0)" << QVariant("2");
        QTest::newRow("DateSerial carries") << "DateSerial(2026, 13, 1)" << QVariant("2027-01-01");
        QTest::newRow("DateValue") << "DateValue('3/7/2026 10:00')" << QVariant("2026-03-07");
        QTest::newRow("CDate") << "CDate('03/07/2026 2:05 PM')" << QVariant("2026-03-07 14:05:00");
        QTest::newRow("CBool") << "CBool(5)" << QVariant(-1);
        QTest::newRow("Space") << "Space(3) & 'x'" << QVariant("   x");
        QTest::newRow("Max") << "MAX(3, 4)" << QVariant(4);
    }
    void jetFunctions()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        Connection cn;
        cn.Open(fixture->connectString());
        const QVariant value = scalar(cn, QStringLiteral("SELECT ") + expression);
        // A null expectation requires a null result. Other results are compared as text, so
        // numbers and strings returned by the back end compare alike.
        if (expected.isNull())
            QVERIFY(value.isNull());
        else
            QCOMPARE(value.toString(), expected.toString());
    }

    void dateAndNowAreLocal()
    {
        Connection cn;
        cn.Open(fixture->connectString());
        // Date() must give today's local date. Now() must start with that date and a space before
        // the time.
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(scalar(cn, QStringLiteral("SELECT Date()")).toString(), today);
        QVERIFY(scalar(cn, QStringLiteral("SELECT Now()")).toString().startsWith(today + u' '));
    }

    // The column is first absent, and the error is ColumnNotFound. Then Jet column types (YESNO,
    // DATETIME with a trailing space, COUNTER, TEXT(20)) must be accepted. True is read back as
    // -1, and the date literal comes back as a QDateTime.
    void alterTableAddsYesNoColumns()
    {
        Connection cn;
        cn.Open(fixture->connectString());
        QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("SELECT BlueRay FROM [ZORVAK]")); }), VbErr::ColumnNotFound);
        cn.Execute(QStringLiteral("ALTER TABLE [ZORVAK] ADD BlueRay YESNO, Mono YESNO"));
        cn.Execute(QStringLiteral("ALTER TABLE [ZORVAK] ADD UpdateDate DATETIME "));
        cn.Execute(QStringLiteral("SELECT BlueRay FROM [ZORVAK]"));
        cn.Execute(QStringLiteral("UPDATE [ZORVAK] SET BlueRay = True, Mono = False, UpdateDate = #1/2/2026 3:04:05#"));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT BlueRay, Mono, UpdateDate FROM ZORVAK"), cn);
        QCOMPARE(rs.Fields(QStringLiteral("BlueRay")).toInt(), -1);
        QCOMPARE(rs.Fields(QStringLiteral("Mono")).toInt(), 0);
        QCOMPARE(rs.Fields(QStringLiteral("UpdateDate")), QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5))));
        cn.Execute(QStringLiteral("CREATE TABLE Extra (ID COUNTER PRIMARY KEY, Name TEXT(20))"));
        cn.Execute(QStringLiteral("INSERT INTO Extra (Name) VALUES ('abc')"));
        // COUNTER numbers the first row 1. A column made through the layer must also compare
        // without case, since 'ABC' finds 'abc'.
        QCOMPARE(scalar(cn, QStringLiteral("SELECT ID FROM Extra WHERE Name = 'ABC'")).toInt(), 1);
    }

    void shortLivedConnectionsBesideTheMainOne()
    {
        Connection main;
        main.Open(fixture->connectString());
        QStringList names{main.database().connectionName()};
        // Each filler is opened from main's connection string and must get its own Qt connection
        // name. It must still read the file while main stays open.
        for (int i = 0; i < 3; ++i) {
            Connection filler;
            filler.ConnectionTimeout = 30;
            filler.Open(main.ConnectionString);
            names << filler.database().connectionName();
            QCOMPARE(scalar(filler, QStringLiteral("SELECT COUNT(*) FROM CDTYPE")).toInt(), 2);
        }
        names.removeDuplicates();
        // Four distinct names are one for main and one for each of the three fillers. The last
        // name must be gone from Qt's registry once its filler went out of scope.
        QCOMPARE(names.size(), 4);
        QVERIFY(!QSqlDatabase::contains(names.last()));
        QCOMPARE(scalar(main, QStringLiteral("SELECT COUNT(*) FROM ZORVAK")).toInt(), 3);
    }

    // The file is held with an exclusive lock before the layer opens it. With a one-second
    // time-out, the write must wait and then give DatabaseLocked with "locked" in its text.
    void lockedFileWaitsOnlyTheTimeOut()
    {
        QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
        holder.setDatabaseName(fixture->path());
        QVERIFY(holder.open());
        QSqlQuery lock(holder);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        {
            Connection cn;
            cn.ConnectionTimeout = 1;
            cn.Open(fixture->connectString());
            QString text;
            QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("UPDATE ZORVAK SET Type = 3")); }, &text),
                     VbErr::DatabaseLocked);
            QVERIFY2(text.contains(QStringLiteral("locked")), qPrintable(text));
        }
        // The cleanup order matters: release the lock, drop the query, drop the handle, then
        // remove the connection.
        lock.exec(QStringLiteral("ROLLBACK"));
        lock = QSqlQuery();
        holder = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    }

    // A ScopedTransaction that ends without commit undoes its work. In the trace, the first block
    // restores all three rows and the second leaves 2 rows. In the nested block, the inner
    // rollback undoes only its delete, so C3 remains. The uncommitted outer block then brings B2
    // back, leaving 2 rows. The last block commits both levels, leaving 1 row.
    void transactions()
    {
        Connection cn;
        cn.Open(fixture->connectString());
        {
            ScopedTransaction transaction(cn);
            cn.Execute(QStringLiteral("DELETE * FROM ZORVAK"));
        }
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ZORVAK")).toInt(), 3);
        {
            ScopedTransaction transaction(cn);
            cn.Execute(QStringLiteral("DELETE * FROM ZORVAK WHERE CDNumber = 'A1'"));
            transaction.commit();
        }
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ZORVAK")).toInt(), 2);

        // Inside another, a transaction undoes only its own part; the outer one decides the rest.
        {
            ScopedTransaction outer(cn);
            cn.Execute(QStringLiteral("DELETE * FROM ZORVAK WHERE CDNumber = 'B2'"));
            {
                ScopedTransaction inner(cn);
                cn.Execute(QStringLiteral("DELETE * FROM ZORVAK"));
            }
            Recordset left;
            left.Open(QStringLiteral("SELECT CDNumber FROM ZORVAK"), cn, adOpenStatic);
            QCOMPARE(left.RecordCount(), 1);
            {
                ScopedTransaction inner(cn);
                cn.Execute(QStringLiteral("UPDATE ZORVAK SET Type = 9"));
                inner.commit();
            }
        }
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ZORVAK")).toInt(), 2);
        {
            ScopedTransaction outer(cn);
            {
                ScopedTransaction inner(cn);
                cn.Execute(QStringLiteral("DELETE * FROM ZORVAK WHERE CDNumber = 'B2'"));
                inner.commit();
            }
            outer.commit();
        }
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ZORVAK")).toInt(), 1);
    }

    void statementAsTheBackEndGetsIt()
    {
        Connection cn;
        cn.Open(fixture->connectString());
        // prepareStatement shows the text the back end receives, with True written as -1.
        QCOMPARE(cn.prepareStatement(QStringLiteral("SELECT * FROM t WHERE a = True")),
                 QStringLiteral("SELECT * FROM t WHERE a = -1"));
        // Execute gives -1 for a SELECT, which changes no rows, and 0 for a statement such as
        // CREATE TABLE.
        QCOMPARE(cn.Execute(QStringLiteral("SELECT * FROM ZORVAK")), -1);
        QCOMPARE(cn.Execute(QStringLiteral("CREATE TABLE t (a INTEGER)")), 0);
    }
};

// Runs the tests without a GUI application, since none of them needs a window.
ZV_TEST_GUILESS_MAIN(TestConnection)
#include "tst_connection.moc"
