/*
 * Tests the catalogue's value helpers against a CatalogueFixture that is built before each test
 * and row and dropped after it. The helpers covered are manufacturer lookup by UPC prefix, kept in
 * the UPCCodes table; the fiscal-year start date, read from FYStartMonth in INIFile; and the
 * HasArtwork flags, set from picture files in the Graphics folder. Each check calls the helper,
 * then reads the tables back through the fixture or a Recordset on cnZorvaks, so the test sees
 * both the returned value and what was stored. The data-driven tests pair a _data table of rows
 * with a body that reads each row through QFETCH.
 */
#include "cataloguefixture.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "framework/artwork.h"
#include "framework/upccodes.h"
#include "framework/values.h"
#include "platform/adodb.h"
#include "testmain.h"

#include <QDir>
#include <QSqlQuery>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestCatalogueValues : public QObject {
    Q_OBJECT

    std::unique_ptr<CatalogueFixture> m_catalogue;

private slots:
    // Qt runs init before every test function and again before every data row, so manufacturers
    // and settings stored by one row never reach the next.
    void init() { m_catalogue = std::make_unique<CatalogueFixture>(); }
    // Dropping the fixture after each test lets the next init start from a new catalogue.
    void cleanup() { m_catalogue.reset(); }

    void manufacturerRoundTrip_data()
    {
        QTest::addColumn<QString>("savedUpc");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("enteredUpc");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("storedCode");
        // A UPC starting with 0 stores the five digits after that zero: 074646938720 gives the
        // code 74646. Any later UPC with the same prefix, such as 074646111111, finds the label.
        QTest::newRow("zero") << "074646938720"
                              << "Columbia"
                              << "074646111111"
                              << "Columbia"
                              << "74646";
        // Only the first zero is dropped: 000321123456 stores 00321, not 321.
        QTest::newRow("leading zeros") << "000321123456"
                                       << "Small Label"
                                       << "000321999999"
                                       << "Small Label"
                                       << "00321";
        // UPCs starting with 6 or 8 keep all six leading digits: 602517448622 gives 602517.
        QTest::newRow("six") << "602517448622"
                             << "Universal"
                             << "602517000001"
                             << "Universal"
                             << "602517";
        QTest::newRow("eight") << "888072303652"
                               << "Concord"
                               << "888072999999"
                               << "Concord"
                               << "888072";
        // A UPC starting with 3 stores no row, and looking the same UPC up finds nothing.
        QTest::newRow("three stores nothing") << "312345678901"
                                              << "Nobody"
                                              << "312345678901"
                                              << ""
                                              << "";
        // An apostrophe in the label must survive both the save and the lookup unchanged.
        QTest::newRow("apostrophe") << "724383035622"
                                    << "Angel's Share"
                                    << "724383000000"
                                    << "Angel's Share"
                                    << "724383";
        // The saved row still exists, but a UPC with another prefix (075678 against the stored
        // 74646) finds no label.
        QTest::newRow("other prefix") << "074646938720"
                                      << "Columbia"
                                      << "075678111111"
                                      << ""
                                      << "74646";
    }
    void manufacturerRoundTrip()
    {
        QFETCH(QString, savedUpc);
        QFETCH(QString, label);
        QFETCH(QString, enteredUpc);
        QFETCH(QString, found);
        QFETCH(QString, storedCode);
        SetManufacturer(label, savedUpc);
        QCOMPARE(GetManufacturer(enteredUpc), found);
        // The table holds exactly one row when a code is expected and none otherwise, so a save
        // never adds extra rows.
        QCOMPARE(m_catalogue->value(QStringLiteral("SELECT COUNT(*) FROM UPCCodes")).toInt(),
                 storedCode.isEmpty() ? 0 : 1);
        if (!storedCode.isEmpty())
            QCOMPARE(
                m_catalogue->value(QStringLiteral("SELECT Manufacturer FROM UPCCodes WHERE MFGCode = ?"), {storedCode}),
                QVariant(label));
    }

    // A second SetManufacturer for a prefix already stored (074646) neither renames the entry nor
    // adds a row.
    void theFirstNameStays()
    {
        SetManufacturer(QStringLiteral("Columbia"), QStringLiteral("074646938720"));
        SetManufacturer(QStringLiteral("Sony"), QStringLiteral("074646000000"));
        QCOMPARE(GetManufacturer(QStringLiteral("074646555555")), QStringLiteral("Columbia"));
        QCOMPARE(m_catalogue->value(QStringLiteral("SELECT COUNT(*) FROM UPCCodes")).toInt(), 1);
    }

    void fiscalYearStart_data()
    {
        QTest::addColumn<QVariant>("startMonth");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        // With an October start, 15 September 2025 belongs to the year begun on 10/01/2024, while
        // 15 October 2025 opens the year begun on 10/01/2025. Dates come back as MM/dd/yyyy text.
        QTest::newRow("october start, september") << QVariant(10) << QDate(2025, 9, 15) << "10/01/2024";
        QTest::newRow("october start, october") << QVariant(10) << QDate(2025, 10, 15) << "10/01/2025";
        QTest::newRow("january start") << QVariant(1) << QDate(2025, 6, 1) << "01/01/2025";
        // Months outside 1 to 12, and a null month, all fall back to a January start.
        QTest::newRow("month 13 reads as january") << QVariant(13) << QDate(2025, 6, 1) << "01/01/2025";
        QTest::newRow("month 0 reads as january") << QVariant(0) << QDate(2025, 6, 1) << "01/01/2025";
        QTest::newRow("no month reads as january") << QVariant() << QDate(2025, 6, 1) << "01/01/2025";
    }
    void fiscalYearStart()
    {
        QFETCH(QVariant, startMonth);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        // The UPDATE has no WHERE clause, so it changes every row of INIFile.
        m_catalogue->exec(QStringLiteral("UPDATE INIFile SET FYStartMonth = ?"), {startMonth});
        QCOMPARE(GetFYStartDate(date), expected);
    }

    // Dropping FYStartMonth shows that GetFYStartDate falls back to a January start when the
    // column is missing, not only when its value is null or out of range.
    void fiscalYearWithoutTheColumn()
    {
        // An older catalogue whose settings row has no fiscal-year month.
        QSqlQuery query(cnZorvaks->database());
        QVERIFY(query.exec(QStringLiteral("ALTER TABLE INIFile DROP COLUMN FYStartMonth")));
        QCOMPARE(GetFYStartDate(QDate(2025, 3, 4)), QStringLiteral("01/01/2025"));
    }

    void artworkFlags()
    {
        // QVERIFY fails if Graphics already exists under gAppDir, so each run needs an app folder
        // without one.
        QVERIFY(QDir(gAppDir).mkdir(QStringLiteral("Graphics")));
        // Empty files are enough, because only the names are matched. cd-2.TXT and CD-3.jpg differ
        // from the CD numbers in case and extension, yet still count as artwork.
        for (const char *file : {"074646938720.png", "cd-2.TXT", "CD-3.jpg"}) {
            QFile picture(gAppDir + QStringLiteral("Graphics/") + QLatin1String(file));
            QVERIFY(picture.open(QIODevice::WriteOnly));
        }
        const QList<QStringList> albums = {
            {"CD-1", "074646938720"}, // by its UPC code, any extension
            {"CD-2", ""},             // by its CD number
            {"CD-3", "999999999999"}, // UPC code without a file, CD number with one
            {"CD-4", "888888888888"}, // nothing
        };
        for (const QStringList &album : albums)
            m_catalogue->exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, UPCCode, HasArtwork) VALUES (?, ?, ?)"),
                              {album[0], album[1], album[0] == u"CD-4" ? -1 : 0});
        UpdateArtworkFlags();
        Recordset rs;
        rs.Open(QStringLiteral("SELECT CDNumber, HasArtwork FROM ZORVAK ORDER BY CDNumber"), *cnZorvaks);
        QStringList flags;
        for (; !rs.Eof(); rs.MoveNext())
            flags << rs.Fields(0).toString() + u'=' + rs.Fields(1).toString();
        // Each of CD-1 to CD-3 finds a picture, by UPC or by CD number, and ends at -1. CD-4 has
        // no file and drops to 0.
        QCOMPARE(flags, (QStringList{"CD-1=-1", "CD-2=-1", "CD-3=-1", "CD-4=0"}));
    }
};

ZV_TEST_MAIN(TestCatalogueValues)
#include "tst_cataloguevalues.moc"
