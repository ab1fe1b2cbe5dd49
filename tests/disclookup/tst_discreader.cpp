// The disc reader: freedb identifiers of known tables of contents, reading on a worker thread with
// a time-out and a cancel, "no audio CD", and the drive functions on devices that are no CD drive.
#include "disclookup/cddb.h"
#include "disclookup/cddrive.h"
#include "disclookup/discreader.h"
#include "fakedrives.h"
#include "platform/vberror.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace zorvaks;
using namespace zorvaks::test;

// Registering DiscToc as a metatype lets QTest::addColumn and QFETCH carry whole tables of
// contents as test data.
Q_DECLARE_METATYPE(zorvaks::DiscToc)

namespace {

// Builds a table of contents in which every track is audio and starts at the given frame offset;
// the first track number defaults to 1.
DiscToc audioDisc(const QVector<int> &offsets, int leadOut, int firstTrack = 1)
{
    DiscToc toc;
    toc.firstTrack = firstTrack;
    for (const int offset : offsets)
        toc.tracks.append(TocTrack{offset, true});
    toc.leadOut = leadOut;
    return toc;
}

} // namespace

class TestDiscReader : public QObject {
    Q_OBJECT
private slots:
    void freedbIds_data()
    {
        QTest::addColumn<DiscToc>("toc");
        QTest::addColumn<QString>("discId");
        // Identifiers worked out by hand from the freedb rule: digit sums of the track starts in
        // seconds, the playing time in seconds, the number of tracks.
        QTest::newRow("one track of 300 s") << audioDisc({150}, 22650) << "02012c01";
        QTest::newRow("22 tracks") << audioDisc({150, 9700, 25887, 39297, 53795, 63735, 77517, 94877, 107270, 123552,
                                                 135522, 148422, 161197, 174790, 192022, 205545, 218010, 228700,
                                                 239590, 255470, 266932, 288750},
                                                303602)
                                   << "370fce16";
        // freedb counts a data track behind the audio tracks like any other.
        DiscToc enhanced = audioDisc({150, 15000, 30000}, 60000);
        // Marks the third track as data. By the freedb rule, the starts of 2, 200 and 400 seconds
        // give digit sums of 2 + 2 + 4 = 8, hence 08. The playing time is 800 − 2 = 798 seconds,
        // which is 031e, and there are 03 tracks.
        enhanced.tracks[2].audio = false;
        QTest::newRow("two audio tracks and a data track") << enhanced << "08031e03";
        // A table with no tracks has no identifier, so the result is an empty string.
        QTest::newRow("no tracks") << DiscToc{} << QString();
    }
    void freedbIds()
    {
        QFETCH(DiscToc, toc);
        QFETCH(QString, discId);
        QCOMPARE(FreedbDiscId(toc), discId);
    }

    void readGivesTheIdentifierOfTheDiscRead()
    {
        auto reader = std::make_shared<TocReader>();
        reader->give({OneTrackDisc()});
        CDDB disc(reader);
        disc.setDevice("/dev/sr1");
        bool cancel = false;
        QVERIFY(disc.ReadDisc(cancel));
        // The reader is asked exactly once, and for the device that was set.
        QCOMPARE(reader->devices(), QStringList{"/dev/sr1"});
        // One track at frame 150 starts at 2 seconds, so the digit sum is 02. The playing time is
        // 22650 / 75 − 2 = 300 seconds, which is 012c, and there is 01 track.
        QCOMPARE(disc.DiscID(), "02012c01");
        QCOMPARE(disc.Failure(), QString());
    }

    // An empty drive and a data-only disc are both read without error; only DiscID then refuses
    // them.
    void noAudioCD_data()
    {
        QTest::addColumn<DiscToc>("toc");
        QTest::newRow("empty drive") << DiscToc{};
        QTest::newRow("data disc") << DataDisc();
    }
    void noAudioCD()
    {
        QFETCH(DiscToc, toc);
        auto reader = std::make_shared<TocReader>();
        reader->give({toc});
        CDDB disc(reader);
        disc.setDevice("/dev/sr0");
        bool cancel = false;
        QVERIFY(disc.ReadDisc(cancel));
        try {
            // DiscID must throw a VbError whose text names the device and says it holds no audio
            // CD.
            disc.DiscID();
            QFAIL("an identifier without an audio CD");
        } catch (const VbError &e) {
            QVERIFY(e.description().contains("no audio cd", Qt::CaseInsensitive));
            QVERIFY(e.description().contains("/dev/sr0"));
        }
    }

