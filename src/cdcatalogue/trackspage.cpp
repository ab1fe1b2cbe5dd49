/*
 * Builds and runs the tracks page. Its three parts are a read-only grid of the album's tracks from
 * rsCDTitles, the album's and each disc's play time above it, and a five-box edit row below it
 * that shows only for New and Modify. loadTracks opens the tracks, keeps the last disc and track
 * for the next new one, sums the play times and fills the grid; any failure empties the page
 * through showNoTracks and is passed on. Modify and delete work on the recordset row that matches
 * the grid's current disc and track. The TrackPlayer placed above the grid plays from the same
 * grid.
 */
#include "cdcatalogue/trackspage.h"
#include "cdcatalogue/albumwriter.h"
#include "cdcatalogue/mainmenufields.h"
#include "cdcatalogue/tracklist.h"
#include "cdcatalogue/trackplayer.h"
#include "core/appglobals.h"
#include "core/cataloguedb.h"
#include "core/fatalerror.h"
#include "core/runlog.h"
#include "framework/fieldrules.h"
#include "framework/frameworkglobals.h"
#include "framework/navigation.h"
#include "framework/pagecontrols.h"
#include "framework/recordkeys.h"
#include "framework/toolbar.h"
#include "framework/values.h"
#include "platform/adodb.h"
#include "platform/messages.h"
#include "platform/vbformat.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace zorvaks {

namespace {

// Caption and bound column of each grid column, in the order the track routines address them.
struct GridColumn {
    const char *caption;
    const char *column;
};
// The array index is the grid's column index. currentCell(1) and currentCell(2) read disc and
// track, currentTrackNumber reads 2, fillGrid formats 4 as a time, and columns 3 and 5 stretch.
constexpr std::array<GridColumn, 7> GridColumns{{{"CDNumber", "CDNumber"},
                                                 {"Disc", "DiscNumber"},
                                                 {"Track", "TrackNumber"},
                                                 {"Selection Name", "SelectionName"},
                                                 {"Time", "NewTrackTime"},
                                                 {"Artist", "SelectionArtist"},
                                                 {"UPCCode", "UPCCode"}}};

// Creates a named line edit that starts read-only, at the given design width.
QLineEdit *lockedBox(QWidget *parent, const QString &name, int designWidth)
{
    auto *box = NamedControl<QLineEdit>(parent, name);
    box->setReadOnly(true);
    SetDesignWidth(box, designWidth);
    return box;
}

} // namespace

