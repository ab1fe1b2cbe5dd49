/*
 * Runs the single search dialog and the Find First loop built on it. instance() creates the dialog
 * on demand. The constructor lays out the two tool buttons, the criteria group and a one-panel
 * status bar, and gives each control its status text. Each showing clears gSearchArgument and
 * selects the first option. A valid search stores gSearchOption and gSearchArgument and unloads
 * the dialog; Cancel clears the argument and only hides it. FindFirst repeats showDialog and find
 * until the argument comes back empty or an outcome other than NotFound ends it.
 */
#include "framework/frmsearch.h"
#include "core/appglobals.h"
#include "core/sqldialect.h"
#include "core/tellask.h"
#include "framework/dialogresults.h"
#include "framework/fieldevents.h"
#include "framework/fillers.h"
#include "framework/statusbar.h"
#include "framework/windowsetup.h"
#include "platform/iconstore.h"
#include "platform/messages.h"
#include "platform/vbformat.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorvaks {

namespace {
// A QPointer turns null once the dialog is destroyed, so an unloaded dialog is built afresh by the
// next instance() call.
QPointer<frmSearch> g_instance;
}

frmSearch *frmSearch::instance()
{
    if (!g_instance)
        g_instance = new frmSearch;
    return g_instance;
}

frmSearch::frmSearch(QWidget *parent)
    : DialogBase(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search Screen"));

    const IconStore icons;
    cmdOption[2] = new QToolButton(this);
    cmdOption[2]->setObjectName(QStringLiteral("cmdOption_2"));
    cmdOption[2]->setIcon(icons.picture(10));
    cmdOption[2]->setIconSize(QSize(32, 32));
    cmdOption[2]->setToolTip(QStringLiteral("Locate the specified record"));
    cmdReturn = new QToolButton(this);
    cmdReturn->setObjectName(QStringLiteral("cmdReturn"));
    cmdReturn->setIcon(icons.picture(12));
    cmdReturn->setIconSize(QSize(32, 32));
    cmdReturn->setToolTip(QStringLiteral("Cancel Search"));

    fraCriteria = new QGroupBox(QStringLiteral("Search Criteria"), this);
    fraCriteria->setStyleSheet(QStringLiteral("QGroupBox { color: blue; }"));
    SearchOptionLabel = new QLabel(QStringLiteral("Search Option:"), fraCriteria);
    SearchOptionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboSearchOption = new QComboBox(fraCriteria);
    cboSearchOption->setObjectName(QStringLiteral("cboSearchOption"));
    cboSearchOption->setToolTip(QStringLiteral("Where/What to Search"));
    Label1[0] = new QLabel(QStringLiteral("Search Text:"), fraCriteria);
    Label1[0]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SearchText = new QLineEdit(fraCriteria);
    SearchText->setObjectName(QStringLiteral("SearchText"));
    SearchText->setToolTip(QStringLiteral("What data to search for"));
    // Each box named by its caption, not by its value or its frame.
    SearchOptionLabel->setBuddy(cboSearchOption);
    Label1[0]->setBuddy(SearchText);
    cboSearchOption->setAccessibleName(QStringLiteral("Search Option"));
    SearchText->setAccessibleName(QStringLiteral("Search Text"));

    // One text panel across the window.
    StatusBar1 = addStatusBar();
    // Panel 1 gets the same width as the design width passed to setFixedSize, so the one visible
    // panel spans the window.
    StatusBar1->setPanelWidth(1, 5040);
    // Every panel after the first, up to StatusBar::PanelCount, is hidden.
    for (int panel = 2; panel <= StatusBar::PanelCount; ++panel)
        StatusBar1->setPanelVisible(panel, false);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cmdOption[2]);
    buttons->addWidget(cmdReturn);
    buttons->addStretch();
    auto *criteria = new QGridLayout(fraCriteria);
    criteria->addWidget(SearchOptionLabel, 0, 0);
    criteria->addWidget(cboSearchOption, 0, 1);
    criteria->addWidget(Label1[0], 1, 0);
    criteria->addWidget(SearchText, 1, 1);
    criteria->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(buttons);
    layout->addWidget(fraCriteria);
    layout->addWidget(StatusBar1);
    // The design's size, or what the boxes need on this desktop's font where that is more.
    setFixedSize(QSize(twipsToPixels(5040), twipsToPixels(2295)).expandedTo(sizeHint()));

    m_fields = new FieldEventRouter(this);
    m_fields->setStatusText(cmdOption[2], QStringLiteral("Locate the specified record"));
    m_fields->setStatusText(cmdReturn, QStringLiteral("Cancel Search"));
    m_fields->setStatusText(cboSearchOption, QStringLiteral("Select an Item to Search for"), true);
    m_fields->setStatusText(SearchText, QStringLiteral("Enter search argument described under 'Search Option'"), true);
    m_fields->routeFieldKeys(SearchText);

    connect(cmdOption[2], &QToolButton::clicked, this, &frmSearch::cmdOption_Click);
    // Cancel goes through Return(), the same path as the other ways of closing, rather than hiding
    // the dialog directly.
    connect(cmdReturn, &QToolButton::clicked, this, [this] { Return(); });

    move(twipsToPixels(3480), twipsToPixels(1320));
}

