#pragma once
// The base of the program's windows: Enter on a focused button, how a window is left (its Return step, Escape, the close
// box, the unsaved-changes question, its unload), the record slot it works in, and its status
// bar and toolbar set-up.
//
// Shape: WindowFrame holds all of that once, as one object per window; WindowBase<QtWindow> is a
// thin template over the Qt class a window needs (QDialog or QMainWindow) that owns the frame
// and hands Qt's close event (and, for dialogs, Escape) to it. A window derives from DialogBase
// (CallerOwnedDialog for a dialog its caller owns) or MainWindowBase, keeps its own Q_OBJECT, and overrides returnStep() with its part of Return.
//
// Leaving a window:
// - Return() (the window's Return button, menu item or toolbar key "return"; Escape in a dialog;
//   the close box) asks the unsaved-changes question when the window has asked for it, then runs
//   returnStep(); when that lets the window go, the window is unloaded.
// - The close box is the user's close: a close the program starts (unloading a window, ending
//   the program) never runs Return. When Return leaves the window loaded, the close box either
//   closes and unloads it all the same or keeps it open, as the window chooses.
#include "framework/recordslot.h"
#include "framework/statusbar.h"

#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPointer>
#include <QShowEvent>
#include <functional>
#include <type_traits>

class QToolBar;

namespace zorvaks {

class IconStore;

class WindowFrame {
public:
    // What the close box does when Return leaves the window loaded.
    enum class CloseBox {
        ClosesAnyway,    // the window closes and is unloaded all the same
        KeepsWindow,     // the close is refused (the user kept unsaved changes)
        UnloadsAtOnce,   // no Return at all: the window is unloaded as it stands, a change with
                         // it, so only for a window that holds none
    };

    WindowFrame(QWidget *window, std::function<bool()> returnStep);
    ~WindowFrame();
    WindowFrame(const WindowFrame &) = delete;
    WindowFrame &operator=(const WindowFrame &) = delete;

    void setCloseBox(CloseBox closeBox) { m_closeBox = closeBox; }
    // Return asks AbandonChanges on the window's slot before it lets the window go.
    void setAsksAboutChanges(bool asks) { m_asksAboutChanges = asks; }

    void Return();
    // The program's own unload of the window; puts back the caller's slot state where it was saved.
    void unload();
    bool unloaded() const { return m_unloaded; }
    // The unsaved-changes question for the window's slot; true to go ahead.
    bool abandonChanges(const QString &prompt = QString());

    // A close event reached the window (userClose: from its close box while it is shown); false
    // when the window stays open.
    bool closeRequested(bool userClose);
    // Whether a close or Escape now is the program's own (the window is closing or being unloaded).
    bool leaving() const { return m_closing || m_returning || m_unloaded; }

    // The program closes the window: Escape meanwhile only hides it (QDialog's close calls reject).
    class ClosingScope {
    public:
        explicit ClosingScope(WindowFrame &frame) : m_frame(frame), m_was(frame.m_closing) { frame.m_closing = true; }
        ~ClosingScope() { m_frame.m_closing = m_was; }
        ClosingScope(const ClosingScope &) = delete;
        ClosingScope &operator=(const ClosingScope &) = delete;

    private:
        WindowFrame &m_frame;
        bool m_was;
    };

    RecordSlot &slot() { return m_slot; }
    const RecordSlot &slot() const { return m_slot; }

