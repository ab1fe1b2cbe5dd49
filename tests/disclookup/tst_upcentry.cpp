// The UPC box of the main window's CD page, on a page of the test's and the delivered catalogue:
// the entry forms by length, the CD number and label taken from the UPC, the look-up offer with
// and without a cross-reference hit, the on-line record, and the refusal of a UPC catalogued
// before.
#include "core/appglobals.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/lookupservices.h"
#include "disclookup/upcentry.h"
#include "framework/frameworkglobals.h"
#include "framework/dialogresults.h"
#include "fakelookuphost.h"
#include "freedbsite.h"
#include "loopbackhttpserver.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "core/cataloguedb.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// The CD page as plain values; setting the UPC runs the change handling of a page being edited.
class FakePage : public UPCEntryPage {
public:
    // The page's state as plain fields, so each test sets the inputs and reads back what the UPC
    // handling changed.
    QString upc;
    bool upcLocked = false;
    QString cdNumberText;
    bool cdNumberLocked = false;
    QString label;
    QString disc;
    bool lookup = true;
    bool unknownManufacturer = false;
    bool importVisible = false;
    bool importEnabled = false;
    bool importMenuEnabled = false;
    int imports = 0;
    QString focus;
    QStringList statusTexts;
    // Taken once when the page is made, like a page that notes the refusals told so far as the
    // user enters it.
    int toldOnEntry = CatalogueRefusalsTold();

    QString upcCode() const override { return upc; }
    // The check runs only when the box holds exactly 12 characters, as the change handling of an
    // edited page does.
    void setUPCCode(const QString &text) override
    {
        upc = text;
        if (upc.size() == 12)
            ProcessUPCCode(*this, upc);
    }
    bool upcCodeLocked() const override { return upcLocked; }
    void focusUPCCode() override { focus = "txtUPCCode"; }
    int refusalsToldOnEntry() const override { return toldOnEntry; }
    QString cdNumber() const override { return cdNumberText; }
    void setCDNumber(const QString &text) override { cdNumberText = text; }
    void lockCDNumber() override { cdNumberLocked = true; }
    void focusTitle() override { focus = "txtTitle"; }
    QString labelName() const override { return label; }
    void setLabelName(const QString &text) override { label = text; }
    QString discID() const override { return disc; }
    bool autoLookup() const override { return lookup; }
    void setUnknownManufacturer() override { unknownManufacturer = true; }
    void setImportButton(bool visible, bool enabled) override
    {
        importVisible = visible;
        importEnabled = enabled;
    }
    void enableImport() override { importEnabled = importMenuEnabled = true; }
    void runImport() override { ++imports; }
    void showStatus(const QString &text) override { statusTexts << text; }

    // Typing: each character changes the box.
    void type(const QString &text)
    {
        for (const QChar c : text)
            setUPCCode(upc + c);
    }
};

// Offered when the cross-reference service returns nothing for the UPC.
const QString NotFound = QStringLiteral("UPC Information for this Disc was not found.\r\n"
                                        "Please Insert the CD in the CDROM Drive and \r\n"
                                        "press 'OK' to import the Disc information -or-\r\n"
                                        "press 'CANCEL' to enter information manually");

} // namespace

class TestUPCEntry : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<ScriptedMessages> boxes;
    // Each call to the cross-reference service as "mode upc discId", trimmed, so a call without a
    // disc ID ends at the UPC.
    QStringList crossReferences;
    // Returned for mode 0 calls; every other mode gets an empty string.
    QString crossReferenceAnswer;

    void addAlbum(const QString &cdNumber, const QString &upc)
    {
        cnZorvaks->Execute("INSERT INTO ZORVAK (CDNumber, UPCCode, Title) VALUES (?, ?, 'Old')", {cdNumber, upc});
    }

