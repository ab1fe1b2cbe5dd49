// The main window's readings on threads of their own (the type-ahead lists and a track search's
// list of albums) against a catalogue change and the program's end while they read, on the
// catalogue file and on the MariaDB server. Its own small executable, so that scripts/tsan.sh can
// build it with ThreadSanitizer without the rest of the program.
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/trackalbums.h"
#include "cdcatalogue/typeaheadlists.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/sqldialect.h"
#include "datawindowfixture.h"
#include "framework/backgroundread.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "testmain.h"

#include <QFile>
#include <QTest>
#include <optional>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// One album with a track on the open catalogue; each of its texts ends in the word given.
void addAlbum(const QString &cdNumber, const QString &word)
{
    cnZorvaks->Execute(CleanSQL(QStringLiteral(
                           "INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], Conductor, Label, Type, [#Disks], "
                           "MP3File, HasArtwork) VALUES (?, ?, ?, ?, ?, 2, 1, 0, 0)")),
                       {cdNumber, QString("Title " + word), QString("Artist " + word), QString("Conductor " + word),
                        QString("Label " + word)});
    cnZorvaks->Execute(CleanSQL(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, "
                                               "SelectionName, SelectionArtist) VALUES (?, 1, 1, ?, ?)")),
                       {cdNumber, QString("Song " + word), QString("Singer " + word)});
}

// The texts of the five type-ahead lists of albums added with these words.
QList<QStringList> listsOf(const QStringList &words)
{
    QList<QStringList> lists;
    for (const char *prefix : {"Label ", "Title ", "Artist ", "Conductor ", "Singer "}) {
        QStringList texts;
        for (const QString &word : words)
            texts << prefix + word;
        lists << texts;
    }
    return lists;
}

QList<QStringList> textsOf(const TypeAheadRows &rows)
{
    QList<QStringList> lists;
    for (const ListRows &list : rows.lists)
        lists << list.texts;
    return lists;
}

} // namespace

class TestBackgroundReads : public QObject {
    Q_OBJECT

    std::optional<DataWindowFixture> m_fixture;
    std::optional<FreshMariaDb> m_server;
    QString m_other; // the other catalogue: a file of the program folder with an album of its own

    // Opens the catalogue of the back end with two albums, and makes the other catalogue.
    void openHeldCatalogue(const QString &backEnd)
    {
        m_fixture.emplace();
        m_other = m_fixture->folder.filePath("Other.mdb");
        QVERIFY(QFile::copy(m_fixture->folder.filePath("ZorvaksDB.mdb"), m_other));
        OpenCatalogue(m_other);
        addAlbum("B1", "Other");
        if (backEnd == u"server") {
            m_server.emplace(MariaDbServer::fromEnvironment());
            QVERIFY(m_server->created());
            QString error;
            QVERIFY2(m_server->loadDeliveredCatalogue(&error), qPrintable(error));
            OpenCatalogueConnection(m_server->server().odbcConnectString());
        } else {
            OpenCatalogue(m_fixture->folder.filePath("ZorvaksDB.mdb"));
        }
        addAlbum("A1", "One");
        addAlbum("A2", "Two");
    }

    // Holds the albums and tracks locked against every other session, so that the readings wait
    // for them; the catalogue's own connection still reads them. Released with that connection.
    void holdCatalogue()
    {
        cnZorvaks->Execute(cnZorvaks->backEnd() == BackEnd::Jet ? QStringLiteral("BEGIN EXCLUSIVE")
                                                                : QStringLiteral("LOCK TABLES ZORVAK WRITE, CDTitles WRITE"));
    }

    std::unique_ptr<TrackSearchAlbums> searchTracks()
    {
        return std::make_unique<TrackSearchAlbums>(TrackSearchQuery(SearchSelectionName),
                                                   TrackSearchPattern(gWildcardMany + "Song" + gWildcardMany));
    }

private slots:
    // Every test runs on the catalogue of its row's back end.
    void init()
    {
        QFETCH(QString, backEnd);
        if (backEnd == u"server")
            ZV_REQUIRE_MARIADB(MariaDbServer::fromEnvironment());
        openHeldCatalogue(backEnd);
    }
    void cleanup()
    {
        CloseCatalogue();
        m_server.reset();
        m_fixture.reset();
    }

    void backEnds_data()
    {
        QTest::addColumn<QString>("backEnd");
        QTest::newRow("file") << "file";
        QTest::newRow("server") << "server";
    }

    // The database window opens another catalogue while the lists are still read from the first:
    // the readings go on with the catalogue they began on, whatever the program-wide values now
    // say, and the values they were handed are theirs alone (the ThreadSanitizer run of this test
    // checks that no reading touches the values the change assigns).
    void catalogueChangedWhileRead_data() { backEnds_data(); }
    void catalogueChangedWhileRead()
    {
        // The search's first album comes from a reading of its own, which a held catalogue would
        // keep waiting: it starts before the catalogue is held, the lists after.
        const std::unique_ptr<TrackSearchAlbums> search = searchTracks();
        QCOMPARE(search->first(), QStringLiteral("A1"));
        holdCatalogue();
        std::optional<TypeAheadRows> read;
        TypeAheadReader lists(nullptr, [&read](const TypeAheadRows &rows) { read = rows; });

        // As the database window does; the lock goes with the catalogue's connection.
        gConnectString = LocalFileConnectString(ProviderJet40, m_other);
        QCOMPARE(rtnOpenDatabase(), 0);
        QCOMPARE(gSQLDialect, int(SQLDialectJet));

        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 30000);
        QVERIFY(!read->error);
        QCOMPARE(textsOf(*read), listsOf({"One", "Two"}));
        QCOMPARE(search->albums(), (QStringList{"A1", "A2"}));

        // The next reading is of the catalogue now open.
        read.reset();
        TypeAheadReader again(nullptr, [&read](const TypeAheadRows &rows) { read = rows; });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 30000);
        QCOMPARE(textsOf(*read), listsOf({"Other"}));
    }

    // The program's end while the lists wait for the catalogue: every reading is broken off
    // and waited for, and neither hands over what it read.
    void endWhileRead_data() { backEnds_data(); }
    void endWhileRead()
    {
        const std::unique_ptr<TrackSearchAlbums> search = searchTracks();
        holdCatalogue();
        bool handedOver = false;
        TypeAheadReader lists(nullptr, [&handedOver](const TypeAheadRows &) { handedOver = true; });
        QVERIFY(lists.isReading());

        QVERIFY(FinishBackgroundReads());
        QVERIFY(!lists.isReading());
        QVERIFY(!search->isReading());
        QCoreApplication::processEvents();
        QVERIFY(!handedOver);
    }
};

ZV_TEST_MAIN(TestBackgroundReads)
#include "tst_backgroundreads.moc"
