/*
 * A single process-wide status callback lives in a function-local static; ShowStatusOnActiveWindow
 * calls it once installed and otherwise writes the text to the run log.
 */
#include "core/statusline.h"
#include "core/runlog.h"

namespace zorvaks {

namespace {
std::function<void(const QString &)> &activeStatusLine()
{
    static std::function<void(const QString &)> showStatus;
    return showStatus;
}
} // namespace

void SetActiveStatusLine(std::function<void(const QString &)> showStatus)
{
    activeStatusLine() = std::move(showStatus);
}

void ShowStatusOnActiveWindow(const QString &text)
{
    if (activeStatusLine())
        activeStatusLine()(text);
    else
        WriteLog(text);
}

void ResetActiveStatusLine()
{
    activeStatusLine() = nullptr;
}

} // namespace zorvaks
