#include "platform/blockedkeys.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace zorvaks {

namespace {

// Set in the unused last byte of a key event sent again, to know it when it comes back.
constexpr uint8_t SentAgainMark = 0x5a;
constexpr uint8_t SentEventBit = 0x80;

static_assert(sizeof(xcb_key_press_event_t) == 32, "the display's events are 32 bytes");

} // namespace

BlockedWindowKeys::BlockedWindowKeys(int longestWaitMs, Sender send, QObject *parent)
    : QObject(parent), m_longestWaitMs(longestWaitMs), m_send(std::move(send))
{
    m_giveUp.setSingleShot(true);
    connect(&m_giveUp, &QTimer::timeout, this, [this] {
        // Keys sent again that never came back (their window went meanwhile) hold nothing up.
        m_onTheirWay = 0;
        sendWaitingKeys();
    });
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::focusWindowChanged, this, &BlockedWindowKeys::sendWaitingKeys);
        app->installEventFilter(this);
        app->installNativeEventFilter(this);
    }
}

BlockedWindowKeys::~BlockedWindowKeys()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeNativeEventFilter(this);
}

bool BlockedWindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Qt tells each window when a modal window starts or stops blocking it.
    if (watched->isWindowType()) {
        if (event->type() == QEvent::WindowBlocked)
            m_blockedSince.start();
        else if (event->type() == QEvent::WindowUnblocked && !m_waiting.empty())
            // The modal window closed before the keyboard reached it: the keys go to the window
            // under it once that has the keyboard again.
            QMetaObject::invokeMethod(this, &BlockedWindowKeys::sendWaitingKeys, Qt::QueuedConnection);
    }
    return false;
}

bool BlockedWindowKeys::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    auto *key = static_cast<xcb_key_press_event_t *>(message);
    const uint8_t kind = key->response_type & ~SentEventBit;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
        return false;
    if ((key->response_type & SentEventBit) && key->pad0 == SentAgainMark) {
        if (m_onTheirWay > 0)
            --m_onTheirWay;
        return false;
    }
    // Keys typed after keys that wait, or after keys sent again and not yet back, follow them.
    if (m_waiting.empty() && m_onTheirWay == 0) {
        if (!blocked(keyboardWindow(key->event)) || !m_blockedSince.isValid()
            || m_blockedSince.elapsed() >= m_longestWaitMs)
            return false;
    }
    if (m_waiting.empty())
        m_giveUp.start(m_longestWaitMs);
    m_waiting.emplace_back(reinterpret_cast<const char *>(key), int(sizeof *key));
    sendWaitingKeys();
    return true;
}

// The window Qt delivers a key to: the one with the keyboard, or the one the key was typed into
// while none has it.
QWindow *BlockedWindowKeys::keyboardWindow(quint32 eventWindow) const
{
    if (QWindow *focus = QGuiApplication::focusWindow())
        return focus;
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow *window : windows)
        if (window->handle() && window->winId() == eventWindow)
            return window;
    return nullptr;
}

bool BlockedWindowKeys::blocked(const QWindow *window) const
{
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!window || !modal || window == modal || window->type() == Qt::Popup || window->type() == Qt::ToolTip)
        return false;
    return !modal->isAncestorOf(window, QWindow::IncludeTransients);
}

void BlockedWindowKeys::sendWaitingKeys()
{
    if (m_waiting.empty())
        return;
    QWindow *target = QGuiApplication::focusWindow();
    const bool gaveUp = !m_giveUp.isActive();
    if (!gaveUp && (!target || !target->isVisible() || blocked(target)))
        return;
    for (QByteArray &bytes : m_waiting) {
        auto *key = reinterpret_cast<xcb_key_press_event_t *>(bytes.data());
        if (target && target->handle())
            key->event = quint32(target->winId());
        key->pad0 = SentAgainMark;
        ++m_onTheirWay;
        m_send(key->event, bytes);
    }
    m_waiting.clear();
    m_giveUp.start(m_longestWaitMs);
}

void HoldKeysForBlockedWindows(int longestWaitMs)
{
    static QPointer<BlockedWindowKeys> installed;
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (installed || !x11)
        return;
    xcb_connection_t *connection = x11->connection();
    installed = new BlockedWindowKeys(
        longestWaitMs,
        [connection](quint32 window, const QByteArray &event) {
            xcb_send_event(connection, false, window, XCB_EVENT_MASK_NO_EVENT, event.constData());
            xcb_flush(connection);
        },
        app);
}

} // namespace zorvaks
