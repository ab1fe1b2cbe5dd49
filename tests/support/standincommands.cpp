#include "standincommands.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace zorvaks::test {

StandInCommands::StandInCommands()
    : m_folder(m_dir.filePath(QStringLiteral("stand in"))), m_oldPath(qgetenv("PATH"))
{
    QDir().mkpath(m_folder);
    qputenv("PATH", QFile::encodeName(m_folder) + ':' + m_oldPath);
}

StandInCommands::~StandInCommands()
{
    qputenv("PATH", m_oldPath);
}

QString StandInCommands::add(const QString &name, const QString &body)
{
    const QString path = m_folder + u'/' + name;
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    // Recorded under a temporary name and moved, so a reader never sees half a record.
    script.write("#!/bin/sh\n"
                 ": > \"$0.args.part\"\n"
                 "for a in \"$@\"; do printf '%s\\0' \"$a\" >> \"$0.args.part\"; done\n"
                 "mv \"$0.args.part\" \"$0.args\"\n");
    script.write(body.toUtf8());
    script.write("\n");
    script.close();
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A record left by an earlier script of this name would otherwise be taken for a call of the
    // new one.
    QFile::remove(path + QStringLiteral(".args"));
    return path;
}

std::optional<QStringList> StandInCommands::arguments(const QString &name) const
{
    QFile record(m_folder + u'/' + name + QStringLiteral(".args"));
    if (!record.open(QIODevice::ReadOnly))
        return std::nullopt;
    QString text = QString::fromUtf8(record.readAll());
    // A call with no arguments leaves an empty record, which still counts as a call.
    if (text.isEmpty())
        return QStringList();
    text.chop(1); // the last argument's NUL
    return text.split(QChar(u'\0'));
}

std::optional<QStringList> StandInCommands::waitForCall(const QString &name) const
{
    // Polls every 20 ms for up to 10 seconds; nullopt then means no call recorded in that time.
    const QDeadlineTimer deadline(10000);
    for (;;) {
        if (auto recorded = arguments(name))
            return recorded;
        if (deadline.hasExpired())
            return std::nullopt;
        QThread::msleep(20);
    }
}

} // namespace zorvaks::test
