#include "framework/recordslot.h"
#include "framework/frameworkglobals.h"

namespace zorvaks {

SavedSlotState::SavedSlotState()
    : m_dataChanged(gDataChanged), m_formIndex(gFormIndex), m_recordMode(RecordModeOf(gFormIndex))
{
}

void SavedSlotState::restore() const
{
    gDataChanged = m_dataChanged;
    gFormIndex = m_formIndex;
    RecordModeOf(m_formIndex) = m_recordMode;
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
    m_saved.emplace();
}

void RecordSlot::restoreCallerState()
{
    if (!m_saved)
        return;
    const SavedSlotState saved = *m_saved;
    m_saved.reset();
    saved.restore();
}

} // namespace zorvaks
