// Opening the control database, reading the settings row and saving its groups.
#include "cataloguefault.h"
#include "core/appglobals.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/mainwindow.h"
#include "core/scrambler.h"
#include "core/settingsrow.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace zorvaks;

namespace {

// Direct access to a control file, beside the program's own connection.
class ControlFile {
public:
    // Each instance registers its own QSQLITE connection named "check1", "check2" and so on, from
    // a counter shared by all instances. Two ControlFile objects alive at once, as in the
    // locked-file case, therefore never share a connection name. Whether the file opened is not
    // checked here; a failed open shows up as failing queries later.
    explicit ControlFile(const QString &path) : m_name("check" + QString::number(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(path);
        db.open();
    }
    // Drops the named connection when the object goes out of scope. A temporary such as
    // ControlFile(cfg()).setPosition(...) therefore connects, writes and disconnects within one
    // statement.
    ~ControlFile() { QSqlDatabase::removeDatabase(m_name); }

    // Fails the current test with the driver's error text followed by the statement when the SQL
    // is refused. QVERIFY2 returns only from this helper, so the calling test carries on past a
    // refused statement.
    void exec(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text() + ": " + sql));
    }
    // The row of INI, position by position, as stored.
    QVariantList iniRow()
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        query.exec("SELECT * FROM INI");
        QVariantList row;
        // Only the first row is read. An empty or missing table gives an empty list, and the
        // positions follow the table's own column order.
        if (query.next())
            for (int i = 0; i < query.record().count(); ++i)
                row << query.value(i);
        return row;
    }
    // Returns the first column of the first row, or a null QVariant when the query fails or yields
    // no row.
    QVariant value(const QString &sql)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        query.exec(sql);
        return query.next() ? query.value(0) : QVariant();
    }
    // Stores a plain value at a position of INI, scrambled as the program stores it.
    void setPosition(int position, const QString &plain)
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        // An empty result ("LIMIT 0") still carries the record layout, so the column name is found
        // by position without reading any data. The UPDATE has no WHERE clause, so every row of
        // INI gets the value.
        query.exec("SELECT * FROM INI LIMIT 0");
        const QString column = query.record().fieldName(position);
        query.prepare("UPDATE INI SET \"" + column + "\" = ?");
        // Encoded with the same third argument that unscrambled uses for decoding, so a value
        // written here reads back through unscrambled unchanged.
        query.addBindValue(ScrambleString(plain, ScrambleEncode, 1));
        QVERIFY(query.exec());
    }

private:
    QString m_name;
    static inline int s_count = 0;
};

// Turns a stored INI cell back into plain text, so that it can be compared with the expected plain
// values.
QString unscrambled(const QVariant &stored)
{
    return ScrambleString(stored.toString(), ScrambleDecode, 1);
}

// The older format: INIFile with named, typed columns up to LastDate.
const char *kOlderTable = "CREATE TABLE INIFile (Version TEXT, ProviderIndex INTEGER, dbConnect TEXT, Opt0 INTEGER, "
                          "Opt3 INTEGER, Website TEXT, WebName TEXT, TechSupportEmail TEXT, MDACVersion TEXT, "
                          "Interval INTEGER, LastDate DATE)";

using PlainValues = QMap<int, QString>; // position -> plain value

} // namespace

