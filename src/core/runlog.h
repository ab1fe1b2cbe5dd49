#pragma once
// The run log beside the program: started anew by the first entry of each run, after the previous
// run's log has been searched for a fatal-error report. Support reads these files back, so their
// lines keep a fixed layout (see WriteLog).
#include <QDateTime>
#include <QFile>
#include <QString>
#include <functional>

class QTextStream;

namespace zorvaks {

// The error log kept from a run that ended in a fatal error, and that report's lines run together.
extern QString gErrorLogFile;
extern QString gErrorLogText;

// Adds one entry: the text, ": ", the time of day at column 50 (on the next line when the text's
// last line leaves no room) and the time since the previous entry. Never fails to its caller.
void WriteLog(const QString &text);

// gAppDir + gProgramName + ".log" and gAppDir + gProgramName + "Error.log".
QString RunLogPath();
QString ErrorLogPath();

// Closes the log with the program's other files. The next entry continues this run's log.
void CloseRunLog();

// The run log's file. Copies of the program started at once from one program folder (by the users
// of a shared folder) write it together: each text goes to the end of the file in one write, so
// that no copy writes over another's lines or tears them. A copy holds a shared lock on the file
// while it has it open, and empties it only when it can take the lock alone.
class RunLogFile {
public:
    RunLogFile() = default;
    RunLogFile(const RunLogFile &) = delete;
    RunLogFile &operator=(const RunLogFile &) = delete;

    // Opens the file for adding to its end, making it when missing. With startAnew it is emptied
    // first, unless another copy has it open: continued() then says so. False when it cannot be
    // opened for writing.
    bool open(const QString &path, bool startAnew);
    bool isOpen() const { return m_file.isOpen(); }
    bool continued() const { return m_continued; }
    // Adds the bytes at the end of the file as one write; false when they could not all be written.
    bool append(const QByteArray &bytes);
    void close();

private:
    QFile m_file;
    bool m_continued = false;
};

// Searches the previous run's log for the fatal-error report and keeps a copy of that log as the
// error log. The note tells what was found; evidenceAtRisk is set when a report was found but no
// copy of it exists, so that the old log must not be overwritten.
struct TerminationScan {
    QString note;
    bool evidenceAtRisk = false;
};
TerminationScan TestForTermination(const QString &logPath);

// Appends the lines of the first fatal-error report in a log to collected (no separators); false
// when the log holds none.
bool CollectFatalErrorBlock(QTextStream &log, QString &collected);

// "HH:MM:SS" from one time of day to the next; a gap across midnight counts forward.
QString ElapsedTime(const QTime &previous, const QTime &now);

// The user's long time format, without a time zone ("5:36:57 PM" in the US).
QString LongTimeText(const QTime &time);

// "OS: " is followed by this: $OS, then the system's name, kernel, version and service level,
// separated by tabs; "<Error>" stands for a value the system does not have.
QString GetOSDescription();

// The clock the entries are timed by (the system's when empty).
void SetLogClock(std::function<QDateTime()> clock);

// Closes the log and forgets the run's state (for tests, through ResetCoreGlobals).
void ResetRunLog();

} // namespace zorvaks
