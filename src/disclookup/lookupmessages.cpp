/*
 * Shows a look-up warning with the exclamation icon added to the given buttons, also writing it to
 * the run log.
 */
#include "disclookup/lookupmessages.h"
#include "core/tellask.h"
#include "platform/messages.h"

namespace zorvaks {

int LookupWarning(const QString &text, int buttons)
{
    return Ask(text, buttons | vbExclamation, AlsoLogged::Yes);
}

} // namespace zorvaks