    void failedReadNamesTheDevice()
    {
        auto reader = std::make_shared<TocReader>();
        reader->fail("/dev/sr0: Permission denied");
        CDDB disc(reader);
        disc.setDevice("/dev/sr0");
        bool cancel = false;
        QVERIFY(!disc.ReadDisc(cancel));
        // The reader's DiscReadError turns into a false return from ReadDisc, and its text comes
        // back unchanged from Failure.
        QCOMPARE(disc.Failure(), "/dev/sr0: Permission denied");
        // A reader without a device reads nothing.
        CDDB noDevice(reader);
        QVERIFY(!noDevice.ReadDisc(cancel));
        QVERIFY(!noDevice.Failure().isEmpty());
    }

    // hang makes ReadToc loop until the read is abandoned. A time-out of 1 ends the wait after at
    // least 1000 ms.
    void timeOutEndsTheRead()
    {
        auto reader = std::make_shared<TocReader>();
        reader->hang(true);
        CDDB disc(reader);
        disc.setDevice("/dev/sr0");
        disc.setTimeout(1);
        // The window's events keep running while the read waits.
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&ticks] { ++ticks; });
        tick.start(50);
        QElapsedTimer clock;
        clock.start();
        bool cancel = false;
        QVERIFY(!disc.ReadDisc(cancel));
        QVERIFY(clock.elapsed() >= 1000);
        QVERIFY(clock.elapsed() < 5000);
        // More than five ticks of a 50 ms timer show that events kept running while ReadDisc
        // waited.
        QVERIFY(ticks > 5);
        // A time-out is not a read failure, so Failure stays empty and no read is left running.
        QCOMPARE(disc.Failure(), QString());
        QVERIFY(!disc.Reading());
    }

    void cancelEndsTheRead()
    {
        auto reader = std::make_shared<TocReader>();
        reader->hang(true);
        CDDB disc(reader);
        disc.setDevice("/dev/sr0");
        disc.setTimeout(60);
        bool cancel = false;
        // Sets the cancel flag 100 ms into the read. ReadDisc has to notice the flag while it
        // waits, long before the 60 time-out.
        QTimer::singleShot(100, this, [&] {
            QVERIFY(disc.Reading());
            cancel = true;
        });
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!disc.ReadDisc(cancel));
        QVERIFY(clock.elapsed() < 5000);
        // After a cancel no identifier is available, so DiscID throws.
        QVERIFY_THROWS_EXCEPTION(VbError, disc.DiscID());
    }

    void devicesThatAreNoCDDrive()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("disc.img");
        QFile(file).open(QIODevice::WriteOnly);
        // The cases are an empty name, a character device, a directory, a plain file and a path
        // that does not exist.
        for (const QString &drive : {QString(), QStringLiteral("/dev/null"), dir.path(), file,
                                     QStringLiteral("/dev/sr-missing")}) {
            QVERIFY2(!IsCDROMDrive(drive), qPrintable(drive));
            // The status call cannot take an empty name, so the missing path is used in its place.
            QVERIFY_THROWS_EXCEPTION(DiscReadError, DiscStatusOf(drive.isEmpty() ? "/dev/sr-missing" : drive));
        }
        // The tray functions answer by the action alone; a missing drive moves nothing.
        QVERIFY(SetCDDoor(CDDoorOpen, "/dev/sr-missing"));
        QVERIFY(SetCDDoor(CDDoorClose, "/dev/sr-missing"));
        // An action other than open or close returns false.
        QVERIFY(!SetCDDoor(3, "/dev/sr-missing"));
    }
};

ZV_TEST_MAIN(TestDiscReader)
#include "tst_discreader.moc"
