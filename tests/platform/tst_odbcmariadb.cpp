#include "cataloguefault.h"
#include "mariadbserver.h"
#include "platform/adodb.h"
#include "platform/dberror.h"
#include "platform/dbsession.h"
#include "platform/vberror.h"
#include "sqlitefixture.h"
#include "testmain.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <cstring>
#include <thread>

using namespace zorvaks;
using zorvaks::test::MariaDbServer;
using zorvaks::test::vbErrorOf;

namespace {

// The rows of the statement as Qt's MariaDB driver reads them (through QSqlQuery), or the error it
// raises.
ResultRows driverRows(Connection &cn, const QString &sql, const QVariantList &values)
{
    QSqlQuery query(cn.database());
    query.setForwardOnly(true);
    bool ran;
    if (values.isEmpty()) {
        ran = query.exec(sql);
    } else {
        ran = query.prepare(sql);
        for (const QVariant &value : values)
            query.addBindValue(value);
        ran = ran && query.exec();
    }
    if (!ran)
        raiseDatabaseError(query.lastError(), BackEnd::MySql, QStringLiteral("test"));
    return readQueryRows(query, BackEnd::MySql);
}

QString described(const QVariant &value)
{
    const QString text =
        value.metaType().id() == QMetaType::QDateTime
            ? value.toDateTime().toString(Qt::ISODateWithMs) + QString::number(int(value.toDateTime().timeSpec()))
            : value.toString();
    return QStringLiteral("%1 (%2)").arg(text, QString::fromLatin1(value.typeName()));
}

// A column the table lacks, named in a statement and in a reading, is refused as that table's
// missing column; once the table is dropped, a reading of it is refused as the missing table.
void refusesTheGoneColumnAndTable(Connection &cn, const QString &table)
{
    const QPair<QString, QString> gone(table, QStringLiteral("Gone"));
    QString text;
    QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("UPDATE %1 SET Gone = 1").arg(table)); }, &text),
             VbErr::ColumnNotFound);
    QCOMPARE(MissingColumn(text), gone);
    QCOMPARE(vbErrorOf([&] { cn.readRows(QStringLiteral("SELECT %1.Gone FROM %1").arg(table), {}, {}, {}); }, &text),
             VbErr::ColumnNotFound);
    QCOMPARE(MissingColumn(text), gone);
    cn.Execute(QStringLiteral("DROP TABLE ") + table);
    QCOMPARE(vbErrorOf([&] { cn.readRows(QStringLiteral("SELECT * FROM ") + table, {}, {}, {}); }, &text),
             VbErr::TableNotFound);
    QCOMPARE(MissingTable(text), table);
}

