// The delivered catalogue database (made from data/catalogue.sql), the same script on MariaDB, and
// the older-catalogue fixture of the upgrade tests.
#include "core/appglobals.h"
#include "core/buildinfo.h"
#include "mariadbserver.h"
#include "oldcatalogue.h"
#include "platform/schemadialect.h"
#include "platform/sqlscript.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// The twenty table names the catalogue must hold. Several contain an apostrophe, a slash or a
// hash, so every use wraps the name in brackets for SQLite or backquotes for MariaDB. This list is
// the exact set for twentyTables, the loop of everyColumnDeclaredKnownForm, the expected count in
// olderCatalogue and the per-table row counts in loadsIntoMariaDb.
const QStringList kTables = {
    "ZORVAK",   "CDTitles",       "MyCDs",          "CDTYPE",     "CDSPAR",
    "CDSTORE",  "UPCCodes",       "MP3Directories", "DVDs",       "LastViewed",
    "DVDTypes", "Ratings",        "Tapes",          "TapeTitles", "TapeManufacturers",
    "TapeSize", "NoiseReduction", "LP's",           "LPTitles",   "INIFile",
};

// A named QtSql connection, opened on construction and removed again at the end of its scope.
struct ScopedDatabase {
    // addDatabase registers the connection under the given name. The result of open() is not
    // returned, so each caller checks db.isOpen() itself. A second ScopedDatabase with the same
    // name must not be alive at the same time, which is why the tests use the distinct names
    // catalogue, older and maria.
    ScopedDatabase(const QString &driver, const QString &name, const QString &databaseName)
        : db(QSqlDatabase::addDatabase(driver, name)), name(name)
    {
        db.setDatabaseName(databaseName);
        db.open();
    }
    // The member handle is emptied before removeDatabase, so this object no longer refers to the
    // connection when it is removed. Any QSqlQuery on the connection must already be gone, which
    // is why the tests declare their queries after the ScopedDatabase they use.
    ~ScopedDatabase()
    {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }
    // The handle the tests run their statements through. It is opened in the constructor and
    // emptied in the destructor.
    QSqlDatabase db;
    // The connection name is kept so the destructor can pass it to removeDatabase.
    const QString name;
};

// SQLite reports a refused key or unique index as a constraint error (19, or its extended codes).
bool IsConstraintError(const QSqlError &error)
{
    // The codes are compared as the strings returned by nativeErrorCode(), so only these three
    // exact values count as a refused key.
    static const QStringList codes = {"19", "1555", "2067"};
    return codes.contains(error.nativeErrorCode());
}

// Columns as the back end declares them: name -> declared type.
QMap<QString, QString> DeclaredColumns(QSqlDatabase &db, const QString &table)
{
    QMap<QString, QString> columns;
    QSqlQuery query(db);
    query.exec(QStringLiteral("PRAGMA table_info([%1])").arg(table));
    while (query.next())
        columns.insert(query.value(1).toString(), query.value(2).toString());
    return columns;
}

// Returns the CREATE TABLE text that SQLite keeps in sqlite_master exactly as it was written. It
// returns an empty string if the table is missing or the query fails.
QString TableSql(QSqlDatabase &db, const QString &table)
{
    QSqlQuery query(db);
    // The name is bound as a parameter, so a table name with an apostrophe needs no quoting.
    query.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"));
    query.addBindValue(table);
    return query.exec() && query.next() ? query.value(0).toString() : QString();
}

// Returns the first column of the first row. If the statement fails or yields no row, it returns a
// text marker holding the error text, so a comparison through toString() shows the reason in the
// failure message.
QVariant SingleValue(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        return QStringLiteral("<failed: %1>").arg(query.lastError().text());
    return query.value(0);
}

// A few rows across the tables for the statements of the windows and reports.
const char *const kSampleRows = R"SQL(
INSERT INTO ZORVAK (CDNumber, UPCCode, DiskID, ArticleTitle, Title, [Artist/Composer], Conductor, Label, Type, SPAR,
                    [#Disks], ReleaseDate, MP3File) VALUES
    ('CD-1', '012345678905', NULL, 2, 'Wall', 'Jane Smith', NULL, 'First Label', 10, 3, 2, '1979', -1),
    ('CD-2', '', NULL, NULL, 'Quiet', 'alan brook', 'A Conductor', 'Second Label', 2, 2, 1, '2001', 0),
    ('CD-3', '076543210987', '', NULL, 'Empty Disc ID', 'Zed', NULL, NULL, 10, 1, 1, NULL, 0);
INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, SelectionArtist, TrackTime, NewTrackTime,
                      UPCCode) VALUES
    ('CD-1', 1, 1, 'One', '', '04:35:00', '00:04:35', '012345678905'),
    ('CD-1', 1, 2, 'Two', '', NULL, '00:25:00', '012345678905'),
    ('CD-1', 2, 1, 'Three', 'Guest', '03:00:00', '00:03:00', '012345678905');
INSERT INTO CDSTORE (ID, Description, UpdateDate) VALUES (1, 'Corner Records', '2026-01-02 10:00:00');
INSERT INTO MyCDs (CDNumber, UPCCode, Price, PurchaseDate, StoreID) VALUES ('CD-1', '012345678905', 12.5, '2020-05-01', 1);
INSERT INTO DVDs (UPCCode, ArticleTitle, Title, Type, RatingID, WideScreen, [B&W], BlueRay, Mono, StoreID) VALUES
    ('085391445566', 2, 'Long Night', 6, 4, -1, -1, 0, -1, 1);
INSERT INTO [LP's] (LPNumber, Title, [Artist/Composer], Label, [#Disks], Type, ReleaseDate, Mono, OnCD) VALUES
    ('LP-7', 'Mother''s Songs', 'Old Band', 'Vinyl Label', 1, 5, '1968', -1, 0),
    ('LP-8', 'Copied Before', 'Old Band', 'Vinyl Label', 1, 5, '1970', 0, -1);
INSERT INTO LPTitles (RecordNumber, Disc, Side, TrackNumber, SelectionName, TrackTime) VALUES
    ('LP-7', 1, 2, 1, 'B Side', '03:00:00'),
    ('LP-7', 1, 1, 1, 'A Side', '02:30:00');
INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber, SelectionName, SelectionArtist, TrackTime, TapeIndex) VALUES
    ('T002', 1, 1, 'One', '', '04:35:00', 0),
    ('T002', 1, 2, 'Blank Tape', '', '20:25:00', 53);
UPDATE Tapes SET SideTitle = 'Wall', DateRecorded = '2026-02-01', NoiseReduction = 2 WHERE TapeNumber = 'T002';
)SQL";

} // namespace

