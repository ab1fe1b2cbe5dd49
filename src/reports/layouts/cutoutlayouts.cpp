/*
 * Lays out simpler forms of the cut-out layouts, built only from fields bound to data fields.
 * addTrackLine puts a number, a growing title and a time on one line of a given width. addLines
 * stacks captioned values one under another.
 */
#include "reports/layouts/cutoutlayouts.h"

namespace zorvaks {

namespace {

const ReportFont trackFont{QStringLiteral("Arial"), 8};

// A track line: number, title and time side by side.
void addTrackLine(Section &detail, double width, const QString &timeField)
{
    detail.addField(QStringLiteral("txtTrackNumber"), QStringLiteral("TrackNumber"), 0, 0, 450, 225, trackFont,
                    AlignRight);
    // The title fills the room the number and time leave: it starts at 540 and ends at width -
    // 810, which is 90 short of the time column that starts at width - 720.
    detail.addField(QStringLiteral("txtSelectionName"), QStringLiteral("SelectionName"), 540, 0, width - 1350, 225,
                    trackFont)
        .CanGrow = true;
    detail.addField(QStringLiteral("txtTrackTime"), timeField, width - 720, 0, 720, 225, trackFont, AlignRight)
        .OutputFormat = QStringLiteral("h:nn");
}

// Lines of the field's value after its caption, one under the other.
void addLines(Section &detail, double width, std::initializer_list<std::pair<const char *, const char *>> captionsAndFields)
{
    double top = 0;
    // Each pair is a caption and its data field, and the field name also names both controls, so
    // Label gives lblLabel and txtLabel.
    for (const auto &[caption, dataField] : captionsAndFields) {
        const QString field = QString::fromLatin1(dataField);
        detail.addLabel(QStringLiteral("lbl") + field, QString::fromLatin1(caption), 0, top, 1800, 270, Arial(9));
        detail.addField(QStringLiteral("txt") + field, field, 1800, top, width - 1800, 270, Arial(9)).CanGrow = true;
        // Rows are 300 apart although each is 270 high, so the fourth row starts at 900.
        top += 300;
    }
}

} // namespace

rptCassetteLiner::rptCassetteLiner() : CutOutLayout(QStringLiteral("rptCassetteLiner"), 5760, 225, true)
{
    Detail.addField(QStringLiteral("txtSide"), QStringLiteral("Side"), 0, 0, 360, 225, trackFont, AlignRight);
    Detail.addField(QStringLiteral("txtTrackNumber"), QStringLiteral("TrackNumber"), 450, 0, 360, 225, trackFont,
                    AlignRight);
    Detail.addField(QStringLiteral("txtSelectionName"), QStringLiteral("SelectionName"), 900, 0, 2880, 225, trackFont)
        .CanGrow = true;
    Detail.addField(QStringLiteral("txtSelectionArtist"), QStringLiteral("SelectionArtist"), 3870, 0, 1890, 225,
                    trackFont);
}

rptCDTrayLiner::rptCDTrayLiner() : CutOutLayout(QStringLiteral("rptCDTrayLiner"), 8640, 0, true)
{
    addLines(Detail, PrintWidth, {{"Title", "Title"}, {"Artist", "Artist/Composer"}, {"CD Number", "CDNumber"}, {"Label", "Label"}});
}

rptCDCover::rptCDCover() : CutOutLayout(QStringLiteral("rptCDCover"), 13680, 0, true)
{
    addLines(Detail, PrintWidth, {{"Title", "Title"}, {"Artist", "Artist/Composer"}, {"UPC Code", "UPCCode"}, {"Label", "Label"}});
}

rptDVDCover::rptDVDCover() : CutOutLayout(QStringLiteral("rptDVDCover"), 10080, 0, true)
{
    addLines(Detail, PrintWidth, {{"Title", "DVD_Title"}, {"Label", "Label"}, {"Rating", "Rating"}, {"UPC Code", "UPCCode"}});
}

rptCDROMLabel::rptCDROMLabel() : CutOutLayout(QStringLiteral("rptCDROMLabel"), 6915, 225, false)
{
    Detail.ColumnCount = 2;
    // Each column gets half the print width, 3457.5 of 6915, so a title in it ends at 2647.5.
    addTrackLine(Detail, PrintWidth / 2, QStringLiteral("TrackTime"));
}

void rptCDROMLabel::ReportStart()
{
    CutOutLayout::ReportStart();
    // The bottom margin is set only when the base start has not unloaded the report.
    if (!isUnloaded())
        Margins.Bottom = 8424;
}

} // namespace zorvaks
