#include "framework/fieldevents.h"
#include "framework/fieldkeys.h"
#include "framework/windowsetup.h"
#include "platform/typedkeys.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zorvaks {

bool FocusOnlyLent(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

FieldEventRouter::FieldEventRouter(QWidget *window)
    : QObject(window), m_window(window), m_windowClass(window->metaObject())
{
    WatchTyping();
}

FieldEventRouter::Rules &FieldEventRouter::rulesOf(QWidget *control)
{
    if (!m_rules.contains(control))
        control->installEventFilter(this);
    return m_rules[control];
}

void FieldEventRouter::setStatusText(QWidget *control, const QString &text, bool defaultOnLeave)
{
    Rules &rules = rulesOf(control);
    rules.statusText = text;
    rules.hasStatusText = true;
    rules.defaultOnLeave = defaultOnLeave;
}

void FieldEventRouter::routeFieldKeys(QWidget *control)
{
    rulesOf(control).keys = Rules::Keys::Field;
}

void FieldEventRouter::routeComboKeys(QComboBox *combo)
{
    rulesOf(combo).keys = Rules::Keys::Combo;
}

void FieldEventRouter::selectTextOnEntry(QWidget *control)
{
    rulesOf(control).selectText = true;
}

void FieldEventRouter::onLostFocus(QWidget *control, std::function<void()> handler)
{
    rulesOf(control).lostFocus = std::move(handler);
}

bool FieldEventRouter::eventFilter(QObject *watched, QEvent *event)
{
    const auto it = m_rules.constFind(watched);
    if (it == m_rules.constEnd())
        return false;
    // A shown window that is deleted gives its fields' focus away from QWidget's destructor, when
    // the class that wired them is gone and the window answers as the base being destroyed: a
    // handler would run on a window whose state is gone.
    if (!m_window->metaObject()->inherits(m_windowClass))
        return false;
    const Rules &rules = *it;
    switch (event->type()) {
    case QEvent::FocusIn: {
        // The field entered anew has its text selected and shows its prompt. The field that only
        // gets the keyboard back (a message box or another window closed over it, a menu, the menu
        // bar) keeps the caret where the user left it, or the next key would replace the whole
        // text, and the status line what was put there meanwhile (the albums of the view just chosen).
        const bool givenBack = watched == m_entered && FocusOnlyLent(static_cast<QFocusEvent *>(event)->reason());
        m_entered = watched;
        if (givenBack)
            break;
        if (rules.selectText)
            SelectFieldText();
        if (rules.hasStatusText)
            ShowEntryPrompt(m_window, rules.statusText);
        break;
    }
    case QEvent::FocusOut:
        if (rules.defaultOnLeave)
            ShowStatus(m_window, QString());
        if (rules.lostFocus) {
            // The handler may change the rules (a copy runs even then).
            const std::function<void()> handler = rules.lostFocus;
            handler();
        }
        break;
    case QEvent::KeyPress: {
        int keyCode = KeyAscii(static_cast<QKeyEvent *>(event));
        if (keyCode == 0)
            break;
        auto *control = static_cast<QWidget *>(watched);
        if (rules.keys == Rules::Keys::Combo)
            ComboKeyPress(qobject_cast<QComboBox *>(control), keyCode);
        else if (rules.keys == Rules::Keys::Field)
            FieldKeyPress(keyCode, control);
        ListBlankKeyPress(control, keyCode);
        if (keyCode == 0)
            return true;
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace zorvaks
