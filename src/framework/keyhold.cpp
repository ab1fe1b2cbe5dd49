#include "framework/keyhold.h"
#include "framework/frameworkglobals.h"
#include "platform/blockedkeys.h"
#include "platform/windowservice.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <deque>
#include <memory>

namespace zorvaks {

namespace {

// A focus change whose end is never announced still lets the keys go after this long.
constexpr int LongestFocusChangeMs = 2000;
// Keys whose gap between stamp and arrival is kept to tell how far the display's clock is behind,
// and for how long: the display may run on another machine, whose clock drifts from ours.
constexpr std::size_t StampGapsKept = 32;
constexpr qint64 StampGapsKeptMs = 60000;
// Keys may come a little out of the order of their stamps (a key sent again by the display).
constexpr qint64 StampsBackTolerated = 1000;

class FocusChangeKeyHold : public QObject {
public:
    explicit FocusChangeKeyHold(QApplication *app) : QObject(app)
    {
        m_clock.start();
        m_release.setSingleShot(true);
        m_release.setInterval(LongestFocusChangeMs);
        connect(&m_release, &QTimer::timeout, this, &FocusChangeKeyHold::focusArrived);
        // Emitted once the control left and the control entered have both handled the change.
        connect(app, &QApplication::focusChanged, this, &FocusChangeKeyHold::focusArrived);
        m_announced = QApplication::focusWidget();
        app->installEventFilter(this);
        const QPointer<FocusChangeKeyHold> self(this);
        SetKeysTypedBeforeBoxHandlers(
            [self] {
                if (self)
                    self->setAside();
            },
            [self] {
                if (self)
                    self->boxClosed();
            });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // The application takes the new focus control before it tells the controls, and
            // announces the change once both have handled it. A focus event while the two differ
            // belongs to such a change; one sent by itself (a popup opening or closing, a control
            // told that it lost the focus) holds nothing.
            if (watched->isWidgetType() && QApplication::focusWidget() != m_announced) {
                m_changing = true;
                m_release.start();
            }
            break;
        case QEvent::WindowActivate:
            // The user sees a box once it has the keyboard; on a busy machine that can be well
            // after it was asked to open.
            if (m_boxAwaitsKeyboard && watched->isWidgetType() && watched->inherits("QMessageBox")) {
                m_boxAwaitsKeyboard = false;
                m_boxSeenAt = m_clock.elapsed();
            }
            break;
        case QEvent::ShortcutOverride:
            // A shortcut typed after held keys (Ctrl+S after a name) waits with them: taken as a
            // key here, it is held, and runs its command when handed on, after the keys before it.
            if (!watched->isWidgetType())
                break;
            if (m_overrideOfReplay) {
                // Asked for the key handed on, before it is delivered (of the control and then
                // of the controls around it): its shortcut runs now.
                m_replayOverride = event;
                m_overrideOfReplay = false;
            }
            if (event == m_replayOverride)
                break;
            noteStamp(event);
            if (holds(watched, event)) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (watched->isWidgetType() && event != m_replaying)
                noteStamp(event);
            [[fallthrough]];
        case QEvent::InputMethod:
            if (watched->isWidgetType() && event != m_replaying && holds(watched, event)) {
                hold(watched, event);
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct HeldKey {
        QPointer<QWidget> receiver;
        // A key typed into the focused control goes to whatever control of its window has the
        // focus when it is handed on (a held Tab moves it), as the keyboard would have sent it; a
        // window opened over it meanwhile (a message box) gets only the keys typed into it.
        bool toFocus = false;
        std::unique_ptr<QEvent> event;
    };

    // Whether a key for this control waits. Keys for another window than the waiting keys' (a
    // message box that a handed-on key opened) go on: the box must be answered before the
    // waiting keys can be handed on.
    bool holds(QObject *receiver, const QEvent *event) const
    {
        if (m_settingAside > 0 || forWindowUnderBox(receiver, event))
            return true;
        if (m_held.empty())
            return m_changing;
        const QWidget *waiting = m_held.front().receiver;
        return !waiting || static_cast<QWidget *>(receiver)->window() == waiting->window();
    }

    void hold(QObject *receiver, QEvent *event)
    {
        auto *control = static_cast<QWidget *>(receiver);
        if (forWindowUnderBox(receiver, event))
            m_held.push_back({m_underBox, true, copyOf(event)});
        else
            m_held.push_back({control, control == QApplication::focusWidget(), copyOf(event)});
        event->accept();
    }

    // A key that reaches a message box and was typed right after it opened was typed before the
    // user could see the box: it goes to the control that had the keyboard under it, once the box
    // is closed.
    bool forWindowUnderBox(QObject *receiver, const QEvent *event) const
    {
        if (!m_underBox || m_boxSeenAt < 0 || typedAt(event) >= m_boxSeenAt + gFrameworkPauses.boxUnseen)
            return false;
        const QWidget *window = static_cast<QWidget *>(receiver)->window();
        return window != m_underBox->window() && window->inherits("QMessageBox");
    }

    // The display stamps each key with the time of its own clock. The smallest gap seen lately
    // between a stamp and the arrival of its key is how far that clock is behind ours.
    void noteStamp(const QEvent *event)
    {
        const auto stamp = qint64(static_cast<const QKeyEvent *>(event)->timestamp());
        // No stamp, or the key seen already (asked as a shortcut first, or passed on to the
        // controls around the one it was sent to): a later arrival tells nothing new.
        if (stamp == 0 || stamp == m_lastStamp)
            return;
        // The display's clock went back (it wraps after 49 days): the gaps seen so far no longer tell.
        if (stamp < m_lastStamp - StampsBackTolerated)
            m_stampGaps.clear();
        m_lastStamp = stamp;
        const qint64 now = m_clock.elapsed();
        m_stampGaps.push_back({now, now - stamp});
        while (m_stampGaps.size() > StampGapsKept || m_stampGaps.front().arrival < now - StampGapsKeptMs)
            m_stampGaps.pop_front();
    }

    // When a key was typed, on the program's clock. On a busy machine keys arrive in bursts, well
    // after they were typed: they still count from the moment they were typed. A key without a
    // stamp counts from its arrival.
    qint64 typedAt(const QEvent *event) const
    {
        const qint64 now = m_clock.elapsed();
        const auto *key = dynamic_cast<const QInputEvent *>(event);
        if (!key || key->timestamp() == 0 || m_stampGaps.empty())
            return now;
        const auto smallest = std::min_element(m_stampGaps.begin(), m_stampGaps.end(),
                                               [](const StampGap &a, const StampGap &b) { return a.gap < b.gap; });
        return std::min(now, qint64(key->timestamp()) + smallest->gap);
    }

    // A key handed on is sent as the program's own, not as the display's: the application then
    // first looks whether it is a shortcut, as it did for the display's.
    static std::unique_ptr<QEvent> copyOf(const QEvent *event)
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return std::unique_ptr<QEvent>(event->clone());
        const auto *key = static_cast<const QKeyEvent *>(event);
        auto copy = std::make_unique<QKeyEvent>(key->type(), key->key(), key->modifiers(), key->nativeScanCode(),
                                                key->nativeVirtualKey(), key->nativeModifiers(), key->text(),
                                                key->isAutoRepeat(), key->count(), key->device());
        copy->setTimestamp(key->timestamp());
        return copy;
    }

    void focusArrived()
    {
        m_announced = QApplication::focusWidget();
        m_changing = false;
        m_release.stop();
        handOnLater();
    }

    void handOnLater()
    {
        if (!m_held.empty())
            QMetaObject::invokeMethod(this, &FocusChangeKeyHold::handOn, Qt::QueuedConnection);
    }

    // A message box opens. The keys the window system has delivered by now were typed before it
    // showed, into the window under it: they wait for that window, like keys typed during a focus
    // change, and are handed on once it has the keyboard back. So do the keys of the box's first
    // moments (gFrameworkPauses.boxUnseen), typed on before the user could see it; only the keys
    // typed after that answer it.
    void setAside()
    {
        m_underBox = QApplication::focusWidget();
        m_boxSeenAt = m_clock.elapsed();
        m_boxAwaitsKeyboard = true;
        ++m_settingAside;
        QCoreApplication::processEvents();
        --m_settingAside;
    }

    void boxClosed()
    {
        m_boxAwaitsKeyboard = false;
        handOnLater();
    }

    void handOn()
    {
        // Keys waiting are not handed on while a box is about to open: a Ctrl+S among them would
        // run its command before the question is even asked. They follow once it is answered.
        if (m_handingOn || m_settingAside > 0)
            return;
        m_handingOn = true;
        // A key handed on may move the focus again: the keys after it then wait for that change.
        // They also wait while the focus is in another window (a message box a key opened) or in
        // none: the window gets it back once the box closes.
        while (!m_changing && !m_held.empty()) {
            // Keys for a window closed meanwhile go with it.
            if (!m_held.front().receiver || !m_held.front().receiver->window()->isVisible()) {
                m_held.pop_front();
                continue;
            }
            QWidget *focus = QApplication::focusWidget();
            if (!focus || focus->window() != m_held.front().receiver->window())
                break;
            HeldKey key = std::move(m_held.front());
            m_held.pop_front();
            QWidget *target = key.toFocus ? focus : key.receiver.data();
            m_replaying = key.event.get();
            m_overrideOfReplay = key.event->type() == QEvent::KeyPress;
            QCoreApplication::sendEvent(target, key.event.get());
            m_overrideOfReplay = false;
            m_replayOverride = nullptr;
            m_replaying = nullptr;
        }
        m_handingOn = false;
    }

    bool m_changing = false;
    QPointer<QWidget> m_announced;
    QTimer m_release;
    std::deque<HeldKey> m_held;
    const QEvent *m_replaying = nullptr;
    bool m_handingOn = false;
    int m_settingAside = 0;
    QPointer<QWidget> m_underBox;
    // When the box showed (or got the keyboard), on m_clock; -1 before the first box.
    qint64 m_boxSeenAt = -1;
    QElapsedTimer m_clock;
    struct StampGap {
        qint64 arrival;
        qint64 gap;
    };
    std::deque<StampGap> m_stampGaps;
    qint64 m_lastStamp = 0;
    bool m_boxAwaitsKeyboard = false;
    // The application asks whether a key handed on is a shortcut before delivering it.
    bool m_overrideOfReplay = false;
    const QEvent *m_replayOverride = nullptr;
};

} // namespace

void HoldKeysDuringFocusChange()
{
    static QPointer<FocusChangeKeyHold> installed;
    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app || installed)
        return;
    installed = new FocusChangeKeyHold(app);
    // Keys typed as a box opens can reach the display's window under it after Qt has blocked it.
    HoldKeysForBlockedWindows(LongestFocusChangeMs);
}

} // namespace zorvaks
