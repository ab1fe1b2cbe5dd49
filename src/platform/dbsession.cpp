#include "platform/dbsession.h"

#include "platform/connectstring.h"
#include "platform/dberror.h"
#include "platform/jetdialect.h"
#include "platform/jetfunctions.h"
#include "platform/mariadbreader.h"
#include "platform/odbcinfo.h"
#include "platform/sqlitehandles.h"
#include "platform/sqlitereader.h"
#include "platform/sqltokens.h"
#include "platform/statementinterrupt.h"
#include "platform/storageforms.h"
#include "platform/vberror.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QUrl>
#include <algorithm>
#include <climits>
#include <sqlite3.h>
#include <utility>

namespace zorvaks {

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw VbError(VbErr::ProviderFailure, text, ConnectionErrorSource);
}

// Every Connection (also the short-lived ones of list fillers and report layouts) gets its own
// QSqlDatabase connection name.
QString uniqueConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return QStringLiteral("zorvaks-db-%1").arg(++counter);
}

constexpr int MaxLockWaitMs = 2000;

// A connection string for a MariaDB or MySQL ODBC driver that Qt's own driver for those servers
// reads whole. A string with any other key (SSL settings, say) keeps going through ODBC, which
// knows what it means.
bool opensThroughMySqlDriver(const ConnectString &cs)
{
    const QString driver = cs.value(QStringLiteral("DRIVER"));
    if (!driver.contains(QStringLiteral("MariaDB"), Qt::CaseInsensitive) &&
        !driver.contains(QStringLiteral("MySQL"), Qt::CaseInsensitive))
        return false;
    static const QStringList known{
        QStringLiteral("DRIVER"),   QStringLiteral("SERVER"), QStringLiteral("PORT"),   QStringLiteral("DATABASE"),
        QStringLiteral("DB"),       QStringLiteral("UID"),    QStringLiteral("USER"),   QStringLiteral("PWD"),
        QStringLiteral("PASSWORD"), QStringLiteral("SOCKET"), QStringLiteral("OPTION"), QStringLiteral("CONN_TIMEOUT")};
    const QStringList keys = cs.keys();
    return std::all_of(keys.begin(), keys.end(),
                       [](const QString &key) { return known.contains(key, Qt::CaseInsensitive); });
}

// The value of the first of the keys the string holds.
QString valueOf(const ConnectString &cs, const QString &key, const QString &alias)
{
    return cs.contains(key) ? cs.value(key) : cs.value(alias);
}

} // namespace

QString trimTextParameters(const QString &sql, const QVariantList &values)
{
    QString out;
    int marker = 0;
    for (const SqlToken &token : tokenizeSql(sql)) {
        if (token.isSymbol(u"?") && marker < values.size() && values[marker++].metaType().id() == QMetaType::QString)
            out += QStringLiteral("TRIM(TRAILING CHAR(0 USING utf8mb4) FROM ?)");
        else
            out += token.text;
    }
    return out;
}

std::shared_ptr<DbSession> DbSession::open(const QString &connectString, const Options &options)
{
    const ConnectString cs(connectString);
    const QString provider = cs.value(QStringLiteral("Provider"));
    std::shared_ptr<DbSession> session(new DbSession);
    session->m_name = uniqueConnectionName();
    if (provider.startsWith(QStringLiteral("Microsoft.Jet.OLEDB"), Qt::CaseInsensitive)) {
        session->openJet(cs, options);
    } else if (provider.startsWith(QStringLiteral("MSDAORA"), Qt::CaseInsensitive)) {
        fail(QStringLiteral("The Oracle back end (provider MSDAORA) is not available on Linux. Choose a local "
                            "database file or an ODBC data source."));
    } else if (opensThroughMySqlDriver(cs)) {
        session->openMySql(cs, options);
    } else if (cs.contains(QStringLiteral("DRIVER")) || cs.contains(QStringLiteral("DSN"))) {
        session->openOdbc(cs, options);
    } else if (!provider.isEmpty()) {
        fail(QStringLiteral("Provider cannot be found: '%1' is not available on Linux.").arg(provider));
    } else {
        fail(QStringLiteral("The connection string names no provider and no ODBC driver."));
    }
    return session;
}

