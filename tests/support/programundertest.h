#pragma once
// The real program started offscreen from a copy in a fresh program folder, with the user's
// folders inside it.
#include "testprogramfolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <functional>
#include <memory>

namespace zorvaks::test {

class ProgramUnderTest {
public:
    // A copy of the build's program, or of another executable that starts as it does; in a program
    // folder of that name when subfolder is given, made in parent when that is given (see
    // TestProgramFolder).
    explicit ProgramUnderTest(const QString &executable = QString(), const QString &subfolder = QString(),
                              const QString &parent = QString());

    // Starts a copy of the program; hook is the value of ZORVAKS_EXIT_WHEN_SHOWN. The changes
    // are applied to its environment last (an empty value removes the variable).
    std::unique_ptr<QProcess> start(const QString &hook, const QMap<QString, QString> &changes = {},
                                    const QString &workingDirectory = QString(),
                                    const std::function<void()> &childModifier = {});

    // Starts a copy as another user (nobody) who shares this program folder, with folders of that
    // user's own (under other-user/, its temporary folder too); the program folder is opened to
    // every user, so it must lie where they can reach it (see FolderOthersCanEnter). Only root
    // can; null for anybody else.
    std::unique_ptr<QProcess> startAsAnotherUser(const QString &hook);

    // A folder that every user may pass through, as may they all of its parents, for a program
    // folder that another user is to reach: the temporary folder when it is such a folder (a
    // per-user one, mode 0700, is not), else /tmp or /var/tmp; empty when none is.
    static QString FolderOthersCanEnter();

    // Runs a copy to its end; returns its output, or "(failed)" and its errors.
    QString run();

    QByteArray fileContent(const QString &name) const;
    // The per-user settings file of the program's user.
    QString userFile() const;
    QString directory(const QString &key) const;
    // The settings row of the program's control database, unscrambled by position.
    QStringList settingsRow() const;

    TestProgramFolder folder;
    QString exe;
};

// Reads a process's output until a line arrives (or it ends, or a minute passes).
bool waitForLine(QProcess &process, const QString &line, QString &output);

} // namespace zorvaks::test
