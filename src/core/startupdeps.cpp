#include "core/startupdeps.h"
#include "core/appglobals.h"
#include "platform/messages.h"
#include "platform/windowservice.h"

#include <QDate>
#include <QFile>
#include <QTime>
#include <exception>

// Interim: the run log and the fatal-error path are not in the build yet. These keep the
// observable behaviour the start-up relies on (the log line, the fatal box, the end of the
// program) and are to forward to WriteLog, ReportFatalError and TerminatedByUser once they are.
namespace zorvaks::startupdeps {

void writeLog(const QString &text)
{
    static bool started = false;
    QFile log(gAppDir + gProgramName + QStringLiteral(".log"));
    if (!log.open(started ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    started = true;
    log.write((text + QStringLiteral(": ") + QTime::currentTime().toString(Qt::TextDate) + QStringLiteral("\r\n")).toLocal8Bit());
}

void reportFatal(const QString &location, const VbError &error)
{
    gMessageText = QStringLiteral("Unexpected Error in ") + location + QStringLiteral("\r\nError: ") +
                   (error.number() >= 0 ? QStringLiteral(" ") : QString()) + QString::number(error.number()) +
                   QStringLiteral(";  ") + error.description() + QStringLiteral("\r\nTerminating ") + gProgramTitle;
    MsgBox(gMessageText, vbCritical + vbOKCancel + vbDefaultButton2, gMessageTitle);
    writeLog(gMessageText);
    windows().endProgram(1);
    std::terminate(); // not reached: ending the program does not return
}

void terminatedByUser(int reason)
{
    SetHourglass(false);
    gMessageText = (reason == 1 ? QStringLiteral("Report") : QStringLiteral("Program")) + QStringLiteral(" terminated by user");
    Beep();
    gReturnCode = MsgBox(gMessageText, vbExclamation, gMessageTitle);
    if (reason == 1) {
        gReturnCode = 999;
        return;
    }
    windows().endProgram(0);
}

void debugStop()
{
    windows().endProgram(1);
    std::terminate(); // not reached
}

void fail(const QString &location, const VbError &error)
{
    if (gDebugMode)
        debugStop();
    reportFatal(location, error);
}

} // namespace zorvaks::startupdeps
