#include "platform/typedkeys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface_p.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>

namespace zorvaks {

namespace {

// Yields running now: keys kept for a field wait until the handler that yielded has ended.
int g_yieldDepth = 0;
// The key being handed on: no box takes it again, and its shortcut check goes through.
const QEvent *g_handedOn = nullptr;

// How long the keys for a field wait for their window to have the keyboard back before they go to
// it anyway (the user may have turned to another program meanwhile).
constexpr int WindowBackWaitMs = 2000;
constexpr int HandOnRetryMs = 20;
// The display's clock is related to the program's by the smallest gap between a key's stamp and
// its arrival; a gap older than this is replaced, as the two clocks may drift apart.
constexpr qint64 StampGapKeptMs = 60000;
constexpr qint64 StampsBackTolerated = 1000;

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

// Typing is text, a blank, Backspace or Tab typed into a field, without Ctrl, Alt or Meta; an
// input method's committed text is typing too.
bool isTyping(const QEvent *event)
{
    if (event->type() == QEvent::InputMethod)
        return !static_cast<const QInputMethodEvent *>(event)->commitString().isEmpty();
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Backspace)
        return true;
    const QString text = key->text();
    return !text.isEmpty() && text.front().isPrint();
}

bool isKeyEvent(const QEvent *event)
{
    return event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
           event->type() == QEvent::ShortcutOverride;
}

// A key press and its release belong together.
int keyIdentity(const QKeyEvent *key)
{
    return key->nativeScanCode() != 0 ? int(key->nativeScanCode()) : key->key();
}

} // namespace

// What the user typed last, and how the display's clock relates to the program's.
class TypingWatch : public QObject {
public:
    explicit TypingWatch(QObject *app) : QObject(app)
    {
        m_clock.start();
        app->installEventFilter(this);
    }

    qint64 now() const { return m_clock.elapsed(); }

    // When an event was typed, on the program's clock. A busy program takes keys late: they count
    // from the display's stamp. A key without a stamp counts from its arrival.
    qint64 typedAt(const QEvent *event) const
    {
        const auto *input = dynamic_cast<const QInputEvent *>(event);
        if (!input || input->timestamp() == 0 || !m_gap)
            return now();
        return std::min(now(), qint64(input->timestamp()) + *m_gap);
    }

    // When the typing under way was last continued; none after a command or a click.
    std::optional<qint64> lastTyped() const { return m_lastTyped; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            // Keys handed on by the program tell nothing of the display's clock.
            const auto *key = static_cast<const QKeyEvent *>(event);
            if (event->spontaneous())
                noteStamp(key);
            if (isModifierKey(key->key()))
                break;
            // A shortcut (Ctrl+Q) is asked for first and may never arrive as a key press; Qt asks
            // for it as the program's own.
            if (!isTyping(event))
                m_lastTyped.reset();
            else if (event->type() == QEvent::KeyPress)
                m_lastTyped = std::max(m_lastTyped.value_or(0), typedAt(event));
            break;
        }
        case QEvent::InputMethod:
            if (isTyping(event))
                m_lastTyped = now();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (event->spontaneous())
                m_lastTyped.reset();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void noteStamp(const QKeyEvent *key)
    {
        const auto stamp = qint64(key->timestamp());
        if (stamp == 0)
            return;
        const qint64 arrival = now();
        const qint64 gap = arrival - stamp;
        // A clock that went back (a display that wraps after 49 days) tells nothing of the old one.
        const bool wentBack = stamp < m_lastStamp - StampsBackTolerated;
        if (!m_gap || wentBack || gap < *m_gap || arrival - m_gapSeenAt > StampGapKeptMs) {
            m_gap = gap;
            m_gapSeenAt = arrival;
        }
        m_lastStamp = stamp;
    }

    QElapsedTimer m_clock;
    std::optional<qint64> m_gap;
    qint64 m_gapSeenAt = 0;
    qint64 m_lastStamp = 0;
    std::optional<qint64> m_lastTyped;
};

namespace {

QPointer<TypingWatch> g_watch;

TypingWatch *typingWatch()
{
    WatchTyping();
    return g_watch;
}

} // namespace

void YieldToEvents()
{
    ++g_yieldDepth;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    --g_yieldDepth;
}

void WatchTyping()
{
    if (!g_watch && QCoreApplication::instance())
        g_watch = new TypingWatch(QCoreApplication::instance());
}

