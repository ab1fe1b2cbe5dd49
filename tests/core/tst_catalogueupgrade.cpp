// The schema upgrade of older catalogues, on the fixture that older program versions left.
#include "core/catalogueupgrade.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "oldcatalogue.h"
#include "platform/adodb.h"
#include "platform/vberror.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Builds the string that verify() and the tests pass to Connection::Open for the catalogue file.
// catalogueWithoutIndexesStillOpens turns it read-only by replacing the text "Mode=ReadWrite", so
// that suffix must stay spelled exactly so.
QString JetConnectString(const QString &path)
{
    return "Provider=Microsoft.Jet.OLEDB.4.0;Persist Security Info=False;Data Source=" + path + ";Mode=ReadWrite";
}

// Looks at the file directly, beside the connection under test.
class FileView {
public:
    // Each view registers its own connection under a fresh UUID name, so several views and the
    // tests' own named connections can be open on one file without clashing. The result of open()
    // is not checked; a failed open shows up later as a "<failed: ...>" row from rows().
    explicit FileView(const QString &path) : m_name(QUuid::createUuid().toString())
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~FileView() { QSqlDatabase::removeDatabase(m_name); }

    // Runs one statement and flattens each result row into one string of its columns joined by
    // '|', with SQL NULL written as NULL, so whole result sets can be compared with QCOMPARE. For
    // example, a DVD with UPCCode 012345678905, BlueRay 0 and Mono 0 becomes "012345678905|0|0". A
    // failing statement yields a single "<failed: ...>" entry carrying the driver's message, so a
    // comparison shows why it differed.
    QStringList rows(const QString &sql) const
    {
        QSqlQuery query(QSqlDatabase::database(m_name));
        if (!query.exec(sql))
            return {"<failed: " + query.lastError().text() + ">"};
        QStringList rows;
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << (query.value(i).isNull() ? QStringLiteral("NULL") : query.value(i).toString());
            rows << values.join(u'|');
        }
        return rows;
    }
    // Returns the CREATE text SQLite stores for the named object, or an empty string when there is
    // none, because value(0) on an empty list gives a default QString. The name is pasted into the
    // SQL unescaped.
    QString tableSql(const QString &table) const
    {
        return rows("SELECT sql FROM sqlite_master WHERE name = '" + table + "'").value(0);
    }
    // The whole schema and every row of the tables the upgrade touches.
    QStringList snapshot() const
    {
        // The schema part includes the CREATE text of every table, index and view, so a changed
        // definition makes two snapshots differ even when no row changed.
        return rows("SELECT type, name, sql FROM sqlite_master ORDER BY type, name") +
               rows("SELECT * FROM DVDs ORDER BY UPCCode") + rows("SELECT * FROM ZORVAK ORDER BY CDNumber") +
               rows("SELECT * FROM CDSTORE ORDER BY ID") + rows("SELECT * FROM LastViewed");
    }

private:
    // Unique per view; rows() looks the connection up by it and the destructor removes it.
    QString m_name;
};

} // namespace

// Each test builds or copies a catalogue file at m_path, lets VerifyDatabase act on it through a
// Connection, then inspects the file through FileView.
class TestCatalogueUpgrade : public QObject {
    Q_OBJECT
private:
    // Lives for the whole run, so every test uses the same file path; init() deletes the previous
    // test's file.
    QTemporaryDir m_dir;
    QString m_path;

    void makeOlder(const OlderCatalogueOptions &options = {})
    {
        QString error;
        QVERIFY2(MakeOlderCatalogue(m_path, &error, options), qPrintable(error));
    }
    // Opens the file read-write and runs VerifyDatabase, which is where any upgrade happens. A
    // VbError it throws passes on to the caller, as blockingUpcCodesAreNamedAndNothingChanges and
    // missingTableIsNoUpgrade require.
    void verify()
    {
        Connection cn;
        cn.Open(JetConnectString(m_path));
        VerifyDatabase(cn);
        cn.Close();
    }

private slots:
    // Runs before each test function and each data row. The removal matters because QFile::copy
    // will not overwrite an existing file.
    void init()
    {
        m_path = m_dir.filePath("ZorvaksDB.mdb");
        QFile::remove(m_path);
    }

