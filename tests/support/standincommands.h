#pragma once
// Stand-ins for desktop commands (xdg-open, xdg-mime, ...): small scripts in a temporary folder
// (with a blank in its path) that is put in front of PATH while the fixture lives. Each records
// the arguments of its last call (each ended by a NUL, so line breaks inside them survive) before
// it runs the rest of its script.
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

namespace zorvaks::test {

class StandInCommands {
public:
    StandInCommands();
    ~StandInCommands();
    StandInCommands(const StandInCommands &) = delete;
    StandInCommands &operator=(const StandInCommands &) = delete;

    // Writes the command; body is shell script run after the arguments are recorded.
    QString add(const QString &name, const QString &body = QString());
    // Arguments of the last call, once it has recorded them.
    std::optional<QStringList> arguments(const QString &name) const;
    // Waits (a few seconds at most) for a call of a command started without waiting.
    std::optional<QStringList> waitForCall(const QString &name) const;
    QString folder() const { return m_folder; }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    QByteArray m_oldPath;
};

} // namespace zorvaks::test