TracksPage::TracksPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PageTracks"));
    txtTotalTime = lockedBox(this, QStringLiteral("txtTotalTime_1"), 975);
    lblTotalTime = FieldCaption(this, QStringLiteral("lblTotalTime_1"), QStringLiteral("Total Tim&e:"), txtTotalTime);
    // Named apart from the CD page's box of the same caption.
    txtTotalTime->setAccessibleName(QStringLiteral("Tracks Total Time"));
    // Slot 0 is left unset. The boxes for disc 1 and on start hidden, and showPlayTimes shows the
    // ones that get a time.
    for (std::size_t i = 1; i < txtDiskTime.size(); ++i) {
        txtDiskTime[i] = lockedBox(this, QStringLiteral("txtDiskTime_%1").arg(i), 975);
        lblDiskTime[i] = FieldCaption(this, QStringLiteral("lblDiskTime_%1").arg(i), QStringLiteral("Disk %1:").arg(i),
                                      txtDiskTime[i]);
        txtDiskTime[i]->hide();
        lblDiskTime[i]->hide();
    }
    grdTracks = NamedControl<QTableView>(this, QStringLiteral("grdTracks"));
    grdTracks->setAccessibleName(QStringLiteral("Tracks"));
    grdTracks->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdTracks->setSelectionMode(QAbstractItemView::SingleSelection);
    grdTracks->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdTracks->verticalHeader()->hide();
    // The model has all seven columns from the start and no rows; fillGrid sets the row count.
    trackRows = new QStandardItemModel(0, int(GridColumns.size()), this);
    for (std::size_t i = 0; i < GridColumns.size(); ++i)
        trackRows->setHeaderData(int(i), Qt::Horizontal, QString::fromLatin1(GridColumns[i].caption));
    grdTracks->setModel(trackRows);
    // The columns as wide as their headings and values; the title and the artist share the rest.
    grdTracks->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdTracks->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    grdTracks->horizontalHeader()->setSectionResizeMode(5, QHeaderView::Stretch);

    txtDisc = lockedBox(this, QStringLiteral("txtDisc"), 495);
    txtTrack = lockedBox(this, QStringLiteral("txtTrack"), 495);
    txtSelection = lockedBox(this, QStringLiteral("txtSelection"), 3000);
    txtTime = lockedBox(this, QStringLiteral("txtTime"), 735);
    txtArtist = lockedBox(this, QStringLiteral("txtArtist"), 2000);
    const std::array<QLineEdit *, 5> row = editRow();
    const std::array<QString, 5> headings{QStringLiteral("D&isc#"), QStringLiteral("Trac&k"),
                                          QStringLiteral("&Selection Name/Track Title"), QStringLiteral("Ti&me"),
                                          QStringLiteral("&Artist Name")};
    // The edit row's captions and boxes start hidden; ShowTrackEditRow shows them for New and
    // Modify.
    for (std::size_t i = 0; i < row.size(); ++i) {
        lblTab1[i] = FieldCaption(this, QStringLiteral("lblTab1_%1").arg(i), headings[i], row[i]);
        lblTab1[i]->hide();
        row[i]->hide();
    }
    layOut();
    SetTabSequence({grdTracks, txtDisc, txtTrack, txtSelection, txtTime, txtArtist});
    connect(grdTracks, &QTableView::clicked, this, &TracksPage::grdTracks_Click);
    // Enter on a row edits it as a double click does.
    connect(grdTracks, &QTableView::activated, this, &TracksPage::modifyWanted);
}

void TracksPage::createPlayer()
{
    // album() dereferences the CD page given to attach, so this must run after attach and before
    // any call that reaches m_player.
    m_player = new TrackPlayer(this, album(), *this);
}

int TracksPage::loadTracks(const QString &cdNumber)
{
    WriteLog(QStringLiteral("LoadTracks: CDNumber=") + cdNumber);
    // The previous album's recordset is closed before the new album's tracks are opened into it.
    rsCDTitles->Close();
    PlayTimes times;
    try {
        OpenAlbumTracks(*rsCDTitles, CatalogueConnection(), cdNumber);
        DataControl(DataActionReset, *rsCDTitles, FormIndexTracks);
        if (!rsCDTitles->Eof()) {
            // The last row, in the recordset's order, gives the disc and track that clearForNew
            // continues from.
            rsCDTitles->MoveLast();
            m_lastDisc = rsCDTitles->Fields(QStringLiteral("DiscNumber")).toInt();
            m_lastTrack = rsCDTitles->Fields(QStringLiteral("TrackNumber")).toInt();
            // A second pass sums the play times of every row. The cursor is put back on the first
            // row for fillGrid and the record display.
            for (rsCDTitles->MoveFirst(); !rsCDTitles->Eof(); rsCDTitles->MoveNext())
                times.addTrack(rsCDTitles->Fields(QStringLiteral("DiscNumber")),
                               rsCDTitles->Fields(QStringLiteral("NewTrackTime")));
            rsCDTitles->MoveFirst();
        }
        fillGrid(*rsCDTitles);
        // Set only once the grid is filled; showNoTracks clears it.
        m_tracksRead = true;
    } catch (...) {
        // The page is emptied before the error goes on, so no earlier album's tracks stay on show.
        showNoTracks();
        throw;
    }
    const QString total = FormatSeconds(times.total, false);
    std::array<QString, 5> discTimes;
    // Only discs 1 to 4 get a box, so the times of discs 0 and 5 count in the album's total alone.
    for (std::size_t disc = 1; disc < discTimes.size(); ++disc)
        discTimes[disc] = FormatSeconds(times.discs[disc], false);
    showPlayTimes(total, discTimes);
    // While the window is loaded hidden the grid waits for the page's next showing.
    grdTracks->setVisible(times.tracks > 0 && window()->isVisible());
    emit tracksLoaded(times.tracks, total);
    return times.tracks;
}

