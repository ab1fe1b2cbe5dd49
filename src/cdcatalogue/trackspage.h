#pragma once
// The main window's second page, "Track Information": the album's tracks in a grid, the play
// times and the edit row of one track.
#include "cdcatalogue/recordpage.h"

#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace zorvaks {

class Recordset;

class TracksPage : public QWidget, public RecordPage {
    Q_OBJECT
public:
    explicit TracksPage(QWidget *parent = nullptr);

    // Shows the rows of the open track recordset in the grid, which is then back on its first row.
    void fillGrid(Recordset &tracks);
    // The album's total time (also shown on the CD page) and the time of each disc that has one.
    void showPlayTimes(const QString &totalTime, const std::array<QString, 5> &discTimes);
    // The five boxes and headings of the edit row.
    void ShowTrackEditRow(bool visible);
    // The grid's current row: its disc and track cells ("" without a row).
    QString currentCell(int column) const;
    // The grid's rows; the track number of its current row (0 without one); the row of the track
    // playing, selected and shown; the player's buttons, placed above the grid.
    int rowCount() const;
    int currentTrackNumber() const;
    void showPlayingRow(int row);
    void placePlayer(QWidget *buttons);
    // The album's last track, which New goes on from.
    void setLastTrack(int disc, int track)
    {
        m_lastDisc = disc;
        m_lastTrack = track;
    }
    int lastDisc() const { return m_lastDisc; }
    int lastTrack() const { return m_lastTrack; }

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

private:
    void layOut();
    // Makes the grid's track the recordset's current row; false when there is none.
    bool findSelectedTrack();
    int m_lastDisc = 0;
    int m_lastTrack = 0;
    QString m_shownTime; // the time box as Modify filled it
    std::array<QLineEdit *, 5> editRow() const;
};

} // namespace zorvaks
