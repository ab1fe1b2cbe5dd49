#pragma once
// What a save of the main window writes, without the window: the entries of a page read into the
// values of their columns by the columns' rules, refused when a column cannot store one, and
// written as one row in one transaction; the album's delete with everything that hangs on it.
#include "framework/rowvalues.h"
#include "framework/trackrecord.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace zorvaks {

class Connection;
class Recordset;

// "A ", "The " and "An " (in any letter case) leave the title as ArticleTitle 1, 2 or 3; the
// rest keeps its case and blanks. Anything else: ArticleTitle Null and the whole text.
struct TitleParts {
    QVariant article;
    QString title;
};
TitleParts SplitArticle(const QString &text);

// The track-time box holds minutes and seconds ("3:45"). TrackTime keeps them in its hour and
// minute fields while they fit a time of day (below 24 minutes), else Null; NewTrackTime is the
// true length. Nothing for a text that is no such time (seconds above 59, a day or more).
std::optional<TrackTimes> TrackTimesFromEntry(const QString &text);
// What the box shows for a stored track, read back by TrackTimesFromEntry to the same length.
QString TrackTimeEntry(const QVariant &trackTime, const QVariant &newTrackTime);

// A CD number of blanks, "-", digits and the letters A to Z in either case.
bool IsValidCDNumber(const QString &cdNumber);

// The boxes of each page as the save reads them.
struct AlbumEntry {
    QString cdNumber, upcCode, discId, label, title, discs, releaseDate, conductor, composer;
    QVariant spar; // the selected item's key; Null: none selected
    QVariant type;
    bool mp3 = false;
    // What the title box showed of a stored title longer than it holds: left as it is, the
    // stored title (and its article) stays.
    QString shownTitle;
};
struct TrackEntry {
    QString cdNumber, upcCode; // of the album on display
    QString disc, track, selection, time, artist;
    QString shownTime; // what Modify put in the time box: left as it is, the stored times stay
};
struct PurchaseEntry {
    QString cdNumber, upcCode, price, review, purchaseDate;
    QVariant storeId;
    QString shownPrice; // what the price box showed of the stored row: left as it is, the price stays
};

RowValues AlbumRow(const AlbumEntry &entry, bool isNew);
RowValues TrackRow(const TrackEntry &entry, bool isNew);
RowValues PurchaseRow(const PurchaseEntry &entry, bool isNew);

// The album's tracks, purchase row and MP3 folders, deleted inside the caller's transaction.
void DeleteAlbumDependants(Connection &connection, const QString &cdNumber);

} // namespace zorvaks
