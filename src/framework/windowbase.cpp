#include "framework/windowbase.h"
#include "core/mainwindow.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "framework/windowsetup.h"
#include "platform/windowservice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QToolBar>
#include <QWindow>
#include <utility>

namespace zorvaks {

bool PressFocusedButton(QWidget *window, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    if ((event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    QWidget *focus = window->focusWidget();
    // Check and option boxes take Enter as the window's, as everywhere.
    if (!qobject_cast<QPushButton *>(focus) && !qobject_cast<QToolButton *>(focus))
        return false;
    auto *button = static_cast<QAbstractButton *>(focus);
    if (!button->isEnabled() || !button->isVisible())
        return false;
    event->accept();
    button->click();
    return true;
}

WindowFrame::WindowFrame(QWidget *window, std::function<bool()> returnStep)
    : m_window(window), m_returnStep(std::move(returnStep)), m_caller(QApplication::activeWindow())
{
}

WindowFrame::~WindowFrame()
{
    m_slot.restoreCallerState();
}

void WindowFrame::Return()
{
    if (m_returning)
        return;
    m_returning = true;
    struct Done {
        bool &flag;
        ~Done() { flag = false; }
    } done{m_returning};
    if (m_asksAboutChanges && !abandonChanges())
        return;
    if (m_returnStep() && !m_unloaded)
        unload();
}

void WindowFrame::unload()
{
    m_unloaded = true;
    m_slot.restoreCallerState();
    windows().unload(m_window);
}

bool WindowFrame::abandonChanges(const QString &prompt)
{
    return AbandonChanges(m_window, m_slot.index(), prompt);
}

bool WindowFrame::closeRequested(bool userClose)
{
    if (!userClose || leaving())
        return true;
    if (m_closeBox != CloseBox::UnloadsAtOnce)
        Return();
    if (m_unloaded)
        return true;
    if (m_closeBox == CloseBox::KeepsWindow)
        return false;
    unload();
    return true;
}

StatusBar *WindowFrame::createStatusBar()
{
    return new StatusBar(m_window);
}

QToolBar *WindowFrame::createToolbar()
{
    auto *bar = new QToolBar(m_window);
    bar->setObjectName(QStringLiteral("Toolbar1"));
    return bar;
}

void WindowFrame::aboutToShow(bool dialog)
{
    Q_UNUSED(dialog);
    if (!m_window)
        return;
    if (!std::exchange(m_shown, true))
        NameButtonsByToolTips(m_window);
    // Every window but the main window opens over the window that called it, each time it is
    // shown. A maximised window fills the screen: moving it would bring it back to its normal size.
    const bool mainWindow = MainWindowLoaded() && MainWindow().widget() == m_window;
    if (mainWindow || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        return;
    // The layout may have grown the window to its least size on the way to showing it, after its
    // native window took the size it was given: the native window takes the size shown, or the
    // display would bring the window back to the smaller size, cut and off its place.
    if (QWindow *native = m_window->windowHandle(); native && native->size() != m_window->size())
        native->resize(m_window->size());
    CenterOnOwner(m_window, m_caller);
    // A window whose layout settles its size once shown is placed again for the size it took.
    QTimer::singleShot(0, m_window, [window = m_window, caller = m_caller, place = m_window->geometry()] {
        if (window && window->isVisible() && window->geometry() != place)
            CenterOnOwner(window, caller);
    });
}

void WindowFrame::setUp(int preset, int toolbarMask, const IconStore *iconSource)
{
    SetupForm(m_window, preset);
    if (toolbarMask != 0)
        SetToolbars(iconSource ? *iconSource : MainWindow().pictureStore(), m_window, toolbarMask);
}

} // namespace zorvaks
