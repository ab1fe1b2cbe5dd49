/*
 * Tests key generation and record deletion against a catalogue database built fresh for each test.
 * GenerateID is checked both for plain ascending keys and for date-based keys, which are yyyyMMdd
 * times 100 plus a sequence. rtnDeleteRecord is checked for its confirmation box, the row it lands
 * on, the slot's mode and bookmark globals, an answer of No and a delete the database refuses.
 * ScriptedMessages records every box and supplies the scripted answers.
 */
#include "cataloguefixture.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "framework/frameworkglobals.h"
#include "framework/recordkeys.h"
#include "platform/adodb.h"
#include "scriptedmessages.h"
#include "testmain.h"

#include <QSqlQuery>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// The day read as yyyyMMdd becomes an 8-digit number, and two sequence digits follow it. The
// product stays below INT_MAX (2,147,483,647) as long as the year is below 2147.
int todayKey(int sequence)
{
    return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt() * 100 + sequence;
}

// Gives the same key for a day counted from today, so keys can be placed on yesterday and tomorrow
// around today's.
int dayKey(int daysFromToday, int sequence)
{
    return QDate::currentDate().addDays(daysFromToday).toString(QStringLiteral("yyyyMMdd")).toInt() * 100 + sequence;
}

} // namespace

class TestRecordKeys : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> m_catalogue;
    std::unique_ptr<ScriptedMessages> m_messages;

    void addStores(const QList<int> &ids)
    {
        for (int id : ids)
            m_catalogue->exec(QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (?, ?)"),
                              {id, QStringLiteral("Store %1").arg(id)});
    }
    // Counts the rows through the fixture's own query, independently of any open recordset.
    int storeCount() { return m_catalogue->value(QStringLiteral("SELECT COUNT(*) FROM CDSTORE")).toInt(); }

