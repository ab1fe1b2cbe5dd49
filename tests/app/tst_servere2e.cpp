// The catalogue on a MariaDB server from end to end, in one session as a user has it: a fresh
// database loaded from the delivered file, the program's start-up opening it through the stored
// connection, then the main window and the windows it opens working on it. The rows are read back
// in a session of their own, so that only what was committed counts.
#include "app/programstart.h"
#include "app/startup.h"
#include "browsechecks.h"
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/cdpage.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/purchasepage.h"
#include "cdcatalogue/trackspage.h"
#include "controltables.h"
#include "core/appglobals.h"
#include "core/buildinfo.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/corereset.h"
#include "core/mainwindow.h"
#include "core/sqldialect.h"
#include "dvd/frmdvdfile.h"
#include "editchecks.h"
#include "findchecks.h"
#include "framework/frameworkglobals.h"
#include "framework/navigation.h"
#include "framework/windowseams.h"
#include "mainmenufixture.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "opencatalogue.h"
#include "pdftext.h"
#include "platform/messages.h"
#include "recordings/frmcreatetape.h"
#include "recordingwindows.h"
#include "reports/frmreports.h"
#include "reports/modreports.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"
#include "windowcontrols.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// CD number of the album that writeAnAlbumWithTracksAndFindIt creates. The later slots count on
// it: the tape, report and delete tests all find it in the catalogue, and
// deleteThatFailsPartWayLeavesEverything removes it at the end.
const QString NewAlbum = QStringLiteral("X-100");

// Returns the first visible top-level widget of the given class, or null when none is showing;
// hidden windows of that class are passed over.
template <typename Window> Window *openWindow()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<Window *>(top); window && window->isVisible())
            return window;
    return nullptr;
}

// Scripts the next modal window of the given class; any other is left as it came.
template <typename Window> void whenShownModal(RecordingWindows &windows, std::function<void(Window &)> work)
{
    // The hook stays set for every later modal show until it is replaced. It returns 0 as the
    // result of each one, including windows of other classes.
    windows.onShowModal = [work](QWidget *shown) {
        if (auto *window = qobject_cast<Window *>(shown))
            work(*window);
        return 0;
    };
}

} // namespace

// QtTest runs the private slots in the order they are declared, and they all share one database
// and one main window. Each slot starts from what the one before left: four fixture albums, then
// five after the new album is written, then four again after the last slot deletes it.
class TestServerEndToEnd : public QObject {
    Q_OBJECT

    std::unique_ptr<FreshMariaDb> m_database;
    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<RecordingWindows> m_windows;

