#pragma once
// Runs a call that must end the program through the fatal-error path and tells which location
// the report named ("" when the program did not end).
#include "platform/windowservice.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"

#include <QRegularExpression>

namespace zorvaks::test {

template <typename Call> QString FatalLocationOf(Call call)
{
    ScriptedMessages messages;
    RecordingWindows windows;
    messages.answer(vbCancel); // do not open the log
    try {
        call();
    } catch (const ProgramEnded &) {
        for (const ShownBox &box : std::as_const(messages.boxes)) {
            const QRegularExpressionMatch match =
                QRegularExpression(QStringLiteral("^Unexpected Error in (.*?)\r\n")).match(box.text);
            if (match.hasMatch())
                return match.captured(1);
        }
        return QStringLiteral("<no report>");
    }
    return QString();
}

} // namespace zorvaks::test
