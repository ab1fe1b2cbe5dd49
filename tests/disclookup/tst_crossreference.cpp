/*
 * Tests CrossReferenceUPC, which records a UPC and disc identifier pair or looks a disc identifier
 * up by UPC on the MariaDB server named in the cross-reference settings file, and the rules for
 * the rights on that file. init gives each test a fresh program folder and points the current
 * user's registry file into it. writeSettings writes the settings file from a MariaDbServer. The
 * tests that talk to the server start with ZV_REQUIRE_MARIADB, create the zorvak table through
 * their own connection m_check and read it back with pairs. The other tests need no server: one
 * with no settings file, one with an unreachable server, and the ones on file rights.
 */
#include "core/appglobals.h"
#include "core/registry.h"
#include "core/runlog.h"
#include "disclookup/crossreference.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/lookupsettings.h"
#include "mariadbserver.h"
#include "platform/adodb.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

// The on-line cross-reference against the test MariaDB server, in a table zorvak made here.
class TestCrossReference : public QObject {
    Q_OBJECT

    MariaDbServer m_server = MariaDbServer::fromEnvironment();
    // Recreated by init for each test, so no settings or registry file carries over from one test
    // to the next.
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    // The test's own connection to the server, used to create, read and drop the zorvak table
    // apart from the code under test. It stays null in tests that never reach the server, and
    // cleanup then skips the DROP.
    std::unique_ptr<Connection> m_check;

