/*
 * ManualTimers installs a timer factory, so every VbTimer made while it lives is a ManualTimer
 * listed in created. A timer's destructor drops it from that list.
 */
#include "manualtimer.h"

namespace zorvaks::test {

namespace {
ManualTimers *g_current = nullptr;
}

ManualTimer::~ManualTimer()
{
    if (g_current)
        g_current->created.removeAll(this);
}

void ManualTimer::fire()
{
    // An interval of zero or less counts as stopped.
    if (m_interval > 0 && onTimer)
        onTimer();
}

ManualTimers::ManualTimers()
{
    g_current = this;
    SetVbTimerFactory([this]() -> std::unique_ptr<VbTimer> {
        auto timer = std::make_unique<ManualTimer>();
        created << timer.get();
        return timer;
    });
}

ManualTimers::~ManualTimers()
{
    SetVbTimerFactory({});
    g_current = nullptr;
}

} // namespace zorvaks::test
