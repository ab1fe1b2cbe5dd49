/*
 * Describes the toolbar as a table, one entry per mask bit. Each entry gives the bit's buttons
 * with icon index and tip, the menu item it makes visible, and whether a separator comes first. It
 * also lists the buttons and menu items the bit switches, and the rule for their enabled state.
 * ToolbarLayout and MenuItemsShownFor read the table to build the toolbar and show the menus.
 * ModeMasksOf gives the bits to switch on and off for each record mode, and EnableValue narrows a
 * requested state by the slot's mode or record count. The table is rebuilt on every call because
 * its tips depend on the mask and the program title.
 */
#include "framework/toolbarlogic.h"
#include "core/appglobals.h"
#include "framework/frameworkglobals.h"

namespace zorvaks {

namespace {

ToolbarTarget button(const QString &key)
{
    return {true, key};
}

ToolbarTarget menu(const QString &name)
{
    return {false, name};
}

// A bit whose buttons are switched first and then its menu items.
ToolbarBitLayout simpleBit(int bit, QVector<ToolbarButtonLayout> buttons, const QString &madeVisible,
                         const QStringList &menuItems, EnableKind kind, bool separatorBefore = false)
{
    // The switched list starts empty and is filled below from layout.buttons, because the buttons
    // argument has been moved from.
    ToolbarBitLayout layout{bit, std::move(buttons), madeVisible, separatorBefore, {}, kind};
    for (const ToolbarButtonLayout &b : std::as_const(layout.buttons))
        layout.switched.append(button(b.key));
    for (const QString &item : menuItems)
        layout.switched.append(menu(item));
    return layout;
}

} // namespace

QVector<ToolbarBitLayout> ToolbarBits(int mask)
{
    // With the Open bit in the mask, the New, Open, Modify and Save tips name a File; otherwise a
    // Record, e.g. "Save File" against "Save Record".
    const QString noun = (mask & tbOpen) ? QStringLiteral("File") : QStringLiteral("Record");
    using K = EnableKind;

    ToolbarBitLayout navigate{tbNavigate,
                            {{QStringLiteral("movefirst"), 6, QStringLiteral("Move to First Record")},
                             {QStringLiteral("moveprior"), 7, QStringLiteral("Move to Prior Record")},
                             {QStringLiteral("movenext"), 8, QStringLiteral("Move to Next Record")},
                             {QStringLiteral("movelast"), 9, QStringLiteral("Move to Last Record")}},
                            QStringLiteral("mnuNavigation"),
                            true,
                            {},
                            K::Navigation};
    // Each navigation button is paired with its numbered menu item, so movefirst goes with
    // mnuNavigateRecord_1 and movelast with mnuNavigateRecord_4.
    for (int i = 0; i < navigate.buttons.size(); ++i) {
        navigate.switched.append(button(navigate.buttons.at(i).key));
        navigate.switched.append(menu(QStringLiteral("mnuNavigateRecord_%1").arg(i + 1)));
    }
    // The navigation menu itself is switched last, taking the same enabled value as its items.
    navigate.switched.append(menu(QStringLiteral("mnuNavigation")));

    // The find bit lists its switched targets by hand, interleaving the mnuFind menu, each button
    // and its menu item. It makes no menu item visible.
    const ToolbarBitLayout find{tbFind,
                              {{QStringLiteral("search"), 10, QStringLiteral("Search for Record")},
                               {QStringLiteral("findnext"), 11, QStringLiteral("Find Next Record")}},
                              QString(),
                              true,
                              {menu(QStringLiteral("mnuFind")), button(QStringLiteral("search")),
                               menu(QStringLiteral("mnusearch")), button(QStringLiteral("findnext")),
                               menu(QStringLiteral("mnuFindNext"))},
                              K::Navigation};

    // This order sets the order of the toolbar's groups and the order in which
    // EnableDisableToolbars switches the bits.
    return {
        simpleBit(tbNew, {{QStringLiteral("new"), 0, QStringLiteral("New ") + noun}}, QStringLiteral("mnuNew"),
                  {QStringLiteral("mnuNew")}, K::Plain),
        simpleBit(tbOpen, {{QStringLiteral("open"), 1, QStringLiteral("Open ") + noun}}, QString(),
                  {QStringLiteral("mnuOpen")}, K::Plain),
        simpleBit(tbModify, {{QStringLiteral("modify"), 21, QStringLiteral("Modify ") + noun}},
                  QStringLiteral("mnuModify"), {QStringLiteral("mnuModify")}, K::Record),
        simpleBit(tbSave, {{QStringLiteral("save"), 2, QStringLiteral("Save ") + noun}}, QStringLiteral("mnuSave"),
                  {QStringLiteral("mnuSave")}, K::Plain),
        simpleBit(tbCancel, {{QStringLiteral("cancel"), 15, QStringLiteral("Cancel Changes")}},
                  QStringLiteral("mnuCancel"), {QStringLiteral("mnuCancel")}, K::Plain),
        simpleBit(tbDelete, {{QStringLiteral("delete"), 3, QStringLiteral("Delete Record")}},
                  QStringLiteral("mnuDelete"), {QStringLiteral("mnuDelete")}, K::Record),
        simpleBit(tbEdit,
                  {{QStringLiteral("cut"), 17, QStringLiteral("Cut Field")},
                   {QStringLiteral("copy"), 18, QStringLiteral("Copy Field")},
                   {QStringLiteral("paste"), 19, QStringLiteral("Paste Field")}},
                  QStringLiteral("mnuEdit"),
                  {QStringLiteral("mnuCut"), QStringLiteral("mnuCopy"), QStringLiteral("mnuPaste")}, K::Record, true),
        simpleBit(tbPrint, {{QStringLiteral("print"), 4, QStringLiteral("Print Reports")}}, QStringLiteral("mnuPrint"),
                  {QStringLiteral("mnuPrint")}, K::Record, true),
        simpleBit(tbPreview, {{QStringLiteral("preview"), 5, QStringLiteral("Print Preview")}},
                  QStringLiteral("mnuPrintPreview"), {QStringLiteral("mnuPreview")}, K::Record),
        navigate,
        find,
        simpleBit(tbReturn, {{QStringLiteral("return"), 12, QStringLiteral("Return")}}, QString(),
                  {QStringLiteral("mnuReturn")}, K::Plain),
        simpleBit(tbExit, {{QStringLiteral("exit"), 13, QStringLiteral("Exit ") + gProgramTitle}}, QString(),
                  {QStringLiteral("mnuExit")}, K::Plain),
        simpleBit(tbHelp, {{QStringLiteral("help"), 14, QStringLiteral("Help")}}, QString(),
                  {QStringLiteral("mnuHelp")}, K::Plain, true),
    };
}

QVector<ToolbarItem> ToolbarLayout(int mask)
{
    const ToolbarItem separator{true, {}};
    // The toolbar always opens with a separator; with a mask of zero the result is two separators
    // and no buttons, the second coming from the tbReturn step.
    QVector<ToolbarItem> items{separator};
    for (const ToolbarBitLayout &bit : ToolbarBits(mask)) {
        // The group after the find buttons always stands apart, whatever the mask holds.
        if (bit.bit == tbReturn)
            items.append(separator);
        // A bit missing from the mask adds nothing, not even its own separator.
        if (!(mask & bit.bit))
            continue;
        if (bit.separatorBefore)
            items.append(separator);
        for (const ToolbarButtonLayout &b : bit.buttons)
            items.append(ToolbarItem{false, b});
    }
    return items;
}

QStringList MenuItemsShownFor(int mask)
{
    QStringList shown;
    // Only bits in the mask that name a menu item count. For example, tbNew adds mnuNew, while
    // tbOpen, tbFind, tbReturn, tbExit and tbHelp add nothing.
    for (const ToolbarBitLayout &bit : ToolbarBits(mask))
        if ((mask & bit.bit) && !bit.madeVisible.isEmpty())
            shown.append(bit.madeVisible);
    return shown;
}

std::optional<ModeMasks> ModeMasksOf(int recordMode)
{
    // A mode not listed gives no masks, and SetToolbarMode then changes nothing. In the modify and
    // new modes, SetToolbarMode sets Save from the changed flag between the on and off masks.
    switch (recordMode) {
    case RecordModeView:
        return ModeMasks{0x72F0, false, 0x0D00};
    case RecordModeModify:
    case RecordModeNew:
        return ModeMasks{0x0500, true, 0x72F0};
    case RecordModeCancelOnly:
        return ModeMasks{0x0400, false, 0x7BF0};
    case RecordModeEmpty:
        return ModeMasks{0x2000, false, 0x5FF0};
    default:
        return std::nullopt;
    }
}

bool EnableValue(EnableKind kind, bool requested, int slot)
{
    switch (kind) {
    case EnableKind::Record:
        // A Record bit is forced off when the slot's mode is RecordModeEmpty. A slot outside the
        // mode table keeps the requested state, so slot -1 with requested true stays true.
        return slot >= 0 && slot < RecordModeSlots && gRecordMode[std::size_t(slot)] == RecordModeEmpty ? false
                                                                                                        : requested;
    case EnableKind::Navigation:
        // Navigation is off for a slot outside the count table, and whenever the slot holds fewer
        // than two records. A count of 1 disables the move and find buttons even when enabling was
        // requested.
        if (slot < 0 || slot >= RecordDataSlots)
            return false;
        return gRecordCount[std::size_t(slot)] < 2 ? false : requested;
    case EnableKind::Plain:
        break;
    }
    // Plain bits take the requested state unchanged.
    return requested;
}

} // namespace zorvaks
