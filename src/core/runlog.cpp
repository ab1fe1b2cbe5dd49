#include "core/runlog.h"
#include "core/appglobals.h"
#include "core/debugstop.h"
#include "platform/serviceslot.h"
#include "platform/vbformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QSysInfo>
#include <QTextStream>

#include <cerrno>
#include <optional>
#include <sys/file.h>
#include <unistd.h>

namespace zorvaks {

QString gErrorLogFile;
QString gErrorLogText;

namespace {
constexpr int TimeColumn = 50;
constexpr int ErrorPermissionDenied = 70;
constexpr int ErrorPathFileAccess = 75;

struct RunLogState {
    RunLogFile file;
    // Time of day of the previous entry; also marks that "Log started" has been written.
    std::optional<QTime> previousTime;
    // The previous run's log has been searched and replaced: later openings continue this run's log.
    bool startedThisRun = false;
    FunctionSlot<QDateTime()> clock{QDateTime::currentDateTime};
};

RunLogState &state()
{
    static RunLogState s;
    return s;
}

QDateTime now()
{
    return state().clock();
}

bool writeText(RunLogFile &file, const QString &text)
{
    QStringEncoder encoder(QStringConverter::System);
    return file.append(encoder.encode(text));
}

QString entryLine(const QString &text, const QTime &time, const std::optional<QString> &elapsed)
{
    // Columns count from the start of the text's last line.
    const qsizetype lastBreak = std::max(text.lastIndexOf(u'\n'), text.lastIndexOf(u'\r'));
    const qsizetype used = text.size() - (lastBreak + 1) + 2;
    QString line = text + QStringLiteral(": ");
    if (used < TimeColumn)
        line += QString(TimeColumn - 1 - used, u' ');
    else
        line += CrLf + QString(TimeColumn - 1, u' ');
    line += LongTimeText(time);
    if (elapsed)
        line += QStringLiteral(" Elapsed: ") + *elapsed;
    return line + CrLf;
}

QString headerLines(const QString &note)
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    return QStringLiteral("Program: ") + gProgramName + QStringLiteral("; Version: ") + gProgramVersion +
           QStringLiteral("; Date: ") + gProgramDate + QStringLiteral("; Time: ") +
           LongTimeText(exe.lastModified().time()) + CrLf + QStringLiteral("OS: ") + GetOSDescription() + CrLf +
           note + CrLf;
}

// The old log holds a fatal-error report that could not be copied: move it out of the way rather
// than overwrite it. Returns the note line; appendInstead is set when it could not be moved either.
QString keepOldLog(const QString &logPath, bool &appendInstead)
{
    const QStringList candidates{
        ErrorLogPath(),
        gAppDir + gProgramName + u'-' + now().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".log")};
    for (const QString &target : candidates) {
        if (!QFileInfo::exists(target) && QFile::rename(logPath, target)) {
            if (target == ErrorLogPath())
                gErrorLogFile = target;
            return QStringLiteral("Previous log kept as '") + target + u'\'' + CrLf;
        }
    }
    appendInstead = true;
    return QStringLiteral("Previous log kept: this log continues it") + CrLf;
}

void openLog()
{
    RunLogState &s = state();
    const QString path = RunLogPath();
    if (s.startedThisRun) {
        s.file.open(path, false);
        return;
    }
    s.startedThisRun = true;
    TerminationScan scan = TestForTermination(path);
    bool append = false;
    if (scan.evidenceAtRisk && QFileInfo::exists(path))
        scan.note += keepOldLog(path, append);
    // Another user's log in a shared program folder may belong to a copy still running, or hold
    // what support needs of it: it is continued, never emptied.
    if (!append && QFileInfo::exists(path) && QFileInfo(path).ownerId() != uint(geteuid())) {
        append = true;
        scan.note += QStringLiteral("Log of another user: this log continues it") + CrLf;
    }
    if (!s.file.open(path, !append))
        return;
    if (!append && s.file.continued())
        scan.note += QStringLiteral("Log in use by another copy of the program: this log continues it") + CrLf;
    writeText(s.file, headerLines(scan.note));
}
} // namespace

QString RunLogPath()
{
    return gAppDir + gProgramName + QStringLiteral(".log");
}

QString ErrorLogPath()
{
    return gAppDir + gProgramName + QStringLiteral("Error.log");
}

void WriteLog(const QString &text)
{
    RunLogState &s = state();
    const QDateTime stamp = now();
    // Entries are timed in whole seconds.
    const QTime time(stamp.time().hour(), stamp.time().minute(), stamp.time().second());
    if (!s.file.isOpen())
        openLog();
    if (!s.file.isOpen())
        return;
    QString lines;
    std::optional<QString> elapsed;
    if (s.previousTime)
        elapsed = ElapsedTime(*s.previousTime, time);
    else
        lines = QStringLiteral("Log started: ") + FormatDateTime(stamp, QStringLiteral("MM/DD/YYYY")) + CrLf;
    lines += entryLine(text, time, elapsed);
    s.previousTime = time;
    if (!writeText(s.file, lines) && DebugStopActive())
        DebugStop(QStringLiteral("WriteLog"));
}

