// The thirteen reports' statements on a small catalogue: the rows each must list and must leave
// out, in its order. Run twice: on the delivered SQLite catalogue, and (where
// ReportsOnServer()) on the test MariaDB server through the MySQL dialect.
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/sqldialect.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "platform/adodb.h"
#include "reports/datacontrol.h"
#include "reports/reportcatalogue.h"
#include "scriptedmessages.h"
#include "layoutfixture.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "testprogramfolder.h"
#include "opencatalogue.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

// Every case reads the one catalogue filled in initTestCase; a case names a report by its number
// and a column, and compares that column's values over the report's rows, in the order the
// statement returns them.
class TestReportQueries : public QObject {
    Q_OBJECT

    std::unique_ptr<MariaDbCatalogue> m_catalogue;
    // Holds the SQLite program folder when the reports do not run on the server; only one of
    // m_folder and m_catalogue is set.
    std::unique_ptr<TestProgramFolder> m_folder;
    // Kept for the whole run so that any message box a report raises is answered by the script and
    // never waits on a user.
    std::unique_ptr<ScriptedMessages> m_messages;

    // Statements go through CleanSQL before they run, so the bracketed column names used here can
    // run on the MariaDB connection as well as on SQLite.
    void exec(const QString &sql, const QVariantList &values = {})
    {
        cnZorvaks->Execute(CleanSQL(sql), values);
    }

    // QVariant parameters let a case pass Null, for example a missing article, category, UPC or
    // disc ID. Label and the disc count are fixed, because no report here is checked on them.
    void album(const QString &cdNumber, const QVariant &article, const QString &title, const QString &artist,
               const QVariant &type, const QVariant &upc, const QVariant &discId, int hasArtwork)
    {
        exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, ArticleTitle, Title, [Artist/Composer], Type, UPCCode, "
                            "DiskID, HasArtwork, Label, [#Disks]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Label', 1)"),
             {cdNumber, article, title, artist, type, upc, discId, hasArtwork});
    }

    // Every track is on disc 1 with the same length, so only the CD number, the track number and
    // the name tell tracks apart.
    void track(const QString &cdNumber, int track, const QString &name)
    {
        exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, TrackTime) "
                            "VALUES (?, 1, ?, ?, '00:04:35')"),
             {cdNumber, track, name});
    }

    // The column's values over the report's rows, as the layout's data control reads them.
    QStringList rows(int number, const QString &column)
    {
        // The report's statement and its bound parameters come from the report catalogue, so the
        // statement under test is the one the layout runs.
        const ReportQuery query = ReportQueryOf(number);
        DataControl data;
        data.ConnectionString = gConnectString;
        data.Source = query.sql;
        data.Parameters = query.parameters;
        // The recordset is opened the way a layout's data control opens it: same connection
        // string, same source, same parameters.
        data.Open();
        QStringList values;
        for (; !data.Eof(); data.recordset().MoveNext())
            values << data.value(column).toString();
        return values;
    }

