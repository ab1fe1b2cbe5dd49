#pragma once
// The report menu: the reports the control table Reports assigns to the window whose Print
// command opened it (gReportForm), two calendars for the reports that ask for dates, and the
// four outputs. Shown modally by ShowReportMenu; it stays open for further runs until Return.
// When the window has no reports the menu says so and unloads itself while it loads.
#include "framework/windowbase.h"
#include "reports/datepresets.h"
#include "reports/reportmenulist.h"

class QAction;
class QCalendarWidget;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QToolBar;

namespace zorvaks {

class frmReports : public DialogBase {
    Q_OBJECT
public:
    explicit frmReports(QWidget *parent = nullptr);

    QToolBar *Toolbar1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLabel *Label1_6 = nullptr; // Label1 element 6
    QComboBox *cboReportNames = nullptr;
    QGroupBox *Frame1 = nullptr;
    QLabel *lblStartDate = nullptr;
    QCalendarWidget *calStartDate = nullptr;
    QLabel *lblEndDate = nullptr;
    QCalendarWidget *calEndDate = nullptr;
    StatusBar *StatusBar1 = nullptr;

    QMenuBar *menuBar = nullptr;
    QMenu *mnuFile = nullptr;
    QAction *mnuPrint = nullptr;
    QAction *mnuView = nullptr;
    QAction *mnuPDF = nullptr;
    QAction *mnuText = nullptr;
    QAction *mnuD1 = nullptr;
    QAction *mnuReturn = nullptr;
    QMenu *mnuHelp = nullptr;
    QAction *mnuContents = nullptr;
    QAction *mnuIndex = nullptr;
    QAction *mnuSearchHelp = nullptr;
    QAction *mnuD30 = nullptr;
    QAction *mnuWeb1 = nullptr;
    QAction *mnuWeb2 = nullptr;
    QAction *mnuD31 = nullptr;
    QAction *mnuAbout = nullptr;

    // The window's height in twips: 2655 without calendars, 6450 with them.
    static constexpr int HeightWithoutDates = 2655;
    static constexpr int HeightWithDates = 6450;
    int formHeight() const { return m_formHeight; }

    // Fills the list for gReportForm; false when the window has no reports (it has been closed).
    bool LoadReportList();
    // Reloads the list when the menu is activated for another window than it was loaded for.
    void Form_Activate();
    // The report chosen last (-1 before a choice) and its date setting.
    int chosenReport() const { return m_chosenReport; }
    ReportDateSetting dateSettingOf(int reportNumber) const { return m_dateSettings.value(reportNumber); }

    // Output commands: print, view, PDF file, text file.
    void mnuPrint_Click();
    void mnuView_Click();
    void mnuPDF_Click();
    void mnuText_Click();
    void mnuReturn_Click();

private:
    void buildControls();
    void buildMenus();
    void SetToolbars();
    void Form_Load();
    void cboReportNames_Click();
    void Toolbar1_ButtonClick(QAction *button);
    void enableOutputs(bool enabled);
    void setFormHeight(int twips);
    bool ShowCalendar(QCalendarWidget *calendar, bool visible);
    // The calendars' dates for the report chosen: kept or moved to its range, then its preset
    // (with its captions). A catalogue that refuses its fiscal year is told and the dates shown stay:
    // ResetCalendarDates is false then, and the preset's dates are left out (presetDates false).
    bool ResetCalendarDates();
    void SetCalendarDates(int code, bool presetDates = true);
    ReportPeriod calendarDates() const;
    void setCalendarDates(const ReportPeriod &period);
    void runOutput(int output, const QString &status);
    void RunReport();

    QVector<ReportDateSetting> m_dateSettings; // by report number, 0 to the table's largest
    bool m_hasUserLevel = false;
    QString m_loadedFor;
    int m_chosenReport = -1;
    int m_formHeight = HeightWithoutDates;
};

// Shows the report menu for gReportForm modally (error 364 when it unloaded itself while loading):
// the entry reportMenu of the window seams.
void ShowReportMenuWindow();

} // namespace zorvaks
