#pragma once
// The record slot a window works in. Most windows use the slot that gFormIndex names when they
// open (the main window's current page, which a window it opens borrows); a window with a slot
// of its own takes that one. A window that works in the caller's slot and must leave the caller's
// state as it found it saves the state first and puts it back when it unloads.
#include <QVariant>
#include <optional>

namespace zorvaks {

// gDataChanged, gFormIndex and a slot's record mode (and, for the browsing slots, its position,
// count and bookmark) at one moment.
class SavedSlotState {
public:
    // Takes the values of the slot now.
    explicit SavedSlotState(int slot);
    // Puts the saved values back.
    void restore() const;

private:
    bool m_dataChanged;
    int m_formIndex;
    int m_slot;
    int m_recordMode;
    bool m_hasRecordData;
    qint32 m_position = 0;
    qint32 m_count = 0;
    QVariant m_bookmark;
};

// A window's slot: the index it passes to the record-mode, toolbar and field-rule services.
class RecordSlot {
public:
    // The slot gFormIndex names now.
    RecordSlot();
    int index() const { return m_index; }
    void setIndex(int slot) { m_index = slot; }
    // The slot's record mode (gRecordMode); a slot outside 0 to 20 raises error 9.
    int mode() const;
    void setMode(int mode);

    // Saves the caller's state of this slot now; restoreCallerState() puts it back once.
    void saveCallerState();
    void restoreCallerState();

private:
    int m_index;
    std::optional<SavedSlotState> m_saved;
};

} // namespace zorvaks