private slots:
    void init()
    {
        m_catalogue = std::make_unique<CatalogueFixture>();
        m_messages = std::make_unique<ScriptedMessages>();
        // Clears the slot modes and bookmarks a previous test may have left behind. The title is
        // set so that each box can be checked against it.
        ResetFrameworkGlobals();
        gMessageTitle = QStringLiteral("Stores");
    }
    void cleanup()
    {
        m_messages.reset();
        m_catalogue.reset();
    }

    void generateID_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("dateBased");
        QTest::addColumn<int>("expected");
        // Without dates, an empty table gives 1 and any other table gives its largest key plus
        // one, whatever the insert order: 3, 7, 5 gives 8.
        QTest::newRow("empty table") << QList<int>{} << 0 << 1;
        QTest::newRow("largest 7") << QList<int>{3, 7, 5} << 0 << 8;
        // With dates, a key from another day does not count, so yesterday's 50 leaves today
        // starting at sequence 1.
        QTest::newRow("first of today") << QList<int>{dayKey(-1, 50)} << 1 << todayKey(1);
        // Today's sequences 1, 3 and 5 give 6. Yesterday's 98 and tomorrow's 1 are ignored, even
        // though tomorrow's key is numerically larger.
        QTest::newRow("after today's fifth")
            << QList<int>{todayKey(1), todayKey(5), todayKey(3), dayKey(-1, 98), dayKey(1, 1)} << 1 << todayKey(6);
        // With today's 98 and 99 both present the result is still today's 99, because a key with
        // sequence 99 is not counted.
        QTest::newRow("ends in 99 are not seen") << QList<int>{todayKey(98), todayKey(99)} << 1 << todayKey(99);
    }
    void generateID()
    {
        QFETCH(QList<int>, keys);
        QFETCH(int, dateBased);
        QFETCH(int, expected);
        addStores(keys);
        QCOMPARE(GenerateID(QStringLiteral("CDSTORE"), QStringLiteral("ID"), dateBased), expected);
    }

    void deleteRecord_data()
    {
        QTest::addColumn<QList<int>>("stores");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<int>("currentAfter"); // 0: none
        // A delete moves to the next row, or back to the previous row when the last one goes:
        // deleting 3 out of 1, 2, 3 lands on 2.
        QTest::newRow("first of three") << QList<int>{1, 2, 3} << 1 << 2;
        QTest::newRow("middle of three") << QList<int>{1, 2, 3} << 2 << 3;
        QTest::newRow("last of three") << QList<int>{1, 2, 3} << 3 << 2;
        // Deleting the only row leaves the slot empty.
        QTest::newRow("only") << QList<int>{4} << 4 << 0;
    }
    void deleteRecord()
    {
        QFETCH(QList<int>, stores);
        QFETCH(int, deleted);
        QFETCH(int, currentAfter);
        addStores(stores);
        Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, Description FROM CDSTORE ORDER BY ID"), *cnZorvaks, adOpenKeyset,
                adLockOptimistic);
        rs.Find(QStringLiteral("ID = %1").arg(deleted));
        // The seeded bookmark shows whether the delete rewrote it.
        gRecordBookmark[0] = QStringLiteral("before");
        int slot = 0;
        // No answer is scripted here, yet the delete goes ahead. An empty prompt brings up the
        // standard confirmation text checked below.
        QVERIFY(rtnDeleteRecord(rs, slot, QString()));

        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text, QStringLiteral("Are you sure you want to delete this record?"));
        QCOMPARE(m_messages->last().title, QStringLiteral("Stores"));
        QCOMPARE(m_messages->last().buttons(), int(vbYesNo));
        QCOMPARE(m_messages->last().icon(), int(vbQuestion));
        QCOMPARE(m_messages->last().defaultAnswer(), int(vbYes));
        QCOMPARE(storeCount(), int(stores.size() - 1));
        // An invalid QVariant means the query found no row with that ID.
        QVERIFY(!m_catalogue->value(QStringLiteral("SELECT ID FROM CDSTORE WHERE ID = ?"), {deleted}).isValid());
        if (currentAfter == 0) {
            QCOMPARE(gRecordMode[0], int(RecordModeEmpty));
            QCOMPARE(gRecordBookmark[0], QVariant(QStringLiteral("before")));
        } else {
            QCOMPARE(rs.Fields(QStringLiteral("ID")).toInt(), currentAfter);
            QCOMPARE(gRecordBookmark[0], rs.Bookmark());
            QCOMPARE(gRecordMode[0], int(RecordModeView));
        }
    }

    void answeringNoKeepsEverything()
    {
        addStores({1, 2});
        Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, Description FROM CDSTORE ORDER BY ID"), *cnZorvaks, adOpenKeyset,
                adLockOptimistic);
        gRecordMode[1] = RecordModeView;
        gRecordBookmark[1] = QStringLiteral("kept");
        m_messages->answer(vbNo);
        int slot = 1;
        const QString prompt = QStringLiteral("Are you sure you want to delete the track, 'Yesterday'");
        // Answering No returns false. The prompt passed in is shown verbatim and also kept in
        // gMessageText, and the answer is kept in gReturnCode.
        QVERIFY(!rtnDeleteRecord(rs, slot, prompt));
        QCOMPARE(m_messages->last().text, prompt);
        QCOMPARE(gMessageText, prompt);
        QCOMPARE(gReturnCode, int(vbNo));
        QCOMPARE(storeCount(), 2);
        // Nothing moved: the recordset still stands on the first row, and the slot's bookmark and
        // mode are unchanged.
        QCOMPARE(rs.Fields(QStringLiteral("ID")).toInt(), 1);
        QCOMPARE(gRecordBookmark[1], QVariant(QStringLiteral("kept")));
        QCOMPARE(gRecordMode[1], int(RecordModeView));
    }

    void aRefusedDeleteKeepsTheRecord()
    {
        addStores({1, 2});
        QSqlQuery trigger(cnZorvaks->database());
        // The trigger aborts every delete on the table, so the database refuses and the failure
        // path runs.
        QVERIFY(trigger.exec(QStringLiteral("CREATE TRIGGER keep_stores BEFORE DELETE ON CDSTORE "
                                            "BEGIN SELECT RAISE(ABORT, 'store in use'); END")));
        Recordset rs;
        rs.Open(QStringLiteral("SELECT ID, Description FROM CDSTORE ORDER BY ID"), *cnZorvaks, adOpenKeyset,
                adLockOptimistic);
        int slot = 0;
        QVERIFY(!rtnDeleteRecord(rs, slot, QString()));
        // There are two boxes, the confirmation and then the error. The error starts with a fixed
        // sentence and carries the database's own message.
        QCOMPARE(m_messages->boxes.size(), 2);
        QVERIFY(m_messages->last().text.startsWith(QStringLiteral("The record could not be deleted.")));
        QVERIFY(m_messages->last().text.contains(QStringLiteral("store in use")));
        QCOMPARE(m_messages->last().icon(), int(vbExclamation));
        QCOMPARE(storeCount(), 2);
        // After the refused delete the recordset still stands on row 1 and the slot stays in view
        // mode.
        QCOMPARE(rs.Fields(QStringLiteral("ID")).toInt(), 1);
        QCOMPARE(gRecordMode[0], int(RecordModeView));
    }
};

ZV_TEST_MAIN(TestRecordKeys)
#include "tst_recordkeys.moc"
