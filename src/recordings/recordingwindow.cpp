#include "recordings/recordingwindow.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "corewindows/corewindows.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/refusedwrite.h"
#include "framework/toolbar.h"
#include "framework/toolbarlogic.h"
#include "framework/windowseams.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/windowservice.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace zorvaks {

RecordingWindow::RecordingWindow(IMainWindow &mainWindow, const QString &name, int sizeCode, QWidget *parent)
    : MainWindowBase(parent), m_mainWindow(mainWindow), m_sizeCode(sizeCode)
{
    setObjectName(name);
    // Fixed single border: no minimise or maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // The window works in the CD page's slot; the main window finds that slot, its own slot and its
    // changed flag as it left them.
    frame().slot().setIndex(FormIndexCD);
    frame().slot().saveCallerState();
    gFormIndex = FormIndexCD;
    auto *central = new QWidget(this);
    m_body = new QVBoxLayout(central);
    setCentralWidget(central);
    Toolbar1 = addToolbar();
    Toolbar1->setMovable(false);
    StatusBar1 = addStatusBar();
    // Return asks before unsaved entries are dropped; when the user keeps them the window stays.
    frame().setAsksAboutChanges(true);
    frame().setCloseBox(WindowFrame::CloseBox::KeepsWindow);
    // The toolbar set-up shows Print, as the toolbar has a print button.
    const FileHelpMenuOptions options{QStringLiteral("mnuD10"), QKeySequence(), QKeySequence(Qt::Key_F1)};
    buildFileHelpMenus(
        menuBar(), options, this, [this] { Return(); }, [] { ShowAboutBox(); });
    connect(Toolbar1, &QToolBar::actionTriggered, this, &RecordingWindow::Toolbar1_ButtonClick);
    connect(mnuPrint, &QAction::triggered, this, &RecordingWindow::mnuPrint_Click);
}

void RecordingWindow::Form_Load()
{
    try {
        SetHourglass(true);
        gMessageTitle = messageTitle();
        LoadFieldsDisabled(this);
        frame().setUp(m_sizeCode, tbPrint | tbReturn, &m_mainWindow.pictureStore());
        loadFields();
        SetHourglass(false);
        m_mainWindow.widget()->hide();
    } catch (...) {
        // A catalogue that refuses the window's lists keeps it from opening; the main window tells why.
        SetHourglass(false);
        PassRefusalOrFatal(WindowLocation(this, QStringLiteral("Form_Load")));
    }
}

void RecordingWindow::enablePrint()
{
    mnuPrint->setEnabled(true);
    if (QAction *print = ToolbarButton(this, QStringLiteral("print")))
        print->setEnabled(true);
}

bool RecordingWindow::editing()
{
    const int mode = frame().slot().mode();
    return isVisible() && mode != RecordModeView && mode != RecordModeEmpty;
}

void RecordingWindow::markChanged()
{
    if (editing())
        SetToolbarState(this, true, recordSlot());
}

void RecordingWindow::showWindow()
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The window takes the keyboard from the main window it replaces: where no window manager
    // hands it over, a window that is only shown would leave the keyboard with no window.
    BringToFront(this);
    Form_Activate();
}

void RecordingWindow::Toolbar1_ButtonClick(QAction *button)
{
    if (!isVisible() || !button)
        return;
    const QString key = button->objectName();
    if (key == QLatin1String("print"))
        mnuPrint_Click();
    else if (key == QLatin1String("return"))
        Return();
}

void RecordingWindow::mnuPrint_Click()
{
    try {
        QString windowName = objectName();
        ShowReportMenu(windowName);
    } catch (...) {
        // Printing is an extra: whatever goes wrong in it leaves the window as it was.
    }
    Form_Activate();
}

bool RecordingWindow::returnStep()
{
    SetHourglass(false);
    SetToolbarState(this, false, recordSlot());
    // The main window finds its own slot state when it becomes the user's window again.
    frame().slot().restoreCallerState();
    m_mainWindow.showMainWindow();
    return true;
}

} // namespace zorvaks
