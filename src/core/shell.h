#pragma once
// Starting other programs, opening documents and web addresses. Every program is started with its
// own argument list, never through a shell, so no text that reaches here can change what runs.
#include <QString>
#include <QStringList>
#include <optional>

class QObject;

namespace zorvaks {

// Show states a caller asks for; the started program decides how it shows itself.
enum VbAppWinStyle : int {
    vbHide = 0,
    vbNormalFocus = 1,
    vbMinimizedFocus = 2,
    vbMaximizedFocus = 3,
    vbNormalNoFocus = 4,
    vbMinimizedNoFocus = 6
};

// How programs are started; tests install one of their own.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts the program on its own (it outlives this one); its process id, 0 when it cannot start.
    virtual qint64 start(const QString &program, const QStringList &arguments, const QString &workingDirectory) = 0;
    // Returns when the process has ended; false at once when there is no such process.
    virtual bool waitForEnd(qint64 processId) = 0;
    // Runs the program to its end and returns its output; nothing when it cannot run or fails.
    virtual std::optional<QString> output(const QString &program, const QStringList &arguments) = 0;
};

ProgramStarter &programStarter();
// Installs a starter (not owned); nullptr restores the program's own.
void setProgramStarter(ProgramStarter *starter);

// Starts a program, logs the start and the end, and waits for it unless noWait; the process id,
// 0 when it could not be started (the user has then been told).
qint64 ShellAndWait(const QString &program, const QStringList &arguments, int windowStyle, bool noWait);

// Returns when the process has ended; at once when there is none.
void WaitForTerm1(qint64 taskId);

// Opens the document with the program the desktop associates with the extension. True when one is
// associated and (given a document) was started; an empty document only asks about the association.
bool ShellByAssociation(const QString &extension, const QString &document, bool noWait);

// The first folder of the executable search path holding the file; "" (and a message unless quiet)
// when none does.
QString FindWindowsFile(const QString &fileName, bool quiet);

// Opens a web address in the browser or a document in its program. Only http and https addresses
// and existing local documents are opened: the addresses come from settings. Failures are not
// reported.
void OpenWithShell(const QString &target, const QObject *window);

// What OpenWithShell hands to the desktop for a target; "" when it refuses it.
QString ShellTarget(const QString &target);

// Shows a text file in the desktop's viewer (else $VISUAL or $EDITOR) without waiting.
bool OpenTextViewer(const QString &path);

} // namespace zorvaks
