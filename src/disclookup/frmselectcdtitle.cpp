/*
 * Builds and runs the chooser among freedb entries that match one disc. The constructor assembles
 * the menu bar, the toolbar, a framed group of OptionCount radio options and a status bar.
 * Form_Load then loads the field rules and puts the CD form into modify mode. ChooseFreedbEntry
 * creates the window, fills one option per caption through setEntry, shows it modally and reads
 * back the result that returnStep set from mChosenEntry. Save and Return both leave through
 * Return(), and only Save records the checked option first.
 */
#include "disclookup/frmselectcdtitle.h"
#include "core/appglobals.h"
#include "core/controldb.h"
#include "core/fatalerror.h"
#include "disclookup/entrychooser.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/handlerguard.h"
#include "framework/pagecontrols.h"
#include "framework/statusbar.h"
#include "framework/toolbar.h"
#include "framework/windowsetup.h"
#include "platform/messages.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace zorvaks {

namespace {
// The Save button of the toolbar set-up.
constexpr int SaveButtonMask = 2048;

// Only the WindowText role changes; it colours the group box's title and the label's text, and
// every other role keeps the widget's palette.
void showInBlue(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    widget->setPalette(palette);
}
} // namespace

frmSelectCDTitle::frmSelectCDTitle(QWidget *parent)
    : DialogBase(parent,
                 Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSelectCDTitle"));
    QMenuBar *menus = buildMenus();

    Toolbar1 = addToolbar();
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    frame1 = new QGroupBox(QStringLiteral("Select Matching Title for CD to be Cataloged"), this);
    frame1->setObjectName(QStringLiteral("frame1"));
    showInBlue(frame1);
    lblMsg = new QLabel(frame1);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    showInBlue(lblMsg);
    auto *options = new QVBoxLayout(frame1);
    options->addWidget(lblMsg);
    for (int i = 0; i < OptionCount; ++i) {
        auto *option = new QRadioButton(QStringLiteral("CD Title %1").arg(i), frame1);
        option->setObjectName(QStringLiteral("optCDTitle_%1").arg(i));
        // Only option 0 starts out visible, so it shows its placeholder text even when no caption
        // is given; setEntry reveals the others.
        option->setVisible(i == 0);
        optCDTitle[std::size_t(i)] = option;
        options->addWidget(option);
        // Tab moves through the options in index order.
        if (i > 0)
            setTabOrder(optCDTitle[std::size_t(i - 1)], option);
    }
    options->addStretch();

    StatusBar1 = addStatusBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setMenuBar(menus);
    layout->addWidget(Toolbar1);
    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(8, 4, 8, 4);
    middle->addWidget(frame1, 1);
    layout->addLayout(middle, 1);
    layout->addWidget(StatusBar1);

    connect(Toolbar1, &QToolBar::actionTriggered, this, &frmSelectCDTitle::Toolbar1_ButtonClick);
    connect(mnuSave, &QAction::triggered, this, &frmSelectCDTitle::mnuSave_Click);
    connect(mnuReturn, &QAction::triggered, this, [this] { Return(); });
    Form_Load();
}

QMenuBar *frmSelectCDTitle::buildMenus()
{
    auto *bar = new QMenuBar(this);
    mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    AddMenuItem(mnuFile, QStringLiteral("mnuNew"), QStringLiteral("&New"), false);
    AddMenuItem(mnuFile, QStringLiteral("mnuModify"), QStringLiteral("&Modify"), false);
    mnuSave = AddMenuItem(mnuFile, QStringLiteral("mnuSave"), QStringLiteral("&Save"), false);
    mnuSave->setShortcut(QKeySequence::Save);
    AddMenuItem(mnuFile, QStringLiteral("mnuCancel"), QStringLiteral("&Cancel"), false);
    AddMenuItem(mnuFile, QStringLiteral("mnuDelete"), QStringLiteral("&Delete"), false);
    AddMenuItem(mnuFile, QStringLiteral("mnuPrint"), QStringLiteral("&Print"), false);
    mnuReturn = AddMenuItem(mnuFile, QStringLiteral("mnuReturn"), QStringLiteral("&Return to Main Menu"));
    mnuHelp = bar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    AddMenuItem(mnuHelp, QStringLiteral("mnuContents"), QStringLiteral("Help &Topics"));
    AddMenuItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About Program"));
    return bar;
}

