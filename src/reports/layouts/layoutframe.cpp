#include "reports/layouts/layoutframe.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/runlog.h"
#include "platform/messages.h"
#include "platform/vbformat.h"
#include "platform/vberror.h"

#include <QDir>
#include <QImageReader>

namespace zorvaks {

namespace {

const ReportFont headingFont{QStringLiteral("Arial"), 10, true, true};
const ReportFont captionFont{QStringLiteral("Arial"), 9};
const ReportFont footerFont{QStringLiteral("Arial"), 8};
const ReportFont detailFont{QStringLiteral("Arial"), 9};
constexpr quint32 Blue = 0xFF0000;
constexpr double ListWidth = 10800;

} // namespace

QRectF ReportImage::geometryTwips() const
{
    return QRectF(m_control.Left, m_control.Top, m_control.Width, m_control.Height);
}

void ReportImage::setGeometryTwips(const QRectF &box)
{
    m_control.Left = box.left();
    m_control.Top = box.top();
    m_control.Width = box.width();
    m_control.Height = box.height();
}

bool ReportImage::loadPicture(const QString &file)
{
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    m_control.Picture = reader.read();
    return !m_control.Picture.isNull();
}

QSizeF ReportImage::pictureSizeTwips() const
{
    return QSizeF(m_control.Picture.size()) * 15.0;
}

void ReportImage::setStretch(bool on)
{
    m_control.SizeMode = on ? ddSMStretch : ddSMZoom;
}

void ReportImage::setVisible(bool visible)
{
    m_control.Visible = visible;
}

void ReportImage::setPictureAlignment(int alignment)
{
    m_control.PictureAlignment = alignment;
}

bool NothingToReport(ActiveReport &report)
{
    if (!report.DataControl1.Eof())
        return false;
    gMessageText = QStringLiteral("Nothing to report");
    gReturnCode = MsgBox(gMessageText, vbOKOnly | vbExclamation, gProgramTitle);
    report.unload();
    return true;
}

bool HasPicture(const QVariant &upcCode, const QString &cdNumber)
{
    const QString folder = ArtworkFolder();
    if (folder.isEmpty())
        return false;
    const QDir dir(folder);
    if (!dir.isReadable()) {
        // A search that fails finds no picture; the log says why.
        WriteLog(QStringLiteral("HasPicture: the artwork folder ") + folder + QStringLiteral(" cannot be read"));
        return false;
    }
    const ArtworkIndex index(dir.entryList(QDir::Files));
    const QString upc = upcCode.toString();
    return (!upc.isEmpty() && index.has(upc)) || index.has(cdNumber);
}

bool HasTitles(const QString &cdNumber)
{
    Recordset rs;
    rs.Open(QStringLiteral("SELECT Count(ZORVAK.CDNumber) AS RCnt FROM ZORVAK RIGHT JOIN CDTitles ON "
                           "ZORVAK.CDNumber = CDTitles.CDNumber WHERE CDTitles.CDNumber Is Not Null AND "
                           "ZORVAK.CDNumber = ?"),
            *cnZorvaks, adOpenStatic, adLockOptimistic, {cdNumber});
    rs.MoveFirst();
    const bool has = rs.Fields(QStringLiteral("RCnt")).toInt() > 0;
    rs.Close();
    return has;
}

ListLayout::ListLayout(const QString &name, const ListFooter &footer)
    : ReportHeader(addSection(SectionKind::ReportHeader, QStringLiteral("ReportHeader"), 1635)),
      PageHeader(addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), 1170)),
      Detail(addSection(SectionKind::Detail, QStringLiteral("Detail"), 270)),
      PageFooter(addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), footer.height)),
      ReportFooter(addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), 0))
{
    Name = name;
    PrintWidth = ListWidth;
    ReportHeader.addControl(ControlKind::Image, QStringLiteral("imgCompanyLogo"), 0, 0, 3960, 900);
    ReportHeader.addLabel(QStringLiteral("lblReportHeader"), QString(), 90, 900, 10710, 540,
                          {QStringLiteral("Arial"), 14.5, true}, AlignCenter);
    ReportHeader.addLabel(QStringLiteral("lblReportPeriod"), QString(), 90, 1350, 10710, 270, captionFont,
                          AlignCenter);
    ReportHeader.addLabel(QStringLiteral("lblPageHeader"), QString(), 90, 1890, 9900, 270, captionFont);
    ReportControl &line5 = ReportHeader.addLine(QStringLiteral("Line5"), 0, 1710, 9990, 1710);
    line5.LineStyle = 3;
    line5.ForeColor = 0x808080;
    const std::pair<const char *, double> rules[] = {{"Line9", 270}, {"Line6", 360}, {"Line8", 990}, {"Line7", 1080}};
    for (const auto &[ruleName, height] : rules)
        PageHeader.addLine(QString::fromLatin1(ruleName), 0, height, ListWidth, height);

    PageFooter.addLine(QStringLiteral("Line3"), footer.ruleLeft, footer.ruleTop, ListWidth, footer.ruleTop);
    if (footer.notes)
        PageFooter.addLabel(QStringLiteral("Label42"), QString::fromLatin1(footer.notes), footer.notesLeft, 180, 10530,
                            270, {QStringLiteral("Arial"), 8, true});
    PageFooter.addLabel(QStringLiteral("lblReportName"), QString(), footer.reportNameLeft, footer.textTop, 3150, 270,
                        footerFont);
    PageFooter.addLabel(QStringLiteral("lblPageNumber"), QString(), 3690, footer.textTop, 1260, 270, footerFont,
                        AlignRight);
    ReportControl &pageCount =
        PageFooter.addField(QStringLiteral("txtPageCount"), QString(), 4950, footer.textTop, 540, 270, footerFont);
    pageCount.summaryType = SummaryType::PageCount;
    PageFooter.addLabel(QStringLiteral("lblReportDate"), QString(), 8550, footer.textTop, 2250, 270, footerFont,
                        AlignRight);
    PageFooter.Format = [this] {
        (*this)[QStringLiteral("lblPageNumber")].Caption =
            QStringLiteral("Page ") + FormatNumber(pageNumber(), QStringLiteral("#,##0")) + QStringLiteral(" of ");
    };
}

