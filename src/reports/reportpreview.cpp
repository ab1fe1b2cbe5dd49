/*
 * Shows a report's laid-out pages in a window: ShowReport runs the report once if it has not run,
 * then opens a ReportPreview, modal or not. The window's scroll area holds a single PreviewPage
 * widget. Every page change or zoom change goes through showPage, which clamps the page index,
 * works out the zoom and hands both to that widget. The widget then resizes itself to the page at
 * that zoom and repaints it with PaintPage. Printing sends the same document to the report
 * printer.
 */
#include "reports/reportpreview.h"
#include "framework/windowsetup.h"
#include "platform/vberror.h"
#include "platform/windowservice.h"
#include "reports/activereport.h"
#include "reports/reportoutput.h"
#include "reports/reportpainter.h"
#include "reports/reportwindows.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

namespace zorvaks {

// One page of the run at the chosen zoom; every repaint draws from the laid-out pages.
class PreviewPage : public QWidget {
public:
    // Keeps only a reference to the document, so the document must outlive the widget; the preview
    // passes the document of the report it holds by shared pointer.
    PreviewPage(const ReportDocument &document, QWidget *parent) : QWidget(parent), m_document(document)
    {
        setAccessibleName(QStringLiteral("Report page"));
        setFocusPolicy(Qt::StrongFocus);
    }

