#include "framework/fieldevents.h"
#include "framework/fieldkeys.h"
#include "framework/values.h"
#include "framework/windowsetup.h"
#include "platform/typedkeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcutEvent>
#include <QWidget>

#include <algorithm>

namespace zorvaks {

// Sees the events of every object, for the router's arrivedElsewhere.
class FieldEventRouter::Arrivals : public QObject {
public:
    explicit Arrivals(FieldEventRouter *router) : QObject(router), m_router(router) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return m_router->watchingWindow() && m_router->arrivedElsewhere(watched, event);
    }

private:
    FieldEventRouter *m_router;
};

// A button, check box or option button of a window with routed fields, pressed by a click or by
// its Alt+letter, runs its command only once the keyboard has arrived at it and stayed there
// through the leave of the field it came from. By itself, Qt clicks a button by its Alt+letter
// without moving the keyboard, so the field is not left and the command reads its entry untidied
// (a date the command cannot read); a caption's Alt+letter, and a click whose press ran a leave
// that put the keyboard back, click the button whatever that leave did.
class FieldEventRouter::ButtonPresses : public QObject {
public:
    static void watch()
    {
        static QPointer<ButtonPresses> watching;
        if (!watching && QCoreApplication::instance())
            watching = new ButtonPresses(QCoreApplication::instance());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Shortcut:
            return pressedByItsKey(watched, static_cast<QShortcutEvent *>(event));
        case QEvent::MouseButtonRelease:
            if (event->spontaneous() && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                releasedAway(qobject_cast<QAbstractButton *>(watched));
            return false;
        default:
            return false;
        }
    }

private:
    explicit ButtonPresses(QObject *app) : QObject(app) { app->installEventFilter(this); }

    // A button that takes the keyboard when clicked, in a window whose fields are routed.
    static bool takesTheKeyboard(const QAbstractButton *button)
    {
        if (!button || !button->isEnabled() || !(button->focusPolicy() & Qt::ClickFocus))
            return false;
        const QList<FieldEventRouter *> routers =
            button->window()->findChildren<FieldEventRouter *>(QString(), Qt::FindDirectChildrenOnly);
        return std::any_of(routers.begin(), routers.end(),
                           [](const FieldEventRouter *router) { return router->watchingWindow(); });
    }

    // Whether the keyboard is at the button in its window (which may wait to be made active again
    // after a message box).
    static bool holdsTheKeyboard(const QWidget *button)
    {
        const QWidget *taker = button;
        while (taker->focusProxy())
            taker = taker->focusProxy();
        return button->window()->focusWidget() == taker;
    }

    // The button's Alt+letter, or its caption's: the keyboard goes to the button as a click takes
    // it, the field's leave runs, and what that leave left to run once the keyboard has arrived (a
    // question) runs too; then the button is clicked, if the keyboard is still there. The keys
    // typed after the Alt+letter wait until the command has ended.
    static bool pressedByItsKey(QObject *receiver, const QShortcutEvent *shortcut)
    {
        if (shortcut->isAmbiguous())
            return false;
        auto *button = qobject_cast<QAbstractButton *>(receiver);
        if (const auto *caption = qobject_cast<const QLabel *>(receiver))
            button = qobject_cast<QAbstractButton *>(caption->buddy());
        if (!takesTheKeyboard(button))
            return false;
        const QPointer<QAbstractButton> pressed = button;
        if (!holdsTheKeyboard(button)) {
            button->setFocus(Qt::ShortcutFocusReason);
            YieldToEvents();
        }
        if (pressed && pressed->isVisible() && holdsTheKeyboard(pressed))
            pressed->click();
        return true;
    }

    // A click's press took the keyboard to the button and left the field: the release clicks only
    // if the leave (also what it ran once the keyboard had arrived) let the keyboard stay there.
    static void releasedAway(QAbstractButton *button)
    {
        if (button && button->isDown() && takesTheKeyboard(button) && !holdsTheKeyboard(button))
            button->setDown(false);
    }
};

void ValidateDateBox(QLineEdit *box)
{
    const QString typed = box->text();
    QString entry = typed;
    const QString date = ValidateDate(entry);
    if (date != box->text())
        box->setText(date);
    // A button's command must not run on the date just emptied, as if none had been typed: the
    // keyboard on its way to a button (a click, the button's Alt+letter, Tab) comes back to the box,
    // with the word a text without a separator gets.
    auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
    if (date.isEmpty() && !typed.trimmed().isEmpty() && button && button->window() == box->window()) {
        ShowStatusAtOnce(box->window(), QStringLiteral("Invalid Date Entered.  Please try again."));
        KeepStatusOverNextPrompt();
        box->setFocus(Qt::OtherFocusReason);
    }
}

bool FocusOnlyLent(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason;
}

