#pragma once
// The VB Timer control: fires its handler every Interval milliseconds; an interval of 0 stops
// it. Windows create their timers through CreateVbTimer, so tests can put a hand-driven timer in
// place of the clock.
#include <functional>
#include <memory>

namespace zorvaks {

class VbTimer {
public:
    virtual ~VbTimer() = default;
    virtual void setInterval(int milliseconds) = 0;
    virtual int interval() const = 0;
    std::function<void()> onTimer;
};

using VbTimerFactory = std::function<std::unique_ptr<VbTimer>()>;

// A timer on the event loop, unless a factory was installed.
std::unique_ptr<VbTimer> CreateVbTimer();
// Installs a factory; an empty one restores the event-loop timer.
void SetVbTimerFactory(VbTimerFactory factory);

} // namespace zorvaks
