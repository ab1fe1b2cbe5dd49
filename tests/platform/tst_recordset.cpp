/*
 * Tests the Recordset cursor and its Connection against a SQLite catalogue: init builds a fixture
 * from kCatalogue before each test and cleanup destroys it, so each test gets its own fixture. A
 * test opens Recordsets on the shared Connection and checks navigation, typed field reads, edits
 * through setField and Update, Find criteria, bookmarks and the VbErr codes raised on misuse;
 * vbErrorOf runs a call and returns the code it raised, and optionally the message. The fixture's
 * scalar runs SQL directly, to see what a save stored or to change the table behind an open
 * recordset, and a second Connection on the same connect string plays another user. CellStore and
 * FindCriterion are also tested directly, without a recordset.
 */
#include "platform/adodb.h"
#include "platform/cellstore.h"
#include "platform/dberror.h"
#include "platform/findcriteria.h"
#include "platform/vberror.h"
#include "sqlitefixture.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;
using zorvaks::test::SqliteFixture;
using zorvaks::test::vbErrorOf;

namespace {

// Every test starts from these rows. The NOCASE columns make keys and unique values clash
// regardless of case ('b2' duplicates B2), HasArtwork stores -1 for true, and C3 holds the Null
// UPCCode, ReleaseDate and Price. A1 and D4 share UPCCode '0123' while B2 has '01234', for the
// forward, backward and exact-text finds. Comment defaults to 'none' but every row inserts NULL,
// so only rows added later get the default. Notes has no key and two identical rows.
const char *const kCatalogue = R"(
CREATE TABLE ZORVAK (CDNumber TEXT COLLATE NOCASE PRIMARY KEY, Title TEXT COLLATE NOCASE,
    [Artist/Composer] TEXT COLLATE NOCASE, UPCCode TEXT COLLATE NOCASE, ReleaseDate DATE,
    HasArtwork BOOLEAN, Price REAL, Comment TEXT DEFAULT 'none');
INSERT INTO ZORVAK VALUES ('A1', 'Abbey Road', 'The Beatles', '0123', '1969-09-26', -1, 12.5, NULL);
INSERT INTO ZORVAK VALUES ('B2', 'Blue', 'Joni Mitchell', '01234', '1971-06-22', 0, 9.99, NULL);
INSERT INTO ZORVAK VALUES ('C3', 'Catch a Fire', 'Bob Marley', NULL, NULL, 0, NULL, NULL);
INSERT INTO ZORVAK VALUES ('D4', 'Dusty in Memphis', 'Dusty Springfield', '0123', '1969-03-31', 0, 7, NULL);
INSERT INTO ZORVAK VALUES ('E5', 'Eastern Smith', 'Kate SMITH', '999', '1972-01-01', 0, 5, NULL);
CREATE TABLE CDTitles (CDNumber TEXT COLLATE NOCASE, DiscNumber INTEGER, TrackNumber INTEGER,
    SelectionName TEXT COLLATE NOCASE, TrackTime TIME, PRIMARY KEY (CDNumber, DiscNumber, TrackNumber));
INSERT INTO CDTitles VALUES ('A1', 1, 1, 'Come Together', '04:20:00');
INSERT INTO CDTitles VALUES ('A1', 1, 2, 'Something', '03:03:00');
INSERT INTO CDTitles VALUES ('A1', 2, 1, 'Golden Slumbers', NULL);
CREATE TABLE CDSTORE (ID INTEGER PRIMARY KEY AUTOINCREMENT, Description TEXT COLLATE NOCASE UNIQUE,
    UpdateDate DATETIME);
INSERT INTO CDSTORE (Description, UpdateDate) VALUES ('Corner Shop', '2026-01-02 10:11:12');
CREATE TABLE UPCCodes (MFGCode TEXT COLLATE NOCASE NOT NULL, Manufacturer TEXT COLLATE NOCASE);
CREATE UNIQUE INDEX UPCCodesMFG ON UPCCodes (MFGCode);
INSERT INTO UPCCodes VALUES ('07464', 'Columbia');
CREATE TABLE Notes (Body TEXT, Pages INTEGER);
INSERT INTO Notes VALUES ('same', 1);
INSERT INTO Notes VALUES ('same', 1);
INSERT INTO Notes VALUES ('other', 2);
)";

// Ordered by key, so positions 1 to 5 are A1 to E5 in every test that opens this query.
const QString kAlbums = QStringLiteral("SELECT * FROM ZORVAK ORDER BY CDNumber");

} // namespace

class TestRecordset : public QObject {
    Q_OBJECT

    std::unique_ptr<SqliteFixture> fixture;
    // Reset before the fixture in cleanup, so the connection is released before the database it is
    // open on.
    std::unique_ptr<Connection> cn;

    // Fields raises NoCurrentRecord at BOF or EOF, so this helper is called only while the cursor
    // is on a row.
    QString current(Recordset &rs) { return rs.Fields(QStringLiteral("CDNumber")).toString(); }

private slots:
    void init()
    {
        // A new fixture for each test; if QVERIFY fails, init returns before Open and Qt Test
        // skips the test.
        fixture = std::make_unique<SqliteFixture>(QString::fromUtf8(kCatalogue));
        QVERIFY(fixture->isValid());
        cn = std::make_unique<Connection>();
        cn->Open(fixture->connectString());
    }
    void cleanup()
    {
        // The connection goes first, while the fixture that provides its database still exists.
        cn.reset();
        fixture.reset();
    }

    void navigatesAndStopsAtTheEdges()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        QCOMPARE(rs.RecordCount(), 5);
        QVERIFY(!rs.Bof() && !rs.Eof());
        QCOMPARE(rs.AbsolutePosition(), 1);
        QCOMPARE(current(rs), QStringLiteral("A1"));

        // Moving before the first row sets BOF but not EOF, and AbsolutePosition reports adPosBOF
        // instead of a row number. Reading a field, taking a bookmark or moving back again then
        // raises NoCurrentRecord.
        rs.MovePrevious();
        QVERIFY(rs.Bof() && !rs.Eof());
        QCOMPARE(rs.AbsolutePosition(), int(adPosBOF));
        QCOMPARE(vbErrorOf([&] { rs.Fields(0); }), VbErr::NoCurrentRecord);
        QCOMPARE(vbErrorOf([&] { rs.Bookmark(); }), VbErr::NoCurrentRecord);
        QCOMPARE(vbErrorOf([&] { rs.MovePrevious(); }), VbErr::NoCurrentRecord);
        // MoveNext from BOF lands on the first row again.
        rs.MoveNext();
        QCOMPARE(current(rs), QStringLiteral("A1"));

        rs.MoveLast();
        QCOMPARE(current(rs), QStringLiteral("E5"));
        QCOMPARE(rs.AbsolutePosition(), 5);
        // The mirror case at the end: EOF is set, BOF is not, and a further MoveNext raises
        // NoCurrentRecord.
        rs.MoveNext();
        QVERIFY(rs.Eof() && !rs.Bof());
        QCOMPARE(rs.AbsolutePosition(), int(adPosEOF));
        QCOMPARE(vbErrorOf([&] { rs.Fields(QStringLiteral("Title")); }), VbErr::NoCurrentRecord);
        QCOMPARE(vbErrorOf([&] { rs.MoveNext(); }), VbErr::NoCurrentRecord);
        rs.MovePrevious();
        QCOMPARE(current(rs), QStringLiteral("E5"));

