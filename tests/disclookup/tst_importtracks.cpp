// The track import window on a drive list and a disc reader of the test's: the import command's
// checks, the saved drive, a successful import, "no audio CD" then Retry, a read that fails, times
// out or is cancelled, the time-out box, and closing the window during a read.
#include "cataloguefault.h"
#include "closebox.h"
#include "controltables.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/mainwindow.h"
#include "core/registry.h"
#include "core/settingsrow.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/frmimporttracks.h"
#include "disclookup/lookupservices.h"
#include "drivewindowtest.h"
#include "fakelookuphost.h"
#include "fakemainwindow.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/statusbar.h"
#include "freedbsite.h"
#include "loopbackhttpserver.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "platform/vbformat.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// The text every time-out or cancelled read must produce; readTimesOut and
// secondPressCancelsTheRead both compare against it. A read that fails with an error of its own
// shows "Audio CD Read Failed.\r\n" followed by that error instead.
const QString ReadFailed = QStringLiteral("Audio CD Read Failed.\r\nTry increasing the timeout value and try again.");

// The main window's boxes that the import reads, and its import button.
QLineEdit *addBox(QWidget *window, const char *name)
{
    // Parented to the main window, so each box is deleted with it; the tests reach the boxes again
    // with findChild by the object name set here.
    auto *box = new QLineEdit(window);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

// Uses main, boxes, windowsShown, drives, reader and folder without declaring them here; they come
// from the drive-window set-up that init and cleanup call.
class TestImportTracks : public DriveWindowTest {
    Q_OBJECT
private:
    // The main window's own import button: a completed import or a successful Retry leaves it
    // hidden, while a refused, empty or cancelled one leaves it shown.
    QPushButton *cmdImport = nullptr;
    // Local HTTP server set as the freedb site in init; its requests list shows whether, and with
    // what, a look-up was made.
    std::unique_ptr<LoopbackHttpServer> site;
    // Receives what the import writes to the album; its boxes.title reads "Tides" after the
    // one-track page is imported.
    std::unique_ptr<FakeLookupHost> host;

    // Runs the import command; while the window is up, script runs on it.
    void runImport(const std::function<void(frmImportTracks &)> &script)
    {
        // The script only runs if the window is actually shown modally, so tests that expect a
        // refusal pass a script that fails if it is ever reached.
        runWindow<frmImportTracks>([](IMainWindow &window) { mnuImport_Click(window); }, script);
    }

    // Counts CDTitles rows for CD-100: 1 after the one-track disc is imported, 0 when the import
    // is refused or finds nothing.
    static int trackCount()
    {
        Recordset rs;
        rs.Open("SELECT COUNT(*) AS n FROM CDTitles WHERE CDNumber = 'CD-100'", *cnZorvaks, adOpenStatic,
                adLockReadOnly);
        return rs.Fields(0).toInt();
    }

private slots:
    void init()
    {
        // Must come first: the boxes and button below are added to the main window that this
        // set-up creates.
        setUpDriveWindows();
        addBox(main->widget(), "txtCDNumber")->setText("CD-100");
        addBox(main->widget(), "txtUPCCode")->setText("012345678905");
        addBox(main->widget(), "txtTracks");
        addBox(main->widget(), "txtDiscs");
        cmdImport = new QPushButton(QStringLiteral("Import Titles From Web"), main->widget());
        cmdImport->setObjectName(QStringLiteral("cmdImport"));
        site = std::make_unique<LoopbackHttpServer>();
        // Only OneTrackRequest is answered with a page, so any other request the import made would
        // show up as a difference in site->requests.
        site->setResponse(OneTrackRequest, OneTrackPage);
        SetFreedbSite(site->url("/"), 1);
        host = std::make_unique<FakeLookupHost>();
        // Matches the "CD-100" put in txtCDNumber, so the imported data lands on that album.
        host->cd = "CD-100";
        // Queues the disc the first read returns; tests that need other reads replace the queue.
        reader->give({OneTrackDisc()});
        // The third entry is the cross-reference look-up, left empty here; the import only uses
        // the drive list and the reader.
        SetLookupServices({drives, reader, {}});
    }
    // Reverse of init: the fakes go before the drive windows they were used with.
    void cleanup()
    {
        host.reset();
        site.reset();
        tearDownDriveWindows();
    }

    // With tracks already entered, the disc count picks the box: 1 or empty gives an OK-only
    // warning and never opens the window; 2 asks OK/Cancel, and only OK opens it to add another
    // disc.
    void tracksAlreadyEntered_data()
    {
        QTest::addColumn<QString>("discs");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("one disc") << "1" << int(vbOK) << false;
        QTest::newRow("no disc count") << "" << int(vbOK) << false;
        QTest::newRow("two discs, cancel") << "2" << int(vbCancel) << false;
        QTest::newRow("two discs, OK") << "2" << int(vbOK) << true;
    }
    void tracksAlreadyEntered()
    {
        QFETCH(QString, discs);
        QFETCH(int, answer);
        QFETCH(bool, opens);
        // A non-empty track count is what triggers the "already entered" warning.
        main->widget()->findChild<QLineEdit *>("txtTracks")->setText("12");
        main->widget()->findChild<QLineEdit *>("txtDiscs")->setText(discs);
        boxes->answer(answer);
        // If the window does open, it is closed straight away so the test only checks the gate in
        // front of it.
        runImport([](frmImportTracks &window) { window.mnuReturn_Click(); });
        QCOMPARE(boxes->beeps, 1);
        const ShownBox &box = boxes->boxes.first();
        QVERIFY(box.text.startsWith("Track Information has already been entered for this CD.\r\n"));
        // Val("") is 0, so the "no disc count" row is checked as a single disc.
        if (Val(discs) > 1) {
            QCOMPARE(box.buttons(), int(vbOKCancel));
            QCOMPARE(box.defaultAnswer(), int(vbCancel));
            QVERIFY(box.text.endsWith("Reply OK to add another CD to this collection\r\n- or -\r\n"
                                      "Reply CANCEL to cancel this operation."));
        } else {
            QCOMPARE(box.style, int(vbOKOnly | vbExclamation));
        }
        // The CD number and UPC are copied into the globals even when the window is not opened.
        QCOMPARE(windowsShown->shownModal, opens ? QStringList{"frmImportTracks"} : QStringList());
        QCOMPARE(gCurrentCDNumber, "CD-100");
        QCOMPARE(gCurrentUPCCode, "012345678905");
    }

    void emptyCDNumberRefusesTheImport()
    {
        // Blanks only: a CD number of spaces counts as empty and refuses the import.
        main->widget()->findChild<QLineEdit *>("txtCDNumber")->setText("  ");
        runImport([](frmImportTracks &) { QFAIL("window opened"); });
        QVERIFY(windowsShown->shownModal.isEmpty());
        QCOMPARE(boxes->boxes.size(), 1);
        QVERIFY(boxes->last().text.contains("CD Number"));
    }

    void noDriveOpensNoWindow()
    {
        // An empty drive list: the window is loaded, unloaded without being shown, and the main
        // window is shown again.
        drives->entries.clear();
        runImport([](frmImportTracks &) { QFAIL("window opened"); });
        QCOMPARE(boxTexts(), QStringList{"No interfaces found."});
        QCOMPARE(boxes->last().style, int(vbOKOnly | vbExclamation));
        QVERIFY(windowsShown->shownModal.isEmpty());
        QCOMPARE(windowsShown->unloaded, QStringList{"frmImportTracks"});
        QVERIFY(main->shown >= 1);
    }

    // A control file held by another program, or damaged, as the window opens: said, naming the
    // file, and the window is not shown; once the file is itself again it opens.
    void controlFileRefusedOpensNoWindow_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("locked") << "locked";
        QTest::newRow("damaged") << "damaged";
    }
    // The fault is scoped to the block, so it is lifted before the second runImport; that run
    // shows the window opens once the file is readable, and adds no box.
    void controlFileRefusedOpensNoWindow()
    {
        QFETCH(QString, fault);
        {
            CatalogueFault held(fault, folder->filePath("zorvaks.CFG"));
            runImport([](frmImportTracks &) { QFAIL("window opened"); });
        }
        QCOMPARE(boxes->boxes.size(), 1);
        QVERIFY2(boxes->last().text.startsWith("The window \"Import Audio CD Track Data\" cannot open: its field rules "
                                               "could not be read from the control file '" +
                                               folder->filePath("zorvaks.CFG") + "'."),
                 qPrintable(boxes->last().text));
        QVERIFY(windowsShown->shownModal.isEmpty());
        QCOMPARE(windowsShown->unloaded, QStringList{"frmImportTracks"});
        QVERIFY(main->shown >= 1);

        runImport([](frmImportTracks &window) { window.mnuReturn_Click(); });
        QCOMPARE(windowsShown->shownModal, QStringList{"frmImportTracks"});
        QCOMPARE(boxes->boxes.size(), 1);
    }

    void successfulImport()
    {
        // Upper case on purpose: the saved drive still selects "/dev/sr1" at index 1, and the
        // setting is rewritten in the list's case after the import.
        gINIUField0 = "/DEV/SR1";
        gRecordMode[FormIndexCD] = RecordModeModify;
        runImport([this](frmImportTracks &window) {
            QCOMPARE(gMessageTitle, "Import CD Information");
            QVERIFY(window.windowTitle().endsWith(" - Import CD Information"));
            QVERIFY(window.lblMsg->text().startsWith("This utility will import the Audio CD information"));
            // The main window is hidden while the import window is up; main->shown after the run
            // shows it came back.
            QVERIFY(main->widget()->isHidden());
            // The saved drive is selected again.
            QCOMPARE(window.cboDrv->currentIndex(), 1);
            QCOMPARE(window.cCDDB.Device(), "/dev/sr1");
            // Default time-out of 30 seconds; maxLength 3 keeps the box to at most 999.
            QCOMPARE(window.cCDDB.Timeout(), 30);
            QCOMPARE(window.txtTimeout->maxLength(), 3);
            QVERIFY(!window.cboDrv->toolTip().isEmpty());
            QTest::mouseClick(window.cmdImport, Qt::LeftButton);
        });
        // Exactly one read, on the chosen device, and one look-up for its one-track table of
        // contents.
        QCOMPARE(reader->devices(), QStringList{"/dev/sr1"});
        QCOMPARE(site->requests, QStringList{OneTrackRequest});
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(host->boxes.title, "Tides");
        QCOMPARE(trackCount(), 1);
        QVERIFY(cmdImport->isHidden());
        QCOMPARE(windowsShown->unloaded, QStringList{"frmImportTracks"});
        // A single tray action on the device that was read, once the import has finished.
        QCOMPARE(drives->doorActions, (QList<QPair<int, QString>>{{1, "/dev/sr1"}}));
        QVERIFY(gDataChanged);
        QVERIFY(main->shown >= 1);
        QCOMPARE(gINIUField0, "/dev/sr1");
        // The drive is saved to zorvaks.CFG as well as to the global.
        QCOMPARE(StoredSetting(folder->filePath("zorvaks.CFG"), "UField0"), "/dev/sr1");
    }

    // A catalogue that another program holds refuses the import: said in words, the window stays
    // for another try, and no track is kept.
    void catalogueInUse()
    {
        gRecordMode[FormIndexCD] = RecordModeModify;
        bool ended = false;
        runImport([this, &ended](frmImportTracks &window) {
            {
                // Held only for the click; the fault lifts before the window is closed.
                const CatalogueFault other(QStringLiteral("locked"), folder->filePath("ZorvaksDB.mdb"));
                // ProgramEnded is caught so that the test reports the box texts instead of
                // aborting if the locked catalogue ends the program.
                try {
                    QTest::mouseClick(window.cmdImport, Qt::LeftButton);
                } catch (const ProgramEnded &) {
                    ended = true;
                }
            }
            QVERIFY(!window.frame().unloaded());
            window.mnuReturn_Click();
        });
        QVERIFY2(!ended, qPrintable(boxTexts().join(u'\n')));
        QCOMPARE(boxes->boxes.size(), 1);
        QVERIFY2(boxes->last().text.contains("is in use by another program"), qPrintable(boxes->last().text));
        QCOMPARE(trackCount(), 0);
    }

    void savedDriveNotInTheList()
    {
        // A saved drive that is not in the list: selection falls to the last entry, index 1.
        gINIUField0 = "/dev/sr7";
        runImport([](frmImportTracks &window) {
            QCOMPARE(window.cboDrv->currentIndex(), 1);
            window.mnuReturn_Click();
        });
        // Every drive passed on the way was saved in turn; the last one stays.
        QCOMPARE(gINIUField0, "/dev/sr1");
        // Nothing was imported, so the album is not marked changed even though the setting moved.
        QVERIFY(!gDataChanged);
    }

    void lookupThatImportsNothing()
    {
        // A page with only the header: the look-up succeeds but yields no track, giving one box,
        // answered Cancel.
        site->setResponse(OneTrackRequest, "<!-- FREEDB RAW DATA -->\r\n");
        boxes->answer(vbCancel);
        runImport([this](frmImportTracks &window) {
            QTest::mouseClick(window.cmdImport, Qt::LeftButton);
            // The window stays open for another try; the tray opened and the album is marked changed.
            QVERIFY(!window.frame().unloaded());
            QCOMPARE(window.cmdImport->text().remove('&'), "Import Track Data");
            QCOMPARE(drives->doorActions.size(), 1);
            QVERIFY(gDataChanged);
            window.mnuReturn_Click();
        });
        QCOMPARE(boxTexts(), QStringList{"No CD Information was found for this disc on the internet."});
        QCOMPARE(trackCount(), 0);
        QVERIFY(!cmdImport->isHidden());
        QVERIFY(!gDataChanged);
    }

    void noAudioCDThenRetryReadsAgain()
    {
        // The first read finds a data disc, the second the audio disc; answering Retry makes the
        // second read, so two devices are read but only one look-up is made.
        reader->give({DataDisc(), OneTrackDisc()});
        boxes->answer(vbRetry);
        runImport([](frmImportTracks &window) { QTest::mouseClick(window.cmdImport, Qt::LeftButton); });
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(boxes->last().text, "In order to import and catalog a CD, the CD must first be placed in the CD "
                                     "Tray.\r\nPlace the CD to be cataloged in the CD Tray and press RETRY to try "
                                     "again,\r\nor press CANCEL to cancel the operation.");
        QCOMPARE(boxes->last().style, int(vbRetryCancel | vbQuestion));
        QCOMPARE(reader->devices().size(), 2);
        QCOMPARE(site->requests, QStringList{OneTrackRequest});
        QVERIFY(cmdImport->isHidden());
    }

    void noAudioCDCancelCloses()
    {
        // An empty table of contents counts as no audio CD; Cancel then unloads the window before
        // any look-up.
        reader->give({DiscToc{}});
        boxes->answer(vbCancel);
        runImport([](frmImportTracks &window) { QTest::mouseClick(window.cmdImport, Qt::LeftButton); });
        QVERIFY(site->requests.isEmpty());
        QCOMPARE(windowsShown->unloaded, QStringList{"frmImportTracks"});
        // The disc was read, so the tray opens all the same.
        QCOMPARE(drives->doorActions.size(), 1);
        QVERIFY(!cmdImport->isHidden());
    }

    void failedReadNamesTheDevice()
    {
        // The reader's own error text follows "Audio CD Read Failed.\r\n"; no tray action and no
        // look-up follow a failed read.
        reader->fail("/dev/sr0: Permission denied");
        runImport([](frmImportTracks &window) {
            QTest::mouseClick(window.cmdImport, Qt::LeftButton);
            QVERIFY(!window.frame().unloaded());
            window.mnuReturn_Click();
        });
        QCOMPARE(boxTexts(), QStringList{"Audio CD Read Failed.\r\n/dev/sr0: Permission denied"});
        QVERIFY(drives->doorActions.isEmpty());
        QVERIFY(site->requests.isEmpty());
    }

    void readTimesOut()
    {
        // The read never completes, so only the 1-second time-out typed below ends it; afterwards
        // the button is back to its import text.
        reader->hang(true);
        runImport([](frmImportTracks &window) {
            window.txtTimeout->setText("1");
            QTest::mouseClick(window.cmdImport, Qt::LeftButton);
            QCOMPARE(window.cmdImport->text().remove('&'), "Import Track Data");
            window.mnuReturn_Click();
        });
        QCOMPARE(boxTexts(), QStringList{ReadFailed});
        QVERIFY(site->requests.isEmpty());
    }

    void secondPressCancelsTheRead()
    {
        reader->hang(true);
        runImport([](frmImportTracks &window) {
            // Fires while the first click's read is still waiting, which needs the event loop to
            // run during the read; the button then reads "cancel", and clicking it ends the read
            // with the same text as a time-out.
            QTimer::singleShot(50, &window, [&window] {
                QCOMPARE(window.cmdImport->text().remove('&'), "cancel");
                QTest::mouseClick(window.cmdImport, Qt::LeftButton);
            });
            QTest::mouseClick(window.cmdImport, Qt::LeftButton);
            QCOMPARE(window.cmdImport->text().remove('&'), "Import Track Data");
            QVERIFY(!window.frame().unloaded());
            window.mnuReturn_Click();
        });
        QCOMPARE(boxTexts(), QStringList{ReadFailed});
    }

    void closingDuringAReadStopsIt()
    {
        reader->hang(true);
        runImport([](frmImportTracks &window) {
            // Closing the window mid-read unloads it with no box and no tray action.
            QTimer::singleShot(50, &window, [&window] { ClickCloseBox(&window); });
            QTest::mouseClick(window.cmdImport, Qt::LeftButton);
            QVERIFY(window.frame().unloaded());
        });
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(windowsShown->unloaded, QStringList{"frmImportTracks"});
        QVERIFY(drives->doorActions.isEmpty());
    }

    void driveThatIsNoCDDrive()
    {
        // Only /dev/sr1 is a CD drive, so choosing index 0 selects a drive that is not one.
        drives->cdDevices = {"/dev/sr1"};
        gINIUField0 = "/dev/sr1";
        runImport([this](frmImportTracks &window) {
            window.cboDrv->setCurrentIndex(0);
            QCOMPARE(window.StatusBar1->panelText(1), "The selected drive is not a CDROM Drive");
            // The reader and the setting keep the CD drive chosen before.
            QCOMPARE(window.cCDDB.Device(), "/dev/sr1");
            QCOMPARE(gINIUField0, "/dev/sr1");
            // Importing from it beeps, shows the box checked below and reads nothing.
            QTest::mouseClick(window.cmdImport, Qt::LeftButton);
            QCOMPARE(boxes->beeps, 1);
            QVERIFY(reader->devices().isEmpty());
            window.mnuReturn_Click();
        });
        QCOMPARE(boxTexts(), QStringList{"The selected drive is not a CDROM Drive.\r\nPlease select another drive."});
    }

    void timeoutBoxTakesDigitsAlone()
    {
        runImport([](frmImportTracks &window) {
            // Clearing the box leaves the reader's time-out at its previous 30.
            window.txtTimeout->clear();
            QCOMPARE(window.cCDDB.Timeout(), 30);
            // Each digit typed updates the time-out at once: "4" gives 4, then "45" gives 45.
            QTest::keyClick(window.txtTimeout, '4');
            QCOMPARE(window.cCDDB.Timeout(), 4);
            QTest::keyClick(window.txtTimeout, '5');
            QCOMPARE(window.cCDDB.Timeout(), 45);
            QTest::keyClick(window.txtTimeout, 'x');
            // After the "x" and the Backspace the box still reads "45".
            QTest::keyClick(window.txtTimeout, Qt::Key_Backspace);
            QCOMPARE(window.txtTimeout->text(), "45");
            // Pasted text that is no number keeps the time-out the reader has.
            window.txtTimeout->setText("ab");
            QCOMPARE(window.cCDDB.Timeout(), 45);
            window.mnuReturn_Click();
        });
    }
};

ZV_TEST_MAIN(TestImportTracks)
#include "tst_importtracks.moc"
