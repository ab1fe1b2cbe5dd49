#pragma once
// The record commands of one record slot: New, Modify, Save, Cancel, Delete, the moves and the
// display of the current row, with the bookmark of the row shown before New and Modify and the
// end of a save (the count, the row shown again, the display). A data window runs one for its
// slot, the main window one for each of its pages. What is the window's or the page's own it
// supplies as RecordFields.
#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace zorvaks {

class Recordset;
struct RowValues;
class VbError;

// The fields of one record slot as its commands see them.
class RecordFields {
public:
    // The window whose field rules, toolbar and status line the fields follow.
    virtual QWidget *form() = 0;
    virtual int slot() const = 0;
    // The rows the slot browses; none for fields without a recordset.
    virtual Recordset *records() { return nullptr; }
    // Shows the current row again (RecordCommands::display(), unless the window replaces it).
    virtual void DisplayFields() = 0;

    // The parts of a display. reloadRows() reads the rows again before the current one is taken
    // (rows that follow another slot's row); showRecord() fills the fields from the current row
    // (the rule fields are blank, the bookmark taken); showEmptyList(): the slot was already
    // empty, nothing was read; rowMissing(): there is no current row, the slot becomes empty;
    // displayed(): the fields are filled (shown) or left blank, not yet locked; shownInView():
    // the row is shown and its fields are locked.
    virtual void reloadRows() {}
    virtual void showRecord(Recordset &rows);
    virtual void showEmptyList() {}
    virtual void rowMissing() {}
    virtual void displayed(bool shown);
    virtual void shownInView() {}

    // The own steps of New (once the rule fields are blank and the slot is in new mode; true when
    // the blank record already counts as changed, a default ticked) and of Modify (before the
    // slot is in modify mode; false when there is nothing to modify, already told), then what
    // follows once the fields are open (the keyboard to the first field).
    virtual bool clearForNew() { return false; }
    virtual bool beginModify() { return true; }
    virtual void editBegun(bool isNew);

    // The save: checks beyond the field rules (false once the user is told), then the write of
    // the entries, through writeRecord() or writeRow(); false when it was refused and told.
    virtual bool acceptsEntries() { return true; }
    virtual bool write() { return false; }
    // Tells the user that the key is already in use.
    virtual void duplicateRefused();
    // After an add, or a Modify without a row to return to: the row to show (the first).
    virtual void findSavedRow(Recordset &rows, bool added);

    // Deletes the current row once the user agrees; true when it was deleted. A refusal of the
    // catalogue is raised (rtnDeleteRecord); the command tells it.
    virtual bool deleteRecord();

    // The location an error ends the program under.
    virtual QString location(const QString &procedure);

protected:
    ~RecordFields() = default;

    // Writes the current row (a new one when isNew) with setFields, then alsoWritten, in one
    // transaction. A key in use (as isDuplicate tells) is told through duplicateRefused(), and an
    // entry refused in a column of typedIn (the control's name by the column) by the caption of
    // its field; both give false. Any other error goes on to the save.
    bool writeRecord(bool isNew, const std::function<void()> &setFields, const std::function<void()> &alsoWritten,
                     bool (*isDuplicate)(const VbError &), const QHash<QString, QString> &typedIn = {});
    bool writeRow(bool isNew, const RowValues &row, const std::function<void()> &alsoWritten,
                  bool (*isDuplicate)(const VbError &));
    // Whether the slot is in new mode.
    bool adding() const;
};

class RecordCommands {
public:
    explicit RecordCommands(RecordFields &fields) : m_fields(fields) {}

    void newRecord();
    void modifyRecord();
    // Save: the field rules, the write, then the saved row shown (the first after an add). A
    // row another user changed or deleted is offered again as stored. True when written.
    bool save();
    // Cancel: back to the row shown before New. Save, Cancel and Delete end with the position of
    // the row then shown in the status line.
    void cancel();
    // Delete: the current row once the user agrees, one fewer in the count; then the display. A
    // refusal of the catalogue is told, and the row stays on screen without being read again.
    void deleteRecord();
    // A move: DataActionFirst, ...Previous, ...Next or ...Last.
    void move(int action);
    // Shows the current row in view mode, or the fields blank and the slot empty when there is
    // none.
    void display();

private:
    int mode() const;
    void setMode(int mode);
    // Runs a command; what fails in it is told as a refusal of the catalogue or ends the program.
    void run(const QString &procedure, const std::function<void()> &body);
    // Runs a command once the user agrees to drop the changes on screen, with the slot.
    void runDroppingChanges(const QString &procedure, const std::function<void(int)> &body);
    void takeBookmarkForNew();
    // The slot's position in the window's status line, once a command has shown another row.
    void showPosition();
    void showSavedRow(bool added);

    RecordFields &m_fields;
};

} // namespace zorvaks
