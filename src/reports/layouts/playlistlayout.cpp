/*
 * Builds the play list on the shared list frame: an album group holding a disc group, one detail
 * line per track, and a total under each disc and each set. Track seconds flow from the detail
 * line's Format into two running totals. The disc and album footers print those totals and reset
 * them. The disc header decides, album by album, whether disc numbers and the set total show.
 * ReportStart zeroes both totals so that each run starts from zero.
 */
#include "reports/layouts/playlistlayout.h"
#include "framework/values.h"

namespace zorvaks {

namespace {

// The play list's own widths for the list frame. The page header is designed 0 high, and the
// constructor grows it to 1080 to hold its rule.
ListFrame playListFrame()
{
    ListFrame frame;
    frame.printWidth = 10020;
    frame.titleWidth = 9900;
    frame.pageHeaderHeight = 0;
    frame.detailHeight = 255;
    frame.footer = {.ruleRight = 9990, .dateLeft = 7740};
    return frame;
}

// A total line: its caption, and the total beside the track times.
void addTotal(Section &footer, const QString &label, const QString &caption, const QString &field)
{
    footer.addLabel(label, caption, 0, 90, 2520, 270, Arial(10, true), AlignRight);
    StandOnCaptionLine(footer.addField(field, QString(), 4950, 90, 810, 270, Arial(9, true), AlignRight));
}

// Prints a total of seconds, or nothing (and no caption) when there is none; then restarts it.
void printTotal(int &seconds, ReportControl &caption, ReportControl &total)
{
    // Only the caption hides at zero. The total's text is still set, from FormatSeconds of 0.
    caption.Visible = seconds > 0;
    total.Text = FormatSeconds(seconds, false);
    // Zeroing here means each footer prints only what has added up since it last printed.
    seconds = 0;
}

} // namespace

rptCDPlayList::rptCDPlayList() : ListLayout(QStringLiteral("rptCDPlayList"), playListFrame())
{
    // A plain rule under the title here.
    ReportControl &line5 = (*this)[QStringLiteral("Line5")];
    line5.LineStyle = 1;
    line5.ForeColor = 0;
    // The page header, 0 high as designed, grows to show its rule.
    PageHeader.addLine(QStringLiteral("Line4"), 0, 1080, 10080, 1080);
    PageHeader.Height = 1080;
    // Grouped by the album, not by its heading: two albums of one artist and title stay apart.
    std::tie(CDHeader, CDFooter) =
        addGroup(QStringLiteral("CDHeader"), QStringLiteral("CDFooter"), QStringLiteral("CDNumber"), 1800, 570);
    // The disc group breaks on DiscNumber. The query orders tracks by album, then disc, then
    // track, so each disc's tracks arrive together under their album.
    std::tie(DiskHeader, DiskFooter) =
        addGroup(QStringLiteral("DiskHeader"), QStringLiteral("DiskFooter"), QStringLiteral("DiscNumber"), 0, 570);

    AddRules(*CDHeader, 9990, {270, 360, 1710, 1800});
    CDHeader->addField(QStringLiteral("Field2"), QStringLiteral("Artist/Title"), 0, 450, 9990, 270,
                       Arial(11, true, true))
        .CanGrow = true;
    AddHeading(*CDHeader, QStringLiteral("Label34"), QStringLiteral("Disc Count:"), 270, 810, 1260, 270);
    CDHeader->addField(QStringLiteral("Field3"), QStringLiteral("#Disks"), 1530, 810, 810, 270, Arial(10))
        .OutputFormat = QStringLiteral("#,##0");
    AddHeading(*CDHeader, QStringLiteral("Label36"), QStringLiteral("UPC Code:"), 2430, 810, 1260, 270, AlignRight);
    CDHeader->addField(QStringLiteral("txtUPCCode"), QStringLiteral("UPCCode"), 3690, 810, 1440, 270, Arial(10));
    AddHeading(*CDHeader, QStringLiteral("Label35"), QStringLiteral("CD Number:"), 5220, 810, 1260, 270, AlignRight);
    CDHeader->addField(QStringLiteral("txtCDNumber"), QStringLiteral("CDNumber"), 6480, 810, 3510, 270, Arial(10));
    AddHeading(*CDHeader, QStringLiteral("Label30"), QStringLiteral("Track Number"), 0, 1260, 900, 450, AlignRight);
    AddHeading(*CDHeader, QStringLiteral("Label31"), QStringLiteral("Selection Name"), 1260, 1440, 2160, 270);
    AddHeading(*CDHeader, QStringLiteral("Label32"), QStringLiteral("Track Time"), 4860, 1260, 900, 450, AlignRight);
    AddHeading(*CDHeader, QStringLiteral("Label33"), QStringLiteral("Artist Name "), 6030, 1440, 3960, 270);
    // Hidden, so the disc group adds no header lines; the album header above carries the column
    // headings.
    DiskHeader->Visible = false;

    const ReportFont font = Arial(10);
    ReportControl &discNumber =
        Detail.addField(QStringLiteral("txtDiscNumber"), QStringLiteral("DiscNumber"), 0, 0, 270, 270, font, AlignRight);
    ReportControl &dash = Detail.addLabel(QStringLiteral("lblDash"), QStringLiteral("-"), 270, 0, 180, 270, font,
                                          AlignCenter);
    Detail.addField(QStringLiteral("txtTrackNumber"), QStringLiteral("TrackNumber"), 450, 0, 450, 270, font,
                    AlignRight);
    Detail.addField(QStringLiteral("txtSelectionName"), QStringLiteral("SelectionName"), 1080, 0, 3780, 270, font)
        .CanGrow = true;
    ReportControl &trackTime =
        Detail.addField(QStringLiteral("txtTrackTime"), QStringLiteral("TrackTime"), 5130, 0, 630, 270, font,
                        AlignRight);
    // Detail.Format below turns this control's Text into seconds for both totals.
    trackTime.OutputFormat = QStringLiteral("h:mm");
    Detail.addField(QStringLiteral("txtSelectionArtist"), QStringLiteral("SelectionArtist"), 6030, 0, 3960, 270, font)
        .CanGrow = true;

    addTotal(*DiskFooter, QStringLiteral("lblTotalDisc"), QStringLiteral("Total Disc Time:"),
             QStringLiteral("txtDiscTotal"));
    addTotal(*CDFooter, QStringLiteral("lblTotalCD"), QStringLiteral("Total CD Set Time:"),
             QStringLiteral("txtAlbumTotal"));
    // Hidden until a disc header finds more than one disc. PrintReports sets NewPage again: after
    // each set for report 1, never for report 9.
    CDFooter->Visible = false;
    CDFooter->NewPage = ddNPAfter;

    ReportFooter.addLine(QStringLiteral("Line1"), 90, 90, 9990, 90);
    ReportFooter.addLabel(QStringLiteral("Label8"), QStringLiteral("Report Period Totals"), 90, 270, 2430, 270,
                          Arial(10, true));

    DiskHeader->Format = [this, &discNumber, &dash] {
        // An album with #Disks 2 shows disc-dash-track numbers and the set total; with #Disks 1
        // all three stay hidden. The value is set again at each disc, so every disc of one album
        // agrees.
        const bool severalDiscs = DataControl1.value(QStringLiteral("#Disks")).toInt() > 1;
        dash.Visible = discNumber.Visible = CDFooter->Visible = severalDiscs;
        m_discSeconds = 0;
    };
    Detail.Format = [this, &trackTime] {
        // Two tracks read as 200 and 250 seconds add 450 to both the disc total and the set total.
        // The disc footer then zeroes only the disc total.
        const int seconds = SecondsOfTimeText(trackTime.Text);
        m_discSeconds += seconds;
        m_setSeconds += seconds;
    };
    DiskFooter->Format = [this] {
        printTotal(m_discSeconds, (*this)[QStringLiteral("lblTotalDisc")], (*this)[QStringLiteral("txtDiscTotal")]);
    };
    CDFooter->Format = [this] {
        printTotal(m_setSeconds, (*this)[QStringLiteral("lblTotalCD")], (*this)[QStringLiteral("txtAlbumTotal")]);
    };
}

void rptCDPlayList::ReportStart()
{
    // Totals left from an earlier run of the same layout would otherwise be added to its first
    // disc and set.
    m_discSeconds = m_setSeconds = 0;
    ListLayout::ReportStart();
}

} // namespace zorvaks
