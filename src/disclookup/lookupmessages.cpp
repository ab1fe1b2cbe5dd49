#include "disclookup/lookupmessages.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "platform/messages.h"

namespace zorvaks {

int ShowLookupMessage(const QString &text, int style)
{
    WriteLog(text);
    return Ask(text, style);
}

int LookupWarning(const QString &text, int buttons)
{
    return ShowLookupMessage(text, buttons | vbExclamation);
}

} // namespace zorvaks
