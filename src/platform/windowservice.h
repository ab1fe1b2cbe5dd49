#pragma once
// Showing windows modally, unloading them and ending the program, behind one service: the
// program's own really does it, the one in tests records it (and ends the call chain with a
// ProgramEnded exception instead of exiting the process).
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace zorvaks {

// Thrown by a recording window service where the program would have ended.
struct ProgramEnded {
    int exitCode = 0;
};

class WindowService {
public:
    virtual ~WindowService() = default;
    // Shows the window modally and returns its dialog result (QDialog::exec for dialogs).
    virtual int showModal(QWidget *window) = 0;
    // Closes and destroys a window.
    virtual void unload(QWidget *window) = 0;
    // Ends the program at once; does not return.
    [[noreturn]] virtual void endProgram(int exitCode) = 0;
};

WindowService &windows();
// Installs a service (not owned); nullptr restores the program's own.
void setWindows(WindowService *service);

// Held while a modal window (a message box, a dialog, a window shown modally) is open: when it
// closes, the window that was active before gets the keyboard back. A desktop's window manager
// does that by itself; without one the keyboard would stay with no window of the program.
class KeyboardReturn {
public:
    KeyboardReturn();
    ~KeyboardReturn();
    KeyboardReturn(const KeyboardReturn &) = delete;
    KeyboardReturn &operator=(const KeyboardReturn &) = delete;

    // The window that gets the keyboard back, and the one a box or dialog opened now belongs to:
    // the active window, else the window last given the keyboard back, else none. Only a window
    // that is shown: a window closed (an unloaded one is) may be waiting for its deletion, which
    // would take the box with it.
    QWidget *window() const { return m_window; }

private:
    QPointer<QWidget> m_window;
};

// Brings a window to the front, restoring it first when it is minimised.
void BringToFront(QWidget *window);

// The program's top-level windows, newest first (the order in which they are unloaded at the end):
// windows not shown yet, then the others from the last shown for the first time to the first.
QList<QWidget *> loadedWindowsNewestFirst();

class QtWindowService : public WindowService {
public:
    int showModal(QWidget *window) override;
    void unload(QWidget *window) override;
    [[noreturn]] void endProgram(int exitCode) override;
};

} // namespace zorvaks
