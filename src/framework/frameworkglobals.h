#pragma once
// Program-wide values of the window framework: the record mode of every window slot, the record
// position, count and bookmark of the browsing slots, the changed flag, the field colours, the help
// file and the default status text.
#include <QString>
#include <QVariant>
#include <array>

namespace zorvaks {

// Record modes kept per slot in gRecordMode.
enum RecordMode : int {
    RecordModeView = 0,
    RecordModeModify = 1,
    RecordModeNew = 2,
    RecordModeCancelOnly = 3,
    RecordModeEmpty = 4,
};

// Slots of the main window's pages and of the search results; every other window uses slot 0.
enum FormIndex : int {
    FormIndexCD = 0,
    FormIndexTracks = 1,
    FormIndexMyCDs = 2,
    FormIndexSearch = 4,
};

constexpr int RecordModeSlots = 21; // slots 0 to 20 have a record mode
constexpr int RecordDataSlots = 5;  // slots 0 to 4 also have position, count and bookmark

extern std::array<int, RecordModeSlots> gRecordMode;
extern std::array<qint32, RecordDataSlots> gRecordPosition;
extern std::array<qint32, RecordDataSlots> gRecordCount;
extern std::array<QVariant, RecordDataSlots> gRecordBookmark;
// Set by every field change of the current record; cleared by Save, Cancel and the field rules.
extern bool gDataChanged;
// Slot of the window or page the user is working in.
extern int gFormIndex;

// Field colours as VB values &HBBGGRR; start-up sets them.
extern quint32 gLockedFieldColor;
extern quint32 gEditableFieldColor;
extern quint32 gHighlightFieldColor;
constexpr quint32 DefaultLockedFieldColor = 0xE6D8C1;
constexpr quint32 DefaultEditableFieldColor = 0xFFFFFF;
constexpr quint32 DefaultHighlightFieldColor = 0xC0FFFF;
// Gives the three field colours their standard values.
void SetFieldColors();

// What the first status panel shows for an empty status text.
extern QString gDefaultStatusText;
// The program's help file; empty when there is none.
extern QString gHelpFile;

// The short waits that let the user read a status text or a window settle, in milliseconds.
// Tests set them to 0.
struct FrameworkPauses {
    int statusText = 150;
    int fieldRulesLoaded = 500;
};
extern FrameworkPauses gFrameworkPauses;

// The slot's entries; a slot outside the arrays raises error 9 like a VB subscript.
int &RecordModeOf(int slot);
qint32 &RecordPositionOf(int slot);
qint32 &RecordCountOf(int slot);
QVariant &RecordBookmarkOf(int slot);

// Every value of the framework back to its state at program start (for tests): the record slots
// and colours, the dialogs' results, the type-ahead search of the combos and the window seams.
void ResetFrameworkGlobals();

} // namespace zorvaks