void frmSelectCDTitle::Form_Load()
{
    SetHourglass(true);
    gMessageTitle = QStringLiteral("Select CD Title to Catalog");
    try {
        // Loaded outside guarded so that a ControlFileRefusal reaches ChooseFreedbEntry's catch;
        // the hourglass is cleared first because the window never finishes loading.
        LoadFieldsDisabled(this);
    } catch (const ControlFileRefusal &) {
        // Without its rules the chooser does not open; ChooseFreedbEntry tells why.
        SetHourglass(false);
        throw;
    }
    guarded(this, QStringLiteral("Form_Load"), [&] {
        frame().setUp(0, SaveButtonMask);

        gRecordMode[FormIndexCD] = RecordModeModify;
        EnableDisableFormFields(this, true, FormIndexCD);
        SetToolbarState(this, true, FormIndexCD);
        SetProgramDisplay(this);

        SetHourglass(false);
        gMessageText = QStringLiteral("Multiple Database entries have been found for this CD ") +
                       CrLf +
                       QStringLiteral("Please select the title that represents the Audio CD ") +
                       QStringLiteral("that you would like to Catalog and press SAVE.");
        lblMsg->setText(gMessageText);
    });
}

void frmSelectCDTitle::setEntry(int index, const QString &caption)
{
    QRadioButton *option = optCDTitle.at(std::size_t(index));
    // A single "&" in a button text marks a mnemonic, so it is doubled; "Rock & Roll" would
    // otherwise show without its ampersand.
    option->setText(QString(caption).replace(u'&', QStringLiteral("&&")));
    option->setVisible(true);
    // A checked auto-exclusive radio button cannot be unchecked directly, so exclusivity is lifted
    // around setChecked(false) and then restored.
    option->setAutoExclusive(false);
    option->setChecked(false);
    option->setAutoExclusive(true);
}

void frmSelectCDTitle::Toolbar1_ButtonClick(QAction *button)
{
    if (!isVisible())
        return;
    if (button->objectName() == QLatin1String("save"))
        mnuSave_Click();
    else if (button->objectName() == QLatin1String("return"))
        Return();
}

void frmSelectCDTitle::mnuSave_Click()
{
    for (int i = 0; i < OptionCount; ++i) {
        if (optCDTitle[std::size_t(i)]->isChecked()) {
            // Entries count from 1 so that 0 can mean none; checking option 2 hands back 3. With
            // nothing checked, mChosenEntry keeps its value, which is 0 on a fresh window.
            mChosenEntry = qint16(i + 1);
            break;
        }
    }
    Return();
}

bool frmSelectCDTitle::returnStep()
{
    try {
        SetHourglass(false);
        SetToolbarState(this, false, gFormIndex);
    } catch (...) {
        // Leaving the window must not fail.
    }
    // The same value goes to gReturnCode and to the dialog's result, and returning true lets the
    // window close.
    gReturnCode = mChosenEntry;
    setResult(mChosenEntry);
    return true;
}

int ChooseFreedbEntry(const QStringList &captions)
{
    // On the heap: the program's end may unload every window while this one is shown.
    QPointer<frmSelectCDTitle> window;
    try {
        // The constructor runs Form_Load, so a refusal there lands here before any option is
        // filled.
        window = new frmSelectCDTitle;
    } catch (const ControlFileRefusal &refusal) {
        // No entry is taken: the look-up can be made again once the file can be read.
        TellControlFileRefusal(refusal.description());
        gReturnCode = 0;
        return 0;
    }
    // Captions past OptionCount are dropped: twelve captions fill ten options.
    const int count = std::min<int>(int(captions.size()), frmSelectCDTitle::OptionCount);
    for (int i = 0; i < count; ++i)
        window->setEntry(i, captions.at(i));
    windows().showModal(window);
    // The window's result is the entry its Return handed back (0 until then).
    const int chosen = window ? window->result() : 0;
    // The choice has already been read, so unloading here loses nothing; a window that unloaded
    // itself is left alone.
    if (window && !window->frame().unloaded())
        windows().unload(window);
    // Set from the value read above, which is 0 when the window did not outlive the modal run.
    gReturnCode = chosen;
    return chosen;
}

} // namespace zorvaks
