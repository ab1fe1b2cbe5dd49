#include "framework/frmcdromdrive.h"
#include "core/appglobals.h"
#include "core/runlog.h"
#include "core/startup.h"
#include "core/usersettings.h"
#include "framework/drives.h"
#include "framework/fieldevents.h"
#include "platform/messages.h"

#include <QComboBox>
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
    SetHourglass(true);
    m_savedTitle = gMessageTitle;
    gMessageTitle = QStringLiteral("Find CDROM Drive");

    lblLocation = new QLabel(QStringLiteral("Please enter location of CD-ROM Drive:"), this);
    cboSourceDrive = new QComboBox(this);
    cboSourceDrive->setObjectName(QStringLiteral("cboSourceDrive"));
    lblLocation->setBuddy(cboSourceDrive);
    cboSourceDrive->addItems(OpticalDriveList());
    cboSourceDrive->setCurrentIndex(-1);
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

    auto *fields = new FieldEventRouter(this);
    fields->setStatusText(cboSourceDrive,
                          QStringLiteral("Please select the location of the media that contains the ") + gProgramTitle);
    connect(cmdOkay, &QPushButton::clicked, this, &frmCDROMDrive::cmdOkay_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCDROMDrive::reject);
    SetHourglass(false);
}

void frmCDROMDrive::cmdOkay_Click()
{
    gSDir = cboSourceDrive->currentIndex() < 0 ? QString() : DriveOfListText(cboSourceDrive->currentText());
    SaveSetting(gProgramName, QStringLiteral("Directories"), QStringLiteral("SDIR"), gSDir);
    finish(objectName() + QStringLiteral(": SDir set to: ") + gSDir);
    accept();
}

void frmCDROMDrive::reject()
{
    // Cancel and the title bar's close alike leave no drive.
    gSDir.clear();
    finish(objectName() + QStringLiteral(": SDir not set"));
    QDialog::reject();
}

void frmCDROMDrive::finish(const QString &logText)
{
    WriteLog(logText);
    gMessageTitle = m_savedTitle;
}

} // namespace zorvaks
