/*
 * Message boxes all end in Ask with a title, which keeps the text in gMessageText before MsgBox;
 * the other overloads log first when asked and use gMessageTitle, and Tell adds vbOKOnly to the
 * icon.
 */
#include "core/tellask.h"
#include "core/appglobals.h"
#include "core/runlog.h"
#include "core/upperlayers.h"
#include "platform/messages.h"

namespace zorvaks {

namespace {

void logIfAsked(const QString &text, AlsoLogged logged)
{
    if (logged == AlsoLogged::Yes)
        WriteLog(text);
}

} // namespace

void Tell(const QString &text, int icon, AlsoLogged logged)
{
    logIfAsked(text, logged);
    Ask(text, icon | vbOKOnly, gMessageTitle);
}

void Tell(const QString &text, int icon, const QString &title)
{
    Ask(text, icon | vbOKOnly, title);
}

int Ask(const QString &text, int style, AlsoLogged logged)
{
    logIfAsked(text, logged);
    return Ask(text, style, gMessageTitle);
}

int Ask(const QString &text, int style, const QString &title)
{
    gMessageText = text;
    return MsgBox(text, style, title);
}

void TellStatus(const QString &text, AlsoLogged logged)
{
    gMessageText = text;
    ShowStatusOnActiveWindow(text);
    // With no status line installed the text was already logged once, so AlsoLogged::Yes writes it
    // twice.
    logIfAsked(text, logged);
}

} // namespace zorvaks
