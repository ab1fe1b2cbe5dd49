/*
 * Runs one numbered report. It checks the report's prerequisites, builds its layout and query from
 * the catalogue, and sets margins, captions and the data connection. It then prints, previews or
 * writes the report. Each step that touches the layout goes through runStep, which sorts errors
 * into a modal retry, a skipped step, a refusal that ends the report, or a fatal error. The
 * showMode shared by all steps of one report remembers that a preview had to be modal, and a
 * refusal unwinds as ReportRefused up to PrintReports.
 */
#include "reports/modprintreports.h"
#include "core/appglobals.h"
#include "core/connectstring.h"
#include "core/debugstop.h"
#include "core/fatalerror.h"
#include "core/tellask.h"
#include "framework/artwork.h"
#include "framework/dialogresults.h"
#include "framework/refusedwrite.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/windowservice.h"
#include "reports/activereport.h"
#include "reports/modreports.h"
#include "reports/reportcatalogue.h"
#include "reports/reportglobals.h"
#include "reports/reportoutput.h"
#include "reports/reportwindows.h"

#include <QDate>

namespace zorvaks {

namespace {

constexpr int ModalWindowShown = 401;

// The report was given up: the catalogue refused it, and the user has been told.
struct ReportRefused {};

// Runs one step of the runner: a preview refused beside a modal window is shown modal; a
// property the layout lacks or a closed layout skips the step; a refusal of the catalogue (locked,
// out of reach, ...) is told and gives the report up; anything else is fatal.
template <typename Step>
void runStep(int &showMode, Step &&step)
{
    // Only the modal case loops back; a step that succeeds or is skipped returns.
    while (true) {
        try {
            step();
            return;
        } catch (const VbError &error) {
            // The first such error switches showMode to 1 and runs the same step again. A second
            // one, with showMode already 1, falls through to the checks below.
            if (error.number() == ModalWindowShown && showMode == 0) {
                showMode = 1;
                continue;
            }
            if (error.number() == VbErr::NoSuchMember || error.number() == VbErr::ObjectClosed)
                return;
            if (ReportCatalogueRefusal(error, NoRecordSlot))
                throw ReportRefused{};
            if (DebugStopActive())
                DebugStop(QStringLiteral("PrintReports"));
            ReportFatalError(QStringLiteral("PrintReports"));
        } catch (const ProgramEnded &) {
            throw;
        } catch (...) {
            ReportFatalError(QStringLiteral("PrintReports"));
        }
    }
}

void cancelReport()
{
    Tell(QStringLiteral("Report Processing Canceled"), vbInformation);
}

// The prerequisites of the report; false when it is cancelled.
bool prerequisitesMet(int number)
{
    switch (number) {
    case 3:
        // When no tape is current the picker is shown, and the report is cancelled if still none
        // is chosen.
        if (gCurrentTapeNumber.isEmpty())
            ShowTapePicker();
        return !gCurrentTapeNumber.isEmpty();
    case 4:
    case 5: return !gCurrentCDNumber.isEmpty();
    case 10:
    case 11:
        // The artwork lists read HasArtwork, so the flags are refreshed before their query runs.
        UpdateArtworkFlags();
        gReturnCode = 0;
        return true;
    default: return true;
    }
}

void runReport(int reportNumber, const QString &reportName)
{
    int showMode = 0;
    gReportNumber = reportNumber;
    DoEvents();
    const ReportDefinition *definition = ReportDefinitionOf(reportNumber);
    // Numbers outside 1 to 13 have no definition and end here without a message.
    if (!definition)
        return;
    bool met = false;
    // A skipped step leaves met false, so a missing member here cancels the report with the cancel
    // message.
    runStep(showMode, [&] { met = prerequisitesMet(reportNumber); });
    if (!met) {
        cancelReport();
        return;
    }
    const ReportQuery query = ReportQueryOf(reportNumber);
    std::shared_ptr<ActiveReport> report = CreateReportLayout(reportNumber);
    ActiveReport &layout = *report;

    // Both numbers share rptCDPlayList: the list of every album starts a page after each set, and
    // the single album's list does not. A missing CDFooter is thrown as a missing member so that
    // runStep skips the step.
    if (reportNumber == 1 || reportNumber == 9)
        runStep(showMode, [&] {
            Section *footer = layout.section(QStringLiteral("CDFooter"));
            if (!footer)
                throw VbError(VbErr::NoSuchMember, QStringLiteral("Object doesn't support this property or method"));
            footer->NewPage = reportNumber == 1 ? ddNPAfter : ddNPNone;
        });
    layout.Orientation = definition->orientation;
    layout.Margins.Bottom = definition->bottom;
    layout.Margins.Top = definition->top;
    layout.Margins.Left = definition->left;
    layout.Margins.Right = definition->right;
    // Report 12's bottom margin is derived from its top, so the two always add up to 9000 whatever
    // its definition says.
    if (reportNumber == 12)
        layout.Margins.Bottom = 9000 - layout.Margins.Top;
    if (definition->listLayout) {
        if (definition->pageHeader)
            runStep(showMode, [&] {
                layout[QStringLiteral("lblPageHeader")].Caption = QString::fromLatin1(definition->pageHeader);
            });
        runStep(showMode, [&] { layout[QStringLiteral("lblReportPeriod")].Caption.clear(); });
    }
    DataControl &data = layout.DataControl1;
    data.ConnectionString = gConnectString;
    data.Source = query.sql;
    data.Parameters = query.parameters;
    data.UserID.clear();
    data.Provider.clear();
    data.DataSourceName.clear();
    data.DefaultDatabase.clear();
    data.Password.clear();
    if (definition->listLayout) {
        runStep(showMode, [&] {
            layout[QStringLiteral("lblReportDate")].Caption =
                QStringLiteral("Report Printed on ") + QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy"));
        });
        runStep(showMode, [&] { layout[QStringLiteral("lblReportHeader")].Caption = reportName; });
    }
    layout.Caption = reportName;
    layout.Tag = reportName;
    if (definition->listLayout)
        runStep(showMode,
                [&] { layout[QStringLiteral("lblReportName")].Caption = QStringLiteral("Report - ") + reportName; });

    switch (gReportOutput) {
    // CreatePDFFile runs the report again only when the preview has not already laid out its
    // pages.
    case ReportOutputPrint: runStep(showMode, [&] { PrintReport(layout); }); break;
    case ReportOutputPDF:
        runStep(showMode, [&] { ShowReport(report, showMode); });
        runStep(showMode, [&] { CreatePDFFile(layout, false, QString()); });
        break;
    default:
        layout.WindowState = 2;
        runStep(showMode, [&] { ShowReport(report, showMode); });
        // The text output previews as View does, then writes the text to a file of the user's choice.
        if (gReportOutput == ReportOutputText)
            runStep(showMode, [&] { CreateTextFile(layout); });
        break;
    }
}

} // namespace

void PrintReports(int &reportNumber, QString &reportName)
{
    try {
        // Both arguments are only read.
        runReport(reportNumber, reportName);
    } catch (const ReportRefused &) {
        SetHourglass(false);
    }
}

} // namespace zorvaks