// Each test gets a fresh program folder, scripted message boxes and a window recorder from init.
// cleanup releases the global control connection first, then drops the fixtures in the reverse
// order of their creation.
class TestControlDb : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<test::TestProgramFolder> folder;
    std::unique_ptr<test::ScriptedMessages> boxes;
    std::unique_ptr<test::RecordingWindows> windowsShown;

    // The control file inside the test folder. The tests rely on it starting as the delivered CFG,
    // with an INI table.
    QString cfg() const { return folder->filePath("zorvaks.CFG"); }
    // OpenControlDatabase returns 0 on success. The QCOMPARE returns only from this helper, so a
    // caller continues after a failed open.
    void openControl() { QCOMPARE(OpenControlDatabase(), 0); }
    // Runs a call that must end the program through the fatal-error path.
    template <typename Call> QString fatalLocation(Call call)
    {
        try {
            call();
        } catch (const ProgramEnded &) {
            // Takes the first line, up to the first CRLF, of the last box shown, and drops the
            // "Unexpected Error in " prefix. For example, "Unexpected Error in
            // OpenControlDatabase\r\nError: ..." gives "OpenControlDatabase". With no box shown,
            // the result is an empty string.
            const QString first = boxes->boxes.isEmpty() ? QString() : boxes->last().text.section("\r\n", 0, 0);
            return first.mid(QString("Unexpected Error in ").size());
        }
        // Returned when the call comes back without ending the program, so the comparison fails
        // with a readable value.
        return "(no end)";
    }

