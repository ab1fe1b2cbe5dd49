#pragma once
// The open back end behind a Connection: its own QSqlDatabase connection name, the dialect of the
// statements it receives and the metadata write-back needs. Recordsets hold it weakly, so a
// recordset outlives its connection as a disconnected set of rows.
#include "platform/adodb.h"
#include "platform/connectstring.h"
#include "platform/resultrows.h"
#include "platform/statementinterrupt.h"

#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <memory>
#include <optional>

namespace zorvaks {

// The source named in the errors a connection raises.
inline const QString ConnectionErrorSource = QStringLiteral("Connection");

// Qt 6.4's QODBC binds a text with its terminating NUL counted in the length, and MySQL and
// MariaDB store that NUL as part of the value. The statement for those servers, with the NUL
// trimmed off each text parameter by the server (harmless where a later Qt binds correctly).
QString trimTextParameters(const QString &sql, const QVariantList &values);

// The rows of a query run through a Qt driver, read to the last, each handed to rowRead once read.
ResultRows readQueryRows(QSqlQuery &query, BackEnd backEnd, const RowRead &rowRead = {});

class DbSession {
public:
    struct Options {
        int connectionTimeout = 15; // seconds; 0 waits without limit
        QString userId, password;
    };

    // Opens the connection string; raises VbError when it cannot.
    static std::shared_ptr<DbSession> open(const QString &connectString, const Options &options);
    ~DbSession();
    DbSession(const DbSession &) = delete;
    DbSession &operator=(const DbSession &) = delete;

    BackEnd backEnd() const { return m_backEnd; }
    QString driverName() const { return m_driverName; }
    QString dbmsName() const { return m_dbmsName; }
    bool isMySqlFamily() const;
    QSqlDatabase database() const;

    // The statements as the back end receives them (the Jet rewrite on SQLite).
    QStringList statementsFor(const QString &sql) const;
    // Runs the statement: every statement its rewrite gives, the values (converted to the stored
    // forms) bound to the last. Returns the rows changed (-1 when it returns rows); insertId, when
    // given, receives the key the back end gave an inserted row. Raises the back end's errors
    // through raiseDatabaseError.
    int execute(const QString &sql, const QVariantList &boundValues, const QString &source,
                QVariant *insertId = nullptr) const;
    // Runs a statement that returns rows and reads them all, handing each to rowRead once it is
    // read: as the back end sends it from a database file or a MariaDB or MySQL server (through
    // Qt's driver for it), once the whole result is in through ODBC.
    ResultRows select(const QString &sql, const QVariantList &boundValues, const QString &source,
                      const RowRead &rowRead = {}) const;
    // True when select hands rows over as the back end sends them.
    bool streamsRows() const { return m_backEnd == BackEnd::Jet || m_backEnd == BackEnd::MySql; }

    // True when the back end refuses writes (a local database file that is write-protected).
    bool isReadOnly() const;
    // For a local database file: another program's lock keeps this connection from reading it
    // (or, when it may write, from writing it) at this moment. Does not wait.
    bool isLocked() const;

    // Breaks off this connection's statements from another thread.
    std::shared_ptr<StatementInterrupt> interrupter() const { return m_interrupt; }

    // A server connection that was lost is made again once, by the same driver with the same
    // settings, before a statement outside a transaction fails; inside one the statement fails
    // (the server has undone the transaction) and the next statement reconnects. A transaction
    // begins on a connection checked (and made again when lost) first.
    void beginTransaction() const;
    void endTransaction() const { m_inTransaction = false; }

    // A name quoted as an identifier for this back end.
    QString quoteName(const QString &name) const;
    // The columns of the table's primary key, then of each unique index.
    QVector<QStringList> uniqueKeys(const QString &table) const;

private:
    DbSession() = default;
    void throwWhenInterrupted(const QString &source) const;
    QSqlQuery run(const QString &sql, const QVariantList &values, const QString &source) const;
    // Runs once, which returns what stopped it (nothing when it ran): a server connection that was
    // lost is made again and once runs again (see beginTransaction); raises what stops the
    // statement sql.
    void runOnce(const std::function<std::optional<QSqlError>()> &once, const QString &sql,
                 const QString &source) const;
    // Reads through the MariaDB client library; false for a statement left to Qt's driver.
    bool selectMariaDb(const QString &sql, const QVariantList &values, const QString &source, const RowRead &rowRead,
                       ResultRows &rows) const;
    bool tryRun(QSqlQuery &query, const QString &sql, const QVariantList &values) const;
    bool reconnect() const;
    QVariantList storedValues(const QVariantList &values) const;
    void openJet(const ConnectString &cs, const Options &options);
    void openMySql(const ConnectString &cs, const Options &options);
    // Learns the server's number for this connection and lets the interrupter kill its statements.
    void attachServerInterrupt();
    // A MariaDB or MySQL session waits for another session's row or table lock as briefly as a
    // file's lock is waited for; then the statement fails as locked.
    void boundServerLockWaits() const;
    void openOdbc(const ConnectString &cs, const Options &options);
    QVector<QStringList> mySqlUniqueKeys(const QString &table) const;

    QString m_name;
    BackEnd m_backEnd = BackEnd::None;
    QString m_driverName;
    QString m_dbmsName;
    mutable bool m_inTransaction = false;
    std::shared_ptr<StatementInterrupt> m_interrupt = std::make_shared<StatementInterrupt>();
};

} // namespace zorvaks