ReportControl &ListLayout::addColumn(const QString &heading, const QString &dataField, double left, double width,
                                     int alignment, const QString &format)
{
    ReportControl &label = PageHeader.addLabel(QStringLiteral("lbl") + dataField, heading, left, 540, width, 270,
                                               headingFont, alignment);
    label.ForeColor = Blue;
    ReportControl &field = Detail.addField(QStringLiteral("txt") + dataField, dataField, left, 0, width, 270,
                                           detailFont, alignment);
    field.OutputFormat = format;
    field.CanGrow = true;
    return field;
}

void ListLayout::ReportStart()
{
    // Each step on its own: a failing one is passed over.
    try {
        if (NothingToReport(*this))
            return;
    } catch (const VbError &) {
    }
    try {
        ReportImage logo((*this)[QStringLiteral("imgCompanyLogo")]);
        LoadCompanyLogo(logo, 0);
    } catch (const VbError &) {
    }
}

CutOutLayout::CutOutLayout(const QString &name, bool border)
    : Detail(addSection(SectionKind::Detail, QStringLiteral("Detail"), 0)), m_border(border)
{
    Name = name;
    LetterPaper = true;
}

void CutOutLayout::ReportStart()
{
    try {
        if (NothingToReport(*this))
            return;
    } catch (const VbError &) {
    }
    if (m_border)
        setPageBorder(1, Blue);
}

void CutOutLayout::addLines(std::initializer_list<std::pair<const char *, const char *>> captionsAndFields)
{
    double top = 0;
    for (const auto &[caption, dataField] : captionsAndFields) {
        const QString field = QString::fromLatin1(dataField);
        Detail.addLabel(QStringLiteral("lbl") + field, QString::fromLatin1(caption), 0, top, 1800, 270, captionFont);
        Detail.addField(QStringLiteral("txt") + field, field, 1800, top, PrintWidth - 1800, 270, detailFont).CanGrow =
            true;
        top += 300;
    }
}

} // namespace zorvaks
