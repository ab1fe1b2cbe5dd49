/*
 * Starts other programs and passes documents and web addresses to the desktop's opener, always
 * through the ProgramStarter returned by programStarter(), which setProgramStarter can replace.
 * The built-in QProcessStarter starts programs detached, waits for them by polling /proc, and runs
 * short queries to collect their output. ShellAndWait logs around a start and waits through
 * WaitForTerm1 unless told not to. ShellByAssociation asks xdg-mime for a handler before it opens
 * anything with xdg-open, and OpenWithShell passes its target through ShellTarget first. Failed
 * starts are shown to the user through Tell, except in OpenWithShell, which only logs a refused
 * target.
 */
#include "core/shell.h"
#include "core/appglobals.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "core/upperlayers.h"
#include "platform/messages.h"
#include "platform/serviceslot.h"
#include "platform/vbformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QThread>
#include <QUrl>

namespace zorvaks {

namespace {
// The program every document, address and text file is handed to.
const QString DesktopOpener = QStringLiteral("xdg-open");

class QProcessStarter : public ProgramStarter {
public:
    qint64 start(const QString &program, const QStringList &arguments, const QString &workingDirectory) override
    {
        qint64 pid = 0;
        // A failed start gives 0, which every caller treats as "not started".
        return QProcess::startDetached(program, arguments, workingDirectory, &pid) ? pid : 0;
    }

    bool waitForEnd(qint64 processId) override
    {
        // The started program is not our child (it outlives us when we do not wait), so watch it
        // through /proc; a zombie has ended too.
        if (processId <= 0 || !running(processId))
            return false;
        // Blocks the calling thread, checking every 50 ms with no time limit.
        while (running(processId))
            QThread::msleep(50);
        return true;
    }

    std::optional<QString> output(const QString &program, const QStringList &arguments) override
    {
        QProcess process;
        process.start(program, arguments);
        // Gives nothing when the program does not start, runs past 30 s, crashes or exits
        // non-zero. Standard error is discarded, and standard output is decoded in the local 8-bit
        // encoding.
        if (!process.waitForStarted() || !process.waitForFinished(30000) ||
            process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return std::nullopt;
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }

private:
    static bool running(qint64 processId)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(processId));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // "pid (name) state ...": the name may hold blanks and parentheses.
        const QByteArray line = stat.readAll();
        // The state letter sits two bytes after the last ')'. In "123 (a b) S 1" the ')' is at
        // index 8 and 'S' at index 10. The states Z and X, or a missing stat file, count as ended.
        const qsizetype close = line.lastIndexOf(')');
        return close >= 0 && line.size() > close + 2 && line.at(close + 2) != 'Z' && line.at(close + 2) != 'X';
    }
};

// Holds the built-in starter and any one installed in its place.
ServiceSlot<ProgramStarter, QProcessStarter> g_starter;

// The command line as a reader of the log would type it.
QString commandLineText(const QString &program, const QStringList &arguments)
{
    auto quoted = [](const QString &text) {
        // A text is quoted only when it has a blank and no double quote. The string is only logged
        // and never used to start anything.
        return !text.contains(u'"') && text.contains(u' ') ? u'"' + text + u'"' : text;
    };
    QStringList shown;
    for (const QString &argument : arguments)
        shown << quoted(argument);
    return quoted(program) + u' ' + shown.join(u' ');
}

void showLaunchFailure(const QString &program)
{
    // Shown as a critical message.
    Tell(QStringLiteral("Error trying to launch application ") + program, vbCritical);
}
} // namespace

ProgramStarter &programStarter()
{
    return g_starter.get();
}

void setProgramStarter(ProgramStarter *starter)
{
    g_starter.install(starter);
}

qint64 ShellAndWait(const QString &program, const QStringList &arguments, int windowStyle, bool noWait)
{
    // Other programs choose how they show themselves here.
    Q_UNUSED(windowStyle);
    // An empty program returns 0 with no log and no message.
    if (program.isEmpty())
        return 0;
    // Both log lines are written even when the start fails, and the second one comes after any
    // wait.
    WriteLog(program + QStringLiteral(" Process Started"));
    WriteLog(commandLineText(program, arguments));
    const qint64 taskId = programStarter().start(program, arguments, QString());
    if (taskId == 0)
        showLaunchFailure(program);
    else if (!noWait)
        WaitForTerm1(taskId);
    WriteLog(program + QStringLiteral(" Process Complete"));
    return taskId;
}

