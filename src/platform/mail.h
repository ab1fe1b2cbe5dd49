#pragma once
// The desktop's mail program in place of the MAPI controls: one recipient, a subject, a note
// text and one attachment, shown to the user in the mail program's compose window.
#include <QString>
#include <QStringList>

namespace zorvaks {

struct MailMessage {
    QString recipientDisplayName;
    QString recipientAddress;
    QString subject;
    QString noteText;           // optional
    QString attachmentPathName; // optional
};

// The arguments of xdg-email for a message (never run through a shell).
QStringList XdgEmailArguments(const MailMessage &message);

// Raises the mail errors the program tells apart (VbErr::MailLogonFailed, VbErr::MailUserCancel)
// and VbErr::MailFailure for everything else.
class MailSystem {
public:
    virtual ~MailSystem() = default;
    // Set after the first sign-on of the run; later mails reuse the session.
    bool NewSession = false;
    virtual void signOn() = 0;
    // Hands the message to the user's mail program; returns once it is in the user's hands.
    virtual void send(const MailMessage &message) = 0;
};

// xdg-email from PATH. It cannot log on or report the user's cancel, so signOn never fails and a
// cancelled compose window counts as handed over.
class XdgEmail : public MailSystem {
public:
    // How long to wait for xdg-email to report; a mail program that stays in the foreground longer
    // (it was not running before) has the message by then and is left running.
    int handOverSeconds = 20;

    void signOn() override {}
    void send(const MailMessage &message) override;
};

// The program's mail system; xdg-email unless a test installs another (not owned; nullptr restores).
MailSystem &mailSystem();
void setMailSystem(MailSystem *system);

} // namespace zorvaks
