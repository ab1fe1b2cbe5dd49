/*
 * Wraps a QAction in three closures: one reads its text, one sets its text, one sets its
 * visibility.
 */
#include "framework/menuitemhook.h"

#include <QAction>
#include <QPointer>

namespace zorvaks {

MenuItemHook MenuItemOf(QAction *action)
{
    if (!action)
        return {};
    // The guarded pointer turns null when the action is destroyed; each closure then does nothing
    // or gives an empty text.
    const QPointer<QAction> item(action);
    return {
        [item] { return item ? item->text() : QString(); },
        [item](const QString &caption) {
            if (item)
                item->setText(caption);
        },
        [item](bool visible) {
            if (item)
                item->setVisible(visible);
        },
    };
}

} // namespace zorvaks
