/*
 * Sends mail to gSupportEMail through the shared mailSystem() session. MAPISignOn signs on once
 * per run and marks it with NewSession, which SendSupportEMail checks before building and sending
 * a MailMessage. OfferTroubleReport asks about the last run's error log file, mails
 * TroubleReportBody with the log attached, and removes the log only after a successful hand-over
 * or a refusal.
 */
#include "core/supportmail.h"
#include "core/appglobals.h"
#include "core/debugstop.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/tellask.h"
#include "platform/mail.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QFile>

namespace zorvaks {

namespace {

void showContactSupport()
{
    Tell(QStringLiteral("To Contact Technical Support, please send an email message to ") + gSupportEMail,
         vbInformation);
}

void dropErrorLog()
{
    gErrorLogText.clear();
    QFile::remove(gErrorLogFile); // a log that is already gone is no error
}
} // namespace

bool MAPISignOn()
{
    MailSystem &session = mailSystem();
    // An open session means this call did not sign on, so it returns false; callers that need a
    // session check NewSession, not this result.
    if (session.NewSession)
        return false;
    try {
        session.signOn();
        session.NewSession = true;
        return true;
    } catch (const VbError &error) {
        // Only a failed logon is told to the user; any other mail error leaves the session closed
        // and returns false silently.
        if (error.number() == VbErr::MailLogonFailed)
            Tell(QStringLiteral("Canceled Login"), vbOKOnly, gProgramTitle);
        return false;
    }
}

QString SupportMailSubject(const QString &subject)
{
    // With gProgramName "Zorvaks": "" gives "Technical Support Inquiry: Zorvaks", and "Unexpected
    // Error" gives "Unexpected Error - Zorvaks".
    if (subject.isEmpty())
        return QStringLiteral("Technical Support Inquiry: ") + gProgramName;
    return subject + QStringLiteral(" - ") + gProgramName;
}

QString TroubleReportBody(const QString &errorLogText)
{
    const QStringList items{
        QStringLiteral("NOTE: THIS REPORT SHOULD ALSO BE FORWARDED TO APPROPRIATE SUPPORT ") +
            QStringLiteral("PERSONNEL"),
        QStringLiteral("PLEASE FILL IN THE REQUESTED INFORMATION, BELOW"),
        QStringLiteral("Please Enter the Priority of this problem ") + QStringLiteral("(High, Medium or Low): _______"),
        QStringLiteral("Type of Request: PROBLEM"),
        QStringLiteral("Problem Description: <DESCRIBE THE PROBLEM HERE>"),
        QStringLiteral("Describe what you were doing when the problem occurred: ") +
            QStringLiteral("<DESCRIBE WHAT YOU WERE DOING HERE>"),
        QStringLiteral("Add any additional comments here: <ADDITIONAL COMMENTS>"),
        QStringLiteral("Error Message: ") + errorLogText.toUpper(),
    };
    // Items are separated by a blank line (two CrLf); the error text in the last item is
    // upper-cased.
    return items.join(CrLf + CrLf);
}

int SendSupportEMail(const QString &subject, const QString &body, const QString &attachmentPath)
{
    if (gSupportEMail.isEmpty())
        return -1;
    SetHourglass(true);
    try {
        // gReturnCode gets -1 when this call signed on, and 0 when a session was already open or
        // the sign-on failed; the flag checked next decides whether to go on.
        gReturnCode = MAPISignOn() ? -1 : 0;
        // Without a session nothing can be composed (a logon that failed or was refused).
        if (!mailSystem().NewSession)
            throw VbError(VbErr::MailFailure, QStringLiteral("Not signed on to the mail system"));
        MailMessage message;
        message.recipientDisplayName = gSupportEMail;
        message.recipientAddress = gSupportEMail;
        message.subject = SupportMailSubject(subject);
        message.noteText = body;
        message.attachmentPathName = attachmentPath;
        SetHourglass(false);
        mailSystem().send(message);
        return 0;
    } catch (const VbError &error) {
        SetHourglass(false);
        // A cancel inside the mail program counts as reaching it, so it returns 0 with no notice;
        // any other error shows the contact text and returns -1.
        if (error.number() == VbErr::MailUserCancel)
            return 0;
        showContactSupport();
        return -1;
    }
}

bool OfferTroubleReport()
{
    if (gSupportEMail.isEmpty())
        return false;
    try {
        // Without a log file there is nothing to offer; any stale text is dropped.
        if (gErrorLogFile.isEmpty() || !QFile::exists(gErrorLogFile)) {
            gErrorLogText.clear();
            return false;
        }
        if (Ask(QStringLiteral("An error was detected the last time this application was run.") + CrLf +
                    QStringLiteral("Would you like to submit a trouble report ") +
                    QStringLiteral("(an active internet connection is required)"),
                vbQuestion + vbYesNo) != vbYes) {
            dropErrorLog();
            return false;
        }
        const int sent =
            SendSupportEMail(QStringLiteral("Unexpected Error"), TroubleReportBody(gErrorLogText), gErrorLogFile);
        if (sent != 0) {
            // The log is the only record of the failure: keep it for the next start's offer.
            gErrorLogText.clear();
            return false;
        }
        Tell(QStringLiteral("Please press 'OK' after the message has been sent successfully."), vbInformation);
        dropErrorLog();
        return true;
    } catch (const VbError &) {
        // Errors here never end the program: outside a debug stop the offer returns false and the
        // log file stays.
        if (DebugStopActive())
            DebugStop(QStringLiteral("OfferTroubleReport"));
        return false;
    }
}

} // namespace zorvaks
