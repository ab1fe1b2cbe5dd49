// The main window's editing on a server back end: MariaDB through ODBC, where a new album, a
// duplicate, a refused entry, tracks, purchase data and the album's delete must work as on the
// local file.
#include "cdcatalogue/cdpage.h"
#include "core/appglobals.h"
#include "editchecks.h"
#include "framework/frameworkglobals.h"
#include "framework/navigation.h"
#include "platform/messages.h"
#include "serverfixture.h"
#include "tcprelay.h"
#include "testmain.h"
#include "windowcontrols.h"

#include <QLineEdit>
#include <QTcpServer>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestMainMenuEditServer : public EditTests {
    Q_OBJECT

    ServerFixture m_server;

private slots:
    void init()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        QString error;
        QVERIFY2(m_server.open(server, m_fixture, &error), qPrintable(error));
    }
    void cleanup() { m_server.close(m_fixture); }

    // The server out of reach on a save and on a plain move: said in words, the window and the
    // edit kept; once it is back, the same connection is made again and the edit saves.
    void serverOutOfReach()
    {
        MariaDbServer relayed = m_server.server();
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();
        const auto reach = [port, host = relayed.host, serverPort = relayed.port.toUShort()] {
            return std::make_unique<TcpRelay>(port, host, serverPort);
        };
        auto relay = reach();
        QVERIFY2(relay->isListening(), qPrintable(relayed.port));
        relayed.host = QStringLiteral("127.0.0.1");
        relayed.port = QString::number(port);
        m_fixture.reset();
        m_fixture = std::make_unique<MainMenuFixture>(relayed.odbcConnectString());
        MainMenu &w = loadWithAlbums();
        MainMenuFixture &f = *m_fixture;
        showAlbum(w, QStringLiteral("A300"));
        w.mnuModify_Click();
        NamedChild<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Kept"));
        markChanged(w);

        relay.reset();
        f.messages.clear();
        f.messages.answer(vbNo); // no disc to read now
        w.mnuSave_Click();
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("The connection to the catalogue '")),
                 qPrintable(f.messages.last().text));
        QVERIFY(f.messages.last().text.contains(QStringLiteral("still on screen")));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeModify));
        QCOMPARE(NamedChild<QLineEdit>(w, "txtTitle")->text(), QStringLiteral("Kept"));

        relay = reach();
        QVERIFY(relay->isListening());
        f.messages.clear();
        f.messages.answer(vbNo);
        w.mnuSave_Click();
        QVERIFY2(gReturnCode == 0, qPrintable(f.messages.boxes.value(f.messages.boxes.size() - 1).text));
        QCOMPARE(RecordModeOf(PageCD), int(RecordModeView));
        QCOMPARE(queryValue(QStringLiteral("SELECT Title FROM ZORVAK WHERE CDNumber = 'A300'")).toString(),
                 QStringLiteral("Kept"));

        relay.reset();
        f.messages.clear();
        w.RecordData(DataActionNext);
        QCOMPARE(f.messages.boxes.size(), 1);
        QVERIFY2(f.messages.last().text.startsWith(QStringLiteral("The connection to the catalogue")),
                 qPrintable(f.messages.last().text));
        QVERIFY(!f.messages.last().text.contains(QStringLiteral("still on screen")));
        relay = reach();
        f.messages.clear();
        w.RecordData(DataActionNext);
        QVERIFY2(f.messages.boxes.isEmpty(), qPrintable(f.messages.boxes.value(0).text));
    }
};

ZV_TEST_MAIN(TestMainMenuEditServer)
#include "tst_mainmenueditserver.moc"
