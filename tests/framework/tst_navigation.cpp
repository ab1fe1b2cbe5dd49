// Record navigation over a real recordset of a small SQLite table: positions, counts, beeps at
// either end, the empty set and the position text.
#include "fatalcheck.h"
#include "framework/frameworkglobals.h"
#include "framework/navigation.h"
#include "platform/adodb.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testwindow.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvaks;

namespace {

// A table "Tapes" with the keys 1 to n, opened as a recordset in key order.
class NumberedRecords {
public:
    explicit NumberedRecords(int count)
    {
        // Despite its extension, the file is written below as an SQLite database. It lives in
        // m_dir, so each NumberedRecords gets its own file, which is removed with the object.
        const QString file = m_dir.filePath(QStringLiteral("records.mdb"));
        {
            // The inner scope ends the QSqlDatabase handle before removeDatabase, because Qt wants
            // no live handle when a connection name is removed. Every instance reuses the name
            // "fill", so the name has to be released each time.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
            db.setDatabaseName(file);
            db.open();
            QSqlQuery query(db);
            query.exec(QStringLiteral("CREATE TABLE Tapes (TapeNumber INTEGER PRIMARY KEY, Title TEXT)"));
            // A single transaction around all inserts keeps the 1234-row case quick, because
            // otherwise SQLite commits each row on its own.
            db.transaction();
            query.prepare(QStringLiteral("INSERT INTO Tapes (TapeNumber, Title) VALUES (?, ?)"));
            // Keys run from 1 to count. A count of 0 leaves the table empty, and emptySet relies
            // on that.
            for (int key = 1; key <= count; ++key) {
                query.addBindValue(key);
                query.addBindValue(QStringLiteral("Tape %1").arg(key));
                query.exec();
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fill"));
        // Reopens the file just written through the program's own Connection, with the data source
        // appended to the connection string, and then opens a Recordset over it.
        connection.Open(QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=") + file);
        // ORDER BY TapeNumber puts key n at position n, so the position text and currentKey can be
        // checked against each other. A keyset recordset with optimistic locking also takes the
        // AddNew and Update in lastRecountsAddedRecords.
        records.Open(QStringLiteral("SELECT * FROM Tapes ORDER BY TapeNumber"), connection, adOpenKeyset,
                     adLockOptimistic);
    }

    // Returns -1 when the recordset stands before the first row or after the last one. Real keys
    // start at 1, so a test can tell "no current row" apart from any row.
    int currentKey() const { return records.Bof() || records.Eof() ? -1 : records.Fields("TapeNumber").toInt(); }

    Connection connection;
    Recordset records;

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    // DataControl keeps mode, bookmark, position and count per slot in globals. Clearing them here
    // stops one data row from seeing another's slot state.
    void init() { ResetFrameworkGlobals(); }

    // Each row gives the table size, the actions applied after the first reset, the text of the
    // last call, the expected beep count and the key of the current row.
    void moves_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QList<int>>("actions"); // after a reset
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<int>("key");
        const int first = DataActionFirst, previous = DataActionPrevious, next = DataActionNext, last = DataActionLast;
        QTest::newRow("reset") << 3 << QList<int>{} << "Record 1 of 3" << 0 << 1;
        QTest::newRow("next") << 3 << QList<int>{next} << "Record 2 of 3" << 0 << 2;
        // Worked case: from record 1, two nexts reach record 3. The third next finds no further
        // row, beeps once and stays on record 3 rather than moving to EOF.
        QTest::newRow("next past the last") << 3 << QList<int>{next, next, next} << "Record 3 of 3" << 1 << 3;
        // The same rule holds at the start: a previous on record 1 beeps and stays there.
        QTest::newRow("previous past the first") << 3 << QList<int>{previous} << "Record 1 of 3" << 1 << 1;
        QTest::newRow("last from the middle") << 3 << QList<int>{next, last} << "Record 3 of 3" << 0 << 3;
        // last, previous, first goes through records 3, 2 and then 1 with no beep, because first
        // from a middle row is an ordinary move.
        QTest::newRow("first from the middle") << 3 << QList<int>{last, previous, first} << "Record 1 of 3" << 0 << 1;
        QTest::newRow("back from the last") << 3 << QList<int>{last, previous} << "Record 2 of 3" << 0 << 2;
        // Action 7 after a next keeps the text, key and bookmark left by the next. It raises no
        // fatal error, unlike action 12 in unknownActionsAndSlots.
        QTest::newRow("action 7 does not move") << 3 << QList<int>{next, 7} << "Record 2 of 3" << 0 << 2;
        QTest::newRow("one record, next") << 1 << QList<int>{next} << "Record 1 of 1" << 1 << 1;
        // The count gets a thousands separator: 1234 shows as "1,234". The last row checks the
        // same formatting for the position.
        QTest::newRow("thousands") << 1234 << QList<int>{} << "Record 1 of 1,234" << 0 << 1;
        QTest::newRow("thousands, last") << 1234 << QList<int>{last} << "Record 1,234 of 1,234" << 0 << 1234;
    }
    void moves()
    {
        QFETCH(int, rows);
        QFETCH(QList<int>, actions);
        QFETCH(QString, text);
        QFETCH(int, beeps);
        QFETCH(int, key);
        NumberedRecords set(rows);
        test::ScriptedMessages messages;
        // Every case starts with a reset on slot 0. The reset must leave the slot in view mode,
        // and the later actions run from that state.
        QString result = DataControl(DataActionReset, set.records, 0);
        QCOMPARE(gRecordMode[0], int(RecordModeView));
        for (int action : actions)
            result = DataControl(action, set.records, 0);
        QCOMPARE(result, text);
        // ScriptedMessages counts the beeps instead of sounding them.
        QCOMPARE(messages.beeps, beeps);
        QCOMPARE(set.currentKey(), key);
        // The bookmark saved for the slot must match where the recordset stands after the last
        // action.
        QCOMPARE(gRecordBookmark[0], set.records.Bookmark());
    }

    // On an empty set every move beeps once, while a reset stays silent.
    void emptySet_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("beeps");
        QTest::newRow("reset") << int(DataActionReset) << 0;
        QTest::newRow("first") << int(DataActionFirst) << 1;
        QTest::newRow("previous") << int(DataActionPrevious) << 1;
        QTest::newRow("next") << int(DataActionNext) << 1;
        QTest::newRow("last") << int(DataActionLast) << 1;
    }
    void emptySet()
    {
        QFETCH(int, action);
        QFETCH(int, beeps);
        NumberedRecords set(0);
        // Seeding slot 1 with nonzero values shows that any action on an empty set rewrites count
        // and position to 0. The bookmark is left as it was.
        gRecordBookmark[1] = 42;
        gRecordPosition[1] = 5;
        gRecordCount[1] = 5;
        test::ScriptedMessages messages;
        // On an empty set each action returns an empty string instead of a position text.
        QCOMPARE(DataControl(action, set.records, 1), QString());
        QCOMPARE(messages.beeps, beeps);
        QCOMPARE(gRecordCount[1], 0);
        QCOMPARE(gRecordPosition[1], 0);
        QCOMPARE(gRecordMode[1], int(RecordModeEmpty));
        QCOMPARE(gRecordBookmark[1], QVariant(42)); // the previous bookmark stays

        test::TestDataWindow window;
        // Once the slot is in empty mode, the status panel shows the empty-set text rather than a
        // "Record 0 of 0" text.
        ShowRecordPosition(&window, 1);
        QCOMPARE(window.StatusBar1->panelText(1), QStringLiteral("Dataset is Empty"));
    }

    // Last counts the rows again. After a fourth row is added to the open recordset, Last reports
    // 4 of 4 instead of the 3 counted at the reset.
    void lastRecountsAddedRecords()
    {
        NumberedRecords set(3);
        test::ScriptedMessages messages;
        DataControl(DataActionReset, set.records, 0);
        set.records.AddNew();
        set.records.setField("TapeNumber", 4);
        set.records.setField("Title", "Tape 4");
        set.records.Update();
        QCOMPARE(DataControl(DataActionLast, set.records, 0), QStringLiteral("Record 4 of 4"));
    }

    // A recordset moved by other means (a find, a bookmark) counts on from where it stands.
    void movesCountFromWhereTheRecordsetStands()
    {
        NumberedRecords set(4);
        test::ScriptedMessages messages;
        DataControl(DataActionReset, set.records, 0);
        // Find moves the recordset to key 3 without going through DataControl. Previous then
        // starts from there and lands on 2, giving "Record 2 of 4".
        set.records.Find(QStringLiteral("TapeNumber = 3"));
        QCOMPARE(DataControl(DataActionPrevious, set.records, 0), QStringLiteral("Record 2 of 4"));
        // MoveLast followed by Next finds no row, so it beeps and stays on record 4. This is the
        // only beep in the test.
        set.records.MoveLast();
        QCOMPARE(DataControl(DataActionNext, set.records, 0), QStringLiteral("Record 4 of 4"));
        QCOMPARE(messages.beeps, 1);
        set.records.MoveFirst();
        // TakeRecordPosition copies the recordset's current position and count into slot 2. After
        // MoveFirst that is 1 of 4.
        TakeRecordPosition(set.records, 2);
        QCOMPARE(gRecordPosition[2], 1);
        QCOMPARE(gRecordCount[2], 4);
        // Four MoveNext calls from the first of four rows leave the recordset past the last row.
        set.records.MoveNext();
        set.records.MoveNext();
        set.records.MoveNext();
        set.records.MoveNext();
        TakeRecordPosition(set.records, 2); // no current row: no position
        QCOMPARE(gRecordPosition[2], 0);
        QCOMPARE(gRecordCount[2], 0);
    }

    void unknownActionsAndSlots()
    {
        NumberedRecords set(3);
        // FatalLocationOf returns the location under which the call ended fatally. An unknown
        // action code such as 12 ends as "DataControl Action". Slot 5 is out of range for
        // DataControl even with a valid action, and it ends as "DataControl".
        QCOMPARE(test::FatalLocationOf([&] { DataControl(12, set.records, 0); }), QStringLiteral("DataControl Action"));
        QCOMPARE(test::FatalLocationOf([&] { DataControl(DataActionReset, set.records, 5); }),
                 QStringLiteral("DataControl"));
    }

    void positionInTheStatusLine()
    {
        test::TestDataWindow window;
        gFrameworkPauses = {0, 0};
        gRecordPosition[2] = 7;
        gRecordCount[2] = 1234;
        test::ScriptedMessages messages;
        ShowRecordPosition(&window, 2);
        QCOMPARE(window.StatusBar1->panelText(1), QStringLiteral("Record 7 of 1,234"));
        // Out of range, ShowRecordPosition leaves the panel untouched and, unlike DataControl,
        // raises no fatal error.
        ShowRecordPosition(&window, 9); // no such slot: nothing happens
        QCOMPARE(window.StatusBar1->panelText(1), QStringLiteral("Record 7 of 1,234"));
    }
};

ZV_TEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
