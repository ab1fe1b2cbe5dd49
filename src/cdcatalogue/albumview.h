#pragma once
// Which albums the main window browses and in which order: the album query of a view, the label
// that names the view, and the opening of the album recordset on the album that was on screen.
#include "framework/albumrecord.h"

#include <QString>

namespace zorvaks {

class Connection;
class Recordset;

// Arguments of LoadFields. The sort commands pass their menu index (1 or 2), which loads all
// albums like every mode but these two.
enum LoadFieldsMode : int {
    LoadFieldsInitial = 0,
    LoadFieldsByType = 4,
    LoadFieldsRefresh = 9,
};

struct AlbumView {
    int category = 0; // below 1: every category
    QString categoryName;
    AlbumOrder order = AlbumOrder::ByTitle; // the sort item of the View menu

    bool byCategory() const { return category >= 1; }
    // The albums of the view (AlbumListQuery), in the Jet dialect.
    QString query() const;
    // "Viewing All '<category>' CD's", or "Viewing All CD's".
    QString label() const;
};

// The ADO criterion that finds an album by its CD number (quotes doubled).
QString CDNumberCriterion(const QString &cdNumber);

// Opens the albums of a query (Jet dialect, rewritten for the back end) and makes the album of
// cdNumber the current one. The count and position are booked in the album slot, whichever page is
// showing; an album not in view leaves the first album current. Returns the position text of the
// current album, "" when the query returned no album.
QString OpenAlbums(Recordset &albums, Connection &connection, const QString &query, const QString &cdNumber);

} // namespace zorvaks
