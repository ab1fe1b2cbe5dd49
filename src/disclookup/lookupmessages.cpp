#include "disclookup/lookupmessages.h"
#include "core/appglobals.h"
#include "core/runlog.h"
#include "platform/messages.h"

namespace zorvaks {

int ShowLookupMessage(const QString &text, int style)
{
    gMessageText = text;
    WriteLog(gMessageText);
    gReturnCode = MsgBox(gMessageText, style, gMessageTitle);
    return gReturnCode;
}

int LookupWarning(const QString &text, int buttons)
{
    return ShowLookupMessage(text, buttons | vbExclamation);
}

} // namespace zorvaks
