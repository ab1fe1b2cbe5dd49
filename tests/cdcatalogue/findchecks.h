#pragma once
// Find and Find Next checks that must hold on every back end: an album search and a track search
// walked with Find Next, the track search's albums in the order of their numbers, a search that
// finds nothing, a cancelled search, the exact UPC match, the apostrophe that matches any one
// character, a text with characters beyond the first 65,536, and the last search kept by the
// window. A test of a back end derives from SearchTests (which runs the browsing checks too) and
// makes the fixture in its init().
#include "browsechecks.h"

#include <QPair>

namespace zorvaks::test {

// Answers the next search dialogs in turn: an option code and a text, or a cancel for an empty
// text. A dialog with nothing left to answer is cancelled.
void AnswerSearches(RecordingWindows &windows, const QList<QPair<int, QString>> &answers);

class SearchTests : public BrowseTests {
    Q_OBJECT
protected:
    // The fixture's albums, tracks in three of them, and "Rock 'n Roll".
    void addSearchAlbums();
    // Those albums in the window, shown.
    MainMenu &loadForSearching();
    // AnswerSearches on the fixture's windows.
    void answerSearches(const QList<QPair<int, QString>> &answers);

private slots:
    void albumSearchWalk();
    void trackSearchWalk();
    void trackSearchWithoutFirstRowStop();
    void trackSearchInAlbumOrder();
    void trackSearchTakesTextAsTyped_data();
    void trackSearchTakesTextAsTyped();
    void nothingFound();
    void cancelledSearchKeepsLast();
    void exactUPC();
    void apostropheMatchesAnyCharacter();
    void charactersBeyondTheFirstPlane_data();
    void charactersBeyondTheFirstPlane();
    void lastSearchIsTheWindows();
    void shownThroughCDPage();
    void keptChangesStopTheSearch();
};

} // namespace zorvaks::test