private slots:
    void init()
    {
        folder = std::make_unique<TestProgramFolder>();
        OpenCatalogue(folder->filePath("ZorvaksDB.mdb"));
        ResetFrameworkGlobals();
        ResetDiscLookupGlobals();
        boxes = std::make_unique<ScriptedMessages>();
        gMessageTitle = "CD Library";
        gFormIndex = FormIndexCD;
        gRecordMode[FormIndexCD] = RecordModeNew;
        crossReferences.clear();
        crossReferenceAnswer.clear();
        SetLookupServices({nullptr, nullptr,
                           [this](int mode, const QString &upc, const QString &discId) {
                               crossReferences << QStringLiteral("%1 %2 %3").arg(mode).arg(upc, discId).trimmed();
                               return mode == 0 ? crossReferenceAnswer : QString();
                           }});
        // The manufacturer row the UPC 012345678905 is expected to find; 099999999999 finds none.
        cnZorvaks->Execute("INSERT INTO UPCCodes (MFGCode, Manufacturer) VALUES ('12345', 'Harbour Records')");
    }
    void cleanup()
    {
        // Cleared first: the installed service captures this test object.
        SetLookupServices({});
        boxes.reset();
        cnZorvaks.reset();
        folder.reset();
    }

    // A 13-character entry starting "00" loses one leading zero; every other 13-character entry
    // stays as it is, and anything over 13 is refused and comes back empty.
    void entryForms_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("upc");
        QTest::addColumn<bool>("refused");
        QTest::newRow("EAN with two leading zeros") << "0012345678905" << "012345678905" << false;
        // Any other EAN names a product of its own: dropping a digit would give one that belongs to
        // no product (wrong check digit).
        QTest::newRow("European EAN") << "4006381333931" << "4006381333931" << false;
        QTest::newRow("EAN, second digit 0") << "5012345678900" << "5012345678900" << false;
        QTest::newRow("EAN, first 0, second 0 after another") << "0412345678901" << "0412345678901" << false;
        QTest::newRow("13 characters, letter first") << "A012345678901" << "A012345678901" << false;
        QTest::newRow("EAN, second digit not 0") << "4912345678904" << "4912345678904" << false;
        QTest::newRow("UPC-A") << "012345678905" << "012345678905" << false;
        QTest::newRow("short") << "01234" << "01234" << false;
        QTest::newRow("empty") << "" << "" << false;
        QTest::newRow("14 characters") << "01234567890512" << "" << true;
        QTest::newRow("scanner's 48 characters") << QString(48, u'7') << "" << true;
        QTest::newRow("49 characters") << QString(49, u'7') << "" << true;
    }
    void entryForms()
    {
        QFETCH(QString, entry);
        QFETCH(QString, upc);
        QFETCH(bool, refused);
        // Starts at the opposite of the expected value, so each row proves the function sets the
        // flag itself.
        bool wasRefused = !refused;
        QCOMPARE(NormalizeUPCEntry(entry, &wasRefused), upc);
        QCOMPARE(wasRefused, refused);
    }

    void tooLongEntryIsEmptiedWithABeep()
    {
        FakePage page;
        page.upc = "01234567890512";
        // The status text comes before the length check, so it is shown even for an entry that is
        // refused.
        txtUPCCode_LostFocus(page);
        QCOMPARE(page.upc, QString());
        QCOMPARE(boxes->beeps, 1);
        QCOMPARE(page.focus, "txtUPCCode");
        QCOMPARE(page.cdNumberText, QString());
        QVERIFY(boxes->boxes.isEmpty());
        QCOMPARE(page.statusTexts.first(), "Processing UPC Code...");
    }

    void newAlbumTakesCDNumberAndLabel()
    {
        FakePage page;
        // Without the look-up check mark, the UPC only supplies the CD number and label.
        page.lookup = false;
        page.upc = "0012345678905";
        txtUPCCode_LostFocus(page);
        QCOMPARE(page.upc, "012345678905");
        QCOMPARE(page.cdNumberText, "012345678905");
        QVERIFY(page.cdNumberLocked);
        QCOMPARE(page.focus, "txtTitle");
        QCOMPARE(page.label, "Harbour Records");
        QVERIFY(!page.unknownManufacturer);
        // The 12-character form went through the catalogue check, which offered the import.
        QVERIFY(page.importMenuEnabled);
        // Without the check mark no look-up is offered.
        QVERIFY(boxes->boxes.isEmpty());
        QVERIFY(crossReferences.isEmpty());
    }

    void unknownManufacturerIsMarked()
    {
        FakePage page;
        page.lookup = false;
        page.upc = "099999999999";
        txtUPCCode_LostFocus(page);
        QCOMPARE(page.label, QString());
        QVERIFY(page.unknownManufacturer);
    }

    void crossReferenceHitFillsFromFreedb()
    {
        FakePage page;
        page.upc = "012345678905";
        page.importVisible = page.importEnabled = true;
        crossReferenceAnswer = "02012c01";
        // The registry file is kept in the test folder, so settings written during the look-up go
        // to the copy.
        SetRegistryFile(HKEY_CURRENT_USER, folder->filePath("registry.ini"));
        LoopbackHttpServer site;
        site.setResponse(OneTrackRequest, OneTrackPage);
        SetFreedbSite(site.url("/"), 1);
        FakeLookupHost host;
        host.cd = "012345678905";
        // OK answers the look-up question; the cross-reference hit "02012c01" is then looked up on
        // the site, and the disc ID is left in gMessageText.
        boxes->answer(vbOK);
        txtUPCCode_LostFocus(page);
        QCOMPARE(boxes->last().text, "Look up Disc Information for this UPC '012345678905'?");
        QCOMPARE(boxes->last().style, int(vbOKCancel | vbQuestion));
        QCOMPARE(site.requests, QStringList{OneTrackRequest});
        QCOMPARE(host.boxes.title, "Tides");
        QCOMPARE(gMessageText, "02012c01");
        QCOMPARE(crossReferences, QStringList{"0 012345678905"});
        // A hit fills the album from the site, so the import button is hidden and disabled, the
        // import never runs and the look-up is not flagged as done.
        QVERIFY(!page.importVisible);
        QVERIFY(!page.importEnabled);
        QVERIFY(!gDiscLookupDone);
        QCOMPARE(page.imports, 0);
    }

    void notFoundOffersTheImport_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK imports from the drive") << int(vbOK);
        QTest::newRow("Cancel leaves the button") << int(vbCancel);
    }
    void notFoundOffersTheImport()
    {
        QFETCH(int, answer);
        FakePage page;
        page.upc = "012345678905";
        // Two answers queued: the first OK answers the look-up question, the second answers
        // NotFound, since the service returns nothing here.
        boxes->answer(vbOK);
        boxes->answer(answer);
        txtUPCCode_LostFocus(page);
        QCOMPARE(boxes->boxes.size(), 2);
        QCOMPARE(boxes->last().text, NotFound);
        QCOMPARE(boxes->last().style, int(vbOKCancel | vbQuestion));
        QVERIFY(page.statusTexts.contains(NotFound));
        // OK runs the import once; Cancel leaves the button visible and enabled for later.
        QCOMPARE(page.imports, answer == vbOK ? 1 : 0);
        QCOMPARE(page.importVisible && page.importEnabled, answer == vbCancel);
        QVERIFY(gDiscLookupDone);
    }

    void declinedLookupChangesNothing()
    {
        FakePage page;
        page.upc = "012345678905";
        // Cancel to the first question stops before the cross-reference service is asked and
        // without an hourglass.
        boxes->answer(vbCancel);
        txtUPCCode_LostFocus(page);
        QCOMPARE(boxes->boxes.size(), 1);
        QVERIFY(crossReferences.isEmpty());
        QVERIFY(!gDiscLookupDone);
        QVERIFY(!boxes->hourglass);
    }

    void modifyRecordsThePairOnLine()
    {
        gRecordMode[FormIndexCD] = RecordModeModify;
        FakePage page;
        // In modify mode an 11-character UPC is recorded on line with the disc ID as mode 1, and
        // the label the page already has is kept.
        page.upc = "01234567890";
        page.cdNumberText = "CD-7";
        page.label = "Own Label";
        page.disc = "370fce16";
        txtUPCCode_LostFocus(page);
        QCOMPARE(crossReferences, QStringList{"1 01234567890 370fce16"});
        QCOMPARE(page.label, "Own Label");
        QVERIFY(boxes->boxes.isEmpty());
        // A locked UPC box, or a code under ten characters, records nothing.
        crossReferences.clear();
        page.upcLocked = true;
        txtUPCCode_LostFocus(page);
        page.upcLocked = false;
        // Nine characters, under the ten needed to record.
        page.upc = "012345678";
        txtUPCCode_LostFocus(page);
        QVERIFY(crossReferences.isEmpty());
    }

    void catalogedBeforeIsRefused()
    {
        // The album's CD number equals its UPC, as a new album gets from the UPC.
        addAlbum("012345678905", "012345678905");
        FakePage page;
        page.cdNumberText = "012345678905";
        // The refusal fires on the twelfth character, and it empties both the UPC and the CD
        // number taken from it.
        page.type("012345678905");
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(boxes->last().text,
                 "This CD has been cataloged before.\r\nPlease enter a new UPC Code or cancel the add function.");
        QCOMPARE(boxes->last().style, int(vbOKOnly | vbExclamation));
        QCOMPARE(page.upc, QString());
        QCOMPARE(page.cdNumberText, QString());
        QCOMPARE(page.focus, "txtUPCCode");
        QCOMPARE(page.statusTexts.last(), "012345678905 has been previously cataloged!");
        QVERIFY(!page.importMenuEnabled);
        // Leaving the emptied box offers no look-up.
        txtUPCCode_LostFocus(page);
        QCOMPARE(boxes->boxes.size(), 1);
    }

    void catalogedUPCKeepsAnotherCDNumber()
    {
        addAlbum("CD-1", "012345678905");
        FakePage page;
        page.cdNumberText = "CD-2";
        // When the page's CD number differs from the UPC, the refusal empties the UPC but keeps
        // the CD number.
        ProcessUPCCode(page, "012345678905");
        QCOMPARE(boxes->boxes.size(), 1);
        QCOMPARE(page.cdNumberText, "CD-2");
        QCOMPARE(page.upc, QString());
    }

    void albumsOwnUPCIsNoRepeat()
    {
        addAlbum("CD-1", "012345678905");
        gRecordMode[FormIndexCD] = RecordModeModify;
        FakePage page;
        page.cdNumberText = "CD-1";
        page.type("012345678905");
        QVERIFY(boxes->boxes.isEmpty());
        QVERIFY(page.importMenuEnabled);
        // The count leaves out the album whose CD number is given, so an album's own UPC is no
        // repeat; a quote inside the UPC counts nothing.
        QCOMPARE(CatalogedUPCCount("012345678905"), 1);
        QCOMPARE(CatalogedUPCCount("012345678905", "CD-1"), 0);
        QCOMPARE(CatalogedUPCCount("0123'45678905"), 0);
    }
};

ZV_TEST_MAIN(TestUPCEntry)
#include "tst_upcentry.moc"
