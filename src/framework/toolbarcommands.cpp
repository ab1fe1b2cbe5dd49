/*
 * Maps toolbar keys to a window's command handlers and runs the handler whose key matches a
 * triggered button's objectName. RecordToolbarCommands builds the map once from the handler set,
 * and RunToolbarCommand looks up each trigger in it.
 */
#include "framework/toolbarcommands.h"
#include "framework/navigation.h"

#include <QAction>
#include <QWidget>

namespace zorvaks {

ToolbarCommands RecordToolbarCommands(const RecordCommandHandlers &handlers)
{
    // Each move entry copies the move handler and its fixed action, so the map no longer refers to
    // handlers once it is built.
    const auto move = [&handlers](int action) { return [move = handlers.move, action] { move(action); }; };
    return {{QStringLiteral("new"), handlers.add},
            {QStringLiteral("modify"), handlers.modify},
            {QStringLiteral("save"), handlers.save},
            {QStringLiteral("cancel"), handlers.cancel},
            {QStringLiteral("delete"), handlers.remove},
            {QStringLiteral("movefirst"), move(DataActionFirst)},
            {QStringLiteral("moveprior"), move(DataActionPrevious)},
            {QStringLiteral("movenext"), move(DataActionNext)},
            {QStringLiteral("movelast"), move(DataActionLast)},
            {QStringLiteral("return"), handlers.leave}};
}

void RunToolbarCommand(const QWidget *window, const ToolbarCommands &commands, const QAction *button)
{
    // Triggers that arrive while the window is hidden are dropped, and keys without an entry, such
    // as cut or print, do nothing here.
    if (!window->isVisible())
        return;
    const auto command = commands.constFind(button->objectName());
    if (command != commands.constEnd())
        (*command)();
}

} // namespace zorvaks
