// The main window on server catalogues made in a character set narrower than utf8mb4 (an older
// server's utf8mb3, the latin1 of a server without a character-set setting): a track search, a
// new album's UPC and its CD number that hold a character the catalogue cannot store find nothing,
// as they would on a utf8mb4 catalogue, and the program goes on; what the catalogue can store is
// still found, by the catalogue's own comparison.
#include "cdcatalogue/albumsearch.h"
#include "core/cataloguedb.h"
#include "findchecks.h"
#include "framework/frameworkglobals.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "serverfixture.h"
#include "testmain.h"
#include "windowcontrols.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestMainMenuCharsets : public QObject {
    Q_OBJECT

    ServerFixture m_server;
    std::unique_ptr<MainMenuFixture> m_fixture;

    // The fixture's albums on a catalogue of the character set, with tracks whose name and artist
    // have letters latin1 holds, and on a Unicode catalogue one whose name and artist latin1 does not.
    bool open(const MariaDbServer &server, const QString &characterSet)
    {
        QString error;
        if (!m_server.open(server, m_fixture, &error, characterSet)) {
            qWarning("%s", qPrintable(error));
            return false;
        }
        m_fixture->addAlbums();
        const QString track = QStringLiteral("INSERT INTO CDTitles (CDNumber, DiscNumber, TrackNumber, SelectionName, "
                                             "SelectionArtist) VALUES (?, 1, 9, ?, ?)");
        m_fixture->exec(track, {"A200", QStringLiteral("Café Society"), "Mira"});
        m_fixture->exec(track, {"A400", QStringLiteral("Ärzte im Regen"), QStringLiteral("Karl Müller")});
        if (characterSet != u"latin1")
            m_fixture->exec(track, {"A300", QStringLiteral("東京 Nights"), QStringLiteral("Antonín Dvořák")});
        m_fixture->exec(QStringLiteral("INSERT INTO UPCCodes (MFGCode, Manufacturer) VALUES ('71234', 'Harbour')"));
        m_fixture->load().show();
        return true;
    }

    QLineEdit *textBox(const char *name) { return NamedChild<QLineEdit>(m_fixture->window(), name); }

    // Types the text into the box a character at a time, as a keyboard or an input method hands
    // over each one (a character beyond the first 65,536 as one key too).
    static void type(QLineEdit *box, const QString &text)
    {
        for (const char32_t c : text.toUcs4())
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString::fromUcs4(&c, 1), Qt::NoModifier);
    }

