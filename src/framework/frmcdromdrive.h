#pragma once
// Asks for the drive that holds the media with the program's graphic library and keeps it as the
// per-user setting SDIR (gSDir; empty when the user cancels). No window of the program opens it.
#include "framework/windowbase.h"

class QLabel;
class QPushButton;

namespace zorvaks {

class DriveListBox;

class frmCDROMDrive : public CallerOwnedDialog {
    Q_OBJECT
public:
    explicit frmCDROMDrive(QWidget *parent = nullptr);

    QLabel *lblLocation = nullptr;
    DriveListBox *cboSourceDrive = nullptr;
    QPushButton *cmdOkay = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    // Cancel, Escape and the close box: no drive.
    bool returnStep() override;

private:
    void cmdOkay_Click();
    void finish(const QString &logText);

    QString m_savedTitle;
};

} // namespace zorvaks
