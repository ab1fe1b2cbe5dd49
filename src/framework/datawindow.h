#pragma once
// The base of the data windows: a window that shows the rows of one recordset one at a time and
// adds, changes and deletes them in its record slot.
//
// The base runs the record commands (RecordCommands) for its slot and owns the toolbar's command
// map and the activation the first time the window shows. A window supplies what is its own, as
// RecordFields: its rows, showRecord() and write(), its steps of New and Modify, firstField() (the
// field that takes the keyboard then), Form_Activate() (what it does each time it becomes the
// user's window again), and its own rules (field exits, checks before a save, a delete that
// touches other tables).
#include "framework/recordcommands.h"
#include "framework/toolbarcommands.h"
#include "framework/windowbase.h"

class QAction;

namespace zorvaks {

class DataWindow : public MainWindowBase, protected RecordFields {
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
    // RecordFields: the window is the form of its own slot.
    QWidget *form() override { return this; }
    int slot() const override { return recordSlot(); }
    // Shows the current row in view mode, or the window empty (and the slot in empty mode) when
    // there is none. A window without a recordset replaces it whole.
    void DisplayFields() override;
    // The keyboard goes to firstField() when New or Modify starts.
    void editBegun(bool adding) override;
    virtual QWidget *firstField() const { return nullptr; }

    // Connects the toolbar to the record commands, to Return and to the window's own commands.
    void connectToolbarCommands(const ToolbarCommands &own = {});

    // Whether an edit now marks the record changed (the window shows, in New or Modify).
    bool marking() const;
    // Marks the record changed when an edit is one.
    void markChanged();

    void showEvent(QShowEvent *event) override;

private:
    void toolbarButton(QAction *button);

    RecordCommands m_records{*this};
    ToolbarCommands m_commands;
    bool m_activated = false;
};

} // namespace zorvaks