private slots:
    // The statements only read, so one catalogue serves every case.
    void initTestCase()
    {
        m_messages = std::make_unique<ScriptedMessages>();
        // On the server, the catalogue is loaded into the test MariaDB and the connection is
        // opened through ODBC; otherwise the delivered SQLite file in a fresh program folder is
        // used.
        if (ReportsOnServer()) {
            const MariaDbServer server = MariaDbServer::fromEnvironment();
            ZV_REQUIRE_MARIADB(server);
            m_catalogue = std::make_unique<MariaDbCatalogue>(server);
            QString error;
            QVERIFY2(m_catalogue->load(&error), qPrintable(error));
            OpenCatalogueConnection(m_catalogue->server().odbcConnectString());
            // Checks that the connection really took the MySQL dialect, so the server run does
            // test that dialect's statements.
            QCOMPARE(gSQLDialect, int(SQLDialectMySQL));
        } else {
            m_folder = std::make_unique<TestProgramFolder>();
            OpenCatalogue(m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
        }
        // Stored titles sort Apple, Banana, Kiwi, Mango; with their articles "The Banana" would
        // come after "Mango".
        album(QStringLiteral("CD1"), 2, QStringLiteral("Banana"), QStringLiteral("Abba"), 10, QStringLiteral("111"),
              QVariant(), 0);
        // CD2 is the only album with HasArtwork -1, so report 10 leaves it out and lists A Apple,
        // The Banana and Kiwi.
        album(QStringLiteral("CD2"), QVariant(), QStringLiteral("Mango"), QStringLiteral("Bach"), 2, QStringLiteral(""),
              QVariant(), -1);
        album(QStringLiteral("CD3"), 1, QStringLiteral("Apple"), QStringLiteral("Cher"), QVariant(), QVariant(),
              QStringLiteral("abc"), 0);
        // The apostrophe in this CD number checks that report parameters are bound and compared
        // whole; report 4 must still find "Kiwi".
        album(QStringLiteral("O'NEIL 1"), 7, QStringLiteral("Kiwi"), QStringLiteral("Dion"), 6,
              QStringLiteral("444"), QStringLiteral(""), 0);
        // Empty texts, not Null, whatever the driver makes of an empty bound value.
        exec(QStringLiteral("UPDATE ZORVAK SET UPCCode = '' WHERE CDNumber = 'CD2'"));
        // The doubled quote is how the apostrophe in "O'NEIL 1" is written inside an SQL literal.
        exec(QStringLiteral("UPDATE ZORVAK SET DiskID = '' WHERE CDNumber = 'O''NEIL 1'"));
        // CD1's tracks go in as 2 then 1, so report 1 listing "First" before "Second" shows it
        // sorts by track number rather than by insertion.
        track(QStringLiteral("CD1"), 2, QStringLiteral("Second"));
        track(QStringLiteral("CD1"), 1, QStringLiteral("First"));
        track(QStringLiteral("CD2"), 1, QStringLiteral("Aria"));
        track(QStringLiteral("O'NEIL 1"), 1, QStringLiteral("Solo"));
        // Only CD1 is bought, at store 1, which gives report 2 its single "Corner Records" and
        // report 7 its single price of 12.5.
        exec(QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Records')"));
        exec(QStringLiteral("INSERT INTO MyCDs (CDNumber, Price, PurchaseDate, StoreID) VALUES ('CD1', 12.5, "
                            "'2020-01-02', 1)"));
        // Tape T'1 has two sides and T2 one. T'1's side 2 gets no titles, so report 3 must still
        // list it as one empty row.
        exec(QStringLiteral("INSERT INTO Tapes (TapeNumber, Side, SideTitle, NoiseReduction, UseSongwriter) VALUES "
                            "('T''1', 1, 'Side A', 2, 0), ('T''1', 2, 'Side B', 2, 0), ('T2', 1, 'Other', 1, 0)"));
        // T'1's titles are inserted out of order, and T2's "Elsewhere" must never appear for T'1.
        exec(QStringLiteral("INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber, SelectionName) VALUES "
                            "('T''1', 1, 2, 'Two'), ('T''1', 1, 1, 'One'), ('T2', 1, 1, 'Elsewhere')"));
        // D3 has Null article, rating, type and store, so it shows as the bare "Brazil" with an
        // empty rating in report 6.
        exec(QStringLiteral("INSERT INTO DVDs (UPCCode, ArticleTitle, Title, RatingID, Type, StoreID) VALUES "
                            "('D1', 2, 'Matrix', 1, 1, 1), ('D''2', 3, 'Alien', 3, 2, NULL), ('D3', NULL, 'Brazil', "
                            "NULL, NULL, NULL)"));
    }
    // Framework globals, such as the current CD, UPC and tape numbers, are reset before every case
    // so one row's value cannot leak into the next.
    void init() { ResetFrameworkGlobals(); }
    void cleanupTestCase()
    {
        // The catalogue connection is closed before the server catalogue and the program folder it
        // reads from are released.
        CloseCatalogue();
        ResetFrameworkGlobals();
        m_catalogue.reset();
        m_folder.reset();
        m_messages.reset();
    }

    void listsOfAllRows_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("expected");
        // CD1 appears twice because it has two tracks; CD3 has none and is missing from report 1.
        QTest::newRow("1 play list: albums with tracks, by artist")
            << 1 << "Artist/Title"
            << QStringList{"Abba: The Banana", "Abba: The Banana", "Bach: Mango", "Dion: Kiwi"};
        QTest::newRow("1 tracks in order") << 1 << "SelectionName" << QStringList{"First", "Second", "Aria", "Solo"};
        // Report 2 sorts by category first, with CD3's Null category first, then Classical, Jazz
        // and Rock, which is why "The Banana" comes last.
        QTest::newRow("2 by category, artist, stored title")
            << 2 << "Title" << QStringList{"A Apple", "Mango", "Kiwi", "The Banana"};
        QTest::newRow("2 category, empty without one")
            << 2 << "TypeOfCD" << QStringList{"", "Classical", "Jazz", "Rock"};
        QTest::newRow("2 store of the purchase") << 2 << "StoreName" << QStringList{"", "", "", "Corner Records"};
        QTest::newRow("6 DVDs by stored title") << 6 << "DVD_Title" << QStringList{"An Alien", "Brazil", "The Matrix"};
        // Ratings follow the title order Alien, Brazil, Matrix; Brazil's Null rating gives the
        // empty entry.
        QTest::newRow("6 rating") << 6 << "Rating" << QStringList{"PG-13", "", "G"};
        QTest::newRow("7 by stored title") << 7 << "Title" << QStringList{"A Apple", "The Banana", "Kiwi", "Mango"};
        // Prices follow the title order of report 7; only The Banana (CD1) has a purchase.
        QTest::newRow("7 price") << 7 << "Price" << QStringList{"", "12.5", "", ""};
        QTest::newRow("10 without artwork") << 10 << "FullTitle" << QStringList{"A Apple", "The Banana", "Kiwi"};
        // Of the four albums, only CD3 has no rows in CDTitles.
        QTest::newRow("11 without tracks") << 11 << "CDNumber" << QStringList{"CD3"};
        // An empty disc identifier is as missing as Null; by category, Jazz before Rock.
        QTest::newRow("13 UPC and no disc ID") << 13 << "Artist" << QStringList{"Dion", "Abba"};
    }
    void listsOfAllRows()
    {
        QFETCH(int, number);
        QFETCH(QString, column);
        QFETCH(QStringList, expected);
        QCOMPARE(rows(number, column), expected);
    }

    void rowsOfTheCurrentItem_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QStringList>("expected");
        // The empty third row is T'1's side 2, which has no titles.
        QTest::newRow("3 both sides, the empty one too")
            << 3 << "T'1" << "SelectionName" << QStringList{"One", "Two", ""};
        QTest::newRow("3 noise reduction") << 3 << "T'1" << "Method" << QStringList{"Dolby B", "Dolby B", "Dolby B"};
        // A key that would widen the statement if it were pasted in as text finds no rows, showing
        // that it is compared as one value.
        QTest::newRow("3 unknown tape") << 3 << "T'1' OR ''='" << "SelectionName" << QStringList{};
        QTest::newRow("4 tray liner") << 4 << "CD1" << "Title" << QStringList{"The Banana"};
        // The CD number with the apostrophe must match its own album only.
        QTest::newRow("4 apostrophe") << 4 << "O'NEIL 1" << "Title" << QStringList{"Kiwi"};
        QTest::newRow("5 cover") << 5 << "CD1" << "UPCCode" << QStringList{"111"};
        QTest::newRow("5 no such album") << 5 << "CD9" << "UPCCode" << QStringList{};
        QTest::newRow("8 DVD cover") << 8 << "D'2" << "DVD_Title" << QStringList{"An Alien"};
        QTest::newRow("8 DVD category") << 8 << "D1" << "Description" << QStringList{"Action"};
        // An empty UPC matches no DVD, so report 8 gives no rows rather than failing.
        QTest::newRow("8 no UPC") << 8 << "" << "DVD_Title" << QStringList{};
        QTest::newRow("9 play list of one album") << 9 << "O'NEIL 1" << "SelectionName" << QStringList{"Solo"};
        QTest::newRow("9 without a CD number") << 9 << "" << "SelectionName" << QStringList{};
        QTest::newRow("12 label tracks") << 12 << "CD1" << "SelectionName" << QStringList{"First", "Second"};
        QTest::newRow("12 album without tracks") << 12 << "CD3" << "SelectionName" << QStringList{};
    }
    void rowsOfTheCurrentItem()
    {
        QFETCH(int, number);
        QFETCH(QString, current);
        QFETCH(QString, column);
        QFETCH(QStringList, expected);
        // One value is set into all three current keys, because each report reads only the key of
        // its own kind (CD, DVD or tape).
        gCurrentCDNumber = gCurrentUPCCode = gCurrentTapeNumber = current;
        QCOMPARE(rows(number, column), expected);
    }
};

ZV_TEST_MAIN(TestReportQueries)
#include "tst_reportqueries.moc"
