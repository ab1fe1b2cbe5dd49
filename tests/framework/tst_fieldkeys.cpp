#include "core/appglobals.h"
#include "core/registry.h"
#include "framework/combosearch.h"
#include "framework/fieldevents.h"
#include "framework/fieldkeys.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/statusbar.h"
#include "framework/windowsetup.h"
#include "platform/qtmessages.h"
#include "entrywindow.h"
#include "keyboardtypist.h"
#include "rowshard.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QAction>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QInputMethodEvent>
#include <QThread>
#include <QTimer>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QTest>
#include <optional>

using namespace zorvaks;
using zorvaks::test::EntryWindow;
using zorvaks::test::KeyboardTypist;
using zorvaks::test::MessageBoxUser;
using zorvaks::test::TestProgramFolder;

namespace {

QComboBox *comboOf(QWidget *parent, const QStringList &texts, const QList<int> &keys = {})
{
    auto *combo = new QComboBox(parent);
    for (qsizetype i = 0; i < texts.size(); ++i)
        combo->addItem(texts.at(i), keys.value(i, int(i)));
    combo->setCurrentIndex(-1);
    return combo;
}

// Sees every event of the application before the filters installed earlier.
class AppEventWatch : public QObject {
public:
    explicit AppEventWatch(std::function<void(QObject *, QEvent *)> watch) : m_watch(std::move(watch))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        m_watch(watched, event);
        return false;
    }

private:
    std::function<void(QObject *, QEvent *)> m_watch;
};

// Fields wired by their window's own class, as the data windows wire theirs; each notes in *left
// that it was left.
class FieldsWindow : public QWidget {
    Q_OBJECT
public:
    explicit FieldsWindow(QStringList *left)
    {
        auto *layout = new QVBoxLayout(this);
        auto *router = new FieldEventRouter(this);
        for (const QString &name : {QStringLiteral("first"), QStringLiteral("second")}) {
            auto *box = new QLineEdit(this);
            box->setObjectName(name);
            layout->addWidget(box);
            router->onLostFocus(box, [left, name] { *left << name; });
        }
    }
};

// A window built on one that wires its fields.
class DerivedFieldsWindow : public FieldsWindow {
    Q_OBJECT
public:
    using FieldsWindow::FieldsWindow;
};

// What the leave of PressWindow's box does with the keyboard.
enum class Leave {
    Tidies,            // upper-cases the entry
    Refuses,           // puts the keyboard back in the box
    RefusesOnArrival,  // the same, once the keyboard has arrived where it went
    AsksThenTidies,    // asks a question (the user answers it), then upper-cases
};

// A box, a button "&Go" and a check box reached by its caption "&Tick", wired as the data windows
// wire their fields; the box's leave and each press note what they see, in order.
struct PressWindow {
    QWidget window;
    QLineEdit *box = new QLineEdit(&window);
    QPushButton *go = new QPushButton(QStringLiteral("&Go"), &window);
    QCheckBox *tick = new QCheckBox(&window);
    FieldEventRouter *router = new FieldEventRouter(&window);
    QStringList happened;

    explicit PressWindow(Leave leave)
    {
        auto *layout = new QVBoxLayout(&window);
        auto *caption = new QLabel(QStringLiteral("&Tick"), &window);
        caption->setBuddy(tick);
        for (QWidget *control : std::initializer_list<QWidget *>{box, go, caption, tick})
            layout->addWidget(control);
        QObject::connect(go, &QPushButton::clicked, &window, [this] { happened << "go " + box->text(); });
        QObject::connect(tick, &QCheckBox::clicked, &window, [this] { happened << "tick " + box->text(); });
        router->onLostFocus(box, [this, leave] {
            happened << "left " + box->text();
            switch (leave) {
            case Leave::Tidies:
                box->setText(box->text().toUpper());
                break;
            case Leave::Refuses:
                box->setFocus(Qt::OtherFocusReason);
                break;
            case Leave::RefusesOnArrival:
                QMetaObject::invokeMethod(
                    &window, [this] { box->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
                break;
            case Leave::AsksThenTidies:
                happened << "answered " + QString::number(QtMessages().msgBox(QStringLiteral("Sure?"), vbOKCancel, {}));
                box->setText(box->text().toUpper());
                break;
            }
        });
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        box->setFocus(Qt::TabFocusReason);
    }
};

} // namespace

class TestFieldKeys : public QObject {
    Q_OBJECT

    double m_now = 0;
    // The key press gap is read from the registry files of this folder.
    std::unique_ptr<TestProgramFolder> m_folder;

private slots:
    void init()
    {
        // Many rows type at a user's pace: the rows are dealt out to tests that run side by side.
        if (!test::NextRowIsThisShards())
            QSKIP("run by another part of this test");
        m_folder = std::make_unique<TestProgramFolder>();
        SetRegistryFile(HKEY_LOCAL_MACHINE, m_folder->filePath(QStringLiteral("machine.ini")));
        SetRegistryFile(HKEY_CURRENT_USER, m_folder->filePath(QStringLiteral("user.ini")));
        ResetFrameworkGlobals();
        m_now = 100;
        SetSearchClock([this] { return m_now; });
    }
    void cleanup()
    {
        SetSearchClock({});
        m_folder.reset();
    }

