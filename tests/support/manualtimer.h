#pragma once
// Timers that tick only when the test says so. While an instance of ManualTimers lives, every
// timer the program creates is one of these.
#include "platform/vbtimer.h"

#include <QList>

namespace zorvaks::test {

class ManualTimer : public VbTimer {
public:
    ~ManualTimer() override;
    void setInterval(int milliseconds) override { m_interval = milliseconds; }
    int interval() const override { return m_interval; }
    // One tick, when the timer is running (as the clock would give it).
    void fire();

private:
    int m_interval = 0;
};

class ManualTimers {
public:
    ManualTimers();
    ~ManualTimers();
    // Timers created since, oldest first; destroyed ones are removed.
    QList<ManualTimer *> created;
    ManualTimer *last() const { return created.isEmpty() ? nullptr : created.last(); }
};

} // namespace zorvaks::test
