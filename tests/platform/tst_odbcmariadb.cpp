#include "cataloguefault.h"
#include "mariadbserver.h"
#include "platform/adodb.h"
#include "platform/vberror.h"
#include "sqlitefixture.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTest>

using namespace zorvaks;
using zorvaks::test::MariaDbServer;
using zorvaks::test::vbErrorOf;

// The layer against a MariaDB server: through Qt's own driver for it, which the string of a MariaDB
// ODBC driver opens, and through ODBC, which the same string with a key only ODBC knows keeps.
class TestOdbcMariaDb : public QObject {
    Q_OBJECT

    const QString table = QStringLiteral("zv_layer_roundtrip");

private slots:
    // A connection the server dropped (restarted, timed out, killed) is made again once: a plain
    // read goes on; a transaction it took with it is refused as a lost connection, nothing kept,
    // and the next save works.
    void lostConnectionIsMadeAgainOnce_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::newRow("native driver") << QString();
        QTest::newRow("ODBC") << QStringLiteral(";CHARSET=utf8mb4");
    }
    void lostConnectionIsMadeAgainOnce()
    {
        QFETCH(QString, extra);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn, admin;
        cn.Open(server.odbcConnectString() + extra);
        admin.Open(server.odbcConnectString());
        const QString lost = QStringLiteral("zv_layer_lost");
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + lost);
        cn.Execute(QStringLiteral("CREATE TABLE %1 (ID INT PRIMARY KEY, Name VARCHAR(20))").arg(lost));
        cn.Execute(QStringLiteral("INSERT INTO %1 VALUES (1, 'one')").arg(lost));
        const auto dropConnection = [&] {
            Recordset id;
            id.Open(QStringLiteral("SELECT CONNECTION_ID()"), cn);
            admin.Execute(QStringLiteral("KILL %1").arg(id.Fields(0).toLongLong()));
        };
        dropConnection();
        Recordset rows;
        rows.Open(QStringLiteral("SELECT Name FROM %1").arg(lost), cn);
        QCOMPARE(rows.Fields(0).toString(), QStringLiteral("one"));

        cn.BeginTrans();
        cn.Execute(QStringLiteral("INSERT INTO %1 VALUES (2, 'two')").arg(lost));
        dropConnection();
        QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("INSERT INTO %1 VALUES (3, 'three')").arg(lost)); }),
                 VbErr::ConnectionLost);
        vbErrorOf([&] { cn.RollbackTrans(); });
        Recordset count;
        count.Open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(lost), admin);
        QCOMPARE(count.Fields(0).toInt(), 1);

        dropConnection();
        ScopedTransaction save(cn);
        cn.Execute(QStringLiteral("INSERT INTO %1 VALUES (2, 'two')").arg(lost));
        save.commit();
        Recordset after;
        after.Open(QStringLiteral("SELECT COUNT(*) FROM %1").arg(lost), admin);
        QCOMPARE(after.Fields(0).toInt(), 2);
        cn.Execute(QStringLiteral("DROP TABLE ") + lost);
    }

    // Another session's lock on a row or a table is waited for briefly, as a file's is, and the
    // statement is then refused as locked; the session's own rows are not held up. (The holder lets
    // go after 20 seconds at the latest: a wait without bound would then see the write succeed.)
    void serverLocksAreWaitedForBriefly_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QStringList>("holder");
        const QStringList rowLock{QStringLiteral("START TRANSACTION"),
                                  QStringLiteral("SELECT * FROM zv_layer_locked WHERE ID = 1 FOR UPDATE")};
        const QStringList tableLock{QStringLiteral("LOCK TABLES zv_layer_locked WRITE")};
        QTest::newRow("row, native driver") << QString() << rowLock;
        QTest::newRow("table, native driver") << QString() << tableLock;
        QTest::newRow("row, ODBC") << QStringLiteral(";CHARSET=utf8mb4") << rowLock;
        QTest::newRow("table, ODBC") << QStringLiteral(";CHARSET=utf8mb4") << tableLock;
    }
    void serverLocksAreWaitedForBriefly()
    {
        QFETCH(QString, extra);
        QFETCH(QStringList, holder);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString() + extra);
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS zv_layer_locked"));
        cn.Execute(QStringLiteral("CREATE TABLE zv_layer_locked (ID INT PRIMARY KEY, Name VARCHAR(20)) ENGINE=InnoDB"));
        cn.Execute(QStringLiteral("INSERT INTO zv_layer_locked VALUES (1, 'one'), (2, 'two')"));
        {
            const test::CatalogueFault other(server, holder);
            QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
            QString text;
            QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("UPDATE zv_layer_locked SET Name = 'mine' WHERE ID = 1")); },
                               &text),
                     VbErr::DatabaseLocked);
            QVERIFY2(text.contains(QStringLiteral("Lock wait timeout")), qPrintable(text));
            if (holder.size() > 1)
                cn.Execute(QStringLiteral("UPDATE zv_layer_locked SET Name = 'mine' WHERE ID = 2"));
        }
        // A session made again after a lost connection waits as briefly.
        Connection admin;
        admin.Open(server.odbcConnectString());
        Recordset id;
        id.Open(QStringLiteral("SELECT CONNECTION_ID()"), cn);
        admin.Execute(QStringLiteral("KILL %1").arg(id.Fields(0).toLongLong()));
        Recordset waits;
        waits.Open(QStringLiteral("SELECT @@SESSION.innodb_lock_wait_timeout, @@SESSION.lock_wait_timeout"), cn);
        QCOMPARE(waits.Fields(0).toInt(), 2);
        QCOMPARE(waits.Fields(1).toInt(), 2);
        cn.Execute(QStringLiteral("DROP TABLE zv_layer_locked"));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<BackEnd>("backEnd");
        // ODBC's driver refuses a DSN-less string that ends with ";": the layer drops it.
        QTest::newRow("native driver") << QStringLiteral(";") << BackEnd::MySql;
        QTest::newRow("ODBC") << QStringLiteral(";CHARSET=utf8mb4;") << BackEnd::Odbc;
    }
    void roundTrip()
    {
        QFETCH(QString, extra);
        QFETCH(BackEnd, backEnd);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString() + extra);
        QCOMPARE(cn.backEnd(), backEnd);
        QCOMPARE(cn.driverName(), server.odbcDriver);
        QVERIFY2(cn.dbmsName().contains(QStringLiteral("MariaDB"), Qt::CaseInsensitive) ||
                     cn.dbmsName().contains(QStringLiteral("MySQL"), Qt::CaseInsensitive),
                 qPrintable(cn.dbmsName()));
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + table);
        cn.Execute(QStringLiteral("CREATE TABLE %1 (ID INT AUTO_INCREMENT PRIMARY KEY, Name VARCHAR(60) UNIQUE, "
                                  "Bought DATE, Played TIME, Flag TINYINT, Price DOUBLE)")
                       .arg(table));

        // Add: the autonumber key and the stored forms come back.
        Recordset rs;
        rs.Open(QStringLiteral("SELECT * FROM %1 ORDER BY Name").arg(table), cn, adOpenKeyset, adLockOptimistic);
        QVERIFY(rs.Eof() && rs.Bof());
        rs.AddNew();
        rs.setField(QStringLiteral("name"), QStringLiteral("It's True \\ & False"));
        rs.setField(QStringLiteral("Bought"), QDate(2026, 3, 7));
        rs.setField(QStringLiteral("Played"), QStringLiteral("4:35"));
        rs.setField(QStringLiteral("Flag"), true);
        rs.Update();
        const int id = rs.Fields(QStringLiteral("ID")).toInt();
        QVERIFY(id > 0);
        QCOMPARE(rs.Fields(QStringLiteral("Name")).toString(), QStringLiteral("It's True \\ & False"));
        QCOMPARE(rs.Fields(QStringLiteral("Bought")), QVariant(QDate(2026, 3, 7)));
        QCOMPARE(rs.Fields(QStringLiteral("Flag")).toInt(), -1);
        rs.Requery();
        QCOMPARE(rs.Fields(QStringLiteral("Bought")), QVariant(QDate(2026, 3, 7)));
        QCOMPARE(rs.Fields(QStringLiteral("Played")), QVariant(QTime(4, 35)));
        QCOMPARE(rs.Fields(QStringLiteral("Flag")).toInt(), -1);
        // Bound text arrives whole, without a terminating NUL.
        QCOMPARE(cn.Execute(QStringLiteral("UPDATE %1 SET Price = 1 WHERE LENGTH(Name) = 19 AND Name = ?").arg(table),
                            {QStringLiteral("IT'S TRUE \\ & FALSE")}),
                 1);

        // Update, found again by its key; a change to the same value is no missing row.
        rs.setField(QStringLiteral("Bought"), QDate(2026, 3, 7));
        rs.Update();
        rs.setField(QStringLiteral("Price"), 9.5);
        rs.setField(QStringLiteral("Flag"), false);
        rs.Update();
        Recordset check;
        check.Open(QStringLiteral("SELECT Price, Flag FROM %1 WHERE ID = ?").arg(table), cn, adOpenStatic,
                   adLockReadOnly, {id});
        QCOMPARE(check.Fields(QStringLiteral("Price")).toDouble(), 9.5);
        QCOMPARE(check.Fields(QStringLiteral("Flag")).toInt(), 0);

        // Duplicate through the recordset and through Execute.
        rs.AddNew();
        rs.setField(QStringLiteral("Name"), QStringLiteral("It's True \\ & False"));
        QString text;
        QCOMPARE(vbErrorOf([&] { rs.Update(); }, &text), VbErr::DuplicateKey);
        QVERIFY(text.contains(QStringLiteral("duplicate values"), Qt::CaseInsensitive));
        QVERIFY(text.contains(QStringLiteral("duplicate entry"), Qt::CaseInsensitive));
        rs.CancelUpdate();
        QCOMPARE(vbErrorOf([&] {
                     cn.Execute(QStringLiteral("INSERT INTO %1 (ID, Name) VALUES (?, 'other')").arg(table), {id});
                 }),
                 VbErr::DuplicateKey);
        QCOMPARE(cn.Execute(QStringLiteral("INSERT INTO %1 (Name) VALUES ('second')").arg(table)), 1);

        // Delete.
        rs.Requery();
        QCOMPARE(rs.RecordCount(), 2);
        rs.Find(QStringLiteral("Name = 'second'"), 0, adSearchForward, adBookmarkFirst);
        rs.Delete();
        rs.MoveNext();
        QVERIFY(rs.Eof());
        rs.Close();
        rs.Open(table, cn);
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.Fields(QStringLiteral("ID")).toInt(), id);
        cn.Execute(QStringLiteral("DROP TABLE ") + table);
    }

    void statementErrorCarriesTheServerText()
    {
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString());
        QString text;
        // A missing table is the same error as on the local file; other failures are the provider's.
        QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("SELECT Nope FROM zv_no_such_table")); }, &text),
                 VbErr::TableNotFound);
        QVERIFY2(text.contains(QStringLiteral("input table or query 'zv_no_such_table'")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("doesn't exist")), qPrintable(text));
        QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("SELEKT 1")); }, &text), VbErr::ProviderFailure);
        QVERIFY2(text.contains(QStringLiteral("SELEKT")), qPrintable(text));
    }

    void loginTimeOutIsHonoured()
    {
        // A server that accepts the connection and never greets.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        Connection cn;
        cn.ConnectionTimeout = 1;
        QElapsedTimer clock;
        clock.start();
        const int error = vbErrorOf([&] {
            cn.Open(QStringLiteral("DRIVER={%1};SERVER=127.0.0.1;PORT=%2;DATABASE=x;UID=u;PWD=p")
                        .arg(MariaDbServer::fromEnvironment().odbcDriver)
                        .arg(silent.serverPort()));
        });
        // A server that does not answer is out of reach, as one that is down.
        QCOMPARE(error, VbErr::ConnectionLost);
        QVERIFY2(clock.elapsed() < 60000, "the open did not give up");
    }
};

ZV_TEST_GUILESS_MAIN(TestOdbcMariaDb)
#include "tst_odbcmariadb.moc"
