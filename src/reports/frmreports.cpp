/*
 * Builds the report menu window: a list of reports, two calendars in a date frame, a menu bar, and
 * a toolbar whose buttons fire the matching menu items. Form_Load reads the user-level flag and
 * the per-report date settings from the control database, then LoadReportList fills the list for
 * gReportForm. Choosing a report (cboReportNames_Click) enables the outputs, moves the calendars
 * to the report's range and shows only the calendars its date usage asks for. Each output command
 * stores its kind in gReportOutput and runs RunReport, which checks the choice and dates, copies
 * the dates to gReportDates and calls PrintReports. ShowReportMenuWindow creates, activates, shows
 * and unloads the window.
 */
#include "reports/frmreports.h"
#include "core/appglobals.h"
#include "core/controldb.h"
#include "core/debugstop.h"
#include "core/fatalerror.h"
#include "core/mainwindow.h"
#include "core/settingsrow.h"
#include "core/shell.h"
#include "core/tellask.h"
#include "core/versiongate.h"
#include "corewindows/corewindows.h"
#include "framework/fieldevents.h"
#include "framework/fieldrules.h"
#include "framework/pagecontrols.h"
#include "framework/refusedwrite.h"
#include "framework/toolbar.h"
#include "framework/windowsetup.h"
#include "platform/iconstore.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "platform/windowservice.h"
#include "reports/modprintreports.h"
#include "reports/modreports.h"
#include "reports/reportglobals.h"

#include <QAction>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

namespace zorvaks {

namespace {

// Gives the label a blue caption through the WindowText palette role. The parent owns the new
// label.
QLabel *blueLabel(const QString &name, const QString &caption, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::blue);
    label->setPalette(palette);
    return label;
}

// The minimum size comes from twips, so both calendars are the same size whatever month they show.
QCalendarWidget *calendar(const QString &name, const QString &toolTip, QWidget *parent)
{
    auto *cal = new QCalendarWidget(parent);
    cal->setObjectName(name);
    cal->setToolTip(toolTip);
    cal->setAccessibleDescription(toolTip);
    cal->setGridVisible(false);
    cal->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // The arrow buttons are found by their Qt object names. A calendar without them is left as it
    // is.
    cal->setMinimumSize(twipsToPixels(2700), twipsToPixels(2370));
    // The calendar's month buttons show only arrows.
    for (const auto &[button, words] : {std::pair{"qt_calendar_prevmonth", "Previous Month"},
                                        std::pair{"qt_calendar_nextmonth", "Next Month"}})
        if (auto *arrow = cal->findChild<QWidget *>(QLatin1String(button)))
            arrow->setAccessibleName(QLatin1String(words));
    return cal;
}

// A label caption with its first letter as the Alt key of its calendar.
QString withMnemonic(const QString &caption)
{
    // Puts '&' before the first ASCII letter, so that letter becomes the Alt key. For example,
    // "1st Date" becomes "1st &Date". A caption with no letter is returned unchanged.
    const qsizetype letter = caption.indexOf(QRegularExpression(QStringLiteral("[A-Za-z]")));
    return letter < 0 ? caption : caption.left(letter) + u'&' + caption.mid(letter);
}

} // namespace

// The order of these calls matters. buildMenus adds its bar to the layout that buildControls
// creates. Form_Load (through SetToolbars and enableOutputs) uses the menu items, so it must run
// after both.
frmReports::frmReports(QWidget *parent)
    : DialogBase(parent,
                 Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmReports"));
    buildControls();
    buildMenus();
    Form_Load();
}

