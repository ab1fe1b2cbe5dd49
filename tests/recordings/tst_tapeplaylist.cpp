// The tape arithmetic: counter readings, filler times and the laying of tracks onto sides.
#include "recordings/tapeplaylist.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

namespace {

// Track times are held in QTime with the minutes in the hour field and the seconds in the minute
// field, so 2.5 becomes 150 seconds and then QTime(2, 30), shown as "02:30:00". Adding 0.5 rounds
// to the nearest second before truncation.
QTime minutes(double value)
{
    const int seconds = int(value * 60 + 0.5);
    // A length of 24 minutes or more would need an hour field of 24, which QTime cannot hold.
    return QTime(seconds / 60, seconds % 60);
}

TapeTrack track(const QString &name, double length, const QString &artist = QString())
{
    // A length of zero or less gives a null time, which stands for an untimed track.
    return {name, artist, length > 0 ? QVariant(minutes(length)) : QVariant()};
}

// "side.track name time index" for each row (times in the track-time form, minutes first), to compare whole play lists
// at a glance.
QStringList describe(const TapePlayList &list)
{
    QStringList rows;
    for (const TapeTitleRow &row : list.rows)
        rows << QStringLiteral("%1.%2 %3 %4 %5")
                    .arg(row.side)
                    .arg(row.trackNumber)
                    .arg(row.selectionName.toString(),
                         row.trackTime.isNull() ? QStringLiteral("-") : row.trackTime.toTime().toString(u"HH:mm:ss"))
                    .arg(row.tapeIndex);
    // The rows come out in the play list's own order, so a comparison also checks the side and
    // track order.
    return rows;
}

} // namespace

// Each _data slot feeds rows to the slot of the same name without the suffix, and that slot reads
// them with QFETCH.
class TestTapePlayList : public QObject {
    Q_OBJECT
private slots:
    void counterIndex_data()
    {
        QTest::addColumn<int>("c10");
        QTest::addColumn<int>("c20");
        QTest::addColumn<float>("minutes");
        QTest::addColumn<int>("index");
        // The curve passes through the make's own readings: 10 minutes gives 100 and 20 minutes
        // gives 180.
        const QList<QPair<float, int>> normal = {{0, 0},    {2.5f, 28},   {5, 53},   {10, 100}, {15, 142},
                                                 {20, 180}, {22.5f, 198}, {30, 249}, {45, 338}};
        for (const auto &[t, n] : normal)
            QTest::addRow("100/180 at %g", double(t)) << 100 << 180 << t << n;
        for (const auto &[t, n] : QList<QPair<float, int>>{{5, 63}, {15, 172}, {30, 308}})
            QTest::addRow("120/220 at %g", double(t)) << 120 << 220 << t << n;
        // Readings through which no rising curve passes give 0, never a division by zero.
        QTest::newRow("no readings") << 0 << 0 << 10.0f << 0;
        QTest::newRow("equal readings") << 100 << 100 << 10.0f << 0;
        QTest::newRow("no 20-minute reading") << 100 << 0 << 10.0f << 0;
        QTest::newRow("straight line") << 100 << 200 << 10.0f << 0;
        QTest::newRow("curve turns back") << 100 << 250 << 30.0f << 0;
    }
    void counterIndex()
    {
        QFETCH(int, c10);
        QFETCH(int, c20);
        QFETCH(float, minutes);
        QFETCH(int, index);
        // The readings are narrowed to qint16, and the result is truncated to int before
        // comparison.
        QCOMPARE(int(CalculateTapeIndex(minutes, {qint16(c10), qint16(c20)})), index);
    }

    void readingsOfAMake()
    {
        // When either reading is missing, both come back as 0, and counterIndex then gives index 0
        // at any time.
        QCOMPARE(CounterReadingsOf(120, 220), (CounterReadings{120, 220}));
        QCOMPARE(CounterReadingsOf(QVariant(), 220), (CounterReadings{0, 0}));
        QCOMPARE(CounterReadingsOf(120, QVariant()), (CounterReadings{0, 0}));
    }

    void blankTapeTime_data()
    {
        QTest::addColumn<float>("remaining");
        QTest::addColumn<QString>("time"); // "" for no filler
        QTest::newRow("whole minutes") << 5.0f << "05:00:00";
        QTest::newRow("minutes and seconds") << 2.5f << "02:30:00";
        QTest::newRow("nothing left") << 0.0f << "00:00:00";
        // A tiny negative remainder counts as nothing left, while -0.5 is a real overrun and gets
        // no filler.
        QTest::newRow("a rounding error below zero") << -0.0001f << "00:00:00";
        // The expected text is 23.99 read as hours: 0.99 × 60 = 59.4 minutes, and 0.4 × 60 = 24
        // seconds.
        QTest::newRow("just below 24 minutes") << 23.99f << "23:59:24";
        QTest::newRow("24 minutes") << 24.0f << "";
        QTest::newRow("half a side of a long tape") << 30.0f << "";
        QTest::newRow("overrun") << -0.5f << "";
    }
    void blankTapeTime()
    {
        QFETCH(float, remaining);
        QFETCH(QString, time);
        const std::optional<QTime> rest = BlankTapeTime(remaining);
        QCOMPARE(rest ? rest->toString(u"HH:mm:ss") : QString(), time);
    }

    void trackTimes()
    {
        // Thirty in the minute field is 30 seconds, or 0.5 minutes.
        QCOMPARE(TrackTimeToMinutes(QTime(4, 30)), 4.5f);
        QCOMPARE(TrackMinutes(QVariant()), 0.0f);
        // Text is read the same way, so "10:15:00" is 10 + 15/60 = 10.25 minutes.
        QCOMPARE(TrackMinutes(QStringLiteral("10:15:00")), 10.25f);
    }

