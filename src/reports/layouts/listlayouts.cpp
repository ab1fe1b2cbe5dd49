/*
 * Builds the catalogue's five list layouts on ListLayout. frameWith gives each of them the same
 * four page-header rules around the column headings. Small helpers add blue headings and their
 * matching detail fields: the purchase columns and grand totals for the two whole-catalogue lists,
 * and the title, artist, label, CD number and disc columns for the missing-data lists.
 * Detail.Format lambdas fill each row's computed text and check boxes from DataControl1 and the
 * layout's RecordChecks while the row is formatted.
 */
#include "reports/layouts/listlayouts.h"

namespace zorvaks {

namespace {

const QString moneyFormat = QStringLiteral("$#,##0.00");
const QString countFormat = QStringLiteral("#,##0");

// Only the heights and the footer differ between lists; the rules are the same for all of them.
ListFrame frameWith(double pageHeaderHeight, double detailHeight, double reportFooterHeight, const ListFooter &footer)
{
    ListFrame frame;
    frame.pageHeaderHeight = pageHeaderHeight;
    frame.detailHeight = detailHeight;
    frame.reportFooterHeight = reportFooterHeight;
    frame.footer = footer;
    // Above and below the column headings.
    frame.pageRules = {270, 360, 990, 1080};
    return frame;
}

ReportControl &heading(ListLayout &layout, const char *name, const char *caption, double left, double top,
                       double width, double height, int alignment = AlignLeft)
{
    // Every list heading is blue and goes in the page header.
    return AddHeading(layout.PageHeader, QString::fromLatin1(name), QString::fromLatin1(caption), left, top, width,
                      height, alignment, ReportBlue);
}

// The lists of the whole catalogue: the columns right of the artist and title, and the grand
// totals under them (their right edges on the price and disc columns).
void addPurchaseColumns(ListLayout &layout)
{
    heading(layout, "Label36", "Label", 4320, 630, 1440, 270);
    heading(layout, "Label35", "CD Number", 5850, 630, 1350, 270);
    heading(layout, "Label37", "Price", 7290, 630, 630, 270, AlignRight);
    // The two-line headings start higher (450) with double height, so they end at 900 like the
    // one-line ones.
    heading(layout, "Label38", "No. of Disks", 8010, 450, 720, 450, AlignRight);
    heading(layout, "Label39", "Purchase Date", 8820, 450, 990, 450, AlignRight);
    layout.addDetailField(QStringLiteral("txtLabel"), QStringLiteral("Label"), 4320, 1440);
    layout.addDetailField(QStringLiteral("Field5"), QStringLiteral("CDNumber"), 5850, 1350);
    // The price field spans 7200 to 7920, ending at the right edge of its heading (7290+630).
    layout.addDetailField(QStringLiteral("txtPrice"), QStringLiteral("Price"), 7200, 720, AlignRight, moneyFormat);
    // The disc count under the whole of its heading, where "32,767" fits.
    layout.addDetailField(QStringLiteral("Field3"), QStringLiteral("#Disks"), 8010, 720, AlignRight, countFormat);
    layout.addDetailField(QStringLiteral("txtPurchaseDate"), QStringLiteral("PurchaseDate"), 8820, 1080);

    Section &footer = layout.ReportFooter;
    // The rule stays in the design but never prints.
    footer.addLine(QStringLiteral("Line1"), 90, 90, 10800, 90).Visible = false;
    footer.addLabel(QStringLiteral("Label8"), QStringLiteral("Grand Totals:"), 90, 270, 2430, 270, Arial(10, true));
    // An empty data field counts rows. Its 9 pt face is lowered to the caption's base line by
    // AddSummary.
    AddSummary(footer, QStringLiteral("Field10"), QString(), SummaryFunc::Count, QString(), {2520, 270, 990, 270},
               Arial(9, true), QString());
    // The price total's box ends at 6840+1080 = 7920, on the price column's right edge.
    AddSummary(footer, QStringLiteral("Field7"), QStringLiteral("Price"), SummaryFunc::Sum, QString(),
               {6840, 270, 1080, 270}, Arial(10, true), moneyFormat);
    AddSummary(footer, QStringLiteral("Field9"), QStringLiteral("#Disks"), SummaryFunc::Sum, QString(),
               {8010, 270, 630, 270}, Arial(10, true), countFormat);
}

// The title with the artist before or after it; the title alone without an artist.
QString artistAndTitle(const DataControl &data, bool artistFirst)
{
    const QVariant artist = data.value(QStringLiteral("Artist/Composer"));
    const QString title = data.value(QStringLiteral("Title")).toString();
    // Only a Null artist drops the artist. An empty one still adds the separator, so an
    // artist-first line becomes ": Title".
    if (artist.isNull())
        return title;
    return artistFirst ? artist.toString() + QStringLiteral(": ") + title : title + QStringLiteral(": ") + artist.toString();
}

// Title, artist and label of the missing-data lists; the disc-ID list places them otherwise.
struct MissingColumns {
    // Left edges of the three columns in twips, plus the label's width, which varies by list.
    double title, artist, label, labelWidth;
};

void addMissingColumns(ListLayout &layout, const MissingColumns &at)
{
    heading(layout, "Label34", "Compact Disc Title", at.title, 630, 4500, 270);
    heading(layout, "Label43", "Artist/Composer", at.artist, 630, 2160, 270);
    heading(layout, "Label36", "Label", at.label, 630, at.labelWidth, 270);
    layout.addDetailField(QStringLiteral("txtFullTitle"), QStringLiteral("FullTitle"), at.title, 4500);
    layout.addDetailField(QStringLiteral("txtArtistTitle"), QStringLiteral("Artist"), at.artist, 2160);
    layout.addDetailField(QStringLiteral("txtLabel"), QStringLiteral("Label"), at.label, at.labelWidth);
}

// The CD number and disc count of the artwork and titles lists.
void addNumberColumns(ListLayout &layout)
{
    // The CD number takes a twelve-digit number made from a UPC code on one line, the disc count
    // the whole of its heading's width: both wider than first drawn, the label narrower.
    addMissingColumns(layout, {0, 4590, 6840, 1260});
    heading(layout, "Label35", "CD Number", 8190, 630, 1440, 270);
    heading(layout, "Label38", "No. of Disks", 9630, 450, 720, 450, AlignRight);
    layout.addDetailField(QStringLiteral("Field5"), QStringLiteral("CDNumber"), 8190, 1440);
    layout.addDetailField(QStringLiteral("Field3"), QStringLiteral("#Disks"), 9630, 720, AlignRight, countFormat);
}

} // namespace

// The default footer: no notes line, with the text at 270.
rptCDsByType::rptCDsByType() : ListLayout(QStringLiteral("rptCDsByType"), frameWith(1170, 315, 600, {}))
{
    heading(*this, "Label34", "Artist and Title", 270, 630, 3960, 270);
    heading(*this, "Label40", "Store/Club", 9900, 450, 720, 450, AlignRight);
    // This field has no data field; the row's Format sets its text.
    ReportControl &artistTitle = addDetailField(QStringLiteral("txtArtistTitle"), QString(), 270, 3960);
    addPurchaseColumns(*this);
    addDetailField(QStringLiteral("txtStoreName"), QStringLiteral("StoreName"), 9900, 900);

    // The report is grouped on TypeOfCD, with a 435 high group header and a 570 high group footer.
    std::tie(TypeHeader, TypeFooter) =
        addGroup(QStringLiteral("TypeHeader"), QStringLiteral("TypeFooter"), QStringLiteral("TypeOfCD"), 435, 570);
    TypeHeader->addField(QStringLiteral("txtTypeOfCD"), QStringLiteral("TypeOfCD"), 90, 90, 3690, 270,
                         Arial(11, true, true))
        .ForeColor = ReportBlue;
    TypeFooter->addLabel(QStringLiteral("lblTotalCD"), QStringLiteral("Total CD Count for Type:"), 0, 90, 2520, 270,
                         Arial(10, true), AlignRight);
    // The group's subtotals are keyed by the group header's name, so they restart with each type.
    const QString group = TypeHeader->Name;
    AddSummary(*TypeFooter, QStringLiteral("txtAlbumTotal"), QString(), SummaryFunc::Count, group,
               {2520, 90, 990, 270}, Arial(9, true), countFormat);
    AddSummary(*TypeFooter, QStringLiteral("Field6"), QStringLiteral("Price"), SummaryFunc::Sum, group,
               {6840, 90, 1080, 270}, Arial(10, true), moneyFormat);
    AddSummary(*TypeFooter, QStringLiteral("Field8"), QStringLiteral("#Disks"), SummaryFunc::Sum, group,
               {8010, 90, 630, 270}, Arial(10, true), countFormat);

    // The row's text is artist first, as "Artist: Title". A row without an artist shows the title
    // alone.
    Detail.Format = [this, &artistTitle] { artistTitle.Text = artistAndTitle(DataControl1, true); };
}

// The taller 810 footer holds the notes line at 180 above the page text, which moves down to 540.
rptCDsByTitle::rptCDsByTitle()
    : ListLayout(QStringLiteral("rptCDsByTitle"),
                 frameWith(1170, 315, 600,
                           {.height = 810,
                            .ruleTop = 90,
                            .textTop = 540,
                            .notes = "Notes:  P * = Have Picture on File;  T * = Song Titles Have Been Loaded"}))
{
    heading(*this, "Label34", "Title: Artist", 90, 630, 4140, 270);
    heading(*this, "Label40", "P *", 9990, 630, 360, 270, AlignRight);
    heading(*this, "Label41", "T *", 10440, 630, 360, 270, AlignRight);
    ReportControl &titleArtist = addDetailField(QStringLiteral("txtArtistTitle"), QString(), 90, 4140);
    addPurchaseColumns(*this);
    // Both check boxes have no data field; their values are set per row below.
    ReportControl &picture = addDetailCheck(QStringLiteral("chkPicture"), QString(), 10080);
    ReportControl &titles = addDetailCheck(QStringLiteral("chkTitles"), QString(), 10530);

    Detail.Format = [this, &titleArtist, &picture, &titles] {
        const QString cdNumber = DataControl1.value(QStringLiteral("CDNumber")).toString();
        titleArtist.Text = artistAndTitle(DataControl1, false);
        // The row's UPC code is tried first, then its CD number, answered from the run's cached
        // folder listing.
        picture.Value = m_checks.HasPicture(DataControl1.value(QStringLiteral("UPCCode")), cdNumber);
        titles.Value = m_checks.HasTitles(cdNumber);
    };
}

// The report footer has no height, and no grand totals are added to it.
rptCDsMissingArtwork::rptCDsMissingArtwork()
    : ListLayout(QStringLiteral("rptCDsMissingArtwork"),
                 frameWith(1155, 315, 0,
                           {.height = 810,
                            .ruleLeft = 0,
                            .ruleTop = 90,
                            .textTop = 540,
                            .nameLeft = 0,
                            .notes = "Notes:  T * = Song Titles Have Been Loaded",
                            .notesLeft = 90}))
{
    addNumberColumns(*this);
    heading(*this, "Label41", "T *", 10440, 630, 360, 270, AlignRight);
    ReportControl &titles = addDetailCheck(QStringLiteral("chkTitles"), QString(), 10530);
    Detail.Format = [this, &titles] {
        // The per-row track check uses the album set read once for the run.
        titles.Value = m_checks.HasTitles(DataControl1.value(QStringLiteral("CDNumber")).toString());
    };
}

rptCDsMissingTitles::rptCDsMissingTitles()
    : ListLayout(QStringLiteral("rptCDsMissingTitles"),
                 frameWith(1170, 315, 0,
                           {.height = 810,
                            .ruleTop = 90,
                            .textTop = 540,
                            .nameLeft = 0,
                            .notes = "Notes:  P * = Have Picture on File"}))
{
    addNumberColumns(*this);
    heading(*this, "Label40", "P *", 10440, 630, 360, 270, AlignRight);
    // Unlike the title list, this check box is bound straight to the HasArtwork field, so no
    // Format step is needed.
    addDetailCheck(QStringLiteral("chkPicture"), QStringLiteral("HasArtwork"), 10440);
}

rptCDsMissingDiscID::rptCDsMissingDiscID()
    : ListLayout(QStringLiteral("rptCDsMissingDiscID"),
                 frameWith(1155, 360, 0, {.height = 495, .ruleTop = 90, .textTop = 180, .nameLeft = 0}))
{
    heading(*this, "Label44", "Genre", 0, 630, 1080, 270);
    // Genre spans 0–1080, the artist 1170–3330, the title 3420–7920, the label 8010–9180 and the
    // UPC code 9270–10800.
    addMissingColumns(*this, {3420, 1170, 8010, 1170});
    heading(*this, "Label35", "UPC Code", 9270, 630, 1530, 270, AlignCenter);
    // The Description field prints under the Genre heading.
    addDetailField(QStringLiteral("Field6"), QStringLiteral("Description"), 0, 1080);
    addDetailField(QStringLiteral("Field5"), QStringLiteral("UPCCode"), 9270, 1530);
}

} // namespace zorvaks
