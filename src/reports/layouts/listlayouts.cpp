#include "reports/layouts/listlayouts.h"

namespace zorvaks {

namespace {

const QString moneyFormat = QStringLiteral("$#,##0.00;($#,##0.00)");
const QString dateFormat = QStringLiteral("mm/dd/yyyy");
const ReportFont groupFont{QStringLiteral("Arial"), 10, true};
const ReportFont totalFont{QStringLiteral("Arial"), 9, false, true};

// A group footer line that counts the group's rows.
void addCount(Section &footer, const QString &caption, const QString &group, const QString &dataField)
{
    footer.addLabel(QStringLiteral("lbl") + footer.Name + QStringLiteral("Count"), caption, 90, 45, 2700, 270,
                    totalFont);
    ReportControl &count = footer.addField(QStringLiteral("txt") + footer.Name + QStringLiteral("Count"), dataField,
                                           2790, 45, 1080, 270, totalFont);
    count.summaryType = SummaryType::SubTotal;
    count.summaryFunc = SummaryFunc::Count;
    count.SummaryGroup = group;
}

// Label, store, purchase date and price of the album lists.
void addPurchaseColumns(ListLayout &layout)
{
    layout.addColumn(QStringLiteral("Label"), QStringLiteral("Label"), 6120, 1440);
    layout.addColumn(QStringLiteral("Store"), QStringLiteral("StoreName"), 7650, 1260);
    layout.addColumn(QStringLiteral("Purchased"), QStringLiteral("PurchaseDate"), 8955, 900, AlignLeft, dateFormat);
    layout.addColumn(QStringLiteral("Price"), QStringLiteral("Price"), 9900, 900, AlignRight, moneyFormat);
}

// Title, artist, label and CD number of the lists of albums that lack something.
void addMissingColumns(ListLayout &layout)
{
    layout.addColumn(QStringLiteral("Title"), QStringLiteral("FullTitle"), 90, 3600);
    layout.addColumn(QStringLiteral("Artist"), QStringLiteral("Artist"), 3780, 2700);
    layout.addColumn(QStringLiteral("Label"), QStringLiteral("Label"), 6570, 1800);
    layout.addColumn(QStringLiteral("CD Number"), QStringLiteral("CDNumber"), 8460, 1080);
}

const ListFooter plainFooter{540, 90, 180, 270, 90};

} // namespace

rptCDPlayList::rptCDPlayList() : ListLayout(QStringLiteral("rptCDPlayList"), plainFooter)
{
    std::tie(CDHeader, CDFooter) =
        addGroup(QStringLiteral("CDHeader"), QStringLiteral("CDFooter"), QStringLiteral("CDNumber"), 315, 360);
    CDHeader->addField(QStringLiteral("txtArtistTitle"), QStringLiteral("Artist/Title"), 0, 45, 10020, 270, groupFont)
        .CanGrow = true;
    addColumn(QStringLiteral("Disc"), QStringLiteral("DiscNumber"), 0, 540, AlignRight);
    addColumn(QStringLiteral("Track"), QStringLiteral("TrackNumber"), 630, 540, AlignRight);
    addColumn(QStringLiteral("Selection"), QStringLiteral("SelectionName"), 1350, 4860);
    addColumn(QStringLiteral("Time"), QStringLiteral("TrackTime"), 6300, 720, AlignRight, QStringLiteral("h:nn"));
    addColumn(QStringLiteral("Artist"), QStringLiteral("SelectionArtist"), 7200, 2820);
    addCount(*CDFooter, QStringLiteral("Tracks:"), QStringLiteral("CDHeader"), QStringLiteral("TrackNumber"));
}

rptCDsByType::rptCDsByType() : ListLayout(QStringLiteral("rptCDsByType"), plainFooter)
{
    std::tie(TypeHeader, TypeFooter) =
        addGroup(QStringLiteral("TypeHeader"), QStringLiteral("TypeFooter"), QStringLiteral("TypeOfCD"), 360, 360);
    TypeHeader->addField(QStringLiteral("txtTypeOfCD"), QStringLiteral("TypeOfCD"), 0, 45, 5400, 270, groupFont);
    addColumn(QStringLiteral("Artist/Composer"), QStringLiteral("Artist/Composer"), 90, 2610);
    addColumn(QStringLiteral("Title"), QStringLiteral("Title"), 2790, 3240);
    addPurchaseColumns(*this);
    addCount(*TypeFooter, QStringLiteral("CDs in this category:"), QStringLiteral("TypeHeader"),
             QStringLiteral("CDNumber"));
}

rptCDsByTitle::rptCDsByTitle()
    : ListLayout(QStringLiteral("rptCDsByTitle"), {810, 90, 90, 540, 90})
{
    addColumn(QStringLiteral("Title"), QStringLiteral("Title"), 90, 3330);
    addColumn(QStringLiteral("Artist/Composer"), QStringLiteral("Artist/Composer"), 3510, 2520);
    addPurchaseColumns(*this);
}

rptDVDs::rptDVDs() : ListLayout(QStringLiteral("rptDVDs"), plainFooter)
{
    addColumn(QStringLiteral("Title"), QStringLiteral("DVD_Title"), 90, 4050);
    addColumn(QStringLiteral("Label"), QStringLiteral("Label"), 4230, 2160);
    addColumn(QStringLiteral("Discs"), QStringLiteral("Discs"), 6480, 540, AlignRight);
    addColumn(QStringLiteral("Year"), QStringLiteral("ReleaseYear"), 7110, 630, AlignRight);
    addColumn(QStringLiteral("Rating"), QStringLiteral("Rating"), 7920, 900);
    addColumn(QStringLiteral("UPC Code"), QStringLiteral("UPCCode"), 8910, 1890);
}

rptCDsMissingArtwork::rptCDsMissingArtwork()
    : ListLayout(QStringLiteral("rptCDsMissingArtwork"), {810, 0, 90, 540, 0})
{
    addMissingColumns(*this);
    addColumn(QStringLiteral("UPC Code"), QStringLiteral("UPCCode"), 9630, 1170);
}

rptCDsMissingTitles::rptCDsMissingTitles()
    : ListLayout(QStringLiteral("rptCDsMissingTitles"), {810, 90, 90, 540, 0})
{
    addMissingColumns(*this);
    ReportControl &artwork = Detail.addControl(ControlKind::CheckBox, QStringLiteral("chkHasArtwork"), 9630, 0, 1170, 270);
    artwork.DataField = QStringLiteral("HasArtwork");
    artwork.Caption = QStringLiteral("Artwork");
    artwork.Font = {QStringLiteral("Arial"), 8};
}

rptCDsMissingDiscID::rptCDsMissingDiscID()
    : ListLayout(QStringLiteral("rptCDsMissingDiscID"), {495, 90, 90, 180, 0})
{
    addColumn(QStringLiteral("Category"), QStringLiteral("Description"), 90, 1620);
    addColumn(QStringLiteral("Artist"), QStringLiteral("Artist"), 1800, 2700);
    addColumn(QStringLiteral("Title"), QStringLiteral("FullTitle"), 4590, 3420);
    addColumn(QStringLiteral("Label"), QStringLiteral("Label"), 8100, 1440);
    addColumn(QStringLiteral("UPC Code"), QStringLiteral("UPCCode"), 9630, 1170);
}

} // namespace zorvaks
