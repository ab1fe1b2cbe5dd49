// The window base: Return, the close box, Escape, the unsaved-changes question and the record slot.
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "framework/windowbase.h"
#include "closebox.h"
#include "recordingwindows.h"
#include "scriptedmessages.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QTest>
#include <QWindow>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// A window whose Return step is counted and may keep the window.
template <typename Base> class CountingWindow : public Base {
public:
    CountingWindow() { this->setObjectName(QStringLiteral("frmCounting")); }
    int returns = 0;
    bool letsGo = true;

protected:
    bool returnStep() override
    {
        ++returns;
        return letsGo;
    }
};

using DataWindow = CountingWindow<MainWindowBase>;
using Dialog = CountingWindow<DialogBase>;

// Shows a window at the place given and waits until it is the active window: the caller of the
// window shown next.
bool showActive(QWidget &window, const QRect &place)
{
    window.setGeometry(place);
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// The native window's size at the first move of the window once it shows.
class NativeSizeWhenPlaced : public QObject {
public:
    explicit NativeSizeWhenPlaced(QWidget *window) : QObject(window) { window->installEventFilter(this); }
    QSize size;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const auto *window = static_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show)
            m_shown = true;
        else if (event->type() == QEvent::Move && m_shown && !size.isValid())
            size = window->windowHandle()->size();
        return false;
    }

private:
    bool m_shown = false;
};