    void incrementalSearch_data()
    {
        QTest::addColumn<QList<double>>("times");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("selected");
        QTest::newRow("within the gap") << QList<double>{0, 0.5} << "be"
                                        << "Beatles";
        QTest::newRow("after the gap") << QList<double>{0, 1.0} << "be"
                                       << "Elgar";
        QTest::newRow("no match keeps the selection") << QList<double>{0, 0.2, 0.4} << "bex"
                                                      << "Beatles";
        QTest::newRow("letter case ignored") << QList<double>{0, 0.1, 0.2} << "BEE"
                                             << "Beethoven";
        QTest::newRow("new search after a miss") << QList<double>{0, 5} << "zb"
                                                 << "Bach";
    }
    void incrementalSearch()
    {
        QFETCH(QList<double>, times);
        QFETCH(QString, keys);
        QFETCH(QString, selected);
        QWidget window;
        QComboBox *combo = comboOf(&window, {"Bach", "Beatles", "Beethoven", "Elgar"});
        for (qsizetype i = 0; i < keys.size(); ++i) {
            m_now = 100 + times.at(i);
            int keyCode = keys.at(i).unicode();
            ComboKeyPress(combo, keyCode);
            QCOMPARE(keyCode, 0);
        }
        QCOMPARE(combo->currentText(), selected);
    }

    void keyPressTimeIsAUserSettingOfOneSecond()
    {
        const auto userValue = [] {
            QString text;
            ReadRegistryValue(HKEY_CURRENT_USER, InstallationKey(), QStringLiteral("Key Press Time"), text);
            return text;
        };
        int value = 0;
        QCOMPARE(KeyPressTime(value), 1);
        QCOMPARE(userValue(), QStringLiteral("1"));
        value = 3;
        QCOMPARE(KeyPressTime(value), 3);
        value = 0;
        QCOMPARE(KeyPressTime(value), 3);
        // The installer's value for the machine comes first.
        QFile machine(RegistryFile(HKEY_LOCAL_MACHINE));
        QVERIFY(machine.open(QIODevice::WriteOnly));
        machine.write("[" + InstallationKey().toUtf8() + "]\nKey%20Press%20Time=2\n");
        machine.close();
        QCOMPARE(KeyPressTime(value), 2);
    }

    void anotherComboStartsAFreshSearch()
    {
        QWidget window;
        QComboBox *first = comboOf(&window, {"Bach", "Beatles"});
        QComboBox *second = comboOf(&window, {"Elgar", "Enya"});
        int key = 'b';
        ComboKeyPress(first, key);
        m_now += 0.1;
        key = 'e';
        ComboKeyPress(second, key);
        QCOMPARE(first->currentText(), QStringLiteral("Bach"));
        QCOMPARE(second->currentText(), QStringLiteral("Elgar"));
    }

    void comboKeysThroughTheWindow()
    {
        // The keys reach the combo box as the user types them.
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QComboBox *combo = comboOf(&window, {"Bach", "Beatles", "Elgar"});
        auto *next = new QLineEdit(&window);
        layout->addWidget(combo);
        layout->addWidget(next);
        auto *router = new FieldEventRouter(&window);
        router->routeComboKeys(combo);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        combo->setFocus();
        QTest::keyClicks(combo, QStringLiteral("bea"));
        QCOMPARE(combo->currentText(), QStringLiteral("Beatles"));
        QTest::keyClick(combo, Qt::Key_Return);
        QVERIFY(next->hasFocus());
    }

    void enterAndBackspaceInTextFields()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLineEdit(&window);
        auto *second = new QLineEdit(&window);
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();

        int key = 13;
        FieldKeyPress(key, first);
        QCOMPARE(key, 0);
        QVERIFY(second->hasFocus());

        second->setText(QStringLiteral("abcd"));
        second->setCursorPosition(3);
        key = 8;
        FieldKeyPress(key, second);
        QCOMPARE(key, 0);
        QCOMPARE(second->text(), QStringLiteral("abd"));
        QCOMPARE(second->cursorPosition(), 2);

        second->setCursorPosition(0);
        key = 8;
        FieldKeyPress(key, second);
        QCOMPARE(key, 8);
        QCOMPARE(second->text(), QStringLiteral("abd"));

        key = 'x';
        FieldKeyPress(key, second);
        QCOMPARE(key, int('x'));
    }

    void keysTypedWhileAFieldIsEnteredLand_data()
    {
        QTest::addColumn<int>("queued"); // keys the display server holds while the program is busy
        QTest::addColumn<int>("spacing"); // milliseconds between the keys typed after them
        QTest::newRow("Tab and a word queued during the pauses") << 5 << 60;
        QTest::newRow("typed 60 ms apart") << 0 << 60;
        QTest::newRow("typed 100 ms apart") << 0 << 100;
        QTest::newRow("typed 200 ms apart") << 0 << 200;
        QTest::newRow("everything queued at once") << 15 << 0;
    }
    void keysTypedWhileAFieldIsEnteredLand()
    {
        QFETCH(int, queued);
        QFETCH(int, spacing);
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        KeyboardTypist::type(QStringLiteral("\tLena Okafor\t2\x13"), queued, spacing);
        QTRY_COMPARE(entry.saved, (QStringList{"Lena Okafor", "2"}));
        QVERIFY(entry.discs->hasFocus());
        QCOMPARE(entry.label->text(), QStringLiteral("Lena Okafor"));
        QCOMPARE(entry.conductor->text(), QStringLiteral("Old Conductor"));
    }

