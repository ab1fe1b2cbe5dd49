#include "framework/frmdirectory.h"
#include "core/appglobals.h"
#include "framework/folderlists.h"
#include "framework/dialogresults.h"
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

    lblLookIn = new QLabel(QStringLiteral("Look in:"), this);
    Drive1 = new DriveListBox(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Dir1 = new DirListBox(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    lblLookIn->setBuddy(Drive1);
    Dir1->setAccessibleName(QStringLiteral("Folders"));
    cmdCreateFolder = new QToolButton(this);
    cmdCreateFolder->setObjectName(QStringLiteral("cmdCreateFolder"));
    cmdCreateFolder->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    cmdCreateFolder->setToolTip(QStringLiteral("Create a New Folder"));
    cmdOpen = new QPushButton(QStringLiteral("Open"), this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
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
    connect(cmdCancel, &QPushButton::clicked, this, &frmDirectory::reject);
    connect(cmdCreateFolder, &QToolButton::clicked, this, &frmDirectory::cmdCreateFolder_Click);

    // A folder handed in is shown first; anything else starts on the lists' defaults.
    if (gSelectedDirectory.startsWith(u'/') && Drive1->selectDriveOf(gSelectedDirectory))
        Dir1->setPath(gSelectedDirectory);
    resize(420, 320);
}

void frmDirectory::done(int result)
{
    // Every way of closing hands the result over; only Open sets one.
    gSelectedDirectory = m_result;
    QDialog::done(result);
}

void frmDirectory::cmdCreateFolder_Click()
{
    const QString name = InputBox(QStringLiteral("Enter New Folder Name"), gMessageTitle, QStringLiteral("NewFolder"));
    if (name.isEmpty()) {
        gReturnCode =
            MsgBox(QStringLiteral("Folder Creation Cancelled by user"), vbInformation | vbOKOnly, gMessageTitle);
        return;
    }
    // A name is one folder inside the one shown: no separators, no "." or "..".
    if (name.contains(u'/') || name == u"." || name == u"..")
        return;
    const QString shown = Dir1->path();
    if (QDir(shown).mkdir(name))
        Dir1->setPath(QDir(shown).filePath(name));
}

} // namespace zorvaks
