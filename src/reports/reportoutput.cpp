/*
 * Turns a laid-out ReportDocument into a PDF or printed pages by painting each page's display list
 * with a QPainter scaled to twips. WritePdf and DesktopPrinter share paintDocument and fullPage,
 * so both outputs use the document's page size and orientation with zero margins. The printer is
 * reached through a ServiceSlot that setReportPrinter can replace. PrintReport checks that the
 * report is loaded and that a default printer exists, sets the report's paper from that printer,
 * runs the layout, and prints only if the report is still loaded afterwards.
 */
#include "reports/reportoutput.h"
#include "core/appglobals.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/serviceslot.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "reports/activereport.h"
#include "reports/reportpainter.h"

#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSaveFile>

namespace zorvaks {

namespace {

void paintDocument(QPagedPaintDevice &device, QPainter &painter, const ReportDocument &document, double dpi)
{
    ScaleToTwips(painter, dpi);
    for (qsizetype page = 0; page < document.pages.size(); ++page) {
        // The device already starts on its first page, so newPage comes only between pages;
        // calling it first would add a blank leading page.
        if (page > 0)
            device.newPage();
        PaintPage(painter, document.pages[page]);
    }
}

QPageLayout fullPage(const ReportDocument &document)
{
    // Zero margins, because the paginator has already placed every item at its page position,
    // report margins included.
    return QPageLayout(document.pageSize, document.orientation, QMarginsF(0, 0, 0, 0));
}

class DesktopPrinter : public ReportPrinter {
public:
    QString defaultPrinterName() override { return QPrinterInfo::defaultPrinterName(); }

    QPageSize defaultPaper() override
    {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull() && info.defaultPageSize().isValid())
            return info.defaultPageSize();
        // Without a usable default printer, the paper follows the locale: A4 where the locale is
        // metric, Letter otherwise.
        return QLocale().measurementSystem() == QLocale::MetricSystem ? QPageSize(QPageSize::A4)
                                                                     : QPageSize(QPageSize::Letter);
    }

    void print(const ReportDocument &document, const QString &jobName) override
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPrinterName(defaultPrinterName());
        printer.setDocName(jobName);
        // Full-page mode puts the painter's origin at the paper's corner instead of the printable
        // area, matching the zero-margin layout.
        printer.setFullPage(true);
        printer.setPageLayout(fullPage(document));
        QPainter painter;
        if (!painter.begin(&printer))
            throw VbError(482, QStringLiteral("Printer error"), QStringLiteral("PrintReport"));
        // Passing the printer's own resolution lets ScaleToTwips map twips to device dots; at 600
        // dpi one twip is 600/1440 of a dot.
        paintDocument(printer, painter, document, printer.resolution());
        painter.end();
    }
};

ServiceSlot<ReportPrinter, DesktopPrinter> g_printer;

} // namespace

void WritePdf(const ReportDocument &document, QIODevice &device, const QString &title)
{
    QPdfWriter writer(&device);
    writer.setResolution(1440);
    writer.setTitle(title);
    writer.setCreator(gProgramTitle);
    writer.setPageLayout(fullPage(document));
    QPainter painter(&writer);
    // The writer's unit already is a twip.
    paintDocument(writer, painter, document, 1440);
}

void SavePdfFile(const ReportDocument &document, const QString &path, const QString &title)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw VbError(75, file.errorString(), QStringLiteral("CreatePDFFile"));
    WritePdf(document, file, title);
    // The old file is replaced only here; a failed commit, like a failed open, is error 75 with
    // the file's reason.
    if (!file.commit())
        throw VbError(75, file.errorString(), QStringLiteral("CreatePDFFile"));
}

ReportPrinter &reportPrinter()
{
    return g_printer.get();
}

void setReportPrinter(ReportPrinter *printer)
{
    g_printer.install(printer);
}

bool DefaultPrinterReady()
{
    if (!reportPrinter().defaultPrinterName().isEmpty())
        return true;
    Tell(QStringLiteral("No printer is set up on this computer.") + CrLf +
             QStringLiteral("Set up a printer in the desktop's printer settings and try again."),
         vbExclamation);
    return false;
}

void PrintReport(ActiveReport &report)
{
    if (report.isUnloaded())
        throw VbError(VbErr::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."),
                      report.Name);
    if (!DefaultPrinterReady())
        return;
    ReportPrinter &printer = reportPrinter();
    // The paper is set before Run so the layout paginates to the size the printer will use.
    report.defaultPaper = printer.defaultPaper();
    report.Run();
    // A report unloaded during Run prints nothing and raises no error.
    if (report.isUnloaded())
        return;
    printer.print(report.document(), report.Caption);
}

} // namespace zorvaks
