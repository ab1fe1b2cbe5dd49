// Version texts of the catalogue database and of the update site's list.
#include "core/versioncheck.h"
#include "testmain.h"

#include <QTest>

using namespace zorvaks;

// Each slot pair follows Qt's data-driven pattern: the _data slot adds the columns and rows, and
// the slot of the same name runs once per row, fetching each column by name and type.
class TestVersionCheck : public QObject {
    Q_OBJECT
private slots:
    // CompareDatabaseVersion weighs the database's version against the program's. A database
    // behind by revision alone is not older (2.05.0003 against 2.05.0010). One ahead by revision
    // alone is newer, without forceSetup. forceSetup is set only in the rows where the database is
    // ahead by minor or major.
    void databaseAgainstProgram_data()
    {
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("older");
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("forceSetup");
        QTest::newRow("older revision is not older") << "2.05.0003"
                                                     << "2.05.0010" << false << false << false;
        QTest::newRow("newer by revision only") << "2.05.0020"
                                                << "2.05.0010" << false << true << false;
        QTest::newRow("older by minor") << "2.04.0099"
                                        << "2.05.0010" << true << false << false;
        QTest::newRow("empty reads 0.00.0000") << ""
                                               << "2.05.0010" << true << false << false;
        QTest::newRow("equal") << "2.05.0010"
                               << "2.05.0010" << false << false << false;
        // Parts are compared as numbers: major 10 beats 9, although "10" sorts before "9" as text.
        // Likewise 2.5 equals 2.05.0000, because 5 and 05 are the same minor.
        QTest::newRow("parts compared as numbers") << "10.00.0000"
                                                   << "9.99.0000" << false << true << true;
        QTest::newRow("short form 2.5") << "2.5"
                                        << "2.05.0000" << false << false << false;
        QTest::newRow("newer by minor") << "2.06.0000"
                                        << "2.05.0010" << false << true << true;
        QTest::newRow("older major, larger minor") << "1.99.9999"
                                                   << "2.05.0010" << true << false << false;
        // A minor of 40000 and a fourteen-digit major must still count as larger, so these rows
        // fail if a part is narrowed or wraps.
        QTest::newRow("part above 32767") << "2.40000.0000"
                                          << "2.05.0010" << false << true << true;
        QTest::newRow("huge major") << "99999999999999.00.0000"
                                    << "2.05.0010" << false << true << true;
        // Text without digits reads as zero in every part. The program being ahead by revision 1
        // alone is again not enough to make the database older.
        QTest::newRow("text without digits") << "abc.def"
                                             << "0.00.0001" << false << false << false;
    }
    void databaseAgainstProgram()
    {
        QFETCH(QString, database);
        QFETCH(QString, program);
        QFETCH(bool, older);
        QFETCH(bool, newer);
        QFETCH(bool, forceSetup);
        // One call yields all three flags. Each flag is compared separately, so a failing row
        // names the flag that differs.
        const DatabaseVersionVerdict verdict = CompareDatabaseVersion(database, program);
        QCOMPARE(verdict.older, older);
        QCOMPARE(verdict.newer, newer);
        QCOMPARE(verdict.forceSetup, forceSetup);
    }

