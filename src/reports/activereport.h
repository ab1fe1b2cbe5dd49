#pragma once
// A report layout of our own engine: bands (sections) of controls placed in twips, a data
// control, page settings, and the events ReportStart, Format (per section) and ReportEnd. Run()
// lays the pages out once into a display list; printing, previewing and the PDF file paint it.
#include "reports/datacontrol.h"
#include "reports/displaylist.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace zorvaks {

class ActiveReport;

enum class SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
enum class ControlKind { Label, Field, Image, Line, Shape, CheckBox, PageBreak, SubReport };

// Running summaries of a field.
enum class SummaryType { None, GrandTotal, PageTotal, SubTotal, PageCount };
enum class SummaryFunc { Sum, Count, Min, Max, Avg };

// Page orientation as the layouts hand it over.
enum ReportOrientation : int { ddOPortrait = 1, ddOLandscape = 2 };
// New-page setting of a section: none, a break before it, after it, or both.
enum NewPageSetting : int { ddNPNone = 0, ddNPBefore = 1, ddNPAfter = 2, ddNPBeforeAfter = 3 };
// Shapes.
enum ShapeKind : int { ddSHRectangle = 0, ddSHEllipse = 1, ddSHRoundRect = 2 };
// Picture sizing.
enum PictureSizeMode : int { ddSMClip = 0, ddSMStretch = 1, ddSMZoom = 2 };

class ReportControl {
public:
    ControlKind kind = ControlKind::Label;
    QString Name;
    double Left = 0, Top = 0, Width = 0, Height = 0;

    QString Caption;  // label and check box caption
    QString Text;     // field: the bound value as text, or what a handler puts there
    QVariant Value;   // field: the bound value; check box: ticked when true
    QString DataField;
    QString OutputFormat;
    ReportFont Font;
    int Alignment = AlignLeft;
    quint32 ForeColor = 0x000000;
    bool Visible = true;
    bool CanGrow = false;
    bool WordWrap = true;
    int Angle = 0; // turned labels: 90 or 270
    // A label whose text would run out of its box prints in a smaller size (down to 6 pt).
    bool ShrinkToFit = false;

    SummaryType summaryType = SummaryType::None;
    SummaryFunc summaryFunc = SummaryFunc::Sum;
    QString SummaryGroup; // the group header section that restarts a sub-total

    // Line: from (X1, Y1) to (X2, Y2) in the section.
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    int LineStyle = 1;       // 0 transparent, 1 solid, 2 dash, 3 dot
    double LineWeight = 1;   // pixels
    int Shape = ddSHRectangle;
    QImage Picture;
    int SizeMode = ddSMZoom;
    int PictureAlignment = 2; // 0 top left, 1 bottom right, 2 centre

    std::shared_ptr<ActiveReport> Report; // sub-report
    // Sub-report whose detail runs in columns: the height each column fills before the next
    // (0: the first column takes every row).
    double ColumnHeight = 0;
};

class Section {
public:
    Section(SectionKind kind, QString name, double height);

    SectionKind kind;
    QString Name;
    double Height;
    bool Visible = true;
    bool CanGrow = true;
    int NewPage = ddNPNone;
    int NewColumn = 0;   // 1: a break to the next column before the section
    int ColumnCount = 1; // detail only
    bool ColumnLayout = false; // group header or footer: flows in the detail's columns
    QString DataField;   // group header: the column it groups on
    std::function<void()> Format;

    ReportControl &addLabel(const QString &name, const QString &caption, double left, double top, double width,
                            double height, const ReportFont &font = {}, int alignment = AlignLeft);
    ReportControl &addField(const QString &name, const QString &dataField, double left, double top, double width,
                            double height, const ReportFont &font = {}, int alignment = AlignLeft);
    ReportControl &addLine(const QString &name, double x1, double y1, double x2, double y2);
    ReportControl &addControl(ControlKind kind, const QString &name, double left, double top, double width,
                              double height);

    ReportControl *control(const QString &name) const;
    const std::vector<std::unique_ptr<ReportControl>> &controls() const { return m_controls; }

private:
    std::vector<std::unique_ptr<ReportControl>> m_controls;
};

struct PageMargins {
    double Left = 1440, Top = 1440, Right = 1440, Bottom = 1440;
};

struct PageBorder {
    bool on = false;
    int style = 1; // 1 solid
    quint32 color = 0;
};

class ActiveReport {
public:
    ActiveReport();
    virtual ~ActiveReport();
    ActiveReport(const ActiveReport &) = delete;
    ActiveReport &operator=(const ActiveReport &) = delete;

    QString Name;
    QString Caption; // the preview window's title
    int WindowState = 0;
    QString Tag;
    PageMargins Margins;
    int Orientation = ddOPortrait;
    // Cut-out layouts print on Letter paper whatever the printer's default; the others on the
    // printer's default paper.
    bool LetterPaper = false;
    double PrintWidth = 0;
    DataControl DataControl1;

    Section &addSection(SectionKind kind, const QString &name, double height);
    // A group: its header (grouping on dataField) and its footer; groups added first are outer.
    std::pair<Section *, Section *> addGroup(const QString &headerName, const QString &footerName,
                                            const QString &dataField, double headerHeight, double footerHeight);
    Section *section(const QString &name) const;
    // A control of any section by name (nullptr when none).
    ReportControl *control(const QString &name) const;
    // The control by name; error 438 when the layout has none.
    ReportControl &operator[](const QString &name) const;

    // During a run: the page being laid out (1 up), and the page border.
    int pageNumber() const { return m_pageNumber; }
    PageBorder Border;
    void setPageBorder(int style, quint32 color);

    // Closes the layout: the run gives no output, later calls fail with error 3704.
    void unload();
    bool isUnloaded() const { return m_unloaded; }

    // Runs the report: opens the data control, fires the events and lays out every page.
    // Error 3704 when the layout has been unloaded.
    void Run();
    bool hasRun() const { return m_hasRun; }
    const ReportDocument &document() const { return m_document; }
    // The paper of a run for the given default paper of the printer.
    QPageSize paperSize(const QPageSize &printerDefault) const;
    // The default paper the next run lays out on (set by the output before Run).
    QPageSize defaultPaper = QPageSize(QPageSize::Letter);

protected:
    virtual void ReportStart() {}
    virtual void ReportEnd() {}

private:
    friend class ReportPaginator;
    std::vector<std::unique_ptr<Section>> m_sections;
    ReportDocument m_document;
    int m_pageNumber = 0;
    bool m_unloaded = false;
    bool m_hasRun = false;
};

} // namespace zorvaks
