// The disc-ID recording window on a drive list and a disc reader of the test's, over a catalogue of
// three albums (two share a UPC): the pass through every album without a disc identifier, a
// failed read between two good ones, the current album's mode and its refusal, an empty pass,
// skipping and cancelling, and Print.
#include "buttonnames.h"
#include "cataloguefault.h"
#include "closebox.h"
#include "controltables.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/registry.h"
#include "core/settingsrow.h"
#include "disclookup/discidrecording.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/frmimportdiscid.h"
#include "disclookup/lookupservices.h"
#include "drivewindowtest.h"
#include "fakemainwindow.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "framework/windowseams.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "platform/vbformat.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTest>
#include <optional>
#include <utility>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

const QString SharedUPC = QStringLiteral("012345678905");
const QString OwnUPC = QStringLiteral("098765432109");

// A disc of two audio tracks.
DiscToc TwoTrackDisc()
{
    return DiscToc{1, {{150, true}, {15150, true}}, 30150};
}

QString prompt(const QString &genre, const QString &artist, const QString &title, const QString &label,
               const QString &upc)
{
    return QStringLiteral("Please Enter The following CD in the CDROM Drive and press YES when ready:\r\n"
                          "    Genre: %1\r\n   Artist: %2\r\n    Title: %3\r\n    Label: %4\r\n      UPC: %5\r\n\r\n"
                          "Press YES to Process, NO to Skip this Disc, CANCEL to exit")
        .arg(genre, artist, title, label, upc);
}

// Message boxes that run a step when the first one shows, as another program acting while the
// user reads it.
class ActingWhileAsked : public ScriptedMessages {
public:
    std::function<void()> onFirstBox;
    int msgBox(const QString &text, int style, const QString &title) override
    {
        if (onFirstBox)
            std::exchange(onFirstBox, nullptr)();
        return ScriptedMessages::msgBox(text, style, title);
    }
};

} // namespace

class TestImportDiscID : public DriveWindowTest {
    Q_OBJECT
private:
    QStringList crossReferences;

    // Opens the window in the mode of a Tools item; while it is up, script runs on it.
    void run(void (*command)(IMainWindow &), const std::function<void(frmImportDiscID &)> &script)
    {
        runWindow<frmImportDiscID>(command, script);
    }

    static QVariant discIdOf(const QString &cdNumber)
    {
        Recordset rs;
        rs.Open(QStringLiteral("SELECT DiskID FROM ZORVAK WHERE CDNumber = ?"), *cnZorvaks, adOpenStatic,
                adLockReadOnly, {cdNumber});
        return rs.Fields(0);
    }

    // The main window's current album.
    static void showAlbum(const QString &cdNumber)
    {
        rsZorvaks = std::make_unique<Recordset>();
        rsZorvaks->Open(QStringLiteral("SELECT * FROM ZORVAK WHERE CDNumber = ?"), *cnZorvaks, adOpenKeyset,
                        adLockOptimistic, {cdNumber});
    }

private slots:
    void init()
    {
        setUpDriveWindows();
        const QString album = QStringLiteral(
            "INSERT INTO ZORVAK (CDNumber, UPCCode, Title, [Artist/Composer], Label, Type) VALUES (?, ?, ?, ?, ?, ?)");
        cnZorvaks->Execute(album, {"CD-1", SharedUPC, "Alpha", "Abel", "Tin Roof", 10});
        cnZorvaks->Execute(album, {"CD-2", SharedUPC, "Beta", "Bo", "Tin Roof", 10});
        cnZorvaks->Execute(album, {"CD-3", OwnUPC, "Gamma", "Cy", QVariant(), QVariant()});
        // Recorded already, or without a UPC: never offered by the pass.
        cnZorvaks->Execute(album, {"CD-4", "011111111111", "Delta", "Di", "Tin Roof", 10});
        cnZorvaks->Execute("UPDATE ZORVAK SET DiskID = '0a0b0c0d' WHERE CDNumber = 'CD-4'");
        cnZorvaks->Execute(album, {"CD-5", "", "Epsilon", "Ed", "Tin Roof", 10});
        showAlbum("CD-1");
        crossReferences.clear();
        SetLookupServices({drives, reader, [this](int mode, const QString &upc, const QString &discId) {
                               crossReferences << QStringLiteral("%1 %2 %3").arg(mode).arg(upc, discId);
                               return QString();
                           }});
    }
    void cleanup()
    {
        windowSeams().reportMenu = nullptr;
        tearDownDriveWindows();
    }

