/*
 * Connects the main window's fields to a FieldEventRouter so that entering, leaving and typing in
 * them behave alike. Each field kind builds on a simpler one: inputField gives text selection, the
 * prompt and key routing, markingField adds change marking, and completingField adds type-ahead
 * from one of the window's lists. A change reaches the toolbar through markChanged only while
 * editing() holds. Leaving the track artist box of a new record runs Save and then, if Save
 * succeeded, New.
 */
#include "cdcatalogue/mainmenufields.h"
#include "core/appglobals.h"
#include "framework/controls.h"
#include "framework/fieldevents.h"
#include "framework/fillers.h"
#include "framework/frameworkglobals.h"
#include "framework/toolbar.h"
#include "framework/values.h"
#include "platform/messages.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

namespace zorvaks {

namespace {

// Track times are typed as minutes and seconds, the minutes in two digits.
constexpr int MaxTrackMinutes = 99;

// A menu command's Click, whether or not its item is enabled at the moment.
void runCommand(QAction *item)
{
    emit item->triggered(false);
}

} // namespace

QString FormatTrackTime(const QString &text)
{
    // TimeEntry returns no value for an entry that is not a time, and entries whose minutes go
    // past 99 are checked against that limit.
    const std::optional<QString> time = TimeEntry(text, MaxTrackMinutes);
    if (time)
        return *time;
    // The caller gets an empty string, which clears the box, and the beep is the only sign of the
    // rejected entry.
    Beep();
    return QString();
}

MainMenuFields::MainMenuFields(QWidget &window, const WindowControls &controls)
    : QObject(&window), m_window(window), m_controls(controls)
{
    // The router is a child of the window, so it lasts as long as the window does, and it must
    // exist before the promptOnly calls below and any later wiring call.
    m_router = new FieldEventRouter(&window);
    promptOnly(controls.titleHeader, QStringLiteral("CD Title"));
    promptOnly(controls.composerHeader, QStringLiteral("Composer or Artist"));
    promptOnly(controls.labels, QStringLiteral("list of Labels"));
}

void MainMenuFields::inputField(QWidget *box, const QString &prompt)
{
    m_router->selectTextOnEntry(box);
    m_router->setStatusText(box, prompt);
    m_router->routeFieldKeys(box);
}

void MainMenuFields::markingField(QLineEdit *box, const QString &prompt)
{
    inputField(box, prompt);
    connect(box, &QLineEdit::textChanged, this, &MainMenuFields::markChanged);
}

QListWidget *MainMenuFields::list(TypeAhead list) const
{
    // Artists and any value not matched here both fall through to the artists list.
    switch (list) {
    case TypeAhead::Titles:
        return m_controls.titles;
    case TypeAhead::Composers:
        return m_controls.composers;
    case TypeAhead::Conductors:
        return m_controls.conductors;
    case TypeAhead::Artists:
        break;
    }
    return m_controls.artists;
}

void MainMenuFields::completingField(QLineEdit *box, TypeAhead from, const QString &prompt)
{
    markingField(box, prompt);
    QListWidget *list = this->list(from);
    // Only what the user types is completed: a text the program writes into the box (a display,
    // a title from the web) stays as written.
    connect(box, &QLineEdit::textEdited, this, [this, box, list] {
        // While a record is only browsed, typing still changes the box but completes nothing, so a
        // lookup never rewrites a record that is not open for editing.
        if (editing())
            rtnTypeOMatic(box, list);
    });
}

void MainMenuFields::choiceField(QComboBox *combo, const QString &prompt)
{
    m_router->setStatusText(combo, prompt);
    m_router->routeFieldKeys(combo);
    // Unlike inputField, a combo gets no text selection on entry, but any change of its selection
    // still marks the record.
    connect(combo, &QComboBox::currentIndexChanged, this, &MainMenuFields::markChanged);
}

void MainMenuFields::promptOnly(QWidget *control, const QString &prompt)
{
    m_router->setStatusText(control, prompt);
}

void MainMenuFields::labelField(QLineEdit *box, const QString &prompt)
{
    inputField(box, prompt);
    connect(box, &QLineEdit::textChanged, this, [this, box] {
        // This ignores the record mode: any unlocked label box on a visible window enables Save,
        // not only while editing() holds.
        if (!IsLocked(box) && m_window.isVisible())
            SetToolbarState(&m_window, true, gFormIndex);
    });
    // Completion runs on every edit by the user, with no editing() check.
    connect(box, &QLineEdit::textEdited, this, [this, box] { rtnTypeOMatic(box, m_controls.labels); });
}

void MainMenuFields::onEntering(QWidget *box, std::function<void()> entering)
{
    m_router->onEntry(box, std::move(entering));
}

void MainMenuFields::onLeaving(QWidget *box, std::function<void(Qt::FocusReason)> leaving)
{
    m_router->onLostFocus(box, std::move(leaving));
}

bool MainMenuFields::editing() const
{
    const int mode = RecordModeOf(gFormIndex);
    // For example, a visible window whose page is in View mode gives false, and so does an Empty
    // page, while New or Modify on a visible window gives true.
    return m_window.isVisible() && mode != RecordModeView && mode != RecordModeEmpty;
}

void MainMenuFields::markChanged()
{
    if (editing())
        SetToolbarState(&m_window, true, gFormIndex);
}

void MainMenuFields::txtArtist_LostFocus()
{
    // In any mode other than New, leaving the box does nothing.
    if (RecordModeOf(gFormIndex) != RecordModeNew)
        return;
    // Save leaves 0 exactly when it wrote the track.
    gReturnCode = -1;
    // Save runs at once, even if its menu item is disabled, and New runs only when Save has set
    // the code back to 0.
    runCommand(m_controls.save);
    if (gReturnCode == 0)
        runCommand(m_controls.newRecord);
}

} // namespace zorvaks