// Tests the delivered catalogue file through a SQLite connection that is rebuilt for every test
// function and every data row. Most tests only read or add rows. keys, storedValueKinds and
// bracketedStatements insert rows whose keys repeat from one data row to the next, so they depend
// on that per-row rebuild.
class TestCatalogueSchema : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    // Declared after m_folder, so default destruction would also close the connection before the
    // folder object goes. cleanup resets the two members in that same order.
    std::unique_ptr<ScopedDatabase> m_catalogue;
    // Valid only between init and cleanup, because m_catalogue is null outside that span.
    QSqlDatabase &catalogue() { return m_catalogue->db; }

    // Runs one statement on the catalogue and returns whether it succeeded, so callers can wrap it
    // in QVERIFY. On failure it logs the driver's error with the statement text, which is the only
    // place that text appears.
    bool exec(const QString &sql)
    {
        QSqlQuery query(catalogue());
        const bool ok = query.exec(sql);
        if (!ok)
            qWarning("%s\n  in: %s", qPrintable(query.lastError().text()), qPrintable(sql));
        return ok;
    }

private slots:
    // QtTest calls init before each test function and before each of its data rows. A new folder
    // object and a new connection named catalogue are made every time.
    void init()
    {
        // The folder has to exist first because the database path is taken from it.
        m_folder = std::make_unique<TestProgramFolder>();
        m_catalogue = std::make_unique<ScopedDatabase>("QSQLITE", "catalogue",
                                                       m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
        // A failed QVERIFY inside init fails the current test before its body runs.
        QVERIFY(catalogue().isOpen());
    }

    // The connection is closed and removed first, while the folder its file lives in still exists.
    void cleanup()
    {
        m_catalogue.reset();
        m_folder.reset();
    }

    // The comparison is exact, so both a missing table and an extra table fail. Both lists are
    // sorted first, so the order that tables() reports does not matter.
    void twentyTables()
    {
        QStringList tables = catalogue().tables();
        // SQLite creates sqlite_sequence itself once a table uses AUTOINCREMENT. It is not part of
        // the catalogue, so it is removed before comparing.
        tables.removeAll(QStringLiteral("sqlite_sequence"));
        QStringList expected = kTables;
        tables.sort();
        expected.sort();
        QCOMPARE(tables, expected);
    }

    // The columns the windows, reports and the open read and write.
    void columns_data()
    {
        // Each row lists the columns that must exist. columns() checks only those names, so a
        // table may declare more columns than listed.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        // Names with slash or hash characters are written here as the catalogue stores them. The
        // SQL below puts brackets around them.
        QTest::newRow("ZORVAK") << "ZORVAK" << QStringList{"CDNumber",     "UPCCode",    "DiskID",
                                                           "ArticleTitle", "Title",      "Artist/Composer",
                                                           "Conductor",    "Label",      "Type",
                                                           "SPAR",         "#Disks",     "ReleaseDate",
                                                           "MP3File",      "HasArtwork", "MP3Directory1",
                                                           "MP3Directory2"};
        QTest::newRow("CDTitles") << "CDTitles"
                                  << QStringList{"CDNumber",        "DiscNumber", "TrackNumber",  "SelectionName",
                                                 "SelectionArtist", "TrackTime",  "NewTrackTime", "UPCCode"};
        QTest::newRow("MyCDs") << "MyCDs"
                               << QStringList{"CDNumber", "UPCCode", "Price", "PurchaseDate", "StoreID", "Review"};
        QTest::newRow("CDTYPE") << "CDTYPE" << QStringList{"Type", "Description", "IsInactive"};
        QTest::newRow("CDSPAR") << "CDSPAR" << QStringList{"ID", "SPAR Code"};
        QTest::newRow("CDSTORE") << "CDSTORE" << QStringList{"ID", "Description", "UpdateDate"};
        QTest::newRow("UPCCodes") << "UPCCodes" << QStringList{"MFGCode", "Manufacturer"};
        QTest::newRow("MP3Directories") << "MP3Directories" << QStringList{"CDNumber", "DiscNo", "MP3Directory"};
        QTest::newRow("DVDs") << "DVDs"
                              << QStringList{"UPCCode",    "ArticleTitle", "Title",   "Stars",       "Label",
                                             "Type",       "Discs",        "Time",    "ReleaseYear", "RatingID",
                                             "WideScreen", "B&W",          "BlueRay", "Mono",        "PurchaseDate",
                                             "Price",      "StoreID"};
        QTest::newRow("LastViewed") << "LastViewed" << QStringList{"UPCCode", "LastViewed"};
        QTest::newRow("DVDTypes") << "DVDTypes" << QStringList{"Type", "Description"};
        QTest::newRow("Ratings") << "Ratings" << QStringList{"ID", "Rating"};
        QTest::newRow("Tapes") << "Tapes"
                               << QStringList{"TapeNumber",   "Side",           "TapeManufacturer", "SideTitle",
                                              "DateRecorded", "NoiseReduction", "UseSongwriter"};
        QTest::newRow("TapeTitles") << "TapeTitles"
                                    << QStringList{"TapeNumber",      "Side",      "TrackNumber", "SelectionName",
                                                   "SelectionArtist", "TrackTime", "TapeIndex"};
        QTest::newRow("TapeManufacturers")
            << "TapeManufacturers" << QStringList{"ID", "TapeSize", "Counter10MinReading", "Counter20MinReading"};
        QTest::newRow("TapeSize") << "TapeSize" << QStringList{"TapeSize", "MinutesSide"};
        QTest::newRow("NoiseReduction") << "NoiseReduction" << QStringList{"ID", "Method"};
        QTest::newRow("LP's") << "LP's" << QStringList{"LPNumber",  "Title", "Artist/Composer", "Label", "#Disks",
                                                       "Conductor", "Type",  "ReleaseDate",     "Mono",  "OnCD",
                                                       "CDNumber"};
        QTest::newRow("LPTitles") << "LPTitles"
                                  << QStringList{"RecordNumber",    "Disc",     "Side", "TrackNumber", "SelectionName",
                                                 "SelectionArtist", "TrackTime"};
        QTest::newRow("INIFile") << "INIFile"
                                 << QStringList{"ProgramName", "Version", "UpdateAppDir", "FYStartMonth", "MP3Migrated"};
    }
    // Every listed column must appear among the declared names, and the failure message names it
    // as table.column. An unknown table gives an empty set, so every one of its columns fails.
    void columns()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        const QStringList declared = DeclaredColumns(catalogue(), table).keys();
        for (const QString &column : columns)
            QVERIFY2(declared.contains(column), qPrintable(table + u'.' + column));
    }

    // The layer converts values by these declared names.
    void storageForms_data()
    {
        // Each row pins the exact declared type text the data layer converts by.
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("type");
        // The declared type is compared as a case-sensitive string. TEXT(20) has to carry its
        // length, and writing yesno instead of YESNO would fail.
        const QList<std::tuple<const char *, const char *, const char *>> forms = {
            {"ZORVAK", "MP3File", "YESNO"},
            {"ZORVAK", "HasArtwork", "YESNO"},
            {"CDTYPE", "IsInactive", "YESNO"},
            {"DVDs", "WideScreen", "YESNO"},
            {"DVDs", "B&W", "YESNO"},
            {"DVDs", "BlueRay", "YESNO"},
            {"DVDs", "Mono", "YESNO"},
            {"Tapes", "UseSongwriter", "YESNO"},
            {"LP's", "Mono", "YESNO"},
            {"LP's", "OnCD", "YESNO"},
            {"MyCDs", "PurchaseDate", "DATE"},
            {"DVDs", "PurchaseDate", "DATE"},
            {"LastViewed", "LastViewed", "DATE"},
            {"Tapes", "DateRecorded", "DATE"},
            {"CDTitles", "TrackTime", "TIME"},
            {"CDTitles", "NewTrackTime", "TIME"},
            {"DVDs", "Time", "TIME"},
            {"TapeTitles", "TrackTime", "TIME"},
            {"LPTitles", "TrackTime", "TIME"},
            {"CDSTORE", "UpdateDate", "DATETIME"},
            {"MyCDs", "Price", "CURRENCY"},
            {"DVDs", "Price", "CURRENCY"},
            {"MyCDs", "Review", "TEXT"},
            {"ZORVAK", "ReleaseDate", "TEXT(20)"},
        };
        // addRow builds row names such as DVDs.B&W from the format string.
        for (const auto &[table, column, type] : forms)
            QTest::addRow("%s.%s", table, column) << table << column << type;
    }
    // QMap::value returns an empty string for a missing column, so a missing column fails the
    // comparison just as a wrong type does.
    void storageForms()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, type);
        QCOMPARE(DeclaredColumns(catalogue(), table).value(column), type);
    }

    // Every column has a type name the layer knows; text ignores case; yes/no is never Null.
    void everyColumnDeclaredKnownForm()
    {
        // The pattern is anchored and case-sensitive. TEXT and TEXT(20) match, while TEXT(x),
        // VARCHAR and lowercase text do not.
        static const QRegularExpression known(
            QStringLiteral("^(TEXT(\\(\\d+\\))?|INTEGER|SMALLINT|YESNO|DATE|TIME|DATETIME|CURRENCY)$"));
        for (const QString &table : kTables) {
            struct Column {
                QString name, type;
                bool notNull;
                QString defaultValue;
            };
            QList<Column> columns;
            {
                QSqlQuery info(catalogue());
                QVERIFY(info.exec(QStringLiteral("PRAGMA table_info([%1])").arg(table)));
                while (info.next())
                    columns.append({info.value(1).toString(), info.value(2).toString(), info.value(3).toInt() == 1,
                                    info.value(4).toString()});
            }
            for (const Column &column : columns) {
                // This becomes the failure message, for example DVDs.Mono YESNO.
                const QString where = table + u'.' + column.name + u' ' + column.type;
                QVERIFY2(known.match(column.type).hasMatch(), qPrintable(where));
                // A yes/no column must be NOT NULL with default 0. That way a row that leaves it
                // out stores false rather than Null, which newRowDefaults checks directly.
                if (column.type == QLatin1String("YESNO"))
                    QVERIFY2(column.notNull && column.defaultValue == QLatin1String("0"), qPrintable(where));
                if (column.type.startsWith(QLatin1String("TEXT"))) {
                    // An index on the column takes the column's collation.
                    QVERIFY(exec(QStringLiteral("CREATE INDEX zvCollation ON [%1] ([%2])").arg(table, column.name)));
                    const QVariant collation =
                        SingleValue(catalogue(), "SELECT coll FROM pragma_index_xinfo('zvCollation') WHERE key = 1");
                    QVERIFY2(collation.toString() == QLatin1String("NOCASE"), qPrintable(where));
                    // Dropping the index frees the name zvCollation for the next text column.
                    QVERIFY(exec(QStringLiteral("DROP INDEX zvCollation")));
                }
            }
        }
    }

    void textComparesWithoutCase()
    {
        // Loads the sample rows into the fresh catalogue. Each check below relies on the NOCASE
        // collation of the text columns.
        QVERIFY(RunSqlScript(catalogue(), QString::fromUtf8(kSampleRows)));
        // 'cd-1' finds the row stored as 'CD-1' only because the key column compares without case.
        QCOMPARE(SingleValue(catalogue(), "SELECT Title FROM ZORVAK WHERE CDNumber = 'cd-1'").toString(), "Wall");
        // All three sample artists sort after 'ALAN'. Under NOCASE, 'alan brook' compares as 'ALAN
        // BROOK', which is longer than 'ALAN' with the same start.
        QCOMPARE(SingleValue(catalogue(), "SELECT COUNT(*) FROM ZORVAK WHERE [Artist/Composer] > 'ALAN'").toInt(), 3);
        // Under NOCASE the order is 'alan brook', 'Jane Smith', 'Zed'. A binary comparison would
        // put 'Jane Smith' first, because capital letters sort before small ones.
        QCOMPARE(SingleValue(catalogue(), "SELECT [Artist/Composer] FROM ZORVAK ORDER BY [Artist/Composer]").toString(),
                 "alan brook");
        // 'ONE' and 'two' match the titles 'One' and 'Two' of CD-1. 'Three' is not matched, which
        // gives 2.
        QCOMPARE(
            SingleValue(catalogue(), "SELECT COUNT(*) FROM CDTitles WHERE SelectionName IN ('ONE', 'two')").toInt(), 2);
        // The capitalised query text finds the delivered category row. loadsIntoMariaDb repeats
        // the same lookup on the server and expects the same Type.
        QCOMPARE(SingleValue(catalogue(), "SELECT Type FROM CDTYPE WHERE Description = 'NEW AGE'").toInt(), 8);
    }

    // A refused duplicate, and a row that differs in the key only, which is accepted.
    void keys_data()
    {
        // An empty setup means the delivered rows already hold the clashing key. An empty
        // duplicate means only the accepted insert is checked.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("duplicate");
        QTest::addColumn<QString>("distinct");
        // 'ab-1' is refused as a copy of 'AB-1', so this key ignores case.
        QTest::newRow("album number, any case") << "INSERT INTO ZORVAK (CDNumber) VALUES ('AB-1')"
                                                << "INSERT INTO ZORVAK (CDNumber, Title) VALUES ('ab-1', 'x')"
                                                << "INSERT INTO ZORVAK (CDNumber) VALUES ('AB-2')";
        // The accepted row differs only in DiscNumber, 2 instead of 1, so the key spans disc and
        // track together.
        QTest::newRow("track of a disc")
            << "INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber) VALUES ('AB-1', 1, 1)"
            << "INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber) VALUES ('AB-1', 1, 1)"
            << "INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber) VALUES ('AB-1', 2, 1)";
        // A second row for the same album is refused even though its price differs.
        QTest::newRow("one purchase row per album") << "INSERT INTO MyCDs (CDNumber, Price) VALUES ('AB-1', 10)"
                                                    << "INSERT INTO MyCDs (CDNumber, Price) VALUES ('AB-1', 12)"
                                                    << "INSERT INTO MyCDs (CDNumber) VALUES ('AB-2')";
        // Store descriptions are unique regardless of case. The accepted row reuses ID 2 with
        // another name, which works because the refused row was never stored.
        QTest::newRow("store name") << "INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Shop')"
                                    << "INSERT INTO CDSTORE (ID, Description) VALUES (2, 'corner shop')"
                                    << "INSERT INTO CDSTORE (ID, Description) VALUES (2, 'Mail Order')";
        // The refused row clashes only on ID 1. Its description differs from the setup row.
        QTest::newRow("store number") << "INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Shop')"
                                      << "INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Mail Order')"
                                      << "INSERT INTO CDSTORE (ID, Description) VALUES (3, 'Mail Order')";
        // '012345' is accepted beside '12345', which shows the code is kept as text. A leading
        // zero therefore makes a different key.
        QTest::newRow("manufacturer code") << "INSERT INTO UPCCodes (MFGCode, Manufacturer) VALUES ('12345', 'One')"
                                           << "INSERT INTO UPCCodes (MFGCode, Manufacturer) VALUES ('12345', 'Two')"
                                           << "INSERT INTO UPCCodes (MFGCode, Manufacturer) VALUES ('012345', 'Two')";
        // The C++ "\\" puts a single backslash into the SQL. The refusal comes from 'ab-1' with
        // disc 1 matching 'AB-1' with disc 1 regardless of case.
        QTest::newRow("MP3 folder of a disc")
            << "INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('AB-1', 1, 'A\\')"
            << "INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('ab-1', 1, 'B\\')"
            << "INSERT INTO MP3Directories (CDNumber, DiscNo, MP3Directory) VALUES ('AB-1', 2, 'B\\')";
        // The DVD key here is the code. The refused row clashes on '0123' alone, with a different
        // title.
        QTest::newRow("DVD code") << "INSERT INTO DVDs (UPCCode, Title) VALUES ('0123', 'One')"
                                  << "INSERT INTO DVDs (UPCCode, Title) VALUES ('0123', 'Two')"
                                  << "INSERT INTO DVDs (UPCCode, Title) VALUES ('0124', 'One')";
        // Inserting the same code and date twice is accepted, so LastViewed has no key over these
        // columns.
        QTest::newRow("viewing dates repeat")
            << "INSERT INTO LastViewed (UPCCode, LastViewed) VALUES ('0123', '2026-01-02')"
            << ""
            << "INSERT INTO LastViewed (UPCCode, LastViewed) VALUES ('0123', '2026-01-02')";
        // This row depends on the delivered Tapes holding T001 side 1, which 't001' clashes with
        // regardless of case, but not T001 side 2.
        QTest::newRow("delivered tape side") << ""
                                             << "INSERT INTO Tapes (TapeNumber, Side) VALUES ('t001', 1)"
                                             << "INSERT INTO Tapes (TapeNumber, Side) VALUES ('T001', 2)";
        // The refused entry differs only in SelectionName, so the key is tape, side and track.
        QTest::newRow("tape play-list entry")
            << "INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber) VALUES ('T001', 1, 1)"
            << "INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber, SelectionName) VALUES ('T001', 1, 1, 'Blank "
               "Tape')"
            << "INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber) VALUES ('T001', 2, 1)";
        // 'lp1' is refused as a copy of 'LP1', so the key ignores case.
        QTest::newRow("LP") << "INSERT INTO [LP's] (LPNumber, Title) VALUES ('LP1', 'One')"
                            << "INSERT INTO [LP's] (LPNumber, Title) VALUES ('lp1', 'Two')"
                            << "INSERT INTO [LP's] (LPNumber, Title) VALUES ('LP2', 'One')";
        // The accepted row differs only in Side, 2 instead of 1.
        QTest::newRow("LP track")
            << "INSERT INTO LPTitles (RecordNumber, Disc, Side, [TrackNumber]) VALUES ('LP1', 1, 1, 1)"
            << "INSERT INTO LPTitles (RecordNumber, Disc, Side, [TrackNumber]) VALUES ('LP1', 1, 1, 1)"
            << "INSERT INTO LPTitles (RecordNumber, Disc, Side, [TrackNumber]) VALUES ('LP1', 1, 2, 1)";
        // Type 1 already exists among the delivered categories. The accepted row leaves Type out
        // and stores only the description.
        QTest::newRow("delivered category") << ""
                                            << "INSERT INTO CDTYPE (Type, Description) VALUES (1, 'Again')"
                                            << "INSERT INTO CDTYPE (Description) VALUES ('Again')";
        // 'c-90' clashes with a delivered size regardless of case, while 'C-180' is new.
        QTest::newRow("tape size") << ""
                                   << "INSERT INTO TapeSize (TapeSize, MinutesSide) VALUES ('c-90', 45)"
                                   << "INSERT INTO TapeSize (TapeSize, MinutesSide) VALUES ('C-180', 90)";
        // The delivered version row has ProgramName 'zorvaks' (see versionRowIsThisProgram), so
        // 'ZORVAKS' clashes regardless of case and 'other' is accepted.
        QTest::newRow("version row per program")
            << ""
            << "INSERT INTO INIFile (ProgramName, Version) VALUES ('ZORVAKS', '9.00.0000')"
            << "INSERT INTO INIFile (ProgramName, Version) VALUES ('other', '9.00.0000')";
    }
    // The steps run in order: setup, then the refused duplicate, then the accepted distinct row.
    // The refusal must come with a constraint error code, so a duplicate statement that fails for
    // any other reason, such as a misspelt column, does not pass. Running distinct last also shows
    // the connection still accepts statements after the refusal.
    void keys()
    {
        QFETCH(QString, setup);
        QFETCH(QString, duplicate);
        QFETCH(QString, distinct);
        if (!setup.isEmpty())
            QVERIFY(exec(setup));
        if (!duplicate.isEmpty()) {
            QSqlQuery query(catalogue());
            QVERIFY2(!query.exec(duplicate), "duplicate accepted");
            QVERIFY2(IsConstraintError(query.lastError()), qPrintable(query.lastError().text()));
        }
        QVERIFY(exec(distinct));
    }

    // The stored CREATE TABLE text keeps the constraint exactly as written. The key must therefore
    // be named [Primary Key], with the space inside brackets, and must cover UPCCode. Only the
    // whitespace between the parts may vary.
    void dvdKeyIsNamedPrimaryKeyWithBlank()
    {
        static const QRegularExpression key(
            QStringLiteral("CONSTRAINT\\s+\\[Primary Key\\]\\s+PRIMARY KEY\\s*\\(\\s*UPCCode\\s*\\)"));
        QVERIFY(TableSql(catalogue(), "DVDs").contains(key));
    }

    // Columns a new row leaves out: no disc identifier (Null, not empty), yes/no false.
    void newRowDefaults()
    {
        // The new row leaves out DiskID and both yes/no columns. DiskID must stay Null, not an
        // empty string, which is the distinction the albums without disc ID statement relies on.
        QVERIFY(exec("INSERT INTO ZORVAK (CDNumber, Title) VALUES ('LP-COPY', 'From an LP')"));
        // FALSE is SQLite's keyword for 0, so this condition and MP3File = 0 test the same stored
        // value.
        QCOMPARE(SingleValue(catalogue(), "SELECT COUNT(*) FROM ZORVAK WHERE DiskID IS NULL AND MP3File = 0 "
                                          "AND HasArtwork = FALSE")
                     .toInt(),
                 1);
        QVERIFY(exec("INSERT INTO DVDs (UPCCode) VALUES ('0123')"));
        // The sample rows use -1 for yes and 0 for no. This table holds only the row just
        // inserted, so a sum of 0 shows all four flags defaulted to false.
        QCOMPARE(SingleValue(catalogue(), "SELECT WideScreen + [B&W] + BlueRay + Mono FROM DVDs").toInt(), 0);
    }

    // Stored forms under SQLite's affinities: amounts and booleans numbers, dates and times text.
    void storedValueKinds_data()
    {
        // Each select joins typeof() and the value into one string, so both the storage class and
        // the stored form are checked together.
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("select");
        QTest::addColumn<QString>("kind");
        // The declared type CURRENCY gets SQLite's numeric affinity, so the text '1234.50' is
        // stored as real. It then reads back as 1234.5, without the trailing zero.
        QTest::newRow("price typed as text") << "INSERT INTO MyCDs (CDNumber, Price) VALUES ('A', '1234.50')"
                                             << "SELECT typeof(Price) || ':' || Price FROM MyCDs"
                                             << "real:1234.5";
        // Under the same numeric affinity, '12' becomes an integer rather than a real, because it
        // has no fractional part.
        QTest::newRow("whole price") << "INSERT INTO DVDs (UPCCode, Price) VALUES ('1', '12')"
                                     << "SELECT typeof(Price) || ':' || Price FROM DVDs"
                                     << "integer:12";
        // YESNO also has numeric affinity, so the text '-1' is stored as the integer -1.
        QTest::newRow("yes/no as text") << "INSERT INTO DVDs (UPCCode, Mono) VALUES ('1', '-1')"
                                        << "SELECT typeof(Mono) || ':' || Mono FROM DVDs"
                                        << "integer:-1";
        // DATE has numeric affinity too, but '2026-03-07' is not a well-formed number, so it stays
        // text.
        QTest::newRow("date") << "INSERT INTO MyCDs (CDNumber, PurchaseDate) VALUES ('A', '2026-03-07')"
                              << "SELECT typeof(PurchaseDate) || ':' || PurchaseDate FROM MyCDs"
                              << "text:2026-03-07";
        // '04:35:00' is not a number either, so the TIME column keeps it as text.
        QTest::newRow("track time") << "INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, TrackTime) "
                                       "VALUES ('A', 1, 1, '04:35:00')"
                                    << "SELECT typeof(TrackTime) || ':' || TrackTime FROM CDTitles"
                                    << "text:04:35:00";
        QTest::newRow("date and time") << "INSERT INTO CDSTORE (ID, Description, UpdateDate) "
                                          "VALUES (1, 'A', '2026-03-07 14:05:09')"
                                       << "SELECT typeof(UpdateDate) || ':' || UpdateDate FROM CDSTORE"
                                       << "text:2026-03-07 14:05:09";
        QTest::newRow("release year") << "INSERT INTO DVDs (UPCCode, ReleaseYear) VALUES ('1', '1999')"
                                      << "SELECT typeof(ReleaseYear) || ':' || ReleaseYear FROM DVDs"
                                      << "integer:1999";
    }
    // SingleValue reads only the first row. The check therefore expects the table to hold just the
    // inserted row in the fresh catalogue.
    void storedValueKinds()
    {
        QFETCH(QString, insert);
        QFETCH(QString, select);
        QFETCH(QString, kind);
        QVERIFY(exec(insert));
        QCOMPARE(SingleValue(catalogue(), select).toString(), kind);
    }

    // Statements of the windows and reports that name the bracketed columns and need no rewrite.
    void bracketedStatements_data()
    {
        // rows is the expected number of result rows for a SELECT, or of affected rows for a
        // change. first is the expected first column of the first row, and an empty value skips
        // that check.
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("first");
        // CDSpar names the table CDSPAR, which works because SQLite table names ignore case. The
        // delivered table has three SPAR rows.
        QTest::newRow("SPAR combo") << "SELECT ID, [SPAR Code] FROM CDSpar ORDER BY [SPAR Code]" << 3 << "1";
        // The condition >= '!' drops Null and empty artists. DISTINCT leaves the three sample
        // artists, with 'alan brook' first under NOCASE.
        QTest::newRow("composer list")
            << "SELECT DISTINCT [Artist/Composer] FROM ZORVAK WHERE [Artist/Composer] >= '!' "
               "ORDER BY [Artist/Composer];"
            << 3 << "alan brook";
        // Type 10 holds CD-1 'Wall' and CD-3 'Empty Disc ID'. Ordered by Title, 'Empty Disc ID'
        // comes first, so CD-3 leads.
        QTest::newRow("albums of a category")
            << "SELECT * FROM Zorvak WHERE Type = 10 ORDER BY Title, [Artist/Composer]" << 2 << "CD-3";
        // SQLite's LIKE ignores case for ASCII letters, so '%smith%' matches 'Jane Smith'.
        QTest::newRow("album search") << "SELECT CDNumber FROM ZORVAK WHERE [Artist/Composer] LIKE '%smith%'" << 1
                                      << "CD-1";
        // CD-1 has three tracks across discs 1 and 2. DISTINCT on disc, #Disks and MP3File leaves
        // two rows.
        QTest::newRow("missing-disc check")
            << "SELECT DISTINCT DiscNumber, [#Disks], MP3File FROM CDTitles RIGHT JOIN ZORVAK ON CDTitles.CDNUMBER = "
               "ZORVAK.CDNUMBER WHERE CDTitles.CDNUMBER = 'CD-1' "
            << 2 << "";
        // UPCCode <> '' drops CD-2. DiskID Is Null keeps CD-1 but not CD-3, whose DiskID is an
        // empty string. That leaves one row, whose Type 10 joins to the delivered description
        // Rock.
        QTest::newRow("albums without disc ID")
            << "SELECT Description, [Artist/Composer], Title, Label, UPCCode, DiskID FROM CDTYPE RIGHT JOIN ZORVAK ON "
               "CDTYPE.Type = ZORVAK.Type WHERE UPCCode <> '' AND DiskID Is Null ORDER BY Description, "
               "[Artist/Composer], Title "
            << 1 << "Rock";
        // The table is written as zorvak, Zorvak and ZORVAK in one statement. The joins yield the
        // three CD-1 tracks, each led by the artist.
        QTest::newRow("cover track list")
            << "SELECT [zorvak].[Artist/Composer], [zorvak].[title], Zorvak.CDNumber , CDTitles.DiscNumber, "
               "CDTitles.TrackNumber, Zorvak.[#Disks], CDTitles.SelectionName, CDTitles.TrackTime, "
               "CDTitles.SelectionArtist, Zorvak.Label, Zorvak.Conductor, CDTYPE.Description, CDSPAR.[SPAR Code], "
               "Zorvak.ReleaseDate FROM CDSPAR RIGHT JOIN (CDTYPE RIGHT JOIN (ZORVAK INNER JOIN CDTitles ON "
               "ZORVAK.CDNumber = CDTitles.CDNumber) ON CDTYPE.Type = ZORVAK.Type) ON CDSPAR.ID = ZORVAK.SPAR Where "
               "Zorvak.CDNumber = 'CD-1' ORDER BY ZORVAK.CDNumber, CDTitles.DiscNumber, CDTitles.TrackNumber"
            << 3 << "Jane Smith";
        // The _ wildcard matches any one character, so it stands in for the apostrophe in
        // "Mother's Songs" without any quoting.
        QTest::newRow("LP by title") << "SELECT LPNumber FROM [LP's] WHERE Title LIKE 'Mother_s Songs'" << 1 << "LP-7";
        // The doubled quote in the sample script stored a single apostrophe, which is what the
        // title is compared against.
        QTest::newRow("LP row")
            << "SELECT Title, [Artist/Composer], Label, LPNumber, [#Disks], Conductor, Type, ReleaseDate, OnCD, Mono, "
               "CDNumber FROM [LP's] WHERE LPNumber = 'LP-7'"
            << 1 << "Mother's Songs";
        // The side 2 track was inserted before side 1. ORDER BY returns them as side 1, then side
        // 2.
        QTest::newRow("LP tracks")
            << "SELECT Disc, Side, [TrackNumber], SelectionName, TrackTime, SelectionArtist FROM "
               "LPTitles WHERE RecordNumber = 'LP-7' ORDER BY Disc, Side, [TrackNumber]"
            << 2 << "";
        // For an UPDATE, isSelect() is false, so bracketedStatements compares numRowsAffected,
        // which is 1 here.
        QTest::newRow("LP marked copied")
            << "UPDATE [LP's] SET OnCD = -1, CDNumber = 'CDR-1' WHERE LPNumber = 'LP-7'" << 1 << "";
        // Copies LP-7 into a new album CDR-1. SPAR 1 is the value deliveredRowsHangTogether
        // confirms exists.
        QTest::newRow("album from an LP")
            << "INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], Label, [#Disks], Conductor, Type, SPAR, "
               "ReleaseDate, UPCCode) SELECT 'CDR-1', Title, [Artist/Composer], Label, 1, Conductor, Type, 1, "
               "ReleaseDate, '' FROM [LP's] WHERE LPNumber = 'LP-7'"
            << 1 << "";
        // The parenthesised WHERE is kept as written. The joins keep the single sample DVD even if
        // a lookup row is missing.
        QTest::newRow("DVD cover columns")
            << "SELECT DVDs.Label, DVDs.Discs, DVDs.ReleaseYear, DVDs.Time, Ratings.Rating, DVDs.UPCCode, "
               "DVDTypes.Description, DVDs.Stars, DVDs.Price, DVDs.PurchaseDate, CDSTORE.Description, DVDs.WideScreen, "
               "DVDs.[B&W] FROM CDSTORE RIGHT JOIN (DVDTypes RIGHT JOIN (DVDs LEFT JOIN Ratings ON DVDs.RatingID = "
               "Ratings.ID) ON DVDTypes.Type = DVDs.Type) ON CDSTORE.ID = DVDs.StoreID WHERE "
               "(((DVDs.UPCCode)='085391445566'))"
            << 1 << "";
        // T002 has one side row, joined to its two sample tracks, which gives two rows.
        // UseSongWriter matches the column UseSongwriter because SQLite column names ignore case.
        QTest::newRow("cassette liner")
            << "SELECT Tapes.TapeNumber, Tapes.Side, Tapes.SideTitle, Tapes.DateRecorded, NoiseReduction.Method, "
               "Tapes.UseSongWriter, TapeTitles.TrackNumber, TapeTitles.SelectionName, TapeTitles.SelectionArtist, "
               "TapeTitles.TrackTime FROM (Tapes LEFT JOIN TapeTitles ON (Tapes.TapeNumber = TapeTitles.TapeNumber) "
               "AND "
               "(Tapes.Side = TapeTitles.Side)) LEFT JOIN NoiseReduction ON Tapes.NoiseReduction = NoiseReduction.ID "
               "WHERE Tapes.TapeNumber='T002' ORDER BY Tapes.TapeNumber, Tapes.Side, TapeTitles.TrackNumber"
            << 2 << "T002";
        // The unqualified TapeNumber is not ambiguous, since only Tapes has that column among the
        // joined tables. One side row gives one result row.
        QTest::newRow("tape sides with their make")
            << "SELECT Tapes.TapeNumber, Tapes.Side, Tapes.SideTitle, Tapes.DateRecorded, Tapes.UseSongwriter, "
               "NoiseReduction.Method, TapeSize.MinutesSide FROM TapeSize RIGHT JOIN (TapeManufacturers RIGHT JOIN "
               "(Tapes LEFT JOIN NoiseReduction ON Tapes.NoiseReduction = NoiseReduction.ID) ON TapeManufacturers.ID = "
               "Tapes.TapeManufacturer) ON TapeSize.TapeSize = TapeManufacturers.TapeSize WHERE TapeNumber='T002' "
               "ORDER BY Tapes.TapeNumber, Tapes.Side"
            << 1 << "T002";
    }
    void bracketedStatements()
    {
        QFETCH(QString, sql);
        QFETCH(int, rows);
        QFETCH(QString, first);
        // Each data row starts from a fresh catalogue, so loading the sample rows again does not
        // clash with keys from a previous row.
        QVERIFY(RunSqlScript(catalogue(), QString::fromUtf8(kSampleRows)));
        QSqlQuery query(catalogue());
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
        // Statements that change data report affected rows instead of a result set.
        if (!query.isSelect()) {
            QCOMPARE(query.numRowsAffected(), rows);
            return;
        }
        int count = 0;
        QString firstValue;
        // All rows are counted, but only the first column of the first row is kept.
        while (query.next()) {
            if (count++ == 0)
                firstValue = query.value(0).toString();
        }
        QCOMPARE(count, rows);
        if (!first.isEmpty())
            QCOMPARE(firstValue, first);
    }

    void versionRowIsThisProgram()
    {
        // The table must hold exactly one version row.
        QCOMPARE(SingleValue(catalogue(), "SELECT COUNT(*) FROM INIFile").toInt(), 1);
        QSqlQuery query(catalogue());
        QVERIFY(query.exec("SELECT ProgramName, Version, UpdateAppDir, FYStartMonth FROM INIFile") && query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("zorvaks"));
        // The delivered Version must equal the formatted version of this build, so the catalogue
        // has to match the program it ships with.
        QCOMPARE(query.value(1).toString(),
                 FormatProgramVersion(ZV_VERSION_MAJOR, ZV_VERSION_MINOR, ZV_VERSION_REVISION));
        // UpdateAppDir only has to be non-Null. An empty string passes.
        QVERIFY(!query.value(2).isNull());
        // FYStartMonth must be a month number from 1 to 12.
        QVERIFY(query.value(3).toInt() >= 1 && query.value(3).toInt() <= 12);
    }

    // The freedb import takes the first category whose description begins with the freedb name.
    void freedbCategories_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        // The freedb name only has to begin the description. For example, 'misc' must find
        // 'Miscellaneous'.
        const QList<std::pair<const char *, const char *>> categories = {
            {"blues", "Blues"},   {"classical", "Classical"}, {"country", "Country"},       {"data", "Data"},
            {"folk", "Folk"},     {"jazz", "Jazz"},           {"misc", "Miscellaneous"},    {"new age", "New Age"},
            {"reggae", "Reggae"}, {"rock", "Rock"},           {"soundtrack", "Soundtrack"},
        };
        for (const auto &[name, description] : categories)
            QTest::newRow(name) << name << description;
    }
    void freedbCategories()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QSqlQuery query(catalogue());
        // LIKE with a trailing % matches the name as a prefix regardless of case. For example,
        // 'new age' finds 'New Age'.
        QVERIFY(query.exec("SELECT Type, Description, IsInactive FROM CDTYPE WHERE Description like '" + name + "%'"));
        QVERIFY(query.next());
        QCOMPARE(query.value(1).toString(), description);
        // The category found must be active, with IsInactive equal to 0.
        QCOMPARE(query.value(2).toInt(), 0);
        // A second matching category would make the import's choice depend on row order, so
        // exactly one row is required.
        QVERIFY2(!query.next(), "more than one category begins with the name");
    }

    void deliveredRowsHangTogether()
    {
        // The album from an LP statement sets SPAR to 1, so that row must be delivered.
        QCOMPARE(SingleValue(catalogue(), "SELECT COUNT(*) FROM CDSPAR WHERE ID = 1").toInt(), 1);
        // Each lookup table must hold at least one delivered row. The table names are fixed
        // strings, so they are joined into the SQL unquoted.
        for (const char *lookup : {"DVDTypes", "Ratings", "NoiseReduction", "TapeManufacturers", "TapeSize", "Tapes"})
            QVERIFY2(SingleValue(catalogue(), QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(lookup)).toInt() >
                         0,
                     lookup);
        // Every make has a side length, and readings that the counter curve can pass through
        // (both missing, or c10 < c20 < 2 * c10).
        QCOMPARE(SingleValue(catalogue(),
                             "SELECT COUNT(*) FROM TapeManufacturers M LEFT JOIN TapeSize S "
                             "ON S.TapeSize = M.TapeSize WHERE S.MinutesSide IS NULL OR S.MinutesSide <= 0")
                     .toInt(),
                 0);
        // Worked example: readings 100 and 180 pass, because 180 is above 100 and below 200.
        // Readings 100 and 200 are counted as invalid.
        QCOMPARE(SingleValue(catalogue(), "SELECT COUNT(*) FROM TapeManufacturers WHERE NOT ("
                                          "(Counter10MinReading IS NULL AND Counter20MinReading IS NULL) OR "
                                          "(Counter10MinReading > 0 AND Counter20MinReading > Counter10MinReading AND "
                                          "Counter20MinReading < 2 * Counter10MinReading))")
                     .toInt(),
                 0);
        // Every delivered tape has its make and is offered as a new tape.
        QCOMPARE(SingleValue(catalogue(), "SELECT COUNT(*) FROM Tapes T LEFT JOIN TapeManufacturers M "
                                          "ON M.ID = T.TapeManufacturer WHERE M.ID IS NULL")
                     .toInt(),
                 0);
        // No delivered track rows exist, so the key and sample inserts for T001 and T002 never
        // meet a delivered entry.
        QCOMPARE(SingleValue(catalogue(), "SELECT COUNT(*) FROM TapeTitles").toInt(), 0);
    }

    void olderCatalogue_data()
    {
        // keyName is the constraint name the fixture gives the old DVDs key on Title. keepBlueRay
        // chooses whether that fixture keeps the BlueRay column.
        QTest::addColumn<QString>("keyName");
        QTest::addColumn<bool>("keepBlueRay");
        QTest::newRow("as older versions left it") << "PrimaryKey" << false;
        QTest::newRow("key of another name") << "PK_Title" << false;
        QTest::newRow("BlueRay without Mono") << "PrimaryKey" << true;
    }
    // Builds the older-catalogue fixture beside the delivered file. It is opened under its own
    // connection name, older, so it can coexist with the catalogue connection.
    void olderCatalogue()
    {
        QFETCH(QString, keyName);
        QFETCH(bool, keepBlueRay);
        OlderCatalogueOptions options;
        options.dvdKeyName = keyName;
        options.dvdsKeepBlueRay = keepBlueRay;
        const QString path = m_folder->filePath(QStringLiteral("Older.mdb"));
        QString error;
        QVERIFY2(MakeOlderCatalogue(path, &error, options), qPrintable(error));

        // The connection is declared before the query below, so the query is destroyed first and
        // the connection can be removed cleanly.
        ScopedDatabase connection("QSQLITE", "older", path);
        QSqlDatabase &older = connection.db;
        QVERIFY(older.isOpen());

        QStringList tables = older.tables();
        tables.removeAll(QStringLiteral("sqlite_sequence"));
        // Only the count is compared here, not the names.
        QCOMPARE(tables.size(), kTables.size());
        // The older ZORVAK lacks HasArtwork but still has the two legacy folder columns that the
        // migration moves.
        const auto zorvak = DeclaredColumns(older, "ZORVAK");
        QVERIFY(!zorvak.contains("HasArtwork"));
        QVERIFY(zorvak.contains("MP3Directory1") && zorvak.contains("MP3Directory2"));
        QVERIFY(!DeclaredColumns(older, "CDSTORE").contains("UpdateDate"));
        const auto dvds = DeclaredColumns(older, "DVDs");
        QVERIFY(!dvds.contains("Mono"));
        QCOMPARE(dvds.contains("BlueRay"), keepBlueRay);
        QVERIFY(dvds.contains("B&W"));

        // escape() keeps a key name with special characters literal inside the pattern. The
        // escaped brackets match the brackets around the name in the stored SQL.
        const QRegularExpression oldKey(QStringLiteral("CONSTRAINT\\s+\\[%1\\]\\s+PRIMARY KEY\\s*\\(Title\\)")
                                            .arg(QRegularExpression::escape(keyName)));
        QVERIFY(TableSql(older, "DVDs").contains(oldKey));
        // The code is no key yet: the upgrade must find repeated and empty codes.
        QSqlQuery query(older);
        // Both inserts must succeed because the old key is on Title, not on the code. A count of 5
        // after these two inserts means the fixture holds three DVD rows.
        QVERIFY(query.exec("INSERT INTO DVDs (UPCCode, Title) VALUES ('012345678905', 'Same Code')"));
        QVERIFY(query.exec("INSERT INTO DVDs (UPCCode, Title) VALUES ('', 'No Code')"));
        QCOMPARE(SingleValue(older, "SELECT COUNT(*) FROM DVDs").toInt(), 5);
        QCOMPARE(SingleValue(older, "SELECT COUNT(*) FROM LastViewed").toInt(), 1);

        // Legacy folders the migration has to move: disc 1 and 2 of OLD-001 only.
        QVERIFY(query.exec("SELECT Z.CDNumber, 1 FROM ZORVAK Z LEFT JOIN MP3Directories D ON D.CDNumber = Z.CDNumber "
                           "AND D.DiscNo = 1 WHERE Z.MP3Directory1 <> '' AND D.CDNumber IS NULL UNION ALL "
                           "SELECT Z.CDNumber, 2 FROM ZORVAK Z LEFT JOIN MP3Directories D ON D.CDNumber = Z.CDNumber "
                           "AND D.DiscNo = 2 WHERE Z.MP3Directory2 <> '' AND D.CDNumber IS NULL ORDER BY 1, 2"));
        QStringList toMove;
        while (query.next())
            toMove << query.value(0).toString() + u'/' + query.value(1).toString();
        // Only OLD-001 has legacy folders still to move, and it has one for each disc.
        QCOMPARE(toMove, (QStringList{"OLD-001/1", "OLD-001/2"}));
        // Each "\\" in the C++ literal is one backslash in the stored value.
        QCOMPARE(SingleValue(older, "SELECT MP3Directory2 FROM ZORVAK WHERE CDNumber = 'OLD-001'").toString(),
                 QStringLiteral("First Artist\\Double\\CD2\\"));
    }

    // The same script, translated, makes the catalogue on the server with the same rows and rules.
    void loadsIntoMariaDb()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        // The script is read from the path in ZV_CATALOGUE_SCRIPT. SchemaForMariaDb translates it
        // to MariaDB's dialect before it is split into statements.
        QFile scriptFile(QStringLiteral(ZV_CATALOGUE_SCRIPT));
        QVERIFY(scriptFile.open(QIODevice::ReadOnly));
        const QString script = SchemaForMariaDb(QString::fromUtf8(scriptFile.readAll()));

        // Qt's ODBC driver accepts a full connection string as the database name.
        ScopedDatabase connection("QODBC", "maria", server.odbcConnectString());
        QSqlDatabase &maria = connection.db;
        QVERIFY2(maria.isOpen(), qPrintable(maria.lastError().text()));

        // The test database is shared by tests that run at the same time: the tables are made
        // temporary, so they belong to this session alone and vanish with it.
        static const QRegularExpression createTable(QStringLiteral("^CREATE TABLE\\b"));
        QSqlQuery query(maria);
        // Each statement is taken by value so it can be rewritten before it runs. The anchored
        // pattern only changes statements that begin with CREATE TABLE.
        for (QString statement : SplitSqlScript(script)) {
            statement.replace(createTable, QStringLiteral("CREATE TEMPORARY TABLE"));
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text() + "\nin: " + statement));
        }

        // Each table on the server must hold as many rows as the same table in the fresh SQLite
        // catalogue. The name is backquoted for MariaDB and bracketed for SQLite.
        for (const QString &table : kTables) {
            const QString count = QStringLiteral("SELECT COUNT(*) FROM %1");
            QVERIFY2(query.exec(count.arg(u'`' + table + u'`')) && query.next(), qPrintable(table));
            QCOMPARE(query.value(0).toInt(), SingleValue(catalogue(), count.arg(u'[' + table + u']')).toInt());
        }

        QVERIFY(query.exec("INSERT INTO MyCDs (CDNumber, Price) VALUES ('AB-1', 12.5)"));
        // 'ab-1' must be refused as a duplicate of 'AB-1', so the translated key also ignores
        // case. 1062 is MariaDB's duplicate-entry error.
        QVERIFY(!query.exec("INSERT INTO MyCDs (CDNumber, Price) VALUES ('ab-1', 10)"));
        QVERIFY2(query.lastError().nativeErrorCode().contains(QLatin1String("1062")),
                 qPrintable(query.lastError().nativeErrorCode() + u' ' + query.lastError().text()));
        // BlueRay is left out and defaults to 0, so adding it to the -1 stored in B&W gives -1.
        QVERIFY(query.exec("INSERT INTO DVDs (UPCCode, `B&W`) VALUES ('0123', -1)"));
        QVERIFY(query.exec("SELECT `B&W` + BlueRay FROM DVDs WHERE UPCCode = '0123'") && query.next());
        QCOMPARE(query.value(0).toInt(), -1);
        // The capitalised description must find the same category as in textComparesWithoutCase,
        // so text comparison on the server also ignores case.
        QVERIFY(query.exec("SELECT Type FROM CDTYPE WHERE Description = 'NEW AGE'") && query.next());
        QCOMPARE(query.value(0).toInt(), 8);
    }
};

ZV_TEST_GUILESS_MAIN(TestCatalogueSchema)
#include "tst_catalogueschema.moc"
