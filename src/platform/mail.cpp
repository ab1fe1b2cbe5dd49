#include "platform/mail.h"
#include "platform/serviceslot.h"
#include "platform/vberror.h"

#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace zorvaks {

namespace {
ServiceSlot<MailSystem, XdgEmail> g_mailSystem;

VbError mailFailure(const QString &text)
{
    return VbError(VbErr::MailFailure, text, QStringLiteral("xdg-email"));
}
} // namespace

QStringList XdgEmailArguments(const MailMessage &message)
{
    // Qt hands arguments over in UTF-8 whatever the locale says.
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject};
    if (!message.noteText.isEmpty())
        arguments << QStringLiteral("--body") << message.noteText;
    if (!message.attachmentPathName.isEmpty())
        arguments << QStringLiteral("--attach") << message.attachmentPathName;
    arguments << message.recipientAddress;
    return arguments;
}

void XdgEmail::send(const MailMessage &message)
{
    // Heap-allocated: a mail program still in the foreground at the deadline must outlive this
    // call (a destroyed QProcess kills its process), so it is then released and left running.
    auto *process = new QProcess;
    process->setProgram(QStringLiteral("xdg-email"));
    process->setArguments(XdgEmailArguments(message));
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    if (!process->waitForStarted()) {
        const QString text = process->errorString();
        delete process;
        throw mailFailure(QStringLiteral("The mail program could not be started: %1").arg(text));
    }
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(process, &QProcess::finished, &loop, &QEventLoop::quit);
    deadline.start(handOverSeconds * 1000);
    if (process->state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (process->state() != QProcess::NotRunning) {
        QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
        // Should the program end first, the process object is never destroyed, by design: the
        // leak checker of a sanitized build is told so.
#ifdef __SANITIZE_ADDRESS__
        __lsan_ignore_object(process);
#endif
        return;
    }
    const bool handedOver = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    const int exitCode = process->exitCode();
    delete process;
    if (!handedOver)
        throw mailFailure(QStringLiteral("The mail program failed (exit code %1)").arg(exitCode));
}

MailSystem &mailSystem()
{
    return g_mailSystem.get();
}

void setMailSystem(MailSystem *system)
{
    g_mailSystem.install(system);
}

} // namespace zorvaks
