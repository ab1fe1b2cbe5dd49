#pragma once
// The buttons of a window that a screen reader could not name: no accessible name with a letter
// or digit in it, as the accessibility bus would report it. Buttons the window hides are left out.
#include <QAbstractButton>
#include <QAccessible>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace zorvaks::test {

inline QStringList UnnamedButtons(QWidget *window)
{
    QStringList unnamed;
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // A button the window hides itself (a toolbar's extension arrow while the whole toolbar
        // shows) is not there for the reader.
        if (button->isHidden())
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        const QString name = face ? face->text(QAccessible::Name) : QString();
        if (!name.contains(QRegularExpression(QStringLiteral("\\w"))))
            unnamed << (button->objectName().isEmpty() ? QString::fromLatin1(button->metaObject()->className())
                                                        : button->objectName());
    }
    return unnamed;
}

} // namespace zorvaks::test
