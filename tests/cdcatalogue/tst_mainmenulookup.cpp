// The main window's side of the disc look-up, on the real widgets: the freedb look-up filling the
// CD page from a loopback web site, the UPC box of a new album (typed, then left), the refusal of
// a catalogued UPC at its twelfth character, a menu that borrows the keyboard from the UPC box, the
// look-up switch, Modify's offer, and the import button and menu item.
#include "cataloguefault.h"
#include "cdcatalogue/cdpage.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/freedblookup.h"
#include "disclookup/lookupservices.h"
#include "fakedrives.h"
#include "framework/dialogresults.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/lookuppages.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "freedbsite.h"
#include "keyboardtypist.h"
#include "loopbackhttpserver.h"
#include "mainmenufixture.h"
#include "menuglance.h"
#include "platform/adodb.h"
#include "platform/qtmessages.h"
#include "testmain.h"
#include "windowcontrols.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <utility>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

const QString NewUPC = QStringLiteral("071234567890");

int trackRows(const QString &cdNumber)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT COUNT(*) FROM CDTitles WHERE CDNumber = ?"), *cnZorvaks, adOpenStatic,
            adLockReadOnly, {cdNumber});
    return rs.Fields(0).toInt();
}

} // namespace

class TestMainMenuLookup : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<MainMenuFixture> fixture;
    std::unique_ptr<LoopbackHttpServer> site;
    std::shared_ptr<FakeDrives> drives;
    QStringList crossReferences;
    QString crossReferenceAnswer;

    MainMenu &window() { return fixture->window(); }
    CDPage &page() { return *NamedChild<CDPage>(window(), "PageCD"); }
    // A text box of the window, by its name.
    QLineEdit *textBox(const QString &name) { return NamedChild<QLineEdit>(window(), name); }

    QStringList boxTexts() const
    {
        QStringList texts;
        for (const ShownBox &box : fixture->messages.boxes)
            texts << box.text;
        return texts;
    }

    // The CD page of the shown window, blank and editable for a new album.
    void startNewAlbum()
    {
        MainMenu &w = window();
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        gFormIndex = FormIndexCD;
        RecordModeOf(FormIndexCD) = RecordModeNew;
        ClearFormFields(&w, FormIndexCD);
        EnableDisableFormFields(&w, true, FormIndexCD);
        textBox("txtUPCCode")->setFocus();
        fixture->messages.boxes.clear();
    }

    // Types the UPC and leaves the box with Tab; the box's handler runs once the focus has moved.
    void typeUPCAndLeave(const QString &upc)
    {
        QTest::keyClicks(textBox("txtUPCCode"), upc);
        QTest::keyClick(textBox("txtUPCCode"), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

private slots:
    void init()
    {
        fixture = std::make_unique<MainMenuFixture>();
        fixture->addAlbums();
        fixture->exec(
            QStringLiteral("INSERT INTO UPCCodes (MFGCode, Manufacturer) VALUES ('71234', 'Harbour Records')"));
        ResetDiscLookupGlobals();
        site = std::make_unique<LoopbackHttpServer>();
        site->setResponse(OneTrackRequest, OneTrackPage);
        SetFreedbSite(site->url(QStringLiteral("/")), 5);
        drives = std::make_shared<FakeDrives>();
        drives->entries = {QStringLiteral("/dev/sr0")};
        drives->cdDevices = drives->entries;
        crossReferences.clear();
        crossReferenceAnswer.clear();
        SetLookupServices(
            {drives, std::make_shared<TocReader>(), [this](int mode, const QString &upc, const QString &discId) {
                 crossReferences << QStringLiteral("%1 %2 %3").arg(mode).arg(upc, discId).trimmed();
                 return mode == 0 ? crossReferenceAnswer : QString();
             }});
        fixture->load();
    }
    void cleanup()
    {
        SetLookupServices({});
        fixture.reset();
        site.reset();
        QVERIFY(!discLookupHost());
    }

    void lookUpFillsTheCDPage()
    {
        QVERIFY(discLookupHost());
        const QString cdNumber = textBox("txtCDNumber")->text();
        QVERIFY(!cdNumber.isEmpty());
        const int before = trackRows(cdNumber);
        QCOMPARE(getFreeDBEntry(QStringLiteral("02012c01")), QStringLiteral("02012c01"));
        QCOMPARE(site->requests, QStringList{OneTrackRequest});
        QCOMPARE(textBox("txtTitle")->text(), QStringLiteral("Tides"));
        QCOMPARE(textBox("txtCompSort")->text(), QStringLiteral("Harbour"));
        QCOMPARE(textBox("txtTracks")->text(), QStringLiteral("1"));
        QCOMPARE(textBox("txtTotalTime_0")->text(), QStringLiteral("5:00"));
        QCOMPARE(textBox("txtReleaseDate")->text(), QStringLiteral("2001"));
        QCOMPARE(textBox("txtDiscID")->text(), QStringLiteral("02012c01"));
        QCOMPARE(NamedChild<QComboBox>(window(), "cboType")->currentText(), QStringLiteral("Rock"));
        QCOMPARE(trackRows(cdNumber), before + 1);
    }

    void newAlbumFromItsUPC()
    {
        startNewAlbum();
        crossReferenceAnswer = QStringLiteral("02012c01");
        fixture->messages.answer(vbOK);
        typeUPCAndLeave(NewUPC);

        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Look up Disc Information for this UPC '%1'?").arg(NewUPC)});
        QCOMPARE(crossReferences, QStringList{QStringLiteral("0 ") + NewUPC});
        QCOMPARE(textBox("txtCDNumber")->text(), NewUPC);
        QVERIFY(textBox("txtCDNumber")->isReadOnly());
        QCOMPARE(textBox("txtLabelName")->text(), QStringLiteral("Harbour Records"));
        QVERIFY(!page().unknownManufacturer());
        QCOMPARE(textBox("txtTitle")->text(), QStringLiteral("Tides"));
        QCOMPARE(textBox("txtDiscID")->text(), QStringLiteral("02012c01"));
        QCOMPARE(trackRows(NewUPC), 1);
        QVERIFY(NamedChild<QPushButton>(window(), "cmdImport")->isHidden());
        QVERIFY(!gDiscLookupDone);
        QCOMPARE(QApplication::focusWidget(), textBox("txtTitle"));
    }

    void notFoundOffersTheImport_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK opens the import window") << int(vbOK);
        QTest::newRow("Cancel leaves the import button") << int(vbCancel);
    }
    void notFoundOffersTheImport()
    {
        QFETCH(int, answer);
        startNewAlbum();
        fixture->messages.answer(vbOK);
        fixture->messages.answer(answer);
        typeUPCAndLeave(NewUPC);

        QCOMPARE(fixture->messages.boxes.size(), 2);
        QVERIFY(fixture->messages.last().text.endsWith(QStringLiteral("press 'CANCEL' to enter information manually")));
        QCOMPARE(fixture->windows.shownModal,
                 answer == vbOK ? QStringList{QStringLiteral("frmImportTracks")} : QStringList());
        if (answer == vbOK)
            QCOMPARE(gCurrentCDNumber, NewUPC);
        else
            QVERIFY(NamedChild<QPushButton>(window(), "cmdImport")->isVisibleTo(&window()) &&
                    NamedChild<QPushButton>(window(), "cmdImport")->isEnabled());
        QVERIFY(gDiscLookupDone);
    }

    // The user types the UPC, Tab and the title on at a slow typist's pace, without looking, as
    // the look-up question opens: the typing goes on without a pause, so the title is its box's,
    // blank and all, and answers nothing. The key typed after reading answers the question.
    void titleTypedOnThroughTheLookUpQuestionReachesItsBox()
    {
        startNewAlbum();
        gFrameworkPauses.statusText = 150;
        QtMessages realBoxes;
        Messages *scripted = &messages();
        setMessages(&realBoxes);
        MessageBoxUser user(QChar(0x1b)); // Escape: Cancel
        KeyboardTypist::type(NewUPC + QStringLiteral("\tQuiet Hours"), 0, 200);
        QTRY_COMPARE(user.answered, 1);
        QTRY_COMPARE(textBox("txtTitle")->text(), QStringLiteral("Quiet Hours"));
        setMessages(scripted);
        QVERIFY(textBox("txtTitle")->hasFocus());
        QCOMPARE(crossReferences, QStringList()); // Cancel: nothing looked up
        QCOMPARE(textBox("txtCDNumber")->text(), NewUPC);
        QCOMPARE(textBox("txtLabelName")->text(), QStringLiteral("Harbour Records"));
    }

    // The UPC box left by Tab or by the title caption's Alt+I, a pause while the look-up question
    // opens after the status pauses of the leave, then the title at 100 ms a key. Both move on to
    // the title as typing does, so the title begun within a second of the question's showing is
    // its box's, whole; it answers nothing and nothing is looked up.
    void titleTypedAfterAPauseAtTheFieldChange_data()
    {
        QTest::addColumn<QChar>("moveOn");
        QTest::addColumn<int>("pauseMs");
        QTest::newRow("Tab, 0.6 s") << QChar(u'\t') << 600;
        QTest::newRow("Tab, 1.0 s") << QChar(u'\t') << 1000;
        QTest::newRow("Alt+I, 0.6 s") << KeyboardTypist::altLetter('i') << 600;
        QTest::newRow("Alt+I, 1.0 s") << KeyboardTypist::altLetter('i') << 1000;
    }
    void titleTypedAfterAPauseAtTheFieldChange()
    {
        QFETCH(QChar, moveOn);
        QFETCH(int, pauseMs);
        startNewAlbum();
        gFrameworkPauses.statusText = 150;
        QtMessages realBoxes;
        Messages *scripted = &messages();
        setMessages(&realBoxes);
        // Escape (Cancel), which answers at any moment, as soon as the title is typed.
        MessageBoxUser user(QChar(0x1b), 100);
        const QString keys = NewUPC + moveOn + QStringLiteral("Lantern Bay");
        KeyboardTypist::type(keys, int(NewUPC.size()), 100, NewUPC.size() + 1, pauseMs);
        QTRY_COMPARE(user.answered, 1);
        QTRY_COMPARE(textBox("txtTitle")->text(), QStringLiteral("Lantern Bay"));
        setMessages(scripted);
        QCOMPARE(crossReferences, QStringList());
        QCOMPARE(user.answered, 1);
        QVERIFY(textBox("txtTitle")->hasFocus());
    }

    // A menu opened from the keyboard borrows the keyboard from the UPC box for the menu bar: the
    // box is not left, so no look-up is offered until Tab leaves it.
    void aMenuFromTheKeyboardDoesNotLeaveTheUPCBox()
    {
        startNewAlbum();
        QLineEdit *upc = textBox("txtUPCCode");
        QTest::keyClicks(upc, NewUPC);
        fixture->messages.answer(vbCancel);
        QTest::keyClick(&window(), Qt::Key_V, Qt::AltModifier);
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTest::keyClick(window().menuBar(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        QCOMPARE(boxTexts(), QStringList());
        // The offscreen display gives the window no keyboard back from a menu; a desktop's does.
        QApplication::setActiveWindow(&window());
        QTRY_VERIFY(upc->hasFocus());
        QTest::keyClick(upc, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("Look up Disc Information for this UPC '%1'?").arg(NewUPC)});
    }

    // Alt tapped in the UPC box gives the menu bar the keyboard; a click or a caption's Alt+letter
    // then takes it to another field: the UPC box is left then, and asks its look-up once.
    void upcBoxLeftByWayOfTheMenuBar_data()
    {
        QTest::addColumn<bool>("click"); // else the title caption's Alt+letter
        QTest::newRow("a click into the title") << true;
        QTest::newRow("the title's Alt+I") << false;
    }
    void upcBoxLeftByWayOfTheMenuBar()
    {
        QFETCH(bool, click);
        startNewAlbum();
        QLineEdit *upc = textBox("txtUPCCode");
        QLineEdit *title = textBox("txtTitle");
        QTest::keyClicks(upc, NewUPC);
        fixture->messages.answer(vbCancel);
        TapAlt(&window());
        QCOMPARE(boxTexts(), QStringList());
        if (click)
            QTest::mouseClick(title, Qt::LeftButton);
        else
            QTest::keyClick(KeyboardHolder(&window()), Qt::Key_I, Qt::AltModifier);
        const QStringList asked{QStringLiteral("Look up Disc Information for this UPC '%1'?").arg(NewUPC)};
        QTRY_COMPARE(boxTexts(), asked);
        QTRY_VERIFY(title->hasFocus());
        QTest::keyClick(title, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(boxTexts(), asked);
        QCOMPARE(upc->text(), NewUPC);
    }

    // The MP3 box ticked by its caption's Alt+M straight after the UPC: the UPC box is left first,
    // as a click on the box leaves it. An entry too long for a UPC is refused there (a beep, the box
    // emptied and given the keyboard back), so the MP3 box is not ticked; a UPC is looked up first
    // (the question answered), then the box is ticked.
    void mp3BoxTickedByItsCaptionLeavesTheUPCBoxFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("upcLeft");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("too long for a UPC") << "07123456789012" << "" << QStringList() << false;
        QTest::newRow("a UPC, looked up first")
            << NewUPC << NewUPC
            << QStringList{QStringLiteral("Look up Disc Information for this UPC '%1'?").arg(NewUPC)} << true;
    }
    void mp3BoxTickedByItsCaptionLeavesTheUPCBoxFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QString, upcLeft);
        QFETCH(QStringList, asked);
        QFETCH(bool, ticked);
        startNewAlbum();
        // The album has its number: the UPC's leave keeps the keyboard where it went.
        textBox("txtCDNumber")->setText(QStringLiteral("A900"));
        auto *mp3 = NamedChild<QCheckBox>(window(), "chkMP3");
        QVERIFY(mp3->isEnabled() && !mp3->isChecked());
        fixture->messages.answer(vbCancel);
        KeyboardTypist::type(typed + KeyboardTypist::altLetter('m'), 0, 60);
        QTRY_COMPARE(QApplication::focusWidget(), ticked ? static_cast<QWidget *>(mp3) : textBox("txtUPCCode"));
        QTRY_COMPARE(textBox("txtUPCCode")->text(), upcLeft);
        QTRY_COMPARE(mp3->isChecked(), ticked);
        QCOMPARE(boxTexts(), asked);
        // Nothing is ticked later.
        QTest::qWait(300);
        QCOMPARE(mp3->isChecked(), ticked);
    }

    // An EAN, Tab and the next entry typed at a typist's pace. An EAN that holds a UPC-A gives the
    // album that UPC as its CD number and sends the keys on to the title; a European EAN is kept as
    // typed, so the CD number is left to the user, in the box that Tab reached.
    void eanTypedAndLeft_data()
    {
        QTest::addColumn<QString>("ean");
        QTest::addColumn<QString>("upc");
        QTest::addColumn<QString>("cdNumber");
        QTest::addColumn<QString>("title");
        QTest::newRow("holding a UPC-A") << "0071234567890" << NewUPC << NewUPC << "E-1";
        QTest::newRow("European") << "4006381333931" << "4006381333931" << "E-1" << "";
    }
    void eanTypedAndLeft()
    {
        QFETCH(QString, ean);
        QFETCH(QString, upc);
        QFETCH(QString, cdNumber);
        QFETCH(QString, title);
        MainAction(window(), "mnuCDLookup")->trigger();
        startNewAlbum();
        KeyboardTypist::type(ean + QStringLiteral("\tE-1"), 0, 60);
        QTRY_COMPARE(textBox("txtCDNumber")->text(), cdNumber);
        QTRY_COMPARE(textBox("txtTitle")->text(), title);
        QCOMPARE(textBox("txtUPCCode")->text(), upc);
        QCOMPARE(fixture->messages.boxes.size(), 0);
    }

    void catalogedUPCIsRefusedAtItsTwelfthCharacter()
    {
        startNewAlbum();
        QTest::keyClicks(textBox("txtCDNumber"), QStringLiteral("012345678905"));
        textBox("txtUPCCode")->setFocus();
        QTest::keyClicks(textBox("txtUPCCode"), QStringLiteral("012345678905"));
        QCOMPARE(boxTexts(), QStringList{QStringLiteral("This CD has been cataloged before.\r\n"
                                                        "Please enter a new UPC Code or cancel the add function.")});
        QCOMPARE(textBox("txtUPCCode")->text(), QString());
        QCOMPARE(textBox("txtCDNumber")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), textBox("txtUPCCode"));
        QCOMPARE(StatusText(window()), QStringLiteral("012345678905 has been previously cataloged!"));
        // Leaving the emptied box offers nothing.
        QTest::keyClick(textBox("txtUPCCode"), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(fixture->messages.boxes.size(), 1);
    }

    void switchedOffLookupOffersNothing()
    {
        MainAction(window(), "mnuCDLookup")->trigger();
        QVERIFY(!MainAction(window(), "mnuCDLookup")->isChecked());
        startNewAlbum();
        // A thirteen-digit EAN with a zero second is the UPC-A code behind it.
        typeUPCAndLeave(QStringLiteral("0") + NewUPC);
        QCOMPARE(textBox("txtUPCCode")->text(), NewUPC);
        QCOMPARE(textBox("txtCDNumber")->text(), NewUPC);
        QCOMPARE(textBox("txtLabelName")->text(), QStringLiteral("Harbour Records"));
        QVERIFY(fixture->messages.boxes.isEmpty());
        QVERIFY(crossReferences.isEmpty());
        MainAction(window(), "mnuCDLookup")->trigger();
        QVERIFY(MainAction(window(), "mnuCDLookup")->isChecked());
    }

    void modifyOffersTheLookup()
    {
        // An album with a UPC and no tracks, as Modify leaves it: the UPC box locked.
        textBox("txtUPCCode")->setText(NewUPC);
        NamedChild<QLabel>(window(), "imgMore_0")->hide();
        RecordModeOf(FormIndexCD) = RecordModeModify;
        fixture->messages.answer(vbOK);
        fixture->messages.answer(vbCancel);
        page().ModifyDiscLookup();
        QCOMPARE(crossReferences, QStringList{QStringLiteral("0 ") + NewUPC});
        QVERIFY(fixture->messages.last().text.endsWith(QStringLiteral("press 'CANCEL' to skip operation")));
        QVERIFY(NamedChild<QPushButton>(window(), "cmdImport")->isVisibleTo(&window()) &&
                NamedChild<QPushButton>(window(), "cmdImport")->isEnabled());
        QVERIFY(gDiscLookupDone);

        // An album with tracks, or the switch off, offers nothing.
        fixture->messages.boxes.clear();
        NamedChild<QLabel>(window(), "imgMore_0")->show();
        page().ModifyDiscLookup();
        NamedChild<QLabel>(window(), "imgMore_0")->hide();
        MainAction(window(), "mnuCDLookup")->setChecked(false);
        page().ModifyDiscLookup();
        QVERIFY(fixture->messages.boxes.isEmpty());
    }

    // Modify's look-up that finds the disc while another program holds the catalogue: the tracks
    // are refused in words, the album stays in Modify and nothing of the disc is stored.
    void modifyLookupOnACatalogueInUse()
    {
        textBox("txtUPCCode")->setText(NewUPC);
        NamedChild<QLabel>(window(), "imgMore_0")->hide();
        RecordModeOf(FormIndexCD) = RecordModeModify;
        crossReferenceAnswer = QStringLiteral("02012c01");
        const QString cdNumber = textBox("txtCDNumber")->text();
        const int before = trackRows(cdNumber);
        fixture->messages.answer(vbOK);
        bool ended = false;
        {
            const CatalogueFault other(QStringLiteral("locked"), fixture->folder().filePath("ZorvaksDB.mdb"));
            try {
                page().ModifyDiscLookup();
            } catch (const ProgramEnded &) {
                ended = true;
            }
        }
        QVERIFY2(!ended, qPrintable(boxTexts().join(u'\n')));
        QCOMPARE(boxTexts().size(), 2);
        QVERIFY2(boxTexts().at(1).contains(QStringLiteral("is in use by another program")),
                 qPrintable(boxTexts().at(1)));
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeModify));
        QCOMPARE(trackRows(cdNumber), before);
    }

    void importButtonAndMenuItemOpenTheImportWindow()
    {
        window().show();
        textBox("txtTracks")->clear();
        NamedChild<QPushButton>(window(), "cmdImport")->show();
        NamedChild<QPushButton>(window(), "cmdImport")->setEnabled(true);
        QTest::mouseClick(NamedChild<QPushButton>(window(), "cmdImport"), Qt::LeftButton);
        MainAction(window(), "mnuImport")->setEnabled(true);
        MainAction(window(), "mnuImport")->trigger();
        QCOMPARE(fixture->windows.shownModal, QStringList(2, QStringLiteral("frmImportTracks")));
        QCOMPARE(gCurrentCDNumber, textBox("txtCDNumber")->text());
    }

    // Back from a window opened over an album being changed (the track import, also inside Save,
    // the tape, LP copy and disc-ID windows), the main window's messages carry its own title
    // again; the album stays in its edit, and Save shows it again.
    void titleBackAfterWindowsDuringAnEdit()
    {
        MainMenu &w = window();
        w.show();
        w.RecordData(3);
        QCOMPARE(textBox("txtCDNumber")->text(), QStringLiteral("A200"));
        w.mnuModify_Click();
        QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeModify));
        // A recording window shows instead of the main window; the user returns from it.
        const auto returnFrom = [](const char *name) {
            return [name] {
                QWidget *shown = nullptr;
                for (QWidget *top : QApplication::topLevelWidgets())
                    if (top->objectName() == QLatin1String(name) && top->isVisible())
                        shown = top;
                QVERIFY2(shown, name);
                QCOMPARE(gMessageTitle == QStringLiteral("Zorvak"), false);
                ToolbarButton(shown, QStringLiteral("return"))->trigger();
            };
        };
        const QList<QPair<const char *, std::function<void()>>> windows{
            {"mnuDiscID", {}}, {"mnuCreateTape", returnFrom("frmCreateTape")}, {"mnuCreateCD", returnFrom("frmCreateCD")}};
        fixture->windows.shownModal.clear();
        w.cmdImport_Click();
        QCOMPARE(fixture->windows.shownModal, QStringList{QStringLiteral("frmImportTracks")});
        QCOMPARE(gMessageTitle, QStringLiteral("Zorvak"));
        for (const auto &[item, back] : windows) {
            MainAction(w, item)->trigger();
            if (back)
                back();
            QVERIFY2(w.isVisible(), item);
            QVERIFY2(gMessageTitle == QStringLiteral("Zorvak"), qPrintable(item + (": " + gMessageTitle)));
            QCOMPARE(RecordModeOf(FormIndexCD), int(RecordModeModify));
        }
        // Save asks for the disc identifier; the import runs and Save goes on under this title.
        fixture->messages.clear();
        fixture->windows.shownModal.clear();
        fixture->messages.answer(vbYes);
        w.mnuSave_Click();
        QCOMPARE(fixture->windows.shownModal, QStringList{QStringLiteral("frmImportTracks")});
        QCOMPARE(fixture->messages.last().text, QStringLiteral("This CD does not contain any 'My CD' information"));
        QCOMPARE(fixture->messages.last().title, QStringLiteral("Zorvak"));
        // The windows set up meanwhile left the album to come back to: the one saved shows.
        QCOMPARE(textBox("txtCDNumber")->text(), QStringLiteral("A200"));
    }

    void discIdToolsItemsOpenTheRecordingWindow()
    {
        MainAction(window(), "mnuDiscIDs")->trigger();
        MainAction(window(), "mnuDiscID")->trigger();
        QCOMPARE(fixture->windows.shownModal, QStringList(2, QStringLiteral("frmImportDiscID")));
    }
};

ZV_TEST_MAIN(TestMainMenuLookup)
#include "tst_mainmenulookup.moc"