    void newTapeFillsSidesWithFillers()
    {
        // 30-minute sides: the 15-minute track no longer fits after 20 minutes and starts side 2.
        const TapePlayList list = BuildPlayList(
            {}, 30, {120, 220}, {track("One", 10), track("Two", 10), track("Three", 15), track("Four", 5)});
        // Each index is the counter reading where the row starts on its side. Two starts at 10
        // minutes (120), the filler at 20 (220), and Four at 15 (172), all matching the 120/220
        // rows of counterIndex. The filler lasts 30 − 20 = 10 minutes.
        QCOMPARE(describe(list),
                 (QStringList{"1.1 One 10:00:00 0", "1.2 Two 10:00:00 120", "1.3 Blank Tape 10:00:00 220",
                              "2.1 Three 15:00:00 0", "2.2 Four 05:00:00 172", "2.3 Blank Tape 10:00:00 220"}));
        QCOMPARE(list.lastSide(), 2);
        // None of the tracks has an artist, so the flag stays off.
        QVERIFY(!list.useSongwriter);
        // A filler's artist is the empty text, not Null.
        QVERIFY(!list.rows.at(2).selectionArtist.isNull());
        QCOMPARE(list.rows.at(2).selectionArtist.toString(), QString());
    }

    void trackLongerThanASide()
    {
        // 23-minute sides: the long track stands alone on side 2 with no filler after it.
        const TapePlayList list =
            BuildPlayList({}, 23, {130, 240}, {track("Short", 5), track("Long", 23.5), track("Next", 4)});
        // The expected indexes are taken from CalculateTapeIndex rather than written out, so the
        // test follows the curve for the 130/240 readings.
        const int at5 = CalculateTapeIndex(5, {130, 240});
        const int at4 = CalculateTapeIndex(4, {130, 240});
        // The long track leaves 23 − 23.5 = −0.5 minutes, an overrun for which BlankTapeTime gives
        // no filler.
        QCOMPARE(describe(list),
                 (QStringList{"1.1 Short 05:00:00 0", QStringLiteral("1.2 Blank Tape 18:00:00 %1").arg(at5),
                              "2.1 Long 23:30:00 0", "3.1 Next 04:00:00 0",
                              QStringLiteral("3.2 Blank Tape 19:00:00 %1").arg(at4)}));
        QCOMPARE(list.lastSide(), 3);
    }

    void trackEndingAtTheEndOfASideStaysOnIt()
    {
        // 10 + 20 = 30 fills side 1, and 249 is the reading at 30 minutes for 100/180.
        const TapePlayList list = BuildPlayList({}, 30, {100, 180}, {track("A", 10), track("B", 20), track("C", 5)});
        // The full side's filler holds no time and the reading for the whole side; the 25 minutes
        // left on side 2 cannot be held as a track time, so that side gets none.
        QCOMPARE(describe(list), (QStringList{"1.1 A 10:00:00 0", "1.2 B 20:00:00 100", "1.3 Blank Tape 00:00:00 249",
                                              "2.1 C 05:00:00 0"}));
    }

    void untimedTrackTakesNoRoomAndArtistsSetTheFlag()
    {
        const TapePlayList list =
            BuildPlayList({}, 45, {100, 180}, {track("Timed", 10), track("Untimed", 0, "Guest"), track("Last", 2)});
        // The untimed row adds no minutes, so Last starts at the same reading, 100. The 33 minutes
        // left exceed 24, so no filler follows.
        QCOMPARE(describe(list), (QStringList{"1.1 Timed 10:00:00 0", "1.2 Untimed - 100", "1.3 Last 02:00:00 100"}));
        // The one artist on Untimed is enough to set the flag.
        QVERIFY(list.useSongwriter);
    }

    void continuationStartsAfterTheLastTrack()
    {
        QVector<RecordedTapeRow> recorded;
        for (int t = 1; t <= 3; ++t)
            recorded.append({1, t, minutes(10), 999});
        // Side 2: seven tracks of 20 minutes in all, one without a time.
        const QList<double> lengths = {3, 3, 4, 0, 3, 3, 4};
        for (int t = 1; t <= 7; ++t)
            recorded.append({2, t, lengths[t - 1] > 0 ? QVariant(minutes(lengths[t - 1])) : QVariant(), 999});
        const TapeContinuation continuation = ContinueTape(recorded, {100, 180});
        QCOMPARE(continuation.position.side, 2);
        QCOMPARE(continuation.position.track, 7);
        QCOMPARE(continuation.position.minutesUsed, 20.0f);
        // Six timed rows get a new index, starting from 0 at track 1.
        QCOMPARE(continuation.reindexed.size(), 6); // the untimed row keeps its index
        QCOMPARE(continuation.reindexed.first().tapeIndex.toInt(), 0);
        QCOMPARE(continuation.reindexed.last().trackNumber, 7);
        // Track 7 starts after 3 + 3 + 4 + 3 + 3 = 16 minutes.
        QCOMPARE(continuation.reindexed.last().tapeIndex.toInt(), int(CalculateTapeIndex(16, {100, 180})));

        const TapePlayList list = BuildPlayList(continuation.position, 45, {100, 180}, {track("New", 5)});
        // The new track follows track 7 at 20 minutes used, which is reading 180.
        QCOMPARE(describe(list).first(), QStringLiteral("2.8 New 05:00:00 180"));
        // With nothing recorded, the continuation starts on side 1.
        QCOMPARE(ContinueTape({}, {100, 180}).position.side, 1);
    }
};

ZV_TEST_GUILESS_MAIN(TestTapePlayList)
#include "tst_tapeplaylist.moc"
