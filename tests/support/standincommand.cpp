/*
 * Stands a recording shell script in for one named command: the constructor writes it into a
 * temporary folder and puts that folder first on PATH until the object is destroyed, and calls()
 * reads back the log that every run of the script appends to.
 */
#include "standincommand.h"

#include <QDir>
#include <QFile>

namespace zorvaks::test {

StandInCommand::StandInCommand(const QString &name, int exitCode, const QByteArray &extraScript)
    : m_name(name), m_oldPath(qgetenv("PATH"))
{
    // Each call appends its arguments, each ended by a NUL; a record separator ends the call.
    QFile script(m_dir.filePath(name));
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\n"
                 "log=\"$(dirname \"$0\")/calls.log\"\n"
                 "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$log\"; done\n"
                 "printf '\\036' >> \"$log\"\n");
    script.write(extraScript + "\n");
    script.write("exit " + QByteArray::number(exitCode) + "\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Prepended, so a lookup by name finds the script before any real command of that name; the
    // destructor puts the saved value back.
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_oldPath);
}

StandInCommand::~StandInCommand()
{
    qputenv("PATH", m_oldPath);
}

QList<QStringList> StandInCommand::calls() const
{
    QFile log(m_dir.filePath(QStringLiteral("calls.log")));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QList<QStringList> result;
    QStringList current;
    QByteArray piece;
    // Bytes gather until a NUL closes one argument and the separator closes one call, so a call
    // whose separator is not yet written is left out.
    for (const char c : log.readAll()) {
        if (c == '\0') {
            current << QString::fromUtf8(piece);
            piece.clear();
        } else if (c == '\036') {
            result << current;
            current.clear();
        } else {
            piece += c;
        }
    }
    return result;
}

} // namespace zorvaks::test
