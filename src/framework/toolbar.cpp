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
#include <QShortcutEvent>
#include <QToolBar>

namespace zorvaks {

namespace {

// The desktop's standard key of a toolbar command and the menu items that run the same command;
// none for the commands without a standard key (and for the editing ones, whose keys belong to the
// text fields).
struct CommandKey {
    QKeySequence::StandardKey key = QKeySequence::UnknownKey;
    QStringList menuItems;
};

CommandKey CommandKeyOf(const QString &button)
{
    static const QHash<QString, CommandKey> keys{
        {QStringLiteral("new"), {QKeySequence::New, {QStringLiteral("mnuNew")}}},
        {QStringLiteral("open"), {QKeySequence::Open, {QStringLiteral("mnuOpen")}}},
        {QStringLiteral("save"), {QKeySequence::Save, {QStringLiteral("mnuSave")}}},
        {QStringLiteral("print"), {QKeySequence::Print, {QStringLiteral("mnuPrint")}}},
        {QStringLiteral("moveprior"), {QKeySequence::Back, {QStringLiteral("mnuNavigateRecord_2")}}},
        {QStringLiteral("movenext"), {QKeySequence::Forward, {QStringLiteral("mnuNavigateRecord_3")}}},
        {QStringLiteral("search"), {QKeySequence::Find, {QStringLiteral("mnuFindFirst"), QStringLiteral("mnusearch")}}},
        {QStringLiteral("findnext"), {QKeySequence::FindNext, {QStringLiteral("mnuFindNext")}}},
        {QStringLiteral("return"), {QKeySequence::Close, {QStringLiteral("mnuReturn")}}},
        {QStringLiteral("exit"), {QKeySequence::Quit, {QStringLiteral("mnuExit")}}},
        {QStringLiteral("help"), {QKeySequence::HelpContents, {QStringLiteral("mnuContents")}}},
    };
    return keys.value(button);
}

// While the menu bar has the keyboard (Alt pressed alone, a menu left with Escape), a command's
// key matches both its button and its menu item's copy, which Qt calls ambiguous and runs neither:
// the key would do nothing until the user left the menu bar. The button runs the command then.
class CommandKeyOverload : public QObject {
public:
    explicit CommandKeyOverload(QAction *button) : QObject(button), m_button(button) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Shortcut || !static_cast<QShortcutEvent *>(event)->isAmbiguous())
            return false;
        if (m_button->isEnabled())
            m_button->trigger();
        return true;
    }

private:
    QAction *m_button;
};

// A menu item shows the keys of its command's button in its key column. The button answers them:
// the item's copy lives in the item's own widget context, which holds the keyboard only while the
// menu bar does (and then, with the button's, it runs the command once).
void ShowKeysOnMenuItems(QWidget *window, QAction *button, const CommandKey &command, const QList<QKeySequence> &keys)
{
    CommandKeyOverload *overload = nullptr;
    for (const QString &name : command.menuItems) {
        QAction *item = MenuItem(window, name);
        if (!item || !item->shortcuts().isEmpty())
            continue;
        item->setShortcutContext(Qt::WidgetShortcut);
        item->setShortcuts(keys);
        if (!overload) {
            overload = new CommandKeyOverload(button);
            button->installEventFilter(overload);
        }
        item->installEventFilter(overload);
    }
}

// Gives a toolbar button its standard keys, unless one of them already belongs to another command
// of the window (a menu item with keys of its own keeps them), and names the keys in its tool tip
// and beside its menu items.
void AssignShortcut(QWidget *window, QAction *button)
{
    const CommandKey command = CommandKeyOf(button->objectName());
    const QList<QKeySequence> keys = QKeySequence::keyBindings(command.key);
    if (keys.isEmpty())
        return;
    const QList<QAction *> commands = window->findChildren<QAction *>();
    for (const QAction *other : commands)
        if (other->shortcutContext() != Qt::WidgetShortcut)
            for (const QKeySequence &taken : other->shortcuts())
                if (keys.contains(taken))
                    return;
    button->setShortcuts(keys);
    button->setToolTip(button->toolTip() + QStringLiteral(" (") + keys.first().toString(QKeySequence::NativeText) +
                       u')');
    ShowKeysOnMenuItems(window, button, command, keys);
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
