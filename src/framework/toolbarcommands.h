#pragma once
// A data window's toolbar buttons dispatched by key to its commands.
#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace zorvaks {

using ToolbarCommands = QHash<QString, std::function<void()>>;

// Runs the command of the button's key; nothing while the window is not visible.
void RunToolbarCommand(const QWidget *window, const ToolbarCommands &commands, const QAction *button);

} // namespace zorvaks
