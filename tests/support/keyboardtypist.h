#pragma once
// Types as a keyboard does, with real timing: each key goes to the control that has the focus when
// the key arrives, not when it was pressed. The first keys can be queued at once, as the display
// server queues keys typed while the program is busy (in a pause or a handler), so that they
// arrive inside whatever lets waiting events run next; the rest follow at a fixed spacing from a
// timer. MessageBoxUser meets the message boxes that open meanwhile. Kept in a header, since it
// needs QtWidgets, which the support library does not link.
#include "framework/frameworkglobals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace zorvaks::test {

class KeyboardTypist : public QObject {
public:
    // Types keys ('\t' is Tab, '\b' Backspace, '\r' Return, 0x1b Escape, other control characters Ctrl
    // and a letter, 0x13 Ctrl+S): the first queuedAtOnce of them queued at once,
    // then one key every spacingMs. Returns when the last key has been handed over.
    static void type(const QString &keys, int queuedAtOnce, int spacingMs)
    {
        KeyboardTypist typist;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            if (i < queuedAtOnce) {
                ++typist.m_queued;
                QCoreApplication::postEvent(&typist, new KeyArrives(keys.at(i)));
            } else
                typist.m_later.append(keys.at(i));
        }
        typist.m_spacing = spacingMs;
        QTimer::singleShot(spacingMs, &typist, [&typist] { typist.next(); });
        QTRY_VERIFY_WITH_TIMEOUT(typist.m_later.isEmpty() && typist.m_queued == 0, 60000);
        // Keys still waiting in the program are its to deliver: callers compare with QTRY_*.
    }

    // Keys typed while the program is busy in a handler: queued at once, they arrive in whatever
    // lets waiting events run next. Returns at once; the typist goes when its last key has.
    static void typeWhileBusy(const QString &keys)
    {
        auto *typist = new KeyboardTypist;
        typist->setParent(qApp);
        typist->m_ownsItself = true;
        for (QChar key : keys) {
            ++typist->m_queued;
            QCoreApplication::postEvent(typist, new KeyArrives(key));
        }
    }

    // A key pressed and released on the control with the keyboard; a stamp other than 0 is the
    // time of the display's clock when it was typed.
    static void press(QChar c, ulong stamp = 0)
    {
        QWidget *target = QApplication::focusWidget();
        if (!target)
            return;
        int key = c.toUpper().unicode();
        Qt::KeyboardModifiers modifiers = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        if (c == QLatin1Char('\t')) {
            key = Qt::Key_Tab;
        } else if (c == QLatin1Char('\b')) {
            key = Qt::Key_Backspace;
        } else if (c == QLatin1Char('\r')) {
            key = Qt::Key_Return;
        } else if (c == QLatin1Char('\x1b')) {
            key = Qt::Key_Escape;
        } else if (c.unicode() >= 1 && c.unicode() <= 26) {
            key = Qt::Key_A + c.unicode() - 1;
            modifiers = Qt::ControlModifier;
        }
        QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(c));
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(c));
        down.setTimestamp(stamp);
        up.setTimestamp(stamp);
        QPointer<QWidget> guard(target);
        QCoreApplication::sendEvent(target, &down);
        if (guard)
            QCoreApplication::sendEvent(target, &up);
    }

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != KeyArrives::Type)
            return QObject::event(event);
        --m_queued;
        press(static_cast<KeyArrives *>(event)->key);
        if (m_ownsItself && m_queued == 0)
            deleteLater();
        return true;
    }

private:
    struct KeyArrives : QEvent {
        static constexpr QEvent::Type Type = QEvent::Type(QEvent::User + 417);
        explicit KeyArrives(QChar c) : QEvent(Type), key(c) {}
        QChar key;
    };

    KeyboardTypist() = default;

    void next()
    {
        if (m_later.isEmpty())
            return;
        const QChar key = m_later.front();
        m_later.remove(0, 1);
        // The next key is on its way while this one is handled, however long that takes.
        if (!m_later.isEmpty())
            QTimer::singleShot(m_spacing, this, [this] { next(); });
        press(key);
    }

    QString m_later;
    int m_spacing = 0;
    int m_queued = 0;
    bool m_ownsItself = false;
};

// A message box as the user meets it on a busy program: the window system gives the box the
// keyboard the moment it shows, while keys typed before it still wait in the program's queue; the
// user reads the question and then answers it with a key. Boxes answered are counted.
class MessageBoxUser : public QObject {
public:
    explicit MessageBoxUser(QChar answer) : m_answer(answer)
    {
        qApp->installEventFilter(this);
        m_reading.setInterval(150);
        connect(&m_reading, &QTimer::timeout, this, [this] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->inherits("QMessageBox") || !box->isActiveWindow())
                return;
            // The user reads the question before answering it.
            if (m_shown.elapsed() < gFrameworkPauses.boxUnseen)
                return;
            // A box the key does not answer is closed by other means, for the test to fail.
            if (++m_pressed > 10) {
                box->close();
                return;
            }
            ++answered;
            KeyboardTypist::press(m_answer);
        });
        m_reading.start();
    }
    ~MessageBoxUser() override { qApp->removeEventFilter(this); }

    int answered = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Shown to its parent: the box's window is up.
        if (event->type() == QEvent::ShowToParent && watched->inherits("QMessageBox")) {
            QApplication::setActiveWindow(static_cast<QWidget *>(watched));
            m_shown.start();
        }
        return false;
    }

private:
    QChar m_answer;
    QTimer m_reading;
    QElapsedTimer m_shown;
    int m_pressed = 0;
};

} // namespace zorvaks::test
