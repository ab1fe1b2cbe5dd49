#pragma once
// The main window's second page, "Track Information": the album's tracks in a grid, the play
// times, the edit row of one track and the player of the album's MP3 files.
#include "cdcatalogue/recordpage.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace zorvaks {

class MainMenuFields;
class Recordset;
class TrackPlayer;

class TracksPage : public QWidget, public RecordPage {
    Q_OBJECT
public:
    explicit TracksPage(QWidget *parent = nullptr);
    // Sets up the page's player, which plays from the CD page's first MP3 folder.
    void createPlayer();

    // Reads the album's tracks into the grid, with the play times and the album's last track;
    // the grid shows when there are tracks and the window shows. Returns the number of tracks.
    // When the catalogue refuses them the page shows none, and the error goes on.
    int loadTracks(const QString &cdNumber);
    // Hides the grid until tracks are loaded.
    void hideGrid();
    // The five boxes and headings of the edit row.
    void ShowTrackEditRow(bool visible);
    // The grid's rows; the track number of its current row (0 without one); the row of the track
    // playing, selected and shown; the player's buttons, placed above the grid.
    int rowCount() const;
    int currentTrackNumber() const;
    void showPlayingRow(int row);
    void placePlayer(QWidget *buttons);
    // The album's last track, which New goes on from.
    int lastDisc() const { return m_lastDisc; }
    int lastTrack() const { return m_lastTrack; }
    // False while the album's tracks are unread, the catalogue having refused them: then the page
    // shows none, though the album may have some.
    bool tracksRead() const { return m_tracksRead; }
    // The track player: set up for the album's first MP3 folder, closed.
    TrackPlayer &player() const { return *m_player; }
    void closePlayer();
    // A click on the grid while the page is edited marks the record changed.
    void grdTracks_Click();

    // The focus and field rules of the page's fields.
    void wireFields(MainMenuFields &fields);

    // RecordPage
    int slot() const override;
    Recordset *records() override;
    void reloadRows() override;
    void showRecord(Recordset &rows) override;
    bool clearForNew() override;
    bool beginModify() override;
    void editBegun(bool isNew) override;
    bool write() override;
    bool deleteRecord() override;

signals:
    // The album's tracks are read: their number and total play time.
    void tracksLoaded(int tracks, const QString &totalTime);
    // A double click or Enter on a row: the track is to be changed.
    void modifyWanted();

private:
    void layOut();
    // The album's total time and the time of each disc that has one.
    void showPlayTimes(const QString &totalTime, const std::array<QString, 5> &discTimes);
    void fillGrid(Recordset &tracks);
    void showNoTracks();
    // The grid's current row: its disc and track cells ("" without a row).
    QString currentCell(int column) const;
    // Makes the grid's track the recordset's current row; false when there is none.
    bool findSelectedTrack();
    std::array<QLineEdit *, 5> editRow() const;

    QTableView *grdTracks = nullptr;
    QStandardItemModel *trackRows = nullptr;
    QLabel *lblTotalTime = nullptr;
    QLineEdit *txtTotalTime = nullptr;        // txtTotalTime(1)
    std::array<QLabel *, 5> lblDiskTime{};    // elements 1 to 4
    std::array<QLineEdit *, 5> txtDiskTime{}; // elements 1 to 4
    // The edit row of one track, hidden until a track is added or changed, under its headings.
    QLineEdit *txtDisc = nullptr;
    QLineEdit *txtTrack = nullptr;
    QLineEdit *txtSelection = nullptr;
    QLineEdit *txtTime = nullptr;
    QLineEdit *txtArtist = nullptr;
    std::array<QLabel *, 5> lblTab1{};

    TrackPlayer *m_player = nullptr;
    int m_lastDisc = 0;
    int m_lastTrack = 0;
    bool m_tracksRead = false;
    QString m_shownTime; // the time box as Modify filled it
};

} // namespace zorvaks
