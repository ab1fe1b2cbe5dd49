// The report menu: its date presets, the list it builds from the control table Reports, the
// states of its date controls, its outputs (the text file among them) and the delivered rows.
#include "app/startup.h"
#include "buttonnames.h"
#include "closebox.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/controldb.h"
#include "core/versiongate.h"
#include "fakemainwindow.h"
#include "framework/dialogresults.h"
#include "framework/frameworkglobals.h"
#include "framework/statusbar.h"
#include "framework/values.h"
#include "framework/windowseams.h"
#include "opencatalogue.h"
#include "platform/adodb.h"
#include "recordingwindows.h"
#include "reports/datepresets.h"
#include "reports/frmreports.h"
#include "reports/modreports.h"
#include "reports/reportglobals.h"
#include "reports/reportmenulist.h"
#include "reports/reportoutput.h"
#include "reports/reporttext.h"
#include "scriptedmessages.h"
#include "testmain.h"
#include "testprogramfolder.h"

#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>
#include <QTest>
#include <QToolBar>

using namespace zorvaks;
using namespace zorvaks::test;

namespace {

// Turns a fixed fiscal start month into the FiscalYearStart callback that the period functions
// take, so these checks do not depend on the catalogue. For month 7, 15 March 2025 falls in the
// year that begins 1 July 2024, as the presets rows expect.
FiscalYearStart fiscalYearFrom(int startMonth)
{
    // The month is captured by value, so the callback stays valid after this function returns.
    return [startMonth](const QDate &date) {
        // FiscalYearStartText yields text in MM/dd/yyyy form, and it is parsed back with that same
        // pattern. A mismatch would give an invalid QDate.
        return QDate::fromString(FiscalYearStartText(date, startMonth), QStringLiteral("MM/dd/yyyy"));
    };
}

// A printer that counts what it was given.
class CountingPrinter : public ReportPrinter {
public:
    // Gets one entry per print call: the page count of that document. init clears it, so each
    // check sees only its own prints.
    QList<int> printedPages;
    // These are fixed answers. No installed printer is consulted, so layout and page counts are
    // the same on every machine.
    QString defaultPrinterName() override { return QStringLiteral("Office"); }
    QPageSize defaultPaper() override { return QPageSize(QPageSize::Letter); }
    // Only the page count is kept. The printer name argument is ignored.
    void print(const ReportDocument &document, const QString &) override { printedPages << int(document.pages.size()); }
};

// One row of the control table Reports, in column order. The QVariant fields may be null, as in
// the nameless and levelless rows below. The yes/no fields use -1 for yes and 0 for no.
struct ReportRow {
    QVariant number;
    QVariant name;
    QString form;
    int active;
    QVariant level;
    QVariant range;
    int useStart;
    int useEnd;
};

// Builds a text item 240 units high, 1440 wide by default. In the page text, 120 units make one
// character column. So left 1440 lands at column 12, and a right-aligned item at 4800 with width
// 1200 ends at column 50.
DisplayItem textAt(double left, double top, const QString &text, int alignment = AlignLeft, double width = 1440)
{
    DisplayItem item;
    item.rect = QRectF(left, top, width, 240);
    item.text = text;
    item.alignment = alignment;
    return item;
}

// Strips the '&' mnemonic markers so a label can be compared with its bare wording.
QString plain(const QString &caption)
{
    return QString(caption).remove(u'&');
}

} // namespace

