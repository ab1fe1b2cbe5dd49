/*
 * Prepares each window as it loads and carries the chores windows share. SetupForm sizes a window
 * by its preset, places it, lays out its status bar, sets its help and web menu items, clears the
 * bookmarks of slots not being added or changed, and remembers the window for LastWindowSetUp.
 * Status text goes through ShowStatus, which writes the first panel, pauses and lets events run.
 * KeepStatusOverNextPrompt marks the active window's bar so that the next ShowEntryPrompt on that
 * window is skipped once, and any ShowStatusAtOnce clears the mark. Other helpers place windows,
 * choose files, name picture buttons, open the help file and ask the unsaved-changes question.
 */
#include "framework/windowsetup.h"
#include "core/appglobals.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "core/settingsrow.h"
#include "core/shell.h"
#include "core/tellask.h"
#include "framework/controls.h"
#include "framework/frameworkglobals.h"
#include "framework/setuplogic.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "platform/messages.h"
#include "platform/typedkeys.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QAbstractButton>
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QThread>
#include <QWidget>

namespace zorvaks {

namespace {

// The status bar whose text stays over the entry prompt of the next field entered.
QPointer<StatusBar> g_keptStatus;
// The window SetupForm prepared last.
QPointer<QWidget> g_lastSetUp;

// Sizes are worked in twips, as PresetSizeTwips and the layout constants below take them.
QSize sizeInTwips(const QWidget *widget)
{
    return {pixelsToTwips(widget->width()), pixelsToTwips(widget->height())};
}

QWidget *namedWidget(QWidget *window, const QString &name)
{
    return window->findChild<QWidget *>(name);
}

StatusBar *windowStatusBar(QWidget *window)
{
    return window->findChild<StatusBar *>(QStringLiteral("StatusBar1"));
}

// A window without the named item is left as it is; a null caption (the default) keeps the item's
// text and changes only its visibility.
void setMenuItem(QWidget *window, const QString &name, bool visible, const QString &caption = QString())
{
    QAction *item = MenuItem(window, name);
    if (!item)
        return;
    if (!caption.isNull())
        item->setText(caption);
    item->setVisible(visible);
}

// The splash window's header follows the change of the window's size.
void fitHeader(QWidget *window, QSize oldTwips, QSize newTwips)
{
    if (QWidget *company = namedWidget(window, QStringLiteral("CompanyName"))) {
        // CompanyName keeps its distance from the bottom edge: old height 4000 with the label at
        // 3500 (500 from the bottom) and new height 5000 give top 4500.
        const int top = newTwips.height() - (oldTwips.height() - pixelsToTwips(company->y()));
        company->move(company->x(), twipsToPixels(top));
    }
    if (QWidget *subTitle = namedWidget(window, QStringLiteral("SubTitle"))) {
        // SubTitle keeps its margin to the right edge: old width 6000, label 5000 wide, new width
        // 7000 give 6000; a negative result is held at 0.
        const int width = newTwips.width() - (oldTwips.width() - pixelsToTwips(subTitle->width()));
        subTitle->resize(twipsToPixels(std::max(0, width)), subTitle->height());
    }
    // The background fills the new width and the new height less 405 twips, never below 0.
    if (QWidget *background = namedWidget(window, QStringLiteral("imgBackground")))
        background->resize(twipsToPixels(newTwips.width()), twipsToPixels(std::max(0, newTwips.height() - 405)));
}

void layOutStatusBar(QWidget *window, int windowWidthTwips)
{
    StatusBar *bar = windowStatusBar(window);
    if (!bar)
        return;
    bar->setFixedHeight(twipsToPixels(375));
    QFont font = bar->font();
    font.setBold(false);
    font.setPointSize(8);
    bar->setFont(font);
    // Panel 1 takes what the fixed panels leave: the window width less 3390 twips, so a 9000-twip
    // window gives it 5610.
    bar->setPanelWidth(1, windowWidthTwips - 3390);
    bar->setPanelWidth(2, 530);
    bar->setPanelWidth(3, 570);
    bar->setPanelWidth(4, 1000);
    bar->setPanelWidth(5, 880);
    bar->setPanelText(1, gDefaultStatusText);
}

void setHelpItems(QWidget *window)
{
    // The help items are shown only when the help file is set and exists; mnuIndex and
    // mnuSearchHelp then keep whatever visibility they had.
    if (!gHelpFile.isEmpty() && QFileInfo::exists(gHelpFile)) {
        setMenuItem(window, QStringLiteral("mnuContents"), true, QStringLiteral("&Contents..."));
        setMenuItem(window, QStringLiteral("mnuD30"), true);
        return;
    }
    for (const QString &name : {QStringLiteral("mnuContents"), QStringLiteral("mnuIndex"),
                                QStringLiteral("mnuSearchHelp"), QStringLiteral("mnuD30")})
        setMenuItem(window, name, false);
}

void setWebItems(QWidget *window)
{
    // The first web item shows only when both its address and its name are set; the second always
    // shows, with whatever name gWebName2 holds.
    const bool firstLink = !gWebAddress1.isEmpty() && !gWebName1.isEmpty();
    setMenuItem(window, QStringLiteral("mnuWeb1"), firstLink,
                firstLink ? gWebName1 + QStringLiteral(" on the Web") : QString());
    setMenuItem(window, QStringLiteral("mnuWeb2"), true, gWebName2 + QStringLiteral(" on the Web"));
    setMenuItem(window, QStringLiteral("mnuD31"), true);
}

void pause(int milliseconds)
{
    // Zero or less means no pause; otherwise the calling thread sleeps for the whole time.
    if (milliseconds > 0)
        QThread::msleep(ulong(milliseconds));
}

} // namespace

void SetupForm(QWidget *window, int preset)
{
    WatchTyping();
    SetHourglass(true);
    // The old size is measured before the resize, since fitHeader moves the header parts by the
    // difference between old and new size.
    const QSize oldTwips = sizeInTwips(window);
    const QSize target = PresetSizeTwips(preset, oldTwips);
    fitHeader(window, oldTwips, target);
    window->setWindowTitle(gProgramTitle + QStringLiteral(" - ") + gMessageTitle);
    window->resize(twipsToPixels(target.width()), twipsToPixels(target.height()));
    // CenterOnOwner moves both coordinates, so the -30-twip left edge stands only in debug mode.
    window->move(twipsToPixels(-30), window->y());
    if (gDebugMode)
        window->move(window->x(), twipsToPixels(1110));
    else
        // Over the window that called it (the screen's middle for the first window).
        CenterOnOwner(window);
    // The bar is laid out for the target width, not for the size the window actually took.
    layOutStatusBar(window, target.width());
    setHelpItems(window);
    setWebItems(window);
    // A window set up over a record being added or changed (a track import inside Save, the tape
    // window during Modify) leaves that record's bookmark: Save and Cancel come back to it.
    for (int slot = 0; slot < RecordDataSlots; ++slot) {
        const int mode = RecordModeOf(slot);
        if (mode != RecordModeNew && mode != RecordModeModify)
            RecordBookmarkOf(slot) = QVariant();
    }
    // A QPointer, so LastWindowSetUp gives null once this window is destroyed.
    g_lastSetUp = window;
    WriteLog(QStringLiteral("Form Loaded: ") + window->objectName());
}

QWidget *LastWindowSetUp()
{
    return g_lastSetUp;
}

void ShowStatusOnUsersWindow(const QString &text)
{
    ShowStatus(QApplication::activeWindow(), text);
}

void ShowStatus(QWidget *window, const QString &text)
{
    // A window without "StatusBar1" gets no text, no pause and no event processing.
    if (!window || !windowStatusBar(window))
        return;
    ShowStatusAtOnce(window, text);
    pause(gFrameworkPauses.statusText);
    // The pause and the event pass let the text be seen before the caller goes on.
    DoEvents();
}

void ShowLoadingStatus(QWidget *window, const QString &title)
{
    SetHourglass(true);
    ShowStatus(window, QStringLiteral("Loading ") + title + QStringLiteral(" Screen"));
    // The loading text is shown first and then replaced by the menu prompt, each with its own
    // pause.
    ShowStatus(window, QStringLiteral("Please select an item from the menu bar"));
}

void ShowStatusAtOnce(QWidget *window, const QString &text)
{
    StatusBar *bar = window ? windowStatusBar(window) : nullptr;
    if (!bar)
        return;
    // Any direct status text cancels a kept status, so the next prompt shows as usual.
    g_keptStatus = nullptr;
    const QString folded = FoldStatusText(text);
    // Text that folds to nothing brings back the default status text; the log still records the
    // folded text, even when it is empty.
    bar->setPanelText(1, folded.isEmpty() ? gDefaultStatusText : folded);
    bar->repaint();
    WriteLog(folded);
}

void KeepStatusOverNextPrompt()
{
    QWidget *window = QApplication::activeWindow();
    g_keptStatus = window ? windowStatusBar(window) : nullptr;
}

void ShowEntryPrompt(QWidget *window, const QString &prompt)
{
    // A kept status skips only one prompt, and only on the window whose bar was kept; a prompt on
    // another window shows and leaves the mark in place.
    if (g_keptStatus && window && g_keptStatus == windowStatusBar(window)) {
        g_keptStatus = nullptr;
        return;
    }
    ShowStatus(window, prompt);
}

void SetProgramDisplay(QWidget *window)
{
    auto *first = window->findChild<QLabel *>(QStringLiteral("ProgramDisplay_0"));
    auto *second = window->findChild<QLabel *>(QStringLiteral("ProgramDisplay_1"));
    if (first) {
        first->setText(gCompanyWord + QStringLiteral(" - ") + gProgramTitle);
        first->setAlignment(Qt::AlignCenter);
    }
    if (second) {
        second->setText(gProgramVersion + QStringLiteral(" (") + gProgramDate + QStringLiteral(") ") +
                        QStringLiteral("- ") + gDatabaseVersion);
        second->setAlignment(Qt::AlignCenter);
    }
}

void CenterForm(QWidget *window)
{
    // Uses the whole screen geometry, whereas CenterOnOwner keeps to the available area.
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    window->move(area.x() + (area.width() - window->width()) / 2, area.y() + (area.height() - window->height()) / 2);
}

void CenterOnOwner(QWidget *window, QWidget *caller)
{
    QWidget *active = QApplication::activeWindow();
    if (active == window || (active && !active->isVisible()))
        active = nullptr;
    // Owner order: the parent's top-level window, then the active window when it is visible and
    // not this one, then the caller's window.
    QWidget *owner = window->parentWidget() ? window->parentWidget()->window()
                     : active                ? active
                     : caller                ? caller->window()
                                             : nullptr;
    // With no owner, the window itself as owner, or an owner that is neither visible nor ever
    // created, the window is centred on its screen.
    if (!owner || owner == window || (!owner->isVisible() && !owner->testAttribute(Qt::WA_WState_Created))) {
        CenterForm(window);
        return;
    }
    QRect placed(QPoint(), window->frameGeometry().size());
    placed.moveCenter(owner->frameGeometry().center());
    // Kept whole on the owner's screen.
    if (const QScreen *screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        // std::max pins a window wider than the area to the area's left edge; otherwise, with the
        // area at 0..1919 and a width of 800, a left of 1500 is pulled back to 1119.
        placed.moveLeft(std::clamp(placed.left(), area.left(), std::max(area.left(), area.right() - placed.width())));
        placed.moveTop(std::clamp(placed.top(), area.top(), std::max(area.top(), area.bottom() - placed.height())));
    }
    window->move(placed.topLeft());
}

QString ChooseExistingFile(QWidget *owner, const OpenFileChoice &choice)
{
    // Should its owner be unloaded while it is up, it goes with it.
    const QPointer<QFileDialog> dialog = new QFileDialog(owner);
    // The guard deletes the dialog on every return; if the owner's deletion already took it, the
    // QPointer is null and both the delete and the check below do nothing with it.
    const auto release = qScopeGuard([&dialog] { delete dialog; });
    dialog->setObjectName(QStringLiteral("CommonDialog1"));
    dialog->setWindowTitle(choice.title);
    dialog->setDirectory(choice.folder);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setNameFilters(choice.filters);
    dialog->selectFile(choice.proposedName);
    dialog->setDefaultSuffix(choice.defaultSuffix);
    CenterOnOwner(dialog);
    if (windows().showModal(dialog) != QDialog::Accepted || !dialog)
        return QString();
    // value(0) gives an empty string when nothing was selected.
    return dialog->selectedFiles().value(0);
}

void ShowChosenIn(QLineEdit *box, const QString &chosen)
{
    // An empty choice leaves the box's text as it was, but focus still returns to the box.
    if (!chosen.isEmpty())
        box->setText(chosen);
    box->setFocus();
    box->window()->repaint();
}

void NameButtonsByToolTips(QWidget *window)
{
    const QList<QAbstractButton *> buttons = window->findChildren<QAbstractButton *>();
    // Only buttons with no accessible name and no word character in their text take their tool tip
    // as name; named buttons keep theirs.
    for (QAbstractButton *button : buttons)
        if (button->accessibleName().isEmpty() && !button->text().contains(QRegularExpression(QStringLiteral("\\w"))) &&
            !button->toolTip().isEmpty())
            button->setAccessibleName(button->toolTip());
}

void SetHelpFile()
{
    gHelpFile = FindHelpFile(gAppDir, gProgramName);
    // The default status text changes only when a help file is found.
    if (!gHelpFile.isEmpty())
        gDefaultStatusText = DefaultHelpStatusText();
}

void rtnHelpContents(const QString &)
{
    // The desktop's viewers open a help file at its contents; a topic or a help context cannot
    // be handed to them.
    try {
        // The first call, made without a file, stands as the check that a program is associated
        // with the suffix; only after it succeeds is the file itself opened.
        if (gHelpFile.isEmpty() || !QFileInfo::exists(gHelpFile)) {
            Tell(QStringLiteral("The help file for ") + gProgramTitle + QStringLiteral(" was not found"),
                 vbInformation);
        } else if (!ShellByAssociation(QFileInfo(gHelpFile).suffix(), QString(), true)) {
            Tell(QStringLiteral("There is no program on this computer that can show the help file") + CrLf + gHelpFile,
                 vbExclamation);
        } else {
            ShellByAssociation(QFileInfo(gHelpFile).suffix(), gHelpFile, true);
        }
    } catch (const VbError &) {
        // Only VbError is caught here and reported as fatal under this routine's name; other
        // exceptions pass on.
        ReportFatalError(QStringLiteral("rtnHelpContents"));
    }
}

void NoRecordsMessage()
{
    // gReturnCode takes the user's answer.
    gReturnCode = Ask(NoRecordsText(), vbOKOnly | vbInformation);
}

bool AbandonChanges(QWidget *window, int slot, const QString &prompt)
{
    // With nothing changed there is no question and the window may go.
    if (!gDataChanged)
        return true;
    Beep();
    // The second button (No) is the default, so Enter keeps the changes.
    gReturnCode = Ask(prompt.isEmpty() ? AbandonChangesText() : prompt, vbYesNo | vbExclamation | vbDefaultButton2);
    const bool abandon = gReturnCode == vbYes;
    // Only an abandon resets the slot's toolbar state.
    if (abandon)
        SetToolbarState(window, false, slot);
    return abandon;
}

} // namespace zorvaks
