#pragma once
// The main window's second page, "Track Information": the album's tracks in a grid, the play
// times and the edit row of one track.
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;

namespace zorvaks {

class TracksPage : public QWidget {
    Q_OBJECT
public:
    explicit TracksPage(QWidget *parent = nullptr);

    // Opens the album's tracks into rsCDTitles and shows them in the grid.
    void LoadTracks(const QString &cdNumber);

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
    std::array<QLineEdit *, 5> editRow() const;
};

} // namespace zorvaks
