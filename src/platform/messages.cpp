#include "platform/messages.h"
#include "platform/qtmessages.h"
#include "platform/serviceslot.h"

namespace zorvaks {

namespace {
ServiceSlot<Messages, QtMessages> g_service;
} // namespace

QList<int> buttonsOfStyle(int style)
{
    switch (style & 0x0F) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

int defaultAnswerOfStyle(int style)
{
    const QList<int> buttons = buttonsOfStyle(style);
    const int index = (style & 0x300) >> 8;
    return buttons.value(index, buttons.first());
}

int escapeAnswerOfStyle(int style)
{
    const QList<int> buttons = buttonsOfStyle(style);
    // Abort of Abort/Retry/Ignore stops what failed: Retry would try again with nobody there to
    // stop it, and Ignore would go on as though nothing had failed.
    for (const int refusal : {int(vbCancel), int(vbNo), int(vbAbort)})
        if (buttons.contains(refusal))
            return refusal;
    return buttons.first();
}

Messages &messages()
{
    return g_service.get();
}

void setMessages(Messages *service)
{
    g_service.install(service);
}

int MsgBox(const QString &text, int style, const QString &title)
{
    return messages().msgBox(text, style, title);
}

QString InputBox(const QString &prompt, const QString &title, const QString &defaultText)
{
    // VB hands back the empty text when the user cancels.
    return messages().inputBox(prompt, title, defaultText).value_or(QString());
}

void Beep()
{
    messages().beep();
}

void SetHourglass(bool on)
{
    messages().setHourglass(on);
}

void DoEvents()
{
    messages().yield();
}

} // namespace zorvaks
