#include "reports/layouts/coverlayouts.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/connectstring.h"
#include "core/debugstop.h"
#include "core/fatalerror.h"
#include "framework/dialogresults.h"
#include "framework/refusedwrite.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <memory>

namespace zorvaks {

namespace {

// The current album's tracks with the album's data, disc by disc.
const QString trackQuery = QStringLiteral(
    "SELECT ZORVAK.[Artist/Composer], ZORVAK.Title, ZORVAK.CDNumber , CDTitles.DiscNumber, CDTitles.TrackNumber, "
    "ZORVAK.[#Disks], CDTitles.SelectionName, CDTitles.TrackTime, CDTitles.SelectionArtist, ZORVAK.Label, "
    "ZORVAK.Conductor, CDTYPE.Description, CDSPAR.[SPAR Code], ZORVAK.ReleaseDate FROM CDSPAR RIGHT JOIN (CDTYPE "
    "RIGHT JOIN (ZORVAK INNER JOIN CDTitles ON ZORVAK.CDNumber = CDTitles.CDNumber) ON CDTYPE.Type = ZORVAK.Type) ON "
    "CDSPAR.ID = ZORVAK.SPAR WHERE ZORVAK.CDNumber = ? ORDER BY ZORVAK.CDNumber, CDTitles.DiscNumber, "
    "CDTitles.TrackNumber");

// Puts a new track list into the sub-report control, reading the current album's tracks.
void placeTrackList(ReportControl &control, std::shared_ptr<ActiveReport> list)
{
    DataControl &data = list->DataControl1;
    data.ConnectionString = gConnectString;
    data.Source = trackQuery;
    data.Parameters = {gCurrentCDNumber};
    data.UserID.clear();
    data.Provider.clear();
    data.DataSourceName.clear();
    data.DefaultDatabase.clear();
    data.Password.clear();
    control.Report = std::move(list);
}

// The album's number, SPAR code, title, artist, label and conductor above its track list.
struct AlbumBlock {
    double numberLeft, textLeft, textWidth, conductorLeft, conductorWidth;
    double lineLeft, lineRight, lineTop;
};

void addAlbumBlock(Section &detail, const AlbumBlock &at)
{
    detail.addField(QStringLiteral("txtTapeNumber"), QStringLiteral("CDNumber"), at.numberLeft, 90, 1728, 360,
                    Arial(12, true));
    detail.addField(QStringLiteral("Field2"), QStringLiteral("SPAR Code"), at.numberLeft, 450, 720, 360,
                    Arial(12, true));
    detail.addField(QStringLiteral("txtTitle1"), QStringLiteral("Title"), at.textLeft, 90, at.textWidth, 270,
                    Arial(10));
    detail.addField(QStringLiteral("Field1"), QStringLiteral("Artist/Composer"), at.textLeft, 360, at.textWidth, 270,
                    Arial(10));
    detail.addField(QStringLiteral("txtLabel"), QStringLiteral("Label"), at.textLeft, 630, 1440, 270, Arial(10));
    detail.addField(QStringLiteral("txtConductor"), QStringLiteral("Conductor"), at.conductorLeft, 630,
                    at.conductorWidth, 270, Arial(10));
    detail.addLine(QStringLiteral("Line10"), at.lineLeft, at.lineTop, at.lineRight, at.lineTop);
}

// A spine text read along the spine: turned 90 degrees (upward) or 270 (downward). The artist and
// the title each have a half of the spine, so they never run together; a long one prints smaller.
constexpr double SpineHalf = 3150;
ReportControl &addSpine(Section &detail, const QString &name, double left, double top, int angle)
{
    ReportControl &label = detail.addLabel(name, QString(), left, top, 432, SpineHalf, Arial(10, true), AlignCenter);
    label.Angle = angle;
    label.ShrinkToFit = true;
    return label;
}

// The cover picture of the first name with a .GIF, .BMP or .JPG file; without one, or with a file
// that cannot be read, the picture is hidden.
void loadCoverPicture(ActiveReport &report, const QString &name, const QString &alternative)
{
    ReportControl &picture = report[QStringLiteral("imgFrontCover")];
    const QString file = FindArtworkFile(name, alternative);
    picture.Visible = !file.isEmpty() && ReportImage(picture).loadPicture(file);
}

} // namespace

TrackListSize TrackListSizeFor(const QVariant &highestTrack)
{
    const int highest = highestTrack.isNull() ? 0 : highestTrack.toInt();
    if (highest > 25)
        return {7.5, 150};
    if (highest >= 21)
        return {9, 220};
    return {11, 240};
}

TrackListReport::TrackListReport(const QString &name, double width, QRectF trackBox, QRectF selectionBox)
    : Detail(addSection(SectionKind::Detail, QStringLiteral("Detail"), 240))
{
    Name = name;
    PrintWidth = width;
    ReportControl &track = Detail.addField(QStringLiteral("txtTrack1"), QString(), trackBox.left(), trackBox.top(),
                                           trackBox.width(), trackBox.height(), Arial(11), AlignRight);
    ReportControl &selection =
        Detail.addField(QStringLiteral("txtSelection1"), QString(), selectionBox.left(), selectionBox.top(),
                        selectionBox.width(), selectionBox.height(), Arial(11));
    // A long title wraps rather than being cut.
    selection.CanGrow = true;
    Detail.Format = [this, &track, &selection] {
        Detail.NewColumn = 0;
        track.Text = TrackNumberText(DataControl1.value(QStringLiteral("TrackNumber")));
        selection.Text = TrackLineText(DataControl1.value(QStringLiteral("SelectionName")),
                                       DataControl1.value(QStringLiteral("SelectionArtist")),
                                       DataControl1.value(QStringLiteral("TrackTime")));
    };
}

void TrackListReport::ReportStart()
{
    const QString location = Name + QStringLiteral(":ReportStart");
    while (true) {
        try {
            Recordset highest;
            highest.Open(QStringLiteral("SELECT MAX(TrackNumber) AS RCnt FROM CDTitles WHERE CDNumber = ?"),
                         CatalogueConnection(), adOpenStatic, adLockOptimistic, {gCurrentCDNumber});
            const TrackListSize size = TrackListSizeFor(highest.Eof() ? QVariant() : highest.Fields(QStringLiteral("RCnt")));
            highest.Close();
            (*this)[QStringLiteral("txtTrack1")].Font.size = size.points;
            (*this)[QStringLiteral("txtSelection1")].Font.size = size.points;
            Detail.Height = size.lineHeight;
            return;
        } catch (const VbError &error) {
            // The report runner tells what the catalogue refused and gives the report up.
            if (IsCatalogueRefusal(error))
                throw;
            if (DebugStopActive()) {
                DebugStop(location);
                continue;
            }
            ReportFatalError(location);
        }
    }
}

subCDTrayLiner::subCDTrayLiner()
    : TrackListReport(QStringLiteral("subCDTrayLiner"), 7200, {0, 0, 432, 180}, {576, 0, 6624, 180})
{
}

subCDCover::subCDCover()
    : TrackListReport(QStringLiteral("subCDCover"), 13680, {144, 60, 576, 180}, {720, 45, 6045, 195})
{
    Detail.ColumnCount = 2;
    std::tie(DiscHeader, GroupFooter1) = addGroup(QStringLiteral("DiscHeader"), QStringLiteral("GroupFooter1"),
                                                  QStringLiteral("DiscNumber"), 240, 0);
    // The disc heading heads its disc in whichever column the disc starts.
    DiscHeader->ColumnLayout = GroupFooter1->ColumnLayout = true;
    ReportControl &heading = DiscHeader->addLabel(QStringLiteral("lblDiscHeader"), QString(), 150, 45, 2925, 210,
                                                  Arial(10, true));
    DiscHeader->Format = [this, &heading] {
        const QString numberFormat = QStringLiteral("#,##0;-#,##0");
        heading.Caption = QStringLiteral("Disc ") + Format(DataControl1.value(QStringLiteral("DiscNumber")), numberFormat) +
                          QStringLiteral(" of ") + Format(DataControl1.value(QStringLiteral("#Disks")), numberFormat);
    };
}

rptCDTrayLiner::rptCDTrayLiner() : CutOutLayout(QStringLiteral("rptCDTrayLiner"), 8640, 6570, true)
{
    addAlbumBlock(Detail, {576, 2304, 5904, 4032, 4176, 432, 8208, 990});
    ReportControl &tracks = Detail.addControl(ControlKind::SubReport, QStringLiteral("SubReport1"), 576, 1080, 7488, 270);
    // Read upward on the left and downward on the right, the artist comes first on both.
    const double upper = 90, lower = upper + SpineHalf + 90;
    ReportControl &title1 = addSpine(Detail, QStringLiteral("lbltitle1"), 0, upper, 90);
    ReportControl &artist1 = addSpine(Detail, QStringLiteral("lblArtist1"), 0, lower, 90);
    ReportControl &artist2 = addSpine(Detail, QStringLiteral("lblArtist2"), 8208, upper, 270);
    ReportControl &title2 = addSpine(Detail, QStringLiteral("lblTitle2"), 8208, lower, 270);
    Detail.Format = [this, &tracks, &title1, &artist1, &artist2, &title2] {
        placeTrackList(tracks, std::make_shared<subCDTrayLiner>());
        title1.Caption = title2.Caption = DataControl1.value(QStringLiteral("Title")).toString();
        artist1.Caption = artist2.Caption = DataControl1.value(QStringLiteral("Artist/Composer")).toString();
    };
}

rptCDCover::rptCDCover() : CutOutLayout(QStringLiteral("rptCDCover"), 13680, 13710, true)
{
    addAlbumBlock(Detail, {144, 1872, 4896, 3600, 3168, 0, 6768, 900});
    ReportControl &tracks =
        Detail.addControl(ControlKind::SubReport, QStringLiteral("SubReport1"), 0, 1170, 13680, 12600);
    Detail.addControl(ControlKind::PageBreak, QStringLiteral("PageBreak1"), 0, 6864, 0, 0);
    // The list runs down the two panels of the first page, above the break.
    tracks.ColumnHeight = 6864 - 1170;
    Detail.addControl(ControlKind::Image, QStringLiteral("imgFrontCover"), 6880, 6875, 6840, 6840);
    Detail.addLine(QStringLiteral("Line11"), 6840, 990, 6840, 13680).LineWeight = 3;
    Detail.Format = [&tracks] { placeTrackList(tracks, std::make_shared<subCDCover>()); };
}

void rptCDCover::ReportStart()
{
    CutOutLayout::ReportStart();
    if (isUnloaded())
        return;
    const QString cdNumber = DataControl1.value(QStringLiteral("CDNumber")).toString();
    const QString upcCode = DataControl1.value(QStringLiteral("UPCCode")).toString();
    // Without a picture the second page keeps its border and fold, its panel left empty.
    loadCoverPicture(*this, upcCode.isEmpty() ? cdNumber : upcCode, cdNumber);
}

rptDVDCover::rptDVDCover() : CutOutLayout(QStringLiteral("rptDVDCover"), 10080, 15120, true)
{
    Detail.addControl(ControlKind::Image, QStringLiteral("imgFrontCover"), 0, 0, 10080, 15120);
}

void rptDVDCover::ReportStart()
{
    CutOutLayout::ReportStart();
    if (isUnloaded())
        return;
    // Without a picture the page prints with its border alone.
    const QString upcCode = DataControl1.value(QStringLiteral("UPCCode")).toString();
    loadCoverPicture(*this, upcCode, upcCode);
}

} // namespace zorvaks
