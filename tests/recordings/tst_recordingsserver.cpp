// The tape play list and the LP copy on a server back end: MariaDB through ODBC, where the odd
// table and column names and the transactions go through the server's own dialect.
#include "cataloguefault.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/sqldialect.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "recordings/frmcreatecd.h"
#include "recordings/frmcreatetape.h"
#include "recordings/frmmp3directories.h"
#include "recordings/lpcopy.h"
#include "recordingsfixture.h"
#include "testmain.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

// Each test runs against a MariaDB catalogue loaded in init, with the global connection reopened
// through ODBC.
class TestRecordingsServer : public QObject {
    Q_OBJECT

    std::unique_ptr<RecordingsFixture> f;
    // Holds the server catalogue. load builds it in init, and run applies extra statements such as
    // the column narrowings.
    std::unique_ptr<MariaDbCatalogue> m_catalogue;

private slots:
    // The fixture and catalogue are built only after the server settings pass the MariaDB check.
    void init()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        f = std::make_unique<RecordingsFixture>(FormIndexCD);
        m_catalogue = std::make_unique<MariaDbCatalogue>(server);
        QString error;
        QVERIFY2(m_catalogue->load(&error), qPrintable(error));
        // The previous connection is dropped before the ODBC one is opened, and the dialect must
        // then read MySQL.
        cnZorvaks.reset();
        OpenCatalogueConnection(m_catalogue->server().odbcConnectString());
        QCOMPARE(gSQLDialect, int(SQLDialectMySQL));
    }
    // Teardown runs in reverse of init, closing the connection before its catalogue and the
    // fixture go.
    void cleanup()
    {
        CloseCatalogue();
        m_catalogue.reset();
        f.reset();
    }

    void lpCopy()
    {
        // The doubled apostrophe is the SQL escape, so the stored title is "Don't Stop".
        f->exec("INSERT INTO [LP's] (LPNumber, Title, [Artist/Composer], [#Disks], Type, OnCD) "
                "VALUES ('LP1', 'Don''t Stop', 'Band', 1, 6, 0)");
        // The tracks are inserted out of order: B1 is side 2 and is inserted first. The copy must
        // number them by side and then by track, giving A1, A2, B1 as 1, 2, 3 with their own
        // times.
        f->exec("INSERT INTO LPTitles (RecordNumber, Disc, Side, TrackNumber, SelectionName, TrackTime) VALUES "
                "('LP1', 1, 2, 1, 'B1', '03:00:00'), ('LP1', 1, 1, 2, 'A2', '04:00:00'), "
                "('LP1', 1, 1, 1, 'A1', '05:00:00')");
        const QVector<LPEntry> lps = ReadLPNames();
        QCOMPARE(lps.size(), 1);
        QCOMPARE(lps.first().title, QStringLiteral("Don't Stop"));
        QCOMPARE(CopyLPToCD(*cnZorvaks, "LP1", "E1"), LPCopyResult::Copied);
        QCOMPARE(f->rows("SELECT TrackNumber, SelectionName, TrackTime FROM CDTitles WHERE CDNumber = 'E1' "
                         "ORDER BY TrackNumber"),
                 (QStringList{"1|A1|05:00:00", "2|A2|04:00:00", "3|B1|03:00:00"}));
        QCOMPARE(f->rows("SELECT Title, [#Disks], SPAR, UPCCode FROM ZORVAK"), QStringList{"Don't Stop|1|1|"});
        QCOMPARE(f->rows("SELECT OnCD, CDNumber FROM [LP's]"), QStringList{"-1|E1"});
        // A second copy under the same number returns CDNumberTaken, and the LP no longer appears
        // in the list of LPs not on CD.
        QCOMPARE(CopyLPToCD(*cnZorvaks, "LP1", "E1"), LPCopyResult::CDNumberTaken);
        QVERIFY(ReadLPNames().isEmpty());
    }

    // A table another session holds locked (as a backup does) is waited for briefly; then the
    // window says that the catalogue is in use and keeps what was entered, and the same save goes
    // through once the lock is gone: the MP3 folders and the LP copy.
    void lockedTablesAreSaid()
    {
        const MariaDbServer &server = m_catalogue->server();
        // Messages about the lock must begin with this text, naming the database and host.
        const QString inUse = QStringLiteral("The catalogue '%1' on the server '%2' is in use").arg(server.database, server.host);
        // The MP3 window works through this global recordset, which is set up here and released
        // after the window.
        rsMP3Directories = std::make_unique<Recordset>();
        auto folders = std::make_unique<frmMP3Directories>();
        folders->txtCDNumber->setText(QStringLiteral("C1"));
        folders->txtTitle->setText(QStringLiteral("Harbour Lights"));
        folders->txtDiscs->setText(QStringLiteral("1"));
        folders->show();
        folders->txtMP3Directory[0]->setText(QStringLiteral("Harbour/"));
        {
            // Another session holds the write lock only for this block, so the second save below
            // runs without it.
            const CatalogueFault other(server, {QStringLiteral("LOCK TABLES MP3Directories WRITE")});
            QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
            folders->mnuSave_Click();
        }
        QCOMPARE(f->messages.boxes.size(), 1);
        QVERIFY2(f->messages.last().text.startsWith(inUse), qPrintable(f->messages.last().text));
        // The MP3 window stays loaded, and its folder entry survives the refusal.
        QVERIFY(f->windows.unloaded.isEmpty());
        QCOMPARE(folders->txtMP3Directory[0]->text(), QStringLiteral("Harbour/"));
        folders->mnuSave_Click();
        QCOMPARE(f->rows("SELECT DiscNo, MP3Directory FROM MP3Directories WHERE CDNumber = 'C1'"),
                 QStringList{"1|Harbour/"});
        folders.reset();
        rsMP3Directories.reset();

        f->exec("INSERT INTO [LP's] (LPNumber, Title, [Artist/Composer], [#Disks], Type, OnCD) "
                "VALUES ('LP1', 'Vinyl', 'Band', 1, 6, 0)");
        // Messages are cleared so the count below covers only the LP copy.
        f->messages.clear();
        QPointer<frmCreateCD> copy = new frmCreateCD(f->mainWindow());
        copy->Form_Load();
        copy->showWindow();
        copy->txtCDRNumber->setText(QStringLiteral("E1"));
        // Index 0 is the one LP inserted just above, "Vinyl".
        copy->cboLPNames->setCurrentIndex(0);
        {
            const CatalogueFault other(server, {QStringLiteral("LOCK TABLES ZORVAK WRITE")});
            QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
            QTest::mouseClick(copy->cmdCreate, Qt::LeftButton);
        }
        QCOMPARE(f->messages.boxes.size(), 1);
        QVERIFY2(f->messages.last().text.startsWith(inUse), qPrintable(f->messages.last().text));
        QVERIFY(!copy.isNull() && copy->isVisible());
        QCOMPARE(copy->txtCDRNumber->text(), QStringLiteral("E1"));
        QTest::mouseClick(copy->cmdCreate, Qt::LeftButton);
        QCOMPARE(f->rows("SELECT CDNumber FROM ZORVAK"), QStringList{"E1"});
        delete copy;
    }

    void tapePlayList()
    {
        // The album has two 20-minute tracks, which fill 40 minutes of side one.
        f->addAlbum("A1", {20, 20});
        gCurrentCDNumber = QStringLiteral("A1");
        QPointer<frmCreateTape> w = new frmCreateTape(f->mainWindow(), {QStringLiteral("T"), QStringLiteral("A")});
        w->Form_Load();
        w->showWindow();
        w->optTapeMode[0]->click();
        w->cboTapeNumber->setCurrentIndex(w->cboTapeNumber->findText("T001"));
        w->txtTitle[0]->setText("Side one");
        w->txtDateRecorded[0]->setText("03/15/2024");
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        // 45-minute sides with readings 100 and 180.
        QCOMPARE(f->rows("SELECT Side, TrackNumber, SelectionName, TrackTime, TapeIndex FROM TapeTitles "
                         "WHERE TapeNumber = 'T001' ORDER BY Side, TrackNumber"),
                 (QStringList{"1|1|Track 1|20:00:00|0", "1|2|Track 2|20:00:00|180", "1|3|Blank Tape|05:00:00|310"}));
        // Side one gets the title and date, stored as 2024-03-15. Side two is left as blank tape
        // with no date.
        QCOMPARE(f->rows("SELECT Side, TapeManufacturer, SideTitle, DateRecorded FROM Tapes "
                         "WHERE TapeNumber = 'T001' ORDER BY Side"),
                 (QStringList{"1|2|Side one|2024-03-15", "2|2|Blank Tape|<null>"}));
        delete w;
    }

    // An entry the server's column cannot hold (a catalogue with narrower columns) is named by the
    // caption of the field it was typed in, as the user sees it, and that field gets the keyboard;
    // nothing is written and the window stays with the entries.
    void refusedEntriesByCaption_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("narrowing");
        QTest::addColumn<int>("index"); // the side or disc (from 0) whose entry is too long
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written"); // the rows that must stay unwritten
        // "Far too long/" has 13 characters, more than VARCHAR(12) and VARCHAR(10). The CD number
        // "E12345" has 6 characters, more than VARCHAR(4), while "Side one" and "One/" fit.
        const QString sideTitle = QStringLiteral("ALTER TABLE Tapes MODIFY SideTitle VARCHAR(12)");
        const QString tapeRows = QStringLiteral("SELECT COUNT(*) FROM TapeTitles");
        QTest::newRow("tape, side 1 title") << "tape" << sideTitle << 0 << "Side 1 Title" << "txtTitle_0" << tapeRows;
        QTest::newRow("tape, side 2 title") << "tape" << sideTitle << 1 << "Side 2 Title" << "txtTitle_1" << tapeRows;
        QTest::newRow("LP copy, CD number") << "lp"
                                            << "ALTER TABLE ZORVAK MODIFY CDNumber VARCHAR(4) NOT NULL" << 0
                                            << "CDR Number" << "txtCDRNumber" << "SELECT COUNT(*) FROM ZORVAK";
        const QString folder = QStringLiteral("ALTER TABLE MP3Directories MODIFY MP3Directory VARCHAR(10)");
        const QString folderRows = QStringLiteral("SELECT COUNT(*) FROM MP3Directories");
        QTest::newRow("MP3 folder of disc 1") << "mp3" << folder << 0 << "Disc 1 MP3 Dir" << "txtMP3Directory_0"
                                              << folderRows;
        QTest::newRow("MP3 folder of disc 2") << "mp3" << folder << 1 << "Disc 2 MP3 Dir" << "txtMP3Directory_1"
                                              << folderRows;
    }
    void refusedEntriesByCaption()
    {
        QFETCH(QString, window);
        QFETCH(QString, narrowing);
        QFETCH(int, index);
        QFETCH(QString, caption);
        QFETCH(QString, field);
        QFETCH(QString, written);
        QString error;
        QVERIFY2(m_catalogue->run({narrowing}, &error), qPrintable(error));
        const QString tooLong = QStringLiteral("Far too long/");
        // Gives the too-long text only at the index under test, and the fitting value everywhere
        // else.
        const auto entry = [&](int i, const QString &fits) { return i == index ? tooLong : fits; };
        // Tracks whichever window the row opened, for the checks and for the final delete.
        QPointer<QWidget> shown;
        // The MP3 window is owned here, while the tape and LP windows are deleted through shown.
        std::unique_ptr<frmMP3Directories> folders;
        if (window == u"tape") {
            f->addAlbum("A1", {20, 20});
            gCurrentCDNumber = QStringLiteral("A1");
            auto *tape = new frmCreateTape(f->mainWindow(), {QStringLiteral("T"), QStringLiteral("A")});
            shown = tape;
            tape->Form_Load();
            tape->showWindow();
            tape->optTapeMode[0]->click();
            tape->cboTapeNumber->setCurrentIndex(tape->cboTapeNumber->findText("T001"));
            tape->txtTitle[0]->setText(entry(0, QStringLiteral("Side one")));
            tape->txtTitle[1]->setText(entry(1, QStringLiteral("Side two")));
            QTest::mouseClick(tape->cmdCreate, Qt::LeftButton);
        } else if (window == u"lp") {
            f->exec("INSERT INTO [LP's] (LPNumber, Title, [#Disks], OnCD) VALUES ('LP1', 'Vinyl', 1, 0)");
            auto *copy = new frmCreateCD(f->mainWindow());
            shown = copy;
            copy->Form_Load();
            copy->showWindow();
            copy->txtCDRNumber->setText(QStringLiteral("E12345"));
            copy->cboLPNames->setCurrentIndex(0);
            QTest::mouseClick(copy->cmdCreate, Qt::LeftButton);
        } else {
            rsMP3Directories = std::make_unique<Recordset>();
            folders = std::make_unique<frmMP3Directories>();
            shown = folders.get();
            folders->txtCDNumber->setText(QStringLiteral("C1"));
            folders->txtTitle->setText(QStringLiteral("Harbour Lights"));
            folders->txtDiscs->setText(QStringLiteral("2"));
            folders->show();
            folders->txtMP3Directory[0]->setText(entry(0, QStringLiteral("One/")));
            folders->txtMP3Directory[1]->setText(entry(1, QStringLiteral("Two/")));
            folders->mnuSave_Click();
        }
        QCOMPARE(f->messages.boxes.size(), 1);
        const QString said = f->messages.last().text;
        QVERIFY2(said.startsWith(QStringLiteral("The %1 entry cannot be stored: it is longer than").arg(caption)),
                 qPrintable(said));
        QVERIFY(!shown.isNull() && shown->isVisible());
        // The field named by its object name must hold the keyboard focus after the refusal.
        QCOMPARE(shown->focusWidget(), shown->findChild<QWidget *>(field));
        QCOMPARE(f->rows(written), QStringList{"0"});
        // Resetting folders first makes shown null for the MP3 row, so the delete below cannot
        // free that window twice.
        folders.reset();
        rsMP3Directories.reset();
        delete shown;
    }
};

ZV_TEST_MAIN(TestRecordingsServer)
#include "tst_recordingsserver.moc"