void WaitForTerm1(qint64 taskId)
{
    if (taskId <= 0)
        return;
    // The status is shown before the blocking wait; the result of waitForEnd is not used.
    ShowStatusOnActiveWindow(QStringLiteral("Processing..."));
    programStarter().waitForEnd(taskId);
}

bool ShellByAssociation(const QString &extension, const QString &document, bool noWait)
{
    // The type comes from the extension alone, through a made-up file name, so the extension is
    // given without its dot. The default type means the extension is unknown.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("document.") + extension, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return false;
    const std::optional<QString> handler =
        programStarter().output(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type.name()});
    if (!handler || handler->trimmed().isEmpty())
        return false;
    if (document.isEmpty())
        return true;
    // An absolute path can never be taken for one of the opener's options.
    if (ShellAndWait(DesktopOpener, {QFileInfo(document).absoluteFilePath()}, vbMaximizedFocus, noWait) == 0) {
        showLaunchFailure(DesktopOpener);
        return false;
    }
    return true;
}

QString FindWindowsFile(const QString &fileName, bool quiet)
{
    // Folders are taken from PATH split on ':', with empty entries skipped. The first regular file
    // found is returned without checking whether it is executable.
    const QStringList folders = qEnvironmentVariable("PATH").split(u':', Qt::SkipEmptyParts);
    for (const QString &folder : folders) {
        const QString candidate = QDir(folder).filePath(fileName);
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    if (!quiet) {
        Tell(QStringLiteral("Unable to locate '") + fileName + QStringLiteral("' in the Windows Directory") + CrLf +
                 QStringLiteral("Process terminated"),
             vbCritical);
    }
    return QString();
}

QString ShellTarget(const QString &target)
{
    // Checked in order: an http or https address with a host, then an existing absolute file that
    // is not executable (a file: URL is first turned into its path), then a text with no scheme
    // that forms a web address once one is guessed. Anything else, including other schemes and
    // relative paths that are not addresses, is refused.
    const QString text = target.trimmed();
    if (text.isEmpty())
        return QString();
    auto isWebAddress = [](const QUrl &url) {
        return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
               !url.host().isEmpty();
    };
    const QUrl url(text);
    if (isWebAddress(url))
        return url.toString(QUrl::FullyEncoded);
    // A local document; programs are not documents.
    const QFileInfo file(url.isLocalFile() ? url.toLocalFile() : text);
    if (file.isAbsolute() && file.isFile() && !file.isExecutable())
        return file.absoluteFilePath();
    // An address written without its scheme ("www.example.com") goes to the browser as well.
    if (url.scheme().isEmpty() && !file.isAbsolute()) {
        const QUrl guessed = QUrl::fromUserInput(text);
        if (isWebAddress(guessed))
            return guessed.toString(QUrl::FullyEncoded);
    }
    return QString();
}

void OpenWithShell(const QString &target, const QObject *window)
{
    // Programs opened here have no owner window on this desktop.
    Q_UNUSED(window);
    const QString opened = ShellTarget(target);
    if (opened.isEmpty()) {
        WriteLog(QStringLiteral("Not opened: '") + target + QStringLiteral("' is neither a web address nor a document"));
        return;
    }
    // Runs with the root folder as its working directory, and the result of start is not checked.
    programStarter().start(DesktopOpener, {opened}, QDir::rootPath());
}

bool OpenTextViewer(const QString &path)
{
    // A non-zero id only means the opener started. When it does not start, $VISUAL and then
    // $EDITOR are tried: each is split into words by QProcess::splitCommand, run without a shell,
    // and given the path as its last argument, and an empty or unset variable is skipped.
    if (programStarter().start(DesktopOpener, {path}, QString()) != 0)
        return true;
    for (const char *variable : {"VISUAL", "EDITOR"}) {
        QStringList command = QProcess::splitCommand(qEnvironmentVariable(variable));
        if (command.isEmpty())
            continue;
        const QString program = command.takeFirst();
        if (programStarter().start(program, command << path, QString()) != 0)
            return true;
    }
    return false;
}

} // namespace zorvaks
