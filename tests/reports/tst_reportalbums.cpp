// Which albums the album reports print and how they keep them apart: two pressings of one album
// (same artist and title) each under its own heading with only its own tracks, and the albums
// whose disc identifier was never recorded, whether it is stored as Null or as an empty text
// (the report and the disc-ID recording window's list alike). Run twice: on the delivered
// SQLite catalogue, and (ReportsOnServer()) on the test MariaDB server.
#include "disclookup/discidrecording.h"
#include "framework/dialogresults.h"
#include "layoutfixture.h"
#include "mariadbserver.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestReportAlbums : public QObject {
    Q_OBJECT

    std::unique_ptr<LayoutFixture> m_fixture;

    void album(const QString &cdNumber, const QString &artist, const QString &title, const QVariant &upc,
               const QVariant &discId)
    {
        m_fixture->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, [Artist/Composer], Title, Type, UPCCode, "
                                       "DiskID, [#Disks], Label, HasArtwork) VALUES (?, ?, ?, 10, ?, ?, 1, 'Lbl', 0)"),
                        {cdNumber, artist, title, upc, discId});
    }
    void track(const QString &cdNumber, int number, const QString &name)
    {
        m_fixture->exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                       "TrackTime) VALUES (?, 1, ?, ?, '03:00:00')"),
                        {cdNumber, number, name});
    }

private slots:
    void initTestCase()
    {
        ZV_OPEN_LAYOUT_FIXTURE(m_fixture);
        // Two pressings of one album, their tracks numbered alike, and an album after them.
        album(QStringLiteral("GOLD-2"), QStringLiteral("Abba"), QStringLiteral("Gold"), QStringLiteral("502"),
              QStringLiteral("0a0b0c0d"));
        album(QStringLiteral("GOLD-1"), QStringLiteral("Abba"), QStringLiteral("Gold"), QStringLiteral("501"),
              QStringLiteral("01020304"));
        album(QStringLiteral("ZZ"), QStringLiteral("Zappa"), QStringLiteral("Apostrophe"), QStringLiteral("600"),
              QStringLiteral("05060708"));
        for (int number = 1; number <= 3; ++number) {
            track(QStringLiteral("GOLD-2"), number, QStringLiteral("Remaster %1").arg(number));
            track(QStringLiteral("GOLD-1"), number, QStringLiteral("Original %1").arg(number));
        }
        track(QStringLiteral("ZZ"), 1, QStringLiteral("Cosmik Debris"));
        // Albums with a UPC and no disc identifier: saved after "No" to reading the disc (an
        // empty text) and from before that (Null); without a UPC an album is not asked for.
        album(QStringLiteral("EMPTY-ID"), QStringLiteral("Cher"), QStringLiteral("Believe"), QStringLiteral("700"),
              QString());
        m_fixture->exec(QStringLiteral("UPDATE ZORVAK SET DiskID = '' WHERE CDNumber = 'EMPTY-ID'"));
        album(QStringLiteral("NULL-ID"), QStringLiteral("Dion"), QStringLiteral("Falling"), QStringLiteral("800"),
              QVariant());
        album(QStringLiteral("NO-UPC"), QStringLiteral("Eno"), QStringLiteral("Another Green"), QString(), QVariant());
        m_fixture->exec(QStringLiteral("UPDATE ZORVAK SET UPCCode = '' WHERE CDNumber = 'NO-UPC'"));
    }
    void init() { m_fixture->messages.clear(); }
    void cleanupTestCase() { m_fixture.reset(); }

    // The play list of every album and of one: each pressing under its own heading, its tracks
    // in order and no track of the other.
    void pressingsOfOneAlbumStayApart()
    {
        const ReportDocument document = m_fixture->run(1, QStringLiteral("Play List"));
        QVERIFY(m_fixture->messages.boxes.isEmpty());
        const QStringList rows = AllRows(document);
        const QString heading = QStringLiteral("Abba: Gold");
        QCOMPARE(rows.count(heading), 2);
        const qsizetype first = rows.indexOf(heading);
        const qsizetype second = rows.indexOf(heading, first + 1);
        const QStringList firstAlbum = rows.mid(first, second - first);
        const QStringList secondAlbum = rows.mid(second, rows.indexOf(QStringLiteral("Zappa: Apostrophe")) - second);
        const auto expected = [](const QString &cdNumber, const QString &upc, const QString &name) {
            return QStringList{QStringLiteral("Disc Count: | 1 | UPC Code: | %1 | CD Number: | %2").arg(upc, cdNumber),
                               QStringLiteral("1 | %1 1 | 3:00").arg(name), QStringLiteral("2 | %1 2 | 3:00").arg(name),
                               QStringLiteral("3 | %1 3 | 3:00").arg(name),
                               QStringLiteral("Total Disc Time: | 09:00")};
        };
        // By CD number within artist and title.
        for (const auto &[rowsOfAlbum, cdNumber, upc, name, other] :
             {std::tuple{firstAlbum, "GOLD-1", "501", "Original", "Remaster"},
              std::tuple{secondAlbum, "GOLD-2", "502", "Remaster", "Original"}}) {
            const QStringList want = expected(QString::fromLatin1(cdNumber), QString::fromLatin1(upc),
                                              QString::fromLatin1(name));
            QVERIFY2(rowsOfAlbum.indexOf(want.first()) >= 0, qPrintable(rowsOfAlbum.join(u'\n')));
            const QStringList body = rowsOfAlbum.mid(rowsOfAlbum.indexOf(want.first()) + 1);
            QVERIFY2(body.indexOf(want.at(1)) >= 0, qPrintable(rowsOfAlbum.join(u'\n')));
            QCOMPARE(body.mid(body.indexOf(want.at(1)), 4), want.mid(1));
            QVERIFY2(!rowsOfAlbum.join(u'\n').contains(QLatin1String(other)), qPrintable(rowsOfAlbum.join(u'\n')));
        }

        gCurrentCDNumber = QStringLiteral("GOLD-2");
        const QStringList one = AllRows(m_fixture->run(9, QStringLiteral("Play List")));
        QCOMPARE(one.count(heading), 1);
        QVERIFY(one.contains(QStringLiteral("3 | Remaster 3 | 3:00")));
        QVERIFY(!one.join(u'\n').contains(QLatin1String("Original")));
    }

    void albumsWithoutDiscIdListed()
    {
        const ReportDocument document = m_fixture->run(13, QStringLiteral("Missing"));
        QCOMPARE(m_fixture->messages.boxes.size(), 0);
        const QStringList rows = AllRows(document);
        QVERIFY2(rows.contains(QStringLiteral("Rock | Cher | Believe | Lbl | 700")), qPrintable(rows.join(u'\n')));
        QVERIFY2(rows.contains(QStringLiteral("Rock | Dion | Falling | Lbl | 800")), qPrintable(rows.join(u'\n')));
        for (const char *absent : {"Abba", "Zappa", "Eno"})
            QVERIFY2(!rows.join(u'\n').contains(QLatin1String(absent)), absent);

        // The disc-ID recording window goes through the same albums.
        QStringList recorded;
        for (const DiscIdAlbum &album : DiscIdAlbums(false, QString()))
            recorded << album.cdNumber;
        QCOMPARE(recorded, (QStringList{QStringLiteral("EMPTY-ID"), QStringLiteral("NULL-ID")}));
    }
};

ZV_TEST_MAIN(TestReportAlbums)
#include "tst_reportalbums.moc"
