#pragma once
// New numeric keys and the shared delete of a window's current record.
#include <QDate>
#include <QString>
#include <QVariant>

namespace zorvaks {

class Recordset;

// The key after the largest one in use (maxKey Null: none in use). Date-based keys are
// YYYYMMDDnn with a sequence nn of the day; maxKey is then the largest key of today.
int NextKey(const QVariant &maxKey, bool dateBased, const QDate &today);

// The next key of table.keyColumn: one more than the largest (1 for an empty table), or the next
// YYYYMMDDnn of today when dateBased is not 0. A refusal of the catalogue goes on to the save that
// asked; any other error ends the program.
int GenerateID(const QString &table, const QString &keyColumn, int &dateBased);

// Asks before deleting the recordset's current record (prompt "" for the standard question),
// then makes the next record current (the previous one after the last) and keeps its bookmark
// for the slot. False when the user declines or the database refuses the delete; a refusal of the
// catalogue (locked, out of reach, read-only) is raised to the command instead, the record kept.
bool rtnDeleteRecord(Recordset &recordset, int &slot, const QString &prompt);

// After the current record left the recordset: the next record (the previous one after the last)
// becomes current and its bookmark the slot's; none left puts the slot in empty mode.
void StepOffDeletedRecord(Recordset &recordset, int slot);

} // namespace zorvaks
