// The DVD save and the store delete on a server back end: MariaDB through ODBC, where a duplicate
// key comes back as the server's own error and the store delete runs in one server transaction.
#include "core/controldb.h"
#include "core/sqldialect.h"
#include "dvd/frmdvdfile.h"
#include "dvd/frmvendors.h"
#include "dvdfixture.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "opencatalogue.h"
#include "testmain.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

// Every test gets a fresh fixture and a freshly loaded MariaDB catalogue in init(), and cleanup()
// drops them again. Each test therefore starts from the same two stores and one DVD.
class TestDvdServer : public QObject {
    Q_OBJECT

    std::unique_ptr<DvdFixture> f;
    // Statements and queries run straight on the server through this object, not through the
    // window's connection. The checks therefore read what the server actually holds.
    std::unique_ptr<MariaDbCatalogue> m_catalogue;

    // A failed statement fails the test with the server's own error text.
    void run(const QStringList &statements)
    {
        QString error;
        QVERIFY2(m_catalogue->run(statements, &error), qPrintable(error));
    }
    // A query with no rows gives an empty string, which the number checks then read as 0.
    QString first(const QString &sql) { return m_catalogue->rows(sql).value(0); }

private slots:
    void init()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        f = std::make_unique<DvdFixture>();
        m_catalogue = std::make_unique<MariaDbCatalogue>(server);
        QString error;
        QVERIFY2(m_catalogue->load(&error), qPrintable(error));
        // The fixture's connection is dropped before the ODBC connection is opened, so the windows
        // work on the server. The dialect check confirms that the server connection is in use.
        cnZorvaks.reset();
        OpenCatalogueConnection(m_catalogue->server().odbcConnectString());
        QCOMPARE(gSQLDialect, int(SQLDialectMySQL));
        // The seeded DVD has article code 2, so the window opens showing "The Matrix".
        run({QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (1, 'Corner Video'), (2, 'Mail Order')"),
             QStringLiteral("INSERT INTO DVDs (UPCCode, ArticleTitle, Title, Time, Price, StoreID) VALUES "
                            "('111', 2, 'Matrix', '02:15:00', 1234.5, 1)")});
    }
    void cleanup()
    {
        // Teardown runs in reverse of setup: the DVD recordset first, then the catalogue
        // connection, then the server catalogue and the fixture.
        rsDVDs.reset();
        CloseCatalogue();
        m_catalogue.reset();
        f.reset();
    }

    void dvdSave()
    {
        frmDVDFile w;
        w.show();
        QCOMPARE(w.txtTitle->text(), QStringLiteral("The Matrix"));
        QCOMPARE(w.txtTime->text(), QStringLiteral("02:15"));
        w.mnuNew_Click();
        w.txtUPCCode->setText("555");
        w.txtTitle->setText("An Ideal Husband");
        // The bracketed price is stored as -4.5. "An" is split off the title as code 3, and
        // "05/06/2022" is read month first. Only the first ten characters of the stored date are
        // compared.
        w.txtPrice->setText("($4.50)");
        w.txtViewDate->setText("05/06/2022");
        w.mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 0);
        QCOMPARE(first("SELECT Title FROM DVDs WHERE UPCCode = '555'"), QStringLiteral("Ideal Husband"));
        QCOMPARE(first("SELECT ArticleTitle FROM DVDs WHERE UPCCode = '555'"), QStringLiteral("3"));
        QCOMPARE(first("SELECT Price FROM DVDs WHERE UPCCode = '555'").toDouble(), -4.5);
        QCOMPARE(first("SELECT LastViewed FROM LastViewed WHERE UPCCode = '555'").left(10), QStringLiteral("2022-05-06"));
        QCOMPARE(gRecordCount[0], 2);

        // The server's duplicate key: the three lines, no viewing date added, still adding.
        w.mnuNew_Click();
        w.txtUPCCode->setText("111");
        w.txtTitle->setText("Again");
        w.txtViewDate->setText("01/01/2023");
        w.mnuSave_Click();
        // The duplicate UPC gives one box and leaves the window in New. LastViewed still holds the
        // single earlier row.
        QCOMPARE(f->messages.boxes.size(), 1);
        QVERIFY(f->messages.last().text.startsWith("This record already exists in the database."));
        QCOMPARE(gRecordMode[0], int(RecordModeNew));
        QCOMPARE(first("SELECT COUNT(*) FROM LastViewed"), QStringLiteral("1"));
    }

    // The price at the server column's edge: the limit is stored; beyond it the window refuses
    // it as on a file, rather than the server's refusal ending the program.
    void priceAtAndAboveTheLimit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("stored");
        // When the 16-digit price is refused, no row exists, so first() gives "" and the price
        // reads as 0.0.
        QTest::newRow("at the limit") << "922337203685477" << true;
        QTest::newRow("16 digits") << "1000000000000000" << false;
    }
    void priceAtAndAboveTheLimit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, stored);
        frmDVDFile w;
        w.show();
        w.mnuNew_Click();
        w.txtUPCCode->setText("555");
        w.txtTitle->setText("Priced");
        w.txtPrice->setText(typed);
        w.mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), stored ? 0 : 1);
        QCOMPARE(gRecordMode[0], int(stored ? RecordModeView : RecordModeNew));
        QCOMPARE(first("SELECT Price FROM DVDs WHERE UPCCode = '555'").toDouble(), stored ? 922337203685477.0 : 0.0);
    }

    // A store name the server's column cannot hold (a catalogue with a narrower column) is named
    // by the field's caption, which gets the keyboard; the store stays on screen, unsaved.
    void storeNameRefusedByItsCaption_data()
    {
        QTest::addColumn<bool>("isNew");
        QTest::newRow("new store") << true;
        QTest::newRow("store changed") << false;
    }
    void storeNameRefusedByItsCaption()
    {
        QFETCH(bool, isNew);
        // Twelve characters cannot hold "A Much Longer Store", which has 19.
        run({QStringLiteral("ALTER TABLE CDSTORE MODIFY Description VARCHAR(12)")});
        frmVendors w;
        w.show();
        if (isNew)
            w.mnuNew_Click();
        else
            w.mnuModify_Click();
        w.txtSource->setText(QStringLiteral("A Much Longer Store"));
        w.mnuSave_Click();
        QCOMPARE(f->messages.boxes.size(), 1);
        const QString said = f->messages.last().text;
        QVERIFY2(said.startsWith(QStringLiteral("The Vendor Name entry cannot be stored: it is longer than")),
                 qPrintable(said));
        QCOMPARE(w.focusWidget(), w.txtSource);
        QCOMPARE(gRecordMode[0], int(isNew ? RecordModeNew : RecordModeModify));
        QCOMPARE(w.txtSource->text(), QStringLiteral("A Much Longer Store"));
        // Neither stored name changes, whether the store was new or modified.
        QCOMPARE(m_catalogue->rows(QStringLiteral("SELECT Description FROM CDSTORE ORDER BY ID")),
                 (QStringList{"Corner Video", "Mail Order"}));
    }

    void storeDelete()
    {
        // CD1 is bought at store 1, so deleting that store has a reference to clear in MyCDs as
        // well as in DVDs.
        run({QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title) VALUES ('CD1', 'Album')"),
             QStringLiteral("INSERT INTO MyCDs (CDNumber, StoreID) VALUES ('CD1', 1)")});
        frmVendors w;
        w.show();
        QCOMPARE(w.txtSource->text(), QStringLiteral("Corner Video"));
        // With No, nothing is removed. With Yes, only store 1 goes; the CD and the DVD keep their
        // rows with StoreID set to NULL, and the window moves on to Mail Order.
        f->messages.answer(vbNo);
        w.mnuDelete_Click();
        QCOMPARE(first("SELECT COUNT(*) FROM CDSTORE"), QStringLiteral("2"));
        QCOMPARE(first("SELECT StoreID FROM MyCDs"), QStringLiteral("1"));
        f->messages.answer(vbYes);
        w.mnuDelete_Click();
        QCOMPARE(first("SELECT COUNT(*) FROM CDSTORE"), QStringLiteral("1"));
        QCOMPARE(first("SELECT COUNT(*) FROM MyCDs WHERE StoreID IS NULL"), QStringLiteral("1"));
        QCOMPARE(first("SELECT COUNT(*) FROM DVDs WHERE StoreID IS NULL"), QStringLiteral("1"));
        QCOMPARE(w.txtSource->text(), QStringLiteral("Mail Order"));
    }
};

ZV_TEST_MAIN(TestDvdServer)
#include "tst_dvdserver.moc"