    void shortcutTypedWhileWaitingKeysAreHandedOnWaitsForThem()
    {
        // Ctrl+S arrives while the program leaves the label for a Tab that waited: the keys that
        // waited behind that Tab are typed before the save.
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        entry.router->onLostFocus(entry.label, [] { KeyboardTypist::type(QStringLiteral("\x13"), 1, 0); });
        KeyboardTypist::type(QStringLiteral("\tLena\t2"), 7, 0);
        QTRY_COMPARE(entry.saved, (QStringList{"Lena", "2"}));
    }

    void keysTypedWhileAHandlerYieldsWaitForIt()
    {
        // A command that yields (its status text) before it puts the keyboard in a field: the
        // keys typed meanwhile are not taken inside the yield, where they would reach the field
        // it leaves, but after the command, in the field it entered.
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        auto *newRow = new QAction(&entry.window);
        newRow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
        entry.window.addAction(newRow);
        QObject::connect(newRow, &QAction::triggered, &entry.window, [&entry] {
            ShowStatus(&entry.window, QStringLiteral("Dataset is Empty"));
            entry.label->setFocus(Qt::OtherFocusReason);
            entry.label->clear();
        });
        KeyboardTypist::type(QStringLiteral("\x0e" "2021-03-05\t2\x13"), 4, 40);
        QTRY_COMPARE(entry.saved, (QStringList{"2021-03-05", "2"}));
        QCOMPARE(entry.conductor->text(), QStringLiteral("Old Conductor"));
    }

    void typingOnThroughAQuestionLandsInTheField_data()
    {
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("pauseAfterTab");
        QTest::addColumn<int>("busyMs");
        QTest::addColumn<QString>("stored");
        QTest::newRow("100 ms a key") << 100 << "Night Train Blues" << 100 << 0 << "Night Train Blues";
        QTest::newRow("150 ms a key") << 150 << "Night Train Blues" << 150 << 0 << "Night Train Blues";
        QTest::newRow("200 ms a key") << 200 << "Night Train Blues" << 200 << 0 << "Night Train Blues";
        // Without an input method the field takes the bare dead key for nothing; it is typing all
        // the same, and the letters after it are the field's too.
        QTest::newRow("a dead key among the letters") << 150 << QString::fromUtf8("Caf\u00b4e Bleu") << 150 << 0
                                                      << "Cafe Bleu";
        // A character beyond the first 65,536 (an emoji) is a letter like any other.
        QTest::newRow("an emoji among the letters") << 150 << QString::fromUtf8("Rock \U0001F3B8 On") << 150 << 0
                                                    << QString::fromUtf8("Rock \U0001F3B8 On");
        // The question shows 0.6 s after Tab, and the title is begun 0.6 s later still: the user
        // cannot have read it yet.
        QTest::newRow("begun after a pause at the field change") << 150 << "Quiet Hours" << 1200 << 600
                                                                 << "Quiet Hours";
    }
    void typingOnThroughAQuestionLandsInTheField()
    {
        // Tab out of the conductor opens a question while the user types on into the label: the
        // typing goes on before the user can have read it, or without a pause, so it is the
        // label's, blanks and all, and does not answer the question. Once the typist stops, the key
        // typed after reading answers it.
        QFETCH(int, spacing);
        QFETCH(QString, typed);
        QFETCH(int, pauseAfterTab);
        QFETCH(int, busyMs);
        QFETCH(QString, stored);
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        MessageBoxUser user(QChar(0x1b)); // Escape: Cancel
        int answer = 0;
        entry.askOnLeavingConductor(&answer, busyMs);
        KeyboardTypist::type(QLatin1Char('\t') + typed, 0, spacing, 1, pauseAfterTab);
        QTRY_COMPARE(user.answered, 1);
        QTRY_COMPARE(entry.label->text(), stored);
        QCOMPARE(answer, int(vbCancel));
        QVERIFY(entry.label->hasFocus());
    }

    void aCaptionsAltLetterTypedOnThroughAQuestionMovesOn()
    {
        // Tab out of the conductor opens a question while the user types on: the label, the discs
        // caption's Alt+D and the discs, before the user can have read the question. Alt+D moves
        // on as Tab does, so those keys are the fields'; the key typed after reading answers.
        EntryWindow entry;
        auto *caption = new QLabel(QStringLiteral("&Discs"), &entry.window);
        caption->setBuddy(entry.discs);
        entry.window.layout()->addWidget(caption);
        caption->show();
        QTRY_VERIFY(entry.conductor->hasFocus());
        MessageBoxUser user(QChar(0x1b)); // Escape: Cancel
        int answer = 0;
        entry.askOnLeavingConductor(&answer);
        KeyboardTypist::type(QStringLiteral("\tLena") + KeyboardTypist::altLetter('d') + QLatin1Char('2'), 0, 100);
        QTRY_COMPARE(user.answered, 1);
        QTRY_COMPARE(entry.discs->text(), QStringLiteral("2"));
        QCOMPARE(entry.label->text(), QStringLiteral("Lena"));
        QCOMPARE(answer, int(vbCancel));
        QVERIFY(entry.discs->hasFocus());
    }

