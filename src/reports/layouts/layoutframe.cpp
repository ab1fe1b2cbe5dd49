/*
 * Shared groundwork for the report layouts. ReportImage lets the artwork routines drive a report
 * picture control in twips. NothingToReport and the two ReportStart overrides decide at the start
 * of a run whether the layout carries on. RecordChecks answers each list row's artwork and track
 * questions from a folder listing and a query, each made once per run. ListLayout's constructor
 * builds the five list sections with the logo, title captions and "Page n of N" footer, and
 * CutOutLayout gives covers and labels one detail section on Letter paper.
 */
#include "reports/layouts/layoutframe.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/runlog.h"
#include "core/tellask.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"
#include "reports/reportpainter.h"

#include <QDir>
#include <QImageReader>
#include <cmath>

namespace zorvaks {

namespace {

const ReportFont footerFont = Arial(8);

} // namespace

QRectF ReportImage::geometryTwips() const
{
    // The control already stores twips, so the rectangle is copied field by field with no
    // conversion.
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
    // Choosing the format from the file's bytes lets a picture with a wrong or missing extension
    // still load.
    reader.setDecideFormatFromContent(true);
    m_control.Picture = reader.read();
    // A file that cannot be read or decoded leaves a null picture, so this returns false and the
    // control shows nothing.
    return !m_control.Picture.isNull();
}

QSizeF ReportImage::pictureSizeTwips() const
{
    // Fifteen twips a pixel (1440 twips an inch over 96 pixels an inch): a 200 by 100 pixel
    // picture measures 3000 by 1500 twips.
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
    // Any current record means there is data, and the caller goes on building the run.
    if (!report.DataControl1.Eof())
        return false;
    Tell(QStringLiteral("Nothing to report"), vbExclamation, gProgramTitle);
    // The layout unloads right after the message, so a true result tells the caller to stop its
    // ReportStart at once.
    report.unload();
    return true;
}

bool RecordChecks::HasPicture(const QVariant &upcCode, const QString &cdNumber)
{
    // Only the first call looks at the folder. Each later call reads the stored outcome, so the
    // folder is listed at most once per run.
    if (m_folder == Folder::Unlisted) {
        const QString folder = ArtworkFolder();
        if (folder.isEmpty()) {
            // With no artwork folder configured, every row answers false.
            m_folder = Folder::Missing;
        } else if (const QDir dir(folder); !dir.isReadable()) {
            // A search that fails counts as a picture, so an album is never listed as lacking
            // artwork only because its folder could not be searched; the log says why.
            WriteLog(QStringLiteral("HasPicture: the artwork folder ") + folder + QStringLiteral(" cannot be read"));
            m_folder = Folder::Unreadable;
        } else {
            m_artwork = ArtworkIndex(dir.entryList(QDir::Files));
            m_folder = Folder::Listed;
        }
    }
    // Missing answers false and Unreadable answers true, with no per-row lookup in either case.
    if (m_folder != Folder::Listed)
        return m_folder == Folder::Unreadable;
    const QString upc = upcCode.toString();
    // A non-empty UPC is tried first, then the CD number. With an empty UPC, only the CD number is
    // looked up.
    return (!upc.isEmpty() && m_artwork.has(upc)) || m_artwork.has(cdNumber);
}

QString AlbumsWithTitlesQuery()
{
    // EXISTS returns each album once, however many track rows it has.
    return QStringLiteral("SELECT ZORVAK.CDNumber FROM ZORVAK WHERE EXISTS (SELECT CDTitles.CDNumber FROM CDTitles "
                          "WHERE CDTitles.CDNumber = ZORVAK.CDNumber)");
}

bool RecordChecks::HasTitles(const QString &cdNumber)
{
    // The optional separates "not read yet" from "read and empty", so a catalogue with no track
    // rows is queried only once.
    if (!m_withTitles) {
        // The albums' keys as stored: the lists pass each row's own key, and the key is unique
        // under the catalogue's comparison, so finding it here is the catalogue's own match of
        // the album to its tracks.
        QSet<QString> albums;
        Recordset rs;
        rs.Open(AlbumsWithTitlesQuery(), CatalogueConnection(), adOpenForwardOnly, adLockReadOnly);
        for (; !rs.Eof(); rs.MoveNext())
            albums.insert(rs.Fields(0).toString());
        rs.Close();
        // The set is stored only after the whole query has been read. If Open or a read throws,
        // nothing is stored and the next call queries again.
        m_withTitles = std::move(albums);
    }
    return m_withTitles->contains(cdNumber);
}

QString TrackTimeText(const QVariant &trackTime)
{
    return Format(trackTime, QStringLiteral("H:MM"));
}

int SecondsOfTimeText(const QString &text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon < 0)
        return 0;
    // Minutes times 60 plus the last two characters, rounded: "4:05" gives 4*60+5 = 245, and
    // "12:30" gives 750.
    return int(std::lround(Val(text.left(colon)) * 60 + Val(text.right(2))));
}

