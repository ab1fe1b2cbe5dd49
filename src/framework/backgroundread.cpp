#include "framework/backgroundread.h"

#include "platform/adodb.h"
#include "platform/statementinterrupt.h"

#include <QDeadlineTimer>
#include <QMutex>
#include <QSet>
#include <QThread>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace zorvaks {

namespace {

// The readers alive, stopped at the end of the process: an end through std::exit destroys no
// window, and a thread still reading while the statics go can hang or crash the end.
struct LiveReaders {
    QMutex mutex;
    QSet<BackgroundRead *> readers;
};

LiveReaders &liveReaders()
{
    static LiveReaders live;
    return live;
}

void finishLiveReaders()
{
    FinishBackgroundReads();
}

void registerReader(BackgroundRead *reader)
{
    static std::once_flag atExit;
    LiveReaders &live = liveReaders(); // made before the handler is registered: it outlives it
    std::call_once(atExit, [] { std::atexit(finishLiveReaders); });
    const QMutexLocker lock(&live.mutex);
    live.readers.insert(reader);
}

void unregisterReader(BackgroundRead *reader)
{
    LiveReaders &live = liveReaders();
    const QMutexLocker lock(&live.mutex);
    live.readers.remove(reader);
}

} // namespace

// What the reading thread and the reader share: whether to stop, and how to break off the
// statement running.
struct BackgroundRead::Shared : BackgroundRead::Progress {
    mutable QMutex mutex;
    bool stopped = false;
    std::shared_ptr<StatementInterrupt> running;
    std::atomic<bool> ended{false};

    void reading(Connection *connection) override
    {
        const std::shared_ptr<StatementInterrupt> interrupt = connection ? connection->interrupter() : nullptr;
        bool stop = false;
        {
            const QMutexLocker lock(&mutex);
            running = interrupt;
            stop = stopped;
        }
        if (stop && interrupt)
            interrupt->interrupt();
    }
    bool isStopped() const override
    {
        const QMutexLocker lock(&mutex);
        return stopped;
    }
    void stop()
    {
        std::shared_ptr<StatementInterrupt> interrupt;
        {
            const QMutexLocker lock(&mutex);
            stopped = true;
            interrupt = running;
        }
        if (interrupt)
            interrupt->interrupt();
    }
};

BackgroundRead::BackgroundRead(QObject *owner, std::function<void(Progress &)> work, std::function<void()> done)
    : QObject(owner), m_shared(std::make_shared<Shared>()), m_done(std::move(done))
{
    registerReader(this);
    m_thread = QThread::create([shared = m_shared, work = std::move(work)] {
        work(*shared);
        shared->reading(nullptr);
        shared->ended = true;
    });
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, [this] { ended(); });
    m_thread->start();
}

BackgroundRead::~BackgroundRead()
{
    finish();
    unregisterReader(this);
}

bool BackgroundRead::isReading() const
{
    return !m_shared->ended;
}

void BackgroundRead::ended()
{
    if (m_shared->isStopped() || std::exchange(m_doneRun, true))
        return;
    if (m_done)
        m_done();
}

void BackgroundRead::waitUntilRead()
{
    if (m_thread)
        m_thread->wait();
    ended();
}

bool BackgroundRead::finish(std::chrono::milliseconds bound)
{
    if (!m_thread)
        return true;
    const QDeadlineTimer deadline(bound);
    m_shared->stop();
    // A statement that began just as the stop came is interrupted again.
    while (!m_thread->wait(QDeadlineTimer(std::chrono::milliseconds(200)))) {
        if (deadline.hasExpired()) {
            // Left to end on its own: it only holds its own connection and what it read.
            m_thread->setParent(nullptr);
            connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
            m_thread = nullptr;
            return false;
        }
        m_shared->stop();
    }
    return true;
}

bool FinishBackgroundReads(std::chrono::milliseconds bound)
{
    LiveReaders &live = liveReaders();
    const QMutexLocker lock(&live.mutex);
    // All are stopped before the first is waited for, so that they end side by side.
    for (BackgroundRead *reader : std::as_const(live.readers))
        reader->m_shared->stop();
    const QDeadlineTimer deadline(bound);
    bool allEnded = true;
    for (BackgroundRead *reader : std::as_const(live.readers))
        allEnded = reader->finish(std::chrono::milliseconds(qMax<qint64>(0, deadline.remainingTime()))) && allEnded;
    return allEnded;
}

} // namespace zorvaks
