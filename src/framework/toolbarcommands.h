#pragma once
// A data window's toolbar buttons dispatched by key to its commands.
#include <QHash>
#include <QString>
#include <functional>

class QAction;
class QWidget;

namespace zorvaks {

using ToolbarCommands = QHash<QString, std::function<void()>>;

// The handlers of the record commands on a data window's toolbar.
struct RecordCommandHandlers {
    std::function<void()> add, modify, save, cancel, remove, leave;
    std::function<void(int action)> move; // DataActionFirst, ...Previous, ...Next or ...Last
};
// The record commands by their toolbar keys: "new", "modify", "save", "cancel", "delete",
// "movefirst", "moveprior", "movenext", "movelast" and "return".
ToolbarCommands RecordToolbarCommands(const RecordCommandHandlers &handlers);

// Runs the command of the button's key; nothing while the window is not visible.
void RunToolbarCommand(const QWidget *window, const ToolbarCommands &commands, const QAction *button);

} // namespace zorvaks
