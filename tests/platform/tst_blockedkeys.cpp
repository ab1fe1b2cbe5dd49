// Keys the X display delivers for a window that a modal window has just blocked. The display's
// events are made here as it sends them, and what would go back to it is recorded.
#include "platform/blockedkeys.h"
#include "testmain.h"

#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <xcb/xcb.h>

using namespace zorvaks;

namespace {

constexpr int LongestWaitMs = 300;

struct SentKey {
    quint32 window;
    uint8_t kind;
    uint8_t keycode;
};

xcb_key_press_event_t keyEvent(uint8_t kind, uint8_t keycode, const QWindow &window)
{
    xcb_key_press_event_t key{};
    key.response_type = kind;
    key.detail = keycode;
    key.event = quint32(window.winId());
    key.same_screen = 1;
    return key;
}

// The filter with a display that records what it is sent, over a window that has the keyboard.
struct FakeDisplay {
    QList<SentKey> sent;
    QList<QByteArray> sentEvents;
    BlockedWindowKeys keys{LongestWaitMs, [this](quint32 window, const QByteArray &event) {
                               const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event.constData());
                               sent.append({window, key->response_type, key->detail});
                               sentEvents.append(event);
                           }};
    QWindow main;

    FakeDisplay()
    {
        main.resize(300, 200);
        main.show();
        main.requestActivate();
        if (!QTest::qWaitForWindowActive(&main))
            qWarning("the window did not become active");
    }

    // A key as the display delivers it: whether the filter took it.
    bool deliver(uint8_t kind, uint8_t keycode, const QWindow &window)
    {
        auto key = keyEvent(kind, keycode, window);
        return keys.nativeEventFilter("xcb_generic_event_t", &key, nullptr);
    }

    // The keys sent again come back from the display, marked as sent.
    void comeBack()
    {
        for (QByteArray &event : sentEvents) {
            event[0] = char(event[0] | 0x80);
            QVERIFY(!keys.nativeEventFilter("xcb_generic_event_t", event.data(), nullptr));
        }
        sentEvents.clear();
    }
};

} // namespace

class TestBlockedKeys : public QObject {
    Q_OBJECT
private slots:
    void keysTypedAsAModalWindowOpensReachItInOrder()
    {
        FakeDisplay display;
        // Nothing modal: keys pass as they came.
        QVERIFY(!display.deliver(XCB_KEY_PRESS, 38, display.main));
        QVERIFY(!display.deliver(XCB_KEY_RELEASE, 38, display.main));

        QWindow box;
        box.setModality(Qt::ApplicationModal);
        box.resize(200, 100);
        box.show();
        box.requestActivate();
        // Blocked, while the keyboard is still on its way to the box: the keys wait.
        QCOMPARE(QGuiApplication::focusWindow(), &display.main);
        QVERIFY(display.deliver(XCB_KEY_PRESS, 39, display.main));
        QVERIFY(display.deliver(XCB_KEY_RELEASE, 39, display.main));
        QVERIFY(display.sent.isEmpty());

        // The keyboard arrives: they go to the box, in the order typed.
        QTRY_COMPARE(QGuiApplication::focusWindow(), &box);
        const auto boxId = quint32(box.winId());
        QCOMPARE(display.sent.size(), 2);
        QCOMPARE(display.sent[0].window, boxId);
        QCOMPARE(display.sent[0].kind, uint8_t(XCB_KEY_PRESS));
        QCOMPARE(display.sent[0].keycode, uint8_t(39));
        QCOMPARE(display.sent[1].kind, uint8_t(XCB_KEY_RELEASE));

        // A key typed into the box before those are back follows them.
        QVERIFY(display.deliver(XCB_KEY_PRESS, 40, box));
        QCOMPARE(display.sent.size(), 3);
        QCOMPARE(display.sent[2].window, boxId);
        QCOMPARE(display.sent[2].keycode, uint8_t(40));

        // Once all are back, keys pass again.
        display.comeBack();
        QVERIFY(!display.deliver(XCB_KEY_RELEASE, 40, box));
        QCOMPARE(display.sent.size(), 3);
    }

    void keysGoBackToTheWindowWhenTheModalWindowClosesFirst()
    {
        FakeDisplay display;
        auto box = std::make_unique<QWindow>();
        box->setModality(Qt::ApplicationModal);
        box->show();
        QVERIFY(display.deliver(XCB_KEY_PRESS, 41, display.main));
        box.reset();
        QTRY_COMPARE(display.sent.size(), 1);
        QCOMPARE(display.sent[0].window, quint32(display.main.winId()));
        QCOMPARE(display.sent[0].keycode, uint8_t(41));
    }

    void keysWaitNoLongerThanTheLongestWait()
    {
        // The keyboard never leaves the blocked window: the keys go back to the display after the
        // longest wait and go where they would have gone.
        FakeDisplay display;
        // The one kind of window the test display does not give the keyboard.
        QWindow box;
        box.setFlags(Qt::ToolTip);
        box.setModality(Qt::ApplicationModal);
        box.show();
        QVERIFY(display.deliver(XCB_KEY_PRESS, 42, display.main));
        QTest::qWait(LongestWaitMs / 2);
        QVERIFY(display.sent.isEmpty());
        QTRY_COMPARE(display.sent.size(), 1);
        QCOMPARE(display.sent[0].keycode, uint8_t(42));
        // Keys for a window blocked that long pass untouched.
        display.comeBack();
        QTest::qWait(LongestWaitMs);
        QVERIFY(!display.deliver(XCB_KEY_PRESS, 43, display.main));
    }
};

ZV_TEST_MAIN(TestBlockedKeys)
#include "tst_blockedkeys.moc"