void DbSession::openJet(const ConnectString &cs, const Options &options)
{
    const QString path = cs.value(QStringLiteral("Data Source"));
    if (path.isEmpty())
        fail(QStringLiteral("The connection string names no database file (Data Source)."));
    const QFileInfo file(path);
    // A catalogue moved or deleted while the program uses it reaches a second connection (a
    // report's) as this refusal, which the windows tell in words.
    if (!file.isFile())
        throw VbError(VbErr::CouldNotFindFile, QStringLiteral("Could not find file '%1'.").arg(path),
                      ConnectionErrorSource);
    // A file without any write right is write-protected, also for a user (root) whom the system
    // would let write it.
    const auto writeRights = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    const bool readOnly = cs.value(QStringLiteral("Mode")).compare(QStringLiteral("Read"), Qt::CaseInsensitive) == 0 ||
                          !file.isWritable() || !(file.permissions() & writeRights);
    m_backEnd = BackEnd::Jet;
    m_dbmsName = QStringLiteral("SQLite");
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    // mode=rw (or ro) makes SQLite refuse to create a file that vanished since the check above.
    db.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                       (readOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI") +
                         (readOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
    if (!db.open())
        fail(QStringLiteral("Could not open file '%1': %2").arg(path, db.lastError().text()));
    if (!registerJetFunctions(db))
        fail(QStringLiteral("Could not register the Jet functions on '%1'.").arg(path));
    // Another program's lock is waited for up to the time-out, at most briefly (the window would
    // stand still meanwhile; the caller then says the catalogue is in use), unless the wait is
    // interrupted.
    sqlite3 *handle = sqliteHandle(db);
    m_interrupt->busyMs = options.connectionTimeout > 0 && options.connectionTimeout < MaxLockWaitMs / 1000
                              ? options.connectionTimeout * 1000
                              : MaxLockWaitMs;
    sqlite3_busy_handler(handle, &StatementInterrupt::busyWait, m_interrupt.get());
    m_interrupt->attachSqlite(handle);
    // A large sort (the album list of a big catalogue, in title order) may use helper threads.
    sqlite3_exec(handle, "PRAGMA threads = 4", nullptr, nullptr, nullptr);
}

void DbSession::openMySql(const ConnectString &cs, const Options &options)
{
    m_backEnd = BackEnd::MySql;
    m_driverName = cs.value(QStringLiteral("DRIVER"));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), m_name);
    if (!db.isValid())
        fail(QStringLiteral("Qt's MariaDB driver (QMYSQL) is not installed: install the package libqt6sql6-mysql."));
    db.setHostName(cs.value(QStringLiteral("SERVER")));
    if (const int port = cs.value(QStringLiteral("PORT")).toInt(); port > 0)
        db.setPort(port);
    db.setDatabaseName(valueOf(cs, QStringLiteral("DATABASE"), QStringLiteral("DB")));
    // A user and password handed to Open win over those in the string.
    db.setUserName(options.userId.isEmpty() ? valueOf(cs, QStringLiteral("UID"), QStringLiteral("USER"))
                                            : options.userId);
    db.setPassword(options.password.isEmpty() ? valueOf(cs, QStringLiteral("PWD"), QStringLiteral("PASSWORD"))
                                              : options.password);
    QStringList connectOptions;
    const int timeout = cs.contains(QStringLiteral("CONN_TIMEOUT")) ? cs.value(QStringLiteral("CONN_TIMEOUT")).toInt()
                                                                    : options.connectionTimeout;
    if (timeout > 0)
        connectOptions << QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(timeout);
    if (const QString socket = cs.value(QStringLiteral("SOCKET")); !socket.isEmpty())
        connectOptions << QStringLiteral("UNIX_SOCKET=") + socket;
    db.setConnectOptions(connectOptions.join(u';'));
    if (!db.open()) {
        // A server out of reach is a refusal the windows tell in words (a report's own connection
        // meets it while the catalogue's is open).
        if (refusalOf(db.lastError(), m_backEnd) == VbErr::ConnectionLost)
            throw VbError(VbErr::ConnectionLost, db.lastError().text(), ConnectionErrorSource);
        fail(db.lastError().text());
    }
    attachServerInterrupt();
}

void DbSession::attachServerInterrupt()
{
    QSqlDatabase db = database();
    QSqlQuery server(db);
    if (!server.exec(QStringLiteral("SELECT VERSION(), CONNECTION_ID()")) || !server.next())
        raiseDatabaseError(server.lastError(), m_backEnd, ConnectionErrorSource);
    m_dbmsName = server.value(0).toString().contains(QStringLiteral("MariaDB"), Qt::CaseInsensitive)
                     ? QStringLiteral("MariaDB")
                     : QStringLiteral("MySQL");
    boundServerLockWaits();
    // A statement is broken off by killing it from a second connection of the same account.
    m_interrupt->attachServerKill([host = db.hostName(), port = db.port(), user = db.userName(),
                                   password = db.password(), options = db.connectOptions(),
                                   id = server.value(1).toLongLong()] {
        const QString name = uniqueConnectionName();
        {
            QSqlDatabase killer = QSqlDatabase::addDatabase(QStringLiteral("QMYSQL"), name);
            killer.setHostName(host);
            killer.setPort(port);
            killer.setUserName(user);
            killer.setPassword(password);
            killer.setConnectOptions(options);
            if (killer.open())
                QSqlQuery(killer).exec(QStringLiteral("KILL QUERY %1").arg(id));
        }
        QSqlDatabase::removeDatabase(name);
    });
}