    // The window's status bar "StatusBar1"; SetupForm lays it out.
    StatusBar *createStatusBar();
    // The window's empty toolbar "Toolbar1"; setUp() fills it.
    QToolBar *createToolbar();
    // The common part of a load: SetupForm with the size preset, then, for a mask other than 0,
    // the toolbar from the icon source (the main window's picture store when none is given).
    void setUp(int preset, int toolbarMask = 0, const IconStore *iconSource = nullptr);
    // The window is about to show: the first time, its picture buttons get their names and a
    // dialog is placed on its owner.
    void aboutToShow(bool dialog);

private:
    QPointer<QWidget> m_window;
    std::function<bool()> m_returnStep;
    RecordSlot m_slot;
    CloseBox m_closeBox = CloseBox::ClosesAnyway;
    bool m_asksAboutChanges = false;
    bool m_returning = false;
    bool m_closing = false;
    bool m_unloaded = false;
    bool m_shown = false;
    // The window the user worked in when this one was made: the caller it opens over.
    QPointer<QWidget> m_caller;
};

// Enter (either key, without Ctrl, Alt or Shift) on a focused push or picture button presses it,
// as on every desktop, whether or not the button is a dialog's default; the window's own Enter
// (a dialog's default button) is left for the other controls. True when a button was pressed.
bool PressFocusedButton(QWidget *window, QKeyEvent *event);

template <typename QtWindow> class WindowBase : public QtWindow {
public:
    explicit WindowBase(QWidget *parent = nullptr, Qt::WindowFlags flags = {})
        : QtWindow(parent, flags), m_frame(this, [this] { return returnStep(); })
    {
    }

    WindowFrame &frame() { return m_frame; }
    const WindowFrame &frame() const { return m_frame; }
    // The window's Return: its Return button, menu item and toolbar key run this.
    void Return() { m_frame.Return(); }
    // The window's own unload (after a choice was made, for instance).
    void unloadWindow() { m_frame.unload(); }
    int recordSlot() const { return m_frame.slot().index(); }

protected:
    // The window's part of Return, after the unsaved-changes question; true lets the window be
    // unloaded, false keeps it (a refusal, or a window that only hides).
    virtual bool returnStep() { return true; }

    // The status bar at the window's foot (a dialog places it in its layout itself).
    StatusBar *addStatusBar()
    {
        StatusBar *bar = m_frame.createStatusBar();
        if constexpr (std::is_base_of_v<QMainWindow, QtWindow>)
            this->setStatusBar(bar);
        return bar;
    }
    // The toolbar at the window's top (a dialog places it in its layout itself).
    QToolBar *addToolbar()
    {
        QToolBar *bar = m_frame.createToolbar();
        if constexpr (std::is_base_of_v<QMainWindow, QtWindow>)
            this->addToolBar(Qt::TopToolBarArea, bar);
        return bar;
    }

    void showEvent(QShowEvent *event) override
    {
        if (!event->spontaneous())
            m_frame.aboutToShow(std::is_base_of_v<QDialog, QtWindow>);
        QtWindow::showEvent(event);
    }

    // A key its control left unhandled.
    void keyPressEvent(QKeyEvent *event) override
    {
        if (!PressFocusedButton(this, event))
            QtWindow::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent *event) override
    {
        if (!m_frame.closeRequested(event->spontaneous() && this->isVisible())) {
            event->ignore();
            return;
        }
        const WindowFrame::ClosingScope closing(m_frame);
        QtWindow::closeEvent(event);
    }

private:
    WindowFrame m_frame;
};

// The base of the dialogs: Escape runs Return as the close box does.
class DialogBase : public WindowBase<QDialog> {
public:
    using WindowBase::WindowBase;
    void reject() override
    {
        if (frame().leaving())
            QDialog::reject();
        else
            Return();
    }
};

// The base of a dialog that its caller owns and runs (on the stack, or unloaded by the caller
// once it has closed): Return, Escape and the close box end it as Cancel does (reject()) and
// leave it loaded for the caller to read.
class CallerOwnedDialog : public DialogBase {
public:
    explicit CallerOwnedDialog(QWidget *parent = nullptr, Qt::WindowFlags flags = {}) : DialogBase(parent, flags)
    {
        frame().setCloseBox(WindowFrame::CloseBox::KeepsWindow);
    }

protected:
    bool returnStep() override
    {
        reject();
        return false;
    }
};

// The base of the main window and of the data windows.
using MainWindowBase = WindowBase<QMainWindow>;

} // namespace zorvaks
