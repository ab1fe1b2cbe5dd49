/*
 * Holds the framework's program-wide state. Each per-slot accessor checks the slot's range and
 * returns a reference, so callers read and write the entry in place. ResetFrameworkGlobals puts
 * each value back to its start-of-program state and also resets the state kept by the dialogs, the
 * combo search and the window seams.
 */
#include "framework/frameworkglobals.h"
#include "framework/combosearch.h"
#include "framework/dialogresults.h"
#include "framework/windowseams.h"
#include "platform/vberror.h"

namespace zorvaks {

std::array<int, RecordModeSlots> gRecordMode{};
std::array<qint32, RecordDataSlots> gRecordPosition{};
std::array<qint32, RecordDataSlots> gRecordCount{};
std::array<QVariant, RecordDataSlots> gRecordBookmark{};
bool gDataChanged = false;
int gFormIndex = 0;

quint32 gLockedFieldColor = 0;
quint32 gEditableFieldColor = 0;
quint32 gHighlightFieldColor = 0;

QString gDefaultStatusText;
QString gHelpFile;
FrameworkPauses gFrameworkPauses;

namespace {
// Slots are checked against the size of the array they index. Slot 5 raises error 9 on the five
// data arrays but is valid in the 21 mode slots, and a negative slot always raises.
template <typename Array> typename Array::reference slotOf(Array &array, int slot)
{
    if (slot < 0 || std::size_t(slot) >= array.size())
        throw VbError(9, QStringLiteral("Subscript out of range"));
    return array[std::size_t(slot)];
}
} // namespace

int &RecordModeOf(int slot)
{
    return slotOf(gRecordMode, slot);
}

qint32 &RecordPositionOf(int slot)
{
    return slotOf(gRecordPosition, slot);
}

qint32 &RecordCountOf(int slot)
{
    return slotOf(gRecordCount, slot);
}

QVariant &RecordBookmarkOf(int slot)
{
    return slotOf(gRecordBookmark, slot);
}

void SetFieldColors()
{
    // Until this runs, the three colours are 0.
    gLockedFieldColor = DefaultLockedFieldColor;
    gEditableFieldColor = DefaultEditableFieldColor;
    gHighlightFieldColor = DefaultHighlightFieldColor;
}

void ResetFrameworkGlobals()
{
    // RecordModeView is 0, so filling with it matches the zero-initialised state the arrays have
    // at start.
    gRecordMode.fill(RecordModeView);
    gRecordPosition.fill(0);
    gRecordCount.fill(0);
    gRecordBookmark.fill(QVariant());
    gDataChanged = false;
    gFormIndex = 0;
    gLockedFieldColor = 0;
    gEditableFieldColor = 0;
    gHighlightFieldColor = 0;
    gDefaultStatusText.clear();
    gHelpFile.clear();
    gFrameworkPauses = FrameworkPauses();
    ResetDialogResults();
    ResetComboSearch();
    ResetWindowSeams();
}

} // namespace zorvaks
