#pragma once
// The buttons of a window that a screen reader could not name: no accessible name with a letter
// or digit in it, as the accessibility bus would report it. Buttons the window hides are left out.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>
#include <QToolBar>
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

// The controls a screen reader meets in a window (boxes, lists, grids, buttons, pictures) that it
// cannot tell apart by name: without a name, named by their own value, or named like another.
inline QStringList BadlyNamedControls(QWidget *window)
{
    QStringList bad;
    QHash<QString, QString> byName;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *control : widgets) {
        const bool field = qobject_cast<QLineEdit *>(control) || qobject_cast<QComboBox *>(control) ||
                           qobject_cast<QAbstractButton *>(control) || qobject_cast<QPlainTextEdit *>(control) ||
                           qobject_cast<QTextEdit *>(control) || qobject_cast<QAbstractSpinBox *>(control) ||
                           (qobject_cast<QAbstractItemView *>(control) && control->focusPolicy() != Qt::NoFocus);
        const auto *label = qobject_cast<QLabel *>(control);
        const bool picture = label && (!label->pixmap().isNull() || label->objectName().startsWith(QLatin1String("Picture")));
        // Controls of another window (a file dialog the window keeps) are that window's.
        if ((!field && !picture) || control->isHidden() || control->window() != window ||
            control->objectName().startsWith(QLatin1String("qt_")))
            continue;
        // Parts of a combo box (its line edit) and a toolbar's own buttons are the box's and the toolbar's.
        if (qobject_cast<QComboBox *>(control->parentWidget()) || qobject_cast<QToolBar *>(control->parentWidget()))
            continue;
        QAccessibleInterface *face = QAccessible::queryAccessibleInterface(control);
        QString name = face ? face->text(QAccessible::Name) : QString();
        if (qobject_cast<QComboBox *>(control)) {
            // Qt names a list box on Linux by the item it shows; the reader takes its caption
            // from the "labelled by" relation, so that is the name to have.
            name.clear();
            if (face)
                for (const auto &[label, relation] : face->relations(QAccessible::Label | QAccessible::Labelled))
                    name = label->text(QAccessible::Name);
        }
        const QString id = control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className())
                                                           : control->objectName();
        QString value;
        if (const auto *box = qobject_cast<QLineEdit *>(control))
            value = box->text();
        else if (const auto *combo = qobject_cast<QComboBox *>(control))
            value = combo->currentText();
        if (!name.contains(QRegularExpression(QStringLiteral("\\w"))))
            bad << id + QStringLiteral(": no name");
        else if (!value.isEmpty() && name == value)
            bad << id + QStringLiteral(": named by its value ") + value;
        else if (byName.contains(name))
            bad << id + QStringLiteral(": named like ") + byName.value(name) + QStringLiteral(" (") + name + u')';
        byName.insert(name, id);
    }
    return bad;
}

} // namespace zorvaks::test
