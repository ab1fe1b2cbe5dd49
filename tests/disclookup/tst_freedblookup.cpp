/*
 * Tests getFreeDBEntry: it asks for the disc page of a disc identifier at the freedb address held
 * in the machine registry file, fills the look-up host's album boxes and category, writes the
 * tracks into CDTitles of the catalogue, and passes the result to the cross-reference. init opens
 * the control database and a copy of the catalogue, starts a loopback web server and points the
 * freedb address at it with a time-out of 1. FakeLookupHost registers itself as the look-up host
 * for as long as it lives. Fixture pages are served under RequestPath, chooser windows are driven
 * through m_windows' onShowModal, box answers are queued on m_messages, and trackRows reads back
 * the rows written.
 */
#include "buttonnames.h"
#include "cataloguefault.h"
#include "closebox.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/registry.h"
#include "disclookup/disclookupglobals.h"
#include "disclookup/freedblookup.h"
#include "disclookup/frmselectcdtitle.h"
#include "fakelookuphost.h"
#include "freedbsite.h"
#include "fakemainwindow.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "loopbackhttpserver.h"
#include "opencatalogue.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {
// The identifier used in every test. getFreeDBEntry returns it when an import succeeds and an
// empty string otherwise.
const QString DiscId = QStringLiteral("9a0b8c0c");
const QString RequestPath = QStringLiteral("/freedb_discid_check.php?discid=9a0b8c0c");

// A fixture page with CR LF line ends, or LF alone.
QByteArray fixturePage(const QString &name, bool crLf = true)
{
    QFile file(TestProgramFolder::testDataDir() + u'/' + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture page");
    // Line ends are first turned into LF so that the second replace gives exactly one CR LF per
    // line, whatever ends the file has. Without that step, CR LF would become CR CR LF.
    QByteArray page = file.readAll().replace("\r\n", "\n");
    return crLf ? page.replace("\n", "\r\n") : page;
}

// A null time reads as "-". For example, the Long Suite row has no TrackTime.
QString timeText(const QVariant &value)
{
    return value.isNull() ? QStringLiteral("-") : value.toTime().toString(QStringLiteral("hh:mm:ss"));
}

// The album's track rows as "disc|track|name|artist|time|true time|upc".
QStringList trackRows(const QString &cdNumber)
{
    Recordset rs;
    // Sorting by disc and then by track places the rows of a second import, which are disc 2,
    // after those of the first.
    rs.Open(QStringLiteral("SELECT * FROM CDTitles WHERE CDNumber = ? ORDER BY DiscNumber, TrackNumber"), *cnZorvaks,
            adOpenStatic, adLockReadOnly, {cdNumber});
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows << QStringList{rs.Fields(QStringLiteral("DiscNumber")).toString(),
                            rs.Fields(QStringLiteral("TrackNumber")).toString(),
                            rs.Fields(QStringLiteral("SelectionName")).toString(),
                            rs.Fields(QStringLiteral("SelectionArtist")).toString(),
                            timeText(rs.Fields(QStringLiteral("TrackTime"))),
                            timeText(rs.Fields(QStringLiteral("NewTrackTime"))),
                            rs.Fields(QStringLiteral("UPCCode")).toString()}
                    .join(u'|');
    return rows;
}
} // namespace

// The freedb look-up against a loopback web site serving fixture pages, importing into a copy of
// the delivered catalogue.
class TestFreedbLookup : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<RecordingWindows> m_windows;
    std::unique_ptr<FakeMainWindowFactory> m_mainWindow;
    std::unique_ptr<LoopbackHttpServer> m_site;
    std::unique_ptr<FakeLookupHost> m_host;

    // Only RequestPath is given this page; the other tests set other answers on m_site themselves.
    void serve(const QByteArray &page) { m_site->setResponse(RequestPath, page); }

