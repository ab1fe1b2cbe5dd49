#pragma once
// The tape window: the tracks of the album the main window shows become the play list of a
// cassette tape, either a new tape or one continued after its last recorded track. The user
// gives each side a title, a recording date and a noise-reduction method; Create Playlist writes
// the play list, prints the insert card and returns to the main window.
#include "framework/windowseams.h"
#include "recordings/recordingwindow.h"
#include "recordings/tapestore.h"

#include <QString>
#include <array>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zorvaks {

class FieldEventRouter;

class frmCreateTape : public RecordingWindow {
    Q_OBJECT
public:
    frmCreateTape(IMainWindow &mainWindow, const TapeAlbum &album, QWidget *parent = nullptr);

    QString messageTitle() const override;
    void Form_Activate() override;

    void optTapeMode_Click(int index);
    void cboTapeNumber_Click();
    void cmdTitle_Click(int index);
    void cmdCreate_Click();

    std::array<QGroupBox *, 2> fraSide{};
    std::array<QLineEdit *, 2> txtTitle{};
    std::array<QPushButton *, 2> cmdTitle{};
    std::array<QLineEdit *, 2> txtDateRecorded{};
    std::array<QComboBox *, 2> cboNoiseReduction{};
    QGroupBox *fraCreatePlayList = nullptr;
    QGroupBox *fraTapeContent = nullptr;
    std::array<QRadioButton *, 2> optTapeMode{};
    QComboBox *cboTapeNumber = nullptr;
    QPushButton *cmdCreate = nullptr;
    std::array<QLabel *, 7> label1{};

    // The tape being built, and whether it is a new one (also before a mode is chosen).
    QString mTapeNumber;
    bool mNewTape = true;
    // The side rows of a continued tape as the window shows them; the write finds them so again.
    QVector<TapeSide> m_shownSides;

protected:
    void loadFields() override;

private:
    void buildSide(int index, FieldEventRouter *fields);
    void buildPlayListFrame(FieldEventRouter *fields);
    void connectFields();
    void SetEditMode();
    void LoadTapeCombos();
    // The tape numbers of the query, none chosen; a refusal of the catalogue empties the list and
    // goes on to the caller.
    void fillTapeNumbers(const QString &query);
    void DisplayTape();
    // Builds and writes the play list; false when it stopped with nothing written. sideReached:
    // the side whose row the write was at when it failed (0: none).
    bool createPlayList(int &sideReached);

    TapeAlbum m_album;
    bool m_fillingTapeNumbers = false;
};

// Opens the window for the album gCurrentCDNumber names, without waiting for it.
void ShowCreateTape(IMainWindow &mainWindow, const TapeAlbum &album);

} // namespace zorvaks
