#pragma once
// What the catalogue refuses in daily use (a record another user changed or deleted, a locked,
// read-only, full, vanished or damaged catalogue, a lost server connection, an entry it does not
// store), told to the user in plain words naming the catalogue, so that the window and the edit on
// it stay. The refusals are those of core/cataloguerefusal.h.
#include "core/cataloguerefusal.h"

#include <QHash>
#include <QString>
#include <functional>

class QWidget;

namespace zorvaks {

class Connection;
class Recordset;
class VbError;

// A window's save: setFields sets the fields of a new row (isNew) or of the current one, the row
// is written, then alsoWritten runs, all in one transaction. On any error the change is
// cancelled, nothing of it is kept, the recordset holds the row as stored, and the error goes on
// to the caller (3022 for a key in use, the refusals below).
void WriteRecord(Recordset &records, Connection &connection, bool isNew, const std::function<void()> &setFields,
                 const std::function<void()> &alsoWritten = {});

// A save or delete that found the record no longer as it was read.
bool IsChangedByAnotherUser(const VbError &error);

// Says that the save was not made because another user changed or deleted the record, and asks
// whether to show the record as now stored. True: show it (the edit on screen is then dropped).
bool AskShowStoredRecord(const VbError &error);

// Drops the pending change and reads the slot's current record again; a record another user
// deleted leaves the recordset, the count goes down by one and the next record (else the
// previous one) becomes current.
void ReloadStoredRecord(Recordset &records, int slot);

// Work that edits no record slot (a report, say).
constexpr int NoRecordSlot = -1;

// Tells the user what the catalogue refused, naming it; when the slot is in New or Modify, also
// that the changes are still on screen. False (nothing shown) for any other error.
bool ReportCatalogueRefusal(const VbError &error, int slot);
// Tells an entry the catalogue refused (IsRefusedEntry), naming its field by the caption given;
// when the slot is in New or Modify, also that the changes are still on screen.
void ReportRefusedEntry(const VbError &error, const QString &field, int slot);

// The fields of a window that catalogue columns are typed in: the control's name by the column.
struct TypedFields {
    QWidget *window = nullptr;
    QHash<QString, QString> controls;
};

// An entry the catalogue refused (IsRefusedEntry) in a column typed in one of the fields, told by
// the caption the user sees on that field, which gets the keyboard to correct it. False, with
// nothing shown, for any other error and for a column typed in none of the fields.
bool ReportRefusedField(const VbError &error, const TypedFields &typed, int slot);

// Inside a catch block: a refusal of the catalogue is reported (an entry refused in one of the
// typed fields by the field's caption) and the handler goes on; anything else ends the program
// under the location.
void ReportRefusalOrFatal(int slot, const QString &location, const TypedFields &typed = {});

// A command whose steps may each meet the catalogue's refusal and tell it (a window's load, the
// UPC box's leave with the UPC check inside it): one message for the command.
class OneRefusalMessage {
public:
    OneRefusalMessage();
    // For a command that began earlier, when CatalogueRefusalsTold() was toldBefore (the typing of
    // a box, from its entry to its leave).
    explicit OneRefusalMessage(int toldBefore) : m_toldBefore(toldBefore) {}
    // Inside a catch block: as ReportRefusalOrFatal, but a refusal is passed over once the command
    // has told one.
    void reportOrFatal(int slot, const QString &location) const;

private:
    int m_toldBefore;
};

// Inside a catch block of a routine that serves a window's command: a refusal of the catalogue
// goes on to the caller, whose handler tells it where the user's work is; anything else ends the
// program under the location.
[[noreturn]] void PassRefusalOrFatal(const QString &location);

} // namespace zorvaks
