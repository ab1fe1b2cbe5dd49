#pragma once
// Types as a keyboard does, with real timing: each key is queued as the display's input, stamped
// with the display's clock, and the program takes it when it next takes the user's input (never
// inside a yield), for the window that has the keyboard then. The first keys can be queued at once,
// as the display queues keys typed while the program is busy; the rest follow at a fixed spacing
// from a timer. The user types on at that pace whatever the machine does: a key the timer types
// late (a machine stalled under load) is stamped when it was due, as the display stamps a key when
// it is typed, so that a stall never reads as the user's pause. MessageBoxUser meets the message
// boxes that open meanwhile. Kept in a header, since it needs QtWidgets, which the support library
// does not link.
#include "platform/typedkeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QAbstractEventDispatcher>
#include <qpa/qwindowsysteminterface.h>

namespace zorvaks::test {

class KeyboardTypist : public QObject {
public:
    // Types keys ('\t' is Tab, '\b' Backspace, '\r' Return, 0x1b Escape, other control characters Ctrl
    // and a letter, 0x13 Ctrl+S, altLetter('i') Alt+I, the acute accent U+00B4 the dead key that
    // begins an accented letter, which carries no text; a character beyond the first 65,536, an
    // emoji, is one key whose text is its two units): the first queuedAtOnce of them queued at once,
    // then one key every spacingMs. Returns when the last key has been typed; the program takes
    // them when it can: callers compare with QTRY_*. The typist pauses for `pauseMs` instead of the
    // spacing before the key at `pauseBefore` (the user reading the CD case at a field change).
    static void type(const QString &keys, int queuedAtOnce, int spacingMs, qsizetype pauseBefore = -1,
                     int pauseMs = 0)
    {
        KeyboardTypist typist;
        const QStringList typed = keysOf(keys);
        for (qsizetype i = 0; i < typed.size(); ++i) {
            if (i < queuedAtOnce)
                pressKey(typed.at(i));
            else
                typist.m_later.append(typed.at(i));
        }
        typist.m_spacing = spacingMs;
        typist.m_pauseBefore = pauseBefore - std::min<qsizetype>(queuedAtOnce, typed.size());
        typist.m_pause = pauseMs;
        keysToType() += int(typist.m_later.size());
        typist.m_due = displayTime();
        typist.typeNextWhenDue();
        QTRY_VERIFY_WITH_TIMEOUT(typist.m_later.isEmpty(), 60000);
    }

    // Keys typed while the program is busy in a handler: queued at once, the program takes them
    // once the handler has ended (or in a message box it opens).
    static void typeWhileBusy(const QString &keys)
    {
        for (const QString &key : keysOf(keys))
            pressKey(key);
    }

    // Alt and a lower-case letter, as a character that type() and press() take.
    static QChar altLetter(char letter) { return QChar(AltLetters + letter); }

    // The display's clock, with which it stamps the keys.
    static ulong displayTime()
    {
        static QElapsedTimer clock = [] {
            QElapsedTimer started;
            started.start();
            return started;
        }();
        return ulong(clock.elapsed()) + 1;
    }

    // When a key was last typed, on the display's clock (0 before the first).
    static ulong &lastTyped()
    {
        static ulong last = 0;
        return last;
    }

    // How many keys have been typed, for a step that waits until the typing has come so far.
    static int &keysTyped()
    {
        static int typed = 0;
        return typed;
    }

    // How many keys the typists have still to type: none once the user has stopped.
    static int &keysToType()
    {
        static int left = 0;
        return left;
    }

    // The keys of a text: one a unit, but one for the two units of a character beyond the first
    // 65,536.
    static QStringList keysOf(const QString &keys)
    {
        QStringList typed;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const bool pair = keys.at(i).isHighSurrogate() && i + 1 < keys.size() && keys.at(i + 1).isLowSurrogate();
            typed.append(keys.mid(i, pair ? 2 : 1));
            i += pair ? 1 : 0;
        }
        return typed;
    }

