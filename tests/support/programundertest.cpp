/*
 * Runs copies of the program as child processes in a throwaway program folder, then reads back
 * what they left there. The constructor places the executable and a private runtime folder. start
 * builds an environment that points every user folder into the program folder, and the other
 * launchers build on start. The readers look at files in that same folder, so they rely on start
 * having pointed the program there.
 */
#include "programundertest.h"
#include "core/registry.h"
#include "core/scrambler.h"
#include "core/usersettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <grp.h>
#include <unistd.h>

namespace zorvaks::test {

ProgramUnderTest::ProgramUnderTest(const QString &executable, const QString &subfolder, const QString &parent)
    : folder(subfolder, parent)
{
    // The copy is always named zorvaks, whatever the source file is called.
    exe = folder.filePath("zorvaks");
    QFile::copy(executable.isEmpty() ? TestProgramFolder::programFile() : executable, exe);
    QFile::setPermissions(exe, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // XDG_RUNTIME_DIR must be owned by the user with mode 0700; this folder gets that mode before
    // any start points there.
    QDir().mkpath(folder.filePath("run"));
    QFile::setPermissions(folder.filePath("run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

std::unique_ptr<QProcess> ProgramUnderTest::start(const QString &hook, const QMap<QString, QString> &changes,
                                                  const QString &workingDirectory,
                                                  const std::function<void()> &childModifier)
{
    auto program = std::make_unique<QProcess>();
    // Starts from the test's own environment, then overrides the display platform, the hook and
    // the three XDG folders, so the program's settings and data land inside folder.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ZORVAKS_EXIT_WHEN_SHOWN", hook);
    env.insert("XDG_CONFIG_HOME", folder.filePath("config"));
    env.insert("XDG_DATA_HOME", folder.filePath("data"));
    env.insert("XDG_RUNTIME_DIR", folder.filePath("run"));
    // Applied after the fixed overrides, so a change can replace any of them or, with an empty
    // value, remove it.
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isEmpty())
            env.remove(it.key());
        else
            env.insert(it.key(), it.value());
    }
    program->setProcessEnvironment(env);
    program->setWorkingDirectory(workingDirectory.isEmpty() ? folder.path() : workingDirectory);
    // The modifier runs in the child after fork and before the program is executed.
    if (childModifier)
        program->setChildProcessModifier(childModifier);
    // Returns without waiting; the caller waits on the process or reads from it.
    program->start(exe, {});
    return program;
}

std::unique_ptr<QProcess> ProgramUnderTest::startAsAnotherUser(const QString &hook)
{
    // The same number serves as both the user id and the group id below.
    constexpr uid_t nobody = 65534;
    // Only root can switch the child to another user.
    if (geteuid() != 0)
        return nullptr;
    const auto everyone = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                          QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                          QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    // The program folder becomes enterable and writable by everyone; the executable becomes
    // readable and runnable by everyone but writable only by its owner.
    QFile::setPermissions(folder.path(), everyone);
    QFile::setPermissions(exe, everyone & ~(QFileDevice::WriteGroup | QFileDevice::WriteOther));
    QMap<QString, QString> own;
    for (const QString &name : QStringList{"home", "config", "data", "run", "tmp"}) {
        const QString dir = folder.filePath("other-user/" + name);
        QDir().mkpath(dir);
        // Each of nobody's folders is handed over to nobody; if a chown fails, the function
        // returns null before anything is started.
        if (::chown(QFile::encodeName(dir).constData(), nobody, nobody) != 0)
            return nullptr;
    }
    // other-user itself stays unwritable for nobody, so only the five prepared folders belong to
    // that user.
    QFile::setPermissions(folder.filePath("other-user"),
                          everyone & ~(QFileDevice::WriteGroup | QFileDevice::WriteOther));
    // After the chown this folder's owner is nobody, so the owner-only mode gives the runtime
    // folder the 0700 that XDG asks for.
    QFile::setPermissions(folder.filePath("other-user/run"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    auto program = start(hook,
                         {{"HOME", folder.filePath("other-user/home")},
                          {"XDG_CONFIG_HOME", folder.filePath("other-user/config")},
                          {"XDG_DATA_HOME", folder.filePath("other-user/data")},
                          {"XDG_RUNTIME_DIR", folder.filePath("other-user/run")},
                          {"TMPDIR", folder.filePath("other-user/tmp")}},
                         QString(), [] {
                             // Supplementary groups and the group go before the user id, since
                             // once the user is nobody the other two calls are no longer
                             // permitted. Any failure ends the child with 127, so it never execs
                             // while still root.
                             if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                                 ::_exit(127);
                         });
    return program;
}

QString ProgramUnderTest::FolderOthersCanEnter()
{
    const auto enterable = [](const QString &path) {
        // canonicalPath resolves links and is empty for a path that does not exist, which fails at
        // once.
        QString dir = QDir(path).canonicalPath();
        if (dir.isEmpty())
            return false;
        // Walks up one parent at a time, and every level up to the root must let others pass
        // through: "/var/tmp" is checked, then "/var", then "/".
        for (;; dir = QFileInfo(dir).path()) {
            if (!(QFile::permissions(dir) & QFileDevice::ExeOther))
                return false;
            if (QDir(dir).isRoot())
                return true;
        }
    };
    // Tried in this order; the current user must also be able to write there to create a program
    // folder.
    for (const QString &candidate : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")})
        if (enterable(candidate) && QFileInfo(candidate).isWritable())
            return candidate;
    return QString();
}

QString ProgramUnderTest::run()
{
    // Waits up to 60 seconds; a crash and a non-zero exit code both count as failure.
    auto program = start("1");
    if (!program->waitForFinished(60000))
        return "(did not end)";
    if (program->exitStatus() != QProcess::NormalExit || program->exitCode() != 0)
        return "(failed) " + QString::fromUtf8(program->readAllStandardError());
    return QString::fromUtf8(program->readAllStandardOutput());
}

QByteArray ProgramUnderTest::fileContent(const QString &name) const
{
    QFile file(folder.filePath(name));
    // Empty both for a missing or unreadable file and for an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ProgramUnderTest::userFile() const
{
    return folder.filePath("config/zorvaks/registry.ini");
}

QString ProgramUnderTest::directory(const QString &key) const
{
    // Points the registry layer's HKEY_CURRENT_USER at this program's settings file; that setting
    // stays in place after the call.
    SetRegistryFile(HKEY_CURRENT_USER, userFile());
    QString value;
    ReadRegistryValue(HKEY_CURRENT_USER, RegistryUserSettings::sectionKey("zorvaks", "Directories"), key, value);
    return value;
}

QStringList ProgramUnderTest::settingsRow() const
{
    QStringList row;
    {
        // The fixed connection name allows only one such read at a time; the inner block frees the
        // handle before removeDatabase.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "row");
        db.setDatabaseName(folder.filePath("zorvaks.CFG"));
        db.open();
        QSqlQuery query("SELECT * FROM INI", db);
        // Only the first row and its first 35 columns are read, each one unscrambled; no row gives
        // an empty list.
        if (query.next())
            for (int i = 0; i < 35; ++i)
                row << ScrambleString(query.value(i).toString(), ScrambleDecode, 1);
    }
    QSqlDatabase::removeDatabase("row");
    return row;
}

// output belongs to the caller and keeps growing across calls, so text read earlier still counts
// toward the match.
bool waitForLine(QProcess &process, const QString &line, QString &output)
{
    QElapsedTimer timer;
    timer.start();
    // Polls in 200 ms steps until the line appears, a minute passes or the process stops; the read
    // comes before the state check, so output written just before the end is kept.
    while (!output.contains(line) && timer.elapsed() < 60000) {
        process.waitForReadyRead(200);
        output += QString::fromUtf8(process.readAllStandardOutput());
        if (process.state() == QProcess::NotRunning)
            break;
    }
    return output.contains(line);
}

} // namespace zorvaks::test
