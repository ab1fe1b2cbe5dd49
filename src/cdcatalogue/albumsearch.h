#pragma once
// What the main window's Find looks for: the seven options of the search dialog, the criterion of
// an album column on the album recordset, and the query that lists the albums holding a matching
// track. The search text reaches the query as a bound value.
#include <QString>
#include <QVector>

namespace zorvaks {

enum AlbumSearchOption : int {
    SearchCDTitle = 0,
    SearchArtistComposer = 1,
    SearchCDNumber = 2,
    SearchUPCCode = 3,
    SearchSelectionName = 4,
    SearchSelectionArtist = 5,
    SearchConductor = 6,
};

struct SearchOptionItem {
    QString text;
    int code;
};

// The options in the order of the dialog's list.
const QVector<SearchOptionItem> &AlbumSearchOptions();

// Options 4 and 5 look at the tracks; the others at the album itself.
bool IsTrackSearch(int option);

// The criterion of an album option; pattern is the search text with "%" before and after it.
// "" for an option that is not an album option.
QString AlbumSearchCriteria(int option, const QString &pattern);

// "SELECT DISTINCT CDNumber FROM CDTitles WHERE <column> LIKE ? ESCAPE '!'" for a track option,
// with the pattern to bind; "" for any other option. The escape character is named so that every
// back end reads the pattern alike: "%" and "_" are wildcards, any other character (a backslash
// too) stands for itself.
QString TrackSearchQuery(int option);
inline constexpr QChar TrackSearchEscape = u'!';
// The pattern to bind to that query: the search pattern with its escape characters doubled.
QString TrackSearchPattern(const QString &pattern);

// The criterion that no album matches (a track search that found nothing).
QString NoAlbumCriterion();

// The last search of the window: Find Next goes on with it.
struct LastSearch {
    int option = -1;
    QString criteria; // empty until the first search
};

} // namespace zorvaks