void TracksPage::showNoTracks()
{
    // Tracks the catalogue refused to read (locked, a column gone from the table) are neither shown
    // nor offered to be changed, and no other album's stay in their place.
    m_tracksRead = false;
    rsCDTitles->Close();
    RecordCountOf(FormIndexTracks) = 0;
    RecordPositionOf(FormIndexTracks) = 0;
    RecordModeOf(FormIndexTracks) = RecordModeEmpty;
    trackRows->setRowCount(0);
    // Empty disc texts hide every disc box and its caption.
    showPlayTimes(QString(), {});
    grdTracks->hide();
    emit tracksLoaded(0, QString());
}

void TracksPage::hideGrid()
{
    grdTracks->hide();
}

void TracksPage::closePlayer()
{
    m_player->close();
}

void TracksPage::grdTracks_Click()
{
    const int mode = RecordModeOf(gFormIndex);
    // The toolbar is updated only on a visible window and only when the current slot's mode is
    // neither view nor empty.
    if (window()->isVisible() && mode != RecordModeView && mode != RecordModeEmpty)
        SetToolbarState(window(), true, gFormIndex);
}

void TracksPage::wireFields(MainMenuFields &fields)
{
    fields.markingField(txtDisc, QStringLiteral("Please enter the Disc Number"));
    fields.markingField(txtTrack, QStringLiteral("Please enter the Track Number"));
    fields.markingField(txtSelection, QStringLiteral("Please enter the Track Title"));
    fields.markingField(txtTime, QStringLiteral("Please enter the Track Time"));
    // Leaving the time box rewrites what was typed into the form FormatTrackTime gives.
    fields.onLeaving(txtTime, [this](Qt::FocusReason) { txtTime->setText(FormatTrackTime(txtTime->text())); });
    fields.completingField(txtArtist, MainMenuFields::TypeAhead::Artists,
                           QStringLiteral("Please enter the Artist for Track"));
    fields.onLeaving(txtArtist, [&fields](Qt::FocusReason reason) {
        // The track is saved when the user leaves the box (Tab, Enter, a click), not when the
        // program moves the focus: New itself puts it in the fresh track's first field, and
        // would save that empty track.
        if (reason != Qt::OtherFocusReason)
            fields.txtArtist_LostFocus();
    });
    fields.promptOnly(grdTracks, QStringLiteral("Track Information"));
    fields.promptOnly(txtTotalTime, QStringLiteral("Total Disc Play Time"));
}

std::array<QLineEdit *, 5> TracksPage::editRow() const
{
    return {txtDisc, txtTrack, txtSelection, txtTime, txtArtist};
}

void TracksPage::layOut()
{
    auto *times = new QHBoxLayout;
    times->addWidget(lblTotalTime);
    times->addWidget(txtTotalTime);
    for (std::size_t i = 1; i < txtDiskTime.size(); ++i) {
        times->addWidget(lblDiskTime[i]);
        times->addWidget(txtDiskTime[i]);
    }
    times->addStretch();

    // The edit row: headings above their boxes.
    auto *row = new QGridLayout;
    const std::array<QLineEdit *, 5> boxes = editRow();
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        row->addWidget(lblTab1[i], 0, int(i));
        row->addWidget(boxes[i], 1, int(i));
    }
    // The title column gets three parts of the spare width and the artist column two; the others
    // keep their size.
    row->setColumnStretch(2, 3);
    row->setColumnStretch(4, 2);

    auto *page = new QVBoxLayout(this);
    page->addLayout(times);
    // Stretch factor 1 gives the grid all spare height while it is shown.
    page->addWidget(grdTracks, 1);
    page->addLayout(row);
    // With the grid hidden (no tracks) the room left goes below the edit row, not between its
    // headings and its boxes.
    page->addStretch(0);
}

