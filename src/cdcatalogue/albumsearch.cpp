#include "cdcatalogue/albumsearch.h"
#include "platform/findcriteria.h"

namespace zorvaks {

const QVector<SearchOptionItem> &AlbumSearchOptions()
{
    static const QVector<SearchOptionItem> options{
        {QStringLiteral("Search for CD Title"), SearchCDTitle},
        {QStringLiteral("Search for Artist/Composer"), SearchArtistComposer},
        {QStringLiteral("Search for CD Number"), SearchCDNumber},
        {QStringLiteral("Search for UPC Code"), SearchUPCCode},
        {QStringLiteral("Search for Selection Name"), SearchSelectionName},
        {QStringLiteral("Search for Selection Artist"), SearchSelectionArtist},
        {QStringLiteral("Search for Conductor"), SearchConductor},
    };
    return options;
}

bool IsTrackSearch(int option)
{
    return option == SearchSelectionName || option == SearchSelectionArtist;
}

QString AlbumSearchCriteria(int option, const QString &pattern)
{
    switch (option) {
    case SearchCDTitle:
        return QStringLiteral("Title LIKE ") + CriteriaText(pattern);
    case SearchArtistComposer:
        return QStringLiteral("[Artist/Composer] LIKE ") + CriteriaText(pattern);
    case SearchCDNumber:
        return QStringLiteral("CDNumber LIKE ") + CriteriaText(pattern);
    case SearchUPCCode:
        return QStringLiteral("UPCCode = ") + CriteriaText(QString(pattern).remove(u'%'));
    case SearchConductor:
        return QStringLiteral("Conductor LIKE ") + CriteriaText(pattern);
    default:
        return QString();
    }
}

QString TrackSearchQuery(int option)
{
    const QString select = QStringLiteral("SELECT DISTINCT CDNumber FROM CDTitles WHERE ");
    // Without an escape character of its own a server back end takes the backslash as one. In
    // the order of the album numbers: without an order, the first album Find shows (the query
    // stopped at its first row) need not be the first of the list Find Next walks.
    const QString escapeAndOrder =
        QStringLiteral(" ESCAPE '") + TrackSearchEscape + QStringLiteral("' ORDER BY CDNumber");
    switch (option) {
    case SearchSelectionName:
        return select + QStringLiteral("SelectionName LIKE ?") + escapeAndOrder;
    case SearchSelectionArtist:
        return select + QStringLiteral("SelectionArtist LIKE ?") + escapeAndOrder;
    default:
        return QString();
    }
}

QString TrackSearchPattern(const QString &pattern)
{
    return QString(pattern).replace(TrackSearchEscape, QString(2, TrackSearchEscape));
}

QString NoAlbumCriterion()
{
    return QStringLiteral("CDNumber = ' '");
}

} // namespace zorvaks