    // A key pressed and released, typed now or at the display's time `stamp`.
    static void press(QChar c, ulong stamp = 0) { pressKey(QString(c), stamp); }
    // A key of keysOf() pressed and released.
    static void pressKey(const QString &typed, ulong stamp = 0)
    {
        QChar c = typed.front();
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
        } else if (c == QChar(0x00b4)) {
            key = Qt::Key_Dead_Acute;
        } else if (c.unicode() >= 1 && c.unicode() <= 26) {
            key = Qt::Key_A + c.unicode() - 1;
            modifiers = Qt::ControlModifier;
        } else if (c.unicode() >= AltLetters + 'a' && c.unicode() <= AltLetters + 'z') {
            // The display gives the letter as the key's text, as without Alt.
            c = QChar(c.unicode() - AltLetters);
            key = c.toUpper().unicode();
            modifiers = Qt::AltModifier;
        } else if (typed.size() == 2) {
            key = int(QChar::surrogateToUcs4(typed.at(0), typed.at(1)));
            modifiers = Qt::NoModifier;
        }
        if (stamp == 0)
            stamp = displayTime();
        lastTyped() = std::max(lastTyped(), stamp);
        ++keysTyped();
        using Display = QWindowSystemInterface;
        const QString text = key == Qt::Key_Dead_Acute ? QString() : typed.size() == 2 ? typed : QString(c);
        Display::handleKeyEvent<Display::AsynchronousDelivery>(nullptr, stamp, QEvent::KeyPress, key, modifiers,
                                                               text);
        Display::handleKeyEvent<Display::AsynchronousDelivery>(nullptr, stamp, QEvent::KeyRelease, key, modifiers,
                                                               text);
        // The event dispatcher is told that the display has something.
        if (QAbstractEventDispatcher *dispatcher = QCoreApplication::eventDispatcher())
            dispatcher->wakeUp();
    }

private:
    KeyboardTypist() = default;
    // Keys a failed wait left untyped are no longer to come.
    ~KeyboardTypist() override { keysToType() -= int(m_later.size()); }

    // Alt and a letter are typed as a character of the private use area.
    static constexpr char16_t AltLetters = 0xe000;

    // The next key falls due a spacing (or the pause) after the one before it was due; its timer
    // is on its way while the one before is handled, however long that takes.
    void typeNextWhenDue()
    {
        m_due += ulong(m_pauseBefore == 0 ? m_pause : m_spacing);
        const ulong now = displayTime();
        QTimer::singleShot(m_due > now ? int(m_due - now) : 0, this, [this] { next(); });
    }

    void next()
    {
        if (m_later.isEmpty())
            return;
        const QString key = m_later.takeFirst();
        --m_pauseBefore;
        --keysToType();
        const ulong due = std::min(m_due, displayTime());
        if (!m_later.isEmpty())
            typeNextWhenDue();
        pressKey(key, due);
    }

    QStringList m_later;
    int m_spacing = 0;
    qsizetype m_pauseBefore = -1;
    int m_pause = 0;
    // When the next key is due, on the display's clock.
    ulong m_due = 0;
};

// A message box as the user meets it: the user reads the question once it has the keyboard and
// the typing has stopped, then answers it with a key. Boxes answered are counted.
class MessageBoxUser : public QObject {
public:
    explicit MessageBoxUser(QChar answer, int readingMs = TypingPauseMs + 200) : m_answer(answer), m_readingMs(readingMs)
    {
        qApp->installEventFilter(this);
        m_shown.start();
        m_reading.setInterval(20);
        connect(&m_reading, &QTimer::timeout, this, [this] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || !box->inherits("QMessageBox") || !box->isActiveWindow())
                return;
            // The user reads the question before answering it, and has stopped typing first: the
            // typists have no key left, and the last was typed a reading time ago.
            if (m_shown.elapsed() < m_readingMs || KeyboardTypist::keysToType() > 0 ||
                KeyboardTypist::displayTime() - KeyboardTypist::lastTyped() < ulong(m_readingMs))
                return;
            // A box the key does not answer is closed by other means, for the test to fail.
            if (++m_pressed > 10) {
                box->close();
                return;
            }
            ++answered;
            KeyboardTypist::press(m_answer);
            // A button pressed by its key clicks a moment later: the box is given time to close.
            m_shown.start();
            m_readingMs = std::max(m_readingMs, 500);
        });
        m_reading.start();
    }
    ~MessageBoxUser() override { qApp->removeEventFilter(this); }

    int answered = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->inherits("QMessageBox"))
            m_shown.start();
        return false;
    }

private:
    QChar m_answer;
    int m_readingMs;
    QTimer m_reading;
    QElapsedTimer m_shown;
    int m_pressed = 0;
};

} // namespace zorvaks::test