    // Valid only after initTestCase has shown the main window, which must be a MainMenu.
    MainMenu &window() { return *qobject_cast<MainMenu *>(MainWindow().widget()); }
    // Joins the text of every recorded message box with newlines, so a failed check can print what
    // the program said.
    QString boxTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : std::as_const(m_messages->boxes))
            texts << box.text;
        return texts.join(u'\n');
    }
    // The first row's text, or an empty string when the query returns no row. Queries that need
    // several columns use CONCAT_WS so that each row arrives as one string.
    QString first(const QString &sql) { return m_database->rows(sql).value(0); }
    QString count(const QString &table, const QString &cdNumber)
    {
        // Table and CD number go straight into the statement text. The count comes back as text,
        // e.g. "2", so callers compare it with strings.
        return first(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CDNumber = '%2'").arg(table, cdNumber));
    }
    QString rowsLeft(const QString &table, const QString &expected)
    {
        // Failure text for a row count, e.g. "MyCDs holds 1 rows of the album, not 0". It always
        // counts the rows of NewAlbum.
        return QStringLiteral("%1 holds %2 rows of the album, not %3").arg(table, count(table, NewAlbum), expected);
    }
    void saveAnswering(MainMenu &w, std::initializer_list<int> answers)
    {
        // Earlier boxes are dropped so that the boxes checked afterwards belong to this save
        // alone.
        m_messages->clear();
        // The answers are queued for the coming message boxes, in order. For example, {vbNo}
        // answers the question about reading the disc now.
        for (int answer : answers)
            m_messages->answer(answer);
        // The record is marked changed so that the save acts on it.
        markChanged(w);
        w.mnuSave_Click();
        QCOMPARE(gReturnCode, 0);
    }

private slots:
    // The steps run in a fixed order. First the database is made and loaded, then the folder and
    // settings are set up. Next the fixture albums are written through a direct connection, and
    // the control file is written. Only then does the program's own start-up run.
    void initTestCase()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        m_database = std::make_unique<FreshMariaDb>(server);
        QVERIFY(m_database->created());
        QString error;
        QVERIFY2(m_database->loadDeliveredCatalogue(&error), qPrintable(error));

        m_folder = std::make_unique<TestProgramFolder>();
        gProgramVersion = FormatProgramVersion(ZV_VERSION_MAJOR, ZV_VERSION_MINOR, ZV_VERSION_REVISION);
        // The per-user settings the start-up writes stay inside the test's folder.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_folder->filePath(QStringLiteral("config"))));
        m_messages = std::make_unique<ScriptedMessages>();
        m_windows = std::make_unique<RecordingWindows>();
        ResetFrameworkGlobals();
        gFrameworkPauses = {0, 0};

        // The user's collection already on the server.
        const QString connect = m_database->server().odbcConnectString();
        QDir(m_folder->path()).mkdir(QStringLiteral("Graphics"));
        OpenCatalogueConnection(connect);
        AddFixtureAlbums(m_folder->path());
        // Closed again, so that the start-up has to open the catalogue itself through the stored
        // connection.
        CloseCatalogue();

        const QString cfg = m_folder->filePath(QStringLiteral("zorvaks.CFG"));
        // Offers both providers. Only provider 5 carries the server's ODBC driver, and
        // StoreConnection makes it the stored choice.
        QVERIFY2(WriteDataProviders(cfg,
                                    {{2, QStringLiteral("Local Database File (Jet 4.0)"), true},
                                     {5, QStringLiteral("MySQL / MariaDB (ODBC)"), true, server.odbcDriver}},
                                    &error),
                 qPrintable(error));
        QVERIFY2(StoreConnection(cfg, 5, connect, &error), qPrintable(error));

        ConnectSubsystems();
        OpenCatalogueAndShowMainWindow();
        // The message treats gDebugMode being set as the sign of a failed start-up step.
        QVERIFY2(!gDebugMode, "a start-up step failed (see zorvaks.log)");
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(boxTexts()));
        // The start-up took the stored server connection without asking: no modal window opened,
        // the connect string and the MySQL dialect are in use, and the labels name the server's
        // host.
        QVERIFY(m_windows->shownModal.isEmpty()); // no database window
        QCOMPARE(gConnectString, connect);
        QCOMPARE(gSQLDialect, int(SQLDialectMySQL));
        QVERIFY(MainWindowLoaded());
        QVERIFY(window().isVisible());
        QCOMPARE(NamedChild<QLabel>(window(), "lblDatabase_0")->text(), QStringLiteral("Using Network Database"));
        QCOMPARE(NamedChild<QLabel>(window(), "lblDatabase_1")->text(), server.host);
    }

    void cleanupTestCase()
    {
        // Top-level windows are closed and the main window is deleted. The deferred deletes are
        // then flushed, so every widget is gone before the globals are reset and the database
        // object is dropped last.
        for (QWidget *top : QApplication::topLevelWidgets())
            top->close();
        if (MainWindowLoaded())
            delete MainWindow().widget();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetPdfFileChooser({});
        ResetWindowSeams();
        ResetCoreGlobals();
        m_windows.reset();
        m_messages.reset();
        m_folder.reset();
        m_database.reset();
    }

    void browse()
    {
        MainMenu &w = window();
        // The four fixture albums in the window's own order: A400, A200, A100, A300. Next from
        // A400 reaches A200.
        QCOMPARE(shownAlbum(w), QStringLiteral("A400"));
        QCOMPARE(RecordCountOf(FormIndexCD), 4);
        QCOMPARE(move(w, DataActionNext), QStringLiteral("A200"));
        QCOMPARE(move(w, DataActionNext), QStringLiteral("A100"));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("The Night Garden"));
        QCOMPARE(move(w, DataActionLast), QStringLiteral("A300"));
        QCOMPARE(move(w, DataActionFirst), QStringLiteral("A400"));
    }

    void writeAnAlbumWithTracksAndFindIt()
    {
        MainMenu &w = window();
        w.mnuNew_Click();
        NamedChild<QLineEdit>(w, "txtCDNumber")->setText(NewAlbum);
        NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("The Open Road"));
        NamedChild<QLineEdit>(w, "txtCompSort")->setText(QStringLiteral("Wren"));
        NamedChild<QLineEdit>(w, "txtDiscs")->setText(QStringLiteral("1"));
        // Saving an album asks whether to read the disc now; vbNo declines, and the program then
        // reminds the user about 'My CD' information.
        saveAnswering(w, {vbNo}); // no disc to read now
        QCOMPARE(m_messages->last().text, QStringLiteral("Be sure to add 'My CD' information for your new CD"));

        showPage(w, PageTracks);
        const QStringList tracks[] = {{"Milestones", "4:35"}, {"Last Mile", "3:10"}};
        for (const QStringList &track : tracks) {
            w.mnuNew_Click();
            NamedChild<QLineEdit>(w, "txtSelection")->setText(track[0]);
            NamedChild<QLineEdit>(w, "txtTime")->setText(track[1]);
            saveAnswering(w, {});
        }
        showPage(w, PageMyCDs);
        w.mnuNew_Click();
        NamedChild<QLineEdit>(w, "txtPrice")->setText(QStringLiteral("$9.99"));
        NamedChild<QLineEdit>(w, "txtPurchaseDate")->setText(QStringLiteral("06/01/2024"));
        saveAnswering(w, {});

        // Read back in the database's own session. "The Open Road" is stored with "The " split
        // off: Title holds "Open Road" and ArticleTitle holds 2.
        QCOMPARE(first("SELECT CONCAT_WS('|', ArticleTitle, Title, `Artist/Composer`) FROM ZORVAK WHERE CDNumber = '" +
                       NewAlbum + "'"),
                 QStringLiteral("2|Open Road|Wren"));
        // Track numbers follow the order of entry. A time entered as "4:35" reads back as
        // "04:35:00".
        QCOMPARE(m_database->rows("SELECT CONCAT_WS('|', TrackNumber, SelectionName, TrackTime) FROM CDTitles "
                                  "WHERE CDNumber = '" +
                                  NewAlbum + "' ORDER BY TrackNumber"),
                 (QStringList{"1|Milestones|04:35:00", "2|Last Mile|03:10:00"}));
        // The "$9.99" typed into the field is stored as the number 9.99.
        QCOMPARE(first("SELECT Price FROM MyCDs WHERE CDNumber = '" + NewAlbum + "'").toDouble(), 9.99);

        showPage(w, PageCD);
        // Each search starts from the first record, so the album must be reached by the search
        // rather than already being shown.
        w.RecordData(DataActionFirst);
        // "open r" is typed in lower case and still finds "The Open Road" by its title; the second
        // search finds the album through its track "Last Mile".
        AnswerSearches(*m_windows, {{SearchCDTitle, QStringLiteral("open r")}});
        MainAction(w, "mnuFindFirst")->trigger();
        QCOMPARE(shownAlbum(w), NewAlbum);
        w.RecordData(DataActionFirst);
        AnswerSearches(*m_windows, {{SearchSelectionName, QStringLiteral("last mile")}});
        MainAction(w, "mnuFindFirst")->trigger();
        QCOMPARE(shownAlbum(w), NewAlbum);
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(boxTexts()));
    }

    void tapePlayListFromTheAlbum()
    {
        MainMenu &w = window();
        // Starts from where the previous slot left the window: the new album shown.
        QCOMPARE(shownAlbum(w), NewAlbum);
        MainAction(w, "mnuCreateTape")->trigger();
        QPointer<frmCreateTape> tape = openWindow<frmCreateTape>();
        QVERIFY(tape);
        // The main window hides while the tape window is open.
        QVERIFY(w.isHidden());
        m_messages->clear();
        tape->optTapeMode[0]->click();
        tape->cboTapeNumber->setCurrentIndex(tape->cboTapeNumber->findText(QStringLiteral("T001")));
        tape->txtTitle[0]->setText(QStringLiteral("Road trip"));
        QTest::mouseClick(tape->cmdCreate, Qt::LeftButton);
        // The rest of a 45-minute side is more than a track time can hold: no filler row.
        QCOMPARE(m_database->rows("SELECT CONCAT_WS('|', Side, TrackNumber, SelectionName, TrackTime) FROM TapeTitles "
                                  "WHERE TapeNumber = 'T001' ORDER BY Side, TrackNumber"),
                 (QStringList{"1|1|Milestones|04:35:00", "1|2|Last Mile|03:10:00"}));
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY2(m_messages->last().text.startsWith(QStringLiteral("Total Time Recorded on side 'A' = 07:45.")),
                 qPrintable(m_messages->last().text));
        QCOMPARE(first("SELECT SideTitle FROM Tapes WHERE TapeNumber = 'T001' AND Side = 1"),
                 QStringLiteral("Road trip"));
        // vbYes is queued for the question that Return asks; the main window then shows again.
        m_messages->answer(vbYes);
        tape->Return();
        QVERIFY(w.isVisible());
        // Deleting through QPointer does nothing if the window has already gone.
        delete tape;
    }

    void reportToPdf()
    {
        if (!PdfToolsInstalled())
            QSKIP("pdftotext (poppler-utils) is not installed");
        m_messages->clear();
        const QString pdf = m_folder->filePath(QStringLiteral("by-title.pdf"));
        // Every file choice answers with the fixed path, so the PDF lands in the test folder.
        SetPdfFileChooser([pdf](const QString &, const QString &) { return pdf; });
        QString chosen;
        // The report menu is driven from inside its modal show: pick the report, write the PDF,
        // return.
        whenShownModal<frmReports>(*m_windows, [&chosen](frmReports &menu) {
            menu.cboReportNames->setCurrentIndex(menu.cboReportNames->findText(QStringLiteral("CD Library by Title")));
            chosen = menu.cboReportNames->currentText();
            menu.mnuPDF_Click();
            menu.mnuReturn_Click();
        });
        MainAction(window(), "mnuPrint")->trigger();
        QCOMPARE(chosen, QStringLiteral("CD Library by Title"));
        // The file is written without a word.
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(boxTexts()));
        const QString text = ReadPdfFile(pdf).text;
        // The search position only moves forward, so each heading must follow the one before. The
        // titles sort without their article: Apple, Night, Open, Owl.
        qsizetype at = 0;
        const QStringList inOrder{"CDs by Title", "Apple Orchard: Mira", "The Night Garden: Zed", "The Open Road: Wren",
                                  "Owl: Abel"};
        for (const QString &expected : inOrder) {
            at = text.indexOf(expected, at);
            QVERIFY2(at >= 0, qPrintable(expected + "\n--- not in order in ---\n" + text));
        }
    }

    void dvdSave()
    {
        m_messages->clear();
        // The DVD window is worked on from inside its modal show. The first DVD of the catalogue
        // opens on no record, which gives the one expected box.
        whenShownModal<frmDVDFile>(*m_windows, [](frmDVDFile &dvd) {
            dvd.show();
            dvd.mnuNew_Click();
            dvd.txtUPCCode->setText(QStringLiteral("555"));
            dvd.txtTitle->setText(QStringLiteral("An Ideal Husband"));
            dvd.txtViewDate->setText(QStringLiteral("05/06/2022"));
            dvd.mnuSave_Click();
            dvd.Return();
        });
        MainAction(window(), "mnuDVDs")->trigger();
        QCOMPARE(m_windows->shownModal.last(), QStringLiteral("frmDVDFile"));
        // The first DVD of the catalogue: the window opened on none.
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY2(m_messages->last().text.startsWith(QStringLiteral("There are no matching records in the Database")),
                 qPrintable(boxTexts()));
        // "An Ideal Husband" is stored as Title "Ideal Husband" with ArticleTitle 3.
        QCOMPARE(first("SELECT CONCAT_WS('|', ArticleTitle, Title) FROM DVDs WHERE UPCCode = '555'"),
                 QStringLiteral("3|Ideal Husband"));
        // 05/06/2022 is read as month/day and stored as 2022-05-06; left(10) drops any time part.
        QCOMPARE(first("SELECT LastViewed FROM LastViewed WHERE UPCCode = '555'").left(10),
                 QStringLiteral("2022-05-06"));
    }

    // The album's delete is several statements: a failure part-way leaves all of it in place.
    void deleteThatFailsPartWayLeavesEverything()
    {
        // Until it is dropped, this trigger makes every delete from MyCDs fail with SQLSTATE 45000
        // and its own message.
        QString error;
        QVERIFY2(
            m_database->run({QStringLiteral("CREATE TRIGGER purchase_kept BEFORE DELETE ON MyCDs FOR EACH ROW "
                                            "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'purchase rows are kept'")},
                            &error),
            qPrintable(error));
        MainMenu &w = window();
        showPage(w, PageCD);
        showAlbum(w, NewAlbum);
        m_messages->clear();
        m_messages->answer(vbYes);
        w.mnuDelete_Click();
        // Two boxes: the delete question, answered yes, and the report of the failure.
        QCOMPARE(m_messages->boxes.size(), 2);
        QVERIFY2(m_messages->last().text.startsWith(QStringLiteral("The record could not be deleted.")) &&
                     m_messages->last().text.contains(QStringLiteral("purchase rows are kept")),
                 qPrintable(m_messages->last().text));
        // Nothing of the album is gone: 1 album row, 2 tracks and 1 purchase remain. The window
        // still shows it in view mode among 5 records (4 fixture albums + 1).
        for (const auto &[table, rows] : {std::pair{"ZORVAK", "1"}, {"CDTitles", "2"}, {"MyCDs", "1"}})
            QVERIFY2(count(table, NewAlbum) == rows, qPrintable(rowsLeft(table, rows)));
        QCOMPARE(shownAlbum(w), NewAlbum);
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("The Open Road"));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
        QCOMPARE(RecordCountOf(PageCD), 5);

        // With the trigger dropped, the same delete goes through. Every row of the album is gone
        // and the catalogue is back to its 4 albums.
        QVERIFY2(m_database->run({QStringLiteral("DROP TRIGGER purchase_kept")}, &error), qPrintable(error));
        m_messages->answer(vbYes);
        w.mnuDelete_Click();
        for (const char *table : {"ZORVAK", "CDTitles", "MyCDs"})
            QVERIFY2(count(table, NewAlbum) == "0", qPrintable(rowsLeft(table, "0")));
        QVERIFY(shownAlbum(w) != NewAlbum);
        QCOMPARE(RecordCountOf(PageCD), 4);
        QCOMPARE(first("SELECT COUNT(*) FROM ZORVAK"), QStringLiteral("4"));
    }
};

ZV_TEST_MAIN(TestServerEndToEnd)
#include "tst_servere2e.moc"
