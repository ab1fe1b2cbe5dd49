#include "platform/vbtimer.h"

#include <QTimer>

namespace zorvaks {

namespace {
class QtVbTimer : public VbTimer {
public:
    QtVbTimer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (onTimer)
                onTimer();
        });
    }
    void setInterval(int milliseconds) override
    {
        m_interval = milliseconds;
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

VbTimerFactory &factory()
{
    static VbTimerFactory installed;
    return installed;
}
} // namespace

std::unique_ptr<VbTimer> CreateVbTimer()
{
    if (factory())
        return factory()();
    return std::make_unique<QtVbTimer>();
}

void SetVbTimerFactory(VbTimerFactory f)
{
    factory() = std::move(f);
}

} // namespace zorvaks
