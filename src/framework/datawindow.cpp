/*
 * Base of the data windows: each record command forwards to the RecordCommands member, which calls
 * back into the window through RecordFields. Toolbar buttons run through a command map built by
 * connectToolbarCommands, and the first show runs Form_Activate.
 */
#include "framework/datawindow.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"

#include <QAction>
#include <QToolBar>
#include <utility>

namespace zorvaks {

DataWindow::DataWindow(QWidget *parent) : MainWindowBase(parent) {}

void DataWindow::connectToolbarCommands(const ToolbarCommands &own)
{
    // The shared record commands go into the map first; the window's own are added to them.
    m_commands = RecordToolbarCommands({[this] { mnuNew_Click(); }, [this] { mnuModify_Click(); },
                                        [this] { mnuSave_Click(); }, [this] { mnuCancel_Click(); },
                                        [this] { mnuDelete_Click(); }, [this] { Return(); },
                                        [this](int action) { RecordData(action); }});
    m_commands.insert(own);
    connect(WindowToolbar(this), &QToolBar::actionTriggered, this, [this](QAction *button) { toolbarButton(button); });
}

void DataWindow::toolbarButton(QAction *button)
{
    RunToolbarCommand(this, m_commands, button);
}

void DataWindow::showEvent(QShowEvent *event)
{
    MainWindowBase::showEvent(event);
    // exchange sets the flag and returns its old value, so Form_Activate runs on the first show
    // only.
    if (!std::exchange(m_activated, true))
        Form_Activate();
}

bool DataWindow::marking() const
{
    const int mode = frame().slot().mode();
    // View and empty modes only show a record, so edits there, or before the window shows, do not
    // mark it changed.
    return isVisible() && mode != RecordModeView && mode != RecordModeEmpty;
}

void DataWindow::markChanged()
{
    if (marking())
        SetToolbarState(this, true, slot());
}

void DataWindow::mnuNew_Click()
{
    m_records.newRecord();
}

void DataWindow::mnuModify_Click()
{
    m_records.modifyRecord();
}

void DataWindow::mnuSave_Click()
{
    m_records.save();
}

void DataWindow::mnuCancel_Click()
{
    m_records.cancel();
}

void DataWindow::mnuDelete_Click()
{
    m_records.deleteRecord();
}

void DataWindow::RecordData(int action)
{
    m_records.move(action);
}

void DataWindow::DisplayFields()
{
    m_records.display();
}

void DataWindow::editBegun(bool)
{
    if (QWidget *field = firstField())
        field->setFocus();
}

} // namespace zorvaks