bool same(const QVariant &a, const QVariant &b)
{
    if (a.metaType() != b.metaType() || a.isNull() != b.isNull())
        return false;
    if (a.metaType().id() == QMetaType::Double) // to the bit
        return std::memcmp(a.constData(), b.constData(), sizeof(double)) == 0;
    return described(a) == described(b) && a == b;
}

} // namespace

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

    // A column its table lacks, and a statement the server stops (at its time limit, or killed from
    // another session), are refused as the user can be told them, through either driver, in a
    // statement and in a reading; the connection goes on.
    void statementsTheServerRefusesOrStops_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::newRow("native driver") << QString();
        QTest::newRow("ODBC") << QStringLiteral(";CHARSET=utf8mb4");
    }
    void statementsTheServerRefusesOrStops()
    {
        QFETCH(QString, extra);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString() + extra);
        const QString stopped = QStringLiteral("zv_layer_stopped");
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + stopped);
        cn.Execute(QStringLiteral("CREATE TABLE %1 (ID INT PRIMARY KEY, Name VARCHAR(20))").arg(stopped));
        refusesTheGoneColumnAndTable(cn, stopped);
        if (QTest::currentTestFailed())
            return;
        QString text;

        // The session's time limit, as an administrator sets it for an account.
        cn.Execute(QStringLiteral("SET SESSION max_statement_time = 0.2"));
        const QString slow = QStringLiteral("SELECT SLEEP(5)");
        QCOMPARE(vbErrorOf([&] { cn.Execute(slow); }, &text), VbErr::StatementStopped);
        QVERIFY2(StoppedAtTimeLimit(text), qPrintable(text));
        QCOMPARE(vbErrorOf([&] { cn.readRows(slow, {}, {}, {}); }, &text), VbErr::StatementStopped);
        QVERIFY2(StoppedAtTimeLimit(text), qPrintable(text));
        cn.Execute(QStringLiteral("SET SESSION max_statement_time = 0"));

        // Killed from another session as soon as it runs.
        Recordset id;
        id.Open(QStringLiteral("SELECT CONNECTION_ID()"), cn);
        const qlonglong running = id.Fields(0).toLongLong();
        std::thread killer([&server, running] {
            const QString name = QStringLiteral("zv-layer-killer");
            {
                QSqlDatabase admin = server.addQtDatabase(name);
                QSqlQuery query(admin);
                QElapsedTimer waited;
                waited.start();
                while (admin.open() && waited.elapsed() < 10000 &&
                       !(query.exec(QStringLiteral("SELECT 1 FROM information_schema.PROCESSLIST WHERE ID = %1 AND "
                                                   "INFO LIKE 'SELECT SLEEP%'")
                                        .arg(running)) &&
                         query.next()))
                    QThread::msleep(20);
                query.exec(QStringLiteral("KILL QUERY %1").arg(running));
            }
            QSqlDatabase::removeDatabase(name);
        });
        QCOMPARE(vbErrorOf([&] { cn.Execute(QStringLiteral("SELECT SLEEP(5)")); }, &text), VbErr::StatementStopped);
        killer.join();
        QVERIFY2(!StoppedAtTimeLimit(text) && text.contains(QStringLiteral("interrupted")), qPrintable(text));
        QCOMPARE(cn.readRows(QStringLiteral("SELECT 1"), {}, {}, {}).rowCount(), 1);
    }

    // A server that gives its messages in another language (German here) refuses a column or a
    // table it lacks by the same numbers: the column and the table are still named, from the
    // message's quotes, through either driver.
    void columnsAndTablesGoneOnAServerSpeakingGerman_data() { statementsTheServerRefusesOrStops_data(); }
    void columnsAndTablesGoneOnAServerSpeakingGerman()
    {
        QFETCH(QString, extra);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString() + extra);
        QString text;
        if (vbErrorOf([&] { cn.Execute(QStringLiteral("SET SESSION lc_messages = 'de_DE'")); }, &text) != 0 ||
            vbErrorOf([&] { cn.Execute(QStringLiteral("SELECT zv_no_such_column")); }, &text) == 0 ||
            !text.contains(QStringLiteral("Unbekannt")))
            QSKIP(qPrintable(QStringLiteral("the test server gives no messages in German: ") + text));
        const QString table = QStringLiteral("zv_layer_german");
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + table);
        cn.Execute(QStringLiteral("CREATE TABLE %1 (ID INT PRIMARY KEY, Name VARCHAR(20))").arg(table));
        refusesTheGoneColumnAndTable(cn, table);
    }

    // A value its column does not store is refused as the user can be told it, naming the column,
    // through either driver: a text too long (a review of more bytes than TEXT holds, in ASCII and
    // in three-byte letters), a number out of range, a value of the wrong kind; what fits is kept.
    void valuesTheServerRefuses_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("refusal");              // 0: stored
        const QString threeByte(21845, QChar(0x65e5)); // 65,535 bytes in UTF-8
        for (const auto &[driver, extra] : {std::pair{"native driver", ""}, {"ODBC", ";CHARSET=utf8mb4"}}) {
            const auto row = [driver](const char *name) -> QTestData & {
                return QTest::addRow("%s, %s", driver, name);
            };
            const QString with = QString::fromLatin1(extra);
            row("review of 65,535 bytes") << with << "Review" << QVariant(QString(65535, u'a')) << 0;
            row("review of 65,536 bytes") << with << "Review" << QVariant(QString(65536, u'a')) << VbErr::FieldTooSmall;
            row("review of 65,535 bytes, 3-byte letters") << with << "Review" << QVariant(threeByte) << 0;
            row("review of 65,536 bytes, 3-byte letters")
                << with << "Review" << QVariant(threeByte + u'a') << VbErr::FieldTooSmall;
            row("code too long") << with << "SPAR Code" << QVariant(QStringLiteral("ABCDEFGHIJK"))
                                 << VbErr::FieldTooSmall;
            row("price at the limit") << with << "Price" << QVariant(922337203685477.0) << 0;
            row("price of 16 digits") << with << "Price" << QVariant(1e15) << VbErr::NumericOverflow;
            row("discs out of range") << with << "#Disks" << QVariant(40000) << VbErr::NumericOverflow;
            row("discs no number") << with << "#Disks" << QVariant(QStringLiteral("two")) << VbErr::DataTypeConversion;
            row("date no date") << with << "Bought" << QVariant(QStringLiteral("2021-02-30"))
                                << VbErr::DataTypeConversion;
            row("letter outside the character set")
                << with << "Latin" << QVariant(QStringLiteral("\U0001F600")) << VbErr::DataTypeConversion;
        }
    }
    void valuesTheServerRefuses()
    {
        QFETCH(QString, extra);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(int, refusal);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString() + extra);
        const QString refused = QStringLiteral("zv_layer_refused");
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS ") + refused);
        cn.Execute(QStringLiteral("CREATE TABLE %1 (Review TEXT, `SPAR Code` VARCHAR(10), Price DECIMAL(19,4), "
                                  "`#Disks` SMALLINT, Bought DATE, Latin VARCHAR(10) CHARACTER SET latin1)")
                       .arg(refused));
        QString text;
        const int number = vbErrorOf(
            [&] { cn.Execute(QStringLiteral("INSERT INTO %1 (`%2`) VALUES (?)").arg(refused, column), {value}); },
            &text);
        QVERIFY2(number == refusal, qPrintable(QString::number(number) + u' ' + text));
        Recordset stored;
        stored.Open(QStringLiteral("SELECT COUNT(*) FROM ") + refused, cn);
        QCOMPARE(stored.Fields(0).toInt(), refusal ? 0 : 1);
        if (refusal)
            QCOMPARE(RefusedColumn(text), column);
        cn.Execute(QStringLiteral("DROP TABLE ") + refused);
    }

    // A text compared with a column that cannot hold it (a Japanese sign against latin1, a sign
    // beyond the first 65,536 against utf8mb3) is a refusal of its own through either driver, not a
    // failure; read through ReadRowsHoldingText, no row holds it, and what the column holds still
    // matches, without regard to case.
    void textsComparedAcrossCharacterSets_data()
    {
        QTest::addColumn<QString>("extra");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("text");
        for (const auto &[driver, extra] : {std::pair{"native driver", ""}, {"ODBC", ";CHARSET=utf8mb4"}}) {
            QTest::addRow("%s, latin1", driver) << QString::fromLatin1(extra) << "Latin"
                                                << "東京";
            QTest::addRow("%s, utf8mb3", driver) << QString::fromLatin1(extra) << "Three"
                                                 << "🎸";
        }
    }
    void textsComparedAcrossCharacterSets()
    {
        QFETCH(QString, extra);
        QFETCH(QString, column);
        QFETCH(QString, text);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString() + extra);
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS zv_layer_compared"));
        cn.Execute(QStringLiteral("CREATE TABLE zv_layer_compared (Latin VARCHAR(10) CHARACTER SET latin1, "
                                  "Three VARCHAR(10) CHARACTER SET utf8mb3)"));
        cn.Execute(QStringLiteral("INSERT INTO zv_layer_compared VALUES (?, ?)"),
                   {QStringLiteral("Café"), QStringLiteral("Café")});
        for (const QString &op : {QStringLiteral("="), QStringLiteral("LIKE")}) {
            const auto count = [&](const QString &value) {
                Recordset rs;
                rs.Open(QStringLiteral("SELECT COUNT(*) FROM zv_layer_compared WHERE %1 %2 ?").arg(column, op), cn,
                        adOpenStatic, adLockReadOnly, {value});
                return rs.Fields(0).toInt();
            };
            QCOMPARE(vbErrorOf([&] { count(text); }), VbErr::TextNotComparable);
            QVERIFY(!ReadRowsHoldingText([&] { count(text); }));
            int found = 0;
            QVERIFY(ReadRowsHoldingText([&] { found = count(QStringLiteral("café")); }));
            QCOMPARE(found, 1);
        }
        cn.Execute(QStringLiteral("DROP TABLE zv_layer_compared"));
    }

    // The column of a refused value as the server's texts name it.
    void refusedColumnFromTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("column");
        QTest::newRow("quoted") << "Data too long for column 'Review' at row 1"
                                << "Review";
        QTest::newRow("qualified") << "Incorrect integer value: 'x' for column `db`.`ZORVAK`.`#Disks` at row 1"
                                   << "#Disks";
        QTest::newRow("blank in the name") << "Out of range value for column 'SPAR Code' at row 1"
                                           << "SPAR Code";
        QTest::newRow("the value names a column")
            << "Incorrect date value: ' for column 'Title' at row 9' for column `db`.`MyCDs`.`PurchaseDate` at row 1"
            << "PurchaseDate";
        QTest::newRow("driver prefix") << "[ma-3.1.20][10.11.6-MariaDB]Data too long for column 'Stars' at row 1"
                                       << "Stars";
        QTest::newRow("no column") << "string or blob too big"
                                   << "";
    }
    void refusedColumnFromTheText()
    {
        QFETCH(QString, text);
        QFETCH(QString, column);
        QCOMPARE(RefusedColumn(text), column);
    }

    // Every column type of the delivered server schema (and the driver's other types), read
    // straight through the client library, comes out as Qt's driver gives it: the same types and
    // values, Nulls, non-ASCII text in utf8mb4, texts longer than a first buffer; without bound
    // values (the text protocol) and with them (a prepared statement).
    void valuesComeAsTheDriverGivesThem_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        const QString every = QStringLiteral("SELECT * FROM zv_layer_types");
        const QString expressions = QStringLiteral(
            "SELECT ID, CONCAT(Code, '-', Name) AS Label, NULL AS Nothing, 1.5 AS Half, -3 AS Minus, Small * 2, "
            "CAST(Whole AS CHAR) AS WholeText, Price * 2, DATE_ADD(Day, INTERVAL 1 DAY), TIMEDIFF(Stamp, Stamp), "
            "(SELECT COUNT(*) FROM zv_layer_types) AS N, YesNo = -1 AS Yes, UPPER(Review) FROM zv_layer_types");
        QTest::newRow("columns") << every + QStringLiteral(" ORDER BY ID") << QVariantList();
        QTest::newRow("columns, bound") << every + QStringLiteral(" WHERE ID > ? ORDER BY ID") << QVariantList{0};
        QTest::newRow("columns, bound text, date and Null")
            << every + QStringLiteral(" WHERE Code <> ? AND (Day IS NULL OR Day > ?) AND ? IS NULL ORDER BY ID")
            << QVariantList{QStringLiteral("zz"), QDate(1800, 1, 1), QVariant()};
        QTest::newRow("expressions") << expressions + QStringLiteral(" ORDER BY ID") << QVariantList();
        QTest::newRow("expressions, bound")
            << expressions + QStringLiteral(" WHERE Code LIKE ? ORDER BY ID") << QVariantList{QStringLiteral("%")};
        QTest::newRow("totals") << QStringLiteral("SELECT COUNT(*), SUM(Price), MAX(Day), MIN(Name), AVG(Small), "
                                                  "MAX(Stamp) FROM zv_layer_types")
                                << QVariantList();
        QTest::newRow("no rows, bound") << every + QStringLiteral(" WHERE ID < ?") << QVariantList{0};
    }
    void valuesComeAsTheDriverGivesThem()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString());
        QCOMPARE(cn.backEnd(), BackEnd::MySql);
        cn.Execute(QStringLiteral("DROP TABLE IF EXISTS zv_layer_types"));
        // The schema's own types first (yes/no, currency, texts, dates and times), then the rest.
        cn.Execute(QStringLiteral(
            "CREATE TABLE zv_layer_types (ID INT AUTO_INCREMENT PRIMARY KEY, Code VARCHAR(20) NOT NULL, "
            "Name VARCHAR(255), Review TEXT, Small SMALLINT, YesNo SMALLINT NOT NULL DEFAULT 0, Whole INT, "
            "Price DECIMAL(19,4), Day DATE, Length TIME, Stamp DATETIME, Tiny TINYINT, UTiny TINYINT UNSIGNED, "
            "USmall SMALLINT UNSIGNED, UWhole INT UNSIGNED, Big BIGINT, UBig BIGINT UNSIGNED, Flt FLOAT, "
            "Dbl DOUBLE, Precise DATETIME(3), Yr YEAR, Bytes VARBINARY(20), Data BLOB, Bits BIT(10), "
            "Choice ENUM('a', 'b')) CHARACTER SET utf8mb4"));
        cn.Execute(QStringLiteral(
            "INSERT INTO zv_layer_types (Code, Name, Review, Small, YesNo, Whole, Price, Day, Length, Stamp, Tiny, "
            "UTiny, USmall, UWhole, Big, UBig, Flt, Dbl, Precise, Yr, Bytes, Data, Bits, Choice) VALUES "
            "('A1', 'Plain title', 'A review', 3, -1, 100000, 12.34, '2026-03-07', '04:35:00', "
            "'2026-03-07 14:05:09', -5, 250, 65000, 4000000000, -9000000000000, 18000000000000000000, 1.5, "
            "3.25, '2026-03-07 14:05:09.123', 2024, x'00ff10', x'deadbeef', b'1010000001', 'b'), "
            "('B2', 'Ünïcødé — 日本語 🎵', 'Ça va? 🎶', -32768, 0, -2147483648, -0.0001, '1899-12-30', "
            "'838:59:59', '1970-01-01 00:00:00', 127, 0, 0, 0, 9223372036854775807, 0, -0.1, 1e300, "
            "'1999-12-31 23:59:59.999', 1901, '', x'', b'0', 'a'), "
            "('C3', NULL, NULL, NULL, 0, NULL, NULL, NULL, '-01:02:03', NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
            "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL), "
            "('', '', REPEAT('long text ', 1000), 0, 0, 0, 0, '2000-02-29', '00:00:00', '2000-02-29 00:00:00', 0, "
            "0, 0, 0, 0, 0, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL), "
            "('E5', REPEAT('é', 255), REPEAT('ü🎵', 3000), 1, -1, 1, 99999999.9999, '9999-12-31', '23:59:59', "
            "'9999-12-31 23:59:59', 1, 1, 1, 1, 1, 1, 1, 1, NULL, NULL, NULL, NULL, NULL, NULL)"));

        const ResultRows read = cn.readRows(sql, values, QStringLiteral("test"), {});
        const ResultRows driver = driverRows(cn, sql, values);
        QCOMPARE(read.columnCount(), driver.columnCount());
        for (int c = 0; c < read.columnCount(); ++c) {
            QCOMPARE(read.columns[c].name, driver.columns[c].name);
            QCOMPARE(int(read.columns[c].kind), int(driver.columns[c].kind));
        }
        QCOMPARE(read.rowCount(), driver.rowCount());
        for (int r = 0; r < read.rowCount(); ++r)
            for (int c = 0; c < read.columnCount(); ++c) {
                const QVariant mine = read.cells.value(r, c), theirs = driver.cells.value(r, c);
                QVERIFY2(same(mine, theirs),
                         qPrintable(QStringLiteral("row %1, %2: %3 against the driver's %4")
                                        .arg(r)
                                        .arg(read.columns[c].name, described(mine), described(theirs))));
            }
        cn.Execute(QStringLiteral("DROP TABLE zv_layer_types"));
    }

    // A statement the server refuses reaches the program's error handling as the driver's would,
    // with the server's text.
    void readingErrorsCarryTheServerText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<int>("number");
        QTest::newRow("missing table") << QStringLiteral("SELECT * FROM zv_no_such_table") << QVariantList()
                                       << int(VbErr::TableNotFound);
        QTest::newRow("missing table, bound") << QStringLiteral("SELECT * FROM zv_no_such_table WHERE ID = ?")
                                              << QVariantList{1} << int(VbErr::TableNotFound);
        QTest::newRow("syntax") << QStringLiteral("SELECT FROM WHERE") << QVariantList() << int(VbErr::ProviderFailure);
        QTest::newRow("syntax, bound") << QStringLiteral("SELECT FROM WHERE ?") << QVariantList{1}
                                       << int(VbErr::ProviderFailure);
        QTest::newRow("values missing") << QStringLiteral("SELECT ?, ?") << QVariantList{1}
                                        << int(VbErr::ProviderFailure);
    }
    void readingErrorsCarryTheServerText()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(int, number);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString());
        QString text, driverText;
        QCOMPARE(vbErrorOf([&] { cn.readRows(sql, values, QStringLiteral("test"), {}); }, &text), number);
        QCOMPARE(vbErrorOf([&] { driverRows(cn, sql, values); }, &driverText), number);
        QCOMPARE(text, driverText);
        QVERIFY(!text.isEmpty());
        // The connection reads on.
        QCOMPARE(cn.readRows(QStringLiteral("SELECT 1"), {}, QStringLiteral("test"), {}).rowCount(), 1);
    }

    // The rows come as the server sends them, before the statement has run to its end; the
    // program's end breaks such a reading off (the statement is killed on the server).
    void rowsComeAsTheServerSendsThem_data()
    {
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("text protocol") << QVariantList();
        QTest::newRow("prepared") << QVariantList{0};
    }
    void rowsComeAsTheServerSendsThem()
    {
        QFETCH(QVariantList, values);
        const MariaDbServer server = MariaDbServer::fromEnvironment();
        ZV_REQUIRE_MARIADB(server);
        Connection cn;
        cn.Open(server.odbcConnectString());
        QVERIFY(cn.streamsRows());
        // Some 20,000 rows fill the server's buffers before the last waits a minute.
        const QString sql =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                           "SELECT i, SLEEP(IF(i = 20000, 60, 0)) FROM n") +
            (values.isEmpty() ? QString() : QStringLiteral(" WHERE i > ?"));
        QElapsedTimer clock;
        clock.start();
        qint64 firstRow = -1;
        // The server may end the statement with an error or let the killed wait return at once.
        vbErrorOf([&] {
            cn.readRows(sql, values, QStringLiteral("test"), [&](const CellStore &cells) {
                if (cells.rowCount() == 1) {
                    firstRow = clock.elapsed();
                    cn.interrupter()->interrupt();
                }
            });
        });
        QVERIFY2(firstRow >= 0 && firstRow < 30000, qPrintable(QString::number(firstRow)));
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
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
