/*
 * Holds what breaks a running statement off behind a mutex, so interrupt() from another thread
 * sees either a live handle or none, and supplies the busy handler that stops waiting for a lock
 * once interrupted or once busyMs is spent.
 */
#include "platform/statementinterrupt.h"

#include <QThread>
#include <iterator>
#include <sqlite3.h>

namespace zorvaks {

void StatementInterrupt::interrupt()
{
    m_interrupted = true;
    std::function<void()> kill;
    {
        const QMutexLocker lock(&m_mutex);
        if (m_sqlite)
            sqlite3_interrupt(m_sqlite);
        kill = m_kill;
    }
    // Outside the lock: it reaches the server, and the connection may close meanwhile.
    if (kill)
        kill();
}

void StatementInterrupt::attachSqlite(sqlite3 *handle)
{
    const QMutexLocker lock(&m_mutex);
    m_sqlite = handle;
}

void StatementInterrupt::attachServerKill(std::function<void()> kill)
{
    const QMutexLocker lock(&m_mutex);
    m_kill = std::move(kill);
}

void StatementInterrupt::detach()
{
    const QMutexLocker lock(&m_mutex);
    m_sqlite = nullptr;
    m_kill = nullptr;
}

int StatementInterrupt::busyWait(void *context, int attempt)
{
    // SQLite's own steps: short sleeps first, then 25 ms at a time.
    static constexpr int steps[] = {1, 2, 5, 10, 15, 20, 25};
    constexpr int count = int(std::size(steps));
    const auto *self = static_cast<const StatementInterrupt *>(context);
    qint64 waited = 0;
    for (int i = 0; i < qMin(attempt, count); ++i)
        waited += steps[i];
    // Example: attempt 9 has waited 1+2+5+10+15+20+25 = 78 ms plus 2 × 25 = 128 ms, and sleeps 25
    // ms next, cut to what busyMs leaves.
    waited += qint64(qMax(attempt - count, 0)) * steps[count - 1];
    const int step = attempt < count ? steps[attempt] : steps[count - 1];
    // Returning 0 makes SQLite give up with its busy error; 1 asks it to try again.
    if (self->interrupted() || waited >= self->busyMs)
        return 0;
    QThread::msleep(ulong(qMin<qint64>(step, self->busyMs - waited)));
    return 1;
}

} // namespace zorvaks
