#pragma once
// Browsing checks that must hold on every back end: both sort orders and the view label, the
// position texts with a beep at either end, the album kept across reloads, a category without the
// album on screen, a CD number holding a quote, the purchase data shown, and File > Exit while the
// type-ahead lists wait for a catalogue another session holds locked. A test of a back end
// derives from BrowseTests and makes the fixture in its init().
#include "cdcatalogue/mainmenu.h"
#include "mainmenufixture.h"

#include <QObject>
#include <memory>

namespace zorvaks::test {

// The album on screen.
QString shownAlbum(MainMenu &w);
// Moves and returns the album then shown.
QString move(MainMenu &w, int action);
// Picks a category in the picker by its text; an empty text closes the picker without a choice.
void pickCategory(MainMenuFixture &f, const QString &category);

class BrowseTests : public QObject {
    Q_OBJECT
protected:
    std::unique_ptr<MainMenuFixture> m_fixture;
    MainMenu &loadWithAlbums();

private slots:
    void sortOrders();
    void endsBeep();
    void reloadKeepsAlbum();
    void categories();
    void purchaseData();
    void quotedCDNumber();
    void exitWhileListsAreRead_data();
    void exitWhileListsAreRead();
};

} // namespace zorvaks::test