    // A button pressed by its Alt+letter (its own or its caption's) or by a click takes the
    // keyboard first, so the field's leave runs before the command and sees the entry as typed;
    // a leave that keeps the keyboard stops the command.
    void aPressedButtonLeavesTheFieldFirst_data()
    {
        QTest::addColumn<int>("leave");
        QTest::addColumn<QString>("press"); // g: Alt+G, t: the caption's Alt+T, click: the mouse on Go
        QTest::addColumn<QStringList>("happened");
        QTest::addColumn<bool>("kept"); // the keyboard stays in the box
        const int tidies = int(Leave::Tidies), refuses = int(Leave::Refuses);
        const int refusesOnArrival = int(Leave::RefusesOnArrival), asks = int(Leave::AsksThenTidies);
        QTest::newRow("Alt+G") << tidies << "g" << QStringList{"left abc", "go ABC"} << false;
        QTest::newRow("the check box's caption, Alt+T") << tidies << "t" << QStringList{"left abc", "tick ABC"}
                                                        << false;
        QTest::newRow("Alt+G, a question on leaving")
            << asks << "g" << QStringList{"left abc", "answered 1", "go ABC"} << false;
        QTest::newRow("Alt+G, refused") << refuses << "g" << QStringList{"left abc"} << true;
        QTest::newRow("Alt+T, refused") << refuses << "t" << QStringList{"left abc"} << true;
        QTest::newRow("Alt+G, refused once the keyboard arrived")
            << refusesOnArrival << "g" << QStringList{"left abc"} << true;
        QTest::newRow("a click") << tidies << "click" << QStringList{"left abc", "go ABC"} << false;
        QTest::newRow("a click, refused") << refuses << "click" << QStringList{"left abc"} << true;
        QTest::newRow("a click, refused once the keyboard arrived")
            << refusesOnArrival << "click" << QStringList{"left abc"} << true;
    }
    void aPressedButtonLeavesTheFieldFirst()
    {
        QFETCH(int, leave);
        QFETCH(QString, press);
        QFETCH(QStringList, happened);
        QFETCH(bool, kept);
        PressWindow pressing{Leave(leave)};
        QTRY_VERIFY(pressing.box->hasFocus());
        MessageBoxUser user(QLatin1Char('\r'));
        const bool click = press == QStringLiteral("click");
        KeyboardTypist::type(QStringLiteral("abc") + (click ? QString() : QString(KeyboardTypist::altLetter(press.at(0).toLatin1()))),
                             0, 100);
        if (click) {
            QTRY_COMPARE(pressing.box->text(), QStringLiteral("abc"));
            // Pressed and released a moment later, as a hand does.
            QTest::mousePress(pressing.go, Qt::LeftButton);
            QTest::qWait(100);
            QTest::mouseRelease(pressing.go, Qt::LeftButton);
        }
        QTRY_COMPARE(pressing.happened, happened);
        QTRY_COMPARE(pressing.box->hasFocus(), kept);
        QCOMPARE(pressing.tick->isChecked(), happened.last().startsWith(QStringLiteral("tick")));
        // Nothing runs later.
        QTest::qWait(200);
        QCOMPARE(pressing.happened, happened);
    }

    void returnOrEscapeAnswersTheBoxWhileTypingGoesOn_data()
    {
        QTest::addColumn<QString>("answerKey");
        QTest::addColumn<int>("answer");
        QTest::newRow("Return") << "\r" << int(vbOK);
        QTest::newRow("Escape") << "\x1b" << int(vbCancel);
    }
    void returnOrEscapeAnswersTheBoxWhileTypingGoesOn()
    {
        // Return and Escape typed 0.3 s after the question appeared answer it, though the typing
        // that went on into the label is kept.
        QFETCH(QString, answerKey);
        QFETCH(int, answer);
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        int answered = 0;
        entry.askOnLeavingConductor(&answered);
        KeyboardTypist::type(QStringLiteral("\tNight") + answerKey, 0, 100, 6, 300);
        QTRY_COMPARE(answered, answer);
        QTRY_COMPARE(entry.label->text(), QStringLiteral("Night"));
        QVERIFY(entry.label->hasFocus());
    }

