#pragma once
// The program's picture store for toolbar buttons and window icons. A picture comes from the
// desktop's freedesktop icon theme; a name the desktop's theme lacks is looked up in Adwaita (the
// fallback theme), and where no installed theme holds it, the widget style's own standard picture
// stands in, so every button shows a picture on any desktop.
#include <QIcon>
#include <QMap>
#include <QStyle>

namespace zorvaks {

class IconStore {
public:
    IconStore();
    // The picture at an index; an index the store lacks raises error 340.
    QIcon picture(int index) const;
    bool contains(int index) const { return m_names.contains(index); }
    QString iconName(int index) const { return m_names.value(index).themeName; }

private:
    struct Entry {
        QString themeName;
        QStyle::StandardPixmap standard;
    };
    QMap<int, Entry> m_names;
};

} // namespace zorvaks
