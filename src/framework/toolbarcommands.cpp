#include "framework/toolbarcommands.h"

#include <QAction>
#include <QWidget>

namespace zorvaks {

void RunToolbarCommand(const QWidget *window, const ToolbarCommands &commands, const QAction *button)
{
    if (!window->isVisible())
        return;
    const auto command = commands.constFind(button->objectName());
    if (command != commands.constEnd())
        (*command)();
}

} // namespace zorvaks
