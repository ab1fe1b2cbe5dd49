#pragma once
// Keys the display sends to a window that a modal window has just blocked.
//
// When a modal window opens (a message box the program asks, a window the user opened), Qt blocks
// the windows under it at once, but the display moves the keyboard into the new window only a
// little later, once it is mapped and focused. Keys typed in between still arrive for the window
// under it, and Qt drops keys for a blocked window before any event filter of the program sees
// them: a letter typed on just as a question opens would be gone. They are caught here, below the
// widget layer, as the display delivered them, and sent again, in the order typed, to the window
// that has the keyboard once it has moved (the new window, or the window under it if the modal
// window closed first). From there the program's own key handling takes them as typed keys.
//
// Only the X display is handled; elsewhere nothing is installed.
#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <deque>
#include <functional>

namespace zorvaks {

class BlockedWindowKeys : public QObject, public QAbstractNativeEventFilter {
public:
    // Sends a key event (the display's 32 bytes, addressed to `window`) back to the program
    // through the display.
    using Sender = std::function<void(quint32 window, const QByteArray &event)>;

    // Keys wait at most `longestWaitMs` after the window was blocked; a display that never moves
    // the keyboard gets them back then, and they go where they would have gone.
    BlockedWindowKeys(int longestWaitMs, Sender send, QObject *parent = nullptr);
    ~BlockedWindowKeys() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWindow *keyboardWindow(quint32 eventWindow) const;
    bool blocked(const QWindow *window) const;
    void sendWaitingKeys();

    int m_longestWaitMs;
    Sender m_send;
    std::deque<QByteArray> m_waiting;
    // Keys sent again and not yet back: keys typed after them wait behind them.
    int m_onTheirWay = 0;
    QElapsedTimer m_blockedSince;
    QTimer m_giveUp;
};

// Installs the catch for the X display; later calls and other displays do nothing.
void HoldKeysForBlockedWindows(int longestWaitMs);

} // namespace zorvaks
