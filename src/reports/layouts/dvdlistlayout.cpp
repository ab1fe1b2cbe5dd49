/*
 * Builds the DVD list on the shared list layout. A frame gives the section heights and footer
 * positions, the page header holds the headings, and there is one detail line per DVD with grand
 * totals in the report footer. Each detail field starts under its heading so the columns line up.
 */
#include "reports/layouts/dvdlistlayout.h"

namespace zorvaks {

namespace {

ListFrame dvdListFrame()
{
    ListFrame frame;
    frame.reportHeaderHeight = 1665;
    frame.pageCaption = false;
    frame.pageHeaderHeight = 885;
    frame.detailHeight = 300;
    // Page footer positions: the name takes 4140, the page number starts at 4320 and the page
    // count at 5580.
    frame.footer = {.nameWidth = 4140, .pageNumberLeft = 4320, .pageCountLeft = 5580};
    return frame;
}

} // namespace

rptDVDs::rptDVDs() : ListLayout(QStringLiteral("rptDVDs"), dvdListFrame())
{
    AddRules(PageHeader, 10800, {0, 90, 720, 810});
    AddHeading(PageHeader, QStringLiteral("Label34"), QStringLiteral("DVD Title"), 0, 360, 4500, 270);
    AddHeading(PageHeader, QStringLiteral("Label36"), QStringLiteral("Label"), 4590, 360, 1440, 270);
    AddHeading(PageHeader, QStringLiteral("Label38"), QStringLiteral("Disks"), 6120, 360, 630, 270, AlignRight);
    AddHeading(PageHeader, QStringLiteral("Label40"), QStringLiteral("Release Year"), 6840, 180, 900, 450, AlignRight);
    AddHeading(PageHeader, QStringLiteral("Label37"), QStringLiteral("Time"), 7920, 360, 630, 270, AlignRight);
    AddHeading(PageHeader, QStringLiteral("Label39"), QStringLiteral("Rating"), 8640, 360, 720, 270, AlignRight);
    AddHeading(PageHeader, QStringLiteral("Label35"), QStringLiteral("UPC Code"), 9450, 360, 1350, 270);

    addDetailField(QStringLiteral("txtArtistTitle"), QStringLiteral("DVD_Title"), 0, 4500);
    addDetailField(QStringLiteral("txtLabel"), QStringLiteral("Label"), 4590, 1440);
    // Disk counts print centred, with thousands separators.
    addDetailField(QStringLiteral("txtDiscs"), QStringLiteral("Discs"), 6120, 630, AlignCenter, QStringLiteral("#,##0"));
    addDetailField(QStringLiteral("txtStoreName"), QStringLiteral("ReleaseYear"), 6840, 900, AlignRight);
    // The time column starts at 7830, 90 left of its heading at 7920, and is 90 wider, so both end
    // at 8550. Values print as HH:MM.
    addDetailField(QStringLiteral("txtPrice"), QStringLiteral("Time"), 7830, 720, AlignRight, QStringLiteral("HH:MM"));
    addDetailField(QStringLiteral("txtPurchaseDate"), QStringLiteral("Rating"), 8640, 720);
    addDetailField(QStringLiteral("Field5"), QStringLiteral("UPCCode"), 9450, 1350);

    // A rule across the footer above the grand totals, ending at 10800 like the page header's
    // rules.
    ReportFooter.addLine(QStringLiteral("Line1"), 90, 90, 10800, 90);
    ReportFooter.addLabel(QStringLiteral("Label8"), QStringLiteral("Grand Totals:"), 90, 270, 2430, 270,
                          Arial(10, true));
    ReportFooter.addLabel(QStringLiteral("Label42"), QStringLiteral("DVDs:"), 2700, 270, 810, 270, Arial(10, true),
                          AlignRight);
    // A count with no data field, shown after the DVDs: caption as the number of DVDs.
    AddSummary(ReportFooter, QStringLiteral("Field10"), QString(), SummaryFunc::Count, QString(),
               {3510, 270, 990, 270}, Arial(9, true), QString());
    ReportFooter.addLabel(QStringLiteral("Label41"), QStringLiteral("Disks:"), 5400, 270, 810, 270, Arial(10, true),
                          AlignRight);
    // The disk total is a sum of Discs. It sits at 6210, 90 right of the disk column's 6120, and
    // prints centred like that column.
    AddSummary(ReportFooter, QStringLiteral("Field9"), QStringLiteral("Discs"), SummaryFunc::Sum, QString(),
               {6210, 270, 630, 270}, Arial(10, true), QStringLiteral("#,##0"))
        .Alignment = AlignCenter;
}

} // namespace zorvaks