    // Each row varies the older DVDs table: the old key under its usual name or another name, and
    // a comment in each of SQL's two comment styles. Every row must end with the same upgraded
    // DVDs.
    void olderCatalogueIsUpgradedOnce_data()
    {
        QTest::addColumn<QString>("oldKeyName");
        QTest::addColumn<QString>("comment");
        QTest::newRow("key named PrimaryKey") << "PrimaryKey" << "";
        QTest::newRow("key of another name") << "OldKey" << "";
        // The rebuilt definition leaves the comments out: a "--" one would hide the rest.
        QTest::newRow("column ending in a line comment") << "PrimaryKey" << "-- where it was bought";
        QTest::newRow("column ending in a block comment") << "PrimaryKey" << "/* where it was bought */";
    }
    void olderCatalogueIsUpgradedOnce()
    {
        QFETCH(QString, oldKeyName);
        QFETCH(QString, comment);
        OlderCatalogueOptions options;
        options.dvdKeyName = oldKeyName;
        options.dvdsComment = comment;
        makeOlder(options);
        const FileView before(m_path);
        // Confirms the fixture really carries the comment in the table's stored definition before
        // the upgrade runs.
        QVERIFY(before.tableSql("DVDs").contains(comment));
        // Read before the upgrade, so that the later comparison proves the rebuilt table kept
        // every existing value, row for row.
        const QStringList dvdsBefore = before.rows("SELECT UPCCode, Title, [B&W], Price FROM DVDs ORDER BY UPCCode");

        verify();
        const FileView file(m_path);
        QCOMPARE(file.rows("SELECT UPCCode, BlueRay, Mono FROM DVDs ORDER BY UPCCode"),
                 (QStringList{"012345678905|0|0", "043396112233|0|0", "085391445566|0|0"}));
        QCOMPARE(file.rows("SELECT UPCCode, Title, [B&W], Price FROM DVDs ORDER BY UPCCode"), dvdsBefore);
        QCOMPARE(file.rows("SELECT name FROM pragma_table_info('DVDs') WHERE pk > 0"), QStringList{"UPCCode"});
        QVERIFY2(file.tableSql("DVDs").contains("CONSTRAINT [Primary Key] PRIMARY KEY (UPCCode)"),
                 qPrintable(file.tableSql("DVDs")));
        // The old constraint name followed by a closing bracket must be gone. With oldKeyName
        // "PrimaryKey" this searches for "PrimaryKey]", which the new "[Primary Key]" does not
        // contain, because of its space.
        QVERIFY(!file.tableSql("DVDs").contains(oldKeyName + "]"));
        QCOMPARE(file.rows("SELECT LastViewed FROM LastViewed"), QStringList{"2010-12-24"});
        // SQLite's LIKE ignores ASCII case, so no object whose name contains "upgrade" in any
        // casing may be left behind.
        QCOMPARE(file.rows("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%upgrade%'"), QStringList{"0"});
        // The new flags behave like the delivered ones: not Null, 0 by default.
        QCOMPARE(file.rows("SELECT type, \"notnull\", dflt_value FROM pragma_table_info('DVDs') WHERE name IN "
                           "('BlueRay', 'Mono')"),
                 (QStringList{"YESNO|1|0", "YESNO|1|0"}));
        // ZORVAK keeps all four of its rows, and the next check shows that each one has HasArtwork
        // 0.
        QCOMPARE(file.rows("SELECT CDNumber, HasArtwork FROM ZORVAK ORDER BY CDNumber").size(), 4);
        QCOMPARE(file.rows("SELECT DISTINCT HasArtwork FROM ZORVAK"), QStringList{"0"});
        QCOMPARE(file.rows("SELECT type FROM pragma_table_info('CDSTORE') WHERE name = 'UpdateDate'"),
                 QStringList{"DATETIME"});
        QCOMPARE(file.rows("PRAGMA integrity_check"), QStringList{"ok"});
        // The type-ahead lists' columns are indexed as in a delivered catalogue (the columns the
        // album list is sorted by only on a server).
        const QString deliveredIndexes =
            "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name";
        // Matches the delivered catalogue by index name and CREATE text. The sql IS NOT NULL
        // filter drops SQLite's automatic key indexes, which have no stored text.
        QCOMPARE(file.rows(deliveredIndexes),
                 FileView(TestProgramFolder::deliveredDir() + "/ZorvaksDB.mdb").rows(deliveredIndexes));

        // A second check finds everything in place and changes nothing.
        const QStringList upgraded = file.snapshot();
        // A second run on the upgraded file; the snapshots taken before and after it must be
        // equal.
        verify();
        QCOMPARE(FileView(m_path).snapshot(), upgraded);
    }

    void deliveredCatalogueIsLeftAlone()
    {
        QVERIFY(QFile::copy(TestProgramFolder::deliveredDir() + "/ZorvaksDB.mdb", m_path));
        // The copy may carry read-only permissions from the delivered file. Making it
        // owner-writable means an unchanged file shows that the upgrade chose to leave it alone,
        // not that it could not write.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QStringList delivered = FileView(m_path).snapshot();
        verify();
        QCOMPARE(FileView(m_path).snapshot(), delivered);
    }

