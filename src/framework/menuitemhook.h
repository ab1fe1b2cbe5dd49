#pragma once
// The core's widget-free menu-item hook for a window's QAction, and the automatic update switch
// as the windows call it with their menu item.
#include "core/updatecheck.h"

class QAction;

namespace zorvaks {

// The hook of a menu item; an empty hook for nullptr.
MenuItemHook MenuItemOf(QAction *action);

inline bool rtnCheckAutoUpdates(QAction *item)
{
    return rtnCheckAutoUpdates(MenuItemOf(item));
}
inline bool rtnSetAutoUpdates(QAction *item)
{
    return rtnSetAutoUpdates(MenuItemOf(item));
}

} // namespace zorvaks
