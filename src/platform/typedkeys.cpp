#include "platform/typedkeys.h"
#include "platform/qtbuild.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>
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

// A dead key or the compose key begins an accented letter: on a keyboard with dead keys it is part
// of the letter, though its press carries no text.
bool beginsALetter(int key)
{
    return (key >= Qt::Key_Dead_Grave && key <= Qt::Key_Dead_Longsolidusoverlay) || key == Qt::Key_Multi_key;
}

// Return, Enter and Escape answer a box whenever the user presses them after it appeared.
bool answersABox(const QEvent *event)
{
    if (event->type() == QEvent::InputMethod)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
}

// Typing is what puts text in a field or moves on to the next one: a letter, however the keyboard
// makes it (text, a dead key, the compose key, AltGr, an input method's committed text), a blank,
// Backspace, Tab, Return; without Ctrl, Alt or Meta. A caption's Alt+letter moves on too (below).
bool isTyping(const QEvent *event)
{
    if (event->type() == QEvent::InputMethod)
        return !static_cast<const QInputMethodEvent *>(event)->commitString().isEmpty();
    const auto *key = static_cast<const QKeyEvent *>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    if (beginsALetter(key->key()))
        return true;
    return TypesACharacter(key->text());
}

// A caption's Alt+letter (the shortcut of a label with a buddy) takes the keyboard on to its field,
// as Tab does, when the field takes the keyboard; on a button it presses the button, a command.
bool takesTheKeyboardOn(const QLabel *caption)
{
    const QWidget *field = caption->buddy();
    return field && field->isEnabled() && field->focusPolicy() != Qt::NoFocus &&
           !qobject_cast<const QAbstractButton *>(field);
}

// Whether `window`'s shortcuts give the key to a caption that takes the keyboard on: asked for a key
// that reaches a box over the window, for which Qt looks up the window's shortcuts only once the
// key is handed on to it.
bool isCaptionKeyOf(const QEvent *event, const QWidget *window)
{
    if (!window || event->type() == QEvent::InputMethod)
        return false;
    const auto *key = static_cast<const QKeyEvent *>(event);
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier)
        return false;
    const QKeySequence typed(QKeyCombination(Qt::AltModifier, Qt::Key(key->key())));
    const QList<QLabel *> captions = window->findChildren<QLabel *>();
    return std::any_of(captions.begin(), captions.end(), [&](const QLabel *caption) {
        return caption->window() == window && caption->isVisible() && caption->isEnabled() &&
               takesTheKeyboardOn(caption) && QKeySequence::mnemonic(caption->text()) == typed;
    });
}

