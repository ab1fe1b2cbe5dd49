#include "reports/layouts/cutoutlayouts.h"

namespace zorvaks {

namespace {

const ReportFont trackFont{QStringLiteral("Arial"), 8};

// A track line: number, title and time side by side.
void addTrackLine(Section &detail, double width, const QString &timeField)
{
    detail.addField(QStringLiteral("txtTrackNumber"), QStringLiteral("TrackNumber"), 0, 0, 450, 225, trackFont,
                    AlignRight);
    detail.addField(QStringLiteral("txtSelectionName"), QStringLiteral("SelectionName"), 540, 0, width - 1350, 225,
                    trackFont)
        .CanGrow = true;
    detail.addField(QStringLiteral("txtTrackTime"), timeField, width - 720, 0, 720, 225, trackFont, AlignRight)
        .OutputFormat = QStringLiteral("h:nn");
}

} // namespace

rptCassetteLiner::rptCassetteLiner() : CutOutLayout(QStringLiteral("rptCassetteLiner"), true)
{
    PrintWidth = 5760;
    Detail.Height = 225;
    Detail.addField(QStringLiteral("txtSide"), QStringLiteral("Side"), 0, 0, 360, 225, trackFont, AlignRight);
    Detail.addField(QStringLiteral("txtTrackNumber"), QStringLiteral("TrackNumber"), 450, 0, 360, 225, trackFont,
                    AlignRight);
    Detail.addField(QStringLiteral("txtSelectionName"), QStringLiteral("SelectionName"), 900, 0, 2880, 225, trackFont)
        .CanGrow = true;
    Detail.addField(QStringLiteral("txtSelectionArtist"), QStringLiteral("SelectionArtist"), 3870, 0, 1890, 225,
                    trackFont);
}

rptCDTrayLiner::rptCDTrayLiner() : CutOutLayout(QStringLiteral("rptCDTrayLiner"), true)
{
    PrintWidth = 8640;
    addLines({{"Title", "Title"}, {"Artist", "Artist/Composer"}, {"CD Number", "CDNumber"}, {"Label", "Label"}});
}

rptCDCover::rptCDCover() : CutOutLayout(QStringLiteral("rptCDCover"), true)
{
    PrintWidth = 13680;
    addLines({{"Title", "Title"}, {"Artist", "Artist/Composer"}, {"UPC Code", "UPCCode"}, {"Label", "Label"}});
}

rptDVDCover::rptDVDCover() : CutOutLayout(QStringLiteral("rptDVDCover"), true)
{
    PrintWidth = 10080;
    addLines({{"Title", "DVD_Title"}, {"Label", "Label"}, {"Rating", "Rating"}, {"UPC Code", "UPCCode"}});
}

rptCDROMLabel::rptCDROMLabel() : CutOutLayout(QStringLiteral("rptCDROMLabel"), false)
{
    PrintWidth = 6915;
    Detail.Height = 225;
    Detail.ColumnCount = 2;
    addTrackLine(Detail, PrintWidth / 2, QStringLiteral("TrackTime"));
}

void rptCDROMLabel::ReportStart()
{
    CutOutLayout::ReportStart();
    if (!isUnloaded())
        Margins.Bottom = 8424;
}

} // namespace zorvaks
