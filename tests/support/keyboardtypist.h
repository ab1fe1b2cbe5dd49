#pragma once
// Types as a keyboard does, with real timing: each key goes to the control that has the focus when
// the key arrives, not when it was pressed. The first keys can be queued at once, as the display
// server queues keys typed while the program is busy (in a pause or a handler), so that they
// arrive inside whatever lets waiting events run next; the rest follow at a fixed spacing from a
// timer. Kept in a header, since it needs QtWidgets, which the support library does not link.
#include <QApplication>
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
    // Types keys ('\t' is Tab, '\b' Backspace, '\r' Return, other control characters Ctrl and a letter, 0x13
    // Ctrl+S): the first queuedAtOnce of them queued at once,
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

    static void press(QChar c)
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
        } else if (c.unicode() >= 1 && c.unicode() <= 26) {
            key = Qt::Key_A + c.unicode() - 1;
            modifiers = Qt::ControlModifier;
        }
        QKeyEvent down(QEvent::KeyPress, key, modifiers, QString(c));
        QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(c));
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
};

} // namespace zorvaks::test
