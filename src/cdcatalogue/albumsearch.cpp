/*
 * Turns the search dialog's option and pattern into what Find runs. Album options become an ADO
 * criterion on the album recordset, quoted by CriteriaText. The two track options instead give a
 * query over CDTitles whose pattern is bound separately, after TrackSearchPattern has doubled its
 * escape characters. IsTrackSearch tells a caller which of the two paths to take, and
 * NoAlbumCriterion gives the criterion for a track search that found nothing.
 */
#include "cdcatalogue/albumsearch.h"
#include "framework/trackrecord.h"
#include "platform/findcriteria.h"

namespace zorvaks {

const QVector<SearchOptionItem> &AlbumSearchOptions()
{
    // Built on the first call and shared by every later one; each entry pairs the dialog text with
    // the option value.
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
        // A UPC code is compared exactly, so every "%" is taken out of the pattern: "%0123%"
        // becomes a test for equality with 0123.
        return QStringLiteral("UPCCode = ") + CriteriaText(QString(pattern).remove(u'%'));
    case SearchConductor:
        return QStringLiteral("Conductor LIKE ") + CriteriaText(pattern);
    // The track options come here too and get "", since they are answered by TrackSearchQuery
    // instead.
    default:
        return QString();
    }
}

QString TrackSearchQuery(int option)
{
    switch (option) {
    case SearchSelectionName:
        return AlbumsWithTrackQuery(QStringLiteral("SelectionName"), TrackSearchEscape);
    case SearchSelectionArtist:
        return AlbumsWithTrackQuery(QStringLiteral("SelectionArtist"), TrackSearchEscape);
    default:
        return QString();
    }
}

QString TrackSearchPattern(const QString &pattern)
{
    // Doubling makes the escape character literal: with "!" as escape, "%Wow!%" becomes "%Wow!!%",
    // which matches a name containing "Wow!".
    return QString(pattern).replace(TrackSearchEscape, QString(2, TrackSearchEscape));
}

QString NoAlbumCriterion()
{
    return QStringLiteral("CDNumber = ' '");
}

} // namespace zorvaks