void CloseRunLog()
{
    state().file.close();
}

bool RunLogFile::open(const QString &path, bool startAnew)
{
    close();
    m_file.setFileName(path);
    // Unbuffered: every text reaches the file in the one write that append() makes of it.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const int handle = m_file.handle();
    m_continued = !startAnew;
    if (startAnew) {
        // On a file system without locks the file is emptied at each start, as it always was.
        if (::flock(handle, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
            m_file.resize(0);
        else
            m_continued = true;
    }
    // Waits only while another copy empties the file.
    while (::flock(handle, LOCK_SH) != 0 && errno == EINTR) {
    }
    return true;
}

bool RunLogFile::append(const QByteArray &bytes)
{
    return m_file.isOpen() && m_file.write(bytes) == bytes.size();
}

void RunLogFile::close()
{
    // Closing the file gives up its lock.
    m_file.close();
    m_continued = false;
}

bool CollectFatalErrorBlock(QTextStream &log, QString &collected)
{
    bool inBlock = false;
    QString line;
    while (log.readLineInto(&line)) {
        if (!inBlock) {
            inBlock = line.left(20).toUpper() == QLatin1String("UNEXPECTED ERROR IN ");
            if (!inBlock)
                continue;
        } else if (line.left(11).toUpper() == QLatin1String("TERMINATING")) {
            break;
        }
        collected += line;
    }
    return inBlock;
}

TerminationScan TestForTermination(const QString &logPath)
{
    TerminationScan scan;
    scan.note = QStringLiteral("Examining Error File: '") + logPath + u'\'' + CrLf;
    auto failed = [&scan](int number) {
        scan.note += QStringLiteral("TestForTermination Error Detected: ") + QString::number(number) + CrLf;
        if (DebugStopActive())
            DebugStop(QStringLiteral("TestForTermination"));
        return scan;
    };

    QFile old(logPath);
    if (!old.exists())
        return scan;
    if (!old.open(QIODevice::ReadOnly | QIODevice::Text))
        return failed(ErrorPathFileAccess);
    QTextStream in(&old);
    in.setEncoding(QStringConverter::System);
    const bool found = CollectFatalErrorBlock(in, gErrorLogText);
    old.close();
    if (!found) {
        scan.note += QStringLiteral("No Errors Found in Error Log.") + CrLf;
        return scan;
    }

    scan.note += QStringLiteral("Errors Found in Error Log ") + CrLf;
    gErrorLogFile = ErrorLogPath();
    // Until the copy exists, the old log is the only record of the failed run.
    scan.evidenceAtRisk = true;
    if (QFileInfo::exists(gErrorLogFile) && !QFile::remove(gErrorLogFile))
        return failed(ErrorPermissionDenied);
    scan.note += QStringLiteral("Copying '") + logPath + QStringLiteral("' to '") + gErrorLogFile + u'\'' + CrLf;
    if (!QFile::copy(logPath, gErrorLogFile))
        return failed(ErrorPathFileAccess);
    scan.evidenceAtRisk = false;
    return scan;
}

QString ElapsedTime(const QTime &previous, const QTime &now)
{
    int seconds = previous.secsTo(now);
    if (seconds < 0)
        seconds += 24 * 60 * 60;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString LongTimeText(const QTime &time)
{
    // A time of day in the log carries no zone.
    static const QRegularExpression zone(QStringLiteral("(?<![A-Za-z'])t+(?![A-Za-z'])"));
    const QLocale locale;
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(zone);
    return locale.toString(time, format.simplified());
}

QString GetOSDescription()
{
    auto valueOrError = [](const QString &value) { return value.isEmpty() ? QStringLiteral("<Error>") : value; };
    // There are no service packs here: the last field reads as a value the system does not have.
    const QStringList values{valueOrError(QSysInfo::prettyProductName()), valueOrError(QSysInfo::kernelVersion()),
                             valueOrError(QSysInfo::productVersion()), valueOrError(QString())};
    return qEnvironmentVariable("OS") + u'\t' + values.join(u'\t');
}

void SetLogClock(std::function<QDateTime()> clock)
{
    state().clock.install(std::move(clock));
}

void ResetRunLog()
{
    RunLogState &s = state();
    s.file.close();
    s.previousTime.reset();
    s.startedThisRun = false;
    s.clock.install({});
    gErrorLogFile.clear();
    gErrorLogText.clear();
}

} // namespace zorvaks