// Judges the keys that reach a box while it is open; once it is closed, keeps every key for the
// window under it until the keys kept for the field have been handed on, in the order typed.
//
// Qt blocks the windows under a box the moment it shows, and drops the display's keys for a
// blocked window before any event filter sees them; the display moves the keyboard into the box
// only a little later. The keys it sends to the window under the box meanwhile (typed while the
// program was busy before the question, or as the box opened) are taken here, as the window
// system hands them to Qt, before they would be dropped: they were typed for the field.
class KeysThroughBox::Judge : public QObject, public QWindowSystemEventHandler {
public:
    explicit Judge(QWidget *box) : QObject(qApp), m_box(box), m_watch(typingWatch())
    {
        m_under = QApplication::focusWidget();
        m_window = m_under ? m_under->window() : nullptr;
        m_loopLevel = QThread::currentThread()->loopLevel();
        m_lastTyping = m_watch->lastTyped();
        m_retry.setInterval(HandOnRetryMs);
        connect(&m_retry, &QTimer::timeout, this, &Judge::handOn);
        qApp->installEventFilter(this);
        m_outerHandler = QWindowSystemInterfacePrivate::eventHandler;
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }

    ~Judge() override
    {
        if (QWindowSystemInterfacePrivate::eventHandler == this)
            QWindowSystemInterfacePrivate::installWindowSystemEventHandler(m_outerHandler);
    }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override
    {
        if (!keptForBlockedWindow(event))
            return m_outerHandler ? m_outerHandler->sendEvent(event) : QWindowSystemEventHandler::sendEvent(event);
        return true;
    }

    void boxClosed()
    {
        if (QWindowSystemInterfacePrivate::eventHandler == this)
            QWindowSystemInterfacePrivate::installWindowSystemEventHandler(m_outerHandler);
        m_box = nullptr;
        if (m_kept.empty() || !m_window) {
            delete this;
            return;
        }
        m_closedAt = m_watch->now();
        m_retry.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool key = isKeyEvent(event) || event->type() == QEvent::InputMethod;
        if (m_box && watched == m_box && event->type() == QEvent::WindowActivate && !m_appearedAt)
            m_appearedAt = m_watch->now();
        if (!key || !watched->isWidgetType() || isHandedOn(event))
            return false;
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        if (m_box) {
            if (window != m_box || !forField(event))
                return false;
        } else if (window != m_window) {
            return false;
        }
        // Kept: the shortcut check of a key is answered for it, so that no shortcut runs now; it
        // runs when the key is handed on.
        event->accept();
        if (event->type() != QEvent::ShortcutOverride)
            keep(event);
        return true;
    }

private:
    using Kept = std::unique_ptr<QEvent>;

    // A key of the display for a window the box blocks: kept for the field.
    bool keptForBlockedWindow(QWindowSystemInterfacePrivate::WindowSystemEvent *event)
    {
        if (!m_box || !m_window || event->type != QWindowSystemInterfacePrivate::Key)
            return false;
        auto *key = static_cast<QWindowSystemInterfacePrivate::KeyEvent *>(event);
        QWindow *target = key->window ? key->window.data() : QGuiApplication::focusWindow();
        const QWindow *box = m_box->windowHandle();
        if (!target || !box || QGuiApplication::modalWindow() != box || target == box ||
            box->isAncestorOf(target, QWindow::IncludeTransients))
            return false;
        auto made = std::make_unique<QKeyEvent>(key->keyType, key->key, key->modifiers, key->nativeScanCode,
                                                key->nativeVirtualKey, key->nativeModifiers, key->unicode,
                                                key->repeat, key->repeatCount, key->device);
        made->setTimestamp(key->timestamp);
        if (key->keyType == QEvent::KeyPress)
            keptAsTyped(made.get(), m_watch->typedAt(made.get()));
        m_kept.push_back(std::move(made));
        return true;
    }