// A key that goes to a menu, the menu bar or a button (a box's: the key it took as its answer) is a
// command, however it is typed: a letter, Return, Space. A key the button leaves goes on to the
// widgets around it, so the key's first receiver tells.
bool goesToACommand()
{
    const QWidget *receiver = QApplication::activePopupWidget();
    if (!receiver)
        receiver = QApplication::focusWidget();
    return qobject_cast<const QAbstractButton *>(receiver) || qobject_cast<const QMenu *>(receiver) ||
           qobject_cast<const QMenuBar *>(receiver);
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

bool TypesACharacter(const QString &keyText)
{
    if (keyText.isEmpty())
        return false;
    const QChar first = keyText.front();
    if (first.isHighSurrogate() && keyText.size() > 1 && keyText.at(1).isLowSurrogate())
        return QChar::isPrint(QChar::surrogateToUcs4(first, keyText.at(1)));
    return first.isPrint();
}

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

    // An input method hands on the letter it composed at once, while keys typed before it may still
    // wait in the window system's queue (a busy program, a yield that leaves the user's input for
    // later). The letter then takes its place behind them, as a key that types it, stamped with the
    // display's time now, and goes where those keys leave the keyboard. The queue is Qt's platform
    // interface, known only on the Qt the program was built with; on another the letter goes at once.
    bool queuedBehindEarlierKeys(QObject *watched, QEvent *event) const
    {
        // A letter handed on from a box was typed before what waits in the queue now.
        if (event->type() != QEvent::InputMethod || !watched->isWidgetType() || !m_gap || event == g_handedOn ||
            !RunningOnBuildQt())
            return false;
        const auto *input = static_cast<const QInputMethodEvent *>(event);
        if (input->commitString().isEmpty() || !input->preeditString().isEmpty() || input->replacementLength() != 0)
            return false;
        if (g_yieldDepth == 0 && QWindowSystemInterface::windowSystemEventsQueued() == 0)
            return false;
        QWindow *window = static_cast<QWidget *>(watched)->window()->windowHandle();
        if (!window)
            return false;
        const auto stamp = ulong(std::max<qint64>(1, now() - *m_gap));
        using Display = QWindowSystemInterface;
        for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            Display::handleKeyEvent<Display::AsynchronousDelivery>(window, stamp, type, 0, Qt::NoModifier,
                                                                   input->commitString());
        event->accept();
        return true;
    }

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
            m_lastKeyAt = typedAt(event);
            // A shortcut (Ctrl+Q) is asked for first and may never arrive as a key press; Qt asks
            // for it as the program's own.
            if (!isTyping(event) || goesToACommand())
                m_lastTyped.reset();
            else if (event->type() == QEvent::KeyPress)
                m_lastTyped = std::max(m_lastTyped.value_or(0), typedAt(event));
            break;
        }
        case QEvent::Shortcut:
            // The shortcut of the key just asked for: a caption's Alt+letter moves on, as Tab
            // does, before the field it leaves can ask anything.
            if (const auto *caption = qobject_cast<const QLabel *>(watched); caption && takesTheKeyboardOn(caption))
                m_lastTyped = std::max(m_lastTyped.value_or(0), m_lastKeyAt);
            break;
        case QEvent::InputMethod:
            if (queuedBehindEarlierKeys(watched, event))
                return true;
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
    // When the last key other than a modifier was typed.
    qint64 m_lastKeyAt = 0;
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
    Judge(QWidget *box, QWidget *windowUnder) : QObject(qApp), m_box(box), m_watch(typingWatch())
    {
        m_under = QApplication::focusWidget();
        // Straight after another box no field has the keyboard yet: the window given it back has.
        m_window = m_under ? m_under->window() : windowUnder;
        if (!m_under && m_window)
            m_under = m_window->focusWidget();
        // A box asked before the program's event loop runs hands its keys on in that loop.
        m_loopLevel = std::max(1, QThread::currentThread()->loopLevel());
        m_lastTyping = m_watch->lastTyped();
        acceptComposedLetters();
        m_retry.setInterval(HandOnRetryMs);
        connect(&m_retry, &QTimer::timeout, this, &Judge::handOn);
        qApp->installEventFilter(this);
        // Qt takes one handler at a time: a box asked inside another box leaves the outer one's.
        // Its structures are Qt's private ones, known only on the Qt the program was built with;
        // on another the keys for the window under the box are dropped, as Qt itself does.
        if (!QWindowSystemInterfacePrivate::eventHandler && RunningOnBuildQt())
            QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }

    ~Judge() override { removeHandler(); }

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent *event) override
    {
        return keptForBlockedWindow(event) || QWindowSystemEventHandler::sendEvent(event);
    }

    void boxClosed()
    {
        removeHandler();
        m_box = nullptr;
        if (m_kept.empty() || !m_window) {
            delete this;
            return;
        }
        m_closedAt = m_watch->now();
        // Judges whose keys wait (two boxes in one handler) hand them on in the order their boxes
        // closed: their retries, of one interval, fall due in that order.
        m_retry.start();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool key = isKeyEvent(event) || event->type() == QEvent::InputMethod;
        // The box can be seen from when it is shown: the display maps it then, while its activation
        // reaches a busy program later, after keys the user typed to answer it.
        if (m_box && watched == m_box && event->type() == QEvent::Show && !m_appearedAt)
            m_appearedAt = m_watch->now();
        if (!key || !watched->isWidgetType() || isHandedOn(event))
            return false;
        if (m_watch->queuedBehindEarlierKeys(watched, event))
            return true;
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        if (m_box && window == m_box) {
            if (!forField(event))
                return false;
        } else if (!m_window || window != m_window) {
            return false;
        } else if (m_box) {
            // While the box is open only an input method reaches the window under it: the letter it
            // composed of keys typed before the box showed.
            if (event->type() != QEvent::ShortcutOverride)
                keptAsTyped(event, m_watch->typedAt(event));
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

    void removeHandler()
    {
        if (QWindowSystemInterfacePrivate::eventHandler == this)
            QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this);
    }

    // The buttons of a box take no text, so an input method passes them the bare dead keys of an
    // accented letter. Letting them take it, the input method composes the letter, which is then
    // judged as one key typed.
    void acceptComposedLetters()
    {
        m_box->setAttribute(Qt::WA_InputMethodEnabled);
        const QList<QWidget *> parts = m_box->findChildren<QWidget *>();
        for (QWidget *part : parts)
            part->setAttribute(Qt::WA_InputMethodEnabled);
    }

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

    // Whether a key that reached the box was typed for the field under it: typed before the box
    // could be seen, or typing that was under way as it appeared and goes on before the user can
    // have read it (within TypingPauseMs of its appearance) or without a pause. Return, Enter and
    // Escape typed after it appeared answer it, as does any other key.
    bool forField(const QEvent *event)
    {
        if (event->type() == QEvent::KeyRelease) {
            const int identity = keyIdentity(static_cast<const QKeyEvent *>(event));
            return m_keptDown.remove(identity);
        }
        const qint64 typedAt = m_watch->typedAt(event);
        const bool modifier = event->type() != QEvent::InputMethod &&
                              isModifierKey(static_cast<const QKeyEvent *>(event)->key());
        bool field = false;
        if (!m_appearedAt || typedAt < *m_appearedAt) {
            field = true;
        } else if (!m_answering && !answersABox(event) && (typesOn(event) || modifier) && m_lastTyping) {
            field = typedAt - *m_appearedAt <= TypingPauseMs || typedAt - *m_lastTyping <= TypingPauseMs;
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

    // Typing for the window under the box: a caption's Alt+letter moves on there, as Tab does.
    bool typesOn(const QEvent *event) const { return isTyping(event) || isCaptionKeyOf(event, m_window); }

    // A key kept for the field goes on with the typing; a command (typed before the box showed)
    // ends it.
    void keptAsTyped(const QEvent *event, qint64 typedAt)
    {
        if (typesOn(event))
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

KeysThroughBox::KeysThroughBox(QWidget *box, QWidget *windowUnder) : m_judge(new Judge(box, windowUnder))
{
}

KeysThroughBox::~KeysThroughBox()
{
    m_judge->boxClosed();
}

} // namespace zorvaks
