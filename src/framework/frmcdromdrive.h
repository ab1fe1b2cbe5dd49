#pragma once
// Asks for the drive that holds the media with the program's graphic library and keeps it as the
// per-user setting SDIR (gSDir; empty when the user cancels).
#include "framework/windowbase.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace zorvaks {

class frmCDROMDrive : public CallerOwnedDialog {
    Q_OBJECT
public:
    explicit frmCDROMDrive(QWidget *parent = nullptr);

    QLabel *lblLocation = nullptr;
    QComboBox *cboSourceDrive = nullptr;
    QPushButton *cmdOkay = nullptr;
    QPushButton *cmdCancel = nullptr;

    void reject() override;

private:
    void cmdOkay_Click();
    void finish(const QString &logText);

    QString m_savedTitle;
};

} // namespace zorvaks
