#pragma once
// Records the programs the code under test starts and starts them as the program does. A program
// is started during the call that asks for it, so a test reads at once what was started, and that
// nothing was, without waiting for a process to show itself.
#include "core/shell.h"

namespace zorvaks::test {

class RecordingStarter : public ProgramStarter {
public:
    // Installed while it lives; the program's own starter afterwards.
    RecordingStarter();
    ~RecordingStarter() override;
    RecordingStarter(const RecordingStarter &) = delete;
    RecordingStarter &operator=(const RecordingStarter &) = delete;

    qint64 start(const QString &program, const QStringList &arguments, const QString &workingDirectory) override;
    bool waitForEnd(qint64 processId) override;
    std::optional<QString> output(const QString &program, const QStringList &arguments) override;

    // The programs started, in order (names as given, without their arguments).
    QStringList started;

private:
    ProgramStarter &m_own;
};

} // namespace zorvaks::test
