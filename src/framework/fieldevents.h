#pragma once
// Wires a window's fields to the shared focus and key rules: a status text when a control gets
// the focus (and the default text when it leaves, where asked), and keys through FieldKeyPress
// or ComboKeyPress, so that Enter moves on; a drop-down list takes a typed blank as a letter of its
// type-ahead search.
//
// Entering and leaving follow one rule for every field of every window. A field is left when the
// keyboard arrives at another control of its window (Tab, a click, a label's Alt+letter, a command
// that moves it), also when it goes there by way of the menu bar, a menu or a message box; its
// leave then runs once, before the next field is entered. While a menu, the menu bar, a message
// box or another window has the keyboard, the field is not left, and getting the keyboard back is
// no entry: its caret, its selection (the rest a type-ahead box proposes too) and the status line
// stay as they were.
//
// A button, check box or option button pressed by a click or by its Alt+letter (its own or its
// caption's) takes the keyboard first: the field it leaves runs its leave (a date or time tidied, a
// value checked, a question asked) before the command. A leave that keeps the keyboard from the
// button (back in its field, or on to another) stops the command.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QWidget;

namespace zorvaks {

// The keyboard went to a message box, another window, a menu or the menu bar (or comes back from
// there): the field only lends it.
bool FocusOnlyLent(Qt::FocusReason reason);

// A date box left: its text becomes the date as "MM/DD/YYYY", or empty with the status text of
// ValidateDate when it holds no date. A typed entry that is no date, emptied as the keyboard goes to
// a button, keeps the keyboard, with the status text: the button's command does not run.
void ValidateDateBox(QLineEdit *box);

class FieldEventRouter : public QObject {
    Q_OBJECT
public:
    explicit FieldEventRouter(QWidget *window);

    void setStatusText(QWidget *control, const QString &text, bool defaultOnLeave = false);
    void routeFieldKeys(QWidget *control);
    void routeComboKeys(QComboBox *combo);
    // The field selects its text when it gets the focus, before its status text shows.
    void selectTextOnEntry(QWidget *control);
    // Runs when the user enters the field (its GotFocus), not when it only gets the keyboard back.
    void onEntry(QWidget *control, std::function<void()> handler);
    // Runs when the field is left (its LostFocus), told how the keyboard arrived where it went
    // (a command that moves the focus gives Qt::OtherFocusReason).
    void onLostFocus(QWidget *control, std::function<void(Qt::FocusReason)> handler);
    void onLostFocus(QWidget *control, std::function<void()> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class Arrivals;
    class ButtonPresses;
    struct Rules {
        QString statusText;
        bool hasStatusText = false;
        bool defaultOnLeave = false;
        bool selectText = false;
        std::function<void()> entry;
        std::function<void(Qt::FocusReason)> lostFocus;
        enum class Keys { None, Field, Combo } keys = Keys::None;
    };
    // The selection of a line edit that lends the keyboard to the menu bar, which clears it.
    struct Selection {
        QString text;
        int start = -1;
        int length = 0;
        bool caretAtStart = false;
    };
    Rules &rulesOf(QWidget *control);
    bool watchingWindow() const;
    void entered(QWidget *field, const Rules &rules);
    void lent(QWidget *field, Qt::FocusReason reason);
    void givenBack();
    // The field in hand is left: its leave runs, told why.
    void leave(QWidget *field, Qt::FocusReason reason);
    // While the field in hand has lent the keyboard, the keyboard arriving at another control of
    // the window leaves it (seen for every control, wired or not).
    bool arrivedElsewhere(QObject *watched, QEvent *event);
    void setAway(bool away);

    QWidget *m_window;
    // The class of the window that wires its fields, while it still is one (see eventFilter).
    const QMetaObject *m_windowClass;
    Arrivals *m_arrivals;
    QHash<QObject *, Rules> m_rules;
    // The field entered and not left since: the one whose leave is pending while it lends the
    // keyboard, and which gets the keyboard back when the window does.
    QPointer<QWidget> m_inHand;
    bool m_away = false;
    Selection m_selection;
};

} // namespace zorvaks
