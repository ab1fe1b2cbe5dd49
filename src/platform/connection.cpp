/*
 * Keeps an optional DbSession behind a Private and hands queries, statements and back-end facts to
 * it; calls that need a session go through Private::open, which raises ObjectClosed when none is
 * held, while the plain queries answer a default instead. Transactions nest by a depth counter:
 * the first begins a real database transaction, and each inner one is a savepoint named after the
 * depth. ScopedTransaction begins on construction and rolls back on destruction unless commit ran
 * first. ReadRowsHoldingText turns a TextNotComparable error from a read into false.
 */
#include "platform/adodb.h"
#include "platform/dberror.h"
#include "platform/dbsession.h"
#include "platform/jetdialect.h"
#include "platform/vberror.h"

#include <QSqlError>
#include <QSqlQuery>

namespace zorvaks {

namespace {

[[noreturn]] void closedError()
{
    throw VbError(VbErr::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."), ConnectionErrorSource);
}

} // namespace

struct Connection::Private {
    std::shared_ptr<DbSession> session;
    // Transactions begun and not yet ended; those inside the first are savepoints.
    int transactionDepth = 0;

    // Named after depth minus one, so the first inner level (depth 2) is zv_savepoint_1;
    // BeginTrans raises the depth before naming and CommitTrans names before lowering, so both use
    // the same name.
    QString savepoint() const { return QStringLiteral("zv_savepoint_%1").arg(transactionDepth - 1); }
    void runSavepointStatement(const QString &statement) const
    {
        QSqlQuery query(open().database());
        if (!query.exec(statement))
            raiseDatabaseError(query.lastError(), open().backEnd(), ConnectionErrorSource);
    }

    const DbSession &open() const
    {
        if (!session)
            closedError();
        return *session;
    }
};

Connection::Connection() : d(std::make_unique<Private>())
{
}

Connection::~Connection() = default;

void Connection::Open(const QString &connectString, const QString &userId, const QString &password)
{
    // Opening an open connection is an error rather than a reopen; Close must come first.
    if (d->session)
        throw VbError(VbErr::ObjectOpen, QStringLiteral("Operation is not allowed when the object is open."), ConnectionErrorSource);
    // An empty argument keeps the ConnectionString property already set.
    if (!connectString.isEmpty())
        ConnectionString = connectString;
    d->session = DbSession::open(ConnectionString, {ConnectionTimeout, userId, password});
}

void Connection::Close()
{
    d->session.reset();
    // Resetting the depth means a reopened connection starts outside any transaction.
    d->transactionDepth = 0;
}

int Connection::State() const
{
    return d->session ? adStateOpen : adStateClosed;
}

BackEnd Connection::backEnd() const
{
    return d->session ? d->session->backEnd() : BackEnd::None;
}

std::shared_ptr<StatementInterrupt> Connection::interrupter() const
{
    return d->session ? d->session->interrupter() : nullptr;
}

QString Connection::driverName() const
{
    return d->session ? d->session->driverName() : QString();
}

QString Connection::dbmsName() const
{
    return d->session ? d->session->dbmsName() : QString();
}

bool Connection::isReadOnly() const
{
    return d->session && d->session->isReadOnly();
}

bool Connection::isLocked() const
{
    return d->session && d->session->isLocked();
}

ResultRows Connection::readRows(const QString &sql, const QVariantList &boundValues, const QString &source,
                                const RowRead &rowRead)
{
    return d->open().select(sql, boundValues, source, rowRead);
}

bool Connection::streamsRows() const
{
    return d->session && d->session->streamsRows();
}

int Connection::Execute(const QString &sql)
{
    return Execute(sql, QVariantList());
}

int Connection::Execute(const QString &sql, const QVariantList &boundValues)
{
    return d->open().execute(sql, boundValues, ConnectionErrorSource);
}

void Connection::BeginTrans()
{
    // Depth above zero means a transaction is already open, so this level becomes a savepoint
    // instead.
    if (d->transactionDepth > 0) {
        ++d->transactionDepth;
        d->runSavepointStatement(QStringLiteral("SAVEPOINT ") + d->savepoint());
        return;
    }
    d->open().beginTransaction();
    QSqlDatabase db = d->open().database();
    if (!db.transaction()) {
        d->open().endTransaction();
        raiseDatabaseError(db.lastError(), backEnd(), ConnectionErrorSource);
    }
    d->transactionDepth = 1;
}

void Connection::CommitTrans()
{
    if (d->transactionDepth > 1) {
        d->runSavepointStatement(QStringLiteral("RELEASE SAVEPOINT ") + d->savepoint());
        --d->transactionDepth;
        return;
    }
    // The handle is fetched before the depth is cleared, so a closed connection raises
    // ObjectClosed with the depth untouched.
    QSqlDatabase db = d->open().database();
    // The depth is cleared and the session told before committing, so a failed commit still leaves
    // the connection outside the transaction.
    d->transactionDepth = 0;
    d->open().endTransaction();
    if (!db.commit())
        raiseDatabaseError(db.lastError(), backEnd(), ConnectionErrorSource);
}

void Connection::RollbackTrans()
{
    if (d->transactionDepth > 1) {
        // Taken before the depth drops, so it names this level's savepoint, which is rolled back
        // to and then released.
        const QString savepoint = d->savepoint();
        --d->transactionDepth;
        d->runSavepointStatement(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint);
        d->runSavepointStatement(QStringLiteral("RELEASE SAVEPOINT ") + savepoint);
        return;
    }
    QSqlDatabase db = d->open().database();
    d->transactionDepth = 0;
    d->open().endTransaction();
    if (!db.rollback())
        raiseDatabaseError(db.lastError(), backEnd(), ConnectionErrorSource);
}

QString Connection::prepareStatement(const QString &sql) const
{
    // Server back ends take the statement as written; any other goes through JetToSqlite.
    return isServerBackEnd(backEnd()) ? sql : JetToSqlite(sql);
}

QSqlDatabase Connection::database() const
{
    return d->session ? d->session->database() : QSqlDatabase();
}

std::shared_ptr<DbSession> Connection::session() const
{
    return d->session;
}

bool ReadRowsHoldingText(const std::function<void()> &read)
{
    try {
        read();
        return true;
    } catch (const VbError &error) {
        // Only TextNotComparable becomes false; every other error goes on to the caller.
        if (error.number() != VbErr::TextNotComparable)
            throw;
        return false;
    }
}

ScopedTransaction::ScopedTransaction(Connection &connection) : m_connection(connection)
{
    m_connection.BeginTrans();
}

ScopedTransaction::~ScopedTransaction()
{
    // Set by commit, so a committed scope does not roll back.
    if (m_done)
        return;
    try {
        m_connection.RollbackTrans();
    } catch (const VbError &) {
        // A destructor must not throw; a failed rollback leaves nothing more to undo here.
    }
}

void ScopedTransaction::commit()
{
    m_connection.CommitTrans();
    m_done = true;
}

} // namespace zorvaks
