#include "cdcatalogue/typeaheadlists.h"

#include "platform/statementinterrupt.h"

#include <QDeadlineTimer>
#include <QListWidget>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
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
    QSet<TypeAheadReader *> readers;
};

LiveReaders &liveReaders()
{
    static LiveReaders live;
    return live;
}

void finishLiveReaders()
{
    LiveReaders &live = liveReaders();
    const QMutexLocker lock(&live.mutex);
    for (TypeAheadReader *reader : std::as_const(live.readers))
        reader->finish();
}

void registerReader(TypeAheadReader *reader)
{
    static std::once_flag atExit;
    LiveReaders &live = liveReaders(); // made before the handler is registered: it outlives it
    std::call_once(atExit, [] { std::atexit(finishLiveReaders); });
    const QMutexLocker lock(&live.mutex);
    live.readers.insert(reader);
}

void unregisterReader(TypeAheadReader *reader)
{
    LiveReaders &live = liveReaders();
    const QMutexLocker lock(&live.mutex);
    live.readers.remove(reader);
}

// Items put into each list per turn of the event loop.
constexpr qsizetype FillSlice = 2000;

} // namespace

const std::array<TypeAheadSource, 5> &TypeAheadSources()
{
    static const std::array<TypeAheadSource, 5> sources{{
        {QStringLiteral("ZORVAK"), QStringLiteral("Label")},
        {QStringLiteral("ZORVAK"), QStringLiteral("Title")},
        {QStringLiteral("ZORVAK"), QStringLiteral("[Artist/Composer]")},
        {QStringLiteral("ZORVAK"), QStringLiteral("Conductor")},
        {QStringLiteral("CDTitles"), QStringLiteral("SelectionArtist")},
    }};
    return sources;
}

// What the reading thread and the reader share: the rows, whether to stop, and how to break off
// the statement running.
struct TypeAheadReader::Shared {
    QMutex mutex;
    bool stopped = false;
    std::shared_ptr<StatementInterrupt> running;
    TypeAheadRows rows;
    std::atomic<bool> ended{false};

    // The connection now reading (nullptr: none); interrupted at once after a stop.
    void reading(const std::shared_ptr<StatementInterrupt> &interrupt)
    {
        bool stop = false;
        {
            const QMutexLocker lock(&mutex);
            running = interrupt;
            stop = stopped;
        }
        if (stop && interrupt)
            interrupt->interrupt();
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
    bool isStopped()
    {
        const QMutexLocker lock(&mutex);
        return stopped;
    }
    void read()
    {
        try {
            for (std::size_t i = 0; i < rows.lists.size() && !isStopped(); ++i) {
                const TypeAheadSource &source = TypeAheadSources()[i];
                rows.lists[i] = ReadDistinctRows(source.table, source.column,
                                                 [this](Connection &cn) { reading(cn.interrupter()); });
                reading(nullptr);
            }
        } catch (...) {
            rows.error = std::current_exception();
        }
        reading(nullptr);
        ended = true;
    }
};

TypeAheadReader::TypeAheadReader(QObject *owner, std::function<void(const TypeAheadRows &)> done)
    : QObject(owner), m_shared(std::make_shared<Shared>())
{
    registerReader(this);
    m_thread = QThread::create([shared = m_shared] { shared->read(); });
    m_thread->setParent(this);
    connect(m_thread, &QThread::finished, this, [this, done = std::move(done)] {
        if (!m_shared->isStopped())
            done(m_shared->rows);
    });
    m_thread->start();
}

TypeAheadReader::~TypeAheadReader()
{
    finish();
    unregisterReader(this);
}

bool TypeAheadReader::isReading() const
{
    return !m_shared->ended;
}

bool TypeAheadReader::finish(std::chrono::milliseconds bound)
{
    if (!m_thread)
        return true;
    const QDeadlineTimer deadline(bound);
    m_shared->stop();
    // A statement that began just as the stop came is interrupted again.
    while (!m_thread->wait(QDeadlineTimer(std::chrono::milliseconds(200)))) {
        if (deadline.hasExpired()) {
            // Left to end on its own: it only holds its own connection and rows.
            m_thread->setParent(nullptr);
            connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
            m_thread = nullptr;
            return false;
        }
        m_shared->stop();
    }
    return true;
}

void FillTypeAheadLists(const std::array<QListWidget *, 5> &lists, const TypeAheadRows &rows)
{
    struct Fill {
        QPointer<QListWidget> list;
        QStringList texts;
        qsizetype done = 0;
    };
    auto fills = std::make_shared<QList<Fill>>();
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (!rows.lists[i].texts.isEmpty()) {
            lists[i]->clear();
            fills->append({lists[i], rows.lists[i].texts});
        }
    // One slice of each list; false once every list is full.
    const auto slice = [fills] {
        bool more = false;
        for (Fill &fill : *fills) {
            if (!fill.list || fill.done >= fill.texts.size())
                continue;
            const qsizetype count = qMin(FillSlice, fill.texts.size() - fill.done);
            fill.list->addItems(fill.texts.mid(fill.done, count));
            fill.done += count;
            more = more || fill.done < fill.texts.size();
        }
        return more;
    };
    if (fills->isEmpty() || !slice())
        return;
    auto *timer = new QTimer(lists[0]);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, slice] {
        if (!slice())
            timer->deleteLater();
    });
    timer->start(0);
}

} // namespace zorvaks
