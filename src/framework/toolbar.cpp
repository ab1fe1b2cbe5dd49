#include "framework/toolbar.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "framework/controls.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbarlogic.h"
#include "platform/iconstore.h"
#include "platform/messages.h"
#include "platform/vberror.h"

#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QToolBar>

namespace zorvaks {

namespace {

// The desktop's standard keys of a toolbar command; none for the commands without a standard key
// (and for the editing ones, whose keys belong to the text fields).
QKeySequence::StandardKey StandardKeyOf(const QString &key)
{
    static const QHash<QString, QKeySequence::StandardKey> keys{
        {QStringLiteral("new"), QKeySequence::New},         {QStringLiteral("open"), QKeySequence::Open},
        {QStringLiteral("save"), QKeySequence::Save},       {QStringLiteral("print"), QKeySequence::Print},
        {QStringLiteral("moveprior"), QKeySequence::Back},  {QStringLiteral("movenext"), QKeySequence::Forward},
        {QStringLiteral("search"), QKeySequence::Find},     {QStringLiteral("findnext"), QKeySequence::FindNext},
        {QStringLiteral("return"), QKeySequence::Close},    {QStringLiteral("exit"), QKeySequence::Quit},
        {QStringLiteral("help"), QKeySequence::HelpContents},
    };
    return keys.value(key, QKeySequence::UnknownKey);
}

// Gives a toolbar button its standard keys, unless one of them already belongs to another command
// of the window (a menu item with keys of its own keeps them), and names the keys in its tool tip.
void AssignShortcut(QWidget *window, QAction *button)
{
    const QList<QKeySequence> keys = QKeySequence::keyBindings(StandardKeyOf(button->objectName()));
    if (keys.isEmpty())
        return;
    const QList<QAction *> commands = window->findChildren<QAction *>();
    for (const QAction *command : commands)
        for (const QKeySequence &taken : command->shortcuts())
            if (keys.contains(taken))
                return;
    button->setShortcuts(keys);
    button->setToolTip(button->toolTip() + QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText) +
                       u')');
}

} // namespace

QToolBar *WindowToolbar(QWidget *window)
{
    return window ? window->findChild<QToolBar *>(QStringLiteral("Toolbar1")) : nullptr;
}

QAction *ToolbarButton(QWidget *window, const QString &key)
{
    QToolBar *toolbar = WindowToolbar(window);
    if (!toolbar)
        return nullptr;
    const QList<QAction *> actions = toolbar->actions();
    for (QAction *action : actions)
        if (!action->isSeparator() && action->objectName() == key)
            return action;
    return nullptr;
}

void SetToolbars(const IconStore &iconSource, QWidget *target, int mask, int imageSize)
{
    try {
        QToolBar *toolbar = WindowToolbar(target);
        if (!toolbar)
            return;
        toolbar->setIconSize(QSize(imageSize, imageSize));
        const QVector<ToolbarItem> items = ToolbarLayout(mask);
        for (const ToolbarItem &item : items) {
            if (item.separator) {
                toolbar->addSeparator();
                continue;
            }
            QAction *action = toolbar->addAction(iconSource.picture(item.button.iconIndex), item.button.toolTip);
            action->setObjectName(item.button.key);
            action->setToolTip(item.button.toolTip);
            action->setWhatsThis(item.button.toolTip);
            AssignShortcut(target, action);
        }
        for (const QString &name : MenuItemsShownFor(mask))
            if (QAction *item = MenuItem(target, name))
                item->setVisible(true);
        toolbar->setMovable(false);
        toolbar->setFloatable(false);
    } catch (const VbError &) {
        ReportFatalError(QStringLiteral("SetToolbars"));
    }
}

void SetToolbarState(QWidget *window, bool dataChanged, int slot)
{
    gDataChanged = dataChanged;
    DoEvents();
    SetToolbarMode(window, RecordModeOf(slot), slot);
}

void SetToolbarMode(QWidget *window, int recordMode, int slot)
{
    const std::optional<ModeMasks> masks = ModeMasksOf(recordMode);
    if (!masks)
        return;
    EnableDisableToolbars(window, true, masks->on, slot);
    if (masks->saveFollowsChanged)
        EnableDisableToolbars(window, gDataChanged, tbSave, slot);
    EnableDisableToolbars(window, false, masks->off, slot);
    // A catalogue that cannot be written offers no edit command.
    if (CatalogueIsReadOnly())
        EnableDisableToolbars(window, false, tbNew | tbModify | tbDelete | tbSave, slot);
}

void EnableDisableToolbars(QWidget *window, bool state, int mask, int slot)
{
    for (const ToolbarBitLayout &bit : ToolbarBits(mask)) {
        if (!(mask & bit.bit))
            continue;
        const bool enabled = EnableValue(bit.kind, state, slot);
        for (const ToolbarTarget &target : bit.switched) {
            QAction *action = target.isButton ? ToolbarButton(window, target.name) : MenuItem(window, target.name);
            if (action)
                action->setEnabled(enabled);
        }
    }
}

} // namespace zorvaks
