#pragma once
#include "platform/messages.h"

namespace zorvaks {

// The message service of the running program: real Qt dialogs.
class QtMessages : public Messages {
public:
    int msgBox(const QString &text, int style, const QString &title) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title, const QString &defaultText) override;
    void beep() override;
    void setHourglass(bool on) override;
    void yield() override;

private:
    int m_hourglassDepth = 0;
};

} // namespace zorvaks
