/*
 * Saves and restores the shared record state of one slot. SavedSlotState copies gDataChanged,
 * gFormIndex and the slot's mode, and copies position, count and bookmark only for slots from 0 up
 * to RecordDataSlots. RecordSlot binds a window to the slot gFormIndex names at construction and
 * holds at most one saved state, which restoreCallerState uses up.
 */
#include "framework/recordslot.h"
#include "framework/frameworkglobals.h"

namespace zorvaks {

SavedSlotState::SavedSlotState(int slot)
    : m_dataChanged(gDataChanged), m_formIndex(gFormIndex), m_slot(slot), m_recordMode(RecordModeOf(slot)),
      m_hasRecordData(slot >= 0 && slot < RecordDataSlots)
{
    if (m_hasRecordData) {
        m_position = RecordPositionOf(slot);
        m_count = RecordCountOf(slot);
        m_bookmark = RecordBookmarkOf(slot);
    }
}

void SavedSlotState::restore() const
{
    gDataChanged = m_dataChanged;
    gFormIndex = m_formIndex;
    RecordModeOf(m_slot) = m_recordMode;
    if (m_hasRecordData) {
        RecordPositionOf(m_slot) = m_position;
        RecordCountOf(m_slot) = m_count;
        RecordBookmarkOf(m_slot) = m_bookmark;
    }
}

RecordSlot::RecordSlot() : m_index(gFormIndex) {}

int RecordSlot::mode() const
{
    return RecordModeOf(m_index);
}

void RecordSlot::setMode(int mode)
{
    RecordModeOf(m_index) = mode;
}

void RecordSlot::saveCallerState()
{
    m_saved.emplace(m_index);
}

void RecordSlot::restoreCallerState()
{
    if (!m_saved)
        return;
    // The saved state is copied out and cleared before it is written back, so a second
    // restoreCallerState call does nothing.
    const SavedSlotState saved = *m_saved;
    m_saved.reset();
    saved.restore();
}

} // namespace zorvaks