void TracksPage::fillGrid(Recordset &tracks)
{
    trackRows->setRowCount(0);
    if (tracks.Eof())
        return;
    tracks.MoveFirst();
    // RecordCount sizes the model first; the loop then fills one row for each MoveNext until Eof.
    trackRows->setRowCount(tracks.RecordCount());
    for (int row = 0; !tracks.Eof(); ++row, tracks.MoveNext()) {
        for (std::size_t column = 0; column < GridColumns.size(); ++column) {
            const QVariant value = tracks.Fields(QString::fromLatin1(GridColumns[column].column));
            // Column 4 (NewTrackTime) shows as h:mm:ss; every other value shows as its text.
            const QString text = column == 4 ? Format(value, QStringLiteral("h:mm:ss")) : value.toString();
            trackRows->setItem(row, int(column), new QStandardItem(text));
        }
    }
    // Leaves the cursor on the first row, as loadTracks expects after the grid is filled.
    tracks.MoveFirst();
}

void TracksPage::showPlayTimes(const QString &totalTime, const std::array<QString, 5> &discTimes)
{
    txtTotalTime->setText(totalTime);
    for (std::size_t i = 1; i < txtDiskTime.size(); ++i) {
        txtDiskTime[i]->setText(discTimes[i]);
        // A disc whose time text is empty has its box and caption hidden.
        txtDiskTime[i]->setVisible(!discTimes[i].isEmpty());
        lblDiskTime[i]->setVisible(!discTimes[i].isEmpty());
    }
}

void TracksPage::ShowTrackEditRow(bool visible)
{
    const std::array<QLineEdit *, 5> row = editRow();
    for (std::size_t i = 0; i < row.size(); ++i) {
        row[i]->setVisible(visible);
        lblTab1[i]->setVisible(visible);
    }
}

QString TracksPage::currentCell(int column) const
{
    const QModelIndex current = grdTracks->currentIndex();
    // With no current cell, the first row stands in. An empty grid or a missing item gives an
    // empty string.
    const int row = current.isValid() ? current.row() : (trackRows->rowCount() > 0 ? 0 : -1);
    if (row < 0)
        return QString();
    const QStandardItem *cell = trackRows->item(row, column);
    return cell ? cell->text() : QString();
}

int TracksPage::rowCount() const
{
    return grdTracks->model() ? grdTracks->model()->rowCount() : 0;
}

int TracksPage::currentTrackNumber() const
{
    constexpr int TrackColumn = 2;
    const QModelIndex current = grdTracks->currentIndex();
    const QAbstractItemModel *rows = grdTracks->model();
    // Val reads the leading number of the Track cell; with no current row the result is 0.
    return current.isValid() && rows ? int(Val(rows->index(current.row(), TrackColumn).data().toString())) : 0;
}

void TracksPage::showPlayingRow(int row)
{
    grdTracks->selectRow(row);
    grdTracks->viewport()->update();
}

void TracksPage::placePlayer(QWidget *buttons)
{
    // The buttons go just above the grid in the layout built by layOut. When the page's layout is
    // not a QVBoxLayout, they are not placed.
    if (auto *page = qobject_cast<QVBoxLayout *>(layout()))
        page->insertWidget(page->indexOf(grdTracks), buttons);
}

int TracksPage::slot() const
{
    return FormIndexTracks;
}

Recordset *TracksPage::records()
{
    return rsCDTitles.get();
}

bool TracksPage::clearForNew()
{
    ShowTrackEditRow(true);
    // The next track of the album's last disc.
    const bool hasTracks = RecordCountOf(FormIndexTracks) > 0;
    // With tracks, the new track continues the last one: disc 2, track 11 gives disc 2, track 12.
    // An album with no tracks starts at disc 1, track 1.
    txtDisc->setText(hasTracks ? QString::number(m_lastDisc) : QStringLiteral("1"));
    txtTrack->setText(hasTracks ? QString::number(m_lastTrack + 1) : QStringLiteral("1"));
    // A new track has no stored time, so write passes an empty shownTime.
    m_shownTime.clear();
    return false;
}