FieldEventRouter::FieldEventRouter(QWidget *window)
    : QObject(window), m_window(window), m_windowClass(window->metaObject()), m_arrivals(new Arrivals(this))
{
    WatchTyping();
    ButtonPresses::watch();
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

void FieldEventRouter::onEntry(QWidget *control, std::function<void()> handler)
{
    rulesOf(control).entry = std::move(handler);
}

void FieldEventRouter::onLostFocus(QWidget *control, std::function<void(Qt::FocusReason)> handler)
{
    rulesOf(control).lostFocus = std::move(handler);
}

void FieldEventRouter::onLostFocus(QWidget *control, std::function<void()> handler)
{
    onLostFocus(control, [handler = std::move(handler)](Qt::FocusReason) { handler(); });
}

bool FieldEventRouter::watchingWindow() const
{
    // A shown window that is deleted gives its fields' focus away from QWidget's destructor, when
    // the class that wired them is gone and the window answers as the base being destroyed: a
    // handler would run on a window whose state is gone.
    return m_window->metaObject()->inherits(m_windowClass);
}

void FieldEventRouter::setAway(bool away)
{
    if (away == m_away)
        return;
    m_away = away;
    // Where the keyboard arrives next is seen for every control of the window only while a leave
    // is pending, so the router costs nothing meanwhile.
    if (away)
        qApp->installEventFilter(m_arrivals);
    else
        qApp->removeEventFilter(m_arrivals);
}

void FieldEventRouter::entered(QWidget *field, const Rules &rules)
{
    m_inHand = field;
    setAway(false);
    m_selection = {};
    if (rules.selectText)
        SelectFieldText();
    if (rules.hasStatusText)
        ShowEntryPrompt(m_window, rules.statusText);
    if (rules.entry) {
        const std::function<void()> handler = rules.entry;
        handler();
    }
}

void FieldEventRouter::lent(QWidget *field, Qt::FocusReason reason)
{
    if (field != m_inHand)
        m_selection = {};
    m_inHand = field;
    // A line edit clears its selection when the menu bar takes the keyboard: kept here, it is
    // given back with the keyboard, or the next key would not replace it.
    if (QLineEdit *box = LineEditOf(field); box && reason == Qt::MenuBarFocusReason && box->hasSelectedText())
        m_selection = {box->text(), box->selectionStart(), box->selectionLength(),
                       box->cursorPosition() == box->selectionStart()};
    setAway(true);
}

void FieldEventRouter::givenBack()
{
    setAway(false);
    const Selection selection = std::exchange(m_selection, {});
    QLineEdit *box = LineEditOf(m_inHand);
    if (!box || selection.start < 0 || box->hasSelectedText() || box->text() != selection.text)
        return;
    if (selection.caretAtStart)
        box->setSelection(selection.start + selection.length, -selection.length);
    else
        box->setSelection(selection.start, selection.length);
}

void FieldEventRouter::leave(QWidget *field, Qt::FocusReason reason)
{
    if (field == m_inHand) {
        m_inHand = nullptr;
        m_selection = {};
        setAway(false);
    }
    const auto it = m_rules.constFind(field);
    if (it == m_rules.constEnd())
        return;
    if (it->defaultOnLeave)
        ShowStatus(m_window, QString());
    if (it->lostFocus) {
        // The handler may change the rules (a copy runs even then).
        const std::function<void(Qt::FocusReason)> handler = it->lostFocus;
        handler(reason);
    }
}

bool FieldEventRouter::arrivedElsewhere(QObject *watched, QEvent *event)
{
    if (!m_away)
        return false;
    if (watched == m_window && event->type() == QEvent::Hide && !event->spontaneous()) {
        // The window closed while the field lent the keyboard: it is not left, and the next show
        // enters a field anew.
        m_inHand = nullptr;
        setAway(false);
        return false;
    }
    if (event->type() != QEvent::FocusIn || watched == m_inHand || !watched->isWidgetType())
        return false;
    auto *arrival = static_cast<QWidget *>(watched);
    if (arrival->window() != m_window || qobject_cast<QMenuBar *>(arrival))
        return false;
    const QPointer<QWidget> arrived = arrival;
    leave(m_inHand, static_cast<QFocusEvent *>(event)->reason());
    // The leave may move the keyboard on again (a message box, a command): the control it passed
    // through is not entered.
    return !arrived || QApplication::focusWidget() != arrived;
}

bool FieldEventRouter::eventFilter(QObject *watched, QEvent *event)
{
    if (!watchingWindow())
        return false;
    const auto it = m_rules.constFind(watched);
    if (it == m_rules.constEnd())
        return false;
    auto *control = static_cast<QWidget *>(watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        // The field entered anew has its text selected and shows its prompt. The field that only
        // gets the keyboard back (a message box or another window closed over it, a menu, the menu
        // bar) keeps the caret where the user left it, or the next key would replace the whole
        // text, and the status line what was put there meanwhile (the albums of the view just chosen).
        if (watched == m_inHand)
            givenBack();
        else
            entered(control, *it);
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (FocusOnlyLent(reason))
            lent(control, reason);
        else
            leave(control, reason);
        break;
    }
    case QEvent::KeyPress: {
        int keyCode = KeyAscii(static_cast<QKeyEvent *>(event));
        if (keyCode == 0)
            break;
        if (it->keys == Rules::Keys::Combo)
            ComboKeyPress(qobject_cast<QComboBox *>(control), keyCode);
        else if (it->keys == Rules::Keys::Field)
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