    void setPage(int page, double zoom)
    {
        m_page = page;
        m_zoom = zoom;
        const QSizeF twips = m_document.pageSizeTwips();
        // Pixels per twip at this zoom, with 1440 twips to an inch: at 96 dpi and 100% a
        // 12240-twip page width gives 816 pixels; the added pixel keeps the rounded-down size from
        // cutting off the last row or column.
        const double scale = logicalDpiX() * m_zoom / 1440.0;
        setFixedSize(QSize(int(twips.width() * scale) + 1, int(twips.height() * scale) + 1));
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // An index outside the document, as with a run that made no pages, leaves a blank white
        // page.
        if (m_page < 0 || m_page >= m_document.pages.size())
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        // ScaleToTwips takes dots per inch, so multiplying by the zoom draws each twip at zoom
        // times its real size.
        ScaleToTwips(painter, logicalDpiX() * m_zoom);
        PaintPage(painter, m_document.pages[m_page]);
    }

private:
    const ReportDocument &m_document;
    int m_page = 0;
    double m_zoom = 1;
};

namespace {

struct ZoomChoice {
    const char *text;
    double zoom; // 0: the page's width fits the window
};
// The combo stores each factor as its item data; zoom() reads it back, and 0 selects fitting to
// the viewport.
const ZoomChoice zoomChoices[] = {{"50%", 0.5}, {"75%", 0.75}, {"100%", 1.0}, {"150%", 1.5}, {"200%", 2.0},
                                  {"Page Width", 0}};

} // namespace

ReportPreview::ReportPreview(std::shared_ptr<ActiveReport> report, QWidget *parent)
    : DialogBase(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      m_report(std::move(report))
{
    setObjectName(QStringLiteral("ReportPreview"));
    setWindowTitle(m_report->Caption);
    resize(900, 700);

    toolbar = new QToolBar(this);
    toolbar->setAccessibleName(QStringLiteral("Preview toolbar"));
    // Each action's tooltip shows its shortcut in the platform's native text.
    auto addAction = [this](const QString &text, const QKeySequence &key, auto slot) {
        QAction *action = toolbar->addAction(text, this, slot);
        action->setShortcut(key);
        action->setToolTip(text + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + u')');
        return action;
    };
    addAction(QStringLiteral("&First Page"), QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(0); });
    addAction(QStringLiteral("&Previous Page"), QKeySequence(Qt::Key_PageUp), [this] { showPage(m_page - 1); });
    addAction(QStringLiteral("&Next Page"), QKeySequence(Qt::Key_PageDown), [this] { showPage(m_page + 1); });
    addAction(QStringLiteral("&Last Page"), QKeySequence(Qt::CTRL | Qt::Key_End),
              [this] { showPage(pageCount() - 1); });
    toolbar->addSeparator();
    auto *zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
    cboZoom = new QComboBox(this);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    for (const ZoomChoice &choice : zoomChoices)
        cboZoom->addItem(QString::fromLatin1(choice.text), choice.zoom);
    // Starts on the third choice, 100%.
    cboZoom->setCurrentIndex(2);
    zoomLabel->setBuddy(cboZoom);
    cboZoom->setAccessibleName(QStringLiteral("Zoom"));
    toolbar->addWidget(zoomLabel);
    toolbar->addWidget(cboZoom);
    toolbar->addSeparator();
    addAction(QStringLiteral("P&rint"), QKeySequence::Print, [this] { printPages(); });
    addAction(QStringLiteral("&Close"), QKeySequence(Qt::Key_Escape), [this] { Return(); });
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    toolbar->addSeparator();
    toolbar->addWidget(lblPage);

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_view = new PreviewPage(m_report->document(), m_scroll);
    m_scroll->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(m_scroll, 1);

    // Connected after the starting index is set, so that call does not reach zoomChanged.
    connect(cboZoom, &QComboBox::currentIndexChanged, this, &ReportPreview::zoomChanged);
    showPage(0);
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::pageCount() const
{
    return int(m_report->document().pages.size());
}

double ReportPreview::zoom() const
{
    const double chosen = cboZoom->currentData().toDouble();
    if (chosen > 0)
        return chosen;
    const double pageWidth = m_report->document().pageSizeTwips().width() * logicalDpiX() / 1440.0;
    // Page Width: the viewport's width less 20 pixels, divided by the page's width at 100%. An
    // 880-pixel viewport and an 816-pixel page give about 1.05. The result is never below 0.1, and
    // it is 1.0 for a page of no width.
    return pageWidth > 0 ? qMax(0.1, (m_scroll->viewport()->width() - 20) / pageWidth) : 1.0;
}

void ReportPreview::showPage(int page)
{
    // The Previous, Next and Last actions pass unchecked indexes, which are clamped here; with no
    // pages the index stays 0.
    m_page = qBound(0, page, qMax(0, pageCount() - 1));
    m_view->setPage(m_page, zoom());
    lblPage->setText(QStringLiteral("Page %1 of %2").arg(m_page + 1).arg(pageCount()));
}

void ReportPreview::zoomChanged()
{
    // The page stays the same; only the zoom is read again from the combo.
    showPage(m_page);
}

void ReportPreview::printPages()
{
    // Nothing is printed unless DefaultPrinterReady reports true.
    if (DefaultPrinterReady())
        reportPrinter().print(m_report->document(), m_report->Caption);
}

void ShowReport(const std::shared_ptr<ActiveReport> &report, int mode)
{
    if (report->isUnloaded())
        throw VbError(VbErr::ObjectClosed, QStringLiteral("Operation is not allowed when the object is closed."),
                      report->Name);
    // The printer's default paper is set before the run, so the layout uses it.
    if (!report->hasRun()) {
        report->defaultPaper = reportPrinter().defaultPaper();
        report->Run();
    }
    // The run may unload the report, and then no preview opens.
    if (report->isUnloaded())
        return;
    // Mode 0 asks for a window that is not modal, which is refused while a modal widget is active.
    if (mode == 0 && QApplication::activeModalWidget())
        throw VbError(401, QStringLiteral("Can't show non-modal form when modal form is displayed"), report->Name);
    auto *preview = new ReportPreview(report);
    // Placed over the caller first: where no window manager maximises it, that is where it shows.
    CenterOnOwner(preview);
    if (report->WindowState == 2)
        preview->setWindowState(Qt::WindowMaximized);
    if (mode == 1) {
        // The QPointer turns null if the preview is destroyed during the modal loop. Otherwise the
        // preview is unloaded, unless it is unloaded already.
        const QPointer<ReportPreview> shown(preview);
        windows().showModal(preview);
        if (shown && !shown->frame().unloaded())
            windows().unload(shown);
        return;
    }
    // A window that is not modal deletes itself when it is closed.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->show();
}

} // namespace zorvaks
