#pragma once
// The base of the data windows: a window that shows the rows of one recordset one at a time and
// adds, changes and deletes them in its record slot.
//
// The base owns the record commands once: the toolbar's command map, New, Modify, Save, Cancel,
// Delete and the moves, the activation the first time the window shows, the bookmark of the row
// shown before New, and the end of a save (the count, the row to show again, the display). A
// window supplies what is its own:
// - records(): the rows it browses (none for a window that only edits fields);
// - showRecord(): show the current row (DisplayFields() puts the slot in view mode, or empty);
// - writeFields(): set the fields of the row being written, through saveRecord();
// - clearForNew() and beginModify(): its own steps when New or Modify starts; firstField(): the
//   field that takes the keyboard then;
// - Form_Activate(): what it does each time it becomes the user's window again;
// - its own rules (field exits, checks before a save, a delete that touches other tables).
#include "framework/toolbarcommands.h"
#include "framework/windowbase.h"

#include <functional>

class QAction;

namespace zorvaks {

class Recordset;
class VbError;

// "Loading <title> Screen", then the hint to choose from the menu bar, in the window's status line
// (with the hourglass shown).
void ShowLoadingStatus(QWidget *window, const QString &title);

class DataWindow : public MainWindowBase {
public:
    explicit DataWindow(QWidget *parent = nullptr);

    // The record commands of the toolbar and menus.
    void mnuNew_Click();
    void mnuModify_Click();
    virtual void mnuSave_Click();
    virtual void mnuCancel_Click();
    void mnuDelete_Click();
    // A move: DataActionFirst, ...Previous, ...Next or ...Last.
    void RecordData(int action);
    // The window becomes the user's window again (the first time it shows, after a modal child).
    virtual void Form_Activate() = 0;

protected:
    // The rows the window browses; none by default.
    virtual Recordset *records() { return nullptr; }
    // Shows the current row in view mode, or the window empty (and the slot in empty mode) when
    // there is none. A window without a recordset replaces it whole.
    virtual void DisplayFields();
    // Fills the fields from the current row (the rule fields are blank, the bookmark taken).
    virtual void showRecord(Recordset &rows) { Q_UNUSED(rows); }
    // The window's part of a display once the fields are filled (shown) or left blank, before
    // they are locked.
    virtual void displayed(bool shown) { Q_UNUSED(shown); }
    // The slot was already empty: nothing was read.
    virtual void showEmptyList() {}
    // The row to show is gone (no current record); the slot becomes empty after this.
    virtual void rowMissing() {}
    // Checks the entries and saves them (through saveRecord); Save runs it once the field rules
    // accept the entries. True when they were written.
    virtual bool UpdateFields() { return false; }
    // The window's own steps of New (after the rule fields are blanked and the slot is in new
    // mode; true when the blank record already counts as changed, a default ticked) and of Modify.
    virtual bool clearForNew() { return false; }
    virtual void beginModify() {}
    // The field that takes the keyboard when New or Modify starts.
    virtual QWidget *firstField() const { return nullptr; }
    // Deletes the current row once the user agrees; true when it was deleted.
    virtual bool deleteRecord();

    // Connects the toolbar to the record commands, to Return and to the window's own commands.
    void connectToolbarCommands(const ToolbarCommands &own = {});

    // The save: writes the row (a new one in new mode) in one transaction with alsoWritten, then
    // shows the first row after an add and the changed row after a Modify. A key in use (as
    // isDuplicate tells) is told to the user and the window stays in its mode; a row another
    // user changed or deleted is offered again as stored. True when the row was written.
    bool saveRecord(const std::function<void()> &writeFields, const std::function<void()> &alsoWritten,
                    bool (*isDuplicate)(const VbError &));

    int slot() const { return recordSlot(); }
    // Whether an edit now marks the record changed (the window shows, in New or Modify).
    bool marking() const;
    // Marks the record changed when an edit is one.
    void markChanged();

    void showEvent(QShowEvent *event) override;

private:
    void takeBookmark(bool forNew);
    void showSavedRow(bool added);
    void toolbarButton(QAction *button);

    ToolbarCommands m_commands;
    bool m_activated = false;
};

} // namespace zorvaks