class TestReportMenu : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> m_folder;
    // Stands in for message boxes. It records each box shown (boxes, last()) and gives the
    // scripted answer set by answer().
    std::unique_ptr<ScriptedMessages> m_messages;
    // Records windows shown modally and unloaded by name. onShowModal lets a check act on the
    // window while it is "modal" and return its result.
    std::unique_ptr<RecordingWindows> m_windows;
    std::unique_ptr<FakeMainWindowFactory> m_main;
    // Installed as the report printer in init and removed in cleanup. It lives as long as the test
    // object, so the pointer handed out stays valid.
    CountingPrinter m_printer;

    // Replaces the whole Reports table with the given rows. An empty list leaves the table empty,
    // which is how MaxReportNumber is made to return nullopt.
    void setReports(const QList<ReportRow> &rows)
    {
        // Delete first, so rows from the delivered table or from an earlier call cannot mix in.
        gControlDB->Execute(QStringLiteral("DELETE FROM Reports"));
        for (const ReportRow &row : rows)
            gControlDB->Execute(QStringLiteral("INSERT INTO Reports (ReportNumber, ReportName, ReportForm, IsActive, "
                                               "UserLevel, DateRange, UseStartDate, UseEndDate) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                {row.number, row.name, row.form, row.active, row.level, row.range, row.useStart,
                                 row.useEnd});
    }

    // The rows of one window: several reports, inactive, nameless, and rows of other levels.
    void setMixedReports()
    {
        // At user level 0 for frmTest, this lists only alpha, Below zero and Zeta. Inactive has
        // IsActive 0. Rows 5 and 6 have no name. Level one is above the user's level, and No level
        // has a null level. Other window belongs to MainMenu. Row 2 alone uses a date: the start
        // date with range 20.
        setReports({{7, QStringLiteral("Zeta"), QStringLiteral("frmTest"), -1, 0, 0, 0, 0},
                    {2, QStringLiteral("alpha"), QStringLiteral("frmTest"), -1, 0, 20, -1, 0},
                    {4, QStringLiteral("Inactive"), QStringLiteral("frmTest"), 0, 0, 0, 0, 0},
                    {5, QStringLiteral(""), QStringLiteral("frmTest"), -1, 0, 0, 0, 0},
                    {6, QVariant(), QStringLiteral("frmTest"), -1, 0, 0, 0, 0},
                    {9, QStringLiteral("Level one"), QStringLiteral("frmTest"), -1, 1, 0, 0, 0},
                    {10, QStringLiteral("No level"), QStringLiteral("frmTest"), -1, QVariant(), 0, 0, 0},
                    {11, QStringLiteral("Below zero"), QStringLiteral("frmTest"), -1, -1, 0, 0, 0},
                    {13, QStringLiteral("Other window"), QStringLiteral("MainMenu"), -1, 0, 0, 0, 0}});
    }

    // Returns the combo's texts in display order, so a comparison also checks the sorting.
    static QStringList listedNames(const QComboBox *combo)
    {
        QStringList names;
        for (int i = 0; i < combo->count(); ++i)
            names << combo->itemText(i);
        return names;
    }

    // Checks the four output menu items and the four toolbar buttons found by object name. An
    // enabled control clears none; a disabled one clears all. The result is true only when all
    // eight are on. All off gives false quietly, while a mix warns and gives false.
    static bool outputsEnabled(frmReports &menu)
    {
        bool all = true, none = true;
        for (QAction *item : {menu.mnuPrint, menu.mnuView, menu.mnuPDF, menu.mnuText})
            (item->isEnabled() ? none : all) = false;
        // A key with no matching toolbar button is skipped and does not affect either flag.
        for (const char *key : {"print", "view", "pdf", "text"})
            for (QAction *button : menu.Toolbar1->actions())
                if (button->objectName() == QLatin1String(key))
                    (button->isEnabled() ? none : all) = false;
        if (all == none)
            qWarning("the outputs are neither all enabled nor all disabled");
        return all && !none;
    }

    // Selects a report by its exact, case-sensitive text. QVERIFY returns from this helper only,
    // so after a failure is recorded the caller carries on.
    void choose(frmReports &menu, const QString &name)
    {
        const int index = menu.cboReportNames->findText(name);
        QVERIFY(index >= 0);
        // Changing the current index drives the menu's own choice handling: calendars, captions
        // and outputs follow it.
        menu.cboReportNames->setCurrentIndex(index);
    }

