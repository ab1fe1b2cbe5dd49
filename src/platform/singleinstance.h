#pragma once
// One running copy per user: the copy that holds the lock on "<name>.lock" in the user's runtime
// folder is the running one and listens on the local socket <name>; a later copy hands its
// activation request over that socket instead of starting.
#include <QObject>
#include <QString>

class QLocalServer;

namespace zorvaks {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket path for a program and a user: in the user's runtime folder when there is one,
    // else in the temporary folder (the user's name keeps users apart there).
    static QString serverName(const QString &programName, const QString &userName);
    // The login name of the user running this process.
    static QString currentUserName();

    // Asks a running copy listening on the name to come to the front. True when a copy took the
    // request (it arrived on its socket); false when no copy listens there.
    static bool requestActivation(const QString &name, int timeoutMs = 2000);

    // Takes the lock of the name for this process, without waiting; the kernel releases it when
    // this process ends, however it ends. Failed leaves the system's reason in *error.
    enum class Claim { Taken, HeldElsewhere, Failed };
    Claim claim(const QString &name, QString *error = nullptr);
    bool holdsClaim() const { return m_lockFile >= 0; }

    // Starts listening on the name; a socket left behind by a copy that no longer runs is taken
    // over. False when another copy listens there already.
    bool listen(const QString &name);
    bool isListening() const;

signals:
    // Another start of the program asked this copy to come to the front.
    void activationRequested();

private:
    void acceptConnections();
    QLocalServer *m_server = nullptr;
    int m_lockFile = -1;
};

} // namespace zorvaks
