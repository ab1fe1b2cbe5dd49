/*
 * Keeps the starter that was installed when it was made, then installs itself; every call is
 * forwarded to the kept starter, and start first notes the program name.
 */
#include "recordingstarter.h"

namespace zorvaks::test {

RecordingStarter::RecordingStarter() : m_own(programStarter())
{
    setProgramStarter(this);
}

RecordingStarter::~RecordingStarter()
{
    setProgramStarter(nullptr);
}

qint64 RecordingStarter::start(const QString &program, const QStringList &arguments, const QString &workingDirectory)
{
    started << program;
    return m_own.start(program, arguments, workingDirectory);
}

bool RecordingStarter::waitForEnd(qint64 processId)
{
    return m_own.waitForEnd(processId);
}

std::optional<QString> RecordingStarter::output(const QString &program, const QStringList &arguments)
{
    return m_own.output(program, arguments);
}

} // namespace zorvaks::test
