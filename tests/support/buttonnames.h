#pragma once
// The buttons of a window that a screen reader could not name: no accessible name with a letter
// or digit in it, as the accessibility bus would report it.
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
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(button);
        const QString name = face ? face->text(QAccessible::Name) : QString();
        if (!name.contains(QRegularExpression(QStringLiteral("\\w"))))
            unnamed << (button->objectName().isEmpty() ? QString::fromLatin1(button->metaObject()->className())
                                                        : button->objectName());
    }
    return unnamed;
}

} // namespace zorvaks::test
