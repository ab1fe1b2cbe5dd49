#include "framework/frmdirectory.h"
#include "core/appglobals.h"
#include "core/tellask.h"
#include "framework/dialogresults.h"
#include "framework/drives.h"
#include "framework/folderlists.h"
#include "platform/messages.h"

#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace zorvaks {

frmDirectory::frmDirectory(QWidget *parent)
    : CallerOwnedDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmDirectory"));
    setWindowTitle(QStringLiteral("Select Directory"));
    gMessageTitle = QStringLiteral("Open Directory");

    // Made in the order the Tab key takes them.
    lblLookIn = new QLabel(QStringLiteral("&Look in:"), this);
    Drive1 = new DriveListBox(DriveRoots(), this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    lblLookIn->setBuddy(Drive1);
    Drive1->setAccessibleName(QStringLiteral("Look in"));
    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setAccessibleName(QStringLiteral("Folders"));
    cmdCreateFolder = new QToolButton(this);
    cmdCreateFolder->setObjectName(QStringLiteral("cmdCreateFolder"));
    cmdCreateFolder->setIcon(
        QIcon::fromTheme(QStringLiteral("folder-new"), style()->standardIcon(QStyle::SP_FileDialogNewFolder)));
    cmdCreateFolder->setToolTip(QStringLiteral("Create a New Folder"));
    cmdCreateFolder->setFocusPolicy(Qt::StrongFocus);
    cmdOpen = new QPushButton(QStringLiteral("Open"), this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    // Enter opens the folder chosen in the list rather than pressing a button.
    cmdOpen->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto *layout = new QGridLayout(this);
    layout->addWidget(lblLookIn, 0, 0);
    layout->addWidget(Drive1, 0, 1);
    layout->addWidget(cmdCreateFolder, 0, 2);
    layout->addWidget(Dir1, 1, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOpen);
    buttons->addWidget(cmdCancel);
    layout->addLayout(buttons, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);

    connect(Drive1, &QComboBox::currentTextChanged, Dir1, &DirListBox::setPath);
    connect(cmdOpen, &QPushButton::clicked, this, [this] {
        m_result = Dir1->path();
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdCreateFolder, &QToolButton::clicked, this, &frmDirectory::cmdCreateFolder_Click);

    // A folder handed in is shown on its drive; anything else starts on the lists' defaults, and
    // a folder that is no longer there on the root of the drive that held it.
    if (QDir::isAbsolutePath(gSelectedDirectory) && Drive1->selectDriveOf(gSelectedDirectory))
        Dir1->setPath(gSelectedDirectory);
    resize(420, 320);
}

void frmDirectory::done(int result)
{
    gSelectedDirectory = m_result;
    CallerOwnedDialog::done(result);
}

void frmDirectory::cmdCreateFolder_Click()
{
    // The new folder goes into the folder shown; when that has gone meanwhile, nothing is asked.
    const QString shown = Dir1->path();
    if (!QDir(shown).exists())
        return;
    const QString name = InputBox(QStringLiteral("Enter New Folder Name"), gMessageTitle, QStringLiteral("NewFolder"));
    if (name.isEmpty()) {
        Tell(QStringLiteral("Folder Creation Cancelled by user"), vbInformation);
        return;
    }
    // A name that is taken or that names no new folder creates nothing and says nothing.
    if (QDir(shown).mkdir(name))
        Dir1->setPath(QDir(shown).filePath(name));
}

} // namespace zorvaks