void showAndWait(QWidget *window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

// The buttons that Enter on the control named presses, in a window of a push button (not a
// default one), a picture button, a check box, a text box and, where asked, a default button.
template <typename Window> QString pressedByEnter(const QString &focused, Qt::Key key, bool withDefault)
{
    Window window;
    QWidget *host = &window;
    if constexpr (std::is_base_of_v<QMainWindow, Window>) {
        host = new QWidget;
        window.setCentralWidget(host);
    }
    auto *layout = new QVBoxLayout(host);
    QString pressed;
    const auto add = [&](QWidget *control, const QString &name) {
        control->setObjectName(name);
        layout->addWidget(control);
        if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            button->setText(name);
            QObject::connect(button, &QAbstractButton::clicked, button, [&pressed, name] { pressed += name; });
        }
    };
    auto *push = new QPushButton;
    push->setAutoDefault(false);
    add(push, QStringLiteral("push"));
    add(new QToolButton, QStringLiteral("tool"));
    add(new QCheckBox, QStringLiteral("check"));
    add(new QLineEdit, QStringLiteral("text"));
    if (withDefault) {
        auto *byDefault = new QPushButton;
        byDefault->setDefault(true);
        add(byDefault, QStringLiteral("default"));
    }
    if (!showActive(window, QRect(100, 100, 300, 200)))
        return QStringLiteral("not shown");
    host->findChild<QWidget *>(focused)->setFocus();
    QTest::keyClick(QApplication::focusWidget(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    return pressed;
}

} // namespace

class TestWindowBase : public QObject {
    Q_OBJECT

    ScriptedMessages *m_messages = nullptr;
    RecordingWindows *m_windows = nullptr;

private slots:
    void init()
    {
        m_messages = new ScriptedMessages;
        m_windows = new RecordingWindows;
        ResetFrameworkGlobals();
        gFrameworkPauses = {0, 0};
    }
    void cleanup()
    {
        delete m_windows;
        delete m_messages;
    }

    // A window opens over the window that called it, each time it is shown, whatever place the
    // set-up gave it; over its caller even when the caller hid itself meanwhile.
    void opensOverItsCaller()
    {
        QWidget caller;
        QVERIFY(showActive(caller, QRect(300, 200, 400, 300)));
        DataWindow window;
        // Wherever the set-up put it.
        window.setGeometry(0, 0, 200, 150);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.geometry().center(), caller.geometry().center());

        window.hide();
        QWidget other;
        QVERIFY(showActive(other, QRect(20, 30, 300, 250)));
        window.show();
        QCOMPARE(window.geometry().center(), other.geometry().center());

        // The caller hides before the window shows (as the main window does behind the MP3
        // folders window): no window is active, and the window still opens over its caller.
        window.hide();
        other.hide();
        caller.hide();
        QApplication::setActiveWindow(nullptr);
        window.show();
        QCOMPARE(window.geometry().center(), caller.geometry().center());
    }

    // A window whose layout needs more room than the size it was set up at grows to it as it shows:
    // it is centred at that size, and the display keeps it (its native window is not left at the
    // smaller size, which would cut the window and put it off its caller's middle).
    void opensOverItsCallerAtTheSizeItsLayoutNeeds()
    {
        QWidget caller;
        QVERIFY(showActive(caller, QRect(40, 30, 700, 500)));
        DataWindow window;
        auto *content = new QWidget(&window);
        content->setMinimumSize(480, 300);
        window.setCentralWidget(content);
        window.resize(200, 150);
        window.winId();
        // The size the display holds for the window when it is placed (a display may later report
        // back a size it was told before, and the window takes it).
        NativeSizeWhenPlaced placing(&window);
        window.show();
        QVERIFY(window.width() >= 480);
        QCOMPARE(placing.size, window.size());
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        QTRY_COMPARE(window.geometry().center(), caller.geometry().center());
    }

    // A data window's close box with unsaved changes: No keeps the window with its changes,
    // Yes lets it close and unload.
    void closeBoxAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::newRow("No keeps the window") << int(vbNo) << false;
        QTest::newRow("Yes closes it") << int(vbYes) << true;
    }
    void closeBoxAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, closes);
        DataWindow window;
        window.frame().setAsksAboutChanges(true);
        window.frame().setCloseBox(WindowFrame::CloseBox::KeepsWindow);
        showAndWait(&window);
        gDataChanged = true;
        m_messages->answer(answer);

        ClickCloseBox(&window);
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().defaultAnswer(), int(vbNo));
        QCOMPARE(window.isVisible(), !closes);
        QCOMPARE(window.returns, closes ? 1 : 0);
        QCOMPARE(m_windows->unloaded, closes ? QStringList{"frmCounting"} : QStringList{});
        QCOMPARE(gDataChanged, !closes);
    }

    // What a close box does when Return leaves the window loaded, and Escape in a dialog.
    void leavingWhenReturnKeepsTheWindow_data()
    {
        QTest::addColumn<int>("closeBox");
        QTest::addColumn<bool>("escape");
        QTest::addColumn<int>("returns");
        QTest::addColumn<bool>("unloaded");
        using C = WindowFrame::CloseBox;
        QTest::newRow("close box, closes anyway") << int(C::ClosesAnyway) << false << 1 << true;
        QTest::newRow("close box, keeps the window") << int(C::KeepsWindow) << false << 1 << false;
        QTest::newRow("close box, unloads at once") << int(C::UnloadsAtOnce) << false << 0 << true;
        QTest::newRow("Escape runs Return only") << int(C::ClosesAnyway) << true << 1 << false;
    }
    void leavingWhenReturnKeepsTheWindow()
    {
        QFETCH(int, closeBox);
        QFETCH(bool, escape);
        QFETCH(int, returns);
        QFETCH(bool, unloaded);
        Dialog dialog;
        dialog.letsGo = false;
        dialog.frame().setCloseBox(WindowFrame::CloseBox(closeBox));
        showAndWait(&dialog);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            ClickCloseBox(&dialog);
        QCOMPARE(dialog.returns, returns);
        QCOMPARE(dialog.frame().unloaded(), unloaded);
        QCOMPARE(m_windows->unloaded.size(), unloaded ? 1 : 0);
        QCOMPARE(dialog.isVisible(), !unloaded);
    }

    // A dialog its caller owns (on the stack here) ends rejected by Escape, the close box and
    // Return, and stays loaded for the caller to read.
    void callerOwnedDialogEndsRejected_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Escape") << 0;
        QTest::newRow("close box") << 1;
        QTest::newRow("Return") << 2;
    }
    void callerOwnedDialogEndsRejected()
    {
        QFETCH(int, way);
        CallerOwnedDialog dialog;
        dialog.setObjectName(QStringLiteral("frmOwned"));
        showAndWait(&dialog);
        int result = -1;
        QObject::connect(&dialog, &QDialog::finished, [&result](int r) { result = r; });
        if (way == 0)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (way == 1)
            ClickCloseBox(&dialog);
        else
            dialog.Return();
        QCOMPARE(result, int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        QVERIFY(!dialog.frame().unloaded());
        QVERIFY(m_windows->unloaded.isEmpty());
    }

    // The program's own close (ending the program unloads every window) asks nothing and runs no
    // Return; Return that lets the window go unloads it once.
    void programCloseSkipsReturn()
    {
        DataWindow window;
        window.frame().setAsksAboutChanges(true);
        window.frame().setCloseBox(WindowFrame::CloseBox::KeepsWindow);
        showAndWait(&window);
        gDataChanged = true;
        QVERIFY(window.close());
        QCOMPARE(window.returns, 0);
        QVERIFY(m_messages->boxes.isEmpty());

        Dialog dialog;
        showAndWait(&dialog);
        dialog.Return();
        QCOMPARE(dialog.returns, 1);
        QCOMPARE(m_windows->unloaded, QStringList{"frmCounting"});
    }

    // Enter on a focused button presses it, in a dialog and in a main window alike; elsewhere
    // it is the window's (a dialog's default button).
    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("dialog push button") << true << "push" << int(Qt::Key_Return) << "push";
        QTest::newRow("dialog push button, keypad") << true << "push" << int(Qt::Key_Enter) << "push";
        QTest::newRow("dialog picture button") << true << "tool" << int(Qt::Key_Return) << "tool";
        QTest::newRow("dialog check box") << true << "check" << int(Qt::Key_Return) << "default";
        QTest::newRow("dialog text box") << true << "text" << int(Qt::Key_Return) << "default";
        QTest::newRow("main window push button") << false << "push" << int(Qt::Key_Return) << "push";
        QTest::newRow("main window picture button") << false << "tool" << int(Qt::Key_Enter) << "tool";
        QTest::newRow("main window check box") << false << "check" << int(Qt::Key_Return) << "";
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(bool, dialog);
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        const QString result = dialog ? pressedByEnter<Dialog>(focused, Qt::Key(key), true)
                                      : pressedByEnter<DataWindow>(focused, Qt::Key(key), false);
        QCOMPARE(result, pressed);
    }

    // A window that works in the caller's slot puts the caller's state back when it unloads.
    void callerSlotStateComesBack()
    {
        gFormIndex = FormIndexTracks;
        gRecordMode[FormIndexTracks] = RecordModeModify;
        gDataChanged = true;
        Dialog dialog;
        QCOMPARE(dialog.recordSlot(), int(FormIndexTracks));
        dialog.frame().slot().saveCallerState();
        dialog.frame().slot().setMode(RecordModeView);
        gDataChanged = false;
        gFormIndex = FormIndexCD;
        dialog.Return();
        QCOMPARE(gFormIndex, int(FormIndexTracks));
        QCOMPARE(gRecordMode[FormIndexTracks], int(RecordModeModify));
        QVERIFY(gDataChanged);
    }
};

ZV_TEST_MAIN(TestWindowBase)
#include "tst_windowbase.moc"