QString TrackNumberText(const QVariant &trackNumber)
{
    // Track 3 prints as "3. ".
    return FormatNumber(trackNumber.toDouble(), QStringLiteral("#")) + QStringLiteral(". ");
}

QString TrackLineText(const QVariant &selectionName, const QVariant &selectionArtist, const QVariant &trackTime)
{
    QString line;
    // Without a title the artist is dropped as well, so a Null name with a time gives " (4:05)",
    // leading space included.
    if (!selectionName.isNull()) {
        const QString artist = selectionArtist.toString();
        if (!artist.isEmpty())
            line = artist + QStringLiteral(": ");
        line += selectionName.toString();
    }
    if (!trackTime.isNull())
        line += QStringLiteral(" (") + TrackTimeText(trackTime) + u')';
    return line;
}

ReportControl &AddHeading(Section &section, const QString &name, const QString &caption, double left, double top,
                          double width, double height, int alignment, quint32 color)
{
    ReportControl &label = section.addLabel(name, caption, left, top, width, height, Arial(10, true, true), alignment);
    label.ForeColor = color;
    return label;
}

void AddRules(Section &section, double right, const QList<double> &heights)
{
    // The names cycle every four heights, so a fifth height is named Line9 again.
    static const char *const names[] = {"Line9", "Line6", "Line8", "Line7"};
    int i = 0;
    for (const double height : heights)
        section.addLine(QString::fromLatin1(names[i++ % 4]), 0, height, right, height);
}

void StandOnCaptionLine(ReportControl &total)
{
    // The total moves down by the gap between the two faces' ascents, and qMax keeps a larger face
    // from being raised. A 9 pt total beside the 10 pt caption drops by that difference.
    total.Top += qMax(0.0, AscentTwips(Arial(10, true)) - AscentTwips(total.Font));
}

ReportControl &AddSummary(Section &section, const QString &name, const QString &dataField, SummaryFunc func,
                          const QString &group, QRectF box, const ReportFont &font, const QString &format)
{
    ReportControl &field = section.addField(name, dataField, box.left(), box.top(), box.width(), box.height(), font,
                                            AlignRight);
    // An empty group makes a grand total over the whole run; otherwise the summary restarts with
    // each group of that name.
    field.summaryType = group.isEmpty() ? SummaryType::GrandTotal : SummaryType::SubTotal;
    field.summaryFunc = func;
    field.SummaryGroup = group;
    field.OutputFormat = format;
    // The box is placed before it is lowered, so the shift is measured from the caption's top.
    StandOnCaptionLine(field);
    return field;
}