private slots:
    void cleanup() { m_server.close(m_fixture); }

    void trackSearch_data()
    {
        QTest::addColumn<QString>("characterSet");
        QTest::addColumn<int>("option");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("found"); // "" for nothing found
        const int name = SearchSelectionName;
        const int artist = SearchSelectionArtist;
        QTest::newRow("latin1: name, a sign beyond latin1") << "latin1" << name << "Rock 🎸"
                                                            << "";
        QTest::newRow("latin1: name, a Czech letter") << "latin1" << name << "Dvořák"
                                                      << "";
        QTest::newRow("latin1: artist, Japanese") << "latin1" << artist << "東京"
                                                  << "";
        QTest::newRow("latin1: artist, a Czech letter") << "latin1" << artist << "Dvořák"
                                                        << "";
        QTest::newRow("latin1: name, a letter it holds") << "latin1" << name << "café"
                                                         << "A200";
        QTest::newRow("utf8mb3: name, a sign beyond utf8mb3") << "utf8mb3" << name << "Rock 🎸"
                                                              << "";
        QTest::newRow("utf8mb3: artist, a sign beyond utf8mb3") << "utf8mb3" << artist << "🎸"
                                                                << "";
        QTest::newRow("utf8mb3: name, Japanese") << "utf8mb3" << name << "東京"
                                                 << "A300";
        QTest::newRow("utf8mb3: artist, a Czech letter") << "utf8mb3" << artist << "dvořák"
                                                         << "A300";
        QTest::newRow("utf8mb4: name, the same sign") << "utf8mb4" << name << "Rock 🎸"
                                                      << "";
        // Each catalogue compares by its own rules: latin1's takes ü for y and Ä for a letter of
        // its own, utf8mb4's both for their plain letters.
        QTest::newRow("latin1: artist, ü as latin1 compares it") << "latin1" << artist << "Myl"
                                                                 << "A400";
        QTest::newRow("latin1: artist, ü is no u") << "latin1" << artist << "Mul"
                                                   << "";
        QTest::newRow("latin1: name, Ä is no A") << "latin1" << name << "Arz"
                                                 << "";
        QTest::newRow("latin1: name, Ä") << "latin1" << name << "ärz"
                                         << "A400";
        QTest::newRow("utf8mb4: artist, ü as utf8mb4 compares it") << "utf8mb4" << artist << "Mul"
                                                                   << "A400";
    }
    void trackSearch()
    {
        QFETCH(QString, characterSet);
        QFETCH(int, option);
        QFETCH(QString, typed);
        QFETCH(QString, found);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        QVERIFY(open(server, characterSet));
        MainMenuFixture &f = *m_fixture;
        MainMenu &w = f.window();
        const QString before = shownAlbum(w);
        AnswerSearches(f.windows, {{option, typed}, {SearchCDTitle, QString()}});
        MainAction(w, "mnuFindFirst")->trigger();
        QVERIFY(!f.windows.endedWith);
        if (found.isEmpty()) {
            QCOMPARE(f.messages.texts(), QStringList{QStringLiteral("No information found for '") + typed +
                                                     QStringLiteral("'\r\nBe sure the correct key and search function "
                                                                    "were specified")});
            QCOMPARE(f.windows.shownModal.count(QStringLiteral("frmSearch")), 2);
            QCOMPARE(shownAlbum(w), before);
        } else {
            QCOMPARE(f.messages.texts(), QStringList());
            QCOMPARE(shownAlbum(w), found);
        }
    }

    // A new album's UPC typed and left with the look-up switched off: one the catalogue cannot
    // hold is one it does not have (no warning, the CD number from it, no label known), while a
    // catalogued one is still refused and a known maker still names the label.
    void upcEntry_data()
    {
        QTest::addColumn<QString>("characterSet");
        QTest::addColumn<QString>("upc");
        QTest::addColumn<bool>("catalogued");
        QTest::addColumn<QString>("label");
        for (const char *set : {"latin1", "utf8mb3"}) {
            QTest::addRow("%s: catalogued", set) << set << "012345678905" << true << "";
            QTest::addRow("%s: known maker", set) << set << "071234567890" << false << "Harbour";
        }
        QTest::newRow("latin1: Japanese") << "latin1"
                                          << "0東京345678901" << false << "";
        QTest::newRow("latin1: a Czech letter") << "latin1"
                                                << "0ř2345678901" << false << "";
        QTest::newRow("utf8mb3: a sign beyond utf8mb3") << "utf8mb3"
                                                        << "0🎸234567890" << false << "";
    }
    void upcEntry()
    {
        QFETCH(QString, characterSet);
        QFETCH(QString, upc);
        QFETCH(bool, catalogued);
        QFETCH(QString, label);
        QCOMPARE(upc.size(), 12);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        QVERIFY(open(server, characterSet));
        MainMenuFixture &f = *m_fixture;
        MainMenu &w = f.window();
        MainAction(w, "mnuCDLookup")->trigger();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        MainAction(w, "mnuNew")->trigger();
        textBox("txtUPCCode")->setFocus();
        QTRY_VERIFY(textBox("txtUPCCode")->hasFocus());
        f.messages.boxes.clear();
        type(textBox("txtUPCCode"), upc);
        QTest::keyClick(textBox("txtUPCCode"), Qt::Key_Tab);
        QCoreApplication::processEvents();
        QVERIFY(!f.windows.endedWith);
        if (catalogued) {
            QCOMPARE(f.messages.texts(),
                     QStringList{QStringLiteral("This CD has been cataloged before.\r\n"
                                                "Please enter a new UPC Code or cancel the add function.")});
            QCOMPARE(textBox("txtUPCCode")->text(), QString());
            return;
        }
        QCOMPARE(f.messages.texts(), QStringList());
        QCOMPARE(textBox("txtUPCCode")->text(), upc);
        QCOMPARE(textBox("txtCDNumber")->text(), upc);
        QCOMPARE(textBox("txtLabelName")->text(), label);
        QVERIFY(NamedChild<QPushButton>(w, "cmdImport")->isEnabled());
    }

    // A new album's CD number that the catalogue cannot hold (a letter the window takes for one of
    // A to Z: a dotless i, a long s) is no album's: its Save is refused by the CD Number field,
    // which gets the keyboard, as any entry the catalogue does not store, and the album stays on
    // screen; one it holds is stored.
    void newAlbumNumber_data()
    {
        QTest::addColumn<QString>("characterSet");
        QTest::addColumn<QString>("cdNumber");
        QTest::addColumn<bool>("stored");
        QTest::newRow("latin1: a dotless i") << "latin1"
                                             << "ıSLAND 1" << false;
        QTest::newRow("latin1: a long s") << "latin1"
                                          << "ſONG-2" << false;
        QTest::newRow("latin1: A to Z") << "latin1"
                                        << "ISLAND 1" << true;
        QTest::newRow("utf8mb3: a dotless i") << "utf8mb3"
                                              << "ıSLAND 1" << true;
    }
    void newAlbumNumber()
    {
        QFETCH(QString, characterSet);
        QFETCH(QString, cdNumber);
        QFETCH(bool, stored);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        QVERIFY(open(server, characterSet));
        MainMenuFixture &f = *m_fixture;
        MainMenu &w = f.window();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        MainAction(w, "mnuNew")->trigger();
        QLineEdit *number = textBox("txtCDNumber");
        number->setFocus();
        QTRY_VERIFY(number->hasFocus());
        type(number, cdNumber);
        QTest::keyClick(number, Qt::Key_Tab);
        textBox("txtTitle")->setFocus();
        QTRY_VERIFY(textBox("txtTitle")->hasFocus());
        type(textBox("txtTitle"), QStringLiteral("Lantern Bay"));
        f.messages.clear();
        f.messages.answer(vbNo); // no disc to read now
        MainAction(w, "mnuSave")->trigger();
        QVERIFY(!f.windows.endedWith);
        const QStringList said = f.messages.texts();
        QVERIFY2(said.size() == 2, qPrintable(said.join(u"|")));
        QVERIFY2(said[0].startsWith(QStringLiteral("The DiscID from the actual CD is required")), qPrintable(said[0]));
        Recordset albums;
        albums.Open(QStringLiteral("SELECT CDNumber FROM ZORVAK WHERE Title = 'Lantern Bay'"), CatalogueConnection());
        if (stored) {
            QVERIFY2(said[1].startsWith(QStringLiteral("Be sure to add 'My CD' information")), qPrintable(said[1]));
            QCOMPARE(albums.Fields(0).toString(), cdNumber);
            return;
        }
        QVERIFY(albums.Eof());
        QVERIFY2(said[1].startsWith(QStringLiteral("The CD Number entry cannot be stored: ")), qPrintable(said[1]));
        QTRY_VERIFY(number->hasFocus());
        QCOMPARE(number->text(), cdNumber);
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeNew));
    }
};

ZV_TEST_MAIN(TestMainMenuCharsets)
#include "tst_mainmenucharsets.moc"
