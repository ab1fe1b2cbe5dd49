#pragma once
// Moving a window's recordset to its first, previous, next or last record, or resetting it after
// a (re)load, while keeping the slot's position, count and bookmark; the position text that the
// windows show in their status line.
#include <QString>

class QWidget;

namespace zorvaks {

class Recordset;

enum DataAction : int {
    DataActionReset = 0,
    DataActionFirst = 1,
    DataActionPrevious = 2,
    DataActionNext = 3,
    DataActionLast = 4,
};

// Moves and returns "Record n of m"; the empty text (and the slot in RecordModeEmpty) when the
// recordset holds no record. A move past either end beeps and stays on the first or last record.
QString DataControl(int action, Recordset &records, int slot);
// Shows the slot's position text (or "Dataset is Empty") in the window's status line.
void ShowRecordPosition(QWidget *window, int slot);
// That text; raises the error of a slot without a position.
QString SlotPositionText(int slot);

// The slot takes the recordset's current position and its count, as a display of its row must
// show them whatever moved the recordset there (a find, a bookmark, a save); without a current row
// the slot holds no position.
void TakeRecordPosition(Recordset &records, int slot);

// The slot after a record of its list was deleted: one record fewer, the position within them.
void CountDeletedRecord(int slot);
// The slot after a save moved its list back to the first record.
void CountFromFirstRecord(int slot);

// "Record n", with " of m" when the count is above 0.
QString RecordPositionText(qint32 position, qint32 count);

} // namespace zorvaks
