#include "disclookup/cddb.h"
#include "platform/vberror.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <mutex>
#include <thread>

namespace zorvaks {

namespace {

// What the worker hands back. Shared with it, so that a read the window stopped waiting for
// (time-out, cancel) can finish on its own after the window has gone.
struct ReadJob {
    std::atomic_bool abandoned{false};
    std::atomic_bool done{false};
    std::mutex lock;
    DiscToc toc;
    QString failure;
};

// How often the waiting window looks at the worker, the time-out and the cancel flag.
constexpr int PollMilliseconds = 20;

} // namespace

CDDB::CDDB(std::shared_ptr<DiscReader> reader) : m_reader(std::move(reader)) {}

CDDB::~CDDB() = default;

bool CDDB::ReadDisc(const bool &cancel)
{
    m_toc = DiscToc{};
    m_failure.clear();
    m_readDevice = m_device;
    if (m_device.isEmpty()) {
        m_failure = QStringLiteral("No CD drive has been selected");
        return false;
    }

    auto job = std::make_shared<ReadJob>();
    std::thread([job, reader = m_reader, device = m_device] {
        DiscToc toc;
        QString failure;
        try {
            toc = reader->ReadToc(device, job->abandoned);
        } catch (const DiscReadError &e) {
            failure = e.text();
        } catch (...) {
            failure = QStringLiteral("%1: the disc could not be read").arg(device);
        }
        const std::lock_guard<std::mutex> guard(job->lock);
        job->toc = std::move(toc);
        job->failure = std::move(failure);
        job->done = true;
    }).detach();

    m_reading = true;
    const QDeadlineTimer deadline(qint64(std::max(m_timeout, 0)) * 1000);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (job->done || cancel || deadline.hasExpired())
            loop.quit();
    });
    poll.start(PollMilliseconds);
    if (!job->done && !cancel && !deadline.hasExpired())
        loop.exec();
    m_reading = false;

    const std::lock_guard<std::mutex> guard(job->lock);
    if (cancel || !job->done) {
        job->abandoned = true;
        return false;
    }
    if (!job->failure.isEmpty()) {
        m_failure = job->failure;
        return false;
    }
    m_toc = job->toc;
    return true;
}

QString CDDB::DiscID() const
{
    if (!m_toc.hasAudio())
        throw VbError(VbErr::ProviderFailure, QStringLiteral("No audio CD in %1").arg(m_readDevice),
                      QStringLiteral("CDDB"));
    return FreedbDiscId(m_toc);
}

} // namespace zorvaks