    static bool isHandedOn(const QEvent *event)
    {
        if (!g_handedOn)
            return false;
        if (event == g_handedOn)
            return true;
        // The application asks whether a key handed on is a shortcut before delivering it.
        if (event->type() != QEvent::ShortcutOverride || g_handedOn->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<const QKeyEvent *>(event);
        const auto *handedOn = static_cast<const QKeyEvent *>(g_handedOn);
        return key->key() == handedOn->key() && key->modifiers() == handedOn->modifiers();
    }

    // Whether a key that reached the box was typed for the field under it.
    bool forField(const QEvent *event)
    {
        if (event->type() == QEvent::KeyRelease) {
            const int identity = keyIdentity(static_cast<const QKeyEvent *>(event));
            return m_keptDown.remove(identity);
        }
        const qint64 typedAt = m_watch->typedAt(event);
        const bool modifier = event->type() != QEvent::InputMethod &&
                              isModifierKey(static_cast<const QKeyEvent *>(event)->key());
        const bool typing = isTyping(event);
        bool field = false;
        if (!m_appearedAt || typedAt < *m_appearedAt) {
            // Typed before the box could be seen.
            field = true;
        } else if (!m_answering && (typing || modifier) && m_lastTyping &&
                   typedAt - *m_lastTyping <= TypingPauseMs) {
            // Typing that was under way as the box appeared, going on without a pause.
            field = true;
        }
        if (event->type() == QEvent::ShortcutOverride)
            return field;
        if (!field)
            m_answering = true;
        else
            keptAsTyped(event, typedAt);
        if (field && event->type() == QEvent::KeyPress)
            m_keptDown.insert(keyIdentity(static_cast<const QKeyEvent *>(event)));
        return field;
    }

    // A key kept for the field goes on with the typing; a command (typed before the box showed)
    // ends it.
    void keptAsTyped(const QEvent *event, qint64 typedAt)
    {
        if (isTyping(event))
            m_lastTyping = std::max(m_lastTyping.value_or(typedAt), typedAt);
        else if (event->type() == QEvent::InputMethod || !isModifierKey(static_cast<const QKeyEvent *>(event)->key()))
            m_lastTyping.reset();
    }

    void keep(const QEvent *event)
    {
        std::unique_ptr<QEvent> copy;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            // Handed on as the program's own key, not the display's: the application then first
            // looks whether it is a shortcut, as it did for the display's.
            const auto *key = static_cast<const QKeyEvent *>(event);
            auto made = std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                    key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                    key->isAutoRepeat(), key->count(), key->device());
            made->setTimestamp(key->timestamp());
            copy = std::move(made);
        } else {
            copy.reset(event->clone());
        }
        m_kept.push_back(std::move(copy));
    }

    // The keys go on once the window under the box has the keyboard back and the handler that
    // asked the question (and any it runs in) has ended.
    bool readyToHandOn() const
    {
        if (g_yieldDepth > 0 || QThread::currentThread()->loopLevel() > m_loopLevel)
            return false;
        if (QApplication::activeModalWidget() && QApplication::activeModalWidget() != m_window)
            return false;
        return QApplication::activeWindow() == m_window || m_watch->now() - m_closedAt >= WindowBackWaitMs;
    }

    void handOn()
    {
        if (!m_window || !m_window->isVisible()) {
            delete this;
            return;
        }
        if (!readyToHandOn())
            return;
        const QPointer<Judge> self(this);
        // A key handed on may open a box or move the keyboard: the rest wait until that is over.
        while (!m_kept.empty() && readyToHandOn()) {
            Kept kept = std::move(m_kept.front());
            m_kept.pop_front();
            QWidget *target = m_window->focusWidget() ? m_window->focusWidget() : m_under.data();
            if (!target)
                continue;
            const QEvent *outer = g_handedOn;
            g_handedOn = kept.get();
            QCoreApplication::sendEvent(target, kept.get());
            g_handedOn = outer;
            if (!self)
                return;
            if (!m_window) {
                delete this;
                return;
            }
        }
        if (m_kept.empty())
            delete this;
    }

    QPointer<QWidget> m_box;
    TypingWatch *m_watch;
    QWindowSystemEventHandler *m_outerHandler = nullptr;
    QPointer<QWidget> m_under;
    QPointer<QWidget> m_window;
    int m_loopLevel = 0;
    std::optional<qint64> m_appearedAt;
    std::optional<qint64> m_lastTyping;
    bool m_answering = false;
    QSet<int> m_keptDown;
    std::deque<Kept> m_kept;
    qint64 m_closedAt = 0;
    QTimer m_retry;
};

KeysThroughBox::KeysThroughBox(QWidget *box) : m_judge(new Judge(box))
{
}

KeysThroughBox::~KeysThroughBox()
{
    m_judge->boxClosed();
}

} // namespace zorvaks