void TracksPage::editBegun(bool)
{
    // OtherFocusReason matters here: when the focus leaves the artist box this way, its leave
    // handler does not save.
    txtSelection->setFocus(Qt::OtherFocusReason);
}

bool TracksPage::findSelectedTrack()
{
    const QString disc = currentCell(1);
    const QString track = currentCell(2);
    // Both cells must be filled and the recordset open with at least one row.
    if (disc.isEmpty() || track.isEmpty() || rsCDTitles->State() != adStateOpen || rsCDTitles->RecordCount() == 0)
        return false;
    const int discNumber = int(Val(disc));
    rsCDTitles->MoveFirst();
    // ADO's Find searches forward from the current row, so the track search starts at the disc's
    // first row. The final disc check turns down a match that ran into a later disc. For example,
    // if disc 1 has 12 tracks, disc 1 track 20 would land on disc 2 track 20 and is refused.
    rsCDTitles->Find(QStringLiteral("DiscNumber = %1").arg(discNumber));
    if (rsCDTitles->Eof())
        return false;
    rsCDTitles->Find(QStringLiteral("TrackNumber = %1").arg(int(Val(track))));
    return !rsCDTitles->Eof() && rsCDTitles->Fields(QStringLiteral("DiscNumber")).toInt() == discNumber;
}

bool TracksPage::beginModify()
{
    if (!findSelectedTrack()) {
        Beep();
        return false;
    }
    ShowTrackEditRow(true);
    txtDisc->setText(rsCDTitles->Fields(QStringLiteral("DiscNumber")).toString());
    txtTrack->setText(rsCDTitles->Fields(QStringLiteral("TrackNumber")).toString());
    txtSelection->setText(rsCDTitles->Fields(QStringLiteral("SelectionName")).toString());
    // The time shown is kept beside the box so that write can pass both the entered and the shown
    // time.
    m_shownTime = TrackTimeEntry(rsCDTitles->Fields(QStringLiteral("TrackTime")),
                                 rsCDTitles->Fields(QStringLiteral("NewTrackTime")));
    txtTime->setText(m_shownTime);
    txtArtist->setText(rsCDTitles->Fields(QStringLiteral("SelectionArtist")).toString());
    return true;
}

void TracksPage::reloadRows()
{
    // The list is read again first, so that a list left empty shows as such.
    host().loadAlbumTracks();
}

void TracksPage::showRecord(Recordset &)
{
    const int position = RecordPositionOf(FormIndexTracks);
    // Positions count from 1, so position 0 (no tracks) selects no row.
    if (position > 0)
        grdTracks->selectRow(position - 1);
    // Each display sets the player up again from the album's first MP3 folder.
    m_player->SetUpPlayer();
}

bool TracksPage::write()
{
    const bool isNew = adding();
    TrackEntry track;
    // The track is written for the album the window shows, by its number and UPC code.
    track.cdNumber = host().albumNumber();
    track.upcCode = host().albumUPCCode();
    track.disc = txtDisc->text();
    track.track = txtTrack->text();
    track.selection = txtSelection->text();
    track.time = txtTime->text();
    track.artist = txtArtist->text();
    track.shownTime = m_shownTime;
    // A refused row is told to the user and gives false without a write.
    return writePageRow(isNew, TrackRow(track, isNew));
}

bool TracksPage::deleteRecord()
{
    if (!findSelectedTrack()) {
        Beep();
        return false;
    }
    int slot = FormIndexTracks;
    const QString prompt = QStringLiteral("Are you sure you want to delete the track, '") +
                           rsCDTitles->Fields(QStringLiteral("SelectionName")).toString() + u'\'';
    // The prompt names the selected track's title from the recordset row that findSelectedTrack
    // landed on.
    return rtnDeleteRecord(*rsCDTitles, slot, prompt);
}

} // namespace zorvaks