// The section references are bound in their declaration order, which is also the order the
// sections are added.
ListLayout::ListLayout(const QString &name, const ListFrame &frame)
    : ReportHeader(addSection(SectionKind::ReportHeader, QStringLiteral("ReportHeader"), frame.reportHeaderHeight)),
      PageHeader(addSection(SectionKind::PageHeader, QStringLiteral("PageHeader"), frame.pageHeaderHeight)),
      Detail(addSection(SectionKind::Detail, QStringLiteral("Detail"), frame.detailHeight)),
      PageFooter(addSection(SectionKind::PageFooter, QStringLiteral("PageFooter"), frame.footer.height)),
      ReportFooter(addSection(SectionKind::ReportFooter, QStringLiteral("ReportFooter"), frame.reportFooterHeight))
{
    Name = name;
    PrintWidth = frame.printWidth;
    // An empty logo slot. ReportStart loads the company picture into it.
    ReportHeader.addControl(ControlKind::Image, QStringLiteral("imgCompanyLogo"), 0, 0, 3960, 900);
    ReportHeader.addLabel(QStringLiteral("lblReportHeader"), QString(), 90, 900, frame.titleWidth, 540,
                          Arial(14.5, true), AlignCenter);
    ReportHeader.addLabel(QStringLiteral("lblReportPeriod"), QString(), 90, 1350, frame.titleWidth, 270, Arial(9),
                          AlignCenter);
    if (frame.pageCaption) {
        // Below the header's designed height: the header grows to show them.
        ReportHeader.Height = qMax(ReportHeader.Height, 2160.0);
        ReportHeader.addLabel(QStringLiteral("lblPageHeader"), QString(), 90, 1890, 9900, 270, Arial(9));
        ReportControl &line5 = ReportHeader.addLine(QStringLiteral("Line5"), 0, 1710, 9990, 1710);
        // Style 3 with grey gives the dotted rule under the title.
        line5.LineStyle = 3;
        line5.ForeColor = 0x808080;
    }

    if (!frame.pageRules.isEmpty())
        AddRules(PageHeader, frame.printWidth, frame.pageRules);

    const ListFooter &footer = frame.footer;
    PageFooter.addLine(QStringLiteral("Line3"), footer.ruleLeft, footer.ruleTop, footer.ruleRight, footer.ruleTop);
    if (footer.notes)
        PageFooter.addLabel(QStringLiteral("Label42"), QString::fromLatin1(footer.notes), footer.notesLeft, 180, 10530,
                            270, Arial(8, true));
    PageFooter.addLabel(QStringLiteral("lblReportName"), QString(), footer.nameLeft, footer.textTop, footer.nameWidth,
                        270, footerFont);
    PageFooter.addLabel(QStringLiteral("lblPageNumber"), QString(), footer.pageNumberLeft, footer.textTop, 1260, 270,
                        footerFont, AlignRight);
    // lblPageNumber runs from 3690 to 3690+1260 = 4950, where this count begins. Its right-aligned
    // "Page n of " therefore ends just where the page count N starts.
    PageFooter.addField(QStringLiteral("txtPageCount"), QString(), footer.pageCountLeft, footer.textTop, 540, 270,
                        footerFont)
        .summaryType = SummaryType::PageCount;
    PageFooter.addLabel(QStringLiteral("lblReportDate"), QString(), footer.dateLeft, footer.textTop, 2250, 270,
                        footerFont, AlignRight);
    // This runs as each page footer is formatted, so the caption shows the current page, for
    // example "Page 1,234 of ".
    PageFooter.Format = [this] {
        (*this)[QStringLiteral("lblPageNumber")].Caption =
            QStringLiteral("Page ") + FormatNumber(pageNumber(), QStringLiteral("#,##0")) + QStringLiteral(" of ");
    };
}

ReportControl &ListLayout::addDetailField(const QString &name, const QString &dataField, double left, double width,
                                          int alignment, const QString &format)
{
    ReportControl &field = Detail.addField(name, dataField, left, 0, width, 270, Arial(10), alignment);
    field.OutputFormat = format;
    // Detail fields start at top 0 and are 270 high; a long text makes the row taller rather than
    // being cut off.
    field.CanGrow = true;
    return field;
}

ReportControl &ListLayout::addDetailCheck(const QString &name, const QString &dataField, double left)
{
    ReportControl &check = Detail.addControl(ControlKind::CheckBox, name, left, 0, 270, 270);
    check.DataField = dataField;
    check.Caption = QStringLiteral("CheckBox");
    check.Font = Arial(8);
    return check;
}

void ListLayout::ReportStart()
{
    // A fresh RecordChecks drops the previous run's folder listing and album set, so this run
    // looks them up again.
    m_checks = RecordChecks();
    // Each step on its own: a failing one is passed over.
    try {
        // A layout that has already unloaded returns here and skips the logo. An error in the
        // check is passed over and the run goes on.
        if (NothingToReport(*this))
            return;
    } catch (const VbError &) {
    }
    try {
        ReportImage logo((*this)[QStringLiteral("imgCompanyLogo")]);
        // A failed logo load is passed over and the report prints without the logo.
        LoadCompanyLogo(logo, 0);
    } catch (const VbError &) {
    }
}

CutOutLayout::CutOutLayout(const QString &name, double printWidth, double detailHeight, bool border)
    : Detail(addSection(SectionKind::Detail, QStringLiteral("Detail"), detailHeight)), m_border(border)
{
    Name = name;
    PrintWidth = printWidth;
    LetterPaper = true;
}

void CutOutLayout::ReportStart()
{
    try {
        if (NothingToReport(*this))
            return;
    } catch (const VbError &) {
    }
    // The border is set only for layouts that asked for it, and only after the no-record check has
    // let the run continue.
    if (m_border)
        setPageBorder(1, ReportBlue);
}

} // namespace zorvaks