void frmSearch::showEvent(QShowEvent *event)
{
    DialogBase::showEvent(event);
    // Cleared on every showing, so closing without a search leaves gSearchArgument empty, which is
    // the cancel signal FindFirst tests. SearchText is not cleared, so earlier text stays.
    gSearchArgument.clear();
    // With options the first is preselected. An empty list is set to -1 explicitly, so nothing
    // shows as chosen.
    cboSearchOption->setCurrentIndex(cboSearchOption->count() > 0 ? 0 : -1);
    cboSearchOption->setFocus();
}

void frmSearch::cmdOption_Click()
{
    const QVariant option = GetComboValue(cboSearchOption);
    // An invalid value (nothing chosen) becomes -1, which fails the >= 0 test below. The text is
    // checked first, so a blank text with no option reports the missing text.
    gSearchOption = option.isValid() ? option.toInt() : -1;
    if (SearchText->text().trimmed().isEmpty()) {
        refuse(QStringLiteral("You must specify a search argument"), SearchText);
    } else if (gSearchOption >= 0) {
        DoEvents();
        // The untrimmed text is stored, with each apostrophe replaced by gWildcardOne. For
        // example, O'Hara is stored with gWildcardOne where the quote was, so the argument holds
        // no quote characters.
        gSearchArgument = SearchText->text().replace(u'\'', gWildcardOne);
        DoEvents();
        unloadWindow();
    } else {
        refuse(QStringLiteral("You must specify a search option"), cboSearchOption);
    }
}

// Beeps and tells the message, then reactivates the dialog so the focus goes back to the field
// that needs correcting once the message is gone.
void frmSearch::refuse(const QString &text, QWidget *fieldToCorrect)
{
    Beep();
    Tell(text, vbExclamation);
    DoEvents();
    activateWindow();
    fieldToCorrect->setFocus();
}

bool frmSearch::returnStep()
{
    // The empty argument tells FindFirst the search was cancelled. Hiding instead of unloading
    // keeps the typed text for the next showing.
    gSearchArgument.clear();
    hide();
    return false;
}

void FindFirst(QWidget *window, const FindFirstSteps &steps)
{
    // Each pass shows the dialog once; only a NotFound outcome reaches the end of the body and
    // starts another pass.
    for (;;) {
        steps.showDialog();
        // The hourglass and "Searching..." are shown before the cancel test, so the cancel branch
        // must undo both.
        SetHourglass(true);
        ShowStatus(window, QStringLiteral("Searching..."));
        DoEvents();
        if (gSearchArgument.isEmpty()) {
            SetHourglass(false);
            ShowStatus(window, QString());
            return;
        }
        FindOutcome outcome;
        try {
            outcome = steps.find();
        } catch (...) {
            // A search the catalogue refused leaves neither the hourglass nor its status behind.
            SetHourglass(false);
            ShowStatus(window, QString());
            // The exception is rethrown unchanged after cleanup, so the caller's handler sees the
            // original error.
            throw;
        }
        SetHourglass(false);
        // Stopped ends Find First at once, without showFound.
        if (outcome == FindOutcome::Stopped)
            return;
        if (outcome == FindOutcome::Found) {
            steps.showFound();
            ShowStatus(window, QString());
            return;
        }
        Beep();
        // The message is built from a copy, so removing gWildcardMany changes only what is shown,
        // not gSearchArgument. For example, Smith followed by gWildcardMany is shown as 'Smith'.
        // The loop then shows the dialog again.
        Tell(QStringLiteral("No information found for '") + QString(gSearchArgument).remove(gWildcardMany) +
                 QStringLiteral("'") + CrLf +
                 QStringLiteral("Be sure the correct key and search function were specified"),
             vbExclamation);
    }
}

} // namespace zorvaks
