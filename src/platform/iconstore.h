#pragma once
// The program's picture store for toolbar buttons and window icons, taken from the desktop's
// freedesktop icon theme (Adwaita when the desktop names none).
#include <QIcon>
#include <QMap>

namespace zorvaks {

class IconStore {
public:
    IconStore();
    // The picture at an index; an index the store lacks raises error 340.
    QIcon picture(int index) const;
    bool contains(int index) const { return m_names.contains(index); }
    QString iconName(int index) const { return m_names.value(index); }

private:
    QMap<int, QString> m_names;
};

} // namespace zorvaks
