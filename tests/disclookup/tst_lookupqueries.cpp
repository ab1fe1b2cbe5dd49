/*
 * Tests two catalogue queries: mapping a category name from a web page to a category ID, and the
 * next disc number for a CD. Each test gets a fresh copy of the delivered catalogue from init, and
 * cleanup drops the connection before the folder so the file is closed before it goes. The
 * character-set test instead opens a MariaDB server catalogue built in latin1 or utf8mb3 and
 * closes it with a scope guard. A name that matches nothing gives "-1" rather than an empty
 * string.
 */
#include "core/cataloguedb.h"
#include "disclookup/lookupqueries.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "opencatalogue.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QScopeGuard>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

// Category mapping and next disc number on a copy of the delivered catalogue.
class TestLookupQueries : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;

private slots:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        OpenCatalogue(m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
    }
    void cleanup()
    {
        cnZorvaks.reset();
        m_folder.reset();
    }

    // "NewAge" gives -1 while "newage" matches, so the match does not ignore case for every
    // category. An apostrophe in the name is taken as part of it: "Children's" finds 23, and the
    // row with quotes and OR finds nothing.
    void categoryId_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        QTest::newRow("rock, any case") << "rock"
                                        << "10";
        QTest::newRow("newage") << "newage"
                                << "8";
        QTest::newRow("newage only in that spelling") << "NewAge"
                                                      << "-1";
        QTest::newRow("misc begins Miscellaneous") << "misc"
                                                   << "7";
        QTest::newRow("no such category") << "polka"
                                          << "-1";
        QTest::newRow("quote") << "Children's"
                               << "23";
        QTest::newRow("quote, no such category") << "x' OR '1'='1"
                                                 << "-1";
    }
    void categoryId()
    {
        QFETCH(QString, category);
        QFETCH(QString, id);
        QCOMPARE(GetCategoryID(category), id);
    }

    // The category is the web page's text: on a server catalogue made in a character set that
    // cannot hold a character of it, it names no category, as on any other catalogue.
    void categoryIdOnNarrowServerCatalogues_data()
    {
        QTest::addColumn<QString>("characterSet");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        // Each set gets a plain row and one with a sign beyond utf8mb3; the Greek row only goes to
        // latin1, which cannot hold it.
        for (const char *set : {"latin1", "utf8mb3"}) {
            QTest::addRow("%s: rock", set) << set << "rock"
                                           << "10";
            QTest::addRow("%s: a sign beyond utf8mb3", set) << set << "rock 🎸"
                                                            << "-1";
        }
        QTest::newRow("latin1: Greek") << "latin1"
                                       << "Λαϊκό"
                                       << "-1";
    }
    void categoryIdOnNarrowServerCatalogues()
    {
        QFETCH(QString, characterSet);
        QFETCH(QString, category);
        QFETCH(QString, id);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        MariaDbCatalogue catalogue(server, characterSet);
        QString error;
        QVERIFY2(catalogue.load(&error), qPrintable(error));
        OpenCatalogueConnection(catalogue.server().odbcConnectString());
        // Closes the catalogue even when the QCOMPARE below fails and returns early.
        const auto close = qScopeGuard(CloseCatalogue);
        QCOMPARE(GetCategoryID(category), id);
    }

    void nextDiscNumber()
    {
        // A CD with no rows starts at disc 1.
        QCOMPARE(getDiscNo(QStringLiteral("NOTRACKS")), QStringLiteral("1"));
        // Discs 1 and 3 for O'BRIEN-1 and 7 for another CD: the expected 4 is the highest of that
        // CD's discs plus one, not its row count plus one (3) nor taken across CDs (8). The
        // apostrophe in the CD number must not break the query.
        for (const auto &[cd, disc] : {std::pair{"O'BRIEN-1", 1}, std::pair{"O'BRIEN-1", 3}, std::pair{"OTHER", 7}})
            cnZorvaks->Execute(
                QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber) VALUES (?, ?, 1)"),
                {QString::fromLatin1(cd), disc});
        QCOMPARE(getDiscNo(QStringLiteral("O'BRIEN-1")), QStringLiteral("4"));
    }
};

ZV_TEST_GUILESS_MAIN(TestLookupQueries)
#include "tst_lookupqueries.moc"