private slots:
    // Each check gets a fresh program folder, control database and catalogue. It also gets reset
    // globals, user level 0 and the counting printer, so nothing carries over from the previous
    // check.
    void init()
    {
        m_folder = std::make_unique<TestProgramFolder>();
        m_messages = std::make_unique<ScriptedMessages>();
        m_windows = std::make_unique<RecordingWindows>();
        m_main = std::make_unique<FakeMainWindowFactory>();
        gControlDB = std::make_unique<Connection>();
        // The control database is opened from zorvaks.CFG in the program folder, using its
        // password.
        gControlDB->Open(ControlDatabaseConnectString(m_folder->filePath(QStringLiteral("zorvaks.CFG")),
                                                      ControlDatabasePassword()));
        OpenCatalogue(m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")));
        ResetFrameworkGlobals();
        ResetReportGlobals();
        gFrameworkPauses = {0, 0};
        // Level 0 lists rows whose UserLevel is not above 0, including negative levels. Level 2
        // would also list the Tape row used in emptyTablesAndLevels.
        gUserLevel = 0;
        m_printer.printedPages.clear();
        setReportPrinter(&m_printer);
        ConnectWindowSeams();
    }
    // Tears down in reverse: first windows and hooks, then the connections, then the fakes.
    void cleanup()
    {
        // Closes every top-level window, including report previews that a check left open.
        for (QWidget *window : QApplication::topLevelWidgets())
            window->close(); // previews left open
        windowSeams().reportMenu = nullptr;
        SetTextFileChooser({});
        setReportPrinter(nullptr);
        // Deferred deletes are flushed before the connections and fakes are reset. Windows closed
        // with deleteLater are then destroyed while what they use still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        cnZorvaks.reset();
        gConnectString.clear();
        gControlDB.reset();
        m_main.reset();
        m_windows.reset();
        m_messages.reset();
        m_folder.reset();
    }

    // --- presets ---------------------------------------------------------------------------

    void presets_data()
    {
        // Each row gives a preset code, a fiscal start month, today, and the expected first and
        // last day.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("fiscalStart");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // A shorthand so the rows stay on one line each.
        const auto d = [](int y, int m, int day) { return QDate(y, m, day); };
        QTest::newRow("0 today") << 0 << 1 << d(2025, 3, 12) << d(2025, 3, 12) << d(2025, 3, 12);
        // Code 1 is the day before today. Across New Year it falls in the previous year.
        QTest::newRow("1 yesterday over the year end") << 1 << 1 << d(2025, 1, 1) << d(2024, 12, 31) << d(2024, 12, 31);
        QTest::newRow("2 tomorrow on a leap day") << 2 << 1 << d(2024, 2, 28) << d(2024, 2, 29) << d(2024, 2, 29);
        QTest::newRow("2 tomorrow over the year end") << 2 << 1 << d(2024, 12, 31) << d(2025, 1, 1) << d(2025, 1, 1);
        // Code 10 runs Monday to Sunday around today. 1 January 2025 is a Wednesday, so its week
        // is 30 December 2024 to 5 January 2025.
        QTest::newRow("10 on a Monday") << 10 << 1 << d(2025, 3, 10) << d(2025, 3, 10) << d(2025, 3, 16);
        QTest::newRow("10 on a Sunday") << 10 << 1 << d(2025, 3, 16) << d(2025, 3, 10) << d(2025, 3, 16);
        QTest::newRow("10 across the year end") << 10 << 1 << d(2025, 1, 1) << d(2024, 12, 30) << d(2025, 1, 5);
        // Code 11 runs from seven days back up to today. Code 12 runs from seven to fourteen days
        // ahead, both ends included.
        QTest::newRow("11 previous week") << 11 << 1 << d(2025, 3, 12) << d(2025, 3, 5) << d(2025, 3, 12);
        QTest::newRow("12 next week") << 12 << 1 << d(2025, 3, 12) << d(2025, 3, 19) << d(2025, 3, 26);
        QTest::newRow("20 leap February") << 20 << 1 << d(2024, 2, 10) << d(2024, 2, 1) << d(2024, 2, 29);
        // Code 21 is the previous month, which here is February. The end is February's own last
        // day: 28, or 29 in a leap year.
        QTest::newRow("21 from March 31") << 21 << 1 << d(2025, 3, 31) << d(2025, 2, 1) << d(2025, 2, 28);
        QTest::newRow("21 from March 31, leap year") << 21 << 1 << d(2024, 3, 31) << d(2024, 2, 1) << d(2024, 2, 29);
        QTest::newRow("21 in January") << 21 << 1 << d(2025, 1, 15) << d(2024, 12, 1) << d(2024, 12, 31);
        QTest::newRow("22 in December") << 22 << 1 << d(2024, 12, 15) << d(2025, 1, 1) << d(2025, 1, 31);
        QTest::newRow("30 this year") << 30 << 1 << d(2025, 6, 1) << d(2025, 1, 1) << d(2025, 12, 31);
        QTest::newRow("31 from a leap day") << 31 << 1 << d(2024, 2, 29) << d(2023, 1, 1) << d(2023, 12, 31);
        QTest::newRow("32 from a leap day") << 32 << 1 << d(2024, 2, 29) << d(2025, 1, 1) << d(2025, 12, 31);
        QTest::newRow("40 January year") << 40 << 1 << d(2024, 2, 29) << d(2024, 1, 1) << d(2024, 12, 31);
        QTest::newRow("41 January year") << 41 << 1 << d(2024, 2, 29) << d(2023, 1, 1) << d(2023, 12, 31);
        QTest::newRow("42 January year") << 42 << 1 << d(2024, 2, 29) << d(2025, 1, 1) << d(2025, 12, 31);
        // With a July start, 15 March 2025 lies in 1 July 2024 to 30 June 2025. On 1 July itself
        // the new fiscal year has begun.
        QTest::newRow("40 July year in March") << 40 << 7 << d(2025, 3, 15) << d(2024, 7, 1) << d(2025, 6, 30);
        QTest::newRow("40 July year on July 1") << 40 << 7 << d(2025, 7, 1) << d(2025, 7, 1) << d(2026, 6, 30);
        QTest::newRow("41 July year") << 41 << 7 << d(2025, 3, 15) << d(2023, 7, 1) << d(2024, 6, 30);
        QTest::newRow("42 July year") << 42 << 7 << d(2025, 3, 15) << d(2025, 7, 1) << d(2026, 6, 30);
        // From 29 February 2024 the current July year began 1 July 2023, so the previous one is 1
        // July 2022 to 30 June 2023.
        QTest::newRow("41 July year from a leap day") << 41 << 7 << d(2024, 2, 29) << d(2022, 7, 1) << d(2023, 6, 30);
        // A March year ends the day before the next 1 March, which in 2024 is the leap day.
        QTest::newRow("40 March year ends on a leap day") << 40 << 3 << d(2024, 1, 15) << d(2023, 3, 1) << d(2024, 2, 29);
        // Code 90 runs from 1 January 1900 up to today.
        QTest::newRow("90 all records") << 90 << 1 << d(2025, 3, 12) << d(1900, 1, 1) << d(2025, 3, 12);
    }
    void presets()
    {
        QFETCH(int, code);
        QFETCH(int, fiscalStart);
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        // PresetPeriod returns an empty optional for a code it does not know.
        const std::optional<ReportPeriod> period = PresetPeriod(code, today, fiscalYearFrom(fiscalStart));
        QVERIFY(period);
        QCOMPARE(period->start, start);
        QCOMPARE(period->end, end);
        // Every known preset yields a period whose end is not before its start.
        QVERIFY(period->end >= period->start);
    }

    void codesWithoutAPreset()
    {
        // Codes next to the known ones, the ones above 90, and negative ones all have no preset.
        for (int code : {3, 9, 13, 19, 25, 39, 43, 49, 50, 89, 91, -1, 32767})
            QVERIFY2(!PresetPeriod(code, QDate(2025, 3, 12), fiscalYearFrom(1)), qPrintable(QString::number(code)));
    }

    // Usage 1 is the start date, 2 the end date and 3 both. Each row gives the dates expected
    // after ResetPeriod for that code.
    void resetBeforeThePreset_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("usage");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        // Codes 0 and 90 give 1900-01-01 to today whatever the usage. Code 5 gives a single day
        // taken from the end date, and code 15 the seven days ending on it. Code 25 gives the
        // whole month of the start date, 35 the year of the end date, and 45 today's fiscal year.
        // With both dates in use, or with code 55, the period is left as it was.
        QTest::newRow("0 always") << 0 << 3 << QDate(1900, 1, 1) << QDate(2025, 3, 15);
        QTest::newRow("5: the end calendar's day") << 5 << 1 << QDate(2023, 5, 20) << QDate(2023, 5, 20);
        QTest::newRow("15: six days before the end") << 15 << 1 << QDate(2023, 5, 14) << QDate(2023, 5, 20);
        QTest::newRow("25: the start calendar's month") << 25 << 1 << QDate(2024, 2, 1) << QDate(2024, 2, 29);
        QTest::newRow("35: the end calendar's year") << 35 << 2 << QDate(2023, 1, 1) << QDate(2023, 12, 31);
        QTest::newRow("45: today's fiscal year") << 45 << 1 << QDate(2024, 7, 1) << QDate(2025, 6, 30);
        QTest::newRow("15 with both dates: unchanged") << 15 << 3 << QDate(2024, 2, 10) << QDate(2023, 5, 20);
        QTest::newRow("55: unchanged") << 55 << 1 << QDate(2024, 2, 10) << QDate(2023, 5, 20);
        QTest::newRow("90 always") << 90 << 3 << QDate(1900, 1, 1) << QDate(2025, 3, 15);
    }
    void resetBeforeThePreset()
    {
        QFETCH(int, code);
        QFETCH(int, usage);
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        // The start of this period lies after its end, so each row shows which of the two dates
        // its result was taken from.
        const ReportPeriod current{QDate(2024, 2, 10), QDate(2023, 5, 20)};
        QCOMPARE(ResetPeriod(code, usage, current, QDate(2025, 3, 15), fiscalYearFrom(7)), (ReportPeriod{start, end}));
    }

    // With one date in use, both labels get the same caption. The code's range supplies the word
    // (Date, Week, Month, Year, Fiscal Year); the usage supplies "of:" for start and "ending:" for
    // end. With both dates in use the captions are fixed.
    void labelCaptions_data()
    {
        QTest::addColumn<int>("usage");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::newRow("start, a day") << 1 << 5 << "Report for Date of:" << "Report for Date of:";
        QTest::newRow("start, a week") << 1 << 10 << "Report for Week of:" << "Report for Week of:";
        QTest::newRow("end, a month") << 2 << 25 << "Report for Month ending:" << "Report for Month ending:";
        QTest::newRow("start, a year") << 1 << 31 << "Report for Year of:" << "Report for Year of:";
        QTest::newRow("end, a fiscal year") << 2 << 42 << "Report for Fiscal Year ending:"
                                            << "Report for Fiscal Year ending:";
        // A code with no word still builds the caption, leaving two spaces where the word would
        // be.
        QTest::newRow("start, no word") << 1 << 55 << "Report for  of:" << "Report for  of:";
        QTest::newRow("both") << 3 << 20 << "Begin Report on:" << "Report on Records Through:";
    }
    void labelCaptions()
    {
        QFETCH(int, usage);
        QFETCH(int, code);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const std::optional<CalendarCaptions> captions = CalendarCaptionsFor(usage, code);
        QVERIFY(captions);
        QCOMPARE(captions->start, start);
        QCOMPARE(captions->end, end);
        // Usage 0 means no dates, so no captions are made for any code.
        QVERIFY(!CalendarCaptionsFor(0, code));
    }

    // The fiscal start month is read from the catalogue's INIFile. With FYStartMonth 7, 15 March
    // 2025 belongs to the year from 1 July 2024. A null month, or no INIFile row at all, falls
    // back to January.
    void fiscalYearOfTheCatalogue()
    {
        cnZorvaks->Execute(QStringLiteral("UPDATE INIFile SET FYStartMonth = 7"));
        QCOMPARE(CatalogueFiscalYearStart(QDate(2025, 3, 15)), QDate(2024, 7, 1));
        cnZorvaks->Execute(QStringLiteral("UPDATE INIFile SET FYStartMonth = NULL"));
        QCOMPARE(CatalogueFiscalYearStart(QDate(2025, 3, 15)), QDate(2025, 1, 1));
        cnZorvaks->Execute(QStringLiteral("DELETE FROM INIFile"));
        QCOMPARE(CatalogueFiscalYearStart(QDate(2025, 3, 15)), QDate(2025, 1, 1));
    }

    // --- the list --------------------------------------------------------------------------

    void listFromTheTable_data()
    {
        // With the UserLevel column present, rows above level 0 or with a null level are dropped.
        // Without the column no level filtering is done, so Level one and No level appear too.
        QTest::addColumn<bool>("withLevels");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("UserLevel column") << true << QStringList{"alpha", "Below zero", "Zeta"};
        QTest::newRow("no UserLevel column")
            << false << QStringList{"alpha", "Below zero", "Level one", "No level", "Zeta"};
    }
    void listFromTheTable()
    {
        QFETCH(bool, withLevels);
        QFETCH(QStringList, names);
        setMixedReports();
        if (!withLevels)
            QVERIFY(QSqlQuery(gControlDB->database()).exec(QStringLiteral("ALTER TABLE Reports DROP COLUMN UserLevel")));
        QCOMPARE(ReportsHaveUserLevel(*gControlDB), withLevels);
        // The maximum spans every row of every window, which is 13 (Other window).
        QCOMPARE(MaxReportNumber(*gControlDB), std::optional<int>(13));

        // Settings are indexed by report number, so the vector needs the maximum plus one entries.
        QVector<ReportDateSetting> settings(14);
        // The window name is given in capitals, yet the frmTest rows match, so the match ignores
        // case. Entries come back sorted without regard to case: alpha, Below zero, Zeta.
        const ReportMenuRows rows = ReadReportMenu(*gControlDB, QStringLiteral("FRMTEST"), withLevels, 0, settings);
        QStringList listed;
        for (const ReportMenuEntry &entry : rows.entries)
            listed << entry.name;
        QCOMPARE(listed, names);
        // rowsReturned also counts the two nameless rows that are not listed: 3 + 2 = 5 with
        // levels, 5 + 2 = 7 without.
        QCOMPARE(rows.rowsReturned, names.size() + 2); // the two nameless rows
        QCOMPARE(rows.entries.first().number, 2);
        // Row 2 has UseStartDate -1 and DateRange 20, which become the start usage and range 20 in
        // slot 2.
        QCOMPARE(settings[2].dateUsage, int(DateUsageStart));
        QCOMPARE(settings[2].dateRange, 20);
        // An unlisted row's slot is left at zero.
        QCOMPARE(settings[4].dateUsage, 0); // not listed

        // The same window in the menu: sorted, nothing chosen, outputs off, no calendars.
        gReportForm = QStringLiteral("frmTest");
        // The menu loads its list from gReportForm when it is built. With several rows, none is
        // chosen, so the outputs stay off and the date frame stays hidden.
        frmReports menu;
        QCOMPARE(listedNames(menu.cboReportNames), names);
        QCOMPARE(menu.cboReportNames->currentIndex(), -1);
        QVERIFY(!outputsEnabled(menu));
        QCOMPARE(menu.formHeight(), int(frmReports::HeightWithoutDates));
        QVERIFY(menu.Frame1->isHidden());
        QCOMPARE(menu.windowTitle(), gProgramTitle + QStringLiteral(" - Report Menu"));
        // Opening the menu also sets the title used by later message boxes.
        QCOMPARE(gMessageTitle, gProgramTitle + QStringLiteral(" - Report Menu"));
        QVERIFY(m_messages->boxes.isEmpty());
    }

    void emptyTablesAndLevels()
    {
        setReports({});
        // An empty table has no maximum, rather than a maximum of zero.
        QCOMPARE(MaxReportNumber(*gControlDB), std::nullopt);
        setReports({{3, QStringLiteral("Tape"), QStringLiteral("frmTest"), -1, 2, 0, 0, 0}});
        QVector<ReportDateSetting> settings(4);
        // The Tape row has level 2, so a user at level 1 does not see it and a user at level 2
        // does.
        QVERIFY(ReadReportMenu(*gControlDB, QStringLiteral("frmTest"), true, 1, settings).entries.isEmpty());
        QCOMPARE(ReadReportMenu(*gControlDB, QStringLiteral("frmTest"), true, 2, settings).entries.size(), 1);
    }

    void noReportsForTheWindow()
    {
        setMixedReports();
        QString window = QStringLiteral("frmVendors");
        // A window with no active reports gives false after one information box. The menu is
        // unloaded without being shown.
        QVERIFY(!ShowReportMenu(window));
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text, QStringLiteral("There are no reports associated with this form"));
        QCOMPARE(m_messages->last().icon(), int(vbInformation));
        QCOMPARE(m_messages->last().title, gProgramTitle + QStringLiteral(" - Report Menu"));
        QVERIFY(m_windows->shownModal.isEmpty());
        QCOMPARE(m_windows->unloaded, QStringList{"frmReports"});
    }

    // The hook reads the list while the menu is modal, then triggers Return so the modal call can
    // finish. seen collects both calls in turn: MainMenu's one row, then frmTest's three.
    void shownForTheCallingWindow()
    {
        setMixedReports();
        QStringList seen;
        m_windows->onShowModal = [&](QWidget *window) {
            auto *menu = qobject_cast<frmReports *>(window);
            for (int i = 0; i < menu->cboReportNames->count(); ++i)
                seen << menu->cboReportNames->itemText(i);
            menu->mnuReturn->trigger();
            return 0;
        };
        QString window = QStringLiteral("MainMenu");
        QVERIFY(ShowReportMenu(window));
        window = QStringLiteral("frmTest");
        QVERIFY(ShowReportMenu(window));
        QCOMPARE(seen, (QStringList{"Other window", "alpha", "Below zero", "Zeta"}));
        QCOMPARE(m_windows->shownModal, (QStringList{"frmReports", "frmReports"}));

        // Activated for another window than it was loaded for: that window's list.
        frmReports menu;
        // The window is changed after the menu is built, and Form_Activate reloads the list for
        // it. With a single row, that row (13) is chosen at once.
        gReportForm = QStringLiteral("MainMenu");
        menu.Form_Activate();
        QCOMPARE(listedNames(menu.cboReportNames), QStringList{"Other window"});
        QCOMPARE(menu.chosenReport(), 13);
    }

    // --- choosing a report ------------------------------------------------------------------

    void dateControlsPerReport_data()
    {
        // useStart and useEnd are the yes/no columns (-1 yes, 0 no). code is the DateRange. The
        // remaining columns give the expected visibility and the captions without mnemonics.
        QTest::addColumn<int>("useStart");
        QTest::addColumn<int>("useEnd");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("startShown");
        QTest::addColumn<bool>("endShown");
        QTest::addColumn<QString>("startCaption");
        QTest::addColumn<QString>("endCaption");
        QTest::newRow("no dates") << 0 << 0 << 20 << false << false << "" << "";
        QTest::newRow("start date, this month") << -1 << 0 << 20 << true << false << "Report for Month of:"
                                                << "Report for Month of:";
        QTest::newRow("end date, this week") << 0 << -1 << 10 << false << true << "Report for Week ending:"
                                             << "Report for Week ending:";
        QTest::newRow("both, all records") << -1 << -1 << 90 << true << true << "Begin Report on:"
                                           << "Report on Records Through:";
        QTest::newRow("empty yes/no values count as No") << 0 << 0 << 0 << false << false << "" << "";
    }
    void dateControlsPerReport()
    {
        QFETCH(int, useStart);
        QFETCH(int, useEnd);
        QFETCH(int, code);
        QFETCH(bool, startShown);
        QFETCH(bool, endShown);
        QFETCH(QString, startCaption);
        QFETCH(QString, endCaption);
        setReports({{7, QStringLiteral("Dated"), QStringLiteral("frmTest"), -1, 0, code, useStart, useEnd}});
        // In this row the yes/no columns are set to NULL after the insert, and the menu treats
        // them as No.
        if (QByteArray(QTest::currentDataTag()).startsWith("empty"))
            gControlDB->Execute(QStringLiteral("UPDATE Reports SET UseStartDate = NULL, UseEndDate = NULL"));
        gReportForm = QStringLiteral("frmTest");
        frmReports menu;
        // The menu must be shown for isVisible to report the calendars' real state.
        menu.show();
        // One row: chosen at once.
        QCOMPARE(menu.cboReportNames->currentIndex(), 0);
        QCOMPARE(menu.chosenReport(), 7);
        QVERIFY(outputsEnabled(menu));
        QCOMPARE(menu.calStartDate->isVisible(), startShown);
        QCOMPARE(menu.lblStartDate->isVisible(), startShown);
        QCOMPARE(menu.calEndDate->isVisible(), endShown);
        QCOMPARE(menu.lblEndDate->isVisible(), endShown);
        const bool dated = startShown || endShown;
        QCOMPARE(menu.formHeight(), dated ? int(frmReports::HeightWithDates) : int(frmReports::HeightWithoutDates));
        QCOMPARE(menu.Frame1->isVisible(), dated);
        const QDate today = QDate::currentDate();
        // A dated report starts from its preset period, with a January fiscal year. An undated one
        // gets 1900-01-01 to today.
        const ReportPeriod expected = dated ? *PresetPeriod(code, today, fiscalYearFrom(1))
                                            : ReportPeriod{QDate(1900, 1, 1), today};
        QCOMPARE(menu.calStartDate->selectedDate(), expected.start);
        QCOMPARE(menu.calEndDate->selectedDate(), expected.end);
        if (dated) {
            QCOMPARE(plain(menu.lblStartDate->text()), startCaption);
            QCOMPARE(plain(menu.lblEndDate->text()), endCaption);
            // The start label's mnemonic moves focus to the start calendar.
            QCOMPARE(menu.lblStartDate->buddy(), menu.calStartDate);
        }
    }

    void anotherChoiceHidesTheCalendarsFirst()
    {
        setReports({{2, QStringLiteral("Both dates"), QStringLiteral("frmTest"), -1, 0, 30, -1, -1},
                    {7, QStringLiteral("No dates"), QStringLiteral("frmTest"), -1, 0, 30, 0, 0}});
        gReportForm = QStringLiteral("frmTest");
        frmReports menu;
        menu.show();
        // Every button has a name and every control follows the naming rules; an empty joined list
        // means there are no offenders.
        QCOMPARE(zorvaks::test::UnnamedButtons(&menu).join(u','), QString());
        QCOMPARE(zorvaks::test::BadlyNamedControls(&menu).join(u'\n'), QString());
        choose(menu, QStringLiteral("Both dates"));
        QVERIFY(menu.calStartDate->isVisible() && menu.calEndDate->isVisible());
        // Code 30 is this year, so the start calendar shows 1 January of the current year.
        QCOMPARE(menu.calStartDate->selectedDate(), QDate(QDate::currentDate().year(), 1, 1));
        choose(menu, QStringLiteral("No dates"));
        QVERIFY(!menu.calStartDate->isVisible() && !menu.calEndDate->isVisible());
        QVERIFY(!menu.Frame1->isVisible());
        QCOMPARE(menu.formHeight(), int(frmReports::HeightWithoutDates));
        // Choosing an undated report hides the calendars and the frame, shrinks the form, and
        // resets the start to 1900-01-01.
        QCOMPARE(menu.calStartDate->selectedDate(), QDate(1900, 1, 1));
    }

    // --- running ----------------------------------------------------------------------------

    void runWithoutAChoice()
    {
        setMixedReports();
        gReportForm = QStringLiteral("frmTest");
        frmReports menu;
        menu.show();
        // With several rows nothing is chosen at first. Print then warns and prints nothing, but
        // gReportOutput already records the print choice, and the menu stays open.
        menu.mnuPrint_Click();
        QCOMPARE(m_messages->boxes.size(), 1);
        QCOMPARE(m_messages->last().text, QStringLiteral("You must Select a report"));
        QCOMPARE(m_messages->last().icon(), int(vbExclamation));
        QVERIFY(m_printer.printedPages.isEmpty());
        QCOMPARE(gReportOutput, int(ReportOutputPrint));
        QVERIFY(menu.isVisible());
    }

    // The file commands' pictures say what they make: a document and a text page.
    void fileCommandPictures()
    {
        // The icons come from the desktop theme. Without a theme the print icon has no name and
        // the check is skipped.
        setReports({{7, QStringLiteral("By Title"), QStringLiteral("frmTest"), -1, 0, 21, 0, -1}});
        gReportForm = QStringLiteral("frmTest");
        frmReports menu;
        QMap<QString, QString> names;
        for (QAction *button : menu.Toolbar1->actions())
            names[button->objectName()] = button->icon().name();
        if (names.value(QStringLiteral("print")).isEmpty())
            QSKIP("no icon theme installed");
        QVERIFY2(names.value(QStringLiteral("pdf")).startsWith(QLatin1String("x-office-document")),
                 qPrintable(names.value(QStringLiteral("pdf"))));
        QVERIFY2(names.value(QStringLiteral("text")).startsWith(QLatin1String("text-x-generic")),
                 qPrintable(names.value(QStringLiteral("text"))));
    }

    void runsAndStaysOpen()
    {
        // One album goes into the catalogue so the by-title report has a row to print.
        cnZorvaks->Execute(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer]) VALUES ('CD1', "
                                          "'Kiwi', 'Abba')"));
        setReports({{7, QStringLiteral("By Title"), QStringLiteral("frmTest"), -1, 0, 21, 0, -1},
                    {2, QStringLiteral("By Category"), QStringLiteral("frmTest"), -1, 0, 0, 0, 0}});
        gReportForm = QStringLiteral("frmTest");
        frmReports menu;
        menu.show();
        // By Title uses only the end date with code 21, last month.
        choose(menu, QStringLiteral("By Title"));
        // The end date only: the hidden start calendar's date travels too.
        const ReportPeriod lastMonth = *PresetPeriod(21, QDate::currentDate(), fiscalYearFrom(1));
        // The toolbar button is found by object name and triggered, just as a click would.
        for (QAction *button : menu.Toolbar1->actions())
            if (button->objectName() == QLatin1String("print"))
                button->trigger();
        QCOMPARE(m_printer.printedPages, QList<int>{1});
        QCOMPARE(gReportOutput, int(ReportOutputPrint));
        QCOMPARE(gReportNumber, 7);
        // Although the start calendar is hidden, its preset start still goes into gReportDates
        // with the end.
        QCOMPARE(gReportDates[0], lastMonth.start);
        QCOMPARE(gReportDates[1], lastMonth.end);
        // After printing, the status panel returns to its default text and the menu stays open for
        // another report.
        QCOMPARE(menu.StatusBar1->panelText(1), gDefaultStatusText);
        QVERIFY(menu.isVisible());

        choose(menu, QStringLiteral("By Category"));
        menu.mnuPrint->trigger();
        QCOMPARE(m_printer.printedPages, (QList<int>{1, 1}));
        // An undated report passes 1900-01-01 to today.
        QCOMPARE(gReportDates[0], QDate(1900, 1, 1));
        QCOMPARE(gReportDates[1], QDate::currentDate());
        QVERIFY(m_messages->boxes.isEmpty());
    }

    void returnAndCloseBox()
    {
        setMixedReports();
        gReportForm = QStringLiteral("frmTest");
        // Three ways out are tried: the Return item, the Escape key and the window's close box.
        // After each, the form must be deleted or marked unloaded.
        for (int way = 0; way < 3; ++way) {
            // The QPointer turns null once the form is deleted, so the check can see that the
            // deferred delete really happened.
            QPointer<frmReports> menu(new frmReports);
            menu->show();
            if (way == 0)
                menu->mnuReturn->trigger();
            else if (way == 1)
                QTest::keyClick(menu, Qt::Key_Escape);
            else
                ClickCloseBox(menu);
            QVERIFY(menu.isNull() || menu->frame().unloaded());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // Once posted deletes are flushed, the form must be gone. It deleted itself with
            // deleteLater on every way out.
            QVERIFY(menu.isNull());
        }
        QCOMPARE(gMessageTitle, gProgramTitle + QStringLiteral(" - Report Menu"));
    }

    // --- the text output --------------------------------------------------------------------

    void textOfAPage()
    {
        ReportDocument document;
        ReportPage first;
        // In columns of 120 units, No. sits at 1, Title at 12 and Price ends at 50. The row at 730
        // joins the row at 720, and 1210 joins 1200. "overlapping" would start at column 2, where
        // "1" is, so it is pushed right to column 3. That moves Kiwi from 12 to 15.
        first.items << textAt(1440, 720, QStringLiteral("Title")) << textAt(120, 720, QStringLiteral("No."))
                    << textAt(4800, 730, QStringLiteral("Price"), AlignRight, 1200) // same line, right-aligned
                    << textAt(120, 1200, QStringLiteral("1")) << textAt(1440, 1200, QStringLiteral("Kiwi\nMango"))
                    << textAt(240, 1210, QStringLiteral("overlapping"));
        // A drawn line adds no text row of its own.
        DisplayItem line;
        line.kind = DisplayItem::Line;
        line.rect = QRectF(0, 960, 9000, 15);
        first.items << line;
        ReportPage second;
        second.items << textAt(0, 360, QStringLiteral("Page 2"));
        document.pages << first << second;
        const QString text = ReportText(document);
        const QStringList lines = text.split(u'\n');
        QCOMPARE(lines.value(0), QStringLiteral(" No.") + QString(8, u' ') + QStringLiteral("Title") + QString(28, u' ') +
                                     QStringLiteral("Price"));
        QCOMPARE(lines.value(1), QStringLiteral(" 1 overlapping Kiwi"));
        // The second line of a multi-line item starts at the item's own column, 12.
        QCOMPARE(lines.value(2), QStringLiteral("            Mango"));
        // An empty line separates the pages, and the text ends with a newline.
        QCOMPARE(lines.value(3), QString());
        QCOMPARE(lines.value(4), QStringLiteral("Page 2"));
        QVERIFY(text.endsWith(QStringLiteral("Page 2\n")));
    }

    void textFileThroughTheSaveDialog()
    {
        cnZorvaks->Execute(QStringLiteral("INSERT INTO ZORVAK (CDNumber, Title, [Artist/Composer]) VALUES ('CD1', "
                                          "'Kiwi', 'Abba')"));
        setReports({{7, QStringLiteral("By Title"), QStringLiteral("frmTest"), -1, 0, 0, 0, 0}});
        // The chooser returns these paths in turn. The catalogue file comes first and is refused
        // because it is in use. Then "list" is returned, which gets .txt added. Once both are
        // used, an empty answer stands for cancel.
        QStringList chosen{m_folder->filePath(QStringLiteral("ZorvaksDB.mdb")), m_folder->filePath(QStringLiteral("list"))};
        QStringList proposals;
        SetTextFileChooser([&](const QString &, const QString &proposed) {
            proposals << proposed;
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        });
        // The preview is closed as soon as it is shown, so the file step follows at once.
        m_windows->onShowModal = [](QWidget *) { return 0; }; // the preview, closed at once
        gReportForm = QStringLiteral("frmTest");
        frmReports menu;
        menu.show();
        // The scripted OK answers the in-use message, so the chooser is asked again.
        m_messages->answer(vbOK);
        menu.mnuText->trigger();
        QCOMPARE(gReportOutput, int(ReportOutputText));
        // The first name proposed is the program name with .txt.
        QCOMPARE(proposals.value(0), gProgramName + QStringLiteral(".txt"));
        // Two boxes appear: the in-use refusal, then an information box that names the written
        // path.
        QCOMPARE(m_messages->boxes.size(), 2);
        QVERIFY(m_messages->boxes[0].text.contains(QLatin1String("is in use by"))); // the catalogue refused
        const QString path = m_folder->filePath(QStringLiteral("list.txt"));
        QCOMPARE(m_messages->last().icon(), int(vbInformation));
        QVERIFY(m_messages->last().text.contains(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("By Title")), qPrintable(text));
        // The by-title list prints each album as "Title: Artist".
        QVERIFY2(text.contains(QStringLiteral("Kiwi: Abba")), qPrintable(text));
        // The file holds the report's heading and its rows, in "Title: Artist" form.
        QVERIFY(text.contains(QStringLiteral("Report - By Title")));

        // Cancelled: nothing written, nothing said.
        m_messages->clear();
        // The chooser list is now empty, so the save is cancelled. No file is written and no box
        // appears.
        menu.mnuText->trigger();
        QVERIFY(m_messages->boxes.isEmpty());
    }

    // --- the delivered rows -----------------------------------------------------------------

    void deliveredRows_data()
    {
        // The expected report numbers per window come from the Reports table as it ships in the
        // program folder. No rows are replaced here.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("main window") << "MainMenu" << QList<int>{1, 2, 3, 4, 5, 7, 9, 10, 11, 12, 13};
        QTest::newRow("DVD window") << "frmDVDFile" << QList<int>{6, 8};
        QTest::newRow("stores window") << "frmVendors" << QList<int>{2, 7};
        QTest::newRow("tape window") << "frmCreateTape" << QList<int>{3};
        QTest::newRow("LP copy window") << "frmCreateCD" << QList<int>{7, 10};
        QTest::newRow("MP3 folders window") << "frmMP3Directories" << QList<int>{9};
        QTest::newRow("disc-ID window") << "frmImportDiscID" << QList<int>{13};
    }
    void deliveredRows()
    {
        QFETCH(QString, form);
        QFETCH(QList<int>, numbers);
        QVERIFY(ReportsHaveUserLevel(*gControlDB));
        QCOMPARE(MaxReportNumber(*gControlDB), std::optional<int>(13));
        QVector<ReportDateSetting> settings(14);
        // Entries come in name order, so the numbers are sorted before they are compared.
        const ReportMenuRows rows = ReadReportMenu(*gControlDB, form, true, gUserLevel, settings);
        QList<int> listed;
        QStringList names;
        for (const ReportMenuEntry &entry : rows.entries) {
            listed << entry.number;
            names << entry.name;
        }
        std::sort(listed.begin(), listed.end());
        QCOMPARE(listed, numbers);
        // Every row the query returns is listed, which shows the shipped table has no nameless
        // rows for these windows.
        QCOMPARE(rows.rowsReturned, int(rows.entries.size()));
        QStringList sorted = names;
        // The names must already be in case-insensitive order.
        std::sort(sorted.begin(), sorted.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QCOMPARE(names, sorted);
    }
};

ZV_TEST_MAIN(TestReportMenu)
#include "tst_reportmenu.moc"
