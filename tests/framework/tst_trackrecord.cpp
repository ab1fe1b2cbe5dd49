// The one writer of track rows, on the catalogue file and on a server: the rows the freedb import,
// the LP copy and the MP3 import hand it, read back column by column (Null told from an empty
// text), and a track number a disc has already refused without touching the stored row.
#include "cataloguefixture.h"
#include "core/cataloguedb.h"
#include "framework/trackrecord.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "opencatalogue.h"
#include "platform/vberror.h"
#include "testmain.h"

#include <QTest>
#include <QTime>

using namespace zorvaks;
using namespace zorvaks::test;

Q_DECLARE_METATYPE(zorvaks::TrackRecord)

class TestTrackRecord : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> m_file;
    std::unique_ptr<MariaDbCatalogue> m_server;

    // The album's track rows as "CDNumber|Disc|Track|Name|Artist|TrackTime|NewTrackTime|UPC".
    static QStringList storedTracks(const QString &cdNumber)
    {
        return StoredRows(QStringLiteral("SELECT CDNumber, DiscNumber, TrackNumber, SelectionName, SelectionArtist, "
                                         "TrackTime, NewTrackTime, UPCCode FROM CDTitles WHERE CDNumber = ? "
                                         "ORDER BY TrackNumber"),
                          {cdNumber});
    }

    static void writerCases(bool server)
    {
        const char *backEnd = server ? "server" : "file";
        // What the freedb import writes: both times as text, the album's UPC code.
        QTest::addRow("%s: freedb", backEnd)
            << TrackRecord{"FD-1", 2, 3, "Song", "Band", {"03:45:00", "00:03:45"}, "0123456789"}
            << "FD-1|2|3|Song|Band|03:45:00|00:03:45|0123456789";
        // A freedb track of 24 minutes or more: TrackTime cannot hold it.
        QTest::addRow("%s: freedb long track", backEnd)
            << TrackRecord{"FD-2", 1, 1, "Suite", "Band", {QVariant(), "01:15:30"}, "0123456789"}
            << "FD-2|1|1|Suite|Band|<null>|01:15:30|0123456789";
        // What the LP copy writes: the LP track's TrackTime as read, no true length, no UPC code.
        QTest::addRow("%s: LP copy", backEnd)
            << TrackRecord{"LP-1", 1, 4, "Side Two", QVariant(), {QTime(4, 35), QVariant()}, QVariant()}
            << "LP-1|1|4|Side Two|<null>|04:35:00|<null>|<null>";
        // What the MP3 import writes: only the true length, and the album's UPC code, empty or not.
        QTest::addRow("%s: MP3 import", backEnd)
            << TrackRecord{"MP-1", 3, 7, "Intro", "DJ", {QVariant(), "00:04:35"}, QStringLiteral("")}
            << "MP-1|3|7|Intro|DJ|<null>|00:04:35|";
    }

private slots:
    // Each row names its back end first: the delivered file, or the delivered tables on the test
    // server (the row is skipped without one), opened as the start-up leaves them.
    void init()
    {
        if (!QByteArray(QTest::currentDataTag()).startsWith("server")) {
            m_file = std::make_unique<CatalogueFixture>();
            return;
        }
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        m_server = std::make_unique<MariaDbCatalogue>(server);
        QString error;
        QVERIFY2(m_server->load(&error), qPrintable(error));
        OpenCatalogueConnection(m_server->server().odbcConnectString());
    }
    void cleanup()
    {
        CloseCatalogue();
        m_server.reset();
        m_file.reset();
    }

    void writesTheRowItIsGiven_data()
    {
        QTest::addColumn<TrackRecord>("track");
        QTest::addColumn<QString>("stored");
        writerCases(false);
        writerCases(true);
    }
    void writesTheRowItIsGiven()
    {
        QFETCH(TrackRecord, track);
        QFETCH(QString, stored);
        QCOMPARE(InsertTrack(CatalogueConnection(), track), 1);
        QCOMPARE(storedTracks(track.cdNumber), QStringList{stored});
    }

    // The MP3 import skips a file whose track number the disc has already by this error.
    void refusesATrackTheDiscHas_data()
    {
        QTest::addColumn<bool>("server"); // init() reads the back end from the row's name
        QTest::newRow("file") << false;
        QTest::newRow("server") << true;
    }
    void refusesATrackTheDiscHas()
    {
        InsertTrack(CatalogueConnection(), {"CD-9", 1, 5, "First", "A", {}, "1"});
        int error = 0;
        try {
            InsertTrack(CatalogueConnection(), {"CD-9", 1, 5, "Second", "B", {}, "1"});
        } catch (const VbError &e) {
            error = e.number();
        }
        QCOMPARE(error, int(VbErr::DuplicateKey));
        QCOMPARE(storedTracks("CD-9"), QStringList{"CD-9|1|5|First|A|<null>|<null>|1"});
        // Another disc may have the same track number.
        InsertTrack(CatalogueConnection(), {"CD-9", 2, 5, "Third", "C", {}, "1"});
        QCOMPARE(storedTracks("CD-9").size(), 2);
    }
};

ZV_TEST_MAIN(TestTrackRecord)
#include "tst_trackrecord.moc"