    // ReadVersionParts reads up to three dot-separated parts into 64-bit integers. Blanks before a
    // number are skipped, and a part without digits reads 0, as the x in " 3. 07.x" does. A fourth
    // part is dropped, and a trailing CR LF leaves the revision at 10.
    void versionParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("major");
        QTest::addColumn<qint64>("minor");
        QTest::addColumn<qint64>("revision");
        QTest::newRow("full") << "2.05.0010" << qint64(2) << qint64(5) << qint64(10);
        QTest::newRow("leading blanks") << " 3. 07.x" << qint64(3) << qint64(7) << qint64(0);
        QTest::newRow("fourth part ignored") << "1.2.3.4" << qint64(1) << qint64(2) << qint64(3);
        QTest::newRow("line break after revision") << "2.05.0010\r\n" << qint64(2) << qint64(5) << qint64(10);
        QTest::newRow("beyond 16 bits") << "70000.0.0" << qint64(70000) << qint64(0) << qint64(0);
    }
    void versionParts()
    {
        QFETCH(QString, text);
        QFETCH(qint64, major);
        QFETCH(qint64, minor);
        QFETCH(qint64, revision);
        // The braced VersionParts is wrapped in parentheses so that its commas don't split
        // QCOMPARE's macro arguments.
        QCOMPARE(ReadVersionParts(text), (VersionParts{major, minor, revision}));
    }

    // IsNewerVersionText compares plain text, unlike CompareDatabaseVersion. A trailing CR LF
    // makes an otherwise equal 2.05.0010 count as newer. 10.00.0000 is not newer than 2.05.0010,
    // because '1' sorts before '2'.
    void siteVersionsCompareAsText_data()
    {
        QTest::addColumn<QString>("newest");
        QTest::addColumn<bool>("newer");
        QTest::newRow("own version") << "2.05.0010" << false;
        QTest::newRow("higher revision") << "2.05.0011" << true;
        QTest::newRow("lower") << "2.04.9999" << false;
        QTest::newRow("line break after own version") << "2.05.0010\r\n" << true;
        QTest::newRow("ten is not above nine") << "10.00.0000" << false;
    }
    void siteVersionsCompareAsText()
    {
        QFETCH(QString, newest);
        QFETCH(bool, newer);
        QCOMPARE(IsNewerVersionText(newest, "2.05.0010"), newer);
        // This check uses no column but runs on every row: as text, 10.00.0000 is not newer than
        // 9.99.9999, the opposite of the numeric verdict.
        QVERIFY(!IsNewerVersionText("10.00.0000", "9.99.9999"));
    }

    // ParseVersionList splits on tabs: field 1 is the newest version, field 2 the download name
    // and field 3 the instructions name. A marker is read only with exactly seven fields; the six-
    // and eight-field rows leave it empty. Fields are not trimmed, and empty fields between tabs
    // still count.
    void versionList_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fields");
        QTest::addColumn<QString>("newest");
        QTest::addColumn<QString>("download");
        QTest::addColumn<QString>("instructions");
        QTest::addColumn<QString>("marker");
        QTest::newRow("version only") << "2.06.0000" << 1 << "2.06.0000"
                                      << ""
                                      << ""
                                      << "";
        // Two fields here, so the line break lands in the download name and the version stays
        // exactly 2.05.0010.
        QTest::newRow("tab keeps the line break out of field 1") << "2.05.0010\t\r\n"
                                                                 << 2 << "2.05.0010"
                                                                 << "\r\n"
                                                                 << ""
                                                                 << "";
        QTest::newRow("three fields") << "2.06.0000\tfull.tar\thow.txt\n"
                                      << 3 << "2.06.0000"
                                      << "full.tar"
                                      << "how.txt\n"
                                      << "";
        QTest::newRow("seven fields with marker") << "2.06.0000\tf\ti\t\t\t\tauto" << 7 << "2.06.0000"
                                                  << "f"
                                                  << "i"
                                                  << "auto";
        QTest::newRow("six fields have no marker") << "2.06.0000\tf\ti\t\t\tx" << 6 << "2.06.0000"
                                                   << "f"
                                                   << "i"
                                                   << "";
        QTest::newRow("eight fields") << "1\t2\t3\t4\t5\t6\t7\t8" << 8 << "1"
                                      << "2"
                                      << "3"
                                      << "";
    }
    void versionList()
    {
        QFETCH(QString, text);
        QFETCH(int, fields);
        QFETCH(QString, newest);
        QFETCH(QString, download);
        QFETCH(QString, instructions);
        QFETCH(QString, marker);
        const VersionList list = ParseVersionList(text);
        QCOMPARE(list.fieldCount, fields);
        QCOMPARE(list.newestVersion, newest);
        QCOMPARE(list.downloadName, download);
        QCOMPARE(list.instructionsName, instructions);
        QCOMPARE(list.marker, marker);
    }

    // The separator matches in either case, so X and x both split aXbxc into three. An empty text
    // and an empty separator each give one field.
    void fieldCountIgnoresCase()
    {
        QCOMPARE(GetFieldCount("aXbxc", "x"), 3);
        QCOMPARE(GetFieldCount("", "\t"), 1);
        QCOMPARE(GetFieldCount("abc", ""), 1);
    }

    // The phrase is found in any case later in the page, but a match starting at the first
    // character is expected not to count.
    void notFoundPages_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("notFound");
        QTest::newRow("404 page") << "<h1>404 File not found</h1>" << true;
        QTest::newRow("page not found") << "Sorry: PAGE NOT FOUND" << true;
        QTest::newRow("at the first character") << "File Not Found" << false;
        QTest::newRow("a version list") << "2.06.0000\tfull.tar" << false;
    }
    void notFoundPages()
    {
        QFETCH(QString, text);
        QFETCH(bool, notFound);
        QCOMPARE(IsNotFoundPage(text), notFound);
    }

    // UpdateFileAddress joins only a bare file name to an https folder or to an http folder on
    // 127.0.0.1. Every other row gets no address, including another host, a parent or sub folder,
    // a query or a blank. A trailing CR LF is dropped before joining.
    void updateFileAddresses_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("address");
        const QString site = "https://updates.example.org/ZORVAKS/";
        QTest::newRow("plain name") << site << "full-2.06.tar.gz" << site + "full-2.06.tar.gz";
        QTest::newRow("last field's line break") << site << "readme.txt\r\n" << site + "readme.txt";
        QTest::newRow("loopback http") << "http://127.0.0.1:8080/ZORVAKS/"
                                       << "a.txt"
                                       << "http://127.0.0.1:8080/ZORVAKS/a.txt";
        QTest::newRow("other site") << site << "https://evil.example.com/x.exe"
                                    << "";
        QTest::newRow("protocol-relative") << site << "//evil.example.com/x"
                                           << "";
        QTest::newRow("parent folder") << site << "../x.txt"
                                       << "";
        QTest::newRow("sub folder") << site << "sub/x.txt"
                                    << "";
        QTest::newRow("query") << site << "x.txt?y=1"
                               << "";
        QTest::newRow("dots only") << site << ".."
                                   << "";
        QTest::newRow("empty") << site << ""
                               << "";
        QTest::newRow("blank inside") << site << "a b.txt"
                                      << "";
        QTest::newRow("http elsewhere") << "http://updates.example.org/ZORVAKS/"
                                        << "a.txt"
                                        << "";
        QTest::newRow("no scheme") << "updates.example.org/ZORVAKS/"
                                   << "a.txt"
                                   << "";
    }
    void updateFileAddresses()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, address);
        const std::optional<QUrl> result = UpdateFileAddress(folder, name);
        // A missing result compares as an empty string, which every refused row expects.
        QCOMPARE(result ? result->toString() : QString(), address);
    }

    void folderAddress()
    {
        // The name is upper-cased and placed between slashes after the site.
        QCOMPARE(UpdateFolderAddress("https://example.org", "Zorvaks"), "https://example.org/ZORVAKS/");
    }
};

ZV_TEST_GUILESS_MAIN(TestVersionCheck)
#include "tst_versioncheck.moc"
