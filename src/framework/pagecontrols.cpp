#include "framework/pagecontrols.h"
#include "platform/vbformat.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

namespace zorvaks {

QLabel *FieldCaption(QWidget *parent, const QString &name, const QString &caption, QWidget *field)
{
    auto *label = NamedControl<QLabel>(parent, name);
    label->setText(caption);
    label->setBuddy(field);
    return label;
}

QString FieldCaptionText(const QWidget *field)
{
    for (const QLabel *label : field->window()->findChildren<QLabel *>()) {
        if (label->buddy() != field)
            continue;
        // "&&" stands for an ampersand shown; a single "&" marks the Alt letter.
        const QString text = label->text();
        QString caption;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&' && ++i == text.size())
                break;
            caption += text.at(i);
        }
        caption = caption.trimmed();
        while (caption.endsWith(u':') || caption.endsWith(u'?'))
            caption.chop(1);
        return caption.trimmed();
    }
    return field->accessibleName();
}

void AddFieldRow(QGridLayout *grid, int row, int column, QLabel *caption, QWidget *field, int fieldSpan)
{
    grid->addWidget(caption, row, column, Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(field, row, column + 1, 1, fieldSpan);
}

void SetTabSequence(std::initializer_list<QWidget *> controls)
{
    QWidget *previous = nullptr;
    for (QWidget *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

QMenu *AddMenuHeading(QMenuBar *bar, const QString &name, const QString &caption)
{
    QMenu *menu = bar->addMenu(caption);
    menu->setObjectName(name);
    QAction *heading = menu->menuAction();
    heading->setObjectName(name);
    // Qt's menu bar keeps the Alt+letter of a hidden heading, and two headings on one letter take
    // its presses in turn: every other Alt+F opened the hidden Find beside File, a menu the user
    // cannot see, which then held the keyboard. A hidden heading has no letter.
    QObject::connect(heading, &QAction::visibleChanged, menu, [heading, caption] {
        heading->setText(heading->isVisible() ? caption : QString(caption).remove(QLatin1Char('&')));
    });
    return menu;
}

QMenu *AddMenuHeading(QMainWindow *window, const QString &name, const QString &caption)
{
    return AddMenuHeading(window->menuBar(), name, caption);
}

QAction *AddMenuItem(QMenu *menu, const QString &name, const QString &caption, bool visible)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setVisible(visible);
    return item;
}

QAction *AddMenuSeparator(QMenu *menu, const QString &name, bool visible)
{
    QAction *item = menu->addSeparator();
    item->setObjectName(name);
    item->setVisible(visible);
    return item;
}

void SetDesignWidth(QWidget *control, int twips)
{
    control->setMinimumWidth(std::max(twipsToPixels(twips), control->minimumSizeHint().width()));
}

} // namespace zorvaks

namespace zorvaks {

void KeepRoomWhenHidden(QWidget *control)
{
    QSizePolicy policy = control->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    control->setSizePolicy(policy);
}

} // namespace zorvaks