    void recordsEveryAlbumWithoutDiscId()
    {
        // A good disc, a read without an identifier, another good disc.
        reader->give({OneTrackDisc(), DiscToc{}, TwoTrackDisc()});
        gINIUField0 = "/dev/sr1";
        for (int i = 0; i < 3; ++i)
            boxes->answer(vbYes);
        run(mnuDiscIDs_Click, [this](frmImportDiscID &window) {
            QCOMPARE(gMessageTitle, "Import CD Information");
            QCOMPARE(zorvaks::test::UnnamedButtons(&window).join(u','), QString());
            QCOMPARE(zorvaks::test::BadlyNamedControls(&window).join(u'\n'), QString());
            QVERIFY(window.lblMsg->text().startsWith("This utility will obtain the DiskID of "));
            QCOMPARE(window.cmdImport->text().remove('&'), "Record DiscIDs");
            QVERIFY(main->widget()->isHidden());
            QCOMPARE(window.cboDrv->currentIndex(), 1);
            QTest::mouseClick(window.cmdImport, Qt::LeftButton);
            // The window stays for a further pass, its message label emptied.
            QVERIFY(!window.frame().unloaded());
            QCOMPARE(window.lblMsg->text(), QString());
            window.mnuReturn_Click();
        });
        // The album without category row comes first, then the two sharing a UPC by artist.
        QCOMPARE(boxTexts(), (QStringList{prompt("", "Cy", "Gamma", "", OwnUPC),
                                          prompt("Rock", "Abel", "Alpha", "Tin Roof", SharedUPC),
                                          "Audio CD Read Failed.\r\nTry increasing the timeout value and try again.",
                                          prompt("Rock", "Bo", "Beta", "Tin Roof", SharedUPC)}));
        QCOMPARE(boxes->boxes.first().style, int(vbYesNoCancel));
        const QString second = FreedbDiscId(TwoTrackDisc());
        QCOMPARE(discIdOf("CD-3"), QVariant("02012c01"));
        QVERIFY(discIdOf("CD-1").isNull());
        QCOMPARE(discIdOf("CD-2"), QVariant(second));
        QCOMPARE(discIdOf("CD-4"), QVariant("0a0b0c0d"));
        QCOMPARE(crossReferences, (QStringList{"1 " + OwnUPC + " 02012c01", "1 " + SharedUPC + " " + second}));
        QCOMPARE(reader->devices(), QStringList(3, "/dev/sr1"));
        // The tray opens after every read, failed or not.
        QCOMPARE(drives->doorActions.size(), 3);
        QCOMPARE(gCurrentUPCCode, SharedUPC);
        QVERIFY(main->shown >= 1);
    }

    // Another program that takes the catalogue during the pass refuses the disc's identifier: said
    // in words, the pass ends with nothing recorded in the catalogue, and the window takes another
    // pass. The on-line cross-reference, asked first, holds the pair.
    void catalogueTakenDuringThePass()
    {
        reader->give({OneTrackDisc()});
        std::optional<CatalogueFault> other;
        boxes.reset();
        auto acting = std::make_unique<ActingWhileAsked>();
        acting->onFirstBox = [this, &other] {
            other.emplace(QStringLiteral("locked"), folder->filePath("ZorvaksDB.mdb"));
        };
        acting->answer(vbYes);
        boxes = std::move(acting);
        bool ended = false;
        run(mnuDiscIDs_Click, [&](frmImportDiscID &window) {
            try {
                window.cmdImport_Click();
            } catch (const ProgramEnded &) {
                ended = true;
            }
            QVERIFY(window.cmdImport->isEnabled());
            other.reset();
            window.mnuReturn_Click();
        });
        QVERIFY2(!ended, qPrintable(boxTexts().join(u'\n')));
        QCOMPARE(boxTexts().size(), 2);
        QVERIFY2(boxTexts().at(1).contains("is in use by another program"), qPrintable(boxTexts().at(1)));
        QVERIFY(discIdOf("CD-3").isNull());
        QCOMPARE(crossReferences, QStringList{"1 " + OwnUPC + " 02012c01"});
    }