void frmReports::buildControls()
{
    Toolbar1 = addToolbar();

    Frame2 = new QGroupBox(QStringLiteral("Report Selection"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label1_6 = blueLabel(QStringLiteral("Label1_6"), QStringLiteral("&Select Report:"), Frame2);
    Label1_6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cboReportNames = new QComboBox(Frame2);
    cboReportNames->setObjectName(QStringLiteral("cboReportNames"));
    cboReportNames->setEditable(false);
    cboReportNames->setToolTip(QStringLiteral("Select a Report Name from List"));
    // 5055 twips keeps long report names readable in the list.
    cboReportNames->setMinimumWidth(twipsToPixels(5055));
    Label1_6->setBuddy(cboReportNames);
    auto *selection = new QHBoxLayout(Frame2);
    selection->addWidget(Label1_6);
    selection->addWidget(cboReportNames, 1);

    Frame1 = new QGroupBox(QStringLiteral("Report Data Date Range"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    lblStartDate = blueLabel(QStringLiteral("lblStartDate"), QStringLiteral("&Begin Report On"), Frame1);
    calStartDate = calendar(QStringLiteral("calStartDate"), QStringLiteral("Report Start Date"), Frame1);
    lblStartDate->setBuddy(calStartDate);
    lblEndDate = blueLabel(QStringLiteral("lblEndDate"), QStringLiteral("&Report on records through"), Frame1);
    calEndDate = calendar(QStringLiteral("calEndDate"), QStringLiteral("Report End Date"), Frame1);
    lblEndDate->setBuddy(calEndDate);
    auto *dates = new QGridLayout(Frame1);
    dates->addWidget(lblStartDate, 0, 0);
    dates->addWidget(calStartDate, 1, 0);
    dates->addWidget(lblEndDate, 0, 1);
    dates->addWidget(calEndDate, 1, 1);
    dates->setColumnMinimumWidth(0, twipsToPixels(2700));
    dates->setColumnMinimumWidth(1, twipsToPixels(2700));
    // A hidden calendar keeps its place, so the window keeps its width whichever dates it shows.
    for (QWidget *dated : std::initializer_list<QWidget *>{lblStartDate, calStartDate, lblEndDate, calEndDate}) {
        QSizePolicy policy = dated->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        dated->setSizePolicy(policy);
    }
    // Only the labels start hidden. The date frame itself is shown or hidden later by
    // setFormHeight.
    lblStartDate->hide();
    lblEndDate->hide();
    // Because the hidden date widgets keep their size, Frame1's size hint is its full width.
    // Frame2 takes that width, so hiding Frame1 does not narrow the window.
    Frame2->setMinimumWidth(Frame1->sizeHint().width());

    StatusBar1 = addStatusBar();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Toolbar1);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(6, 6, 6, 6);
    body->addWidget(Frame2);
    body->addWidget(Frame1);
    layout->addLayout(body);
    layout->addWidget(StatusBar1);
    // With a fixed-size constraint the window always follows the layout's size hint. So hiding or
    // showing Frame1 is what actually shrinks or grows the window.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTabOrder(cboReportNames, calStartDate);
    setTabOrder(calStartDate, calEndDate);

    // Routes the list's keys through the shared field handler and registers the status text shown
    // for each field.
    auto *fields = new FieldEventRouter(this);
    fields->routeComboKeys(cboReportNames);
    fields->setStatusText(cboReportNames, QStringLiteral("Select a Report Name"));
    // The calendar passes its focus on to its day table.
    const auto focusOf = [](QCalendarWidget *cal) { return cal->focusProxy() ? cal->focusProxy() : cal; };
    fields->setStatusText(focusOf(calStartDate), QStringLiteral("Select a Report Start Date"));
    fields->setStatusText(focusOf(calEndDate), QStringLiteral("Select a Report Ending Date"));

    // Clearing the list or setting the index to -1 emits -1. Only a real choice runs the handler.
    connect(cboReportNames, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            cboReportNames_Click();
    });
}

void frmReports::buildMenus()
{
    // setMenuBar puts the bar above the toolbar in the layout built by buildControls, so layout()
    // must already exist here.
    menuBar = new QMenuBar(this);
    menuBar->setObjectName(QStringLiteral("menuBar"));
    layout()->setMenuBar(menuBar);
    // Every item is created through AddMenuItem under its object name. An item given no keys gets
    // an empty shortcut.
    auto action = [](QMenu *menu, const char *name, const QString &caption, const QKeySequence &keys = {}) {
        QAction *item = AddMenuItem(menu, QLatin1String(name), caption);
        item->setShortcut(keys);
        return item;
    };
    auto separator = [](QMenu *menu, const char *name) {
        QAction *line = menu->addSeparator();
        line->setObjectName(QLatin1String(name));
        return line;
    };

    mnuFile = menuBar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuPrint = action(mnuFile, "mnuPrint", QStringLiteral("&Print Report"), QKeySequence(Qt::CTRL | Qt::Key_P));
    mnuView = action(mnuFile, "mnuView", QStringLiteral("&View Report"), QKeySequence(Qt::CTRL | Qt::Key_V));
    mnuPDF = action(mnuFile, "mnuPDF", QStringLiteral("Create PDF &File"), QKeySequence(Qt::CTRL | Qt::Key_F));
    mnuText = action(mnuFile, "mnuText", QStringLiteral("Create &Text File"), QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuD1 = separator(mnuFile, "mnuD1");
    mnuReturn = action(mnuFile, "mnuReturn", QStringLiteral("&Return to Previous Form"),
                       QKeySequence(Qt::CTRL | Qt::Key_R));

    mnuHelp = menuBar->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuContents = action(mnuHelp, "mnuContents", QStringLiteral("Help &Topics"), QKeySequence(Qt::Key_F1));
    mnuIndex = action(mnuHelp, "mnuIndex", QStringLiteral("&Index..."));
    mnuSearchHelp = action(mnuHelp, "mnuSearchHelp", QStringLiteral("&Search..."));
    mnuD30 = separator(mnuHelp, "mnuD30");
    // Index, Search and their separator exist but stay hidden.
    for (QAction *hidden : {mnuIndex, mnuSearchHelp, mnuD30})
        hidden->setVisible(false);
    mnuWeb1 = action(mnuHelp, "mnuWeb1", QString());
    mnuWeb2 = action(mnuHelp, "mnuWeb2", QString());
    mnuD31 = separator(mnuHelp, "mnuD31");
    mnuAbout = action(mnuHelp, "mnuAbout", QStringLiteral("&About Program"));

    connect(mnuPrint, &QAction::triggered, this, [this] { mnuPrint_Click(); });
    connect(mnuView, &QAction::triggered, this, [this] { mnuView_Click(); });
    connect(mnuPDF, &QAction::triggered, this, [this] { mnuPDF_Click(); });
    connect(mnuText, &QAction::triggered, this, [this] { mnuText_Click(); });
    connect(mnuReturn, &QAction::triggered, this, [this] { mnuReturn_Click(); });
    // The help items have no topic of their own in this window.
    connect(mnuContents, &QAction::triggered, this, [] { rtnHelpContents(); });
    // The two web items open gWebAddress1 and gWebAddress2 through the shell, with this window as
    // parent.
    connect(mnuWeb1, &QAction::triggered, this, [this] { OpenWithShell(gWebAddress1, this); });
    connect(mnuWeb2, &QAction::triggered, this, [this] { OpenWithShell(gWebAddress2, this); });
    connect(mnuAbout, &QAction::triggered, this, [] { ShowAboutBox(); });
}

// Adds one toolbar button per menu output, plus Return. The table's null entry becomes a separator
// between the outputs and Return. Each picture number indexes the main window's picture store.
// Calling this twice would add the buttons and the connection twice, so Form_Load calls it once.
void frmReports::SetToolbars()
{
    struct Button {
        const char *key;
        int picture;
        const char *toolTip;
        QAction *twin;
    };
    const Button buttons[] = {
        {"print", 4, "Print Report", mnuPrint}, {"view", 5, "View Report", mnuView},
        {"pdf", 24, "Create PDF File", mnuPDF},  {"text", 25, "Create Text File", mnuText},
        {nullptr, 0, nullptr, nullptr},         {"return", 12, "Return", mnuReturn},
    };
    try {
        const IconStore &pictures = MainWindow().pictureStore();
        Toolbar1->setIconSize(QSize(32, 32));
        Toolbar1->addSeparator();
        Toolbar1->addSeparator();
        for (const Button &button : buttons) {
            if (!button.key) {
                Toolbar1->addSeparator();
                continue;
            }
            const QString toolTip = QString::fromLatin1(button.toolTip);
            // The button's object name is its key. Toolbar1_ButtonClick uses that key to find the
            // twin menu item.
            QAction *action = Toolbar1->addAction(pictures.picture(button.picture), toolTip);
            action->setObjectName(QLatin1String(button.key));
            // The menu item twin holds the keys; the tool tip names them.
            const QKeySequence keys = button.twin->shortcut();
            // The shortcut is added in native text when the twin has one, for example "Print
            // Report (Ctrl+P)".
            action->setToolTip(keys.isEmpty() ? toolTip
                                              : toolTip + QStringLiteral(" (") +
                                                    keys.toString(QKeySequence::NativeText) + u')');
            action->setWhatsThis(toolTip);
            button.twin->setVisible(true);
        }
        Toolbar1->setMovable(false);
        Toolbar1->setFloatable(false);
    } catch (const VbError &error) {
        if (error.number() != VbErr::NoSuchMember)
            ReportFatalError(QStringLiteral("SetToolbars"));
    }
    // The connection is made outside the try, so buttons added before a failure still work.
    connect(Toolbar1, &QToolBar::actionTriggered, this, &frmReports::Toolbar1_ButtonClick);
}

// Looks up the twin by the button's object name. Separators and unknown buttons have no entry, so
// value() returns null and nothing runs. Triggering the twin sends each click through the same
// handler as the menu.
void frmReports::Toolbar1_ButtonClick(QAction *button)
{
    const QHash<QString, QAction *> twins{{QStringLiteral("print"), mnuPrint},
                                          {QStringLiteral("view"), mnuView},
                                          {QStringLiteral("pdf"), mnuPDF},
                                          {QStringLiteral("text"), mnuText},
                                          {QStringLiteral("return"), mnuReturn}};
    if (QAction *twin = twins.value(button->objectName()))
        twin->trigger();
}

namespace {

// The message both control-table readings give when the report tables cannot be read.
const QString ReportsNotRead = QStringLiteral("The report menu cannot open: its reports could not be read from");

} // namespace

// The window title is also kept in gMessageTitle for the messages shown later. Outputs stay
// disabled until a report is chosen. gReturnCode is -1 when a list was loaded and 0 when the
// window had no reports.
void frmReports::Form_Load()
{
    try {
        gMessageTitle = gProgramTitle + QStringLiteral(" - Report Menu");
        SetHourglass(true);
        LoadFieldsDisabled(this);
        frame().setUp(0);
        setWindowTitle(gMessageTitle);
        SetToolbars();
        enableOutputs(false);
        ReadControlTables(ReportsNotRead, [this] {
            m_hasUserLevel = ReportsHaveUserLevel(ControlDatabase());
            // The vector is sized to the largest report number plus one, so dateSettingOf can
            // index it by report number. If there is no largest number, or it is negative, the
            // vector stays empty and every report gets the default setting from QVector::value.
            if (const std::optional<int> largest = MaxReportNumber(ControlDatabase()); largest && *largest >= 0)
                m_dateSettings.resize(*largest + 1);
        });
        gReturnCode = LoadReportList() ? -1 : 0;
        SetHourglass(false);
    } catch (const ControlFileRefusal &) {
        // A control file that refuses the menu keeps it from opening; ShowReportMenu tells why.
        SetHourglass(false);
        throw;
    } catch (const VbError &) {
        // With debugging on, the stop comes before the fatal report at the same location.
        if (DebugStopActive())
            DebugStop(WindowLocation(this, QStringLiteral("Form_Load")));
        ReportFatalError(WindowLocation(this, QStringLiteral("Form_Load")));
    }
}

// m_loadedFor is set before reading, so Form_Activate will not reload the same form again even
// when this read fails. Errors are reported under Form_Activate, the call that usually reloads.
bool frmReports::LoadReportList()
{
    m_loadedFor = gReportForm;
    ReportMenuRows rows;
    try {
        rows = ReadControlTables(ReportsNotRead, [this] {
            return ReadReportMenu(ControlDatabase(), gReportForm, m_hasUserLevel, gUserLevel, m_dateSettings);
        });
    } catch (const ControlFileRefusal &) {
        throw;
    } catch (const VbError &) {
        if (DebugStopActive())
            DebugStop(WindowLocation(this, QStringLiteral("Form_Activate")));
        ReportFatalError(WindowLocation(this, QStringLiteral("Form_Activate")));
    }
    {
        // Blocking signals keeps clear() and addItem() from running cboReportNames_Click. Each
        // item carries its report number as data.
        const QSignalBlocker filling(cboReportNames);
        cboReportNames->clear();
        for (const ReportMenuEntry &entry : std::as_const(rows.entries))
            cboReportNames->addItem(entry.name, entry.number);
        cboReportNames->setCurrentIndex(-1);
    }
    // The list now has no choice, so the remembered report is cleared to match.
    m_chosenReport = -1;
    // With no rows, the message is shown and the window returns at once. Inside the constructor,
    // this is what leaves the window unloaded for ShowReportMenuWindow.
    if (rows.rowsReturned == 0) {
        Tell(QStringLiteral("There are no reports associated with this form"), vbInformation);
        mnuReturn_Click();
        return false;
    }
    // The blocker has ended by now, so this index change emits the signal and runs
    // cboReportNames_Click.
    if (rows.rowsReturned == 1 && rows.entries.size() == 1) {
        cboReportNames->setCurrentIndex(0); // chooses it
    } else {
        // With several reports, the outputs stay off and the date frame stays hidden until the
        // user chooses.
        enableOutputs(false);
        setFormHeight(HeightWithoutDates);
    }
    return true;
}

// In ShowReportMenuWindow, the constructor has already loaded the list for gReportForm, so this
// reloads only when gReportForm has changed since.
void frmReports::Form_Activate()
{
    if (gReportForm != m_loadedFor)
        gReturnCode = LoadReportList() ? -1 : 0;
}

// Menu items and toolbar buttons are switched together. ToolbarButton can find no button (for
// example when SetToolbars stopped early), and that button is then skipped.
void frmReports::enableOutputs(bool enabled)
{
    for (QAction *item : {mnuPrint, mnuView, mnuPDF, mnuText})
        item->setEnabled(enabled);
    for (const char *key : {"print", "view", "pdf", "text"})
        if (QAction *button = ToolbarButton(this, QLatin1String(key)))
            button->setEnabled(enabled);
}

// The value is only recorded. Its visible effect is Frame1's visibility, which the fixed-size
// layout turns into the window's height: 2655 hides the frame and 6450 shows it.
void frmReports::setFormHeight(int twips)
{
    m_formHeight = twips;
    // The date frame lies below the short window's edge.
    Frame1->setVisible(twips >= HeightWithDates);
}

void frmReports::cboReportNames_Click()
{
    // The choice skips what fails, step by step.
    const QVariant data = cboReportNames->currentData();
    if (!data.isValid())
        return;
    // A negative report number leaves the outputs as they were.
    m_chosenReport = data.toInt();
    if (m_chosenReport >= 0)
        enableOutputs(true);
    // Everything starts hidden, so each usage below shows only its own calendars.
    for (QWidget *hidden : std::initializer_list<QWidget *>{calStartDate, calEndDate, lblStartDate, lblEndDate})
        hidden->hide();
    // A catalogue that refuses its fiscal year is told once; the dates shown stay.
    const bool datesReset = ResetCalendarDates();
    const ReportDateSetting setting = dateSettingOf(m_chosenReport);
    switch (setting.dateUsage) {
    // Reports without dates still get the dates from the all-records start to today. RunReport
    // copies these dates to gReportDates even though no calendar is shown.
    case DateUsageNone:
        setFormHeight(HeightWithoutDates);
        ShowCalendar(calStartDate, false);
        ShowCalendar(calEndDate, false);
        setCalendarDates({AllRecordsStart(), QDate::currentDate()});
        break;
    case DateUsageStart:
    case DateUsageEnd:
    case DateUsageBoth:
        // The report's dateRange serves as the code for both captions and preset. When the reset
        // was refused, only the captions change.
        SetCalendarDates(setting.dateRange, datesReset);
        // Each calendar is shown when its bit is set in the usage value. Values outside these
        // cases fall to default and leave both calendars hidden and the height unchanged.
        if (setting.dateUsage & DateUsageStart)
            ShowCalendar(calStartDate, true);
        if (setting.dateUsage & DateUsageEnd)
            ShowCalendar(calEndDate, true);
        setFormHeight(HeightWithDates);
        break;
    default: break;
    }
}

// Finds the calendar's label by the upper-cased object name. Any other calendar changes only
// itself and returns false. Taking focus away from a hidden calendar keeps tabbing off it.
bool frmReports::ShowCalendar(QCalendarWidget *calendar, bool visible)
{
    calendar->setVisible(visible);
    calendar->setFocusPolicy(visible ? Qt::StrongFocus : Qt::NoFocus);
    const QString name = calendar->objectName().toUpper();
    if (name == QLatin1String("CALSTARTDATE"))
        lblStartDate->setVisible(visible);
    else if (name == QLatin1String("CALENDDATE"))
        lblEndDate->setVisible(visible);
    else
        return false;
    return true;
}

ReportPeriod frmReports::calendarDates() const
{
    return {calStartDate->selectedDate(), calEndDate->selectedDate()};
}

// setCurrentPage moves each calendar to the selected date's month. Without it, a calendar could
// keep showing a different month from its selection.
void frmReports::setCalendarDates(const ReportPeriod &period)
{
    calStartDate->setSelectedDate(period.start);
    calEndDate->setSelectedDate(period.end);
    calStartDate->setCurrentPage(period.start.year(), period.start.month());
    calEndDate->setCurrentPage(period.end.year(), period.end.month());
}

// ResetPeriod computes the new dates from the report's range and usage, the dates now shown, today
// and the catalogue's fiscal-year start. A catalogue refusal has already been told when
// ReportCatalogueRefusal is true, so the method returns false and the dates stay. With debugging
// on, the whole step runs again.
bool frmReports::ResetCalendarDates()
{
    while (true) {
        try {
            const ReportDateSetting setting = dateSettingOf(m_chosenReport);
            setCalendarDates(ResetPeriod(setting.dateRange, setting.dateUsage, calendarDates(), QDate::currentDate(),
                                         CatalogueFiscalYearStart));
            return true;
        } catch (const VbError &error) {
            if (ReportCatalogueRefusal(error, NoRecordSlot))
                return false;
            if (DebugStopActive())
                continue;
            ReportFatalError(WindowLocation(this, QStringLiteral("ResetCalendarDates")));
        }
    }
}

// Captions change only when CalendarCaptionsFor gives some. Dates change only when presets are
// allowed and PresetPeriod gives a period. Otherwise the dates from ResetCalendarDates stay.
// Errors are handled as in ResetCalendarDates.
void frmReports::SetCalendarDates(int code, bool presetDates)
{
    while (true) {
        try {
            if (const std::optional<CalendarCaptions> captions =
                    CalendarCaptionsFor(dateSettingOf(m_chosenReport).dateUsage, code)) {
                lblStartDate->setText(withMnemonic(captions->start));
                lblEndDate->setText(withMnemonic(captions->end));
            }
            if (!presetDates)
                return;
            if (const std::optional<ReportPeriod> preset =
                    PresetPeriod(code, QDate::currentDate(), CatalogueFiscalYearStart))
                setCalendarDates(*preset);
            return;
        } catch (const VbError &error) {
            if (ReportCatalogueRefusal(error, NoRecordSlot))
                return;
            if (DebugStopActive())
                continue;
            ReportFatalError(WindowLocation(this, QStringLiteral("SetCalendarDates")));
        }
    }
}

// The report number is read again from the list rather than taken from m_chosenReport.
void frmReports::RunReport()
{
    if (cboReportNames->currentIndex() < 0) {
        Tell(QStringLiteral("You must Select a report"), vbExclamation);
        cboReportNames->setFocus();
        return;
    }
    int number = cboReportNames->currentData().toInt();
    if (dateSettingOf(number).dateUsage != DateUsageNone) {
        // For any dated report, both calendars are checked, even one that is hidden. The first one
        // without a valid date gets the message and the focus, and the run stops there.
        const std::pair<QCalendarWidget *, const char *> required[] = {
            {calStartDate, "A Start Date is Required"}, {calEndDate, "An End Date is Required"}};
        for (const auto &[calendar, message] : required) {
            if (calendar->selectedDate().isValid())
                continue;
            Tell(QString::fromLatin1(message), vbExclamation);
            calendar->setFocus();
            return;
        }
    }
    // PrintReports gets the number and name directly, and the dates through gReportDates.
    gReportDates = {calStartDate->selectedDate(), calEndDate->selectedDate()};
    QString name = cboReportNames->currentText();
    PrintReports(number, name);
    SetHourglass(false);
}

// RunReport takes no output argument, so the kind is set in gReportOutput first. The status is
// cleared afterwards even when RunReport stopped early, but not when it throws.
void frmReports::runOutput(int output, const QString &status)
{
    gReportOutput = output;
    ShowStatus(this, status);
    RunReport();
    ShowStatus(this, QString());
}

void frmReports::mnuPrint_Click()
{
    runOutput(ReportOutputPrint, QStringLiteral("Printing"));
}

void frmReports::mnuView_Click()
{
    runOutput(ReportOutputView, QStringLiteral("Displaying"));
}

void frmReports::mnuPDF_Click()
{
    // The file name is the program name in upper case. For example, a program named "abc" shows
    // "Creating PDF File ABC.PDF".
    runOutput(ReportOutputPDF, QStringLiteral("Creating PDF File ") + gProgramName.toUpper() + QStringLiteral(".PDF"));
}

void frmReports::mnuText_Click()
{
    runOutput(ReportOutputText,
              QStringLiteral("Creating Text File ") + gProgramName.toUpper() + QStringLiteral(".TXT"));
}

// The hourglass is cleared before Return, so it never outlives the window.
void frmReports::mnuReturn_Click()
{
    SetHourglass(false);
    Return();
}

// The constructor's load can already have unloaded the window, when the form has no reports. That
// is reported as error 364.
void ShowReportMenuWindow()
{
    // On the heap: the program's end may unload every window while this one is shown.
    QPointer<frmReports> menu(new frmReports);
    if (menu->frame().unloaded())
        throw VbError(364, QStringLiteral("Object was unloaded"), QStringLiteral("frmReports"));
    try {
        // This reloads if gReportForm changed after construction. If reading fails, the window is
        // unloaded without being shown and the error is passed on.
        menu->Form_Activate();
    } catch (...) {
        // The menu's reports could not be read: it goes without being shown.
        if (menu)
            windows().unload(menu);
        throw;
    }
    windows().showModal(menu);
    // The QPointer is null if the window was deleted while shown. The window is unloaded here only
    // if it still exists and has not unloaded itself.
    if (menu && !menu->frame().unloaded())
        windows().unload(menu);
}

} // namespace zorvaks
