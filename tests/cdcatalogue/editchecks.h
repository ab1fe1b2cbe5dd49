#pragma once
// Editing checks that must hold on every back end: a new album stored, a duplicate refused with
// the entries and the mode kept, an entry a column cannot store refused whole (by the window, or by
// the back end with the field named), a track added and
// changed with its times, another user's change seen to the letter, stored texts the boxes cannot
// show whole or decode kept as stored, and an album deleted with everything that hangs on it. A test of a back
// end derives from EditTests and makes the fixture in its init().
#include "cdcatalogue/mainmenu.h"
#include "mainmenufixture.h"

#include <QObject>
#include <memory>

namespace zorvaks::test {

// The first column of the first row of a query on the catalogue; Null without a row.
QVariant queryValue(const QString &sql, const QVariantList &values = {});
// Moves forward from the first album until the album is shown.
void showAlbum(MainMenu &w, const QString &cdNumber);
// Switches to a page.
void showPage(MainMenu &w, int page);
// As the field events do when the user types into an editable field.
void markChanged(MainMenu &w);

class EditTests : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<MainMenuFixture> m_fixture;
    MainMenu &loadWithAlbums();

private slots:
    void newAlbum();
    void duplicateNewAlbum();
    void refusedEntryKeepsMode();
    void albumChangedByAnotherUser();
    void caseChangedByAnotherUser();
    void textsLongerThanTheirBoxesKept();
    void titleNotUtf8Saved();
    void purchaseChangedByAnotherUser();
    void newAndChangedTrack();
    void purchaseRow();
    void priceShownWholeAndKept();
    void purchaseEntriesAgainstTheColumns_data();
    void purchaseEntriesAgainstTheColumns();
    void deleteAlbumWithDependants();
};

} // namespace zorvaks::test
