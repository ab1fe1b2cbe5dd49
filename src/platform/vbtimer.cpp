/*
 * Implements VbTimer on a QTimer and creates every timer through a replaceable factory slot that
 * defaults to this QTimer version.
 */
#include "platform/vbtimer.h"
#include "platform/serviceslot.h"

#include <QTimer>

namespace zorvaks {

namespace {
class QtVbTimer : public VbTimer {
public:
    QtVbTimer()
    {
        // The handler is read at each tick, so it may be set or changed after the timer has
        // started.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTimer)
                onTimer();
        });
    }
    void setInterval(int milliseconds) override
    {
        m_interval = milliseconds;
        // A new positive interval restarts the countdown from now; zero or a negative value stops
        // the timer, while interval() still reports the value given.
        if (milliseconds > 0)
            m_timer.start(milliseconds);
        else
            m_timer.stop();
    }
    int interval() const override { return m_interval; }

private:
    QTimer m_timer;
    int m_interval = 0;
};

std::unique_ptr<VbTimer> eventLoopTimer()
{
    return std::make_unique<QtVbTimer>();
}

FunctionSlot<std::unique_ptr<VbTimer>()> g_factory(eventLoopTimer);
} // namespace

std::unique_ptr<VbTimer> CreateVbTimer()
{
    return g_factory();
}

void SetVbTimerFactory(VbTimerFactory factory)
{
    g_factory.install(std::move(factory));
}

} // namespace zorvaks
