#include "framework/datawindow.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "framework/duplicaterecord.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/listrows.h"
#include "framework/navigation.h"
#include "framework/recordkeys.h"
#include "framework/refusedwrite.h"
#include "framework/toolbar.h"
#include "framework/validation.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QAction>
#include <QToolBar>
#include <utility>

namespace zorvaks {

void ShowLoadingStatus(QWidget *window, const QString &title)
{
    SetHourglass(true);
    ShowStatus(window, QStringLiteral("Loading ") + title + QStringLiteral(" Screen"));
    ShowStatus(window, QStringLiteral("Please select an item from the menu bar"));
}

DataWindow::DataWindow(QWidget *parent) : MainWindowBase(parent) {}

void DataWindow::connectToolbarCommands(const ToolbarCommands &own)
{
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
    if (!std::exchange(m_activated, true))
        Form_Activate();
}

bool DataWindow::marking() const
{
    const int mode = frame().slot().mode();
    return isVisible() && mode != RecordModeView && mode != RecordModeEmpty;
}

void DataWindow::markChanged()
{
    if (marking())
        SetToolbarState(this, true, slot());
}

void DataWindow::takeBookmark(bool forNew)
{
    const int s = slot();
    Recordset *rows = records();
    try {
        if (rows)
            RecordBookmarkOf(s) = rows->Bookmark();
    } catch (const VbError &e) {
        // Without a current row there is nothing to return to: a New starts an empty list.
        if (forNew)
            RecordBookmarkOf(s) = QVariant();
        if (forNew && e.number() == VbErr::NoCurrentRecord)
            RecordCountOf(s) = 0;
        else if (!forNew && e.number() != VbErr::NoCurrentRecord)
            throw;
    }
}

void DataWindow::mnuNew_Click()
{
    if (!frame().abandonChanges())
        return;
    const int s = slot();
    try {
        frame().slot().setMode(RecordModeNew);
        ClearFormFields(this, s);
        const bool changed = clearForNew();
        takeBookmark(true);
        EnableDisableFormFields(this, true, s, false);
        if (changed)
            SetToolbarState(this, true, s);
        if (QWidget *field = firstField())
            field->setFocus();
    } catch (const VbError &) {
        ReportFatalError(WindowLocation(this, QStringLiteral("mnuNew_Click")));
    }
}

void DataWindow::mnuModify_Click()
{
    if (!frame().abandonChanges())
        return;
    const int s = slot();
    try {
        frame().slot().setMode(RecordModeModify);
        beginModify();
        EnableDisableFormFields(this, true, s, false);
        takeBookmark(false);
        if (QWidget *field = firstField())
            field->setFocus();
    } catch (const VbError &) {
        ReportFatalError(WindowLocation(this, QStringLiteral("mnuModify_Click")));
    }
}

void DataWindow::mnuSave_Click()
{
    gReturnCode = -1;
    if (ValidFields(this, slot()))
        UpdateFields();
}

void DataWindow::mnuCancel_Click()
{
    if (!frame().abandonChanges())
        return;
    const int s = slot();
    try {
        // Back to the row shown before New.
        if (Recordset *rows = records();
            rows && frame().slot().mode() == RecordModeNew && !RecordBookmarkOf(s).isNull())
            rows->setBookmark(RecordBookmarkOf(s));
    } catch (const VbError &) {
        // That row is gone; the list shows where it stands.
    }
    DisplayFields();
}

bool DataWindow::deleteRecord()
{
    int s = slot();
    Recordset *rows = records();
    return rows && rtnDeleteRecord(*rows, s, QString());
}

void DataWindow::mnuDelete_Click()
{
    if (deleteRecord())
        CountDeletedRecord(slot());
    DisplayFields();
}

void DataWindow::RecordData(int action)
{
    SetHourglass(false);
    if (!frame().abandonChanges())
        return;
    Recordset *rows = records();
    if (!rows)
        return;
    try {
        const QString position = DataControl(action, *rows, slot());
        if (!position.isEmpty())
            DisplayFields();
        ShowStatus(this, position);
    } catch (const VbError &) {
        ReportRefusalOrFatal(slot(), WindowLocation(this, QStringLiteral(" RecordData")));
    }
}

void DataWindow::DisplayFields()
{
    const int s = slot();
    try {
        ClearFormFields(this, s);
        RecordBookmarkOf(s) = QVariant();
        bool shown = false;
        if (frame().slot().mode() == RecordModeEmpty) {
            showEmptyList();
        } else if (Recordset *rows = records()) {
            try {
                RecordBookmarkOf(s) = rows->Bookmark();
                showRecord(*rows);
                frame().slot().setMode(RecordModeView);
                shown = true;
            } catch (const VbError &e) {
                if (e.number() != VbErr::NoCurrentRecord)
                    throw;
                rowMissing();
                frame().slot().setMode(RecordModeEmpty);
            }
        }
        displayed(shown);
        EnableDisableFormFields(this, false, s, false);
    } catch (const VbError &) {
        ReportRefusalOrFatal(s, WindowLocation(this, QStringLiteral("DisplayFields")));
    }
}

void DataWindow::showSavedRow(bool added)
{
    const int s = slot();
    Recordset &rows = *records();
    // Only an added row changes the count. After a Modify the changed row shows again; after an
    // add, or without a row to return to, the first row.
    if (added)
        RecordCountOf(s) += 1;
    if (!added && !RecordBookmarkOf(s).isNull()) {
        rows.setBookmark(RecordBookmarkOf(s));
    } else {
        rows.MoveFirst();
        CountFromFirstRecord(s);
    }
}

bool DataWindow::saveRecord(const std::function<void()> &writeFields, const std::function<void()> &alsoWritten,
                            bool (*isDuplicate)(const VbError &))
{
    const int s = slot();
    Recordset &rows = *records();
    const bool adding = frame().slot().mode() == RecordModeNew;
    bool written = false;
    try {
        try {
            WriteRecord(rows, CatalogueConnection(), adding, writeFields, alsoWritten);
        } catch (const VbError &e) {
            if (!isDuplicate(e))
                throw;
            DuplicateRecordMessage();
            return false;
        }
        written = true;
        showSavedRow(adding);
        DisplayFields();
    } catch (const VbError &error) {
        // The edit stays on screen, in its mode, unless the user asks for the stored record.
        if (!IsChangedByAnotherUser(error)) {
            ReportRefusalOrFatal(s, WindowLocation(this, QStringLiteral("UpdateFields")));
        } else if (AskShowStoredRecord(error)) {
            ReloadStoredRecord(rows, s);
            DisplayFields();
        }
    }
    return written;
}

} // namespace zorvaks
