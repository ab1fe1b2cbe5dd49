#pragma once
// The LP copy window: an LP of the catalogue that was recorded onto a CD-R becomes an album of the
// CD catalogue under the number the user gives it.
#include "recordings/recordingwindow.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zorvaks {

class frmCreateCD : public RecordingWindow {
    Q_OBJECT
public:
    explicit frmCreateCD(IMainWindow &mainWindow, QWidget *parent = nullptr);

    QString messageTitle() const override;
    void Form_Activate() override;

    void cboLPNames_Click();
    void cmdCreate_Click();

    QGroupBox *fraCreatePlaylist = nullptr;
    QLabel *lblCDRNumber = nullptr;
    QLineEdit *txtCDRNumber = nullptr;
    QLabel *lblLPNames = nullptr;
    QComboBox *cboLPNames = nullptr;
    QLabel *lblDateRecorded = nullptr;
    QLineEdit *txtDateRecorded = nullptr;
    QPushButton *cmdCreate = nullptr;

protected:
    void loadFields() override;

private:
    void SetCreateMode();
    void LoadLPNames();
    // The copy; false when it stopped with nothing written.
    bool copyLP();
};

// Opens the window from the main window, without waiting for it.
void ShowCreateCD(IMainWindow &mainWindow);

} // namespace zorvaks