void DbSession::boundServerLockWaits() const
{
    // The server's own defaults wait 50 seconds for a row and a day for a table (a backup's lock),
    // with the window standing still.
    const int seconds = MaxLockWaitMs / 1000;
    // A server that knows neither setting keeps its own waits; the connection is usable all the same.
    QSqlQuery(database()).exec(
        QStringLiteral("SET SESSION innodb_lock_wait_timeout = %1, lock_wait_timeout = %1").arg(seconds));
}

void DbSession::openOdbc(const ConnectString &cs, const Options &options)
{
    m_backEnd = BackEnd::Odbc;
    m_driverName = cs.value(QStringLiteral("DRIVER"));
    QString text = withoutTrailingSemicolon(cs.text());
    // QODBC puts "DSN=" in front of a string that names no driver or server itself.
    if (!cs.contains(QStringLiteral("DRIVER")) && !cs.contains(QStringLiteral("SERVER")) &&
        text.startsWith(QStringLiteral("DSN="), Qt::CaseInsensitive))
        text = text.mid(4);
    // MariaDB's driver waits for the server's greeting without limit unless CONN_TIMEOUT is set;
    // the ODBC login time-out covers the other drivers.
    if (options.connectionTimeout > 0 && m_driverName.contains(QStringLiteral("MariaDB"), Qt::CaseInsensitive) &&
        !cs.contains(QStringLiteral("CONN_TIMEOUT")))
        text += QStringLiteral(";CONN_TIMEOUT=%1").arg(options.connectionTimeout);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    db.setDatabaseName(text);
    db.setUserName(options.userId);
    db.setPassword(options.password);
    if (options.connectionTimeout > 0)
        db.setConnectOptions(QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1").arg(options.connectionTimeout));
    if (!db.open())
        fail(db.lastError().text());
    m_dbmsName = odbcDbmsName(db);
    if (isMySqlFamily())
        boundServerLockWaits();
}

DbSession::~DbSession()
{
    m_interrupt->detach();
    if (m_name.isEmpty() || !QSqlDatabase::contains(m_name))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

bool DbSession::isMySqlFamily() const
{
    return m_dbmsName.contains(QStringLiteral("MySQL"), Qt::CaseInsensitive) ||
           m_dbmsName.contains(QStringLiteral("MariaDB"), Qt::CaseInsensitive);
}

bool DbSession::isReadOnly() const
{
    sqlite3 *handle = sqliteHandle(database());
    return handle && sqlite3_db_readonly(handle, "main") == 1;
}

bool DbSession::isLocked() const
{
    sqlite3 *handle = sqliteHandle(database());
    if (!handle)
        return false;
    const int busyMs = std::exchange(m_interrupt->busyMs, 0);
    // A reader needs a shared lock, a writer the reserved one as well.
    const bool readOnly = isReadOnly();
    const int rc = sqlite3_exec(handle, readOnly ? "SELECT count(*) FROM sqlite_master" : "BEGIN IMMEDIATE", nullptr,
                                nullptr, nullptr);
    if (rc == SQLITE_OK && !readOnly)
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    m_interrupt->busyMs = busyMs;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

QSqlDatabase DbSession::database() const
{
    return QSqlDatabase::database(m_name, false);
}

QStringList DbSession::statementsFor(const QString &sql) const
{
    return m_backEnd == BackEnd::Jet ? JetToSqliteStatements(sql) : QStringList{sql};
}

QVariantList DbSession::storedValues(const QVariantList &values) const
{
    QVariantList stored;
    for (const QVariant &value : values)
        stored << toStoredValue(value, FieldKind::Other, m_backEnd);
    return stored;
}

bool DbSession::tryRun(QSqlQuery &query, const QString &sql, const QVariantList &values) const
{
    query = QSqlQuery(database());
    query.setForwardOnly(true);
    if (values.isEmpty())
        return query.exec(sql);
    if (!query.prepare(m_backEnd == BackEnd::Odbc && isMySqlFamily() ? trimTextParameters(sql, values) : sql))
        return false;
    for (const QVariant &value : values)
        query.addBindValue(value);
    return query.exec();
}

bool DbSession::reconnect() const
{
    QSqlDatabase db = database();
    db.close();
    if (!db.open())
        return false;
    // The server gave the new connection a new number: breaking off its statements kills that one.
    // A new session also starts with the server's lock waits.
    if (m_backEnd != BackEnd::MySql) {
        if (isMySqlFamily())
            boundServerLockWaits();
        return true;
    }
    try {
        const_cast<DbSession *>(this)->attachServerInterrupt();
    } catch (const VbError &) {
        return false;
    }
    return true;
}

void DbSession::runOnce(const std::function<std::optional<QSqlError>()> &once, const QString &sql,
                        const QString &source) const
{
    std::optional<QSqlError> error = once();
    if (!error)
        return;
    // A connection whose reconnect failed earlier stays closed until one succeeds.
    const bool lost = refusalOf(*error, m_backEnd) == VbErr::ConnectionLost || !database().isOpen();
    if (m_backEnd != BackEnd::Jet && lost) {
        if (m_inTransaction) {
            // The server has undone the transaction with the connection: nothing of it is kept.
            reconnect();
        } else if (!reconnect()) {
            // Whatever the driver says of the failed reconnect, the connection is what was lost.
            throw VbError(VbErr::ConnectionLost, database().lastError().text().trimmed(), source);
        } else if (!(error = once())) {
            return;
        }
    }
    raiseDatabaseError(*error, m_backEnd, source, sql);
}

QSqlQuery DbSession::run(const QString &sql, const QVariantList &values, const QString &source) const
{
    throwWhenInterrupted(source);
    QSqlQuery query;
    runOnce(
        [&]() -> std::optional<QSqlError> {
            if (tryRun(query, sql, values))
                return std::nullopt;
            return query.lastError();
        },
        sql, source);
    return query;
}

void DbSession::beginTransaction() const
{
    if (m_backEnd != BackEnd::Jet)
        run(QStringLiteral("SELECT 1"), QVariantList(), ConnectionErrorSource);
    m_inTransaction = true;
}

int DbSession::execute(const QString &sql, const QVariantList &boundValues, const QString &source,
                       QVariant *insertId) const
{
    // SQLite keeps the count of the last INSERT, UPDATE or DELETE through any other statement, so
    // the rows changed are the growth of its running total.
    sqlite3 *handle = sqliteHandle(database());
    const qint64 before = handle ? sqlite3_total_changes64(handle) : 0;
    const QStringList statements = statementsFor(sql);
    for (int i = 0; i + 1 < statements.size(); ++i)
        run(statements[i], QVariantList(), source);
    const QSqlQuery query = run(statements.last(), storedValues(boundValues), source);
    if (insertId) {
        if (m_backEnd == BackEnd::Odbc && isMySqlFamily()) {
            // QODBC has no last insert id.
            QSqlQuery id(database());
            *insertId = id.exec(QStringLiteral("SELECT LAST_INSERT_ID()")) && id.next() ? id.value(0) : QVariant();
        } else {
            *insertId = query.lastInsertId();
        }
    }
    if (query.isSelect())
        return -1;
    return handle ? int(sqlite3_total_changes64(handle) - before) : query.numRowsAffected();
}

void DbSession::throwWhenInterrupted(const QString &source) const
{
    if (m_interrupt->interrupted())
        throw VbError(VbErr::ProviderFailure, QStringLiteral("The statement was interrupted."), source);
}

ResultRows DbSession::select(const QString &sql, const QVariantList &boundValues, const QString &source,
                             const RowRead &rowRead) const
{
    throwWhenInterrupted(source);
    const QStringList statements = statementsFor(sql);
    for (int i = 0; i + 1 < statements.size(); ++i)
        run(statements[i], QVariantList(), source);
    const QVariantList values = storedValues(boundValues);
    if (sqlite3 *handle = sqliteHandle(database()))
        return readSqliteRows(handle, statements.last(), values, source, rowRead);
    ResultRows rows;
    if (m_backEnd == BackEnd::MySql && selectMariaDb(statements.last(), values, source, rowRead, rows))
        return rows;
    QSqlQuery query = run(statements.last(), values, source);
    return readQueryRows(query, m_backEnd, rowRead);
}

bool DbSession::selectMariaDb(const QString &sql, const QVariantList &values, const QString &source,
                              const RowRead &rowRead, ResultRows &rows) const
{
    MariaDbRead read;
    runOnce(
        [&]() -> std::optional<QSqlError> {
            st_mysql *mysql = mariaDbHandle(database());
            if (!mysql)
                return database().lastError(); // closed: made again
            read = readMariaDbRows(mysql, sql, values, rows, rowRead);
            if (read.outcome != MariaDbRead::Failed)
                return std::nullopt;
            // Rows already handed over are not read again.
            if (read.rowsHandedOver)
                raiseDatabaseError(read.error, m_backEnd, source, sql);
            return read.error;
        },
        sql, source);
    return read.outcome == MariaDbRead::Read;
}

ResultRows readQueryRows(QSqlQuery &query, BackEnd backEnd, const RowRead &rowRead)
{
    ResultRows rows;
    const QSqlRecord record = query.record();
    QVector<bool> unsignedInt;
    for (int c = 0; c < record.count(); ++c) {
        const QSqlField field = record.field(c);
        // Qt's MariaDB driver hands a TIME out as text; the field's own type is the server's.
        constexpr int mySqlTime = 11; // MYSQL_TYPE_TIME
        const FieldKind kind = backEnd == BackEnd::MySql && field.typeID() == mySqlTime
                                   ? FieldKind::Time
                                   : fieldKindFromMetaType(field.metaType());
        rows.columns.append({record.fieldName(c), kind});
        // QODBC reads TINYINT as unsigned: a yes/no -1 would come as 4294967295.
        unsignedInt << (record.field(c).metaType().id() == QMetaType::UInt);
    }
    const int columns = record.count();
    rows.cells = CellStore(columns);
    while (query.next()) {
        for (int c = 0; c < columns; ++c) {
            const QVariant v = query.value(c);
            if (unsignedInt[c] && !v.isNull())
                rows.cells.appendInteger(qint32(v.toUInt()));
            else
                rows.cells.append(v);
        }
        if (rowRead)
            rowRead(rows.cells);
    }
    return rows;
}

QString DbSession::quoteName(const QString &name) const
{
    const QSqlDatabase db = database();
    return db.driver() ? db.driver()->escapeIdentifier(name, QSqlDriver::FieldName) : name;
}

QVector<QStringList> DbSession::mySqlUniqueKeys(const QString &table) const
{
    // The primary key comes first in the server's list of indexes; each index's columns in order.
    QSqlQuery query(database());
    query.setForwardOnly(true);
    QVector<QStringList> keys;
    if (!query.exec(QStringLiteral("SHOW INDEX FROM %1 WHERE Non_unique = 0").arg(quoteName(table))))
        return keys;
    const QSqlRecord record = query.record();
    const int keyName = record.indexOf(QStringLiteral("Key_name"));
    const int column = record.indexOf(QStringLiteral("Column_name"));
    QString index;
    QStringList columns;
    const auto flush = [&] {
        if (!columns.isEmpty() && !keys.contains(columns))
            keys << columns;
        columns.clear();
    };
    while (query.next()) {
        if (const QString name = query.value(keyName).toString(); name != index) {
            flush();
            index = name;
        }
        columns << query.value(column).toString();
    }
    flush();
    return keys;
}

QVector<QStringList> DbSession::uniqueKeys(const QString &table) const
{
    if (m_backEnd == BackEnd::Odbc)
        return odbcUniqueKeys(database(), table);
    if (m_backEnd == BackEnd::MySql)
        return mySqlUniqueKeys(table);
    QVector<QStringList> keys;
    QSqlQuery query(database());
    QMap<int, QString> primary;
    if (query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteName(table))))
        while (query.next())
            if (const int position = query.value(5).toInt(); position > 0)
                primary.insert(position, query.value(1).toString());
    if (!primary.isEmpty())
        keys << primary.values();
    QStringList indexes;
    if (query.exec(QStringLiteral("PRAGMA index_list(%1)").arg(quoteName(table))))
        while (query.next())
            if (query.value(2).toInt() == 1 && query.value(4).toInt() == 0) // unique and not partial
                indexes << query.value(1).toString();
    for (const QString &index : indexes) {
        QStringList columns;
        bool expression = false;
        if (query.exec(QStringLiteral("PRAGMA index_info(%1)").arg(quoteName(index))))
            while (query.next()) {
                expression = expression || query.value(2).isNull();
                columns << query.value(2).toString();
            }
        if (!columns.isEmpty() && !expression && !keys.contains(columns))
            keys << columns;
    }
    return keys;
}

} // namespace zorvaks
