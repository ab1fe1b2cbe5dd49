#pragma once
// What a window's menus show beside their items: the keys of each item that shows keys, by the
// item's name, and the items a screen reader names otherwise than by their caption.
#include <QAccessible>
#include <QAction>
#include <QHash>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>

namespace zorvaks::test {

struct MenuKeys {
    QHash<QString, QKeySequence> keys;
    QStringList misnamed;
};

inline MenuKeys MenuKeysOf(QMainWindow *window)
{
    MenuKeys shown;
    const QList<QAction *> headings = window->menuBar()->actions();
    for (const QAction *heading : headings) {
        QMenu *menu = heading->menu();
        if (!menu)
            continue;
        const QList<QAction *> items = menu->actions();
        for (QAction *item : items)
            if (!item->shortcut().isEmpty())
                shown.keys.insert(item->objectName(), item->shortcut());
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; face && i < face->childCount(); ++i) {
            const QString name = face->child(i)->text(QAccessible::Name);
            const QAction *item = i < items.size() ? items.at(i) : nullptr;
            if (item && !item->isSeparator() && name != QString(item->text()).remove(u'&'))
                shown.misnamed << name;
        }
    }
    return shown;
}

} // namespace zorvaks::test
