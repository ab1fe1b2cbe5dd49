// Find and Find Next of the main window: one criterion chosen in the search dialog, looked up on
// the albums themselves or, for the track options, on the list of albums holding a matching track.
#include "cdcatalogue/albumsearch.h"
#include "cdcatalogue/albumview.h"
#include "cdcatalogue/mainmenu.h"
#include "cdcatalogue/trackalbums.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/runlog.h"
#include "core/sqldialect.h"
#include "framework/dialogresults.h"
#include "framework/fieldrulelogic.h"
#include "framework/frameworkglobals.h"
#include "framework/frmsearch.h"
#include "framework/handlerguard.h"
#include "framework/navigation.h"
#include "framework/windowsetup.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vberror.h"
#include "platform/vbformat.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopeGuard>

namespace zorvaks {

namespace {

void fillSearchOptions(frmSearch &search)
{
    search.cboSearchOption->clear();
    for (const SearchOptionItem &option : AlbumSearchOptions())
        search.cboSearchOption->addItem(option.text, option.code);
    search.SearchText->clear();
}

// The current album's bookmark; Null when no album is current.
QVariant currentAlbum()
{
    return rsZorvaks->Bof() || rsZorvaks->Eof() ? QVariant() : rsZorvaks->Bookmark();
}

void returnToAlbum(const QVariant &bookmark)
{
    if (bookmark.isValid())
        rsZorvaks->setBookmark(bookmark);
}

} // namespace

void MainMenu::mnuFindFirst_Click()
{
    guardedWithRefusals(this, gFormIndex, QStringLiteral("mnuFindFirst"), [this] {
        // A search shows another album: changes the user keeps stop it.
        if (!AbandonChanges(this, gFormIndex))
            return;
        FindFirstSteps steps;
        steps.showDialog = [] {
            frmSearch *search = frmSearch::instance();
            fillSearchOptions(*search);
            gSearchArgument.clear();
            windows().showModal(search);
        };
        steps.find = [this] {
            const int option = gSearchOption;
            m_trackAlbums.reset(); // a new search: the last one's list is not walked again
            const QString pattern = gWildcardMany + gSearchArgument + gWildcardMany;
            const QString criteria = IsTrackSearch(option)
                                         ? FindCDNumber(TrackSearchQuery(option), TrackSearchPattern(pattern))
                                         : AlbumSearchCriteria(option, pattern);
            if (criteria.isEmpty())
                return FindOutcome::Stopped;
            gSearchCriteria = criteria;
            m_lastSearch = {option, criteria};
            const QVariant before = currentAlbum();
            rsZorvaks->Find(criteria, 0, adSearchForward, int(adBookmarkFirst));
            if (!rsZorvaks->Eof())
                return FindOutcome::Found;
            returnToAlbum(before);
            return FindOutcome::NotFound;
        };
        steps.showFound = [this] { showFoundAlbum(); };
        FindFirst(this, steps);
    });
}

QString MainMenu::FindCDNumber(const QString &query, const QString &pattern)
{
    QString result;
    guardedWithRefusals(this, gFormIndex, QStringLiteral("FindCDNumber"), [&] {
        m_trackAlbums = std::make_unique<TrackSearchAlbums>(query, pattern);
        const QString first = m_trackAlbums->first();
        result = first.isEmpty() ? NoAlbumCriterion() : CDNumberCriterion(first);
        if (first.isEmpty())
            ShowStatus(this, QString());
    });
    return result;
}

void MainMenu::mnuFindNext_Click()
{
    guardedWithRefusals(this, gFormIndex, QStringLiteral("mnuFindNext_Click"), [this] {
        try {
            if (m_lastSearch.criteria.isEmpty())
                return;
            if (IsTrackSearch(m_lastSearch.option))
                findNextAlbumOfTracks();
            else
                findNextAlbum();
        } catch (const VbError &error) {
            if (error.number() != VbErr::NoCurrentRecord && error.number() != VbErr::ItemNotFound)
                throw;
            Beep();
            WriteLog(objectName() + QStringLiteral(":mnuFindNext_Click - ") + SignedNumberText(error.number()) +
                     QStringLiteral(" - ") + error.description());
        }
    });
}

void MainMenu::findNextAlbum()
{
    const QVariant here = rsZorvaks->Bookmark();
    rsZorvaks->MoveNext();
    if (!rsZorvaks->Eof())
        rsZorvaks->Find(m_lastSearch.criteria, 0, adSearchForward);
    if (rsZorvaks->Eof()) {
        rsZorvaks->setBookmark(here);
        Beep();
        return;
    }
    showFoundAlbum();
}

void MainMenu::findNextAlbumOfTracks()
{
    if (!m_trackAlbums) {
        Beep();
        return;
    }
    // The list may still be read: the wait is the rest of the search.
    SetHourglass(m_trackAlbums->isReading());
    const auto hourglassOff = qScopeGuard([] { SetHourglass(false); });
    const QStringList &albums = m_trackAlbums->albums();
    if (albums.isEmpty()) {
        Beep();
        return;
    }
    const QString position = StepSearchSlot();
    gSearchCriteria = CDNumberCriterion(albums.value(RecordPositionOf(FormIndexSearch) - 1));
    const QVariant before = currentAlbum();
    rsZorvaks->Find(gSearchCriteria, 0, adSearchForward, int(adBookmarkFirst));
    if (rsZorvaks->Eof()) {
        // The album is not among those shown (another category is in view): the one on screen stays.
        returnToAlbum(before);
        Beep();
    } else {
        showFoundAlbum();
    }
    ShowStatus(this, position);
}

void MainMenu::showFoundAlbum()
{
    // The CD page's display brings every page to the album found; the page in front then shows it.
    int albumPage = FormIndexCD;
    DisplayFields(albumPage);
    if (gFormIndex != FormIndexCD)
        DisplayFields(gFormIndex);
}

} // namespace zorvaks
