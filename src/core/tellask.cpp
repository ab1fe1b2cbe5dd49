#include "core/tellask.h"
#include "core/appglobals.h"
#include "platform/messages.h"

namespace zorvaks {

void Tell(const QString &text, int icon)
{
    Ask(text, icon | vbOKOnly, gMessageTitle);
}

void Tell(const QString &text, int icon, const QString &title)
{
    Ask(text, icon | vbOKOnly, title);
}

int Ask(const QString &text, int style)
{
    return Ask(text, style, gMessageTitle);
}

int Ask(const QString &text, int style, const QString &title)
{
    gMessageText = text;
    return MsgBox(gMessageText, style, title);
}

} // namespace zorvaks