    // The indexes only speed the lists up: a catalogue opened read-only goes without them, and a
    // table that cannot take one (here a view in the table's place) leaves the open to go on
    // without it, saying so in the log.
    void catalogueWithoutIndexesStillOpens()
    {
        QVERIFY(QFile::copy(TestProgramFolder::deliveredDir() + "/ZorvaksDB.mdb", m_path));
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "indexes");
            db.setDatabaseName(m_path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            // Drops the indexes an older catalogue lacks, through a private SQLite connection that
            // is closed before any Connection opens the file.
            for (const QString &index : OlderCatalogueMissingIndexes())
                QVERIFY(query.exec("DROP INDEX " + index));
            db.close();
        }
        // Called after the block, once the QSqlDatabase and QSqlQuery handles have gone out of
        // scope.
        QSqlDatabase::removeDatabase("indexes");
        const QStringList before = FileView(m_path).snapshot();
        {
            Connection cn;
            // A read-only open must neither fail nor create the dropped indexes, as the snapshot
            // comparison below checks.
            cn.Open(QString(JetConnectString(m_path)).replace("Mode=ReadWrite", "Mode=Read"));
            VerifyDatabase(cn);
            cn.Close();
        }
        QCOMPARE(FileView(m_path).snapshot(), before);

        {
            Connection cn;
            cn.Open(JetConnectString(m_path));
            // Moves the rows to another table and puts a view under the CDTitles name. SQLite
            // cannot index a view, so creating the CDTitles index fails.
            cn.Execute("ALTER TABLE CDTitles RENAME TO TrackRows");
            cn.Execute("CREATE VIEW CDTitles AS SELECT * FROM TrackRows");
            VerifyDatabase(cn);
            cn.Close();
        }
        const FileView file(m_path);
        // With ESCAPE '!', "!_" is a literal underscore, so only names starting with "ZORVAK_"
        // match. Both ZORVAK indexes exist even though the CDTitles one could not be made.
        QCOMPARE(file.rows("SELECT name FROM sqlite_master WHERE type = 'index' AND name LIKE 'ZORVAK!_%' "
                           "ESCAPE '!' AND sql IS NOT NULL ORDER BY name"),
                 (QStringList{"ZORVAK_Conductor", "ZORVAK_Label"}));
        // The CDTitles index was not created under any type, and VerifyDatabase returned without
        // throwing.
        QCOMPARE(file.rows("SELECT COUNT(*) FROM sqlite_master WHERE name = 'CDTitles_SelectionArtist'"),
                 QStringList{"0"});
    }

    // BlueRay decides whether the DVD stage runs: a table that has it is not touched.
    void dvdsWithBlueRayAreNotChanged()
    {
        OlderCatalogueOptions options;
        options.dvdsKeepBlueRay = true;
        makeOlder(options);
        const QString dvds = FileView(m_path).tableSql("DVDs");
        verify();
        const FileView file(m_path);
        // The DVDs definition is unchanged to the character, while the next check shows that the
        // ZORVAK stage still added HasArtwork.
        QCOMPARE(file.tableSql("DVDs"), dvds);
        QCOMPARE(file.rows("SELECT COUNT(*) FROM pragma_table_info('ZORVAK') WHERE name = 'HasArtwork'"),
                 QStringList{"1"});
    }

    // UPC codes that cannot be a key stop the upgrade before anything changes, and are named.
    void blockingUpcCodesAreNamedAndNothingChanges()
    {
        makeOlder();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "blocking");
            db.setDatabaseName(m_path);
            QVERIFY(db.open());
            QSqlQuery query(db);
            // A second DVD with an existing code and one with an empty code: either of them would
            // break a key on UPCCode.
            QVERIFY(query.exec("INSERT INTO DVDs (UPCCode, Title) VALUES ('043396112233', 'Same Code')"));
            QVERIFY(query.exec("INSERT INTO DVDs (UPCCode, Title) VALUES ('', 'No Code')"));
            db.close();
        }
        QSqlDatabase::removeDatabase("blocking");
        const QStringList before = FileView(m_path).snapshot();

        // verify() must throw; QFAIL inside the try reports the case where no VbError came.
        try {
            verify();
            QFAIL("the upgrade went through");
        } catch (const VbError &e) {
            // The message counts DVDs per offending code: '043396112233' now appears twice, and
            // the empty code once, with the singular "DVD".
            QVERIFY2(e.description().contains("'043396112233' (2 DVDs)"), qPrintable(e.description()));
            QVERIFY2(e.description().contains("empty (1 DVD)"), qPrintable(e.description()));
            QVERIFY2(e.description().contains("DVDs"), qPrintable(e.description()));
        }
        // The file is unchanged, so the code checks run before anything is written.
        QCOMPARE(FileView(m_path).snapshot(), before);
    }

    // A catalogue without a table the probes need is no older catalogue: the error goes on.
    void missingTableIsNoUpgrade()
    {
        makeOlder();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "drop");
            db.setDatabaseName(m_path);
            QVERIFY(db.open());
            QSqlQuery(db).exec("DROP TABLE CDSTORE");
            db.close();
        }
        QSqlDatabase::removeDatabase("drop");
        // Without CDSTORE, VerifyDatabase still throws a VbError instead of treating the file as a
        // catalogue to upgrade.
        QVERIFY_THROWS_EXCEPTION(VbError, verify());
    }

    // The same stages on the server back end, on the delivered schema aged the same way.
    void olderCatalogueIsUpgradedOnMariaDb()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        MariaDbCatalogue catalogue(server);
        QString error;
        QVERIFY2(catalogue.load(&error), qPrintable(error));
        // Ages the server schema as older catalogues differ. DVDs loses BlueRay and Mono and is
        // keyed on Title, and ZORVAK and CDSTORE lose their newer columns. Two DVDs are added so
        // that the new flags get values, and three indexes are dropped.
        QVERIFY2(
            catalogue.run({"ALTER TABLE DVDs DROP COLUMN BlueRay, DROP COLUMN Mono, DROP PRIMARY KEY, "
                           "ADD CONSTRAINT PRIMARY KEY (Title)",
                           "ALTER TABLE ZORVAK DROP COLUMN HasArtwork", "ALTER TABLE CDSTORE DROP COLUMN UpdateDate",
                           "INSERT INTO DVDs (UPCCode, Title) VALUES ('012345678905', 'Long Night'), "
                           "('043396112233', 'Grey Days')",
                           "DROP INDEX ZORVAK_Label ON ZORVAK", "DROP INDEX ZORVAK_ArtistComposer ON ZORVAK",
                           "DROP INDEX CDTitles_SelectionArtist ON CDTitles"},
                          &error),
            qPrintable(error));

        Connection cn;
        cn.Open(catalogue.server().odbcConnectString());
        VerifyDatabase(cn);
        const QString columns = "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
                                "DATABASE() AND TABLE_NAME = '%1' AND COLUMN_NAME = '%2'";
        QCOMPARE(catalogue.rows(columns.arg("ZORVAK", "HasArtwork")), QStringList{"HasArtwork"});
        QCOMPARE(catalogue.rows(columns.arg("CDSTORE", "UpdateDate")), QStringList{"UpdateDate"});
        QCOMPARE(catalogue.rows("SELECT CONCAT(UPCCode, '|', BlueRay, '|', Mono) FROM DVDs ORDER BY UPCCode"),
                 (QStringList{"012345678905|0|0", "043396112233|0|0"}));
        QCOMPARE(catalogue.rows("SELECT COLUMN_NAME FROM information_schema.KEY_COLUMN_USAGE WHERE TABLE_SCHEMA = "
                                "DATABASE() AND TABLE_NAME = 'DVDs' AND CONSTRAINT_NAME = 'PRIMARY'"),
                 QStringList{"UPCCode"});
        // Asks for the indexes an older catalogue lacks plus the two that only a server has. Each
        // expected row shows one index on a single column.
        QCOMPARE(catalogue.rows("SELECT CONCAT(INDEX_NAME, '|', COLUMN_NAME) FROM information_schema.STATISTICS "
                                "WHERE TABLE_SCHEMA = DATABASE() AND INDEX_NAME IN ('" +
                                (OlderCatalogueMissingIndexes() + QStringList{"ZORVAK_Title", "ZORVAK_ArtistComposer"})
                                    .join("', '") +
                                "') ORDER BY INDEX_NAME"),
                 (QStringList{"CDTitles_SelectionArtist|SelectionArtist", "ZORVAK_ArtistComposer|Artist/Composer",
                              "ZORVAK_Conductor|Conductor", "ZORVAK_Label|Label", "ZORVAK_Title|Title"}));
        VerifyDatabase(cn); // current now: nothing to do, nothing fails
        cn.Close();
    }
};

ZV_TEST_GUILESS_MAIN(TestCatalogueUpgrade)
#include "tst_catalogueupgrade.moc"