    void skipAndCancel()
    {
        boxes->answer(vbNo);
        boxes->answer(vbCancel);
        run(mnuDiscIDs_Click, [](frmImportDiscID &window) {
            window.cmdImport_Click();
            window.mnuReturn_Click();
        });
        QCOMPARE(boxes->boxes.size(), 2);
        QVERIFY(reader->devices().isEmpty());
        QVERIFY(drives->doorActions.isEmpty());
        QVERIFY(crossReferences.isEmpty());
    }

    void nothingToRecord()
    {
        cnZorvaks->Execute("UPDATE ZORVAK SET DiskID = '01020304'");
        run(mnuDiscIDs_Click, [](frmImportDiscID &window) {
            window.cmdImport_Click();
            QVERIFY(!window.frame().unloaded());
            QVERIFY(window.cmdImport->isEnabled());
            window.mnuReturn_Click();
        });
        QVERIFY(boxes->boxes.isEmpty());
    }

    void currentAlbumOnly()
    {
        reader->give({OneTrackDisc()});
        boxes->answer(vbNo);
        boxes->answer(vbYes);
        run(mnuDiscID_Click, [this](frmImportDiscID &window) {
            QCOMPARE(window.cmdImport->text().remove('&'), "Record DiscID");
            window.cmdImport_Click();
            // The last album done, the window has returned.
            QVERIFY(window.frame().unloaded());
        });
        // Every album with the current album's UPC, whether or not it has an identifier.
        QCOMPARE(boxTexts(), (QStringList{prompt("Rock", "Abel", "Alpha", "Tin Roof", SharedUPC),
                                          prompt("Rock", "Bo", "Beta", "Tin Roof", SharedUPC)}));
        QVERIFY(discIdOf("CD-1").isNull());
        QCOMPARE(discIdOf("CD-2"), QVariant("02012c01"));
    }

    void currentAlbumAlreadyRecorded()
    {
        showAlbum("CD-4");
        run(mnuDiscID_Click, [](frmImportDiscID &) { QFAIL("window opened"); });
        QCOMPARE(boxTexts(), QStringList{"The DiscID for this CD has already been recorded."});
        QCOMPARE(boxes->last().style, int(vbOKOnly | vbExclamation));
        QVERIFY(windowsShown->shownModal.isEmpty());
    }

    void noDriveOpensNoWindow()
    {
        drives->entries.clear();
        run(mnuDiscIDs_Click, [](frmImportDiscID &) { QFAIL("window opened"); });
        QCOMPARE(boxTexts(), QStringList{"No interfaces found."});
        QVERIFY(windowsShown->shownModal.isEmpty());
    }

    void printOpensTheReportMenu()
    {
        QStringList menus;
        windowSeams().reportMenu = [&menus] { menus << gReportForm; };
        gINIUField0 = "/dev/sr1";
        run(mnuDiscIDs_Click, [](frmImportDiscID &window) {
            QVERIFY(window.mnuPrint->isVisible());
            QVERIFY(ToolbarButton(&window, "return"));
            // Back from the report menu, the saved drive is selected again.
            {
                const QSignalBlocker quiet(window.cboDrv);
                window.cboDrv->setCurrentIndex(0);
            }
            ToolbarButton(&window, "print")->trigger();
            QCOMPARE(window.cboDrv->currentIndex(), 1);
            ToolbarButton(&window, "return")->trigger();
        });
        QCOMPARE(menus, QStringList{"frmImportDiscID"});
        QCOMPARE(windowsShown->unloaded, QStringList{"frmImportDiscID"});
    }
};

ZV_TEST_MAIN(TestImportDiscID)
#include "tst_importdiscid.moc"