        // From E5 (position 5), three back is B2 (position 2). Five more would reach position -3,
        // so Move stops at BOF and raises nothing, unlike MovePrevious at BOF.
        rs.Move(-3);
        QCOMPARE(current(rs), QStringLiteral("B2"));
        rs.Move(-5);
        QVERIFY(rs.Bof());
        rs.setAbsolutePosition(4);
        QCOMPARE(current(rs), QStringLiteral("D4"));
        // Positions run from 1 to RecordCount; with 5 rows, 6 is out of range and refused as
        // BadArguments.
        QCOMPARE(vbErrorOf([&] { rs.setAbsolutePosition(6); }), VbErr::BadArguments);
        rs.MoveFirst();
        QCOMPARE(current(rs), QStringLiteral("A1"));
    }

    void emptyResult()
    {
        Recordset rs;
        // No row matches, so BOF and EOF are both set, yet FieldCount still reports the eight
        // ZORVAK columns.
        rs.Open(QStringLiteral("SELECT * FROM ZORVAK WHERE CDNumber = 'none'"), *cn, adOpenStatic, adLockReadOnly);
        QVERIFY(rs.Bof() && rs.Eof());
        QCOMPARE(rs.RecordCount(), 0);
        QCOMPARE(rs.FieldCount(), 8);
        QCOMPARE(vbErrorOf([&] { rs.MoveFirst(); }), VbErr::NoCurrentRecord);
        QCOMPARE(vbErrorOf([&] { rs.MoveLast(); }), VbErr::NoCurrentRecord);
        QCOMPARE(vbErrorOf([&] { rs.MoveNext(); }), VbErr::NoCurrentRecord);
        QCOMPARE(vbErrorOf([&] { rs.Fields(QStringLiteral("Title")); }), VbErr::NoCurrentRecord);
        QCOMPARE(vbErrorOf([&] { rs.Bookmark(); }), VbErr::NoCurrentRecord);
        // Find on an empty result raises nothing and leaves the cursor at EOF.
        rs.Find(QStringLiteral("CDNumber = 'A1'"), 0, adSearchForward, adBookmarkFirst);
        QVERIFY(rs.Eof());
    }

    void fieldsByNameInAnyCaseAndByIndex()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn);
        // Names match in any letter case, with or without the square brackets that a name holding
        // a slash needs in SQL; FieldName returns the name without them.
        QCOMPARE(rs.Fields(QStringLiteral("cdnumber")).toString(), QStringLiteral("A1"));
        QCOMPARE(rs.Fields(QStringLiteral("ARTIST/COMPOSER")).toString(), QStringLiteral("The Beatles"));
        QCOMPARE(rs.Fields(QStringLiteral("[Artist/Composer]")).toString(), QStringLiteral("The Beatles"));
        QCOMPARE(rs.Fields(1).toString(), QStringLiteral("Abbey Road"));
        QCOMPARE(rs.FieldName(2), QStringLiteral("Artist/Composer"));
        QVERIFY(rs.HasField(QStringLiteral("upccode")));
        QVERIFY(!rs.HasField(QStringLiteral("Nope")));
        QCOMPARE(vbErrorOf([&] { rs.Fields(QStringLiteral("Nope")); }), VbErr::ItemNotFound);
        // Index 8 is one past the last of eight columns; it raises ItemNotFound, the same error as
        // an unknown name.
        QCOMPARE(vbErrorOf([&] { rs.Fields(8); }), VbErr::ItemNotFound);
        // Position 3 is C3, whose UPCCode and ReleaseDate are Null; Fields returns a null QVariant
        // for them, not an empty value.
        rs.setAbsolutePosition(3);
        QVERIFY(rs.Fields(QStringLiteral("UPCCode")).isNull());
        QVERIFY(rs.Fields(QStringLiteral("ReleaseDate")).isNull());
    }

    void storedFormsComeOutTyped()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn);
        // The catalogue stores dates, times and booleans as text or numbers. Fields returns DATE
        // as QDate, TIME as QTime and DATETIME as QDateTime, and BOOLEAN as an int that is -1 for
        // true and 0 for false.
        QCOMPARE(rs.Fields(QStringLiteral("ReleaseDate")), QVariant(QDate(1969, 9, 26)));
        QCOMPARE(rs.Fields(QStringLiteral("HasArtwork")).toInt(), -1);
        QVERIFY(rs.Fields(QStringLiteral("HasArtwork")).toBool());
        rs.MoveNext();
        QCOMPARE(rs.Fields(QStringLiteral("HasArtwork")).toInt(), 0);

        Recordset tracks;
        // Ordered by TrackNumber then DiscNumber, so the first row is A1's disc 1 track 1, stored
        // '04:20:00'.
        tracks.Open(QStringLiteral("SELECT TrackTime FROM CDTitles ORDER BY TrackNumber, DiscNumber"), *cn);
        QCOMPARE(tracks.Fields(0), QVariant(QTime(4, 20, 0)));

        Recordset stores;
        // A bare table name opens the whole table.
        stores.Open(QStringLiteral("CDSTORE"), *cn);
        QCOMPARE(stores.Fields(QStringLiteral("UpdateDate")),
                 QVariant(QDateTime(QDate(2026, 1, 2), QTime(10, 11, 12))));
    }

    void storedFormsGoInAsText()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        // The reverse of the reads above: a QDate is stored as yyyy-MM-dd text and false as 0.
        rs.setField(QStringLiteral("ReleaseDate"), QDate(2001, 2, 3));
        rs.setField(QStringLiteral("HasArtwork"), false);
        rs.Update();
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT ReleaseDate FROM ZORVAK WHERE CDNumber='A1'")).toString(),
                 QStringLiteral("2001-02-03"));
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT HasArtwork FROM ZORVAK WHERE CDNumber='A1'")).toInt(), 0);

        rs.MoveNext();
        // A date given as text is read month first, so '03/07/2026' is stored as 2026-03-07; true
        // is stored as -1.
        rs.setField(QStringLiteral("ReleaseDate"), QStringLiteral("03/07/2026"));
        rs.setField(QStringLiteral("HasArtwork"), true);
        rs.Update();
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT ReleaseDate FROM ZORVAK WHERE CDNumber='B2'")).toString(),
                 QStringLiteral("2026-03-07"));
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT HasArtwork FROM ZORVAK WHERE CDNumber='B2'")).toInt(), -1);
        // Text that is no date is refused as TypeMismatch when the field is set, before any
        // Update.
        QCOMPARE(vbErrorOf([&] { rs.setField(QStringLiteral("ReleaseDate"), QStringLiteral("soon")); }),
                 VbErr::TypeMismatch);
        // Ends any edit still open on B2, so the setField that was refused leaves nothing to
        // write.
        rs.CancelUpdate();

        Recordset stores;
        stores.Open(QStringLiteral("CDSTORE"), *cn, adOpenKeyset, adLockOptimistic);
        // A QDateTime is stored as 'yyyy-MM-dd hh:mm:ss' text.
        stores.setField(QStringLiteral("UpdateDate"), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58)));
        stores.Update();
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT UpdateDate FROM CDSTORE")).toString(),
                 QStringLiteral("2026-12-31 23:59:58"));
    }

    void longAndEmptyTextRoundTrip()
    {
        // 40,000 characters, together with an empty but non-null Comment: the empty text must stay
        // distinct from Null both when read and when a row is rewritten.
        const QString longText(40000, u'x');
        // The long title is bound as a parameter, not written into the SQL text.
        cn->Execute(QStringLiteral("UPDATE ZORVAK SET Title = ?, Comment = '' WHERE CDNumber = 'B2'"), {longText});
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        rs.MoveNext();
        QCOMPARE(rs.Fields(QStringLiteral("Title")).toString(), longText);
        QVERIFY(!rs.Fields(QStringLiteral("Comment")).isNull());
        QCOMPARE(rs.Fields(QStringLiteral("Comment")).toString(), QString());
        rs.MoveNext();
        QCOMPARE(rs.Fields(QStringLiteral("Title")).toString(), QStringLiteral("Catch a Fire"));
        // One character longer, written through Update; Fields then shows the saved value on the
        // current row.
        rs.setField(QStringLiteral("Title"), QString(longText + u'y'));
        rs.Update();
        QCOMPARE(rs.Fields(QStringLiteral("Title")).toString(), longText + u'y');
        // Moving back reads B2, which the write to C3 has not touched.
        rs.MovePrevious();
        QCOMPARE(rs.Fields(QStringLiteral("Title")).toString(), longText);
    }

    // Every kind of value a driver hands over comes back as it went in, also after the row is
    // replaced (what the server back ends read and what a saved row writes back).
    void cellsKeepEveryKindOfValue()
    {
        // One value of each kind a driver can hand over: untyped Null, a Null typed as string,
        // int, a 64-bit integer, double, text, empty text, a date and bytes.
        const QVector<QVariant> values{QVariant(),
                                       QVariant(QMetaType::fromType<QString>()),
                                       QVariant(-7),
                                       QVariant(qlonglong(1) << 40),
                                       QVariant(9.25),
                                       QStringLiteral("Abbey Road"),
                                       QStringLiteral(""),
                                       QVariant(QDate(2026, 3, 7)),
                                       QVariant(QByteArray("\x01\x02"))};
        // What each reads back as: the typed Null becomes a plain invalid QVariant, the int widens
        // to qlonglong, and the empty text stays empty but not null; the rest return exactly as
        // stored.
        const QVector<QVariant> expected{QVariant(),           QVariant(),       QVariant(qlonglong(-7)),
                                         values[3],            values[4],        values[5],
                                         QStringLiteral(""),   values[7],        values[8]};
        // The store is sized to the column count. Row 1 is appended as all Nulls and then
        // overwritten with replaceRow, so both appending and replacing are checked.
        CellStore cells(int(values.size()));
        cells.appendRow(values);
        cells.appendRow(QVector<QVariant>(values.size()));
        cells.replaceRow(1, values);
        for (int row = 0; row < 2; ++row)
            for (int c = 0; c < values.size(); ++c) {
                const QVariant value = cells.value(row, c);
                // Nullness and type are compared separately, because QVariant equality alone could
                // treat a null and an empty string, or an int and a qlonglong, as equal.
                QCOMPARE(value.isNull(), expected[c].isNull());
                QCOMPARE(value.metaType(), expected[c].metaType());
                QCOMPARE(value, expected[c]);
            }
    }

    // A large store spans many chunks of its memory (the later ones huge pages): every value comes
    // back, texts of a block's size and longer too, also after the store has been moved.
    void largeStoreKeepsEveryValue()
    {
        // Rows 0, 1000, 2000 and so on get exactly 32,768 characters, and rows 500, 1500 and so on
        // get 40,000 to 40,006; every other row gets a short 'album n'. The same function rebuilds
        // the expected text during the check.
        const auto text = [](int row) {
            switch (row % 1000) {
            case 0:
                return QString(32768, QChar(u'a' + row % 26)); // fills a text block exactly
            case 500:
                return QString(40000 + row % 7, QChar(u'A' + row % 26)); // longer than a block
            default:
                return QStringLiteral("album %1").arg(row);
            }
        };
        // 200,000 rows of three cells, built one cell at a time; the three appends per row fill
        // columns 0, 1 and 2 in that order.
        constexpr int rows = 200000;
        CellStore filled(3);
        for (int row = 0; row < rows; ++row) {
            filled.appendInteger(row);
            filled.append(text(row));
            filled.appendNull();
        }
        CellStore cells;
        // Move-assigned into an empty store; the checks below read only the destination.
        cells = std::move(filled);
        QCOMPARE(cells.rowCount(), rows);
        for (int row = 0; row < rows; ++row) {
            // A single QFAIL naming the first row that differs, instead of 600,000 separate
            // comparisons.
            if (cells.value(row, 0).toLongLong() != row || cells.value(row, 1).toString() != text(row) ||
                !cells.value(row, 2).isNull())
                QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(row)));
        }
    }

    void bookmarks()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        rs.setAbsolutePosition(3);
        // Position 3 is C3; a second Bookmark taken there compares equal to the first.
        const QVariant third = rs.Bookmark();
        QCOMPARE(rs.Bookmark(), third);
        rs.MoveFirst();
        QVERIFY(rs.Bookmark() != third);
        rs.setBookmark(third);
        QCOMPARE(current(rs), QStringLiteral("C3"));

        // A bookmark of another recordset, or no bookmark at all, is refused.
        Recordset other;
        other.Open(kAlbums, *cn);
        // A bookmark from another recordset on the same query is refused, even though it may stand
        // for the same row.
        QCOMPARE(vbErrorOf([&] { rs.setBookmark(other.Bookmark()); }), VbErr::BadArguments);
        // A plain number is not taken as a bookmark.
        QCOMPARE(vbErrorOf([&] { rs.setBookmark(QVariant(3)); }), VbErr::BadArguments);

        // A bookmark survives rows added and deleted elsewhere, and a requery keeps row numbers.
        rs.MoveFirst();
        // Deleting A1 shifts every later position down by one, yet the bookmark taken at C3 still
        // finds it.
        rs.Delete();
        rs.MoveNext();
        rs.setBookmark(third);
        QCOMPARE(current(rs), QStringLiteral("C3"));
        // After Requery the table holds B2 to E5, so position 2 is C3. A bookmark taken there
        // still finds C3 after a second Requery.
        rs.Requery();
        rs.setAbsolutePosition(2);
        const QVariant second = rs.Bookmark();
        rs.Requery();
        rs.setBookmark(second);
        QCOMPARE(current(rs), QStringLiteral("C3"));
    }

    void find_data()
    {
        QTest::addColumn<QString>("criteria");
        QTest::addColumn<int>("startRow"); // 0: first row; n: the bookmark of row n; -1: current row (the 2nd)
        QTest::addColumn<int>("skip");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("expected"); // CD number, or "EOF" / "BOF"

        // The key matches in any letter case: 'c3' finds C3.
        QTest::newRow("key any case") << "CDNumber = 'c3'" << 0 << 0 << 1 << "C3";
        // A blank is not trimmed away, so ' ' equals no key.
        QTest::newRow("key with blank matches none") << "CDNumber = ' '" << 0 << 0 << 1 << "EOF";
        QTest::newRow("like both ends") << "Title LIKE '%a%'" << 0 << 0 << 1 << "A1";
        // The search starts at the current row, B2. 'Blue' has no a, so the first match is C3,
        // 'Catch a Fire'.
        QTest::newRow("like from current") << "Title LIKE '%a%'" << -1 << 0 << 1 << "C3";
        // B2 'Blue' contains a u and would match, but skip 1 passes over the start row; C3 has no
        // u, so D4 'Dusty' is found.
        QTest::newRow("like skip current") << "Title LIKE '%u%'" << -1 << 1 << 1 << "D4";
        QTest::newRow("bracketed column, case") << "[Artist/Composer] LIKE '%smith%'" << 0 << 0 << 1 << "E5";
        // * works like %, and _ stands for exactly one character ('Blue' for 'Bl_e').
        QTest::newRow("like star") << "Title LIKE 'Dusty*'" << 0 << 0 << 1 << "D4";
        QTest::newRow("like one character") << "Title LIKE 'Bl_e'" << 0 << 0 << 1 << "B2";
        // The _ matches the space between 'Catch' and 'a'.
        QTest::newRow("like apostrophe stand-in") << "Title LIKE 'Catch_a%'" << 0 << 0 << 1 << "C3";
        // Equality is on the whole text: '01234' finds only B2, never A1 or D4 with '0123'.
        QTest::newRow("exact text only") << "UPCCode = '01234'" << 0 << 0 << 1 << "B2";
        // Starting at B2's bookmark passes A1 by, so the next '0123' is D4.
        QTest::newRow("exact text from a bookmark") << "UPCCode = '0123'" << 2 << 0 << 1 << "D4";
        // Going backward from E5, the nearest '0123' is D4.
        QTest::newRow("backward from a bookmark") << "UPCCode = '0123'" << 5 << 0 << -1 << "D4";
        // Starting at D4 with skip 1, the backward search passes D4 and then B2 ('01234'), and
        // reaches A1.
        QTest::newRow("backward skipping the start") << "UPCCode = '0123'" << 4 << 1 << -1 << "A1";
        // A backward search that finds nothing ends at BOF, and a forward one at EOF.
        QTest::newRow("backward no match") << "Title LIKE 'Z%'" << 5 << 0 << -1 << "BOF";
        QTest::newRow("forward no match") << "Title LIKE 'Z%'" << 0 << 0 << 1 << "EOF";
        // Price compares as a number: 7 matches D4, and the first price above 10 is A1's 12.5.
        QTest::newRow("number") << "Price=7" << 0 << 0 << 1 << "D4";
        QTest::newRow("number compared") << "Price > 10" << 0 << 0 << 1 << "A1";
        // A date between # signs, read month first. From B2 (1971) the search passes C3 (Null
        // date) and finds D4 (1969-03-31).
        QTest::newRow("date") << "ReleaseDate < #1/1/1970#" << 2 << 0 << 1 << "D4";
        // '= Null' matches the Null UPCCode of C3.
        QTest::newRow("null") << "UPCCode = Null" << 0 << 0 << 1 << "C3";
        // The search starts at B2 and skips it. C3's Null is not counted as unequal, D4 is '0123',
        // so E5 ('999') is found.
        QTest::newRow("not equal skips null") << "UPCCode <> '0123'" << 2 << 1 << 1 << "E5";
    }
    void find()
    {
        QFETCH(QString, criteria);
        QFETCH(int, startRow);
        QFETCH(int, skip);
        QFETCH(int, direction);
        QFETCH(QString, expected);
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        QVariant start;
        // A start row of 0 passes the adBookmarkFirst constant. A positive start row passes that
        // row's bookmark and then moves the cursor to A1, so the search must start from the
        // bookmark, not from the cursor. A negative start row passes an empty start, so the search
        // begins at the current row, B2.
        if (startRow == 0) {
            start = int(adBookmarkFirst);
        } else if (startRow > 0) {
            rs.setAbsolutePosition(startRow);
            start = rs.Bookmark();
            rs.MoveFirst();
        } else {
            rs.setAbsolutePosition(2);
        }
        rs.Find(criteria, skip, SearchDirectionEnum(direction), start);
        if (expected == u"EOF")
            QVERIFY(rs.Eof());
        else if (expected == u"BOF")
            QVERIFY(rs.Bof());
        else
            QCOMPARE(current(rs), expected);
    }

    void findOverTracks()
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM CDTitles ORDER BY DiscNumber, TrackNumber"), *cn);
        // Searching from the first row, the first track on disc 2 is the third row.
        rs.Find(QStringLiteral("DiscNumber=2"), 0, adSearchForward, adBookmarkFirst);
        QCOMPARE(rs.Fields(QStringLiteral("SelectionName")).toString(), QStringLiteral("Golden Slumbers"));
        // With no start given, the backward search begins at the current row (disc 2) and finds
        // the nearest disc 1 track, track 2.
        rs.Find(QStringLiteral("DiscNumber = 1"), 0, adSearchBackward);
        QCOMPARE(rs.Fields(QStringLiteral("SelectionName")).toString(), QStringLiteral("Something"));
    }

    void findRefusesBadCriteria()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn);
        // A criterion holds one comparison: two joined by AND, or one without an operator, are
        // BadArguments, and an unknown column is ItemNotFound. The last check shows that none of
        // these refused searches moved the cursor off A1.
        QCOMPARE(vbErrorOf([&] { rs.Find(QStringLiteral("Title = 'a' AND CDNumber = 'b'")); }), VbErr::BadArguments);
        QCOMPARE(vbErrorOf([&] { rs.Find(QStringLiteral("Title 'a'")); }), VbErr::BadArguments);
        QCOMPARE(vbErrorOf([&] { rs.Find(QStringLiteral("Nope = 'a'")); }), VbErr::ItemNotFound);
        QCOMPARE(current(rs), QStringLiteral("A1"));
    }

    void criteriaTextKeepsItsQuotes()
    {
        for (const QString &text : {QStringLiteral("O'Brien's"), QStringLiteral("''"), QStringLiteral("a' OR 'b")}) {
            // CriteriaText quotes the value, so its own apostrophes, a doubled quote or text
            // shaped like an OR become part of the literal. The parsed criterion must match that
            // exact value and not one with a character added.
            const FindCriterion equal = FindCriterion::parse(QStringLiteral("Title = ") + CriteriaText(text));
            QVERIFY2(equal.matches(text), qPrintable(text));
            QVERIFY2(!equal.matches(QString(text + u'x')), qPrintable(text));
        }
    }

    // LIKE takes a text a whole character at a time: a character beyond the first 65,536 (a pair
    // of halves in the text) is one character, to find and to stand for "_"; an accent combined
    // with its letter is a character of its own, and a text matches only in the form it is in.
    void likeTakesWholeCharacters_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("matches");
        const QString rock = QStringLiteral("Rock 🎸 On");
        // A lone leading surrogate, used below both in a field and in a pattern.
        const QString half = QString(QChar(0xD83C)); // the first half of 🎸 and 🎹 alone
        QTest::newRow("emoji") << "%🎸%" << rock << true;
        QTest::newRow("text and emoji") << "%Rock 🎸%" << rock << true;
        QTest::newRow("emoji and text, any case") << "%🎸 on%" << rock << true;
        // 🎸 and 🎹 begin with the same UTF-16 unit, so comparing units alone would match them.
        QTest::newRow("emoji with the same first half") << "%🎹%" << rock << false;
        QTest::newRow("one wildcard for an emoji") << "Rock _ On" << rock << true;
        // Two _ would match only if each UTF-16 unit of the emoji counted as a character.
        QTest::newRow("two wildcards for an emoji") << "Rock __ On" << rock << false;
        QTest::newRow("star after an emoji") << "🎸*" << "🎸 Solo" << true;
        QTest::newRow("star before an emoji") << "*🎸" << "Solo 🎸" << true;
        QTest::newRow("CJK extension B") << "%𠮷%" << "𠮷野家" << true;
        QTest::newRow("CJK extension B, wildcard") << "_野家" << "𠮷野家" << true;
        QTest::newRow("CJK extension B, another character") << "%𠮷%" << "吉野家" << false;
        // Case folding also holds beyond the first 65,536 code points: 𐐨 is the lowercase of 𐐀.
        QTest::newRow("case beyond the first 65,536") << "%𐐨%" << "The 𐐀 Sign" << true;
        QTest::newRow("precomposed") << "%Café%" << "Café Society" << true;
        QTest::newRow("decomposed") << "%Cafe\u0301%" << "Cafe\u0301 Society" << true;
        QTest::newRow("decomposed, any case") << "%CAFE\u0301%" << "cafe\u0301" << true;
        // Texts are not normalized, so a precomposed é and an e followed by a combining accent
        // never match each other.
        QTest::newRow("decomposed for precomposed") << "%Cafe\u0301%" << "Café Society" << false;
        QTest::newRow("precomposed for decomposed") << "%Café%" << "Cafe\u0301 Society" << false;
        QTest::newRow("accent as a character of its own") << "Caf__" << "Cafe\u0301" << true;
        // The combining accent is a character of its own, so 'Cafe' plus the accent is five
        // characters: Caf__ matches, Caf_ does not.
        QTest::newRow("accent not in one wildcard") << "Caf_" << "Cafe\u0301" << false;
        QTest::newRow("mixed") << "%𠮷_🎸%" << "a 𠮷é🎸 z" << true;
        QTest::newRow("mixed, decomposed") << "%𠮷__🎸%" << "a 𠮷e\u0301🎸 z" << true;
        // The decomposed é takes two _, so a pattern with one falls a character short.
        QTest::newRow("mixed, one character short") << "%𠮷_🎸%" << "a 𠮷e\u0301🎸 z" << false;
        // A lone half in the field does not stop ordinary text around it from matching.
        QTest::newRow("field with a half alone") << "%On%" << QString(QStringLiteral("Rock ") + half + " On") << true;
        QTest::newRow("half alone finds a half alone") << QString(u'%' + half + u'%')
                                                       << QString(QStringLiteral("Rock ") + half + " On") << true;
        // A lone half in the pattern does not match the first half of a whole emoji.
        QTest::newRow("half alone is no emoji") << QString(u'%' + half + u'%') << rock << false;
    }
    void likeTakesWholeCharacters()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, value);
        QFETCH(bool, matches);
        // The pattern goes through CriteriaText, so it is quoted as in a real criterion; the
        // column name only has to parse.
        const FindCriterion like = FindCriterion::parse(QStringLiteral("Title LIKE ") + CriteriaText(pattern));
        QCOMPARE(like.matches(value), matches);
    }

    void addNewStaysOnTheNewRow()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        rs.MoveLast();
        // AddNew from the last row makes the new row current, with every field Null, and neither
        // BOF nor EOF is set.
        rs.AddNew();
        QVERIFY(!rs.Eof() && !rs.Bof());
        QVERIFY(rs.Fields(QStringLiteral("Title")).isNull());
        rs.setField(QStringLiteral("CDNumber"), QStringLiteral("F6"));
        // Quotes, backslashes and the words True/False inside values are only values.
        const QString title = QStringLiteral("It's True & False \\ #1/1/2000# DELETE * FROM ZORVAK");
        rs.setField(QStringLiteral("Title"), title);
        // After Update the edit ends and the new row stays current, as the sixth row; the title
        // with quotes and SQL words is stored exactly as given.
        rs.Update();
        QCOMPARE(rs.EditMode(), int(adEditNone));
        QCOMPARE(rs.RecordCount(), 6);
        QCOMPARE(rs.AbsolutePosition(), 6);
        QCOMPARE(current(rs), QStringLiteral("F6"));
        QCOMPARE(rs.Fields(QStringLiteral("Title")).toString(), title);
        // Read back: the column default the program did not set is there.
        QCOMPARE(rs.Fields(QStringLiteral("Comment")).toString(), QStringLiteral("none"));
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'F6'")).toString(), title);
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ZORVAK")).toInt(), 6);
    }

    void autonumberIsVisibleAfterUpdate()
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, Description FROM CDSTORE ORDER BY Description"), *cn, adOpenKeyset,
                adLockOptimistic);
        // AddNew works on a query that sorts by Description; Update then reads back ID, the
        // AUTOINCREMENT value the table gave the row (2, after Corner Shop's 1).
        rs.AddNew();
        rs.setField(QStringLiteral("Description"), QStringLiteral("Mail Order"));
        rs.Update();
        QCOMPARE(rs.Fields(QStringLiteral("ID")).toInt(), 2);
        QCOMPARE(rs.Fields(QStringLiteral("Description")).toString(), QStringLiteral("Mail Order"));
    }

    void updateWritesOnlyTheCurrentRow()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        rs.Find(QStringLiteral("CDNumber = 'D4'"), 0, adSearchForward, adBookmarkFirst);
        // setField alone opens the edit; the new value shows at once, though it is not stored
        // until Update.
        rs.setField(QStringLiteral("Title"), QStringLiteral("Dusty"));
        QCOMPARE(rs.EditMode(), int(adEditInProgress));
        QCOMPARE(rs.Fields(QStringLiteral("Title")).toString(), QStringLiteral("Dusty"));
        rs.Update();
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'D4'")).toString(),
                 QStringLiteral("Dusty"));
        // Only one row has the new title, so the write went to D4 and to no other row.
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ZORVAK WHERE Title = 'Dusty'")).toInt(), 1);

        // The key itself can change; the row is found by its old key.
        rs.setField(QStringLiteral("CDNumber"), QStringLiteral("D5"));
        // The new key D5 is stored; the row to change was found under D4.
        rs.Update();
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'D5'")).toString(),
                 QStringLiteral("Dusty"));

        // Cancel brings the stored values back; a move writes a pending change, as ADO does.
        rs.setField(QStringLiteral("Title"), QStringLiteral("Gone"));
        rs.CancelUpdate();
        QCOMPARE(rs.Fields(QStringLiteral("Title")).toString(), QStringLiteral("Dusty"));
        rs.setField(QStringLiteral("Title"), QStringLiteral("Moved"));
        // The edit left open is saved by the move, so the table holds 'Moved' under D5.
        rs.MoveFirst();
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'D5'")).toString(),
                 QStringLiteral("Moved"));
    }

    void duplicateKeyRaises3022()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        rs.MoveLast();
        rs.AddNew();
        // 'b2' clashes with B2 because CDNumber is NOCASE.
        rs.setField(QStringLiteral("CDNumber"), QStringLiteral("b2"));
        QString text;
        // The message mentions duplicate values, and the row stays in add mode, so the values can
        // still be corrected.
        QCOMPARE(vbErrorOf([&] { rs.Update(); }, &text), VbErr::DuplicateKey);
        QVERIFY(text.contains(QStringLiteral("duplicate values"), Qt::CaseInsensitive));
        QCOMPARE(rs.EditMode(), int(adEditAdd));
        // CancelUpdate drops the new row: the cursor goes back to E5, the row it was on, and the
        // count stays 5.
        rs.CancelUpdate();
        QCOMPARE(current(rs), QStringLiteral("E5"));
        QCOMPARE(rs.RecordCount(), 5);

        // A unique index other than the key, on a change.
        Recordset stores;
        stores.Open(QStringLiteral("CDSTORE"), *cn, adOpenKeyset, adLockOptimistic);
        stores.AddNew();
        stores.setField(QStringLiteral("Description"), QStringLiteral("Other Shop"));
        stores.Update();
        // Description is UNIQUE and NOCASE, so 'corner shop' clashes with 'Corner Shop', this time
        // when an existing row is changed.
        stores.setField(QStringLiteral("Description"), QStringLiteral("corner shop"));
        QCOMPARE(vbErrorOf([&] { stores.Update(); }), VbErr::DuplicateKey);
    }

    void deleteLeavesTheNeighbours()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        // The middle row: the next one follows it.
        rs.setAbsolutePosition(3);
        // Delete leaves the cursor on the deleted row: neither BOF nor EOF is set, but there are
        // no fields to read.
        rs.Delete();
        QVERIFY(!rs.Eof() && !rs.Bof());
        QCOMPARE(vbErrorOf([&] { rs.Fields(0); }), VbErr::NoCurrentRecord);
        rs.MoveNext();
        QCOMPARE(current(rs), QStringLiteral("D4"));
        // The count drops to 4, and the row is gone from the table as well.
        QCOMPARE(rs.RecordCount(), 4);
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM ZORVAK WHERE CDNumber = 'C3'")).toInt(), 0);
        // The last row: the move runs past the end, the previous one is then current.
        rs.MoveLast();
        // The rows are now A1, B2, D4 and E5; E5 is deleted, and the move past it runs to EOF.
        rs.Delete();
        rs.MoveNext();
        QVERIFY(rs.Eof());
        rs.MovePrevious();
        QCOMPARE(current(rs), QStringLiteral("D4"));
        // Going back from a deleted row.
        rs.MoveFirst();
        rs.MoveNext();
        // B2 is deleted, and MovePrevious from it reaches A1, leaving A1 and D4.
        rs.Delete();
        rs.MovePrevious();
        QCOMPARE(current(rs), QStringLiteral("A1"));
        QCOMPARE(rs.RecordCount(), 2);
    }

    void deletingTheOnlyRowEmptiesTheRecordset()
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM ZORVAK WHERE CDNumber = 'A1'"), *cn, adOpenKeyset, adLockOptimistic);
        // With its only row deleted, the next move leaves BOF and EOF both set, as on an empty
        // result.
        rs.Delete();
        rs.MoveNext();
        QVERIFY(rs.Eof() && rs.Bof());
        QCOMPARE(vbErrorOf([&] { rs.MovePrevious(); }), VbErr::NoCurrentRecord);
        QCOMPARE(vbErrorOf([&] { rs.Bookmark(); }), VbErr::NoCurrentRecord);
    }

    // Two users on one catalogue: a save finds the row as it was read, at least in the columns it
    // writes, and says whether another user changed or deleted it meanwhile.
    void saveFindsTheRowAsItWasRead_data()
    {
        QTest::addColumn<QString>("otherUser");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("storedTitle");
        QTest::newRow("changed a column this save writes")
            << "UPDATE ZORVAK SET Title = 'Theirs' WHERE CDNumber = 'A1'" << VbErr::RowNotFound << "Theirs";
        // UPCCode is not among the columns this save writes, so the other user's change to it does
        // not block the save.
        QTest::newRow("changed only a column this save leaves")
            << "UPDATE ZORVAK SET UPCCode = '777' WHERE CDNumber = 'A1'" << 0 << "Mine";
        // Comment was Null when read and is written back as Null, so a value there now counts as a
        // change.
        QTest::newRow("set a column this save writes that was Null")
            << "UPDATE ZORVAK SET Comment = 'theirs' WHERE CDNumber = 'A1'" << VbErr::RowNotFound << "Abbey Road";
        // Title is NOCASE, yet a change in letter case alone still refuses the save: the check
        // compares exactly.
        QTest::newRow("changed only the letter case of a column this save writes")
            << "UPDATE ZORVAK SET Title = 'ABBEY ROAD' WHERE CDNumber = 'A1'" << VbErr::RowNotFound << "ABBEY ROAD";
        // The other user wrote the same values, so nothing differs and the save goes through.
        QTest::newRow("wrote the values as they were")
            << "UPDATE ZORVAK SET Title = 'Abbey Road', Price = 12.5 WHERE CDNumber = 'A1'" << 0 << "Mine";
        // A deleted row gives RowDeleted, not RowNotFound; the expected title is empty because no
        // row is left to read.
        QTest::newRow("deleted the row") << "DELETE FROM ZORVAK WHERE CDNumber = 'A1'" << VbErr::RowDeleted << "";
    }
    void saveFindsTheRowAsItWasRead()
    {
        QFETCH(QString, otherUser);
        QFETCH(int, error);
        QFETCH(QString, storedTitle);
        Recordset albums;
        albums.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        Connection other;
        other.Open(fixture->connectString());
        other.Execute(otherUser);
        // The page writes every column it shows, changed or not.
        albums.setField(QStringLiteral("Title"), QStringLiteral("Mine"));
        // Values written back unchanged still count as written, so these columns take part in the
        // check.
        albums.setField(QStringLiteral("ReleaseDate"), albums.Fields(QStringLiteral("ReleaseDate")));
        albums.setField(QStringLiteral("Price"), albums.Fields(QStringLiteral("Price")));
        albums.setField(QStringLiteral("Comment"), albums.Fields(QStringLiteral("Comment")));
        QCOMPARE(vbErrorOf([&] { albums.Update(); }), error);
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A1'")).toString(),
                 storedTitle);
        // No error: the save replaced the other user's write, and the row shows the new title.
        if (error == 0) {
            QCOMPARE(albums.Fields(QStringLiteral("Title")).toString(), QStringLiteral("Mine"));
            return;
        }
        // The refused change stays pending until dropped; Resync shows the row as stored now.
        QCOMPARE(albums.EditMode(), int(adEditInProgress));
        const int count = albums.RecordCount();
        // Resync returns false when the row is gone and true when it was read again; either way it
        // ends the edit.
        QCOMPARE(albums.Resync(), error != VbErr::RowDeleted);
        QCOMPARE(albums.EditMode(), int(adEditNone));
        if (error == VbErr::RowDeleted) {
            // The deleted row leaves the recordset. The cursor rests on it with no fields, and
            // MoveNext reaches B2.
            QCOMPARE(albums.RecordCount(), count - 1);
            QCOMPARE(vbErrorOf([&] { albums.Fields(0); }), VbErr::NoCurrentRecord);
            albums.MoveNext();
            QCOMPARE(albums.Fields(QStringLiteral("CDNumber")).toString(), QStringLiteral("B2"));
            // Deleting B2 and moving back, past the place where A1 was, raises no error.
            QCOMPARE(vbErrorOf([&] { albums.Delete(); albums.MovePrevious(); }), 0);
        } else {
            // The values shown are those the other user stored, Comment included.
            QCOMPARE(albums.Fields(QStringLiteral("Title")).toString(), storedTitle);
            QCOMPARE(albums.Fields(QStringLiteral("Comment")).toString(),
                     fixture->scalar(QStringLiteral("SELECT Comment FROM ZORVAK WHERE CDNumber = 'A1'")).toString());
            // Once shown, the stored row can be changed.
            albums.setField(QStringLiteral("Title"), QStringLiteral("Mine after all"));
            // The save now succeeds, because the row as shown matches the row as stored.
            albums.Update();
        }
    }

    // A text whose stored bytes are not UTF-8 (Latin-1 from an older import): a change of the row
    // finds it as it was read, its bytes stay unless it is changed itself, and another user's
    // change of it is seen.
    void textNotUtf8FoundByItsBytes()
    {
        // Bytes that are not valid UTF-8, stored as TEXT by the CAST; hex() shows exactly which
        // bytes are stored.
        const QByteArray latin1("Caf\xe9 Society");
        cn->Execute(QStringLiteral("UPDATE ZORVAK SET Title = CAST(? AS TEXT) WHERE CDNumber = 'A1'"), {latin1});
        const auto storedTitle = [this] {
            return fixture->scalar(QStringLiteral("SELECT hex(Title) FROM ZORVAK WHERE CDNumber = 'A1'")).toString();
        };
        const QString latin1Hex = QString::fromLatin1(latin1.toHex().toUpper());
        QCOMPARE(storedTitle(), latin1Hex);
        Recordset albums;
        albums.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        // Fields returns the bytes decoded as QString::fromUtf8 decodes them.
        QCOMPARE(albums.Fields(QStringLiteral("Title")).toString(), QString::fromUtf8(latin1));
        albums.setField(QStringLiteral("Price"), 13.5);
        // The save changes only Price, yet still finds the row by the title's stored bytes, not by
        // its decoded text. The title's bytes stay as they were.
        QCOMPARE(vbErrorOf([&] { albums.Update(); }), 0);
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Price FROM ZORVAK WHERE CDNumber = 'A1'")).toDouble(), 13.5);
        QCOMPARE(storedTitle(), latin1Hex);

        // Setting the title itself replaces the bytes with ordinary UTF-8 text.
        albums.setField(QStringLiteral("Title"), QStringLiteral("Caf\u00e9 Society"));
        QCOMPARE(vbErrorOf([&] { albums.Update(); }), 0);
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A1'")).toString(),
                 QStringLiteral("Caf\u00e9 Society"));

        // Another user's change of such a text is seen.
        cn->Execute(QStringLiteral("UPDATE ZORVAK SET Title = CAST(? AS TEXT) WHERE CDNumber = 'B2'"), {latin1});
        // Requery reads B2's new bytes, so the next save compares against them.
        albums.Requery();
        albums.MoveNext();
        QCOMPARE(albums.Fields(QStringLiteral("CDNumber")).toString(), QStringLiteral("B2"));
        Connection other;
        other.Open(fixture->connectString());
        // Different bytes, also invalid as UTF-8, so their decoded text need not differ from what
        // was read; RowNotFound shows the change is still seen.
        other.Execute(QStringLiteral("UPDATE ZORVAK SET Title = CAST(? AS TEXT) WHERE CDNumber = 'B2'"),
                      {QByteArray("Caf\xc9 Society")});
        albums.setField(QStringLiteral("Title"), QStringLiteral("Mine"));
        QCOMPARE(vbErrorOf([&] { albums.Update(); }), int(VbErr::RowNotFound));
    }

    // The table's columns changed since the rows were read (an older catalogue put in place of the
    // file, a column added): the row written is read again by its fields' names; a field the table
    // no longer has is refused as the missing column of that table, and the row stays as read.
    void rowReadAgainAfterTheColumnsChanged()
    {
        Recordset albums;
        albums.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        // The table behind the open recordset is replaced: the old one is renamed, and a new one
        // with an extra first column, Added, receives the same rows.
        fixture->scalar(QStringLiteral("ALTER TABLE ZORVAK RENAME TO ZORVAK_Read"));
        fixture->scalar(QStringLiteral("CREATE TABLE ZORVAK (Added TEXT DEFAULT 'new', CDNumber TEXT PRIMARY KEY, "
                                       "Title TEXT, [Artist/Composer] TEXT, UPCCode TEXT, ReleaseDate DATE, "
                                       "HasArtwork BOOLEAN, Price REAL, Comment TEXT)"));
        fixture->scalar(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], UPCCode, ReleaseDate, "
                                       "HasArtwork, Price, Comment) SELECT CDNumber, Title, [Artist/Composer], "
                                       "UPCCode, ReleaseDate, HasArtwork, Price, Comment FROM ZORVAK_Read"));
        // The save and the read after it work on the new table. Artist/Composer and HasArtwork
        // come back right, though every column now sits one place later.
        albums.setField(QStringLiteral("Title"), QStringLiteral("Abbey"));
        albums.Update();
        QCOMPARE(albums.Fields(QStringLiteral("Title")).toString(), QStringLiteral("Abbey"));
        QCOMPARE(albums.Fields(QStringLiteral("Artist/Composer")).toString(), QStringLiteral("The Beatles"));
        QCOMPARE(albums.Fields(QStringLiteral("HasArtwork")).toInt(), -1);

        // A column the recordset holds is dropped from the table.
        fixture->scalar(QStringLiteral("ALTER TABLE ZORVAK DROP COLUMN HasArtwork"));
        albums.setField(QStringLiteral("Title"), QStringLiteral("Road"));
        QString text;
        // MissingColumn takes the table and column named in the error message.
        QCOMPARE(vbErrorOf([&] { albums.Update(); }, &text), VbErr::ColumnNotFound);
        QCOMPARE(MissingColumn(text),
                 (QPair<QString, QString>(QStringLiteral("ZORVAK"), QStringLiteral("HasArtwork"))));
        // The row keeps the values it was read with, so Title is still 'Abbey'.
        albums.CancelUpdate();
        QCOMPARE(albums.Fields(QStringLiteral("Title")).toString(), QStringLiteral("Abbey"));
        // Resync fails the same way and leaves HasArtwork as read.
        QCOMPARE(vbErrorOf([&] { albums.Resync(); }), VbErr::ColumnNotFound);
        QCOMPARE(albums.Fields(QStringLiteral("HasArtwork")).toInt(), -1);
    }

    // Rows read whole from a table (SELECT * of it, or the table by its name) hold the columns the
    // table has now, also when another program renamed one since this connection last read it;
    // a name they lack is a column that table lacks, named with the table, in a read and in a
    // Find. A name missing from a list of chosen columns is no table's.
    void wholeTableReadAfterAnotherProgramRenamedAColumn()
    {
        Recordset earlier;
        // The table is read once before the rename, so this connection has already read it with
        // the old column name.
        earlier.Open(QStringLiteral("SELECT * FROM CDTitles"), *cn);
        earlier.Close();
        fixture->scalar(QStringLiteral("ALTER TABLE CDTitles RENAME COLUMN SelectionName TO Selection"));
        const QPair<QString, QString> gone(QStringLiteral("CDTitles"), QStringLiteral("SelectionName"));
        for (const QString &source : {QStringLiteral("SELECT * FROM CDTitles ORDER BY TrackNumber"),
                                      QStringLiteral("CDTitles")}) {
            Recordset tracks;
            tracks.Open(source, *cn);
            QVERIFY2(tracks.HasField(QStringLiteral("Selection")), qPrintable(source));
            QString text;
            // The old name is ItemNotFound, and the message names CDTitles and the column, both
            // when a field is read and in a Find.
            QCOMPARE(vbErrorOf([&] { tracks.Fields(QStringLiteral("SelectionName")); }, &text), VbErr::ItemNotFound);
            QCOMPARE(MissingColumn(text), gone);
            QCOMPARE(vbErrorOf([&] { tracks.Find(QStringLiteral("SelectionName LIKE '%a%'")); }, &text),
                     VbErr::ItemNotFound);
            QCOMPARE(MissingColumn(text), gone);
        }
        Recordset chosen;
        chosen.Open(QStringLiteral("SELECT DiscNumber, Selection FROM CDTitles"), *cn);
        QString text;
        QCOMPARE(vbErrorOf([&] { chosen.Fields(QStringLiteral("SelectionName")); }, &text), VbErr::ItemNotFound);
        QCOMPARE(MissingColumn(text), (QPair<QString, QString>()));
    }

    void deletingARowAnotherUserDeleted()
    {
        Recordset albums;
        albums.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        Connection other;
        other.Open(fixture->connectString());
        other.Execute(QStringLiteral("DELETE FROM ZORVAK WHERE CDNumber = 'A1'"));
        // RowDeleted, and the row stays current with its fields still readable.
        QCOMPARE(vbErrorOf([&] { albums.Delete(); }), VbErr::RowDeleted);
        QCOMPARE(albums.Fields(QStringLiteral("CDNumber")).toString(), QStringLiteral("A1"));
    }

    void keyFromAUniqueIndexOrFromAllValues()
    {
        Recordset codes;
        // UPCCodes has no primary key, only a unique index on the NOT NULL MFGCode; the save still
        // finds its single row.
        codes.Open(QStringLiteral("UPCCodes"), *cn, adOpenKeyset, adLockOptimistic);
        codes.setField(QStringLiteral("Manufacturer"), QStringLiteral("CBS"));
        codes.Update();
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Manufacturer FROM UPCCodes")).toString(),
                 QStringLiteral("CBS"));

        Recordset notes;
        // Notes has neither a key nor a unique index. The first row, ('other', 2), is the only one
        // with those values, so it can be changed.
        notes.Open(QStringLiteral("SELECT * FROM Notes ORDER BY Pages DESC"), *cn, adOpenKeyset, adLockOptimistic);
        notes.setField(QStringLiteral("Body"), QStringLiteral("changed"));
        notes.Update();
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT Body FROM Notes WHERE Pages = 2")).toString(),
                 QStringLiteral("changed"));
        // Two rows alike cannot be told apart: the change is refused rather than made twice.
        notes.MoveNext();
        // The row ('same', 1) has an identical twin.
        notes.setField(QStringLiteral("Pages"), 3);
        QCOMPARE(vbErrorOf([&] { notes.Update(); }), VbErr::RowNotFound);
        notes.CancelUpdate();
        // The update and the delete are both refused as RowNotFound, and the count shows both
        // twins are still there.
        QCOMPARE(vbErrorOf([&] { notes.Delete(); }), VbErr::RowNotFound);
        QCOMPARE(fixture->scalar(QStringLiteral("SELECT COUNT(*) FROM Notes WHERE Pages = 1")).toInt(), 2);
    }

    void rowsThatCannotBeWrittenBack_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<int>("lock");
        // Rows a join, an aggregate or DISTINCT produces are not one table row each; the last case
        // is a plain table opened with a read-only lock.
        QTest::newRow("join") << "SELECT ZORVAK.CDNumber, Title, SelectionName FROM ZORVAK INNER JOIN CDTitles ON "
                                 "ZORVAK.CDNumber = CDTitles.CDNumber"
                              << int(adLockOptimistic);
        QTest::newRow("aggregate") << "SELECT MAX(CDNumber) AS CDNumber FROM ZORVAK" << int(adLockOptimistic);
        QTest::newRow("distinct") << "SELECT DISTINCT CDNumber FROM CDTitles" << int(adLockOptimistic);
        QTest::newRow("read-only lock") << "SELECT * FROM ZORVAK" << int(adLockReadOnly);
    }
    void rowsThatCannotBeWrittenBack()
    {
        QFETCH(QString, statement);
        QFETCH(int, lock);
        Recordset rs;
        rs.Open(statement, *cn, adOpenStatic, LockTypeEnum(lock));
        QString text;
        // The edit is refused as NotSupported with a message saying updating is not supported, and
        // AddNew and Delete are refused the same way.
        QCOMPARE(vbErrorOf([&] { rs.setField(QStringLiteral("CDNumber"), QStringLiteral("X")); }, &text),
                 VbErr::NotSupported);
        QVERIFY(text.contains(QStringLiteral("does not support updating")));
        QCOMPARE(vbErrorOf([&] { rs.AddNew(); }), VbErr::NotSupported);
        QCOMPARE(vbErrorOf([&] { rs.Delete(); }), VbErr::NotSupported);
    }

    void computedFieldIsReadOnly()
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT CDNumber, Title & ' (' & CDNumber & ')' AS Title FROM ZORVAK ORDER BY "
                               "CDNumber"),
                *cn, adOpenKeyset, adLockOptimistic);
        QCOMPARE(rs.Fields(QStringLiteral("Title")).toString(), QStringLiteral("Abbey Road (A1)"));
        // Title here is computed, so it cannot be set, though CDNumber in the same row can.
        QCOMPARE(vbErrorOf([&] { rs.setField(QStringLiteral("Title"), QStringLiteral("x")); }), VbErr::NotSupported);
        rs.setField(QStringLiteral("CDNumber"), QStringLiteral("A0"));
        rs.Update();
        // After Update the row is read again, so the computed Title shows the new key.
        QCOMPARE(rs.Fields(QStringLiteral("Title")).toString(), QStringLiteral("Abbey Road (A0)"));
    }

    void closedRecordset()
    {
        Recordset rs;
        // A new Recordset is closed: any field read, even Eof, raises ObjectClosed with exactly
        // this message.
        QCOMPARE(rs.State(), int(adStateClosed));
        QString text;
        QCOMPARE(vbErrorOf([&] { rs.Fields(0); }, &text), VbErr::ObjectClosed);
        QCOMPARE(text, QStringLiteral("Operation is not allowed when the object is closed."));
        QCOMPARE(vbErrorOf([&] { rs.Eof(); }), VbErr::ObjectClosed);
        rs.Close(); // closing a closed recordset does nothing
        rs.Open(kAlbums, *cn);
        QCOMPARE(rs.State(), int(adStateOpen));
        // Opening an open recordset raises ObjectOpen; after Close it opens again, here on a bare
        // table.
        QCOMPARE(vbErrorOf([&] { rs.Open(kAlbums, *cn); }), VbErr::ObjectOpen);
        rs.Close();
        QCOMPARE(vbErrorOf([&] { rs.MoveFirst(); }), VbErr::ObjectClosed);
        rs.Open(QStringLiteral("CDTitles"), *cn);
        QCOMPARE(rs.RecordCount(), 3);
    }

    void rowsOutliveTheirConnection()
    {
        Recordset rs;
        rs.Open(kAlbums, *cn, adOpenKeyset, adLockOptimistic);
        // Rows already read can still be moved through after the connection closes; Requery, an
        // edit and a new Open raise ObjectClosed.
        cn->Close();
        rs.MoveLast();
        QCOMPARE(current(rs), QStringLiteral("E5"));
        QCOMPARE(vbErrorOf([&] { rs.Requery(); }), VbErr::ObjectClosed);
        QCOMPARE(vbErrorOf([&] { rs.setField(QStringLiteral("Title"), QStringLiteral("x")); }), VbErr::ObjectClosed);
        Recordset later;
        QCOMPARE(vbErrorOf([&] { later.Open(kAlbums, *cn); }), VbErr::ObjectClosed);
    }

    void requeryReadsNewRows()
    {
        Recordset rs;
        // The parameter is bound at Open: Price > 8 selects A1 (12.5) and B2 (9.99).
        rs.Open(QStringLiteral("SELECT * FROM ZORVAK WHERE Price > ? ORDER BY CDNumber"), *cn, adOpenStatic,
                adLockReadOnly, {QVariant(8)});
        QCOMPARE(rs.RecordCount(), 2);
        cn->Execute(QStringLiteral("UPDATE ZORVAK SET Price = 100 WHERE CDNumber = 'E5'"));
        rs.MoveLast();
        // Requery runs the query again with the same parameter, so E5, now at 100, joins. The
        // cursor goes back to the first row, A1, though it was on the last.
        rs.Requery();
        QCOMPARE(rs.RecordCount(), 3);
        QCOMPARE(current(rs), QStringLiteral("A1"));
    }
};

ZV_TEST_GUILESS_MAIN(TestRecordset)
#include "tst_recordset.moc"