    void aKeyWhenNoTypingIsUnderWayAnswersTheBox_data()
    {
        QTest::addColumn<QString>("answerKey");
        QTest::addColumn<int>("afterMs");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("button"); // a button that runs the command, pressed by Alt+Q
        QTest::addColumn<bool>("takesKeyboard"); // the button takes the keyboard when pressed
        QTest::newRow("Enter 300 ms after") << "\r" << 300 << 1 << int(vbYes) << "" << false;
        QTest::newRow("N 200 ms after") << "n" << 200 << 1 << int(vbNo) << "" << false;
        QTest::newRow("Y 50 ms after") << "y" << 50 << 1 << int(vbYes) << "" << false;
        // The letter that answered the first question is a command too: the second question,
        // straight after it, takes the next letter as its answer.
        QTest::newRow("N 200 ms after each of two questions") << "n" << 200 << 2 << int(vbNo) << "" << false;
        // Alt and a letter that presses a button, its own or its caption's, is a command.
        QTest::newRow("N 200 ms after a button's Alt+letter") << "n" << 200 << 1 << int(vbNo) << "&Quit" << false;
        QTest::newRow("N 200 ms after a button caption's Alt+letter")
            << "n" << 200 << 1 << int(vbNo) << "caption" << false;
        QTest::newRow("N 200 ms after the Alt+letter of a button that takes the keyboard")
            << "n" << 200 << 1 << int(vbNo) << "&Quit" << true;
        QTest::newRow("N 200 ms after the caption's Alt+letter of a button that takes the keyboard")
            << "n" << 200 << 1 << int(vbNo) << "caption" << true;
    }
    void aKeyWhenNoTypingIsUnderWayAnswersTheBox()
    {
        // "123" typed, then a command (Ctrl+Q, or a button's Alt+Q) that asks a question: the
        // command ended the typing, so the next key answers the box however soon it follows.
        QFETCH(QString, answerKey);
        QFETCH(int, afterMs);
        QFETCH(int, questions);
        QFETCH(int, answer);
        QFETCH(QString, button);
        QFETCH(bool, takesKeyboard);
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        QList<int> answers;
        QAction *quit = entry.askOnCtrlQ(&answers, questions);
        QWidget *keyboardAfter = entry.conductor;
        if (!button.isEmpty()) {
            auto *quitButton = new QPushButton(button == QStringLiteral("caption") ? QString() : button, &entry.window);
            connect(quitButton, &QPushButton::clicked, quit, &QAction::trigger);
            // Pressed, it leaves the keyboard where it was, as a tool button does; else the
            // keyboard goes to it, the conductor left, before the command.
            if (takesKeyboard)
                keyboardAfter = quitButton;
            else
                quitButton->setFocusPolicy(Qt::NoFocus);
            entry.window.layout()->addWidget(quitButton);
            if (button == QStringLiteral("caption")) {
                auto *caption = new QLabel(QStringLiteral("&Quit"), &entry.window);
                caption->setBuddy(quitButton);
                entry.window.layout()->addWidget(caption);
            }
        }
        MessageBoxUser user(answerKey.at(0), afterMs);
        entry.conductor->clear();
        KeyboardTypist::type(QStringLiteral("123") + (button.isEmpty() ? QChar(0x11) : KeyboardTypist::altLetter('q')),
                             0, 100);
        QTRY_COMPARE(answers.size(), questions);
        QCOMPARE(answers, QList<int>(questions, answer));
        QCOMPARE(user.answered, questions);
        QCOMPARE(entry.conductor->text(), QStringLiteral("123"));
        QTRY_VERIFY(keyboardAfter->hasFocus());
    }

    void keysTypedBeforeTheBoxHadTheKeyboardGoToTheField()
    {
        // A busy program: the keys typed right after the question was asked, before the box had
        // the keyboard, arrive only once it has it (as the display sends them on). By their
        // stamps they were typed for the field: "O" does not press OK; the key typed after
        // reading answers.
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        MessageBoxUser user(QChar(0x1b)); // Escape: Cancel
        ulong asked = 0;
        int answer = 0;
        const AppEventWatch slowBox([&asked](QObject *watched, QEvent *event) {
            if (event->type() == QEvent::WindowActivate && watched->inherits("QMessageBox"))
                QTimer::singleShot(300, [asked] {
                    KeyboardTypist::press(QLatin1Char('O'), asked + 1);
                    KeyboardTypist::press(QLatin1Char('k'), asked + 2);
                });
        });
        entry.router->onLostFocus(entry.conductor, [&entry, &asked, &answer] {
            asked = KeyboardTypist::displayTime();
            QMetaObject::invokeMethod(
                &entry.window,
                [&answer] {
                    // Busy before the box shows: the keys are typed meanwhile.
                    QThread::msleep(300);
                    answer = QtMessages().msgBox(QStringLiteral("Look it up?"), vbOKCancel | vbQuestion, {});
                },
                Qt::QueuedConnection);
        });
        KeyboardTypist::press(QLatin1Char('\t'));
        QTRY_COMPARE(user.answered, 1);
        QTRY_COMPARE(entry.label->text(), QStringLiteral("Ok"));
        QCOMPARE(answer, int(vbCancel));
    }

