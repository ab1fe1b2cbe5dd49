#pragma once
// A stand-in for a desktop command (xdg-email, xdg-open, ...): a small script in a temporary
// folder put first on PATH, which records the arguments of each call and exits with a chosen code.
#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>

namespace zorvaks::test {

class StandInCommand {
public:
    // extraScript runs after the arguments are recorded (for instance "sleep 5").
    explicit StandInCommand(const QString &name, int exitCode = 0, const QByteArray &extraScript = QByteArray());
    ~StandInCommand();
    StandInCommand(const StandInCommand &) = delete;
    StandInCommand &operator=(const StandInCommand &) = delete;

    // The arguments of every call so far, oldest first.
    QList<QStringList> calls() const;
    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_name;
    QByteArray m_oldPath;
};

} // namespace zorvaks::test