private slots:
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        SetRegistryFile(HKEY_CURRENT_USER, m_folder->filePath(QStringLiteral("registry.ini")));
        m_messages = std::make_unique<ScriptedMessages>();
        m_windows = std::make_unique<RecordingWindows>();
        m_mainWindow = std::make_unique<FakeMainWindowFactory>();
        // The chooser reads its field rules from the control database.
        QCOMPARE(OpenControlDatabase(), 0);
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        OpenCatalogue(m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
        m_site = std::make_unique<LoopbackHttpServer>();
        m_host = std::make_unique<FakeLookupHost>();
        ResetFrameworkGlobals();
        gFrameworkPauses = {0, 0};
        ResetDiscLookupGlobals();
        // Written after m_site has started, because the address includes the server's port.
        SetFreedbSite(m_site->url(QStringLiteral("/")), 1);
    }
    void cleanup()
    {
        // The host is destroyed first; its destructor clears the look-up host registration before
        // the rest is torn down.
        m_host.reset();
        m_site.reset();
        m_mainWindow.reset();
        m_windows.reset();
        m_messages.reset();
        // The catalogue connection is released before the folder that holds its file is removed.
        cnZorvaks.reset();
        m_folder.reset();
        ResetFrameworkGlobals();
        ResetDiscLookupGlobals();
    }

    // The matching entry is imported wherever it stands; a second import is the album's next disc.
    void oneMatchFillsTheAlbumAndAddsItsTracks()
    {
        serve(fixturePage(QStringLiteral("one-match.html")));
        QCOMPARE(getFreeDBEntry(DiscId), DiscId);
        // The import makes exactly one request, for this disc's path.
        QCOMPARE(m_site->requests, QStringList{RequestPath});
        QVERIFY2(m_messages->boxes.isEmpty(), qPrintable(m_messages->boxes.value(0).text));
        QCOMPARE(m_host->boxes.title, QStringLiteral("Hits"));
        QCOMPARE(m_host->boxes.artist, QStringLiteral("Various"));
        QCOMPARE(m_host->boxes.tracks, QStringLiteral("4"));
        QCOMPARE(m_host->boxes.totalTime, QStringLiteral("41:07"));
        QCOMPARE(m_host->boxes.releaseDate, QStringLiteral("1998"));
        QCOMPARE(m_host->boxes.discId, DiscId);
        QCOMPARE(m_host->category, 10); // rock
        // Every row carries the host's UPC. Where the entry names no artist of its own, the artist
        // field is empty.
        QCOMPARE(
            trackRows(QStringLiteral("ALBUM-1")),
            (QStringList{"1|1|Song||03:45:00|00:03:45|012345678905", "1|2|Duet|Singer|04:10:00|00:04:10|012345678905",
                         "1|3|Long Suite||-|00:25:10|012345678905", "1|4|It's Over||08:02:00|00:08:02|012345678905"}));
        QVERIFY(!m_messages->hourglass);

        QCOMPARE(getFreeDBEntry(DiscId), DiscId);
        const QStringList rows = trackRows(QStringLiteral("ALBUM-1"));
        // The second import adds the same four tracks as disc 2, making 8 rows. The fifth row, at
        // index 4, is disc 2, track 1.
        QCOMPARE(rows.size(), 8);
        QVERIFY(rows.at(4).startsWith(QStringLiteral("2|1|Song|")));
    }

    void chooserPicksTheSecondEntry()
    {
        serve(fixturePage(QStringLiteral("two-matches.html")));
        // Set to New so the test can see that it reads Modify while the chooser is up and New
        // again afterwards.
        gRecordMode[FormIndexCD] = RecordModeNew;
        QStringList captions;
        int modeWhileUp = -1;
        QString message;
        // Keeps "not shown" if the chooser never appears; an empty join means the chooser has no
        // controls named badly.
        QString names = QStringLiteral("not shown");
        m_windows->onShowModal = [&](QWidget *window) {
            auto *chooser = qobject_cast<frmSelectCDTitle *>(window);
            chooser->show();
            for (QRadioButton *option : chooser->optCDTitle)
                if (option->isVisibleTo(chooser))
                    captions << option->text();
            modeWhileUp = gRecordMode[FormIndexCD];
            names = zorvaks::test::BadlyNamedControls(chooser).join(u'\n');
            message = chooser->lblMsg->text();
            QRadioButton *second = chooser->optCDTitle[1];
            // Clicks 4 pixels from the left edge, at half height, so the click lands on the button
            // itself. Save then closes the chooser with the second entry picked.
            QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(4, second->height() / 2));
            ToolbarButton(chooser, QStringLiteral("save"))->trigger();
            return chooser->result();
        };
        QCOMPARE(getFreeDBEntry(DiscId), DiscId);
        QCOMPARE(m_windows->shownModal, QStringList{QStringLiteral("frmSelectCDTitle")});
        // The doubled ampersand is how a radio button caption shows one literal ampersand.
        QCOMPARE(captions, (QStringList{"Rock && Roll / Live", "Various / Hits"}));
        QCOMPARE(modeWhileUp, int(RecordModeModify));
        QCOMPARE(names, QString());
        QVERIFY(message.startsWith(QStringLiteral("Multiple Database entries have been found for this CD")));
        QCOMPARE(m_host->boxes.title, QStringLiteral("Hits"));
        QCOMPARE(m_host->boxes.releaseDate, QStringLiteral("1998"));
        // Only the tracks of the second entry are written: 3 rows.
        QCOMPARE(trackRows(QStringLiteral("ALBUM-1")).size(), 3);
        QCOMPARE(gRecordMode[FormIndexCD], int(RecordModeNew));
    }

    void chooserWithoutAChoice_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Save with nothing selected") << "save";
        QTest::newRow("Return") << "return";
        QTest::newRow("close box") << "close";
    }
    // Three ways to close the chooser without picking an entry. Each one returns an empty string,
    // leaves gReturnCode at 0 and fills and writes nothing.
    void chooserWithoutAChoice()
    {
        QFETCH(QString, how);
        serve(fixturePage(QStringLiteral("two-matches.html")));
        m_windows->onShowModal = [how](QWidget *window) {
            auto *chooser = qobject_cast<frmSelectCDTitle *>(window);
            chooser->show();
            if (how == QLatin1String("close"))
                ClickCloseBox(chooser);
            else
                chooser
                    ->findChild<QAction *>(how == QLatin1String("save") ? QStringLiteral("mnuSave")
                                                                        : QStringLiteral("mnuReturn"))
                    ->trigger();
            return chooser->result();
        };
        QCOMPARE(getFreeDBEntry(DiscId), QString());
        QCOMPARE(gReturnCode, 0);
        QCOMPARE(m_host->fills, 0);
        QVERIFY(trackRows(QStringLiteral("ALBUM-1")).isEmpty());
    }

    // A control file held by another program, or damaged, as the chooser opens: said, naming the
    // file; no entry is taken and nothing is filled or written. Once the file is itself again the
    // chooser shows.
    void chooserWithoutItsRulesTakesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::newRow("locked") << "locked";
        QTest::newRow("damaged") << "damaged";
    }
    void chooserWithoutItsRulesTakesNothing()
    {
        QFETCH(QString, fault);
        serve(fixturePage(QStringLiteral("two-matches.html")));
        m_windows->onShowModal = [](QWidget *window) {
            auto *chooser = qobject_cast<frmSelectCDTitle *>(window);
            chooser->findChild<QAction *>(QStringLiteral("mnuReturn"))->trigger();
            return chooser->result();
        };
        {
            // The fault lasts only for the first call: the control file is itself again once held
            // goes out of scope.
            CatalogueFault held(fault, m_folder->filePath(QStringLiteral("zorvaks.CFG")));
            QCOMPARE(getFreeDBEntry(DiscId), QString());
        }
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY2(m_messages->last().text.contains(QStringLiteral(" the control file '") +
                                                  m_folder->filePath(QStringLiteral("zorvaks.CFG")) + u'\''),
                 qPrintable(m_messages->last().text));
        QVERIFY(m_windows->shownModal.isEmpty());
        QCOMPARE(m_host->fills, 0);
        QVERIFY(trackRows(QStringLiteral("ALBUM-1")).isEmpty());

        // With the file restored, the chooser appears and is closed by Return. The box count stays
        // at 1, so no new box is shown.
        QCOMPARE(getFreeDBEntry(DiscId), QString());
        QCOMPARE(m_windows->shownModal, QStringList{QStringLiteral("frmSelectCDTitle")});
        QCOMPARE(m_messages->boxes.size(), 1);
    }

    void noMatchOffersRetry()
    {
        serve(fixturePage(QStringLiteral("no-match.html")));
        // The answers are queued in order: Retry repeats the request and Cancel then ends the
        // look-up, giving two requests and two boxes.
        m_messages->answer(vbRetry);
        m_messages->answer(vbCancel);
        QCOMPARE(getFreeDBEntry(DiscId), QString());
        QCOMPARE(m_site->requests.size(), 2);
        QCOMPARE(m_messages->boxes.size(), 2);
        QCOMPARE(m_messages->last().text, QStringLiteral("No CD Information was found for this disc on the internet."));
        QCOMPARE(m_messages->last().style, int(vbRetryCancel | vbExclamation));
        QCOMPARE(m_host->fills, 0);
    }

    // Whatever goes wrong with the request, the user is told and nothing is filled or written.
    void failedRequests_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("discId");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("requests");
        QTest::newRow("LF-only lines") << "lf" << DiscId << "No CD Information was found" << 1;
        QTest::newRow("HTTP 500") << "500" << DiscId << "The FreeDB site answered the request with HTTP status 500"
                                  << 1;
        QTest::newRow("silent server") << "silent" << DiscId << "The request for Zorvak information has timed out."
                                       << 1;
        QTest::newRow("redirect to another site")
            << "redirect" << DiscId << "The FreeDB site could not be reached" << 1;
        QTest::newRow("no address set up")
            << "noaddress" << DiscId << "Looking up discs on the internet is not set up" << 0;
        QTest::newRow("not a disc identifier") << ""
                                               << "12&x=3ab"
                                               << "'12&x=3ab' is not a FreeDB disc identifier" << 0;
    }
    void failedRequests()
    {
        QFETCH(QString, setup);
        QFETCH(QString, discId);
        QFETCH(QString, message);
        QFETCH(int, requests);
        LoopbackHttpServer otherSite;
        // otherSite would serve a good page. It must get no request, which shows the redirect to
        // it was not followed.
        otherSite.setResponse(RequestPath, fixturePage(QStringLiteral("one-match.html")));
        if (setup == QLatin1String("lf"))
            serve(fixturePage(QStringLiteral("one-match.html"), false));
        else if (setup == QLatin1String("500"))
            m_site->setResponse(RequestPath, fixturePage(QStringLiteral("one-match.html")), 500);
        else if (setup == QLatin1String("silent"))
            m_site->setNoAnswer(RequestPath);
        else if (setup == QLatin1String("redirect"))
            m_site->setRedirect(
                RequestPath,
                otherSite.url(RequestPath).replace(QStringLiteral("127.0.0.1"), QStringLiteral("localhost")));
        else if (setup == QLatin1String("noaddress"))
            SetFreedbSite(QString(), 1);
        else
            serve(fixturePage(QStringLiteral("one-match.html")));
        // Set beforehand to check that a failed look-up leaves the flag as it was.
        gDiscLookupDone = true;
        // A Cancel is queued for any box that offers Retry, so no case sends a second request.
        m_messages->answer(vbCancel);

        QCOMPARE(getFreeDBEntry(discId), QString());
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY2(m_messages->last().text.startsWith(message), qPrintable(m_messages->last().text));
        QCOMPARE(m_messages->last().icon(), int(vbExclamation));
        // A missing address and a bad identifier are refused before any request is sent, so their
        // count is 0.
        QCOMPARE(m_site->requests.size(), requests);
        QVERIFY(otherSite.requests.isEmpty());
        QCOMPARE(m_host->fills, 0);
        QVERIFY(trackRows(QStringLiteral("ALBUM-1")).isEmpty());
        QVERIFY(gDiscLookupDone);
        QVERIFY(!m_messages->hourglass);
    }

    void redirectWithinTheSiteIsFollowed()
    {
        LoopbackHttpServer otherPort;
        otherPort.setResponse(RequestPath, fixturePage(QStringLiteral("one-match.html")));
        m_site->setRedirect(RequestPath, otherPort.url(RequestPath));
        // A redirect to another port on the same host is followed, and the page there is imported.
        QCOMPARE(getFreeDBEntry(DiscId), DiscId);
        QCOMPARE(otherPort.requests, QStringList{RequestPath});
    }

    void timeOutMessageNamesTheSite()
    {
        m_site->setNoAnswer(RequestPath);
        getFreeDBEntry(DiscId);
        // The message has five lines separated by CR LF; the fourth is the address of the site's
        // root.
        QCOMPARE(m_messages->last().text.split(QStringLiteral("\r\n")),
                 (QStringList{"The request for Zorvak information has timed out.",
                              "Please make sure that your Internet Explorer Privacy Settings allow for cookies.",
                              "Cookies should be enabled for the following site:", m_site->url(QStringLiteral("/")),
                              "Please enable cookies permanently and retry the operation."}));
        QCOMPARE(m_messages->last().buttons(), int(vbOKOnly));
    }

    // An entry that announces more tracks than it lists gives the tracks listed, without a word.
    void fewerTracksThanAnnounced()
    {
        serve(fixturePage(QStringLiteral("fewer-tracks.html")));
        QCOMPARE(getFreeDBEntry(DiscId), DiscId);
        const QStringList rows = trackRows(QStringLiteral("ALBUM-1"));
        // All 10 tracks that are listed are written, in order, and the last row is track 10.
        QCOMPARE(rows.size(), 10);
        QVERIFY(rows.last().startsWith(QStringLiteral("1|10|Song 10|")));
        QCOMPARE(m_messages->boxes.size(), 0);
    }

    // After a successful import the UPC and disc identifier go to the cross-reference, which here
    // is not set up: the user is told and the flag is cleared all the same.
    void importRecordsTheCrossReference()
    {
        serve(fixturePage(QStringLiteral("one-match.html")));
        gDiscLookupDone = true;
        QCOMPARE(getFreeDBEntry(DiscId), DiscId);
        QVERIFY(!gDiscLookupDone);
        QCOMPARE(m_messages->boxes.size(), 1);
        QVERIFY(m_messages->last().text.startsWith(QStringLiteral("The on-line UPC cross-reference is not set up")));
        // After the import the message text is empty.
        QCOMPARE(gMessageText, QString()); // the cross-reference's answer
    }

    // A track row that cannot be written ends the program, and none of the disc's rows stay.
    void failedTrackRowLeavesNoRows()
    {
        serve(fixturePage(QStringLiteral("one-match.html")));
        // The trigger refuses only the insert of track 3, so tracks 1 and 2 would already have
        // been inserted when the write fails.
        cnZorvaks->Execute(QStringLiteral("CREATE TRIGGER refuse_third BEFORE INSERT ON CDTitles "
                                          "WHEN NEW.TrackNumber = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        // Answers the error box that appears before the program ends.
        m_messages->answer(vbCancel);
        QVERIFY_THROWS_EXCEPTION(ProgramEnded, getFreeDBEntry(DiscId));
        QVERIFY(
            m_messages->boxes.value(0).text.startsWith(QStringLiteral("Unexpected Error in Module2:getFreeDBEntry")));
        // The catalogue is reopened from its file, so the check sees only what stayed there: none
        // of the disc's rows, neither tracks 1 and 2 nor track 3.
        OpenCatalogue(m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
        QVERIFY(trackRows(QStringLiteral("ALBUM-1")).isEmpty());
    }
};

ZV_TEST_MAIN(TestFreedbLookup)
#include "tst_freedblookup.moc"
