#pragma once
// A sound server that takes every connection and never answers, as a hung sound daemon does. The
// PulseAudio client library is sent to it (PULSE_SERVER), and GStreamer's automatic audio output is
// made to try its PulseAudio output before any other, so that a play meets the server and its
// output waits on it, in the library's own code. Both come back as they were when the object goes.
#include <QLocalServer>
#include <QString>
#include <QTemporaryDir>

namespace zorvaks::test {

class HungSoundServer {
public:
    HungSoundServer();
    ~HungSoundServer();
    HungSoundServer(const HungSoundServer &) = delete;
    HungSoundServer &operator=(const HungSoundServer &) = delete;

    // Why the server cannot stand in for the output here (no PulseAudio output for GStreamer, no
    // socket); empty once it does.
    QString error() const { return m_error; }
    // The connections taken so far (the test's event loop takes them).
    int connections() const { return m_connections; }

private:
    QTemporaryDir m_dir;
    QLocalServer m_server;
    QByteArray m_savedServer;
    QByteArray m_savedName;
    bool m_hadServer = false;
    unsigned m_savedRank = 0;
    int m_connections = 0;
    QString m_error;
};

} // namespace zorvaks::test