private slots:
    void init()
    {
        folder = std::make_unique<test::TestProgramFolder>();
        boxes = std::make_unique<test::ScriptedMessages>();
        windowsShown = std::make_unique<test::RecordingWindows>();
        // No catalogue here, so the default-database rule finds nothing to open: that rule is the
        // connection tests' business.
        QVERIFY(QFile::remove(folder->filePath("ZorvaksDB.mdb")));
    }
    void cleanup()
    {
        // The program's control connection is released first, while the folder it points into
        // still exists.
        gControlDB.reset();
        windowsShown.reset();
        boxes.reset();
        folder.reset();
    }

    // With both files present the CFG is chosen; with only the .mdb, the .mdb is chosen.
    void cfgIsPreferredOverMdb_data()
    {
        QTest::addColumn<bool>("withCfg");
        QTest::addColumn<QString>("expectedVersion");
        QTest::newRow("both files") << true << "from CFG";
        QTest::newRow("only mdb") << false << "from mdb";
    }
    void cfgIsPreferredOverMdb()
    {
        QFETCH(bool, withCfg);
        QFETCH(QString, expectedVersion);
        const QString mdb = folder->filePath("zorvaks.mdb");
        // The .mdb starts as a copy of the CFG, so both files have an INI table. Position 3 then
        // gets a different marker in each file, which shows which one was read.
        QVERIFY(QFile::copy(cfg(), mdb));
        ControlFile(cfg()).setPosition(3, "from CFG");
        ControlFile(mdb).setPosition(3, "from mdb");
        if (!withCfg)
            QVERIFY(QFile::remove(cfg()));
        // ControlDatabasePath takes the folder and the base name and returns the full path of the
        // file it picks.
        QCOMPARE(ControlDatabasePath(folder->path(), "zorvaks"), withCfg ? cfg() : mdb);
        openControl();
        // Position 3 feeds both the INI version and the database version.
        QCOMPARE(gINIVersion, expectedVersion);
        QCOMPARE(gDatabaseVersion, expectedVersion);
    }

    void deliveredFileOpens()
    {
        // Others are given read access here, so the check below can see that the open narrows the
        // permissions.
        QFile::setPermissions(cfg(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        openControl();
        QCOMPARE(gMessageTitle, gProgramTitle + " - Initialization");
        // The delivered row does not use the older INIFile table; it has an interval of 30, no
        // stored connection, provider -1 and therefore no location.
        QVERIFY(!gUseINIFile);
        QCOMPARE(gINIInterval, qint16(30));
        QCOMPARE(gConnectString, QString());
        QCOMPARE(gProviderID, -1);
        QCOMPARE(gDatabaseLocation, QString());
        QCOMPARE(gSupportEMail, "support@tolviworks.example");
        // No second web link in the row: the maker's.
        QVERIFY(!gWebAddress2.isEmpty());
        QVERIFY(!gWebName2.isEmpty());
        // A file that may hold a connection password is the user's alone.
        QCOMPARE(QFile::permissions(cfg()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Reads the whole run log in the local 8-bit encoding.
        const QString log = [&] {
            QFile file(folder->filePath("zorvaks.log"));
            file.open(QIODevice::ReadOnly);
            return QString::fromLocal8Bit(file.readAll());
        }();
        QVERIFY(log.contains("Opening Control Database"));
        QVERIFY(log.contains("Product Family: Zorvaks Collection"));
        QVERIFY(log.contains("Control Database Opened Successfully"));
    }

    // The folder's name reaches the connection string: ";" and a leading "{" must not split it.
    void folderNameWithConnectionStringSyntaxOpens_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("semicolon and equals") << "semi;colon=eq";
        QTest::newRow("braces") << "{a;b}";
    }
    void folderNameWithConnectionStringSyntaxOpens()
    {
        QFETCH(QString, name);
        folder.reset(); // before the new one sets the program-wide values
        folder = std::make_unique<test::TestProgramFolder>(name);
        // Confirms that the odd name really appears in the path, so the test cannot pass on an
        // altered folder name.
        QVERIFY(folder->path().contains(name));
        ControlFile(cfg()).setPosition(3, "in the odd folder");
        openControl();
        QCOMPARE(gINIVersion, "in the odd folder");
    }

    void storedConnectionGivesTheLocation_data()
    {
        QTest::addColumn<QString>("connect");
        QTest::addColumn<QString>("location");
        // A Data Source value gives the location when there is no database key. A database key
        // wins over Data Source, and a string with neither key gives an empty location.
        QTest::newRow("data source") << "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/srv/Z.mdb;Mode=ReadWrite"
                                     << "/srv/Z.mdb";
        QTest::newRow("database wins") << "Provider=MSDASQL;Data Source=dsn;database=zorvaks;"
                                       << "zorvaks";
        QTest::newRow("neither") << "DRIVER=x;SERVER=h;"
                                 << "";
    }
    void storedConnectionGivesTheLocation()
    {
        QFETCH(QString, connect);
        QFETCH(QString, location);
        {
            // The block closes the check connection before the program opens the file. Position 6
            // holds the provider index and position 7 the connection string, as the groupSaves
            // "connection" row also shows.
            ControlFile file(cfg());
            file.setPosition(6, "5");
            file.setPosition(7, connect);
        }
        openControl();
        QCOMPARE(gConnectString, connect);
        // The stored text "5" reads back as the integer 5.
        QCOMPARE(gProviderID, 5);
        QCOMPARE(gDatabaseLocation, location);
        // The connection string never reaches the log.
        QFile log(folder->filePath("zorvaks.log"));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(!QString::fromLocal8Bit(log.readAll()).contains(connect));
    }

    void olderFormatReadsAndSavesByName()
    {
        {
            ControlFile file(cfg());
            // Replaces INI with the older table, filled as far as LastDate only.
            file.exec("DROP TABLE INI");
            file.exec(kOlderTable);
            file.exec(
                "INSERT INTO INIFile VALUES ('1.00.0001', 2, 'Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/x/Z.mdb;', "
                "0, -1, 'https://a.example/', 'A', 's@a.example', NULL, 14, '2023-05-06')");
        }
        // A sentinel set beforehand shows that the open leaves a user field alone when its column
        // is absent.
        gINIUField0 = "before";
        openControl();
        // gUseINIFile set to true marks the older table as the one in use, so saves go to it by
        // column name.
        QVERIFY(gUseINIFile);
        QCOMPARE(gINIVersion, "1.00.0001");
        QCOMPARE(gProviderID, 2);
        QCOMPARE(gINIOpt3, qint16(-1));
        QCOMPARE(gINIInterval, qint16(14));
        QCOMPARE(gINILastDate, QDate(2023, 5, 6));
        QCOMPARE(gINIUField0, "before"); // the columns after LastDate are missing
        QCOMPARE(gDatabaseLocation, "/x/Z.mdb");

        gINIOpt3 = 0;
        gINIInterval = 21;
        gINILastDate = QDate(2025, 1, 2);
        gINIUField0 = "/dev/sr1";
        // Saves the options group for item 3 and the update-check group. The user-fields group has
        // no column in the older table.
        QCOMPARE(rtnSaveINIData(INIGroupOptions, 3), 0);
        QCOMPARE(rtnSaveINIData(INIGroupUpdateCheck, 0), 0);
        QCOMPARE(rtnSaveINIData(INIGroupUserFields, 0), 0); // no such column: nothing written, no error
        // None of the three saves showed a message box.
        QCOMPARE(boxes->boxes.size(), 0);

        ControlFile file(cfg());
        QCOMPARE(file.value("SELECT Opt3 FROM INIFile").toInt(), 0);
        QCOMPARE(file.value("SELECT Interval FROM INIFile").toInt(), 21);
        // LastDate may come back with a time part, so only the first ten characters are parsed as
        // an ISO date.
        QCOMPARE(QDate::fromString(file.value("SELECT LastDate FROM INIFile").toString().left(10), Qt::ISODate),
                 QDate(2025, 1, 2));
    }

    void missingSettingsTablesAreFatal()
    {
        // With INI dropped and no INIFile present either, the open ends the program from
        // OpenControlDatabase.
        ControlFile(cfg()).exec("DROP TABLE INI");
        QCOMPARE(fatalLocation([this] { openControl(); }), "OpenControlDatabase");
    }

    void unconvertibleSettingIsFatal()
    {
        // Position 17 holds the interval, since the groupSaves update-check row writes "45" there.
        // An empty value there cannot be read and ends the open.
        ControlFile(cfg()).setPosition(17, "");
        QCOMPARE(fatalLocation([this] { openControl(); }), "OpenControlDatabase");
    }

    void groupSaves_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("item");
        QTest::addColumn<PlainValues>("changed");
        // Each row gives a group, an item, and the positions with the plain values expected after
        // the save; every other position must keep its stored value. For example, group 2 item 3
        // with gINIOpt3 = 1 stores "-1" at position 11.
        QTest::newRow("option 3 of 1 stores -1") << 2 << 3 << PlainValues{{11, "-1"}};
        QTest::newRow("connection") << 1 << 0
                                    << PlainValues{{6, "2"},
                                                   {7, "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/x.mdb"}};
        QTest::newRow("update check") << 4 << 0 << PlainValues{{17, "45"}, {18, "2025-02-03"}};
        QTest::newRow("web addresses") << 34 << 0
                                       << PlainValues{{13, "https://w.example/"}, {14, "W"}, {15, "help@w.example"}};
        QTest::newRow("user option 1") << 64 << 1 << PlainValues{{22, "-1"}};
        QTest::newRow("user field 2") << 128 << 2 << PlainValues{{27, "field"}};
        QTest::newRow("group 3 writes nothing") << 3 << 0 << PlainValues{};
        QTest::newRow("group 32 writes nothing") << 32 << 0 << PlainValues{};
        QTest::newRow("option 5 writes nothing") << 2 << 5 << PlainValues{};
    }
    void groupSaves()
    {
        QFETCH(int, group);
        QFETCH(int, item);
        QFETCH(PlainValues, changed);
        openControl();
        // A snapshot of the stored row before the save, which also proves the row is
        // INIColumnCount wide.
        const QVariantList before = ControlFile(cfg()).iniRow();
        QCOMPARE(before.size(), INIColumnCount);

        // The globals of every group are set at once. A save that wrote outside its own group
        // would then show up as a changed position.
        gINIOpt3 = 1;
        gINIProviderIndex = 2;
        gINIdbConnect = "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/x.mdb";
        gINIInterval = 45;
        gINILastDate = QDate(2025, 2, 3);
        gINIWebsite = "https://w.example/";
        gINIWebName = "W";
        gINITechSupportEmail = "help@w.example";
        gINIUOpt1 = 1;
        gINIUField2 = "field";
        QCOMPARE(rtnSaveINIData(group, item), 0);

        const QVariantList after = ControlFile(cfg()).iniRow();
        // Changed positions must decode to the expected plain value; all the others must be
        // byte-for-byte as before.
        for (int pos = 0; pos < INIColumnCount; ++pos) {
            if (changed.contains(pos))
                QCOMPARE(unscrambled(after.at(pos)), changed.value(pos));
            else
                QCOMPARE(after.at(pos), before.at(pos));
        }
        // The stored text is scrambled, not plain.
        for (auto it = changed.cbegin(); it != changed.cend(); ++it)
            if (!it.value().isEmpty() && it.value() != "-1")
                QVERIFY(after.at(it.key()).toString() != it.value());
    }

    void savedSettingsReadBackAtTheNextOpen()
    {
        // Saves three groups, clears the in-memory settings and opens again. gINIOpt3 = 1 comes
        // back as -1, the date comes back as saved, and the cleared connection comes back empty.
        openControl();
        gINIOpt3 = 1;
        gINILastDate = QDate(2025, 12, 31);
        gINIdbConnect.clear();
        // The return values are not checked here; the read-back after the reopen shows the
        // outcome.
        rtnSaveINIData(INIGroupOptions, 3);
        rtnSaveINIData(INIGroupUpdateCheck, 0);
        rtnSaveINIData(INIGroupConnection, 0);
        ResetSettingsRow();
        openControl();
        QCOMPARE(gINIOpt3, qint16(-1));
        QCOMPARE(gINILastDate, QDate(2025, 12, 31));
        QCOMPARE(gINIdbConnect, QString());
    }

    void lastDateInTheOlderRegionalFormReads_data()
    {
        // An older row may hold LastDate as month/day/year. A value in neither that form nor ISO
        // reads as VbZeroDate and does not end the open.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("regional") << "12/31/2024" << QDate(2024, 12, 31);
        QTest::newRow("unreadable") << "31.12.2024" << VbZeroDate();
    }
    void lastDateInTheOlderRegionalFormReads()
    {
        QFETCH(QString, stored);
        QFETCH(QDate, expected);
        // Position 18 holds LastDate.
        ControlFile(cfg()).setPosition(18, stored);
        openControl();
        QCOMPARE(gINILastDate, expected);
    }

    // A control file that refuses the settings (a full disk, a folder the user may not write,
    // another program's lock, a damaged file or another database in its place) is said once, and
    // the program goes on; nothing is saved, and the next open reads and saves as usual.
    void refusedSettingsSaveIsSaidOnce_data()
    {
        // fault selects how the file is made to refuse the save; reason is a phrase that the
        // single box must contain.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("disk full") << "full" << "not enough free disk space";
        QTest::newRow("folder not writable") << "no journal" << "may not be written";
        QTest::newRow("locked by another program") << "locked" << "holds the file locked";
        QTest::newRow("damaged") << "damaged" << "The file is damaged";
        QTest::newRow("another database copied over it") << "replaced" << "The file is damaged";
    }
    void refusedSettingsSaveIsSaidOnce()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        openControl();
        // The stored row before the failed saves; it must be unchanged afterwards.
        const QVariantList before = ControlFile(cfg()).iniRow();
        // Long enough to need pages the full disk no longer has.
        gINIdbConnect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/") + QString(20000, u'x');
        {
            // A second connection opened beside the program's own. In the locked case it holds the
            // exclusive transaction.
            ControlFile other(cfg());
            std::unique_ptr<test::CatalogueFault> damaged;
            if (fault == u"damaged" || fault == u"replaced") {
                // Given the fault name, the control file and the delivered catalogue file.
                damaged = std::make_unique<test::CatalogueFault>(
                    fault, cfg(), test::TestProgramFolder::deliveredDir() + "/ZorvaksDB.mdb");
            } else if (fault == u"full") {
                // Caps the program's own connection at its current page count, so a save that
                // needs a new page fails as on a full disk.
                QSqlQuery pragma(gControlDB->database());
                QVERIFY(pragma.exec("PRAGMA page_count") && pragma.next());
                QVERIFY(pragma.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pragma.value(0).toInt())));
            } else if (fault == u"no journal") {
                // As in a folder the user may not write: a link to nowhere refuses the journal.
                QVERIFY(QFile::link(cfg() + ".nowhere/journal", cfg() + "-journal"));
            } else {
                // The exclusive transaction on the second connection keeps the program's save from
                // getting the lock.
                other.exec("BEGIN EXCLUSIVE");
            }
            // Both saves still return 0. Only one box is shown for the two of them, as checked
            // below.
            QCOMPARE(rtnSaveINIData(INIGroupConnection, 0), 0);
            QCOMPARE(rtnSaveINIData(INIGroupOptions, 3), 0);
            // The lock is released before the second connection is removed.
            if (fault == u"locked")
                other.exec("ROLLBACK");
        }
        // Removes the link left by the "no journal" case; for the other faults there is nothing to
        // remove.
        QFile::remove(cfg() + "-journal");
        QCOMPARE(boxes->boxes.size(), 1);
        const QString text = boxes->last().text;
        QVERIFY2(text.startsWith("The settings could not be saved to the control file '" + cfg() + "'") &&
                     text.contains(reason),
                 qPrintable(text));
        QCOMPARE(ControlFile(cfg()).iniRow(), before);

        // Stands in for the next start: connection dropped, settings cleared, reopened. A save
        // there succeeds without a second box, and its value reads back.
        gControlDB.reset();
        ResetSettingsRow();
        openControl();
        gINIdbConnect = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/saved.mdb");
        QCOMPARE(rtnSaveINIData(INIGroupConnection, 0), 0);
        QCOMPARE(boxes->boxes.size(), 1);
        ResetSettingsRow();
        openControl();
        QCOMPARE(gINIdbConnect, QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=/saved.mdb"));
    }

    // A control file damaged behind its header ends the start with the file named.
    void damagedFileIsNamed()
    {
        {
            // Overwrites every byte from offset 100 to the end. The first 100 bytes, which SQLite
            // uses as the file header, stay intact.
            QFile file(cfg());
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(100));
            file.write(QByteArray(int(file.size()) - 100, '\x5a'));
        }
        QCOMPARE(fatalLocation([] { OpenControlDatabase(); }), "OpenControlDatabase");
        // The fatal box names the damaged control file by its full path.
        QVERIFY2(boxes->last().text.contains("The control database '" + cfg() + "' is damaged"),
                 qPrintable(boxes->last().text));
    }

    void emptySettingsTableIsFatalOnSave()
    {
        openControl();
        // The row is deleted through a separate connection behind the program's back. The save
        // then ends the program with the location "modOpenControlDB:rtnSaveINIData".
        ControlFile(cfg()).exec("DELETE FROM INI");
        QCOMPARE(fatalLocation([] { rtnSaveINIData(INIGroupOptions, 3); }), "modOpenControlDB:rtnSaveINIData");
    }

    void providerNames_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        // Id 5 has a driver name. Both a row without a driver and a missing row give an empty
        // name, with no box shown.
        QTest::newRow("ODBC driver row") << 5 << "MariaDB Unicode";
        QTest::newRow("row without a driver") << 2 << "";
        QTest::newRow("no such row") << 9 << "";
    }
    void providerNames()
    {
        QFETCH(int, id);
        QFETCH(QString, name);
        openControl();
        QCOMPARE(GetProviderName(id), name);
        QCOMPARE(boxes->boxes.size(), 0);
    }
};

ZV_TEST_MAIN(TestControlDb)
#include "tst_controldb.moc"
