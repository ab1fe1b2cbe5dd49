#pragma once
// An X server of a test's own (Xvfb), on a display number the server picks itself, and a test
// function of this executable run on it as a child: what a test needs to try the real display's
// keyboard and focus. Kept in a header, as the support library links no QtTest runner.
#include <QCoreApplication>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>

namespace zorvaks::test {

// How long the server and a case on it may take on a busy machine.
constexpr int DisplayWaitMs = 30000;

// An X server on a display number it picks itself, stopped with this.
class VirtualDisplay {
public:
    VirtualDisplay()
    {
        m_server.setStandardErrorFile(QProcess::nullDevice());
        // -displayfd: the server writes its display number once it accepts clients. -noreset: a
        // server resets when its last client leaves, which would undo a keyboard layout set by a
        // client that has ended (setxkbmap). -r: no auto-repeat. xdotool holds each key down for
        // half its delay; on a busy machine its release can come later than the server's repeat
        // delay, and the server would then type the key again ("PParis"), which no user did.
        m_server.start(QStringLiteral("Xvfb"),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                        QStringLiteral("-r"), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                        QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")});
        while (!m_server.canReadLine() && m_server.waitForReadyRead(DisplayWaitMs)) {
        }
        const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
        if (!number.isEmpty())
            m_name = QLatin1Char(':') + number;
    }
    ~VirtualDisplay()
    {
        m_server.terminate();
        m_server.waitForFinished();
    }
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    // Empty when the server did not start.
    QString name() const { return m_name; }

    // What a Qt program needs to run on this display. It is given no session bus: without one, the
    // bus library would have one launched for the display where dbus-launch is installed, which
    // takes seconds at every start.
    QMap<QString, QString> qtProgramSettings() const
    {
        return {{QStringLiteral("DISPLAY"), m_name},
                {QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb")},
                {QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("disabled:")}};
    }

    // The environment of a program on this display; `qtPlatform` makes a Qt program use it.
    QProcessEnvironment environment(bool qtPlatform = false) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), m_name);
        if (qtPlatform) {
            const QMap<QString, QString> settings = qtProgramSettings();
            for (auto it = settings.cbegin(); it != settings.cend(); ++it)
                environment.insert(it.key(), it.value());
        }
        return environment;
    }

    // Runs a tool on this display (xdotool, setxkbmap); true when it ended well. What it printed
    // goes to *output, trimmed; what it said on its error channel is dropped.
    bool run(const QString &tool, const QStringList &arguments, QString *output = nullptr) const
    {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(tool, arguments);
        const bool ran = process.waitForFinished(DisplayWaitMs) && process.exitStatus() == QProcess::NormalExit &&
                         process.exitCode() == 0;
        if (output)
            *output = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
        return ran;
    }

private:
    QProcess m_server;
    QString m_name;
};

// Whether Xvfb is installed (the test command installs it).
inline bool HaveVirtualDisplay()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

// Runs a test function of this executable (its class named by the file it is in) on the display
// and returns its output; `passed` tells whether it passed.
inline QByteArray RunOnDisplay(const VirtualDisplay &display, const QString &testClass, const QString &function,
                               bool *passed)
{
    QProcess child;
    child.setProcessEnvironment(display.environment(true));
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {testClass, function});
    const bool finished = child.waitForFinished(DisplayWaitMs);
    *passed = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!finished)
        child.kill();
    return child.readAll();
}

} // namespace zorvaks::test