    // Writes the [CrossReference] section with the password in double quotes. It then gives the
    // file owner read and write plus group and other read, so the code under test has to narrow
    // the rights itself, as recordAndLookUp checks. A failed open makes QVERIFY return from this
    // helper only, not from the calling test.
    static void writeSettings(const MariaDbServer &server)
    {
        QFile file(CrossReferenceSettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The six arguments fill %1 to %6 in order, so host, port, database, user, password and
        // driver must keep this order to match the keys.
        file.write(QStringLiteral("[CrossReference]\nServer=%1\nPort=%2\nDatabase=%3\nAccount=%4\nPassword=\"%5\"\n"
                                  "Driver=%6\n")
                       .arg(server.host, server.port, server.database, server.user, server.password, server.odbcDriver)
                       .toUtf8());
        file.close();
        QFile::setPermissions(file.fileName(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    // Returns each row as "UPC=DiscID" sorted by UPC, for example "01234567890=9a0b8c0c", so a
    // comparison does not depend on the order of insertion.
    QStringList pairs()
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT UPCCode, DiscID FROM zorvak ORDER BY UPCCode"), *m_check, adOpenStatic,
                adLockReadOnly);
        QStringList rows;
        for (; !rs.Eof(); rs.MoveNext())
            rows << rs.Fields(0).toString() + u'=' + rs.Fields(1).toString();
        return rows;
    }

private slots:
    // Resets the disc look-up globals so that cross-reference values loaded by an earlier test,
    // such as gCrossRefServer, cannot leak into this one.
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        SetRegistryFile(HKEY_CURRENT_USER, m_folder->filePath(QStringLiteral("registry.ini")));
        m_messages = std::make_unique<ScriptedMessages>();
        ResetDiscLookupGlobals();
    }
    void cleanup()
    {
        // The table is dropped before m_check is reset because the DROP needs that connection.
        if (m_check)
            m_check->Execute(QStringLiteral("DROP TABLE IF EXISTS zorvak"));
        m_check.reset();
        m_messages.reset();
        m_folder.reset();
        ResetDiscLookupGlobals();
    }

    // No settings file is written, so the look-up gives an empty identifier and exactly one box
    // that names the file. The completion text is still set and the hourglass is restored.
    void notSetUp()
    {
        QCOMPARE(CrossReferenceUPC(CrossRefLookUp, QStringLiteral("012345678905"), QString()), QString());
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY(m_messages->last().text.startsWith(QStringLiteral("The on-line UPC cross-reference is not set up")));
        QVERIFY(m_messages->last().text.contains(CrossReferenceSettingsFile()));
        QCOMPARE(gMessageText, QStringLiteral("Cross referencing Completed"));
        QVERIFY(!m_messages->hourglass);
    }

    // The file as the README shows it, with whatever rights the user's umask gave it: others lose
    // every right to it, the user keeps reading and writing it.
    void settingsNarrowedToTheUser_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("0644") << 0644;
        QTest::newRow("0640") << 0640;
        QTest::newRow("0666") << 0666;
        QTest::newRow("0604") << 0604;
        // A file that is already 0600 must pass unchanged.
        QTest::newRow("0600 stays") << 0600;
    }
    void settingsNarrowedToTheUser()
    {
        QFETCH(int, mode);
        // Before the file exists KeepCrossRefSettingsPrivate returns true.
        QVERIFY(KeepCrossRefSettingsPrivate()); // no file yet: nothing to narrow
        QFile file(CrossReferenceSettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[CrossReference]\nServer=db.example.org\nPassword=\"secret\"\n");
        file.close();
        // Maps each of the nine mode bits, from 0400 down to 0001, to the Permission at the same
        // index. For example 0640 gives 0400 ReadOwner, 0200 WriteOwner and 0040 ReadGroup.
        const auto bits = [](int octal) {
            QFile::Permissions permissions;
            const QFile::Permission each[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                              QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                              QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
            for (int i = 0; i < 9; ++i)
                if (octal & (0400 >> i))
                    permissions |= each[i];
            return permissions;
        };
        QVERIFY(QFile::setPermissions(file.fileName(), bits(mode)));
        QVERIFY(KeepCrossRefSettingsPrivate());
        // Qt also reports ReadUser, WriteUser and ExeUser for the account running the test, so
        // these flags are masked out. Only the owner, group and other bits are compared with the
        // owner read and write of 0600.
        QCOMPARE(QFile::permissions(file.fileName()) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 bits(0600));
        // After the rights are narrowed, the same file still loads and gives its server.
        QVERIFY(LoadCrossRefSettings());
        QCOMPARE(gCrossRefServer, QStringLiteral("db.example.org"));
    }

    // Settings reached through a link: a target open to others keeps its rights and is not used;
    // one for the user alone is.
    void linkedSettingsKeepTheirTarget()
    {
        // The link target lives outside the program folder and is removed when this directory goes
        // out of scope.
        QTemporaryDir elsewhere;
        const QString target = elsewhere.filePath(QStringLiteral("shared.ini"));
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[CrossReference]\nServer=db.example.org\nPassword=\"secret\"\n");
        file.close();
        const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        QVERIFY(QFile::setPermissions(target, shared));
        QVERIFY(QFile::link(target, CrossReferenceSettingsFile()));
        // The target is readable by group and others, so the call fails and, as the next line
        // checks, leaves the target's rights as they were.
        QVERIFY(!KeepCrossRefSettingsPrivate());
        QCOMPARE(QFile::permissions(target) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), shared);
        // Once the target is narrowed to its owner by hand, the same link is accepted and loads.
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
        QVERIFY(KeepCrossRefSettingsPrivate());
        QVERIFY(LoadCrossRefSettings());
        QCOMPARE(gCrossRefServer, QStringLiteral("db.example.org"));
    }

    void unreachableServer()
    {
        // Listening on port 0 takes a free port. Closing the server before the call leaves a port
        // that nobody listens on, so the connection is refused.
        QTcpServer closed;
        closed.listen(QHostAddress::LocalHost, 0);
        MariaDbServer nobody = m_server;
        nobody.host = QStringLiteral("127.0.0.1");
        nobody.port = QString::number(closed.serverPort());
        nobody.database = QStringLiteral("nothing");
        nobody.user = QStringLiteral("nobody");
        nobody.password = QStringLiteral("secret");
        closed.close();
        writeSettings(nobody);
        // Recording also gives an empty string when the server cannot be reached, together with a
        // single box.
        QCOMPARE(CrossReferenceUPC(CrossRefRecord, QStringLiteral("012345678905"), QStringLiteral("9a0b8c0c")),
                 QString());
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY2(m_messages->last().text.startsWith(QStringLiteral("The cross-reference server could not be reached")),
                 qPrintable(m_messages->last().text));
        QCOMPARE(gMessageText, QStringLiteral("Cross referencing Completed"));
    }

    void recordAndLookUp()
    {
        ZV_REQUIRE_MARIADB(m_server);
        m_check = std::make_unique<Connection>();
        m_check->Open(m_server.odbcConnectString());
        m_check->Execute(QStringLiteral("DROP TABLE IF EXISTS zorvak"));
        m_check->Execute(QStringLiteral("CREATE TABLE zorvak (UPCCode VARCHAR(20) NOT NULL, DiscID CHAR(8) NOT NULL, "
                                        "PRIMARY KEY (UPCCode, DiscID))"));
        // The password is copied now so that the run log can be searched for it at the end of the
        // test.
        const QString password = m_server.password;
        writeSettings(m_server);

        // 11 characters and 8: stored; a quote in the UPC is only a character.
        QCOMPARE(CrossReferenceUPC(CrossRefRecord, QStringLiteral("01234567890"), QStringLiteral("9a0b8c0c")),
                 QString());
        // The quote is stored verbatim, as pairs shows, and later look-ups treat it as part of the
        // UPC.
        QCOMPARE(CrossReferenceUPC(CrossRefRecord, QStringLiteral("0123' OR '1"), QStringLiteral("11111111")),
                 QString());
        // The same pair again passes quietly.
        QCOMPARE(CrossReferenceUPC(CrossRefRecord, QStringLiteral("01234567890"), QStringLiteral("9a0b8c0c")),
                 QString());
        // No box appears for either pair, and none for the repeated pair either.
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        QCOMPARE(pairs(), (QStringList{"0123' OR '1=11111111", "01234567890=9a0b8c0c"}));

        QCOMPARE(CrossReferenceUPC(CrossRefLookUp, QStringLiteral("01234567890"), QString()),
                 QStringLiteral("9a0b8c0c"));
        QCOMPARE(CrossReferenceUPC(CrossRefLookUp, QStringLiteral("0123' OR '1"), QString()),
                 QStringLiteral("11111111"));
        // A UPC that would match every row if it were spliced into the SQL text finds nothing.
        QCOMPARE(CrossReferenceUPC(CrossRefLookUp, QStringLiteral("' OR ''='"), QString()), QString());
        QCOMPARE(CrossReferenceUPC(CrossRefLookUp, QStringLiteral("999999999999"), QString()), QString());
        QCOMPARE(gMessageText, QStringLiteral("Cross referencing Completed"));

        // The settings file holds a password: only the user may read it, and it never reaches the log.
        QCOMPARE(QFile::permissions(CrossReferenceSettingsFile()) & ~(QFile::ReadUser | QFile::WriteUser),
                 QFile::ReadOwner | QFile::WriteOwner);
        QFile log(RunLogPath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        // The password must not be empty, or the search of the log would prove nothing.
        QVERIFY(!password.isEmpty() && !log.readAll().contains(password.toUtf8()));
    }

    // A table made in latin1 (an older server's own character set) cannot hold a UPC with a
    // Japanese sign: the UPC is not there, as on any other table, and nothing is said.
    void upcTheTableCannotHold()
    {
        ZV_REQUIRE_MARIADB(m_server);
        m_check = std::make_unique<Connection>();
        m_check->Open(m_server.odbcConnectString());
        m_check->Execute(QStringLiteral("DROP TABLE IF EXISTS zorvak"));
        m_check->Execute(QStringLiteral("CREATE TABLE zorvak (UPCCode VARCHAR(20) NOT NULL, DiscID CHAR(8) NOT NULL, "
                                        "PRIMARY KEY (UPCCode, DiscID)) CHARACTER SET latin1"));
        m_check->Execute(QStringLiteral("INSERT INTO zorvak VALUES ('012345678905', '9a0b8c0c')"));
        writeSettings(m_server);
        // The UPC contains characters that latin1 cannot hold: the result is empty and no box is
        // shown, the same as for a UPC that is not in the table.
        QCOMPARE(CrossReferenceUPC(CrossRefLookUp, QStringLiteral("0東京345678901"), QString()), QString());
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        // A valid UPC still finds its identifier after the failed look-up.
        QCOMPARE(CrossReferenceUPC(CrossRefLookUp, QStringLiteral("012345678905"), QString()),
                 QStringLiteral("9a0b8c0c"));
    }

    // Combinations just outside the accepted lengths: recordAndLookUp stores an 11-character UPC
    // and an 8-character identifier.
    void refusedCombinations_data()
    {
        QTest::addColumn<QString>("upc");
        QTest::addColumn<QString>("discId");
        QTest::newRow("9-character UPC") << "012345678"
                                         << "9a0b8c0c";
        QTest::newRow("6-character disc id") << "012345678905"
                                             << "9a0b8c";
        QTest::newRow("9-character disc id") << "012345678905"
                                             << "9a0b8c0c1";
    }
    void refusedCombinations()
    {
        QFETCH(QString, upc);
        QFETCH(QString, discId);
        ZV_REQUIRE_MARIADB(m_server);
        m_check = std::make_unique<Connection>();
        m_check->Open(m_server.odbcConnectString());
        m_check->Execute(QStringLiteral("DROP TABLE IF EXISTS zorvak"));
        // This table has no primary key and its DiscID is wide enough for 9 characters. An empty
        // table afterwards therefore shows that the code refused the pair, not the server.
        m_check->Execute(QStringLiteral("CREATE TABLE zorvak (UPCCode VARCHAR(20), DiscID VARCHAR(10))"));
        writeSettings(m_server);
        QCOMPARE(CrossReferenceUPC(CrossRefRecord, upc, discId), QString());
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text,
                 QStringLiteral("Invalid UPC Code and DiscID combination.\r\nWeb Update Cancelled"));
        // The box carries only an OK button and the exclamation icon.
        QCOMPARE(m_messages->last().style, int(vbOKOnly | vbExclamation));
        QVERIFY(pairs().isEmpty());
    }
};

ZV_TEST_GUILESS_MAIN(TestCrossReference)
#include "tst_crossreference.moc"
