/*
 * Dialog that asks for the optical drive. The constructor saves gMessageTitle and puts its own
 * title in its place. OK stores the chosen drive in gSDir and the per-user setting, while Cancel,
 * Escape and the close box clear gSDir. Both ways out go through finish, which logs the outcome
 * and puts the saved title back.
 */
#include "framework/frmcdromdrive.h"
#include "core/appglobals.h"
#include "core/runlog.h"
#include "core/startup.h"
#include "core/usersettings.h"
#include "framework/drives.h"
#include "framework/fieldevents.h"
#include "framework/folderlists.h"
#include "platform/messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvaks {

frmCDROMDrive::frmCDROMDrive(QWidget *parent)
    : CallerOwnedDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCDROMDrive"));
    setWindowTitle(QStringLiteral("Select CDROM Drive"));
    // The hourglass covers the reading of the drive list and the building of the window, and it is
    // cleared at the end of the constructor.
    SetHourglass(true);
    m_savedTitle = gMessageTitle;
    gMessageTitle = QStringLiteral("Find CDROM Drive");

    lblLocation = new QLabel(QStringLiteral("&Please enter location of CD-ROM Drive:"), this);
    cboSourceDrive = new DriveListBox(OpticalDriveList(), this);
    cboSourceDrive->setObjectName(QStringLiteral("cboSourceDrive"));
    // No drive is preselected, so pressing OK without choosing leaves gSDir empty.
    cboSourceDrive->setCurrentIndex(-1);
    lblLocation->setBuddy(cboSourceDrive);
    cboSourceDrive->setAccessibleName(QStringLiteral("Please enter location of CD-ROM Drive"));
    cmdOkay = new QPushButton(QStringLiteral("OK"), this);
    cmdOkay->setObjectName(QStringLiteral("cmdOkay"));
    cmdCancel = new QPushButton(QStringLiteral("CANCEL"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOkay);
    buttons->addWidget(cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblLocation);
    layout->addWidget(cboSourceDrive);
    layout->addLayout(buttons);

    // The window has no status line: the prompt goes nowhere, as in every window without one.
    auto *fields = new FieldEventRouter(this);
    // The combo's prompt names the program, from gProgramTitle.
    fields->setStatusText(cboSourceDrive,
                          QStringLiteral("Please select the location of the media that contains the ") + gProgramTitle);
    connect(cmdOkay, &QPushButton::clicked, this, &frmCDROMDrive::cmdOkay_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    SetHourglass(false);
}

void frmCDROMDrive::cmdOkay_Click()
{
    // Devices keep their letter case: /dev/sr0 is not /DEV/SR0.
    gSDir = cboSourceDrive->currentIndex() < 0 ? QString() : DriveOfListText(cboSourceDrive->currentText());
    // The setting is saved under Directories/SDIR for this program, even when it is empty.
    SaveSetting(gProgramName, QStringLiteral("Directories"), QStringLiteral("SDIR"), gSDir);
    finish(objectName() + QStringLiteral(": SDir set to: ") + gSDir);
    accept();
}

bool frmCDROMDrive::returnStep()
{
    // A cancelled choice leaves no drive in gSDir, not the one kept before.
    gSDir.clear();
    finish(objectName() + QStringLiteral(": SDir not set"));
    // The base class's step decides how the dialog then closes.
    return CallerOwnedDialog::returnStep();
}

void frmCDROMDrive::finish(const QString &logText)
{
    WriteLog(logText);
    // Restores the message title that the constructor replaced.
    gMessageTitle = m_savedTitle;
}

} // namespace zorvaks
