/*
 * Maps each of the thirteen report numbers to its definition, its SQL query with parameters, and a
 * new layout object; the runner calls all three with the same number. ReportDefinitionOf indexes a
 * fixed table. ReportQueryOf assembles the query text from shared pieces and binds the current
 * album, tape or DVD as a positional parameter. CreateReportLayout builds the matching layout.
 * Numbers 1 and 9 share a layout and differ only in their query's filter and page breaks.
 */
#include "reports/reportcatalogue.h"
#include "framework/cdlookups.h"
#include "framework/dialogresults.h"
#include "reports/layouts/cassettelayout.h"
#include "reports/layouts/coverlayouts.h"
#include "reports/layouts/dvdlistlayout.h"
#include "reports/layouts/labellayout.h"
#include "reports/layouts/listlayouts.h"
#include "reports/layouts/playlistlayout.h"

namespace zorvaks {

namespace {

// clang-format off
const ReportDefinition definitions[] = {
    {1,  "rptCDPlayList",        1, 1080,  720, 1080,  360, true,  "CD Play List"},
    {2,  "rptCDsByType",         1,  720,  720,  720,  360, true,  "CDs by Category"},
    {3,  "rptCassetteLiner",     1, 1080,  864, 5400, 7200, false, nullptr},
    {4,  "rptCDTrayLiner",       1, 1728,  648, 1872, 8496, false, nullptr},
    {5,  "rptCDCover",           2, 1080, 2688, 1080, 2688, false, nullptr},
    {6,  "rptDVDs",              1,  720,  720,  720,  360, true,  nullptr},
    {7,  "rptCDsByTitle",        1,  720,  720,  720,  360, true,  "CDs by Title"},
    {8,  "rptDVDCover",          1, 1080,  360, 1080,  360, false, nullptr},
    {9,  "rptCDPlayList",        1, 1080,  720, 1080,  360, true,  "CD Play List"},
    {10, "rptCDsMissingArtwork", 1,  720,  720,  720,  360, true,  "CDs without Artwork"},
    {11, "rptCDsMissingTitles",  1,  720,  720,  720,  360, true,  "CDs without Track Titles"},
    {12, "rptCDROMLabel",        1, 2655,  864, 2655, 8136, false, nullptr},
    {13, "rptCDsMissingDiscID",  1,  720,  720,  720,  360, true,  "CDs without Recorded DiscID"},
};
// clang-format on

// The title with the article the catalogue strips off put back in front.
const QString articleTitle = QStringLiteral(
    "IIf([ArticleTitle]=1,'A ' & [Title],IIf([ArticleTitle]=2,'The ' & [Title],(IIf([ArticleTitle]=3,'An ' & "
    "[Title],[Title]))))");

// The play list of every album, or (with a filter) of one.
QString playListQuery(const QString &filter)
{
    // The filter is pasted just before ORDER BY, so it must end in a space, as the single-album
    // filter does. The inner join leaves out albums with no tracks. With ArticleTitle 2 and Title
    // "Wall", articleTitle gives "The Wall", so the heading reads the artist, a colon and "The
    // Wall".
    return QStringLiteral("SELECT DISTINCTROW [ZORVAK].[Artist/Composer] & ': ' & ") + articleTitle +
           QStringLiteral(" AS [Artist/Title], CDTitles.DiscNumber, CDTitles.TrackNumber, ZORVAK.CDNumber, "
                          "ZORVAK.[#Disks], CDTitles.SelectionName, CDTitles.TrackTime, CDTitles.SelectionArtist, "
                          "ZORVAK.UPCCode FROM ZORVAK INNER JOIN CDTitles ON ZORVAK.CDNumber = CDTitles.CDNumber ") +
           filter +
           QStringLiteral("ORDER BY ZORVAK.[Artist/Composer], ZORVAK.Title, ZORVAK.CDNumber, CDTitles.DiscNumber, "
                          "CDTitles.TrackNumber ");
}

// The albums with their category, store and purchase data; ordered by the stored title, which
// the computed column of the same name would hide.
QString albumListQuery(const QString &columns, const QString &order)
{
    // The right join to CDTYPE keeps albums without a category. The left joins keep albums with no
    // purchase or store record, with those columns null.
    return QStringLiteral("SELECT DISTINCTROW ") + columns +
           QStringLiteral(", ZORVAK.CDNumber, ZORVAK.[#Disks], CDTYPE.Description AS TypeOfCD, CDSTORE.Description "
                          "AS StoreName, MyCDs.PurchaseDate, MyCDs.Price FROM ((CDTYPE RIGHT JOIN ZORVAK ON "
                          "CDTYPE.Type = ZORVAK.Type) LEFT JOIN MyCDs ON ZORVAK.CDNumber = MyCDs.CDNumber) LEFT "
                          "JOIN CDSTORE ON MyCDs.StoreID = CDSTORE.ID ORDER BY ") +
           order;
}

// The album's own data for its cover and liner.
QString albumQuery(const QString &columns)
{
    // The columns passed in must end with a comma, since the fixed columns follow directly.
    // albumQueryTail completes the column list and adds FROM and the album filter.
    return QStringLiteral("SELECT ZORVAK.[Artist/Composer], ZORVAK.CDNumber, ") + columns +
           QStringLiteral(" ZORVAK.[#Disks], ZORVAK.Label, ZORVAK.Conductor, ");
}

// The one ? is the album number, bound from gCurrentCDNumber by ReportQueryOf. The right joins
// keep the album when its category or SPAR record is missing.
const QString albumQueryTail = QStringLiteral(
    "CDTYPE.Description, CDSPAR.[SPAR Code], ZORVAK.ReleaseDate FROM CDSPAR RIGHT JOIN (CDTYPE RIGHT JOIN ZORVAK ON "
    "CDTYPE.Type = ZORVAK.Type) ON CDSPAR.ID = ZORVAK.SPAR WHERE ZORVAK.CDNumber = ? ");

// Begins with the alias, so it must follow articleTitle directly: the computed title becomes
// DVD_Title.
const QString dvdColumns = QStringLiteral(
    " AS [DVD_Title], DVDs.Label, DVDs.Discs, DVDs.ReleaseYear, DVDs.Time, Ratings.Rating, DVDs.UPCCode");

} // namespace

const ReportDefinition *ReportDefinitionOf(int number)
{
    // 13 gives the last row, while 0 or 14 gives null, which the runner treats as nothing to do.
    if (number < 1 || number > 13)
        return nullptr;
    // Each row's number is its index plus one.
    return &definitions[number - 1];
}

ReportQuery ReportQueryOf(int number)
{
    // The album parameter list shared by the cases that filter on the current album.
    const QVariantList cd{gCurrentCDNumber};
    switch (number) {
    // The whole collection takes no parameters; number 9 filters on the current album.
    case 1: return {playListQuery(QString()), {}};
    case 9: return {playListQuery(QStringLiteral("WHERE ZORVAK.CDNumber = ? ")), cd};
    case 2:
        return {albumListQuery(QStringLiteral("ZORVAK.[Artist/Composer], ZORVAK.Label, ") + articleTitle +
                                   QStringLiteral(" AS [Title]"),
                               QStringLiteral("CDTYPE.Description, ZORVAK.[Artist/Composer], ZORVAK.Title")),
                {}};
    case 7:
        return {albumListQuery(QStringLiteral("ZORVAK.[Artist/Composer], ") + articleTitle +
                                   QStringLiteral(" AS [Title], ZORVAK.Label, ZORVAK.UPCCode"),
                               QStringLiteral("ZORVAK.Title, ZORVAK.[Artist/Composer]")),
                {}};
    // Joining on both tape number and side pairs each side with its own tracks. The left joins
    // keep a side with no tracks or no noise reduction method.
    case 3:
        return {QStringLiteral(
                    "SELECT Tapes.TapeNumber, Tapes.Side, Tapes.SideTitle, Tapes.DateRecorded, NoiseReduction.Method, "
                    "Tapes.UseSongWriter, TapeTitles.TrackNumber, TapeTitles.SelectionName, "
                    "TapeTitles.SelectionArtist, TapeTitles.TrackTime FROM (Tapes LEFT JOIN TapeTitles ON "
                    "(Tapes.TapeNumber = TapeTitles.TapeNumber) AND (Tapes.Side = TapeTitles.Side)) LEFT JOIN "
                    "NoiseReduction ON Tapes.NoiseReduction = NoiseReduction.ID WHERE Tapes.TapeNumber=? ORDER BY "
                    "Tapes.TapeNumber, Tapes.Side, TapeTitles.TrackNumber"),
                {gCurrentTapeNumber}};
    case 4:
        // Unlike the cover's query, the tray liner's also selects ArticleTitle itself.
        return {albumQuery(articleTitle + QStringLiteral(" AS [Title],")) + QStringLiteral("ArticleTitle, ") +
                    albumQueryTail,
                cd};
    case 5:
        return {albumQuery(QStringLiteral("ZORVAK.UPCCode, ") + articleTitle + QStringLiteral(" AS [Title],")) +
                    albumQueryTail,
                cd};
    case 6:
        return {QStringLiteral("SELECT ") + articleTitle + dvdColumns +
                    QStringLiteral(" FROM DVDs LEFT JOIN Ratings ON DVDs.RatingID = Ratings.ID ORDER BY DVDs.Title"),
                {}};
    case 8:
        // One DVD, matched by gCurrentUPCCode.
        return {QStringLiteral("SELECT ") + articleTitle + dvdColumns +
                    QStringLiteral(", DVDTypes.Description, DVDs.Stars, DVDs.Price, DVDs.PurchaseDate, "
                                   "CDSTORE.Description, DVDs.WideScreen, DVDs.[B&W] FROM CDSTORE RIGHT JOIN "
                                   "(DVDTypes RIGHT JOIN (DVDs LEFT JOIN Ratings ON DVDs.RatingID = Ratings.ID) ON "
                                   "DVDTypes.Type = DVDs.Type) ON CDSTORE.ID = DVDs.StoreID WHERE "
                                   "(((DVDs.UPCCode)=?))"),
                {gCurrentUPCCode}};
    case 10:
        // Lists albums whose HasArtwork is false; the runner refreshes those flags just before.
        return {QStringLiteral("SELECT DISTINCTROW [Artist/Composer] AS Artist, ") + articleTitle +
                    QStringLiteral(" AS FullTitle, Label, CDNumber, [#Disks], UPCCode FROM ZORVAK WHERE HasArtwork = "
                                   "FALSE ORDER BY ZORVAK.Title, [Artist/Composer], ZORVAK.Title, CDNumber "),
                {}};
    case 11:
        // The left join with CDTitles.CDNumber IS NULL keeps just the albums that have no track
        // rows at all.
        return {QStringLiteral("SELECT DISTINCTROW [Artist/Composer] AS Artist, ") + articleTitle +
                    QStringLiteral(" AS FullTitle, Label, ZORVAK.CDNumber, [#Disks], ZORVAK.UPCCode, HasArtwork FROM "
                                   "ZORVAK LEFT JOIN CDTitles ON ZORVAK.CDNumber = CDTitles.CDNumber WHERE "
                                   "(((CDTitles.CDNumber) IS NULL))ORDER BY ZORVAK.Title, [Artist/Composer], "
                                   "ZORVAK.Title, ZORVAK.CDNumber "),
                {}};
    case 12:
        // The label's album with all its tracks, joined as in the play list, so an album without
        // tracks gives no rows.
        return {QStringLiteral("SELECT DISTINCTROW [ZORVAK].[Artist/Composer], ") + articleTitle +
                    QStringLiteral(
                        " AS [Artist/Title], ZORVAK.Conductor, ZORVAK.Label, CDTYPE.Description, CDSPAR.[SPAR Code], "
                        "ZORVAK.ReleaseDate, ZORVAK.UPCCode, ZORVAK.CDNumber, ZORVAK.[#Disks], CDTitles.DiscNumber, "
                        "CDTitles.TrackNumber, CDTitles.SelectionName, CDTitles.TrackTime, CDTitles.SelectionArtist "
                        "FROM CDTYPE RIGHT JOIN (CDSPAR RIGHT JOIN (ZORVAK INNER JOIN CDTitles ON ZORVAK.CDNumber = "
                        "CDTitles.CDNumber) ON CDSPAR.ID = ZORVAK.SPAR) ON CDTYPE.Type = ZORVAK.Type WHERE "
                        "ZORVAK.CDNumber = ? ORDER BY ZORVAK.[Artist/Composer], ZORVAK.Title, CDTitles.DiscNumber, "
                        "CDTitles.TrackNumber, ZORVAK.CDNumber "),
                cd};
    case 13:
        // Only albums with a UPC code are listed, further narrowed by MissingDiscIdCondition.
        return {QStringLiteral("SELECT Description, [Artist/Composer] AS Artist, ") + articleTitle +
                    QStringLiteral(" AS FullTitle, Label, UPCCode, DiskID FROM CDTYPE RIGHT JOIN ZORVAK ON "
                                   "CDTYPE.Type = ZORVAK.Type WHERE UPCCode <> '' AND ") +
                    MissingDiscIdCondition + QStringLiteral(" ORDER BY Description, [Artist/Composer], ZORVAK.Title "),
                {}};
    // Any other number yields an empty query with no parameters.
    default: return {};
    }
}

std::shared_ptr<ActiveReport> CreateReportLayout(int number)
{
    // Each number with a definition gets a layout, with 1 and 9 getting the same type; any other
    // number gives null.
    switch (number) {
    case 1:
    case 9: return std::make_shared<rptCDPlayList>();
    case 2: return std::make_shared<rptCDsByType>();
    case 3: return std::make_shared<rptCassetteLiner>();
    case 4: return std::make_shared<rptCDTrayLiner>();
    case 5: return std::make_shared<rptCDCover>();
    case 6: return std::make_shared<rptDVDs>();
    case 7: return std::make_shared<rptCDsByTitle>();
    case 8: return std::make_shared<rptDVDCover>();
    case 10: return std::make_shared<rptCDsMissingArtwork>();
    case 11: return std::make_shared<rptCDsMissingTitles>();
    case 12: return std::make_shared<rptCDROMLabel>();
    case 13: return std::make_shared<rptCDsMissingDiscID>();
    default: return nullptr;
    }
}

QString TapeNumbersQuery()
{
    // Each tape number once, in ascending order.
    return QStringLiteral("SELECT DISTINCT TapeNumber FROM Tapes ORDER BY TapeNumber");
}

} // namespace zorvaks
