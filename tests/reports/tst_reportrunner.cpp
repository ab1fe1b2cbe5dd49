// The report runner: its prerequisites, captions and outputs (preview modal or not, printer,
// PDF file with its save rules), the tape picker, and the report menu's entry.
#include "buttonnames.h"
#include "cataloguefault.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/runlog.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/windowseams.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "modaluser.h"
#include "opencatalogue.h"
#include "platform/vberror.h"
#include "platform/windowservice.h"
#include "recordingwindows.h"
#include "reports/activereport.h"
#include "reports/frmselecttape.h"
#include "reports/layouts/layoutframe.h"
#include "reports/modprintreports.h"
#include "reports/modreports.h"
#include "reports/reportglobals.h"
#include "reports/reportoutput.h"
#include "reports/reportpreview.h"
#include "reports/reportwindows.h"
#include "scriptedmessages.h"
#include "tcprelay.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// A printer that records what it was given; no name means none is set up.
class FakePrinter : public ReportPrinter {
public:
    // An empty name stands for no printer set up; the runner's check for a missing printer reads
    // it through defaultPrinterName.
    QString name;
    // One entry per print call, holding that document's page count, so a test can tell two
    // one-page prints from one two-page print.
    QList<int> printedPages;
    QString defaultPrinterName() override { return name; }
    QPageSize defaultPaper() override { return QPageSize(QPageSize::A4); }
    // Only the page count is kept; nothing is sent to a real printer.
    void print(const ReportDocument &document, const QString &) override
    {
        printedPages << int(document.pages.size());
    }
};

// Only visible top-level ReportPreview windows are counted, so a preview shown modal through the
// recording window service is not counted here.
QList<ReportPreview *> openPreviews()
{
    QList<ReportPreview *> previews;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *preview = qobject_cast<ReportPreview *>(widget); preview && preview->isVisible())
            previews << preview;
    return previews;
}

// Reduces the message boxes shown to their texts, in the order they were shown, for comparison
// with an expected list.
QStringList texts(const QList<ShownBox> &boxes)
{
    QStringList out;
    for (const ShownBox &box : boxes)
        out << box.text;
    return out;
}

} // namespace

