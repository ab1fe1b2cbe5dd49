// The catalogue routines of the framework on a server back end: MariaDB through ODBC, where the
// statements go through the MySQL rewrite and duplicate keys come back as the server's own error.
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/controldb.h"
#include "core/sqldialect.h"
#include "framework/fillers.h"
#include "framework/recordkeys.h"
#include "framework/upccodes.h"
#include "framework/values.h"
#include "mariadbcatalogue.h"
#include "mariadbserver.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"

#include <QComboBox>
#include <QHash>
#include <QListWidget>
#include <QTest>

using namespace zorvaks;
using namespace zorvaks::test;

class TestServerCatalogue : public QObject {
    Q_OBJECT

    std::unique_ptr<MariaDbCatalogue> m_catalogue;
    // An unexpected error is reported to these instead of a real message box.
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<RecordingWindows> m_windows;

    void run(const QStringList &statements)
    {
        QString error;
        QVERIFY2(m_catalogue->run(statements, &error), qPrintable(error));
    }

    // A fresh catalogue in the character set, open as the program's.
    void openCatalogue(const QString &characterSet)
    {
        CloseCatalogue();
        m_catalogue = std::make_unique<MariaDbCatalogue>(MariaDbServer::fromEnvironment(), characterSet);
        QString error;
        QVERIFY2(m_catalogue->load(&error), qPrintable(error));
        OpenCatalogueConnection(m_catalogue->server().odbcConnectString());
        QCOMPARE(gSQLDialect, int(SQLDialectMySQL));
    }

    // The server's counts of the rows the catalogue connection's session has read, by the way it
    // read them ("Handler_read_key": looked up by an index, "Handler_read_rnd_next": scanned).
    static QHash<QString, qint64> rowsRead()
    {
        Recordset status;
        status.Open(QStringLiteral("SHOW SESSION STATUS LIKE 'Handler_read%'"), CatalogueConnection());
        QHash<QString, qint64> counts;
        for (; !status.Eof(); status.MoveNext())
            counts.insert(status.Fields(0).toString(), status.Fields(1).toLongLong());
        return counts;
    }

private slots:
    void init()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        m_messages = std::make_unique<ScriptedMessages>();
        m_windows = std::make_unique<RecordingWindows>();
        openCatalogue(QStringLiteral("utf8mb4"));
    }
    void cleanup()
    {
        CloseCatalogue();
        m_catalogue.reset();
        m_windows.reset();
        m_messages.reset();
    }

    void keys()
    {
        int plain = 0, dateBased = 1;
        QCOMPARE(GenerateID(QStringLiteral("CDSTORE"), QStringLiteral("ID"), plain), 1);
        const int today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt();
        run({QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (7, 'Corner Records')"),
             QStringLiteral("INSERT INTO CDSTORE (ID, Description) VALUES (%1, 'Mail Order')").arg(today * 100 + 4)});
        QCOMPARE(GenerateID(QStringLiteral("CDSTORE"), QStringLiteral("ID"), dateBased), today * 100 + 5);
        run({QStringLiteral("DELETE FROM CDSTORE WHERE ID > 7")});
        QCOMPARE(GenerateID(QStringLiteral("CDSTORE"), QStringLiteral("ID"), plain), 8);
    }

    void fillers()
    {
        run({QStringLiteral("INSERT INTO ZORVAK (CDNumber, `Artist/Composer`, Type) VALUES ('A', 'Bach', 2)"),
             QStringLiteral("INSERT INTO ZORVAK (CDNumber, `Artist/Composer`, Type) VALUES ('B', 'Abba', 2)"),
             QStringLiteral("INSERT INTO ZORVAK (CDNumber, `Artist/Composer`, Type) VALUES ('C', 'Bach', 2)")});
        QListWidget list;
        LoadDistinctList(QStringLiteral("ZORVAK"), QStringLiteral("[Artist/Composer]"), &list);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.item(0)->text(), QStringLiteral("Abba"));
        QCOMPARE(list.item(1)->text(), QStringLiteral("Bach"));

        QComboBox combo;
        QCOMPARE(LoadComboBox(&combo,
                              QStringLiteral("SELECT DISTINCT CDTYPE.Type, CDTYPE.Description FROM CDTYPE "
                                             "LEFT JOIN ZORVAK ON CDTYPE.Type = ZORVAK.Type "
                                             "WHERE ZORVAK.Type Is Not Null ORDER BY CDTYPE.Description"),
                              QStringLiteral("Type"), QStringLiteral("Description"), QStringLiteral("<All CD's>")),
                 0);
        QCOMPARE(combo.count(), 2);
        QCOMPARE(combo.itemData(0).toInt(), -1);
        QCOMPARE(combo.itemData(1).toInt(), 2);
    }

    void manufacturersAndFiscalYear()
    {
        SetManufacturer(QStringLiteral("Angel's Share"), QStringLiteral("074646938720"));
        SetManufacturer(QStringLiteral("Second"), QStringLiteral("074646000000"));
        QCOMPARE(GetManufacturer(QStringLiteral("074646111111")), QStringLiteral("Angel's Share"));
        QCOMPARE(m_catalogue->rows(QStringLiteral("SELECT MFGCode FROM UPCCodes")), QStringList{"74646"});

        run({QStringLiteral("UPDATE INIFile SET FYStartMonth = 7")});
        QCOMPARE(GetFYStartDate(QDate(2025, 3, 1)), QStringLiteral("07/01/2024"));
    }

    // A UPC's maker is read by the key of the makers' table, on a catalogue of the server's
    // character set and on one in latin1 alike: one row looked up, none scanned, however many
    // makers there are. A code the catalogue cannot hold is no maker's.
    void makerLookedUpByKey_data()
    {
        QTest::addColumn<QString>("characterSet");
        QTest::newRow("utf8mb4") << "utf8mb4";
        QTest::newRow("latin1") << "latin1";
    }
    void makerLookedUpByKey()
    {
        QFETCH(QString, characterSet);
        openCatalogue(characterSet);
        run({QStringLiteral("INSERT INTO UPCCodes (MFGCode, Manufacturer) SELECT seq, CONCAT('Maker ', seq) "
                            "FROM seq_60000_to_79999")});
        const QHash<QString, qint64> before = rowsRead();
        QCOMPARE(GetManufacturer(QStringLiteral("071234567890")), QStringLiteral("Maker 71234"));
        const QHash<QString, qint64> after = rowsRead();
        QCOMPARE(after.value(QStringLiteral("Handler_read_rnd_next")) - before.value(QStringLiteral("Handler_read_rnd_next")),
                 0);
        QCOMPARE(after.value(QStringLiteral("Handler_read_key")) - before.value(QStringLiteral("Handler_read_key")), 1);
        QCOMPARE(GetManufacturer(QStringLiteral("0東京345678901")), QString());
        QVERIFY(m_messages->boxes.isEmpty());
    }
};

ZV_TEST_MAIN(TestServerCatalogue)
#include "tst_servercatalogue.moc"
