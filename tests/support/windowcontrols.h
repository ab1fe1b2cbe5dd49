#pragma once
// A window's controls as a user's tools reach them: by their object names. A name the window does
// not have stops the test run at once, naming what was looked for.
#include <QAction>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace zorvaks::test {

template <typename Control> Control *NamedChild(const QObject &window, const QString &name)
{
    Control *found = window.findChild<Control *>(name);
    if (!found)
        qFatal("%s has no %s named %s", qPrintable(window.objectName()), Control::staticMetaObject.className(),
               qPrintable(name));
    return found;
}

// A menu item of a window by its name ("mnuNew", "mnuView_2").
inline QAction *MainAction(const QObject &window, const QString &name)
{
    return NamedChild<QAction>(window, name);
}

} // namespace zorvaks::test
