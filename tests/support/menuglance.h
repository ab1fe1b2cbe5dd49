#pragma once
// The user looks at a menu in the middle of an entry, or taps Alt and goes on elsewhere: keys
// sent as a desktop's keyboard sends them, to the menu that is open, else to the control that has
// the keyboard. Kept in a header, since it needs QtWidgets, which the support library does not link.
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWidget>

namespace zorvaks::test {

// Where a key typed now goes.
inline QWidget *KeyboardHolder(QWidget *window)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget *focus = QApplication::focusWidget())
        return focus;
    return window;
}

// Alt and a menu heading's letter, Escape to close the menu, Escape to leave the menu bar: the
// field that had the keyboard has it back.
inline void GlanceAtMenu(QWidget *window, Qt::Key heading)
{
    QWidget *field = QApplication::focusWidget();
    QTest::keyClick(KeyboardHolder(window), heading, Qt::AltModifier);
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QTest::keyClick(KeyboardHolder(window), Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QTest::keyClick(KeyboardHolder(window), Qt::Key_Escape);
    // The offscreen display gives the window no keyboard back from a menu; a desktop's does.
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::focusWidget(), field);
}

// Alt pressed and released alone: the menu bar takes the keyboard.
inline void TapAlt(QWidget *window)
{
    QTest::keyPress(KeyboardHolder(window), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(KeyboardHolder(window), Qt::Key_Alt);
    QTRY_VERIFY(qobject_cast<QMenuBar *>(QApplication::focusWidget()));
}

} // namespace zorvaks::test