    void keysTypedWhileBusyBeforeAQuestionGoToTheirField()
    {
        // Leaving the conductor keeps the program busy before it asks: the user types on
        // meanwhile (a name with a blank, which would press the box's button, Tab, the discs and
        // Ctrl+S). The display sends those keys to the window the box blocks the moment it shows;
        // they were typed for the fields and reach them once the box is answered, by the key
        // typed after reading it.
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        MessageBoxUser user(QChar(0x1b)); // Escape: Cancel
        int answer = 0;
        entry.router->onLostFocus(entry.conductor, [&entry, &answer] {
            QMetaObject::invokeMethod(
                &entry.window,
                [&answer] {
                    KeyboardTypist::typeWhileBusy(QStringLiteral("Lena Okafor\t2\x13"));
                    answer = QtMessages().msgBox(QStringLiteral("Look it up?"), vbOKCancel | vbQuestion, {});
                },
                Qt::QueuedConnection);
        });
        KeyboardTypist::type(QStringLiteral("\t"), 1, 0);
        QTRY_COMPARE(entry.saved, (QStringList{"Lena Okafor", "2"}));
        QCOMPARE(answer, int(vbCancel));
        QCOMPARE(user.answered, 1);
        QVERIFY(entry.discs->hasFocus());
    }

    void anInputMethodCommitTypedOnGoesToTheField()
    {
        // An input method commits "é" into the box as the typing goes on: it is the field's, in
        // its place among the keys.
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        int answer = 0;
        entry.askOnLeavingConductor(&answer);
        // Typed at 100 ms a key: the Tab, then "Caf". Once they are typed and the box shows, the
        // commit and "s"; the user then reads the box and answers it. Each step waits for the one
        // before it, however long a busy machine takes over the keys.
        const int typedBefore = KeyboardTypist::keysTyped();
        std::optional<MessageBoxUser> user;
        QTimer commit;
        commit.setInterval(20);
        connect(&commit, &QTimer::timeout, &entry.window, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (KeyboardTypist::keysTyped() < typedBefore + 4 || !box)
                return;
            commit.stop();
            QInputMethodEvent typed;
            typed.setCommitString(QStringLiteral("\u00e9"));
            QCoreApplication::sendEvent(box->focusWidget() ? box->focusWidget() : box, &typed);
            KeyboardTypist::press(QLatin1Char('s'));
            user.emplace(QChar(0x1b));
        });
        commit.start();
        KeyboardTypist::type(QStringLiteral("\tCaf"), 0, 100);
        QTRY_VERIFY(user.has_value());
        QTRY_COMPARE(user->answered, 1);
        QTRY_COMPARE(entry.label->text(), QStringLiteral("Caf\u00e9s"));
        QCOMPARE(answer, int(vbCancel));
    }

    void keysTypedBetweenTwoBoxesOfOneHandlerGoToTheField()
    {
        // Leaving the conductor asks twice (a question, then a refusal); between the two the
        // program is busy and the user types on. No field has the keyboard as the second box
        // opens: the keys typed meanwhile are the label's all the same.
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        MessageBoxUser user(QChar(0x1b)); // Escape: Cancel
        QList<int> answers;
        entry.askTwiceOnLeavingConductor(&answers, [] {
            KeyboardTypist::typeWhileBusy(QStringLiteral("Lena Okafor"));
            QThread::msleep(300);
        });
        KeyboardTypist::type(QStringLiteral("\t"), 1, 0);
        QTRY_COMPARE(user.answered, 2);
        QTRY_COMPARE(entry.label->text(), QStringLiteral("Lena Okafor"));
        QCOMPARE(answers, (QList<int>{vbCancel, vbOK}));
        QVERIFY(entry.label->hasFocus());
    }

    void aBoxAskedBeforeTheEventLoopHandsItsKeysOn()
    {
        // A box asked before the program's event loop runs (at start-up): the keys typed before
        // it had the keyboard reach the field once the loop runs, and later keys as well.
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        entry.conductor->clear();
        MessageBoxUser user(QChar(0x1b));
        KeyboardTypist::typeWhileBusy(QStringLiteral("Lena"));
        QtMessages().msgBox(QStringLiteral("Welcome."), vbOKOnly, {});
        // The program's loop, which runs from then on: what the field holds is read inside it.
        QEventLoop loop;
        QString typedInTheLoop;
        QTimer::singleShot(0, &loop, [&] {
            KeyboardTypist::type(QStringLiteral("x"), 0, 300);
            QElapsedTimer waited;
            waited.start();
            while (entry.conductor->text() != QStringLiteral("Lenax") && waited.elapsed() < 10000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            typedInTheLoop = entry.conductor->text();
            loop.quit();
        });
        loop.exec();
        QCOMPARE(typedInTheLoop, QStringLiteral("Lenax"));
    }

    void aLetterOfAnInputMethodKeepsItsPlaceAmongTheKeys()
    {
        // While a handler is busy the keys wait in the display's queue, but an input method
        // hands on the letter it composed at once: the letter waits behind the keys typed before
        // it and goes where they leave the keyboard.
        EntryWindow entry;
        QTRY_VERIFY(entry.conductor->hasFocus());
        entry.router->onLostFocus(entry.conductor, [&entry] {
            QMetaObject::invokeMethod(
                &entry.window,
                [&entry] {
                    KeyboardTypist::typeWhileBusy(QStringLiteral("Caf"));
                    QInputMethodEvent composed;
                    composed.setCommitString(QStringLiteral("\u00e9"));
                    QCoreApplication::sendEvent(entry.label, &composed);
                    KeyboardTypist::typeWhileBusy(QStringLiteral(" Bleu\t2"));
                    QThread::msleep(100);
                },
                Qt::QueuedConnection);
        });
        KeyboardTypist::type(QStringLiteral("\t"), 1, 0);
        QTRY_COMPARE(entry.discs->text(), QStringLiteral("2"));
        QCOMPARE(entry.label->text(), QStringLiteral("Caf\u00e9 Bleu"));
    }

    void aCallPostedBeforeABoxNeverRunsBeforeIt()
    {
        // A click's handler queued just before a box opens runs inside the box's loop, if at
        // all, never before the box exists.
        EntryWindow entry;
        MessageBoxUser user(QChar(0x1b));
        bool ranBeforeBox = false;
        bool ran = false;
        QMetaObject::invokeMethod(
            &entry.window,
            [&] {
                ran = true;
                ranBeforeBox = !QApplication::activeModalWidget();
            },
            Qt::QueuedConnection);
        QtMessages().msgBox(QStringLiteral("Saved"), vbOKOnly, {});
        QVERIFY(!(ran && ranBeforeBox));
    }

    void backspaceDeletesTheMarkedText()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLineEdit(&window);
        auto *box = new QLineEdit(QStringLiteral("Hello"), &window);
        auto *title = new QLineEdit(&window);
        auto *titles = new QListWidget(&window);
        titles->addItems({"Evening Songs", "Eventide"});
        titles->hide();
        for (QWidget *control : {first, box, title})
            layout->addWidget(control);
        auto *router = new FieldEventRouter(&window);
        for (QWidget *control : {first, box, title}) {
            router->selectTextOnEntry(control);
            router->routeFieldKeys(control);
        }
        // A type-ahead box as the windows have it: what the user types is completed.
        QObject::connect(title, &QLineEdit::textEdited, title, [title, titles] { rtnTypeOMatic(title, titles); });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        first->setFocus();
        QTRY_VERIFY(first->hasFocus());

        // The whole text, selected on entry.
        QTest::keyClick(first, Qt::Key_Tab);
        QVERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), QStringLiteral("Hello"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QString());
        // Without a selection Backspace takes the character before the caret, as before.
        QTest::keyClicks(box, QStringLiteral("Hi"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("H"));

        // The rest a completion proposes is deleted and not proposed again at once.
        QTest::keyClick(box, Qt::Key_Tab);
        QVERIFY(title->hasFocus());
        QTest::keyClicks(title, QStringLiteral("ev"));
        QCOMPARE(title->text(), QStringLiteral("Evening Songs"));
        QCOMPARE(title->selectedText(), QStringLiteral("ening Songs"));
        QTest::keyClick(title, Qt::Key_Backspace);
        QCOMPARE(title->text(), QStringLiteral("Ev"));
        QTest::keyClick(title, Qt::Key_Backspace);
        QCOMPARE(title->text(), QStringLiteral("E"));
        // Typing on completes again.
        QTest::keyClicks(title, QStringLiteral("ventid"));
        QCOMPARE(title->text(), QStringLiteral("Eventide"));
        QCOMPARE(title->selectedText(), QStringLiteral("e"));
    }

    // The keyboard given back to a field (a message box closed over it, a menu, the menu bar left
    // with Escape) leaves its text as the user left it: only a field entered anew has it selected.
    void fieldGivenTheKeyboardBackKeepsItsCaret()
    {
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLineEdit(&window);
        auto *box = new QLineEdit(QStringLiteral("Alien"), &window);
        layout->addWidget(first);
        layout->addWidget(box);
        auto *router = new FieldEventRouter(&window);
        router->selectTextOnEntry(first);
        router->selectTextOnEntry(box);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(box->selectedText(), QStringLiteral("Alien"));
        box->end(false);
        QTest::keyClicks(box, QStringLiteral(" X"));

        for (const Qt::FocusReason reason :
             {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
            QFocusEvent back(QEvent::FocusIn, reason);
            QCoreApplication::sendEvent(box, &back);
            QVERIFY(!box->hasSelectedText());
        }
        QTest::keyClicks(box, QStringLiteral("Y"));
        QCOMPARE(box->text(), QStringLiteral("Alien XY"));
    }

    // The prompt shows when the user enters a field, not again when the field only gets the
    // keyboard back (a menu or a picker closed over it): what the window said meanwhile stays.
    void fieldGivenTheKeyboardBackKeepsTheStatusLine()
    {
        gFrameworkPauses = {0, 0};
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *first = new QLineEdit(&window);
        auto *box = new QLineEdit(&window);
        auto *bar = new StatusBar(&window);
        layout->addWidget(first);
        layout->addWidget(box);
        layout->addWidget(bar);
        auto *router = new FieldEventRouter(&window);
        router->setStatusText(first, QStringLiteral("Please enter the First"));
        router->setStatusText(box, QStringLiteral("Please enter the Conductor"));
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::MouseFocusReason);
        QTRY_COMPARE(bar->panelText(1), QStringLiteral("Please enter the Conductor"));

        for (const Qt::FocusReason reason :
             {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason, Qt::MenuBarFocusReason}) {
            ShowStatusAtOnce(&window, QStringLiteral("Record 1 of 1"));
            QFocusEvent back(QEvent::FocusIn, reason);
            QCoreApplication::sendEvent(box, &back);
            QCOMPARE(bar->panelText(1), QStringLiteral("Record 1 of 1"));
        }
        // Entered again, by the user or by the program, the field shows its prompt.
        first->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(bar->panelText(1), QStringLiteral("Please enter the First"));
        box->setFocus(Qt::OtherFocusReason);
        QTRY_COMPARE(bar->panelText(1), QStringLiteral("Please enter the Conductor"));
    }

    // A shown window that is deleted gives its field's focus away once its own class is gone: no
    // handler of its fields may run then. A window built on the one that wires them keeps them.
    void noFieldHandlerRunsOnAWindowBeingDeleted_data()
    {
        QTest::addColumn<bool>("derived");
        QTest::newRow("the wiring window") << false;
        QTest::newRow("a window built on it") << true;
    }
    void noFieldHandlerRunsOnAWindowBeingDeleted()
    {
        QFETCH(bool, derived);
        QStringList left;
        std::unique_ptr<FieldsWindow> window(derived ? new DerivedFieldsWindow(&left) : new FieldsWindow(&left));
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        auto *first = window->findChild<QLineEdit *>(QStringLiteral("first"));
        auto *second = window->findChild<QLineEdit *>(QStringLiteral("second"));
        first->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(first->hasFocus());
        second->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(left, QStringList{QStringLiteral("first")});

        window.reset();
        QCOMPARE(left, QStringList{QStringLiteral("first")});
    }

    void selectFieldTextSelectsAll()
    {
        QWidget window;
        auto *edit = new QLineEdit(QStringLiteral("Abbey Road"), &window);
        new QVBoxLayout(&window);
        window.layout()->addWidget(edit);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        edit->setFocus();
        edit->setCursorPosition(4);
        SelectFieldText();
        QCOMPARE(edit->selectedText(), QStringLiteral("Abbey Road"));
    }

    void typeOMaticCompletesFromTheList()
    {
        QWidget window;
        auto *edit = new QLineEdit(&window);
        auto *list = new QListWidget(&window);
        list->addItems({"Bach", "Beatles", "Beethoven"});
        // A change handler as the windows have it: nothing while the box is locked.
        QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, list] {
            if (!edit->isReadOnly())
                rtnTypeOMatic(edit, list);
        });
        QTest::keyClicks(edit, QStringLiteral("bea"));
        QCOMPARE(edit->text(), QStringLiteral("Beatles"));
        QCOMPARE(edit->selectedText(), QStringLiteral("tles"));
        QCOMPARE(edit->cursorPosition(), 3);
        QCOMPARE(list->currentRow(), 1);
        QVERIFY(!edit->isReadOnly());
        // Typing on replaces the proposed rest.
        QTest::keyClicks(edit, QStringLiteral("x"));
        QCOMPARE(edit->text(), QStringLiteral("Beax"));
        QVERIFY(list->selectedItems().isEmpty());
        // An emptied box stays empty.
        edit->clear();
        QCOMPARE(edit->text(), QString());
    }

    void setComboElement_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("selected");
        QTest::newRow("found") << QVariant(7) << 0 << "Jazz";
        QTest::newRow("found as text") << QVariant(QStringLiteral("12")) << 0 << "Rock";
        QTest::newRow("not carried keeps selection") << QVariant(99) << -1 << "Blues";
        QTest::newRow("null clears") << QVariant() << 0 << "";
        QTest::newRow("not numeric clears") << QVariant(QStringLiteral("x")) << -1 << "";
    }
    void setComboElement()
    {
        QFETCH(QVariant, key);
        QFETCH(int, result);
        QFETCH(QString, selected);
        QWidget window;
        QComboBox *combo = comboOf(&window, {"Blues", "Jazz", "Rock"}, {3, 7, 12});
        combo->setCurrentIndex(0);
        gRecordMode[2] = RecordModeModify;
        QList<int> modesSeen;
        QObject::connect(combo, &QComboBox::currentIndexChanged, combo, [&] { modesSeen << gRecordMode[2]; });
        int slot = 2;
        QCOMPARE(SetComboElement(combo, key, slot), result);
        QCOMPARE(combo->currentText(), selected);
        // The window's change handler saw View, so it did not mark the record changed.
        for (int mode : modesSeen)
            QCOMPARE(mode, int(RecordModeView));
        QCOMPARE(gRecordMode[2], int(RecordModeModify));
    }

    void comboValues()
    {
        QWidget window;
        QComboBox *combo = comboOf(&window, {"<All CD's>", "Jazz"}, {-1, 7});
        QVERIFY(!GetComboValue(combo).isValid());
        combo->setCurrentIndex(0);
        QCOMPARE(GetComboValue(combo), QVariant(-1));
        combo->setCurrentIndex(1);
        QCOMPARE(GetComboValue(combo), QVariant(7));
    }

    void checkBoxes()
    {
        QCheckBox box;
        box.setTristate(true);
        box.setCheckState(Qt::PartiallyChecked);
        QVERIFY(!IsChecked(&box));
        box.setCheckState(Qt::Checked);
        QVERIFY(IsChecked(&box));
    }
};

ZV_TEST_MAIN(TestFieldKeys)
#include "tst_fieldkeys.moc"