// Each test gets a fresh program folder, catalogue, scripted message boxes, recording window
// service and fake printer from init, and cleanup releases them, so a test may change the
// catalogue freely.
class TestReportRunner : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<RecordingWindows> m_windows;
    // Installed as the report printer in init and removed in cleanup, because the runner keeps
    // only a pointer to it.
    FakePrinter m_printer;
    // takeFirst consumes one answer per dialog call, so the list plays successive choices; an
    // empty list also cancels.
    QStringList m_chosen; // answers of the PDF dialog, in order ("" cancels)
    // Counts the calls to the PDF file chooser, so a test can prove that the dialog was never
    // shown, or shown a given number of times.
    int m_dialogs = 0;

    // Unlike the query test, statements are not passed through CleanSQL; they run on the SQLite
    // catalogue of the program folder.
    void exec(const QString &sql, const QVariantList &values = {}) { cnZorvaks->Execute(sql, values); }

    // PrintReports takes the report name as a non-const reference, so a local copy is passed in.
    void run(int number, const QString &name = QStringLiteral("Test Report"))
    {
        QString reportName = name;
        PrintReports(number, reportName);
    }

    // Every album shares the artist Abba and UPC '123', so only the CD number, the title and the
    // track count tell albums apart.
    void addAlbum(const QString &cdNumber, const QString &title, int tracks)
    {
        exec(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer], UPCCode) VALUES (?, ?, 'Abba', "
                            "'123')"),
             {cdNumber, title});
        // Tracks are numbered from 1 to tracks; a count of 0 gives an album without tracks.
        for (int track = 1; track <= tracks; ++track)
            exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName) VALUES (?, "
                                "1, ?, 'Song')"),
                 {cdNumber, track});
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_messages = std::make_unique<ScriptedMessages>();
        m_windows = std::make_unique<RecordingWindows>();
        OpenCatalogue(m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
        // The delivered catalogue's tapes are removed, so the tape picker and report 3 see only
        // the tapes a test inserts.
        exec(QStringLiteral("DELETE FROM Tapes")); // the delivered ones
        ResetFrameworkGlobals();
        ResetReportGlobals();
        gMessageTitle = QStringLiteral("Reports");
        // A named printer by default, so printing succeeds unless a test clears the name.
        m_printer.name = QStringLiteral("Office");
        m_printer.printedPages.clear();
        setReportPrinter(&m_printer);
        m_chosen.clear();
        m_dialogs = 0;
        // Replaces the file dialog: each call counts itself and returns the next scripted name, or
        // an empty string (cancel) once the list is used up.
        SetPdfFileChooser([this](const QString &folder, const QString &proposed) {
            ++m_dialogs;
            Q_UNUSED(folder);
            Q_UNUSED(proposed);
            return m_chosen.isEmpty() ? QString() : m_chosen.takeFirst();
        });
    }
    void cleanup()
    {
        // Previews are closed and their deferred deletions flushed before the connection and
        // folder go, so no preview outlives the catalogue it was laid out from.
        for (ReportPreview *preview : openPreviews())
            preview->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SetPdfFileChooser({});
        // Seams and the printer pointer are cleared, so a test's lambda, which may capture its
        // locals, is never called after that test ends.
        windowSeams().reportMenu = nullptr;
        setReportPrinter(nullptr);
        cnZorvaks.reset();
        gConnectString.clear();
        m_windows.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void numbersOutsideTheCatalogueDoNothing_data()
    {
        QTest::addColumn<int>("number");
        // 0 and 14 lie outside the catalogue's reports 1 to 13.
        QTest::newRow("0") << 0;
        QTest::newRow("14") << 14;
    }
    void numbersOutsideTheCatalogueDoNothing()
    {
        QFETCH(int, number);
        gReportOutput = ReportOutputPrint;
        run(number);
        // The number is still recorded in gReportNumber, although nothing is shown or printed.
        QCOMPARE(gReportNumber, number);
        QVERIFY(m_messages->boxes.isEmpty());
        QVERIFY(m_printer.printedPages.isEmpty());
    }

    void cancelledPrerequisites_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("tapesRecorded");
        QTest::addColumn<QStringList>("messages");
        // No current CD is set, so the covers (reports 4 and 5) have nothing to print and give up.
        QTest::newRow("4 without a CD") << 4 << true << QStringList{"Report Processing Canceled"};
        QTest::newRow("5 without a CD") << 5 << true << QStringList{"Report Processing Canceled"};
        // Without any tape recorded, report 3 says so before giving up, and the picker is never
        // shown.
        QTest::newRow("3 without tapes")
            << 3 << false << QStringList{"No Tapes Numbers have been recorded", "Report Processing Canceled"};
        QTest::newRow("3 picker closed without a choice") << 3 << true << QStringList{"Report Processing Canceled"};
    }
    void cancelledPrerequisites()
    {
        QFETCH(int, number);
        QFETCH(bool, tapesRecorded);
        QFETCH(QStringList, messages);
        if (tapesRecorded)
            exec(QStringLiteral("INSERT INTO Tapes (TapeNumber, Side) VALUES ('9', 1)"));
        // The picker, when shown, is closed at once with result 0, as if the user shut it.
        m_windows->onShowModal = [](QWidget *) { return 0; };
        gReportOutput = ReportOutputPrint;
        run(number);
        QCOMPARE(texts(m_messages->boxes), messages);
        QCOMPARE(m_messages->last().icon(), int(vbInformation));
        QCOMPARE(m_messages->last().title, QStringLiteral("Reports"));
        QVERIFY(m_printer.printedPages.isEmpty());
        // The picker appears only for report 3, and only when at least one tape exists.
        QCOMPARE(m_windows->shownModal.contains(QStringLiteral("frmSelectTape")), number == 3 && tapesRecorded);
    }

    void tapePicker()
    {
        // Tape 9 has two sides but must be listed once; "10" comes before "9" because the numbers
        // sort as text.
        exec(QStringLiteral("INSERT INTO Tapes (TapeNumber, Side) VALUES ('9', 1), ('9', 2), ('10', 1), ('T''s', 1)"));
        frmSelectTape picker;
        QStringList items;
        for (int i = 0; i < picker.cboTapeNumber->count(); ++i)
            items << picker.cboTapeNumber->itemText(i);
        QCOMPARE(items, (QStringList{"10", "9", "T's"}));
        QCOMPARE(picker.windowTitle(), QStringLiteral("Select Tape Number"));
        QVERIFY(!picker.cboTapeNumber->isEditable());
        // An empty join means BadlyNamedControls found no control to report in the picker.
        QCOMPARE(BadlyNamedControls(&picker).join(u'\n'), QString());

        // OK without a choice leaves no tape; closing the window keeps the old one.
        gCurrentTapeNumber = QStringLiteral("old");
        // OK with nothing chosen sets an empty tape number rather than keeping the old one.
        picker.cmdOkay->click();
        QCOMPARE(gCurrentTapeNumber, QString());
        gCurrentTapeNumber = QStringLiteral("old");
        frmSelectTape closed;
        closed.show();
        // Closing the window without OK leaves gCurrentTapeNumber as it was.
        closed.close();
        QCOMPARE(gCurrentTapeNumber, QStringLiteral("old"));
    }

    void tapeChosenInThePickerIsPrinted()
    {
        exec(QStringLiteral("INSERT INTO Tapes (TapeNumber, Side) VALUES ('T''s', 1), ('Other', 1)"));
        exec(QStringLiteral("INSERT INTO TapeTitles (TapeNumber, Side, TrackNumber, SelectionName) VALUES ('T''s', 1, "
                            "1, 'Song')"));
        // Plays the user: picks "T's" in the list, presses OK and returns 1 as the modal result.
        m_windows->onShowModal = [](QWidget *window) {
            auto *picker = qobject_cast<frmSelectTape *>(window);
            picker->cboTapeNumber->setCurrentIndex(picker->cboTapeNumber->findText(QStringLiteral("T's")));
            picker->cmdOkay->click();
            return 1;
        };
        gReportOutput = ReportOutputPrint;
        run(3, QStringLiteral("Cassette Tape Liner"));
        QCOMPARE(gCurrentTapeNumber, QStringLiteral("T's"));
        QCOMPARE(m_printer.printedPages, QList<int>{1});
        // Only the card's closing message of the recorded times.
        QCOMPARE(m_messages->boxes.size(), 1);
        // The single message is the tape card's total time for side 'A'; the track inserted here
        // has no time.
        QVERIFY(m_messages->last().text.startsWith(QLatin1String("Total Time Recorded on side 'A' = .  ")));
    }

    void printingWithoutAPrinter()
    {
        addAlbum(QStringLiteral("CD1"), QStringLiteral("Title"), 1);
        // With no printer name, the runner says so once and prints nothing.
        m_printer.name.clear();
        gReportOutput = ReportOutputPrint;
        run(7);
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY(m_messages->last().text.startsWith(QLatin1String("No printer is set up")));
        QVERIFY(m_printer.printedPages.isEmpty());
    }

    // A catalogue that refuses the report's reading is named, and the program goes on: the list,
    // and the cover, whose track count is read at its start.
    void refusedCatalogueGivesTheReportUp_data()
    {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("fault");
        QTest::newRow("list, locked") << 7 << "locked";
        QTest::newRow("cover, locked") << 4 << "locked";
        QTest::newRow("list, moved away") << 7 << "moved";
    }
    void refusedCatalogueGivesTheReportUp()
    {
        QFETCH(int, report);
        QFETCH(QString, fault);
        addAlbum(QStringLiteral("CD1"), QStringLiteral("Title"), 1);
        gCurrentCDNumber = QStringLiteral("CD1");
        gReportOutput = ReportOutputPrint;
        {
            // The fault lasts only for this block, so the second run below reads the catalogue
            // normally.
            const CatalogueFault other(fault, m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
            QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
            run(report);
        }
        // Exactly one message, naming the catalogue's path in quotes.
        QCOMPARE(m_messages->boxes.size(), 1);
        const QString text = m_messages->last().text;
        QVERIFY2(text.startsWith(QStringLiteral("The catalogue")) &&
                     text.contains(u'\'' + m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")) + u'\''),
                 qPrintable(text));
        QVERIFY(m_printer.printedPages.isEmpty());
        // After the fault is gone, the same report prints one page, so the failed run left the
        // program able to go on.
        run(report);
        QCOMPARE(m_printer.printedPages, QList<int>{1});
    }

    // The catalogue's server out of reach when the report reads it: said, and the program goes on.
    void serverOutOfReachGivesTheReportUp()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        MariaDbCatalogue catalogue(server);
        QString error;
        QVERIFY2(catalogue.load(&error), qPrintable(error));
        QTcpServer probe;
        // Listening on port 0 lets the system pick a free port; it is closed again so the relay
        // can listen on it.
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        MariaDbServer relayed = catalogue.server();
        relayed.host = QStringLiteral("127.0.0.1");
        relayed.port = QString::number(probe.serverPort());
        probe.close();
        // The relay forwards that local port to the real server, so the connection can be cut
        // later without touching the server itself.
        auto relay = std::make_unique<TcpRelay>(relayed.port.toUShort(), server.host, server.port.toUShort());
        QVERIFY(relay->isListening());
        // The album is inserted through the catalogue's own connection, so report 7 has a row to
        // read.
        QVERIFY2(catalogue.run({QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title) VALUES ('CD1', 'Title')")}, &error),
                 qPrintable(error));
        cnZorvaks.reset();
        // The report connection is opened through the relay; cnZorvaks is reset first so the
        // SQLite connection from init is not left open.
        OpenCatalogueConnection(relayed.odbcConnectString());
        gReportOutput = ReportOutputPrint;
        // Destroying the relay cuts the path before the report reads, so the failure happens
        // during the report's own reading.
        relay.reset();
        run(7);
        // The connection is closed before the checks, so a failed check does not leave it open to
        // the unreachable port.
        CloseCatalogue();
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY2(m_messages->last().text.startsWith(QStringLiteral("The connection to the catalogue '")),
                 qPrintable(m_messages->last().text));
        QVERIFY(m_printer.printedPages.isEmpty());
    }

    void previewWithCaptions()
    {
        addAlbum(QStringLiteral("CD1"), QStringLiteral("Title"), 1);
        // A Null disc ID with the UPC '123' from addAlbum makes the album a row of report 13.
        exec(QStringLiteral("UPDATE ZORVAK SET DiskID = NULL"));
        // An output of 0 means the report menu has not chosen an output yet, and the runner then
        // shows a preview.
        gReportOutput = 0; // the report menu not used yet: a preview
        run(13, QStringLiteral("Missing IDs"));
        const QList<ReportPreview *> previews = openPreviews();
        QCOMPARE(previews.size(), 1);
        ReportPreview *preview = previews.first();
        QCOMPARE(preview->windowTitle(), QStringLiteral("Missing IDs"));
        QVERIFY(preview->windowState() & Qt::WindowMaximized);
        // The zoom box is named by its caption, not by the zoom it shows.
        QCOMPARE(BadlyNamedControls(preview).join(u'\n'), QString());
        QVERIFY(m_windows->shownModal.isEmpty());
        const QString page = preview->report().document().textOfPage(0);
        for (const QString &caption :
             QStringList{QStringLiteral("Missing IDs"), QStringLiteral("CDs without Recorded DiscID"),
              QStringLiteral("Report - Missing IDs"),
              QStringLiteral("Report Printed on ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")),
              QStringLiteral("Page 1 of "), QStringLiteral("Title")})
            QVERIFY2(page.contains(caption), qPrintable(caption + QStringLiteral(" in ") + page));
        // Paging and zoom repaint the laid-out page; the report does not run again.
        QTest::keyClick(preview, Qt::Key_PageDown);
        QCOMPARE(preview->currentPage(), 0);
        preview->cboZoom->setCurrentIndex(0);
        QCOMPARE(preview->zoom(), 0.5);
        preview->grab();
        QVERIFY(m_messages->boxes.isEmpty());
    }

    void previewFromAModalWindowIsModal()
    {
        addAlbum(QStringLiteral("CD1"), QStringLiteral("Title"), 1);
        // A modal dialog stands in for a modal report menu; a preview opened while it is up must
        // itself be shown modal.
        QDialog menu;
        menu.setModal(true);
        menu.show();
        QVERIFY(QApplication::activeModalWidget());
        gReportOutput = ReportOutputView;
        run(7);
        // The preview is shown modal through the recording window service, so no preview window is
        // left visible.
        QCOMPARE(m_windows->shownModal, QStringList{"ReportPreview"});
        QVERIFY(openPreviews().isEmpty());
    }

    void pageBreakAfterEachAlbumOfTheFullPlayList()
    {
        addAlbum(QStringLiteral("CD1"), QStringLiteral("One"), 2);
        addAlbum(QStringLiteral("CD2"), QStringLiteral("Two"), 2);
        gReportOutput = ReportOutputPrint;
        // Report 1 over two albums breaks the page after each album, giving 2 pages; report 9 for
        // CD2 alone gives 1 page.
        run(1);
        gCurrentCDNumber = QStringLiteral("CD2");
        run(9);
        QCOMPARE(m_printer.printedPages, (QList<int>{2, 1}));
    }

    void nothingToReportOnceAndNoFile()
    {
        gReportOutput = ReportOutputPDF;
        m_chosen << m_folder->filePath(QStringLiteral("out.pdf"));
        // With no rows, the runner warns once with the program title and an exclamation icon, and
        // never asks for a file name, previews or writes.
        run(9); // no current CD: no rows
        QCOMPARE(texts(m_messages->boxes), QStringList{"Nothing to report"});
        QCOMPARE(m_messages->last().title, gProgramTitle);
        QCOMPARE(m_messages->last().icon(), int(vbExclamation));
        QCOMPARE(m_dialogs, 0);
        QVERIFY(openPreviews().isEmpty());
        QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("out.pdf"))));
    }

    void pdfAfterThePreview()
    {
        addAlbum(QStringLiteral("CD1"), QStringLiteral("Title"), 1);
        gReportOutput = ReportOutputPDF;
        // The name is given without an extension; the runner adds ".pdf" and writes list.pdf.
        m_chosen << m_folder->filePath(QStringLiteral("list"));
        const QString before = QDir::currentPath();
        run(7);
        QCOMPARE(openPreviews().size(), 1);
        QCOMPARE(m_dialogs, 1);
        QFile pdf(m_folder->filePath(QStringLiteral("list.pdf")));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(5) == "%PDF-");
        // Saving must not change the process's current folder.
        QCOMPARE(QDir::currentPath(), before);
        // Nothing is said of a file written.
        QVERIFY(m_messages->boxes.isEmpty());
    }

    void pdfSaveRules()
    {
        addAlbum(QStringLiteral("CD1"), QStringLiteral("Title"), 1);
        // An existing old.pdf holding "old", to show that answering No leaves it untouched.
        QFile old(m_folder->filePath(QStringLiteral("old.pdf")));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        // The catalogue and the run log are refused; a name completed to an existing file is
        // asked about (No: choose again); then a good name.
        m_chosen << m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")) << RunLogPath()
                 << m_folder->filePath(QStringLiteral("old")) << m_folder->filePath(QStringLiteral("new.PDF"));
        // Message answers are used in order: OK to each of the two refusals, then No to the
        // question about overwriting old.pdf.
        m_messages->answer(vbOK);
        m_messages->answer(vbOK);
        m_messages->answer(vbNo);
        gReportOutput = ReportOutputPDF;
        run(7);
        QCOMPARE(m_dialogs, 4);
        const QStringList shown = texts(m_messages->boxes);
        QCOMPARE(shown.size(), 3);
        QVERIFY(shown[0].contains(QLatin1String("is in use by")));
        QVERIFY(shown[1].contains(QLatin1String("is in use by")));
        QVERIFY(shown[2].contains(QLatin1String("already exists")));
        // The overwrite question defaults to No.
        QCOMPARE(m_messages->boxes[2].defaultAnswer(), int(vbNo));
        QVERIFY(QFileInfo(m_folder->filePath(QStringLiteral("new.PDF"))).size() > 100);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        // The catalogue offered as a target is still a full file and was not overwritten by the
        // PDF.
        QCOMPARE(QFileInfo(m_folder->filePath(QStringLiteral("ZorvaksDB.mdb"))).size() > 1000, true);
    }

    void pdfCancelledAndFailedWrite()
    {
        addAlbum(QStringLiteral("CD1"), QStringLiteral("Title"), 1);
        gReportOutput = ReportOutputPDF;
        // m_chosen is empty, so the dialog cancels; no file and no message follow.
        run(7); // the dialog cancelled: nothing written, nothing said
        QCOMPARE(m_dialogs, 1);
        QVERIFY(m_messages->boxes.isEmpty());
        // The folder does not exist, so writing fails; the failure is told once and the program
        // does not end.
        m_chosen << m_folder->filePath(QStringLiteral("no/such/folder/out.pdf"));
        run(7);
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY(m_messages->last().text.startsWith(QLatin1String("The PDF file could not be written")));
        QVERIFY(!m_windows->endedWith);
    }

    void pdfStartFolderAndNames()
    {
        QCOMPARE(PdfStartFolder(), gAppDir);
        // Removing write permission from the program folder must move the start folder elsewhere,
        // unless the user can still write there, as root can.
        QFile::setPermissions(gAppDir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const bool writable = QFileInfo(gAppDir).isWritable(); // root may write anyway
        QVERIFY(PdfStartFolder() != gAppDir || writable);
        // Write permission is restored, so the program folder can be removed after the test.
        QFile::setPermissions(gAppDir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A name without an extension gets ".pdf"; one already ending in ".PDF" is kept as given.
        QCOMPARE(ForcePdfExtension(QStringLiteral("/a/b")), QStringLiteral("/a/b.pdf"));
        QCOMPARE(ForcePdfExtension(QStringLiteral("/a/b.PDF")), QStringLiteral("/a/b.PDF"));
        // The control database in the program folder counts as a program file, while an ordinary
        // PDF name there does not.
        QVERIFY(IsProgramFile(ControlDatabasePath(gAppDir, gProgramName)));
        QVERIFY(!IsProgramFile(gAppDir + QStringLiteral("other.pdf")));
    }

    // The PDF file dialog belongs to the window the user works in: the name chosen comes back;
    // should that window be unloaded while the dialog is up, the dialog goes with it and counts
    // as cancelled.
    void pdfDialogGoesWithItsWindow_data()
    {
        QTest::addColumn<bool>("unloaded");
        QTest::newRow("name chosen") << false;
        QTest::newRow("window unloaded while it is up") << true;
    }
    void pdfDialogGoesWithItsWindow()
    {
        QFETCH(bool, unloaded);
        // The working window is the one the file dialog must take as its parent.
        QPointer<QWidget> window = ShowWorkingWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        bool ownedByWindow = false;
        // Runs when the file dialog comes up: it records the dialog's parent, then either unloads
        // the working window or presses Return to accept the proposed name.
        const ModalUser<QFileDialog> user([&](QFileDialog *dialog) {
            ownedByWindow = dialog->parentWidget() == window.data();
            if (unloaded)
                QtWindowService().unload(window);
            else
                QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_Return);
            return true;
        });
        const QString chosen = ChoosePdfFileName(m_folder->path(), QStringLiteral("List.pdf"));
        QVERIFY(ownedByWindow);
        // Return accepts "List.pdf" in the given folder; unloading the window yields an empty
        // name, counted as cancelled.
        QCOMPARE(chosen, unloaded ? QString() : m_folder->filePath(QStringLiteral("List.pdf")));
        if (unloaded)
            QTRY_VERIFY(!window);
        // The QPointer is null once the window is gone, so this delete then does nothing.
        delete window;
    }

    void recordChecks()
    {
        // No GRAPHICS folder exists yet, so no album can have a picture.
        QVERIFY(!RecordChecks().HasPicture(QStringLiteral("123"), QStringLiteral("CD1"))); // no artwork folder yet
        QVERIFY(QDir(gAppDir).mkdir(QStringLiteral("GRAPHICS")));
        // One picture named by a CD number, one by a UPC, so both ways of finding a picture are
        // covered.
        for (const char *name : {"O'NEIL 1.TIF", "123456.jpg"}) {
            QFile file(gAppDir + QStringLiteral("GRAPHICS/") + QString::fromLatin1(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        RecordChecks checks;
        QVERIFY(checks.HasPicture(QVariant(), QStringLiteral("O'NEIL 1")));
        // The CD number matches the picture's file name regardless of letter case; an empty UPC is
        // treated like a Null one.
        QVERIFY(checks.HasPicture(QString(), QStringLiteral("o'neil 1")));
        QVERIFY(checks.HasPicture(QStringLiteral("123456"), QStringLiteral("CD1")));
        QVERIFY(!checks.HasPicture(QStringLiteral("999"), QStringLiteral("CD1")));

        addAlbum(QStringLiteral("O'NEIL 1"), QStringLiteral("Kiwi"), 2);
        addAlbum(QStringLiteral("CD2"), QStringLiteral("Mango"), 0);
        // Tracks keyed in another letter case belong to the album, as the catalogue compares keys;
        // tracks without an album make no album of their own.
        addAlbum(QStringLiteral("Cd3"), QStringLiteral("Lime"), 0);
        exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber) VALUES ('CD3', 1, 1), "
                            "('CD4', 1, 1)"));
        QVERIFY(checks.HasTitles(QStringLiteral("O'NEIL 1")));
        QVERIFY(checks.HasTitles(QStringLiteral("Cd3")));
        QVERIFY(!checks.HasTitles(QStringLiteral("CD2")));
        QVERIFY(!checks.HasTitles(QStringLiteral("CD4")));
        // A CD number that would widen the statement if pasted in as text matches no album.
        QVERIFY(!checks.HasTitles(QStringLiteral("O'NEIL 1' OR ''='")));

        // One look-up per run: the folder is listed and the albums read once.
        QFile(gAppDir + QStringLiteral("GRAPHICS/CD2.gif")).open(QIODevice::WriteOnly);
        exec(QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber) VALUES ('CD2', 1, 1)"));
        QVERIFY(!checks.HasPicture(QVariant(), QStringLiteral("CD2")));
        QVERIFY(!checks.HasTitles(QStringLiteral("CD2")));
        // A new RecordChecks reads again and now sees both.
        RecordChecks nextRun;
        QVERIFY(nextRun.HasPicture(QVariant(), QStringLiteral("CD2")));
        QVERIFY(nextRun.HasTitles(QStringLiteral("CD2")));
    }

    // The track check's statement searches the tracks by their key: one probe per album, never a
    // pass over every track.
    void recordCheckPlan()
    {
        Recordset plan;
        // EXPLAIN QUERY PLAN is SQLite's; each result row has a "detail" text describing one step
        // of the plan.
        plan.Open(QStringLiteral("EXPLAIN QUERY PLAN ") + AlbumsWithTitlesQuery(), *cnZorvaks, adOpenForwardOnly,
                  adLockReadOnly);
        QStringList steps;
        for (; !plan.Eof(); plan.MoveNext())
            steps << plan.Fields(QStringLiteral("detail")).toString();
        // Exactly one step must search CDTitles by its CDNumber key, and no step may scan any
        // table other than ZORVAK.
        QVERIFY2(steps.filter(QRegularExpression(QStringLiteral("^SEARCH CDTitles .*\\(CDNumber=\\?\\)"))).size() == 1,
                 qPrintable(steps.join(u'\n')));
        QVERIFY2(steps.filter(QRegularExpression(QStringLiteral("^SCAN (?!ZORVAK\\b)"))).isEmpty(),
                 qPrintable(steps.join(u'\n')));
    }

    void reportMenuEntry()
    {
        QString window = QStringLiteral("MainMenu");
        // With no report menu seam set, the entry fails with one message, yet gReportForm has
        // already taken the calling window's name.
        QVERIFY(!ShowReportMenu(window));
        QCOMPARE(gReportForm, QStringLiteral("MainMenu"));
        QCOMPARE(m_messages->boxes.size(), 1);

        QStringList shownFor;
        windowSeams().reportMenu = [&] { shownFor << gReportForm; };
        window = QStringLiteral("frmDVDFile");
        QVERIFY(ShowReportMenu(window));
        // A seam that throws VbError 364 makes the entry return false; the recorded list shows the
        // menu was shown only for frmDVDFile.
        windowSeams().reportMenu = [] { throw VbError(364, QStringLiteral("Object was unloaded")); };
        window = QStringLiteral("frmCreateTape");
        QVERIFY(!ShowReportMenu(window));
        QCOMPARE(shownFor, QStringList{"frmDVDFile"});
    }
};

ZV_TEST_MAIN(TestReportRunner)
#include "tst_reportrunner.moc"
