#pragma once
// Wires a window's fields to the shared focus and key rules: a status text when a control gets
// the focus (and the default text when it leaves, where asked), and keys through FieldKeyPress
// or ComboKeyPress, so that Enter moves on; a drop-down list takes a typed blank as a letter of its
// type-ahead search.
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>

class QComboBox;
class QWidget;

namespace zorvaks {

// The keyboard went to a message box, another window, a menu or the menu bar and comes back (or
// comes back from there): the field is neither left nor entered anew, as where a menu never takes
// the keyboard from the field.
bool FocusOnlyLent(Qt::FocusReason reason);

class FieldEventRouter : public QObject {
    Q_OBJECT
public:
    explicit FieldEventRouter(QWidget *window);

    void setStatusText(QWidget *control, const QString &text, bool defaultOnLeave = false);
    void routeFieldKeys(QWidget *control);
    void routeComboKeys(QComboBox *combo);
    // The field selects its text when it gets the focus, before its status text shows.
    void selectTextOnEntry(QWidget *control);
    // Runs when the control loses the focus (its LostFocus event).
    void onLostFocus(QWidget *control, std::function<void()> handler);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Rules {
        QString statusText;
        bool hasStatusText = false;
        bool defaultOnLeave = false;
        bool selectText = false;
        std::function<void()> lostFocus;
        enum class Keys { None, Field, Combo } keys = Keys::None;
    };
    Rules &rulesOf(QWidget *control);

    QWidget *m_window;
    // The class of the window that wires its fields, while it still is one (see eventFilter).
    const QMetaObject *m_windowClass;
    QHash<QObject *, Rules> m_rules;
    // The field last entered: the one that gets the keyboard back when the window does.
    QObject *m_entered = nullptr;
};

} // namespace zorvaks
