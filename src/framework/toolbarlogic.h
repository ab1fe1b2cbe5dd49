#pragma once
// The toolbar vocabulary of the data windows, free of any window: the bits of a button mask, the
// buttons, icons, tool tips and menu items of each bit, the order in which a toolbar is laid out,
// and the button masks that each record mode switches on and off.
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace zorvaks {

enum ToolbarBit : int {
    tbModify = 0x4000,
    tbNew = 0x2000,
    tbOpen = 0x1000,
    tbSave = 0x0800,
    tbCancel = 0x0400,
    tbDelete = 0x0200,
    tbEdit = 0x0100,
    tbPrint = 0x0080,
    tbPreview = 0x0040,
    tbNavigate = 0x0020,
    tbFind = 0x0010,
    tbReturn = 0x0008,
    tbExit = 0x0004,
    tbHelp = 0x0002,
};

// How the enabled state of a bit's buttons and menu items follows the requested state.
enum class EnableKind {
    Plain,      // the requested state
    Record,     // off while the slot is empty
    Navigation, // off while the slot holds fewer than two records
};

// One thing a bit switches: a toolbar button (by key) or a menu item (by name).
struct ToolbarTarget {
    bool isButton = false;
    QString name;
};

struct ToolbarButtonLayout {
    QString key;
    int iconIndex = 0; // index in the main window's picture store
    QString toolTip;
};

struct ToolbarBitLayout {
    int bit = 0;
    QVector<ToolbarButtonLayout> buttons;
    QString madeVisible;             // menu item that building the toolbar shows; empty for none
    bool separatorBefore = false;    // a separator ahead of the bit's buttons
    QVector<ToolbarTarget> switched; // buttons and menu items in the order they are switched
    EnableKind kind = EnableKind::Plain;
};

// The fourteen bits in building order, with the tool tips for a mask (the noun of the first tool
// tips is "File" when the mask holds tbOpen, else "Record"; the exit tool tip names the program).
QVector<ToolbarBitLayout> ToolbarBits(int mask);

// One entry of a toolbar as it is laid out, left to right.
struct ToolbarItem {
    bool separator = false;
    ToolbarButtonLayout button;
};
QVector<ToolbarItem> ToolbarLayout(int mask);
// The menu items that building a toolbar of a mask makes visible.
QStringList MenuItemsShownFor(int mask);

// Buttons that a record mode switches on, whether Save then follows the changed flag, and the
// buttons it switches off. Modes outside 0 to 4 switch nothing.
struct ModeMasks {
    int on = 0;
    bool saveFollowsChanged = false;
    int off = 0;
};
std::optional<ModeMasks> ModeMasksOf(int recordMode);

// The enabled state for a requested state, by kind, from the slot's mode and record count.
// Slots 5 to 20 keep no record count, so their navigation is always off.
bool EnableValue(EnableKind kind, bool requested, int slot);

} // namespace zorvaks
