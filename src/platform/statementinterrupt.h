#pragma once
// Breaking off a connection's statements from another thread, for work that runs on a thread of
// its own and must not hold up the program's end: the statement running stops with an error, and
// every later statement on the connection fails at once. On a database file the running step is
// interrupted and a wait for another program's lock gives up; on a MariaDB or MySQL server the
// statement is killed on the server (KILL QUERY, through a short connection of its own); through
// ODBC only the later statements fail.
#include <QMutex>
#include <atomic>
#include <functional>

struct sqlite3;

namespace zorvaks {

class StatementInterrupt {
public:
    // Safe from any thread, also once the connection is closed; may be called again.
    void interrupt();
    bool interrupted() const { return m_interrupted.load(); }

    // For the connection: what breaks a statement off, set while it is open.
    void attachSqlite(sqlite3 *handle);
    void attachServerKill(std::function<void()> kill);
    void detach();

    // A database file's lock is waited for this long (ms) unless interrupted; 0 does not wait.
    int busyMs = 0;
    // The busy handler of a database file's connection; context is the StatementInterrupt.
    static int busyWait(void *context, int attempt);

private:
    std::atomic<bool> m_interrupted{false};
    QMutex m_mutex;
    sqlite3 *m_sqlite = nullptr;
    std::function<void()> m_kill;
};

} // namespace zorvaks
