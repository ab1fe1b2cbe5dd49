/*
 * Describes a view of the album list and opens the album recordset on it. OpenAlbums closes any
 * earlier result, opens the rewritten query and resets the album slot's count and position through
 * DataControl. It then looks for the album that was on screen and books that album's position and
 * bookmark in the slot.
 */
#include "cdcatalogue/albumview.h"
#include "core/runlog.h"
#include "core/sqldialect.h"
#include "framework/frameworkglobals.h"
#include "framework/navigation.h"
#include "platform/adodb.h"
#include "platform/findcriteria.h"
#include "platform/vberror.h"

namespace zorvaks {

QString AlbumView::query() const
{
    return AlbumListQuery(category, order);
}

QString AlbumView::label() const
{
    if (byCategory())
        return QStringLiteral("Viewing All '") + categoryName + QStringLiteral("' CD's");
    return QStringLiteral("Viewing All CD's");
}

QString CDNumberCriterion(const QString &cdNumber)
{
    return QStringLiteral("CDNumber = ") + CriteriaText(cdNumber);
}

QString OpenAlbums(Recordset &albums, Connection &connection, const QString &query, const QString &cdNumber)
{
    albums.Close();
    WriteLog(QStringLiteral("MainMenu:LoadFields Opening rsZorvaks"));
    albums.Open(CleanSQL(query), connection, adOpenKeyset, adLockOptimistic);
    // An empty result still resets the slot, and no Find is tried on a recordset that has no rows.
    if (albums.Eof()) {
        DataControl(DataActionReset, albums, FormIndexCD);
        return QString();
    }
    QString position = DataControl(DataActionReset, albums, FormIndexCD);
    if (cdNumber.isEmpty())
        return position;
    albums.Find(CDNumberCriterion(cdNumber));
    if (albums.Eof()) {
        // The album on screen is not in this view: its first album is shown instead.
        albums.MoveFirst();
        return position;
    }
    // The text DataControl returned was for the first row; booking the slot again makes the
    // returned text name the album that was found.
    RecordPositionOf(FormIndexCD) = albums.AbsolutePosition();
    RecordBookmarkOf(FormIndexCD) = albums.Bookmark();
    return RecordPositionText(RecordPositionOf(FormIndexCD), RecordCountOf(FormIndexCD));
}

} // namespace zorvaks
