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
    QLabel *lblDisc = nullptr;
    QLineEdit *txtDisc = nullptr;
    QLabel *lblTrack = nullptr;
    QLineEdit *txtTrack = nullptr;
    QLabel *lblSelection = nullptr;
    QLineEdit *txtSelection = nullptr;
    QLabel *lblTime = nullptr;
    QLineEdit *txtTime = nullptr;
    QLabel *lblArtist = nullptr;
    QLineEdit *txtArtist = nullptr;

private:
    void layOut();
};

} // namespace zorvaks
